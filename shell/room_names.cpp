#include "shell/room_names.h"

#include "engine/runtime.h"
#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/player_prefs.h"

namespace fh {

namespace {

struct RoomNameRow {
  const char* label;
  const char* name;
};

const RoomNameRow kRooms[] = {
    {"main", "The Parlour"}, {"f1", "The Hall"},   {"f2", "The Study"},  {"f3", "The Bedroom"},
    {"f4", "The Landing"},   {"f5", "The Cellar"}, {"f6", "The Kitchen"},
};

double gShownUntil = -1;  // runtime ms until which the labels show after an entry

const std::string& targetOf(const Ads& root, const std::string& arrow) {
  if (arrow == "Left_btn") return root.Tstr;
  if (arrow == "Right_btn") return root.Rstr;
  return root.Ustr;
}

// The three arrows' name plates and the room's, over the play screens; they
// take no taps. Each plate is named after its arrow and holds its line of
// `words`; each arrow's sits under it, kept inside the stage and clear of the
// bar (Up's follows the Up arrow, which moves from room to room). The room's
// own name shows for the same moment after each entry, on a plate of its own
// in the top bar, between the bar and the notebook (the caption line stays
// free for the house's words).
class ArrowNames : public Clip {
 public:
  explicit ArrowNames(const std::string& cls) : Clip(cls) {
    setMouseEnabled(false);
    setMouseChildren(false);
    frame(1, [this] {
      stop();
      for (size_t i = 0; i < numChildren(); ++i) {
        childAt(i)->setMouseEnabled(false);
        childAt(i)->setVisible(false);
      }
      rt().onTick("arrowNames", ref(), [this] { update(); });
      update();
    });
  }

  void update() {
    Ads* root = Ads::instance();
    if (!root) return;
    const bool moment = rt().now() < gShownUntil;
    {
      Clip& plate = need("room_name");
      const std::string name = roomName(root->currentLabel());
      plate.setVisible(answersOn() && moment && !name.empty());
      plate.needAs<TextField>("words").setText(name);
    }
    for (size_t i = 0; i < numChildren(); ++i) {
      Clip* box = childAt(i);
      if (box->name() == "room_name") continue;
      Clip& arrow = root->need(box->name());
      const std::string name = roomName(targetOf(*root, box->name()));
      const bool show = answersOn() && arrow.visible() && !name.empty() &&
                        (moment || rt().stage().pointerOver(arrow));
      box->setVisible(show);
      if (!show) continue;
      if (box->name() == "Up_btn") box->setPos(arrow.x(), arrow.y() + 46);
      box->needAs<TextField>("words").setText(name);
    }
  }
};
const bool kRegistered = registerGameClip<ArrowNames>("ArrowNames");

// Optional: the plates live on the play screens only.
ArrowNames* arrowNames() {
  Ads* root = Ads::instance();
  return root ? root->findAs<ArrowNames>("arrow_names") : nullptr;
}

}  // namespace

std::string roomName(const std::string& label) {
  for (const RoomNameRow& r : kRooms)
    if (label == r.label) return r.name;
  return "";
}

void announceRoom(const std::string& label) {
  gShownUntil = rt().now() + kArrowNamesMs;
  (void)label;
  if (ArrowNames* a = arrowNames()) a->update();
}

std::string arrowNameShowing(const std::string& arrow) {
  ArrowNames* a = arrowNames();
  if (!a) return "";
  a->update();
  Clip* box = a->findChild(arrow);  // optional: the driver may ask of any name
  if (!box || !box->visible()) return "";
  return box->needAs<TextField>("words").text();
}

std::string roomNameShowing() {
  ArrowNames* a = arrowNames();
  if (!a) return "";
  a->update();
  Clip& plate = a->need("room_name");
  return plate.visible() ? plate.needAs<TextField>("words").text() : "";
}

}  // namespace fh
