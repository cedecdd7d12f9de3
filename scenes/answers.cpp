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
    {"Symbol270_447", "f2_m2_globe", {676, 200, 38, 54}, "A dusty globe on a brass stand. A valley as small as Fernhollow is nowhere on it."},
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
    {"vbztSymbol6_589", "f6_m2_rim", {568, 124, 128, 128}, "A star-shaped recess, empty. Something elsewhere in the house still holds its star back.", &M::puzzle4},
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
    // ---- What the rooms show once a close-up has nothing more to give ----
    // The parlour.
    {"Symbol6copy3_127", "main_shelf_tipped", {96, 76, 100, 126}, "The little box lies tipped over on its shelf."},
    {"main_cabinet_broken_look", "main_cabinet_broken", {275, 144, 60, 108}, "The wall cabinet's glass is broken, its cord cut."},
    {"Symbol1copy8_114", "main_chest_open", {98, 320, 80, 82}, "The old chest stands open, and empty."},
    {"main_safe_look", "main_safe_open", {362, 178, 72, 68}, "The safe stands open on the chimney breast."},
    {"main_curtain_look", "main_curtain_drawn", {462, 160, 48, 104}, "A red curtain, hung against the draught from the kitchen."},
    // The hall.
    {"f1_m4", "f1_m4_lantern", {290, 54, 76, 148}, "The lantern burns quietly. The moths have settled."},
    {"f1_m6", "f1_m6_shelf", {178, 118, 104, 84}, "The wall shelf: books, buttons, a candle and a tea tin."},
    {"f1_m9", "f1_m9_mirror", {170, 210, 90, 122}, "The mirror, wiped clear. A tired face looks back."},
    {"hiSymbol14_382", "f1_m9_clear_small", {186, 240, 58, 74}, "The mirror, wiped clear. A tired face looks back."},
    {"hiSymbol8_329", "f1_m1_box_open", {92, 114, 78, 76}, "The tile box hangs open on the wall."},
    {"f1_panel_look", "f1_m3_panel_open", {646, 138, 72, 142}, "The acorn board stands open on its felt-lined recess."},
    {"f1_m3", "f1_m3_panel", {636, 128, 94, 10}, "A vine carved all round the board, leaf by leaf."},
    {"f1_m3", "f1_m3_panel", {636, 280, 94, 14}, "A vine carved all round the board, leaf by leaf."},
    {"hiSymbol1_315", "f1_m7_cab_open", {616, 296, 108, 100}, "The green cabinet stands open: linen, candles and kindling."},
    {"hiSymbol19_428", "f1_m8_box_open", {300, 298, 80, 62}, "The box on the little table stands open."},
    {"f1_m8", "f1_m8_table", {294, 350, 92, 52}, "A little table with turned legs."},
    {"hiSymbol5_324", "f1_m5_ladder", {590, 102, 60, 194}, "The hatch hangs open, its ladder down."},
    {"hiSymbol5_324", "f1_m5_frame", {556, 50, 128, 68}, "The hatch hangs open, its ladder down."},
    {"hiSymbol5_324", "f1_m5_leaf_in", {568, 103, 104, 58}, "The hatch hangs open, its ladder down."},
    // The study.
    {"fnSymbol1_448", "f2_m4_bookcase_open", {164, 63, 136, 340}, "The glazed bookcase stands open."},
    {"f2_m1", "f2_m1_desk", {314, 236, 226, 164}, "A writing desk with brass handles, under the green lamp."},
    {"f2_lamp_look", "f2_m1_lamp_on", {314, 236, 112, 66}, "The green lamp glows warm over the desk."},
    {"fnSymbol6_455", "f2_m1_box_small_open", {418, 248, 64, 52}, "The little box on the desk stands open."},
    {"f2_m2", "f2_m2_chest", {554, 200, 174, 96}, "A chest of drawers in honey-coloured oak."},
    {"f2_drawer_look", "f2_m2_drawer_open", {556, 296, 84, 48}, "The middle drawer stands open."},
    {"f2_drawer_spanner_look", "f2_drawer_felt", {640, 300, 80, 40}, "Green felt lines the drawer's false bottom."},
    {"fnSymbol4_569", "fnstar_room_open", {558, 114, 96, 92}, "An empty square niche in the carved panel."},
    {"fnSymbol4_569", "fnstar_room_open", {392, 169, 96, 92}, "An empty square niche in the iron-bound panel."},  // the cellar's side
    // The bedroom.
    {"vhiSymbol1_479", "f3_m1_box_open", {356, 306, 80, 70}, "The music box stands open on the table."},
    {"vhiSymbol7_532", "f3_m2_drawer_open", {556, 220, 72, 64}, "The little drawer in the headboard stands open."},
    {"vhiSymbol5_530", "f3_m3_wardrobe_open", {163, 75, 136, 340}, "The wardrobe stands open: a coat, folded linen, a smell of cedar."},
    {"vhiSymbol3_500", "f3_m4_chest_open", {702, 320, 92, 96}, "The oak chest stands open."},
    {"f3_m5", "f3_m5_window", {282, 110, 212, 204}, "Icicles along the window, and the bell outside, quiet in the snow."},
    // The cellar.
    {"bh__Symbol1_555", "f5_cabinet_open", {570, 162, 156, 244}, "The steel cabinet stands open: nails, rope, hinges, a funnel."},
    {"bh__Symbol3_565", "f5_crate_open", {168, 304, 144, 104}, "The packing crate stands open."},
    // The kitchen.
    {"f6_pantry_look", "f6_m3_open_small", {98, 60, 148, 140}, "The larder door stands open."},
    {"f6_m4", "f6_m4_look", {130, 282, 118, 124}, "The flour bin, its lid propped up."},
    {"f6_m5", "f6_m5_look", {656, 278, 144, 126}, "The old mangle by the wall."},
    {"f6_cupboard_look", "f6_m5_cupboard_open", {676, 242, 80, 50}, "The little cupboard on the mangle stands open."},
    {"vbztSymbol7_591", "f6_m1_look_cut", {482, 52, 184, 92}, "Herbs hang drying along the beam."},
    {"vbztSymbol5_584", "f6_m2_look_niche", {392, 142, 44, 44}, "An empty niche in the kitchen wall."},
    {"vbztSymbol5_584", "f6_m2_look_hint", {336, 146, 54, 30}, "A painted panel on the kitchen wall."},
    // ---- Drawn things of the close-ups that said nothing ----
    // The parlour: the safe's steel round its face, and inside once open.
    {"main_m2", "main_cu_m2", {240, 88, 425, 60}, "Locked. Four brass wheels; the numbers must be written somewhere in the house.", &M::num1836, true},
    {"main_m2", "main_cu_m2", {240, 148, 56, 252}, "Locked. Four brass wheels; the numbers must be written somewhere in the house.", &M::num1836, true},
    {"main_m2", "main_cu_m2", {240, 350, 425, 50}, "Locked. Four brass wheels; the numbers must be written somewhere in the house.", &M::num1836, true},
    {"Symbol3copy3_124", "lk_safe_face", {296, 260, 300, 24}, "Locked. Four brass wheels; the numbers must be written somewhere in the house.", &M::num1836, true},
    {"Symbol3copy3_124", "lk_safe_face", {296, 176, 28, 174}, "Locked. Four brass wheels; the numbers must be written somewhere in the house.", &M::num1836, true},
    {"Symbol3copy3_124", "lk_safe_face", {576, 140, 24, 210}, "Locked. Four brass wheels; the numbers must be written somewhere in the house.", &M::num1836, true},
    {"Symbol3copy3_124", "lk_safe_face", {360, 284, 64, 56}, "Locked. Four brass wheels; the numbers must be written somewhere in the house.", &M::num1836, true},
    {"Symbol3copy3_124", "lk_safe_inside", {226, 76, 380, 336}, "Cold steel inside, and a smell of old paper."},
    {"Symbol3copy3_124", "lk_safe_door_back", {125, 77, 119, 332}, "The safe's door, a hand thick and heavy on its hinges."},
    // The wall cabinet, the curtain, the chest and the shelves.
    {"main_m3", "main_cu_m3", {262, 48, 370, 50}, "A glass-fronted cabinet in dark oak, hung on the log wall."},
    {"main_m3", "main_cu_m3", {262, 370, 370, 48}, "A glass-fronted cabinet in dark oak, hung on the log wall."},
    {"main_m3", "main_cu_m3", {262, 98, 40, 272}, "A glass-fronted cabinet in dark oak, hung on the log wall."},
    {"main_m3", "main_cu_m3", {592, 98, 40, 272}, "A glass-fronted cabinet in dark oak, hung on the log wall."},
    {"Symbol15copy2_148", "main_cu_glass_broken", {306, 104, 280, 266}, "Broken glass, and the cut cord where the knife hung."},
    {"Symbol15copy2_148", "main_cu_cord_cut", {384, 232, 124, 84}, "Broken glass, and the cut cord where the knife hung."},
    {"Symbol153_146", "main_cu_curtain", {144, 86, 152, 244}, "A red curtain, hung against the draught from the kitchen."},
    {"Symbol153_146", "main_cu_curtain_open", {110, 60, 220, 290}, "A red curtain, tied back by the kitchen door."},
    {"main_m5", "main_cu_m5", {280, 120, 100, 300}, "Locked. The lid is held by three symbols; the house shows them somewhere.", &M::leafdone, true},
    {"main_m5", "main_cu_m5", {520, 120, 80, 300}, "Locked. The lid is held by three symbols; the house shows them somewhere.", &M::leafdone, true},
    {"main_m5", "main_cu_m5", {380, 320, 140, 100}, "Locked. The lid is held by three symbols; the house shows them somewhere.", &M::leafdone, true},
    {"Symbol8copy2_115", "lk_chest_lid_under", {162, 4, 568, 176}, "A fern is painted inside the lid."},
    {"Symbol8copy2_115", "lk_chest_open", {0, 0, 800, 480}, "The old chest stands open, and empty."},
    {"main_m6", "main_cu_m6", {340, 174, 306, 22}, "Plain pine shelves, dusted now and then."},
    {"main_m6", "main_cu_m6", {300, 334, 382, 22}, "Plain pine shelves, dusted now and then."},
    {"Symbol7copy3_128", "main_cu_box_tipped", {502, 52, 140, 128}, "The little box lies tipped over on its shelf."},
    // Door 3's crank, turned.
    {"Symbol18copy3_157", "ar_wheel_face", {548, 208, 103, 105}, "The crank wheel, turned as far as it goes."},
    // The hall: the clock, the bench, the tile box, open.
    {"f1_m2", "f1_cu_m2", {100, 50, 160, 150}, "A tall walnut clock with a bright brass face."},
    {"f1_m2", "f1_cu_m2", {100, 200, 160, 250}, "The clock's long case, where the pendulum hangs."},
    {"hiSymbol17_386", "f1_m2_cu_hand_h", {108, 60, 150, 150}, "A tall walnut clock with a bright brass face."},
    {"hiSymbol17_386", "f1_m2_cu_hand_m", {108, 60, 150, 150}, "A tall walnut clock with a bright brass face."},
    {"f1_m2", "f1_cu_m2", {612, 340, 176, 24}, "The bench, worn smooth by years of boots."},
    {"f1_m2", "f1_cu_m2", {620, 364, 164, 80}, "Under the bench: dust and shadow."},
    {"hiSymbol17_386", "f1_m2_cu_pendulum", {165, 210, 40, 164}, "The clock's long case, where the pendulum hangs."},
    {"hiSymbol17_386", "f1_m2_cu_casedoor_open", {126, 214, 22, 178}, "The clock's case door stands open."},
    {"hiSymbol17_386", "f1_m2_cu_glass_open", {108, 76, 20, 128}, "The clock's glass stands open."},
    {"Symbol98_396", "st_hollow", {282, 134, 328, 232}, "A felt-lined recess behind the acorn board."},
    {"Symbol98_396", "glow_burst", {282, 134, 328, 232}, "A felt-lined recess behind the acorn board."},
    {"Symbol98_396", "st_board_shade", {282, 134, 328, 232}, "A felt-lined recess behind the acorn board."},
    {"hiSymbol13_343", "f1_m4_cu_hook", {572, 198, 68, 80}, "An empty brass hook by the lantern."},
    {"f1_m5", "f1_cu_m5", {430, 230, 272, 72}, "An old crate under the drip, its boards swollen with wet."},
    {"f1_m5", "f1_cu_m5", {150, 420, 160, 60}, "The open hatch, and the ladder down to the hall."},
    {"f1_m5", "f1_cu_m5", {530, 40, 80, 125}, "Icicles hang from a crack in the roof, dripping onto the crate."},
    {"f1_m7", "f1_cu_m7", {270, 126, 96, 300}, "Locked. Three brass wheels keep the little door shut; somewhere a clue must ring out.", &M::num362, true},
    {"f1_m7", "f1_cu_m7", {526, 126, 94, 300}, "Locked. Three brass wheels keep the little door shut; somewhere a clue must ring out.", &M::num362, true},
    {"f1_m7", "f1_cu_m7", {366, 306, 160, 120}, "Locked. Three brass wheels keep the little door shut; somewhere a clue must ring out.", &M::num362, true},
    {"hiSymbol2_316", "lk_cabinet_inside", {186, 50, 436, 392}, "Plain pine shelves, smelling of cedar."},
    {"hiSymbol2_316", "lk_cabinet_door_back", {98, 35, 88, 419}, "The cabinet's green door, swung wide on its hinges."},
    {"hiSymbol2_316", "lk_cabinet_hinges", {174, 84, 26, 324}, "The cabinet's green door, swung wide on its hinges."},
    {"hiSymbol20_429", "f1_m8_lid_up", {228, 50, 436, 68}, "The box's lid stands open, the board on it solved."},
    {"f1_m8", "f1_cu_m8", {220, 110, 450, 300}, "A sturdy box on short brass feet."},
    {"f1_m9", "f1_cu_m9", {255, 45, 385, 40}, "A mirror in a carved oak frame."},
    {"f1_m9", "f1_cu_m9", {255, 375, 385, 30}, "A mirror in a carved oak frame."},
    {"f1_m9", "f1_cu_m9", {255, 85, 35, 290}, "A mirror in a carved oak frame."},
    {"f1_m9", "f1_cu_m9", {600, 85, 40, 290}, "A mirror in a carved oak frame."},
    {"hiSymbol15_384", "lk_clue_mirror", {290, 85, 310, 290}, "Wiped clear, the glass shows what the frost hid."},
    {"hiSymbol9_330", "f1_m1_cu_body", {537, 110, 51, 276}, "The tile box stands open, its tiles in their rows."},
    {"hiSymbol9_330", "f1_m1_cu_face_open", {303, 135, 52, 214}, "The tile box stands open, its tiles in their rows."},
    // The study: the bookshelves, the chest of drawers, the drawer's movement and the carved panel.
    {"f2_m4", "f2_cu_m4", {120, 50, 170, 410}, "Shelves of old books, their spines faded by the lamp."},
    {"f2_m4", "f2_cu_m4", {600, 50, 170, 410}, "Shelves of old books, their spines faded by the lamp."},
    {"f2_m4", "f2_cu_m4", {290, 50, 310, 95}, "Shelves of old books, their spines faded by the lamp."},
    {"f2_m4", "f2_cu_m4", {290, 356, 310, 50}, "Shelves of old books, their spines faded by the lamp."},
    {"f2_m2", "f2_cu_m2", {130, 50, 620, 44}, "A chest of drawers in honey-coloured oak."},
    {"f2_m2", "f2_cu_m2", {130, 94, 36, 330}, "A chest of drawers in honey-coloured oak."},
    {"f2_m2", "f2_cu_m2", {724, 94, 30, 330}, "A chest of drawers in honey-coloured oak."},
    {"fnSymbol9_472", "f2_m2_mech", {190, 212, 256, 104}, "A little brass movement: a pinned drum, a comb and two gears."},
    {"fnSymbol9_472", "f2_m2_fb_up", {466, 136, 240, 82}, "The drawer's false bottom stands up on its springs."},
    {"fnSymbol9_472", "f2_m2_compartment", {464, 214, 262, 94}, "A hidden compartment under the false bottom."},
    {"fnSymbol5_570", "fnstar_frame", {296, 166, 70, 224}, "Walnut, carved with fern fronds, set deep into the wall."},
    {"fnSymbol5_570", "fnstar_frame", {526, 166, 70, 224}, "Walnut, carved with fern fronds, set deep into the wall."},
    {"fnSymbol5_570", "fnstar_frame", {366, 322, 160, 68}, "Walnut, carved with fern fronds, set deep into the wall."},
    {"fnSymbol5_570", "fnstar_frame", {366, 166, 34, 156}, "A square of dark wood round the star, worn smooth by hands."},
    {"fnSymbol5_570", "fnstar_frame", {500, 166, 26, 156}, "A square of dark wood round the star, worn smooth by hands."},
    {"fnSymbol5_570", "fnstar_frame", {366, 166, 160, 14}, "A square of dark wood round the star, worn smooth by hands."},
    {"fnSymbol5_570", "fnstar_niche", {374, 178, 144, 144}, "A square niche, cut deep into the panel."},
    {"fnSymbol5_570", "glow_burst", {356, 160, 180, 180}, "A square niche, cut deep into the panel."},
    // The bedroom: the music box, the wardrobe inside.
    {"f3_m1", "f3_cu_m1", {704, 258, 52, 60}, "A brass winding key on the box's side, wound tight already."},
    {"f3_m1", "f3_cu_m1", {170, 110, 70, 290}, "Red lacquer and walnut, brass at every corner."},
    {"f3_m1", "f3_cu_m1", {640, 190, 70, 210}, "Red lacquer and walnut, brass at every corner."},
    {"vhiSymbol2_485", "f3_m1_lid", {172, 116, 400, 80}, "The lid is shut over whatever plays inside.", &M::brooms_hit},
    {"vhiSymbol2_485", "f3_m1_inside", {172, 116, 400, 80}, "A studded brass strip runs inside: the box's tune, pricked out in pins."},
    {"vhiSymbol2_485", "f3_m1_lid_open", {182, 36, 380, 92}, "Red silk lines the open lid."},
    {"vhiSymbol2_485", "f3_m1_dial_glow", {560, 114, 160, 100}, "The top stands on its brass dial, quite still."},
    {"f3_m3", "f3_cu_m3", {250, 130, 130, 260}, "A long green coat, smelling of cedar."},
    {"f3_m3", "f3_cu_m3", {280, 40, 150, 60}, "Folded linen on the top shelf, crisp and cold."},
    {"f3_m3", "f3_cu_m3", {236, 40, 424, 430}, "The wardrobe smells of cedar and old wool."},
    {"vhiSymbol6_531", "f3_m3_door_open", {660, 8, 124, 472}, "The wardrobe door stands open, a tulip painted on its face."},
    // The study's desk: the lamp, the star box, the rolled paper.
    {"f2_m1", "f2_cu_m1", {140, 200, 120, 135}, "A green glass lamp on a brass stem."},
    {"f2_m1", "f2_cu_m1", {594, 222, 160, 34}, "A roll of paper, tied tight and pushed to the back of the desk."},
    {"Symbol20copy_186", "f2_m1_lamp_lit", {140, 200, 172, 60}, "The green lamp glows warm over the desk."},
    {"fnSymbol7_460", "f2_m1_box", {320, 300, 272, 96}, "A small walnut box with a brass catch."},
    {"fnSymbol7_460", "f2_m1_box_inside", {330, 212, 252, 114}, "The walnut box stands open, its velvet empty."},
    {"fnSymbol7_460", "glow_burst", {393, 214, 126, 108}, "The walnut box stands open, its velvet empty."},
    {"fnSymbol7_460", "f2_m1_lid_open", {342, 110, 228, 108}, "The box's lid stands open, its stars in place."},
    // The bedroom: the headboard, the pillow, the oak chest.
    {"f3_m2", "f3_cu_m2", {288, 100, 60, 300}, "Walnut, carved all over with ferns and a little crest."},
    {"f3_m2", "f3_cu_m2", {545, 100, 50, 300}, "Walnut, carved all over with ferns and a little crest."},
    {"f3_m2", "f3_cu_m2", {100, 100, 52, 300}, "Walnut, carved all over with ferns and a little crest."},
    {"f3_m2", "f3_cu_m2", {745, 100, 50, 300}, "Walnut, carved all over with ferns and a little crest."},
    {"f3_m2", "f3_cu_m2", {345, 325, 200, 75}, "Walnut, carved all over with ferns and a little crest."},
    {"f3_m2", "f3_cu_m2", {330, 400, 400, 70}, "The pillow is soft and smells faintly of lavender."},
    {"vhiSymbol8_533", "f3_m2_drawer", {338, 275, 215, 110}, "The little drawer stands open, lined with faded silk."},
    {"vhiSymbol8_533", "f3_m2_tray", {331, 203, 228, 78}, "The little drawer stands open, lined with faded silk."},
    {"f3_m4", "f3_cu_m4", {318, 240, 242, 200}, "A sturdy oak chest, its corners bound in brass."},
    {"f3_m4", "f3_cu_m4", {560, 240, 180, 50}, "A sturdy oak chest, its corners bound in brass."},
    {"vhiSymbol4_502", "f3_m4_hollow", {140, 120, 612, 124}, "The chest stands open, a length of pale cloth inside."},
    {"vhiSymbol4_502", "f3_m4_lid_up", {156, 14, 580, 118}, "The chest's heavy lid, propped open."},
    // The kitchen wall, laid bare.
    {"vbztSymbol6_589", "f6_m2_rim", {330, 60, 390, 240}, "Plaster knocked away from the bricks: a painted panel and a square niche."},
    {"f6_m2", "f6_cu_m2", {320, 300, 260, 120}, "Old red bricks, warm from the range behind them."},
    // The cellar: the steel cabinet and the crate.
    {"bh__Symbol2_556", "f5_m1_door", {540, 40, 80, 110}, "Shut tight. The bolted plate holds the door.", &M::puzzle2, true},
    {"f5_m1", "f5_cu_m1", {300, 180, 60, 200}, "A steel cabinet, its shelves sorted by someone tidy."},
    {"f5_m1", "f5_cu_m1", {520, 180, 100, 140}, "A steel cabinet, its shelves sorted by someone tidy."},
    {"f5_m1", "f5_cu_m1", {300, 40, 320, 60}, "A steel cabinet, its shelves sorted by someone tidy."},
    {"f5_m2", "f5_cu_m2", {200, 130, 500, 170}, "Straw, packed deep in the crate. Nothing else in it."},
    // The kitchen: the drying rails, the larder door, the bin's lid, the mangle and its cupboard.
    {"f6_m1", "f6_cu_m1", {120, 140, 180, 40}, "A drying rail, hung with the kitchen's herbs."},
    {"f6_m1", "f6_cu_m1", {660, 140, 100, 40}, "A drying rail, hung with the kitchen's herbs."},
    {"vbztSymbol8_592", "f6_m1_canvas", {488, 372, 224, 72}, "An empty cloth wrapping, folded on the sill."},
    {"vbztSymbol8_592", "f6_m1_stub", {536, 138, 48, 60}, "The cut end of the rope, still knotted to the rail."},
    {"vbztSymbol10_596", "f6_m3_door", {400, 80, 188, 300}, "The turn-latch is snapped in two; the door won't catch or open.", &M::tupe_hit},
    {"vbztSymbol10_596", "f6_m3_door_open", {102, 54, 116, 354}, "The larder door stands open, its latch mended."},
    {"vbztSymbol4_580", "f6_m4_lid_open", {188, 22, 424, 154}, "The flour bin's lid, propped open."},
    {"vbztSymbol2_578", "f6_m5_band", {258, 280, 224, 40}, "Two beech rollers, pale from years of wringing."},
    {"vbztSymbol2_578", "f6_m5_wheel", {554, 203, 192, 192}, "A spoked iron wheel on a freshly oiled axle."},
    {"f6_m5", "f6_cu_m5", {120, 236, 480, 24}, "The mangle's iron frame, cold to the touch."},
    {"f6_m5", "f6_cu_m5", {120, 392, 480, 20}, "The mangle's iron frame, cold to the touch."},
    {"vbztSymbol2_578", "f6_m5_axle_oiled", {624, 274, 52, 52}, "A spoked iron wheel on a freshly oiled axle."},
    {"vbztSymbol2_578", "f6_m5_glint", {624, 272, 40, 40}, "A spoked iron wheel on a freshly oiled axle."},
    {"Symbol22copy_187", "f6_m5_cdoor_open", {226, 200, 70, 42}, "The little cupboard door stands open."},
    {"Symbol22copy_187", "f6_m5_cdoor_open", {226, 60, 70, 36}, "The little cupboard door stands open."},
    {"Symbol22copy_187", "tp_clue_kitchen", {184, 96, 112, 100}, "A card of arrows and numbers: a route, drawn by someone who knew it."},
    // The cellar: the jars beside the panel.
    {"f5_m3", "f5_cu_m3", {100, 225, 100, 80}, "Jars of preserves: plums, beans, something green. Nothing useful."},
    {"f5_m3", "f5_plaque_top", {294, 106, 304, 64}, "Rough oak bound in iron, set deep into the stone. The same carved panel, from the cellar side."},
    {"f5_m3", "f5_plaque_bottom", {294, 330, 304, 66}, "Rough oak bound in iron, set deep into the stone. The same carved panel, from the cellar side."},
    {"f5_m3", "f5_plaque_left", {294, 170, 71, 160}, "Rough oak bound in iron, set deep into the stone. The same carved panel, from the cellar side."},
    {"f5_m3", "f5_plaque_right", {527, 170, 73, 160}, "Rough oak bound in iron, set deep into the stone. The same carved panel, from the cellar side."},
    // The study's lamp and window and the parlour's rug, where their rows stopped short.
    {"Symbol270_447", "f2_room", {526, 62, 28, 40}, "The barometer points to Snow. It always has."},
    {"Symbol266_113", "main_room", {440, 425, 90, 50}, "A red rug, worn thin where someone paced."},
    {"Symbol272_478", "f3_room", {490, 384, 210, 30}, "A walnut bed, ferns carved up its headboard."},
    {"f2_m1", "f2_cu_m1", {560, 320, 210, 160}, "Green leather on the desk top, scuffed at the edges."},
    {"vhiSymbol2_485", "f3_top", {590, 27, 100, 124}, "The top stands on its brass dial, quite still."},
};
// clang-format on

