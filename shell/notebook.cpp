// The notebook of clues: the table of clues, what the notebook has noted,
// the look-out for clues on screen and the overlay that pages through them.
#include "shell/notebook.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/art_catalog.h"
#include "engine/runtime.h"
#include "engine/text_field.h"
#include "shell/ads.h"
#include "shell/player_prefs.h"
#include "shell/caption_line.h"
#include "shell/my_var.h"

namespace fh {

namespace {

using M = MyVar;

// ---- the clues ---------------------------------------------------------------------

const std::vector<ClueRow>& rows() {
  static const std::vector<ClueRow> r = {
      {ClueId::SafeMirror, "safe_mirror", "The wall safe: the first two numbers",
       "Traced in the mist of the hall mirror", "lk_clue_mirror",
       {{"f1_cu_m9"}, {"lk_clue_mirror", 446, 231}}, {300, 160, 292, 142}, &M::towel_hit, Item::None},
      {ClueId::SafeNote, "safe_note", "The wall safe: the third number",
       "Drawn on the folded note from the kitchen", "page_paper2", {{"page_paper2"}},
       {176, 96, 448, 224}, &M::hint1, Item::Paper2},
      {ClueId::SafeBricks, "safe_bricks", "The wall safe: the last number",
       "Painted on the panel behind the kitchen plaster", "f6_m2_hint", {{"f6_m2_hint"}},
       {344, 124, 212, 112}, &M::hint2, Item::None},
      {ClueId::ChestRoller, "chest_roller", "The parlour chest: its three symbols",
       "Painted on the band of the kitchen mangle's roller", "f6_m5_band",
       {{"f6_m5_band", 370, 300}}, {250, 272, 240, 56}, &M::tool_hit, Item::None},
      {ClueId::CabinetPost, "cabinet_post", "The green cabinet: its three numbers",
       "Carved in the bedroom window post, behind the bell", "lk_clue_post",
       {{"f3_cu_m5"}, {"lk_clue_post", 314, 110}}, {254, 58, 120, 108}, &M::stone3_hit, Item::None},
      {ClueId::HallRoute, "hall_route", "The hall's token board (the acorn)",
       "Drawn in the green notebook from the bookcase", "page_book1", {{"page_book1"}},
       {194, 124, 480, 226}, nullptr, Item::Book1},
      {ClueId::KitchenRoute, "kitchen_route", "The kitchen's token board (the flame)",
       "Pinned inside the kitchen cupboard door", "tp_clue_kitchen",
       {{"f6_m5_cdoor_open", 292, 151}, {"tp_clue_kitchen", 240, 150}}, {176, 88, 130, 116},
       &M::click12, Item::None},
      {ClueId::BedroomRoute, "bedroom_route", "The bedroom's token board (the moon)",
       "Scratched into the bedroom window sill", "tp_clue_bedroom",
       {{"f3_cu_m5"}, {"tp_clue_bedroom", 352, 346}}, {272, 294, 160, 104}, &M::stone3_hit, Item::None},
      {ClueId::TileGoal, "tile_goal", "The hall's tile box: one kind to a row",
       "The small plate beside the tiles", "ar_rot_goal", {{"ar_rot_goal"}},
       {-56, -56, 112, 114}, &M::puzzle1, Item::None},
      {ClueId::SevenGoal, "seven_goal", "The chest's picture discs: the whole picture",
       "Painted on the lid of the chest in the bedroom", "ar_seven_goal", {{"ar_seven_goal"}},
       {-95, -60, 190, 122}, &M::puzzle4, Item::None},
      {ClueId::StarLetter, "star_letter", "The star box: how often to press each star",
       "Written in the old letter from the cellar", "page_paper", {{"page_paper"}},
       {180, 100, 440, 220}, nullptr, Item::Paper},
      {ClueId::StarScrap2, "star_scrap2", "The star box: star 2",
       "A scrap of the letter by the kitchen's token board", "tp_slip_star2",
       {{"tp_slip_star2"}}, {-55, -33, 110, 66}, nullptr, Item::None},
      {ClueId::StarScrap3, "star_scrap3", "The star box: star 3",
       "A scrap of the letter on the bedroom sill", "tp_slip_star3", {{"tp_slip_star3"}},
       {-82, -33, 164, 66}, nullptr, Item::None},
  };
  return r;
}

std::vector<int>* noted() {
  Ads* root = Ads::instance();
  return root ? &root->cluesNoted : nullptr;
}

}  // namespace

const std::vector<ClueRow>& clueRows() { return rows(); }

const ClueRow& clueRow(ClueId id) { return rows()[static_cast<size_t>(id)]; }

void noteClue(ClueId id) {
  std::vector<int>* n = noted();
  if (!n || id == ClueId::Count) return;
  const int k = static_cast<int>(id);
  if (std::find(n->begin(), n->end(), k) == n->end()) n->push_back(k);
}

bool clueSeen(ClueId id) {
  const ClueRow& row = clueRow(id);
  if (row.flag && *row.flag) return true;
  std::vector<int>* n = noted();
  return n && std::find(n->begin(), n->end(), static_cast<int>(id)) != n->end();
}

std::vector<ClueId> notebookClues() {
  std::vector<ClueId> out;
  for (const ClueRow& r : rows())
    if (clueSeen(r.id)) out.push_back(r.id);
  return out;
}

std::string notebookKeys() {
  std::string s;
  for (ClueId id : notebookClues()) {
    if (!s.empty()) s += ",";
    s += clueRow(id).key;
  }
  return s.empty() ? "-" : s;
}

// ---- the look-out --------------------------------------------------------------------

namespace {

// A clue counts as shown when its picture is drawn on the stage: every clip
// above it visible, at least half opaque, unfolded to at least half its size
// (the roller's band grows out of a sliver) and its middle inside the stage.
void look(const Clip& c, double alpha, double sx, double sy) {
  if (!c.visible()) return;
  alpha *= c.alpha();
  sx *= std::abs(c.scaleX());
  sy *= std::abs(c.scaleY());
  if (alpha < 0.5 || sx < 0.5 || sy < 0.5) return;
  if (!c.art().empty()) {
    for (const ClueRow& r : rows()) {
      if (c.art() != r.shown) continue;
      const Rect b = ArtCatalog::instance().bounds(r.shown).value_or(Rect{0, 0, 0, 0});
      const Point mid = c.localToGlobal({b.x + b.w / 2, b.y + b.h / 2});
      if (mid.x >= 0 && mid.x <= kStageWidth && mid.y >= 0 && mid.y <= kStageHeight)
        noteClue(r.id);
    }
  }
  for (size_t i = 0; i < c.numChildren(); ++i) look(*c.childAt(i), alpha, sx, sy);
}

}  // namespace

void noteCluesOnScreen() {
  Ads* root = Ads::instance();
  if (!root) return;
  for (size_t i = 0; i < root->numChildren(); ++i) {
    const Clip& c = *root->childAt(i);
    if (c.name() == "notebook") continue;  // its own pages are copies
    look(c, root->alpha(), root->scaleX(), root->scaleY());
  }
}

void noteReadableItemsHeld() {
  Ads* root = Ads::instance();
  if (!root) return;
  for (const ClueRow& r : rows())
    if (r.item && std::find(root->array.begin(), root->array.end(), r.item) != root->array.end())
      noteClue(r.id);
}

// ---- the overlay ------------------------------------------------------------------------

namespace {

// The picture box of a page and the most a small clue is enlarged.
constexpr Rect kPictureBox{150, 104, 500, 250};
constexpr double kMostEnlarged = 3.0;

class Notebook;
Notebook* theNotebook();

// `notebook`: frame 1 closed (its button in the top bar), frame 2 open on a
// page. While closed only the button takes taps; open, the dim over the
// stage takes every tap that misses the close and page arrows.
class Notebook : public Clip {
 public:
  explicit Notebook(const std::string& cls) : Clip(cls) {
    frame(1, [this] {
      stop();
      arm("btn", [] { toggleNotebook(); });
      if (started_) return;
      started_ = true;
      rt().offTick("notebook_clues");
      rt().onTick("notebook_clues", ref(), [] { noteCluesOnScreen(); });
      rt().onLetter("notebook", ref(), [](char k) {
        if (k == 'n') toggleNotebook();
      });
      noteReadableItemsHeld();  // a game continued: what the bar holds can be read again
    });
    frame(2, [this] {
      stop();
      need("dim").setHitArea(Rect{0, 0, kStageWidth, kStageHeight});
      arm("close", [] { closeNotebook(); });
      arm("prev", [this] { turn(-1); });
      arm("next", [this] { turn(+1); });
      for (const char* a : {"prev", "next"})
        need(a).setHitArea(Rect{-40, -40, 80, 80});  // 48 px on the stage
      showPage();
    });
  }

