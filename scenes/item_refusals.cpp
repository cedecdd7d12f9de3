// The near misses: an item that looks as if it should work on a target, and
// the line its refusal says there instead of the plain "That doesn't work
// here". Each line says why that item won't do and points towards what will,
// without naming it.
#include <string_view>

#include "inventory/inventory.h"
#include "scenes/answers.h"

namespace fh {

namespace {

// Holds a table of refusal lines and looks up the one for the item now selected when it is tried
// on a part of a clip. A row is keyed by three values together, class name, child name and item,
// and carries the text to show. itemRefusalLine() reads the selection from the current Inventory
// and scans the rows in order; a null result means the table has nothing special to say.
// itemRefusalRows() hands out the same rows for reading. The table is constant and neither
// function keeps any state, so they can be called in any order.
const ItemRefusalRow kRefusals[] = {
    // The parlour's glass cabinet: the glass wants a thrown stone, the cord a small blade.
    {"Symbol15copy2_148", "w2", Item::Hammer, "No room to swing a hammer in that narrow case. Something thrown might crack the glass."},
    {"Symbol15copy2_148", "w2", Item::Knife1, "The little knife only scratches the glass. Something thrown might crack it."},
    {"Symbol15copy2_148", "w2", Item::Crowbar, "The crowbar finds no edge to lever in that narrow case. Something thrown might crack it."},
    {"Symbol15copy2_148", "w1", Item::Hammer, "Knocking won't loosen that cord. A small blade would cut it."},
    {"Symbol15copy2_148", "w1", Item::Crowbar, "The crowbar's claw only pulls the cord tighter. A small blade would cut it."},
    // The kitchen's knotted bundle: a big blade.
    {"vbztSymbol8_592", "w2", Item::Knife1, "The little desk knife is too small and blunt for a knot like that. A bigger blade would do."},
    {"vbztSymbol8_592", "w2", Item::Hammer, "Knocking won't loosen a knot like that. It wants a big, sharp blade."},
    {"vbztSymbol8_592", "w2", Item::Crowbar, "The crowbar's claw only pulls the knot tighter. It wants a big, sharp blade."},
    // The attic hatch's ring: something that hangs and holds.
    {"hiSymbol5_324", "w2", Item::Crowbar, "The crowbar's claw slips off the ring. Something that hangs and holds would pull it down."},
    {"hiSymbol5_324", "w2", Item::Broom1, "The broom only pushes at the ring. Something that hangs and holds would pull it down."},
    // The glint under the hall bench: a long sweep.
    {"Symbol21copy_183", "w2", Item::Crowbar, "The crowbar is too short to reach that far under. A long sweep would bring it out."},
    {"Symbol21copy_183", "w2", Item::Chain, "The chain only slides over it. A long sweep would bring it out."},
    // Cloths: the towels soak, the checked cloth wipes.
    {"hiSymbol15_384", "w2", Item::Towels, "The towels are rolled too thick to wipe glass. A thin, flat cloth would do it."},
    {"hiSymbol15_384", "w2", Item::Spary, "The spray would only fog the glass more. It wants a good wipe."},
    {"hiSymbol7_327", "w2", Item::Hammer, "Chipping at the ice would tear the cloth. Something to soak up the puddle would free it."},
    {"hiSymbol7_327", "w2", Item::Knife1, "A blade would only cut the cloth. Something to soak up the puddle would free it."},
    {"hiSymbol7_327", "w2", Item::Knife, "A blade would only cut the cloth. Something to soak up the puddle would free it."},
    {"hiSymbol13_343", "w2", Item::Towels, "Flapping only stirs the moths; they settle back. Something they can't bear would drive them off."},
    {"hiSymbol13_343", "w2", Item::Cloth, "Flapping only stirs the moths; they settle back. Something they can't bear would drive them off."},
    {"hiSymbol13_343", "w2", Item::Broom1, "Swatting only stirs the moths; they settle back. Something they can't bear would drive them off."},
    // Stars: the carved panel takes the walnut one, the star box the brass ones.
    {"fnSymbol5_570", "w2", Item::Star, "A brass star is too small and flat for this hollow. It wants a carved one, walnut like the panel."},
    {"Symbol32_464", "pp", Item::Shape, "The walnut star is far too big for these little hollows. Brass ones would fit."},
    // Keys and padlocks in the wrong place.
    {"hiSymbol17_386", "w2", Item::Key2, "That key is too big for the clock's winding arbor. A small, plain one would fit."},
    {"hiSymbol17_386", "w2", Item::FinalKey, "The fern key is far too big for the clock. Its winding arbor wants a small key."},
    {"hiSymbol22_442", "w2", Item::Key1, "Too small for the front door. Its keyhole is shaped like a curled fern."},
    {"hiSymbol22_442", "w2", Item::Key2, "Not this key. The front door's keyhole is shaped like a curled fern."},
    {"vhiSymbol6_531", "w2", Item::Key1, "The little ring key turns nothing here. This old lock wants an old key, kept on velvet."},
    {"vhiSymbol6_531", "w2", Item::FinalKey, "The fern key is far too big for this small old keyhole."},
    {"Symbol18copy3_157", "w2", Item::Lock1, "Not the little brass one. This stout padlock answers to its square iron twin, kept somewhere safe."},
    {"Symbol18copy3_157", "w2", Item::Key1, "That key doesn't fit this stout padlock. Its match is kept somewhere safe."},
    {"Symbol18copy3_157", "w2", Item::Key2, "That key doesn't fit this stout padlock. Its match is kept somewhere safe."},
    {"Symbol4copy5_549", "w2", Item::Lock, "Not the big iron one. This old padlock answers to its little brass cousin, lying where it's warm."},
    {"Symbol4copy5_549", "w2", Item::Key1, "That key doesn't fit this old padlock. Its little brass cousin lies where it's warm."},
    {"Symbol4copy5_549", "w2", Item::Key2, "That key doesn't fit this old padlock. Its little brass cousin lies where it's warm."},
    {"hiSymbol17_386", "w2", Item::Battery, "This old clock was never battery-driven. Its winding arbor waits for a key."},
    {"vhiSymbol2_485", "w2", Item::Key1, "The music box has no keyhole. Its brass peg wants something to spin on it."},
    {"vhiSymbol2_485", "w2", Item::Key2, "The music box has no keyhole. Its brass peg wants something to spin on it."},
    {"fnSymbol9_472", "w2", Item::Top, "The top won't sit in that cradle. The movement wants something to drive it."},
    {"fnSymbol9_472", "w2", Item::Key1, "There's nothing here to wind. The empty cradle wants something to drive the movement."},
    // The kitchen's plaster, its screws, the mangle and the larder latch.
    {"vbztSymbol6_589", "w2", Item::Crowbar, "The crowbar only scratches the plaster. A few good knocks would bring it down."},
    {"vbztSymbol6_589", "w2", Item::Stone, "A stone in the hand barely dents it. A few good knocks with something heavier would."},
    {"vbztSymbol6_589", "w1", Item::Knife1, "The knife's tip skids in the painted slots. Something made for screws would turn them."},
    {"vbztSymbol6_589", "w1", Item::Knife, "The big blade won't sit in those little slots. Something made for screws would turn them."},
    {"vbztSymbol6_589", "w1", Item::Spanner, "A spanner grips nuts, not slotted screws."},
    {"vbztSymbol2_578", "w2", Item::Hammer, "Knocking won't free that rust. A drop of something, worked into the axle, would."},
    {"vbztSymbol2_578", "w2", Item::Spary, "The mist only beads on the rust. It wants a drop worked into the axle."},
    {"vbztSymbol10_596", "w2", Item::Hammer, "Hammering would only break it more. The two halves want joining."},
    {"vbztSymbol10_596", "w2", Item::Tool, "No screw to turn: the latch is snapped clean in two. The halves want joining."},
    // The cellar's nailed crate: a bar to lever with.
    {"bh__Symbol4_566", "w2", Item::Hammer, "The hammer's claw can't get under nails driven that deep. A longer bar to lever with would."},
    {"bh__Symbol4_566", "w2", Item::Knife, "The blade would snap before the lid gives. It wants a bar to lever with."},
    {"bh__Symbol4_566", "w2", Item::Knife1, "The little knife would snap before the lid gives. It wants a bar to lever with."},
};

}  // namespace

// The span points straight at kRefusals and copies nothing. The array has static storage, so the
// rows stay valid for the whole run, and the const element type keeps a caller from changing them.
// The span carries the size, so a row added to the table shows up here with no count to update.
std::span<const ItemRefusalRow> itemRefusalRows() { return kRefusals; }

// The owner gives the class name and the child the part of that clip the item was used on. With
// the hammer selected, Symbol15copy2_148 gives the narrow-case line for w2 but the cord line for
// w1, so the child matters as much as the class. The stone on w2 has no row and yields null, since
// it is the item that breaks that glass. The result points into the table's own text, so the
// caller must not free it.
const char* itemRefusalLine(const Clip& owner, std::string_view child) {
  const Inventory* inv = Inventory::current();
  // The inventory pointer is tested before selected() is called on it. No inventory and no
  // selected item then look the same, an empty optional, and the one test below covers both.
  const std::optional<Item> held = inv ? inv->selected() : std::nullopt;
  // Rows are keyed on an item, so with nothing selected none could match. Leaving here also
  // guarantees a value for the dereference of held inside the loop.
  if (!held) return nullptr;
  // All three parts must match, and the first row that does wins. The keys are distinct as the
  // table stands, so its order affects no result; a second row with the same class, child and item
  // would never be reached. A row covers a single item, which is why Towels and Cloth on
  // hiSymbol13_343 each have one with the same words.
  for (const ItemRefusalRow& r : kRefusals)
    if (owner.className() == r.cls && child == r.child && r.item == *held) return r.line;
  // No row matched: the item may be right for this target, or wrong in a way that has no hint of
  // its own. Null doesn't tell the two apart, so it must not be read as a sign that the item
  // works.
  return nullptr;
}

}  // namespace fh
