#include "shell/room_names.h"

#include <memory>

#include "engine/runtime.h"
#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/house_map.h"
#include "shell/player_prefs.h"
#include "shell/ui.h"

namespace fh {

namespace {

// Each arrow's label sits under it, kept inside the stage and clear of the bar.
struct ArrowLabel {
  const char* arrow;
  double x, y;  // centre of the plate
};
const ArrowLabel kLabels[] = {
    {"Left_btn", 150, 300},
    {"Right_btn", 742, 300},
    {"Up_btn", 0, 0},  // follows the Up arrow, which moves from room to room
};

// Where the room's name shows: in the top bar, between the bar and the notebook.
constexpr Point kRoomNameAt{162, 34};

double gShownUntil = -1;  // runtime ms until which the labels show after an entry

const std::string& targetOf(const Ads& root, const std::string& arrow) {
  if (arrow == "Left_btn") return root.Tstr;
  if (arrow == "Right_btn") return root.Rstr;
  return root.Ustr;
}

// A hidden plate with a centred line of words on it, taking no taps.
// `top` is where the words start above the plate's centre.
std::unique_ptr<Clip> namePlate(const char* name, const char* art, double w, double h, double top,
                                TextStyle style, Point at) {
  auto plate = std::make_unique<Clip>();
  plate->setName(name);
  plate->setMouseEnabled(false);
  plate->setArt(art);
  auto words = std::make_unique<TextField>(w, h, style);
  words->setName("words");
  words->setPos(-w / 2, -top);
  plate->addChild(std::move(words));
  plate->setPos(at.x, at.y);
  plate->setVisible(false);
  return plate;
}

// The three arrows' name plates and the room's, over the play screens; they take no taps.
class ArrowNames : public Clip {
 public:
  ArrowNames() {
    setClassName("ArrowNames");
    setMouseEnabled(false);
    setMouseChildren(false);
    for (const ArrowLabel& l : kLabels)
      addChild(namePlate(l.arrow, "arrow_name_plate", 100, 22, 12, ui::sans(15, ui::kPaper, Align::Center), {l.x, l.y}));
    // The room's own name, for the same moment after each entry, on a plate
    // of its own in the top bar (the caption line stays free for the house's
    // words).
    addChild(namePlate("room_name", "hud_plate", 124, 28, 14, ui::serif(20, ui::kAmber, Align::Center), kRoomNameAt));
    frame(1, [this] {
      stop();
      rt().onTick("arrowNames", ref(), [this] { update(); });
      update();
    });
  }

  void update() {
    Ads* root = Ads::instance();
    if (!root) return;
    const bool moment = rt().now() < gShownUntil;
    if (Clip* plate = findChild("room_name")) {
      const std::string name = roomName(root->currentLabel());
      plate->setVisible(answersOn() && moment && !name.empty());
      if (auto* w = dynamic_cast<TextField*>(plate->findChild("words"))) w->setText(name);
    }
    for (size_t i = 0; i < numChildren(); ++i) {
      Clip* box = childAt(i);
      if (box->name() == "room_name") continue;
      Clip* arrow = root->findChild(box->name());
      const std::string name = roomName(targetOf(*root, box->name()));
      const bool show = answersOn() && arrow && arrow->visible() && !name.empty() &&
                        (moment || rt().stage().pointerOver(*arrow));
      box->setVisible(show);
      if (!show) continue;
      if (box->name() == "Up_btn") box->setPos(arrow->x(), arrow->y() + 46);
      if (auto* w = dynamic_cast<TextField*>(box->findChild("words"))) w->setText(name);
    }
  }
};
FH_REGISTER_CLIP(ArrowNames);

ArrowNames* arrowNames() {
  Ads* root = Ads::instance();
  return root ? root->findAs<ArrowNames>("arrow_names") : nullptr;
}

}  // namespace

std::string roomName(const std::string& label) {
  const SceneRow* s = sceneNamed(label);
  return s ? s->name : "";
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
  Clip* box = a->findChild(arrow);
  if (!box || !box->visible()) return "";
  auto* w = dynamic_cast<TextField*>(box->findChild("words"));
  return w ? w->text() : "";
}

std::string roomNameShowing() {
  ArrowNames* a = arrowNames();
  if (!a) return "";
  a->update();
  Clip* plate = a->findChild("room_name");
  if (!plate || !plate->visible()) return "";
  auto* w = dynamic_cast<TextField*>(plate->findChild("words"));
  return w ? w->text() : "";
}

}  // namespace fh