  int page() const { return page_; }

  void open() {
    // Above the inspection panel if it is open; the menus and dialogs stay above.
    if (Clip* root = parent()) {
      Clip* panel = root->findChild("panel");  // optional: on the play screens only
      const int mine = root->childIndex(this), theirs = panel ? root->childIndex(panel) : -1;
      if (theirs > mine) root->setChildIndex(this, size_t(theirs));
    }
    page_ = std::max(0, int(notebookClues().size()) - 1);  // the clue found last
    gotoAndStop(2);
    actionSound("page");
  }
  void close() { gotoAndStop(1); }

 private:
  void arm(const char* child, std::function<void()> fn) {
    Clip& c = need(child);
    c.setButtonMode(true);
    c.on(EventType::Click, "notebook", [fn = std::move(fn)](const PointerEvent&) { fn(); });
  }

  void turn(int by) {
    const int n = int(notebookClues().size());
    if (n == 0) return;
    const int to = std::clamp(page_ + by, 0, n - 1);
    if (to == page_) return;
    page_ = to;
    actionSound("page");
    showPage();
  }

  // The words of a page, at the player's text size (the layout's size is the
  // normal one; large is a quarter bigger, which the boxes leave room for).
  void setText(const char* child, const std::string& s) {
    auto& t = needAs<TextField>(child);
    t.setText(s);
    double& normal = normalSize_[child];
    if (normal == 0) normal = t.style().size;
    TextStyle st = t.style();
    st.size = normal * textScale();
    t.setStyle(st);
  }
  std::map<std::string, double> normalSize_;