const QuietTargetRow* quietRow(const Clip& owner, std::string_view child) {
  // The lookup needs both the class and the child, because the child name alone is not unique:
  // "w2" stands in well over a dozen rows under different classes. With owner "vbztSymbol6_589",
  // "w1" finds the four screws and "w2" finds the cracked plaster. Both strings must match in
  // full, so a renamed clip loses its line without any sign here. The same column serves two kinds
  // of name: answerFailedUse passes the name of the tapped clip, armQuietPicture the name of a
  // picture's art.
  for (const QuietTargetRow& r : kQuiet)
    if (owner.className() == r.cls && child == r.child) return &r;
  // No row is an ordinary result, not an error in itself, and the two callers treat it
  // differently: answerFailedUse goes on with nothing to say, while armQuietPicture reports a
  // layout fault. The pointer returned for a match leads into the constant table, so it stays
  // valid for the whole run and may be kept by a click handler.
  return nullptr;
}

// Both ways of reaching a quiet target, the failed use and the armed picture, end here when no
// item is held. With an item held they go to refuseItem instead, so a row's sound plays no part
// then and only its line is used.
void sayQuiet(Clip& target, const QuietTargetRow& r) {
  // A null sound means the line is spoken with no rattle and the target is left out of it. Rows
  // that want this write nullptr as their last value, such as the frozen cloth or the rusted axle.
  // Rows that stop after the line, like the padlocked doors, take whatever default the row type
  // declares for the sound, so leaving the value off and writing nullptr are two different
  // choices.
  if (r.sound)
    rattleLocked(target, r.line, r.sound);
  else
    sayLine(r.line);
}

}  // namespace

