#pragma once
// Looks of the house that no rule of the game reads and the save does not
// keep, remembered for as long as the game is being played so that a room
// shows what the player left there (the parlour's curtain tied back). A new
// game forgets them.
namespace fh {

struct RoomLooks {
  bool curtainOpen = false;
};

inline RoomLooks& roomLooks() {
  static RoomLooks looks;
  return looks;
}

}  // namespace fh