  void showPage() {
    const std::vector<ClueId> clues = notebookClues();
    Clip* pic = &need("picture");
    while (pic->numChildren()) pic->destroyChild(pic->childAt(pic->numChildren() - 1));
    const int n = int(clues.size());
    need("prev").setVisible(page_ > 0);
    need("next").setVisible(page_ < n - 1);
    if (n == 0) {
      setText("title", "Nothing noted yet");
      setText("where", "Every clue you come across is copied in here.");
      setText("count", "");
      return;
    }
    page_ = std::clamp(page_, 0, n - 1);
    const ClueRow& row = clueRow(clues[size_t(page_)]);
    setText("title", row.title);
    setText("where", row.where);
    setText("count", "Page " + std::to_string(page_ + 1) + " of " + std::to_string(n));
    // The clue's own pictures, the part that holds it fitted into the box.
    const Rect& cr = row.crop;
    const double s = std::min({kPictureBox.w / cr.w, kPictureBox.h / cr.h, kMostEnlarged});
    auto holder = std::make_unique<Clip>();
    holder->setName("clue");
    holder->setScale(s);
    holder->setPos(kPictureBox.x + kPictureBox.w / 2 - s * (cr.x + cr.w / 2),
                   kPictureBox.y + kPictureBox.h / 2 - s * (cr.y + cr.h / 2));
    holder->setClipRect(cr);
    for (const CluePiece& p : row.pieces) {
      auto piece = std::make_unique<Clip>();
      piece->setArt(p.art);
      piece->setPos(p.x, p.y);
      piece->setScale(p.scale);
      holder->addChild(std::move(piece));
    }
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    pic->addChild(std::move(holder));
  }

  int page_ = 0;
  bool started_ = false;
};
const bool kRegistered = registerGameClip<Notebook>("Notebook");

// The notebook lives on the play screens only: elsewhere there is none.
Notebook* theNotebook() {
  Ads* root = Ads::instance();
  return root ? root->findAs<Notebook>("notebook") : nullptr;
}

}  // namespace

bool notebookOpen() {
  Notebook* nb = theNotebook();
  return nb && nb->currentFrame() == 2;
}

void openNotebook() {
  Ads* root = Ads::instance();
  // Not under the menu, the walkthrough prompt or the exit dialog.
  if (!root || root->gametimePause || root->isBackground || root->ExitAdShow) return;
  // Optional: the prompt lives on the play screens only.
  if (Clip* prompt = root->findChild("watch_vid"); prompt && prompt->visible()) return;
  if (Notebook* nb = theNotebook(); nb && nb->currentFrame() != 2) nb->open();
}

void closeNotebook() {
  if (Notebook* nb = theNotebook()) nb->close();
}

void toggleNotebook() {
  if (notebookOpen()) closeNotebook();
  else openNotebook();
}

}  // namespace fh