// The table itself is private to this source file, and this read-only span is how code outside
// gets at it. It views the constant array directly: nothing is copied, the span stays good for the
// whole run, and its length follows the array, so a new row needs no count changed anywhere. Rows
// come in table order, the same order in which quietRow searches them.
std::span<const QuietTargetRow> quietTargetRows() { return kQuiet; }
// A reader of these rows must keep their order, since the first fitting row answers a tap. Small
// areas therefore stand before a larger one of the same picture: in "lk_safe_inside" the letters
// at {322, 210, 88, 34} come before the steel at {226, 76, 380, 336}, which covers them. A tap at
// (350, 220) gets the letters and one at (250, 300) the steel. With the two swapped, the letters
// would never be heard. A new row for part of a picture has to go above any row that covers it.
std::span<const DecorRow> decorRows() { return kDecor; }

// Works out an answer from what GameClip has recorded about the last tap, so it takes no arguments
// and depends on that record still describing the tap in question. There are three outcomes: a
// refusal when an item is held, the quiet row's line when none is held and a row exists, and
// silence otherwise.
void answerFailedUse() {
  // The tapped clip and its owner are fetched separately because they do different jobs. The clip
  // is what gets refused or rattled, and its name picks the row; the owner supplies the class name
  // that the row is filed under.
  Clip* t = GameClip::tapped();
  // With no tapped clip there is nothing to refuse or rattle, and the code below dereferences t
  // freely, so this test has to come first. It ends the call without a line or a sound, even if an
  // item is held.
  if (!t) return;
  // The owner may be null, unlike t from here on. Each later use tests it, so a tap without an
  // owner still goes through: it has no row and no special refusal line, but a held item is still
  // refused.
  GameClip* owner = GameClip::tappedOwner();
  // The name looked up is that of the clip instance, not of its art. For an owner of class
  // "Symbol18copy3_157" and a clip named "w2" this finds the stout padlock. The result is fetched
  // before the item test because both branches use it, one for its text alone and the other for
  // text and sound.
  const QuietTargetRow* r = owner ? quietRow(*owner, t->name()) : nullptr;
  // A held item changes the question from what this place is to why this item will not do, so it
  // is settled first and the plain answer at the end is skipped.
  if (GameClip::anySelected()) {
    // A near miss says why that item won't do; else a place that waits for
    // something says what it waits for.
    const char* miss = owner ? itemRefusalLine(*owner, t->name()) : nullptr;
    // The text is chosen from the most exact to the least: the line for this very item and place,
    // then the quiet row's general hint, then an empty string. The refusal is made in all three
    // cases, so a held item gets its response even where no words exist. Both pointers are tested
    // before they are used, so no null reaches a string constructor, and the explicit std::string
    // gives every branch of the choice the same type.
    refuseItem(*t, miss ? std::string(miss) : r ? std::string(r->line) : std::string());
    // Leaving here keeps the two answers apart. Falling through would let the quiet row speak, and
    // perhaps rattle, on top of the refusal that has just been given.
    return;
  }
  // Reached only with no item held. A target without a row stays silent, and that is not reported,
  // unlike in armQuietPicture: here the name comes from whatever the player tapped, not from a
  // caller that promised a row.
  if (r) sayQuiet(*t, *r);
}

