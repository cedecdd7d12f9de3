// The house's answers to taps that change nothing, as tables: the quiet
// targets (locks and things not ready yet) and the decor of every room and
// close-up, one row per object.
#include "scenes/answers.h"

#include <string_view>

#include "shell/caption_line.h"
#include "shell/my_var.h"

namespace fh {

namespace {

using M = MyVar;

// One row per line: the tables read as tables.
// clang-format off
const QuietTargetRow kQuiet[] = {
    // Locks, doors and lids that are shut: a rattle and a hint.
    {"Symbol18copy3_157", "w2", "Locked. A stout padlock; its key is kept somewhere safe."},
    {"Symbol18copy3_157", "main_cu_door3_leaf", "Locked. A stout padlock; its key is kept somewhere safe."},
    {"Symbol4copy5_549", "w2", "Locked. The old padlock holds the hasp; its little brass cousin lies where it's warm."},
    {"Symbol4copy5_549", "f4_m1_leaf_shut", "Locked. The old padlock holds the hasp; its little brass cousin lies where it's warm."},
    {"Symbol4copy5_549", "f4_m1_ring", "The ring won't turn while the padlock holds the hasp."},
    {"hiSymbol22_442", "w2", "Locked. The keyhole is shaped like a curled fern."},
    {"vhiSymbol6_531", "w2", "Locked. A small old keyhole; keys like that are kept on velvet."},
    {"fnSymbol5_570", "w2", "The hollow is shaped like a star. Something carved would sit in it."},
    {"Symbol32_464", "pp", "Four star-shaped hollows, each with its row of pips. Brass stars would fit.", nullptr},
    {"hiSymbol5_324", "w2", "The hatch is shut fast, its iron ring too high to pull by hand."},
    {"bh__Symbol4_566", "w2", "Nailed shut. Fingers alone won't lift it."},
    {"vbztSymbol10_596", "w2", "The turn-latch is snapped in two; the door won't catch or open."},
    {"hiSymbol20_429", "f1_m8_lid", "The lid won't lift. Its catch seems to answer to the board on top."},
    {"vhiSymbol2_485", "f3_m1_lid", "The lid stays shut; the lit panel in front seems to wait for taps."},
    {"hiSymbol17_386", "f1_m2_cu_glass", "The clock has stopped. Its glass won't open while the case door below is shut.", nullptr},
    {"Symbol18copy3_157", "main_cu_cover", "A square oak cover, fast to the wall. Nothing shifts it while the padlock holds.", nullptr},
    // Targets waiting for the right thing: only a line.
    {"hiSymbol17_386", "w2", "The clock has stopped. Its winding arbor waits for a key.", nullptr},
    {"hiSymbol7_327", "w2", "The cloth is frozen fast into a puddle of ice.", nullptr},
    {"hiSymbol15_384", "w2", "The mirror is frosted over. It could do with a wipe.", nullptr},
    {"hiSymbol13_343", "w2", "The moths crowd the lantern; they won't let the key be.", nullptr},
    {"Symbol21copy_183", "w2", "Something glints far under the bench, out of reach.", nullptr},
    {"vbztSymbol8_592", "w2", "The rope is knotted far too tight to undo by hand.", nullptr},
    {"vbztSymbol6_589", "w2", "The plaster is cracked here, and it sounds hollow.", nullptr},
    {"vbztSymbol6_589", "w1", "Four small screws, their slots full of old paint.", nullptr},
    {"vbztSymbol2_578", "w2", "The axle is rusted stiff.", nullptr},
    {"fnSymbol9_472", "w2", "The little movement is still. Its cradle stands empty.", nullptr},
    {"vhiSymbol2_485", "w2", "An empty brass peg on the dial, as if something should spin there.", nullptr},
    {"Symbol15copy2_148", "w2", "The glass is set fast, the knife just behind it. Something thrown might crack it.", nullptr},
    {"Symbol15copy2_148", "w1", "The cord is knotted tight round the knife.", nullptr},
    {"Symbol7copy3_128", "w2", "Too high to reach. Something thrown might knock it down.", nullptr},
    {"vhiSymbol10_538", "w2", "The bell hangs outside, out of reach. Something thrown might ring it.", nullptr},
    {"Symbol3copy7_558", "w2", "A big hex nut holds the works still. Fingers won't turn it; a spanner would.", nullptr},
    {"Symbol3copy7_558", "ar_sp_gear", "Nothing turns: the hex nut at the side holds the works still.", nullptr},
    {"Symbol3copy7_558", "ar_dial_20", "The dial won't turn while the hex nut at the side holds the works.", nullptr},
};
// clang-format on

// One row per line: the tables read as tables.
// clang-format off
const DecorRow kDecor[] = {
    // cls              picture       area (x, y, w, h)       line
    // The parlour.
    {"Symbol266_113", "main_room", {360, 300, 80, 95}, "The fire crackles low. It's the only warm thing in the house."},
    {"Symbol266_113", "main_room", {334, 212, 20, 52}, "A beeswax candle, burnt halfway down."},
    {"Symbol266_113", "main_room", {450, 212, 20, 52}, "A beeswax candle, burnt halfway down."},
    {"Symbol266_113", "main_room", {350, 42, 100, 220}, "Fieldstones, warm to the touch near the chimney."},
    {"Symbol266_113", "main_room", {330, 282, 32, 118}, "Fieldstones round the fire, blackened by years of smoke."},
    {"Symbol266_113", "main_room", {438, 282, 32, 118}, "Fieldstones round the fire, blackened by years of smoke."},
    {"Symbol266_113", "main_room", {334, 258, 138, 24}, "The mantel shelf, warm and dusty. Two candles keep it company."},
    {"Symbol266_113", "main_room", {320, 398, 160, 28}, "The hearth slab, swept clean and warm."},
    {"Symbol266_113", "main_room", {732, 282, 68, 150}, "A moss-green armchair, turned to the fire. The seat is still dented."},
    {"Symbol266_113", "main_room", {270, 425, 170, 50}, "A red rug, worn thin where someone paced."},
    // The parlour's close-ups.
    {"main_m2", "main_cu_m2", {700, 290, 30, 120}, "A candle on the mantel, dripping slowly onto the stone."},
    {"main_m2", "main_cu_m2", {598, 110, 56, 280}, "Locked. Four brass wheels; the numbers must be written somewhere in the house.", &M::num1836, true},
    {"main_m5", "main_cu_m5", {160, 60, 120, 340}, "Locked. The lid is held by three symbols; the house shows them somewhere.", &M::leafdone, true},
    {"main_m5", "main_cu_m5", {600, 40, 200, 400}, "Locked. The lid is held by three symbols; the house shows them somewhere.", &M::leafdone, true},
    {"main_m5", "main_cu_m5", {280, 40, 320, 80}, "Locked. The lid is held by three symbols; the house shows them somewhere.", &M::leafdone, true},
    {"Symbol3copy3_124", "lk_safe_face", {470, 296, 120, 54}, "Locked. Four brass wheels; the numbers must be written somewhere in the house.", &M::num1836, true},
    {"Symbol3copy3_124", "lk_safe_face", {300, 150, 290, 24}, "Locked. Four brass wheels; the numbers must be written somewhere in the house.", &M::num1836, true},
    {"Symbol3copy3_124", "lk_safe_dial", {404, 284, 52, 52}, "Locked. Four brass wheels; the numbers must be written somewhere in the house.", &M::num1836, true},
    {"main_m6", "main_cu_m6", {330, 262, 56, 72}, "A jar of buttons, none of them matching."},
    {"main_m6", "main_cu_m6", {418, 246, 30, 84}, "An unlit candle. No matches anywhere, of course."},
    // The open safe.
    {"Symbol3copy3_124", "lk_safe_inside", {322, 210, 88, 34}, "Old letters tied with red string. Nobody's business but the writer's."},
    {"Symbol3copy3_124", "lk_safe_inside", {494, 210, 80, 38}, "A stack of old coins. No use to anyone snowed in."},
    // The entrance hall.
    {"Symbol268_314", "f1_room", {734, 296, 62, 104}, "A pair of snowshoes. No use to anyone shut indoors."},
    {"Symbol268_314", "f1_room", {432, 404, 140, 40}, "A rag mat, braided from old shirts."},
    // The front door, the clock and the bench.
    {"f1_m2", "f1_cu_m2", {330, 20, 250, 400}, "Locked. The keyhole is shaped like a curled fern.", &M::finalkey_hit, true},
    {"f1_m2", "f1_cu_m2", {624, 130, 150, 210}, "A green coat and a red scarf, dry on their pegs. Going nowhere."},
    {"f1_m7", "f1_cu_m7", {180, 60, 90, 360}, "Locked. Three brass wheels keep the little door shut; somewhere a clue must ring out.", &M::num362, true},
    {"f1_m7", "f1_cu_m7", {620, 60, 120, 360}, "Locked. Three brass wheels keep the little door shut; somewhere a clue must ring out.", &M::num362, true},
    {"f1_m7", "f1_cu_m7", {270, 60, 350, 66}, "Locked. Three brass wheels keep the little door shut; somewhere a clue must ring out.", &M::num362, true},
    // Inside the green cabinet, once open.
    {"hiSymbol2_316", "lk_cabinet_inside", {244, 116, 116, 46}, "Folded linen, smelling of cedar."},
    {"hiSymbol2_316", "lk_cabinet_inside", {484, 106, 84, 64}, "A box of spare candles. Not a match among them."},
    {"hiSymbol2_316", "lk_cabinet_inside", {388, 356, 116, 46}, "Kindling, split small and stacked for a fire."},
    // The wall shelf of the hall.
    {"f1_m6", "f1_cu_m6", {132, 172, 126, 126}, "Three books on the shelf: an almanac, a hymnal and a book of knots."},
    {"f1_m6", "f1_cu_m6", {282, 182, 66, 116}, "Buttons of every colour, saved for coats long gone."},
    {"f1_m6", "f1_cu_m6", {592, 192, 38, 96}, "An unlit candle in a brass dish."},
    {"f1_m6", "f1_cu_m6", {670, 244, 78, 58}, "A green tin. Tea, once; now only the smell of it."},
    // The acorn board's carved frame.
    {"f1_m3", "f1_cu_m3", {256, 98, 388, 36}, "A vine carved all round the board, leaf by leaf."},
    {"f1_m3", "f1_cu_m3", {256, 364, 388, 34}, "A vine carved all round the board, leaf by leaf."},
    {"f1_m3", "f1_cu_m3", {252, 140, 36, 220}, "A vine carved all round the board, leaf by leaf."},
    {"f1_m3", "f1_cu_m3", {612, 140, 36, 220}, "A vine carved all round the board, leaf by leaf."},
    // The lantern corner and the attic.
    {"f1_m4", "f1_cu_m4", {244, 52, 114, 230}, "The moths won't leave the lantern be. It's the warmest light in the hall."},
    {"f1_m5", "f1_cu_m5", {94, 256, 124, 140}, "An old chair with a split seat, put up here to be forgotten."},
    {"f1_m5", "f1_cu_m5", {698, 340, 102, 52}, "A rolled red rug, tied with string. It smells of dust."},
    {"f1_m5", "f1_cu_m5", {430, 302, 272, 96}, "An old crate under the drip, its boards swollen with wet."},
    // The study.
    {"Symbol270_447", "f2_room", {102, 62, 58, 114}, "A hand-drawn chart of the hollow. One path, and it leads here."},
    {"Symbol270_447", "f2_room", {528, 100, 22, 146}, "The barometer points to Snow. It always has."},
    {"Symbol270_447", "f2_room", {664, 92, 76, 86}, "A framed map, its coastline wandering off the edge."},
    {"Symbol270_447", "f2_window", {338, 92, 180, 186}, "Snow on the firs, and the last blue light going."},
    {"Symbol270_447", "f2_m2_globe", {676, 200, 38, 54}, "A dusty globe on a brass stand. The hollow is far too small to be on it."},
    // The desk and the chest of drawers of the study.
    {"f2_m1", "f2_cu_m1", {120, 340, 180, 120}, "A letter, begun and never finished: \"If the snow lets up...\""},
    {"f2_m1", "f2_cu_m1", {612, 232, 56, 58}, "The ink has dried to a crust in the well."},
    {"f2_m1", "f2_cu_m1", {612, 162, 150, 56}, "Books stacked by the lamp; the top one is all about ferns."},
    {"f2_m1", "f2_cu_m1", {692, 262, 54, 54}, "A half-peeled apple, gone brown."},
    {"f2_m1", "f2_cu_m1", {190, 10, 420, 130}, "Snow, and more snow behind it."},
    {"f2_m2", "f2_cu_m2", {180, 96, 250, 84}, "Empty, but for a smell of cedar."},
    {"f2_m2", "f2_cu_m2", {460, 96, 250, 84}, "A drawer of string, wax and one glove."},
    {"f2_m2", "f2_cu_m2", {180, 330, 530, 90}, "Swollen shut with the damp."},
    // The log wall round the carved panel, and the panel's frame (the cellar shows the same panel).
    {"f2_m3", "f2_cu_m3", {204, 54, 60, 420}, "The barometer points to Snow. It always has."},
    {"f2_m3", "f2_cu_m3", {620, 54, 180, 252}, "A framed map, its coastline wandering off the edge."},
    {"fnSymbol5_570", "fnstar_frame", {300, 112, 294, 54}, "Walnut, carved with fern fronds, set deep into the wall."},
    // The bedroom.
    {"Symbol272_478", "f3_room", {500, 302, 180, 84}, "A quilt, still warm from the sun that never comes."},
    {"Symbol272_478", "f3_room", {506, 274, 68, 30}, "The pillow still holds the shape of a head."},
    {"Symbol272_478", "f3_room", {460, 418, 280, 52}, "A rag rug, round as a snowball."},
    {"Symbol272_478", "f3_room", {315, 362, 170, 46}, "A plain table, scrubbed pale."},
    {"Symbol272_478", "f3_room", {440, 316, 30, 48}, "A candle on the table, burning low and steady."},
    {"Symbol272_478", "f3_room", {484, 180, 210, 230}, "A walnut bed, ferns carved up its headboard."},
    {"f3_m1", "f3_cu_m1", {120, 292, 50, 116}, "The candle gutters but doesn't go out."},
    {"f3_m1", "f3_cu_m1", {240, 206, 400, 165}, "A music box in red lacquer and walnut, brass at every corner."},
    {"f3_m2", "f3_cu_m2", {152, 150, 136, 230}, "Fern fronds carved deep into the walnut, by someone patient."},
    {"f3_m2", "f3_cu_m2", {592, 150, 136, 230}, "Fern fronds carved deep into the walnut, by someone patient."},
    {"f3_m2", "f3_cu_m2", {130, 400, 200, 70}, "The pillow is soft and smells faintly of lavender."},
    {"f3_m2", "f3_cu_m2", {150, 40, 580, 60}, "Walnut, carved all over with ferns and a little crest."},
    {"vhiSymbol6_531", "f3_m3_door", {392, 84, 108, 116}, "Red tulips, painted by a steady hand.", &M::key3_hit},
    {"vhiSymbol6_531", "f3_m3_door", {120, 20, 500, 420}, "Locked. A small old keyhole; keys like that are kept on velvet.", &M::key3_hit, true},
    {"f3_m4", "f3_cu_m4", {162, 244, 156, 190}, "A sturdy oak chest, its corners bound in brass."},
    {"f3_m4", "f3_cu_m4", {560, 290, 220, 150}, "A sturdy oak chest, its corners bound in brass."},
    {"f3_m4", "f3_cu_m4", {410, 218, 72, 84}, "Locked. No key fits this lock: the picture discs on the lid hold it shut.", &M::puzzle4, true},
    // The landing.
    {"Symbol274_543", "f4_room", {362, 116, 138, 136}, "Snow falls past the little window, thick and quiet."},
    {"Symbol274_543", "f4_room", {512, 140, 40, 92}, "The sconce's glass chimney is warm. Someone lit it not long ago."},
    {"Symbol274_543", "f4_room", {348, 408, 190, 70}, "A red runner, worn pale down the middle."},
    {"Symbol274_543", "f4_room", {330, 298, 240, 108}, "The stair rail, worn smooth by hands going down."},
    // The cellar.
    {"Symbol276_554", "f5_room", {156, 100, 152, 224}, "Jars of preserves: plums, beans, something green. Nothing useful."},
    {"Symbol276_554", "f5_room", {308, 58, 44, 92}, "The lantern sways a little on its hook."},
    {"Symbol276_554", "f5_room", {722, 300, 78, 96}, "A barrel that smells faintly of apples."},
    {"Symbol276_554", "f5_room", {100, 420, 700, 60}, "Worn flagstones, cold right through the boots."},
    // The carved panel's frame on the cellar side: four parts round the lock.
    {"f5_m3", "f5_plaque_top", {300, 112, 292, 50}, "Rough oak bound in iron, set deep into the stone. The same carved panel, from the cellar side."},
    {"f5_m3", "f5_plaque_bottom", {300, 336, 292, 50}, "Rough oak bound in iron, set deep into the stone. The same carved panel, from the cellar side."},
    {"f5_m3", "f5_plaque_left", {298, 176, 62, 148}, "Rough oak bound in iron, set deep into the stone. The same carved panel, from the cellar side."},
    {"f5_m3", "f5_plaque_right", {532, 176, 62, 148}, "Rough oak bound in iron, set deep into the stone. The same carved panel, from the cellar side."},
    {"bh__Symbol2_556", "f5_m1_door", {362, 330, 216, 70}, "Louvres in the steel door. Inside, a smell of oil.", &M::puzzle2},
    {"bh__Symbol2_556", "f5_m1_door", {280, 40, 260, 110}, "Shut tight. The bolted plate holds the door.", &M::puzzle2, true},
    {"bh__Symbol2_556", "f5_m1_door", {270, 150, 68, 300}, "Shut tight. The bolted plate holds the door.", &M::puzzle2, true},
    {"bh__Symbol2_556", "f5_m1_door", {562, 150, 78, 300}, "Shut tight. The bolted plate holds the door.", &M::puzzle2, true},
    {"f5_m2", "f5_cu_m2", {200, 300, 560, 140}, "A stout packing crate, stencilled with an address long gone."},
    // Inside the tool cabinet, once open.
    {"f5_m1", "f5_cu_m1", {302, 108, 88, 62}, "Two tins of nails, sorted by someone tidy."},
    {"f5_m1", "f5_cu_m1", {462, 106, 136, 66}, "A coil of rope, stiff with cold."},
    {"f5_m1", "f5_cu_m1", {302, 378, 100, 60}, "A wooden box of odd hinges and latches."},
    {"f5_m1", "f5_cu_m1", {486, 402, 116, 50}, "A red enamel funnel, chipped at the rim."},
    // The kitchen.
    {"vbztSymbol6_589", "f6_m2_rim", {568, 124, 128, 128}, "Four screws hold the plate fast. Not yet: the number painted here has a lock to open first.", &M::num1836, true},
    {"f6_m2", "f6_cu_m2", {122, 140, 76, 270}, "The stovepipe ticks with heat. Best not touch it."},
    {"f6_m2", "f6_cu_m2", {580, 320, 200, 90}, "Old red bricks, warm from the range behind them."},
    {"f6_m2", "f6_cu_m2", {200, 40, 120, 380}, "Old red bricks, warm from the range behind them."},
    {"f6_m2", "f6_cu_m2", {700, 40, 100, 280}, "Old red bricks, warm from the range behind them."},
    {"f6_m1", "f6_cu_m1", {170, 170, 130, 90}, "Bunches of thyme, dried to a whisper."},
    {"f6_m1", "f6_cu_m1", {310, 180, 50, 80}, "Garlic, braided and hung to keep."},
    {"f6_m1", "f6_cu_m1", {120, 370, 140, 60}, "A bowl of walnuts, kept for a long winter evening."},
    {"f6_m1", "f6_cu_m1", {404, 176, 52, 112}, "A copper ladle, hung where the cook could reach it."},
    {"f6_m1", "f6_cu_m1", {634, 190, 52, 48}, "A tin strainer, dented from years of use."},
    {"f6_m1", "f6_cu_m1", {300, 96, 360, 262}, "Snow on the firs outside, and more coming."},
    {"f6_m4", "f6_cu_m4", {264, 178, 90, 28}, "A tin scoop, half buried in the flour."},
    {"f6_m4", "f6_cu_m4", {196, 214, 410, 216}, "An oak flour bin with a wheat sheaf painted on the front."},
    // The larder, once its door opens.
    {"f6_m3", "f6_cu_m3", {232, 112, 346, 72}, "Jars of jam and pickles, and a crock of salt."},
    {"f6_m3", "f6_cu_m3", {232, 250, 86, 42}, "A bowl of eggs, cold as the larder."},
    {"f6_m3", "f6_cu_m3", {334, 238, 78, 54}, "Something wrapped in muslin. Cheese, by the smell."},
    {"f6_m3", "f6_cu_m3", {228, 308, 100, 82}, "A sack of flour, tied at the neck."},
    {"f6_m3", "f6_cu_m3", {420, 318, 128, 72}, "Onions in a basket, sprouting a little."},
    {"vbztSymbol10_596", "f6_m3_door", {200, 60, 200, 360}, "The turn-latch is snapped in two; the door won't catch or open.", &M::tupe_hit},
    {"f6_m5", "f6_cu_m5", {180, 262, 380, 130}, "Two beech rollers, pale from years of wringing."},
    {"vbztSymbol2_578", "f6_m5_wheel", {690, 230, 40, 150}, "A spoked iron wheel. It won't turn on that rusted axle.", &M::tool_hit},
    {"vbztSymbol2_578", "f6_m5_stripe", {180, 262, 380, 130}, "Two beech rollers, pale from years of wringing."},
    {"f3_m5", "tp_clue_bedroom", {300, 300, 64, 64}, "A card of arrows and numbers: a route, drawn by someone who knew it."},
    // The cupboard on the mangle, and the boards' lamps.
    {"f6_pathbox", "tp_inner_kitchen", {176, 296, 78, 88}, "A tin of dried fern tea, the label gone soft."},
    {"f6_pathbox", "tp_inner_kitchen", {634, 282, 86, 102}, "A clay pot with a cloth tied over its mouth. Lard, by the smell."},
    {"Symbol2copy2_431", "tp_mark_kitchen", {428, 310, 36, 36}, "A small brass coin with a fern on it. It lights when the route is right."},
    {"Symbol2copy3_436", "tp_mark_bedroom", {428, 310, 36, 36}, "A small brass coin with a fern on it. It lights when the route is right."},
    {"Symbol2copy5_438", "tp_mark_hall", {428, 310, 36, 36}, "A small brass coin with a fern on it. It lights when the route is right."},
    {"Symbol278_575", "f6_room", {250, 246, 190, 144}, "The range ticks as it cools. The firebox still glows."},
    {"Symbol278_575", "f6_room", {278, 142, 30, 106}, "The stovepipe ticks with heat. Best not touch it."},
    {"Symbol278_575", "f6_room", {244, 56, 202, 70}, "Old red bricks, warm from the range below."},
    {"Symbol278_575", "f6_room", {244, 126, 34, 120}, "Old red bricks, warm from the range below."},
    {"Symbol278_575", "f6_window", {542, 298, 36, 22}, "A bowl of walnuts, kept for a long winter evening."},
    {"Symbol278_575", "f6_room", {358, 212, 62, 42}, "A copper kettle, long since boiled dry."},
    {"Symbol278_575", "f6_window", {468, 104, 190, 190}, "The hollow lies white and silent outside."},
    {"Symbol278_575", "f6_room", {458, 304, 200, 90}, "A scrubbed oak table. Someone left in a hurry."},
};
// clang-format on

const QuietTargetRow* quietRow(const Clip& owner, std::string_view child) {
  for (const QuietTargetRow& r : kQuiet)
    if (owner.className() == r.cls && child == r.child) return &r;
  return nullptr;
}

void sayQuiet(Clip& target, const QuietTargetRow& r) {
  if (r.sound)
    rattleLocked(target, r.line, r.sound);
  else
    sayLine(r.line);
}

}  // namespace

std::span<const QuietTargetRow> quietTargetRows() { return kQuiet; }
std::span<const DecorRow> decorRows() { return kDecor; }

void answerFailedUse() {
  Clip* t = GameClip::tapped();
  if (!t) return;
  GameClip* owner = GameClip::tappedOwner();
  const QuietTargetRow* r = owner ? quietRow(*owner, t->name()) : nullptr;
  if (GameClip::anySelected()) {
    // A near miss says why that item won't do; else a place that waits for
    // something says what it waits for.
    const char* miss = owner ? itemRefusalLine(*owner, t->name()) : nullptr;
    refuseItem(*t, miss ? std::string(miss) : r ? std::string(r->line) : std::string());
    return;
  }
  if (r) sayQuiet(*t, *r);
}

void armQuietPicture(GameClip& c, const char* art) {
  const QuietTargetRow* r = quietRow(c, art);
  Clip* pic = c.byArt(art);
  if (!r || !pic) layoutFault(c.className() + " has no quiet picture \"" + art + "\"");
  // No hand cursor: nothing here opens.
  pic->on(EventType::Click, "quiet", [r, ref = pic->ref(), owner = c.ref()](const PointerEvent&) {
    Clip* p = ref.get();
    if (!p) return;
    if (GameClip::anySelected()) {
      const Clip* o = owner.get();
      const char* miss = o ? itemRefusalLine(*o, r->child) : nullptr;
      refuseItem(*p, miss ? miss : r->line);
    } else {
      sayQuiet(*p, *r);
    }
  });
}

void armDecor(GameClip& c) {
  for (size_t i = 0; i < c.numChildren(); ++i) {
    Clip* pic = c.childAt(i);
    if (!pic || pic->art().empty()) continue;
    bool any = false;
    for (const DecorRow& r : kDecor) any = any || (c.className() == r.cls && pic->art() == r.art);
    if (!any) continue;
    // The picture lies under everything armed in the view, so only a tap that
    // nothing else takes reaches it.
    pic->on(EventType::Click, "decor", [owner = c.ref(), ref = pic->ref()](const PointerEvent& e) {
      Clip* o = owner.get();
      Clip* p = ref.get();
      if (!o || !p) return;
      for (const DecorRow& r : kDecor) {
        if (o->className() != r.cls || p->art() != r.art || !r.area.contains(e.stage)) continue;
        if (r.until && *r.until) continue;
        if (r.locked) {
          // With an item held, the refusal says what the place waits for too.
          if (GameClip::anySelected())
            refuseItem(*o, r.line);
          else
            rattleLocked(*o, r.line);
        } else {
          // An item held against a thing that only decorates: the line, and
          // the refusal's knock so the item is plainly not for it.
          if (GameClip::anySelected()) actionSound("refuse");
          sayLine(r.line);
        }
        return;
      }
    });
  }
}

}  // namespace fh
