#pragma once
// The game's two faces for SDL2_ttf: Cabin for the interface and numbers,
// EB Garamond for clue papers and the book (Debian's fonts-cabin and
// fonts-ebgaramond), DejaVu Sans / Serif when those are missing. Files in the
// game's own font folder are preferred to the system's.
#include <SDL_ttf.h>

#include <chrono>
#include <map>
#include <string>
#include <tuple>

#include "engine/text_style.h"

namespace fh {

class FontSet {
 public:
  // Finds the files (initialising SDL2_ttf if need be); opens nothing yet. A
  // face with no file at all is reported on stderr.
  explicit FontSet(const std::string& fontDir = "");  // "": the fonts folder of the game's data
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The face at a size in pixels (1 pt = 1 px), opened on first use and
  // kept; nullptr when there is no file for it. Bold without a bold file is
  // the regular face emboldened.
  TTF_Font* get(Font f, bool bold, int pixelSize);
  // The file used for a face, "" when there is none.
  const std::string& file(Font f, bool bold) const { return files_[index(f, bold)]; }
  // Closes sizes not asked for during the last `unusedSeconds`.
  void closeUnused(double unusedSeconds);

 private:
  static int index(Font f, bool bold) { return (f == Font::Serif ? 2 : 0) + (bold ? 1 : 0); }
  std::string files_[4];  // sans, sans bold, serif, serif bold
  bool realBold_[4] = {};  // the file is a bold cut
  struct Open {
    TTF_Font* font = nullptr;
    std::chrono::steady_clock::time_point lastUsed;
  };
  std::map<std::tuple<int, int>, Open> open_;  // (face index, pixel size)
};

}  // namespace fh