// Gives one picture inside c a click answer of its own, for a picture that would otherwise have
// none. The second argument has to match twice: as the child column of a quiet row under c's
// class, and as the art of a picture that c can find now. It is read only during this call, since
// the handler keeps the row and not the argument, so the caller's string need not outlive it.
void armQuietPicture(GameClip& c, const char* art) {
  // The row is looked up once, at arming, and the handler reuses it for each tap. That works
  // because the table is constant and a row carries no condition that could change during play,
  // unlike a decor row with its until flag.
  const QuietTargetRow* r = quietRow(c, art);
  // Here the text is matched against art, where answerFailedUse matches instance names. Rows such
  // as "f3_m1_lid" under "vhiSymbol2_485" use the same word that the decor table lists as a
  // picture.
  Clip* pic = c.byArt(art);
  // A missing row and a missing picture give the same message, which names the class and the art,
  // so check both the table and the clip's pictures when it appears. The lines below use the row
  // and the picture with no further test, so they count on layoutFault not coming back.
  if (!r || !pic) layoutFault(c.className() + " has no quiet picture \"" + art + "\"");
  // No hand cursor: nothing here opens.
  pic->on(EventType::Click, "quiet", [r, ref = pic->ref(), owner = c.ref()](const PointerEvent&) {
    // The handler runs at some later tap, so it holds references to the clips and asks them for
    // the live pointer each time. A raw pointer taken at arming could by then lead to a clip that
    // is gone. The row needs no such care, as it lives in the constant table.
    Clip* p = ref.get();
    // The picture is the target of every answer below, so without it the tap is dropped. A
    // vanished owner is treated more mildly further down, because only the choice of words depends
    // on it.
    if (!p) return;
    // Asked at the time of the tap and not when the picture is armed, since the player may pick up
    // or put away an item any number of times in between.
    if (GameClip::anySelected()) {
      // The owner is needed only to look up a refusal meant for the held item. If it is gone the
      // lookup is skipped and the row's own line is used, so the tap is still answered.
      const Clip* o = owner.get();
      // The name passed on is the row's child, which equals the art name this picture was armed
      // with. Refusal lines for a quiet picture must therefore be filed under that art name,
      // whereas those reached through answerFailedUse go by the instance name of the tapped clip.
      const char* miss = o ? itemRefusalLine(*o, r->child) : nullptr;
      // There are only two choices of text here, against three in answerFailedUse, because a
      // picture cannot be armed without a row and so there is a line to fall back on. The row's
      // sound is not used: the refusal takes its place.
      refuseItem(*p, miss ? miss : r->line);
    } else {
      // With empty hands the picture answers just as a quiet target does through answerFailedUse,
      // with a rattle if its row has a sound and with the bare line if not.
      sayQuiet(*p, *r);
    }
  });
}

// Puts one click handler on each direct child picture of c that has decor rows, however many rows
// it has. The handler does the choosing at tap time, by place, by game state and by held item, so
// nothing needs arming again when a lock opens. What is fixed here is only which pictures listen.
// Pictures added to c later, or deeper inside its children, are not covered by this call.
void armDecor(GameClip& c) {
  // Only one level is walked. A picture inside a child clip belongs to that child's class in the
  // table, so it has to be armed by a call on the child, which is what armRetiredLook does for one
  // further level.
  for (size_t i = 0; i < c.numChildren(); ++i) {
    // The child may be null, which the test below allows for. That same test also drops children
    // without art, since an empty art name identifies no picture in the table. The button mode is
    // judged as it stands now: a child that is a button during this call gets no decor handler,
    // even if it stops being one afterwards.
    Clip* pic = c.childAt(i);
    // An armed picture answers its own taps.
    if (!pic || pic->art().empty() || pic->buttonMode()) continue;
    // A first pass over the table only finds out whether this picture is mentioned at all. Without
    // it, every plain picture would carry a handler that could never say anything.
    bool any = false;
    // Neither the area nor the until flag is looked at here, on purpose: both only mean something
    // at the moment of a tap. The class has to be compared along with the art, because art names
    // repeat between classes. "glow_burst", for one, has a row under three of them, with a
    // different line in each.
    for (const DecorRow& r : kDecor) any = any || (c.className() == r.cls && pic->art() == r.art);
    // Skipping is silent, so a misspelt class or art in the table shows up only as a picture that
    // does not answer. armQuietPicture, which is asked for one particular picture, reports such a
    // mismatch instead.
    if (!any) continue;
    // The picture lies under everything armed in the view, so only a tap that
    // nothing else takes reaches it.
    pic->on(EventType::Click, "decor", [owner = c.ref(), ref = pic->ref()](const PointerEvent& e) {
      // Both clips are looked up afresh for each tap, as either may have gone since arming. The
      // owner is needed for its class name and as the target of a locked answer, the picture for
      // its art and for the walk up through its parents.
      Clip* o = owner.get();
      // The picture's art is read again through this pointer during the tap, not remembered from
      // arming. If a clip's art changes in between, the rows for the new art are the ones that
      // answer.
      Clip* p = ref.get();
      // Unlike the quiet picture's handler, this one gives up when either clip is missing. The
      // rows are keyed on the owner's class, so without the owner there is no telling which line
      // belongs here.
      if (!o || !p) return;
      // A look inside a spot that still opens its close-up: the spot answers.
      for (const Clip* a = p; a; a = a->parent())
        if (a->buttonMode()) return;
      // The rows are searched from the top for each tap, and the first one that passes all the
      // tests speaks. In "f3_m3_door" the tulips at {392, 84, 108, 116} stand before the locked
      // door at {120, 20, 500, 420}. A tap at (420, 120) lies in both areas and gets the tulips,
      // while (200, 300) lies only in the second and rattles. If no row passes, the loop runs out
      // and the tap is left unanswered.
      for (const DecorRow& r : kDecor) {
        // Areas are in stage coordinates, not relative to the picture. That lets one class and art
        // answer differently by place: "fnstar_room_open" has one niche at {558, 114, 96, 92} and
        // another at {392, 169, 96, 92}, so a tap at (600, 150) names the carved panel and one at
        // (430, 200) the iron-bound one. It also means that moving a picture on the stage calls
        // for new numbers in its rows.
        if (o->className() != r.cls || p->art() != r.art || !r.area.contains(e.stage)) continue;
        // The flag is read through its pointer at each tap, so a row falls silent as soon as the
        // flag turns true, and the next fitting row takes over. At (600, 200) on "f6_m2_rim", the
        // screws answer until num1836 is set, then the empty recess until puzzle4 is set, then the
        // bare wall from its much later row at {330, 60, 390, 240}. A row with no flag never
        // retires, so placed above these it would hide them for good.
        if (r.until && *r.until) continue;
        // The locked mark picks the manner of the answer, not whether there is one. Both calls in
        // this branch are given the owner clip and not the tapped picture, and the words are the
        // row's own: no special line for the held item is looked up here, as the quiet targets do.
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
          // The line is the same with or without an item; the only difference is the extra sound
          // before it. refuseItem is not called for plain decor, so that is all the notice a held
          // item gets here.
          sayLine(r.line);
        }
        // One tap, one answer. Areas do overlap: on "f2_cu_m1" a tap at (640, 240) lies in the ink
        // well at {612, 232, 56, 58} and in the paper roll at {594, 222, 160, 34}. The ink well's
        // row comes first and ends the search here. Without this return the roll's line would
        // follow at once.
        return;
      }
    });
  }
}

// Arms a spot on two levels: the pictures directly in it, under the spot's own class, and the
// pictures in each GameClip directly inside it, under that child's class. The table may file a
// line under either. The handlers stay quiet while the spot, or anything above it, is still in
// button mode, so arming it early does no harm to a spot that still opens its close-up.
void armRetiredLook(GameClip& spot) {
  // This covers rows filed under the spot's own class, such as "f1_m4" with its lantern. Any
  // picture directly in the spot that is itself in button mode at this moment is passed over, so
  // such a picture has to give up that mode before this call if its decor line is to be heard.
  armDecor(spot);
  // Children that are not GameClips, and null entries, fail the cast and are skipped. For those
  // that pass, armDecor looks at the child's contents and not at the child's own button mode; if
  // the child is still a button when a tap comes, the walk up the parents finds it and the decor
  // line is held back. Clips nested deeper than this are not reached.
  for (size_t i = 0; i < spot.numChildren(); ++i)
    if (auto* g = dynamic_cast<GameClip*>(spot.childAt(i))) armDecor(*g);
}

}  // namespace fh
