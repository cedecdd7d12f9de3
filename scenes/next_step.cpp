// The way out as steps, and the planner that picks the next one.
#include "scenes/next_step.h"

#include <algorithm>
#include <set>

#include "scenes/scene_controller.h"
#include "shell/ads.h"
#include "shell/my_var.h"

namespace fh {

namespace {

using M = MyVar;

// In the order a player meets them. Every row leads toward the final key:
// the planner never offers what the way out does not need.
// clang-format off
const StepRow kSteps[] = {
    // ---- the parlour and the kitchen door
    {"hammer", "main", 0, "Symbol266_113", "hammer", {}, Item::None, &M::hammer_taken, Item::Hammer, "the hammer",
     "Something heavy lies by the parlour's hearth.",
     "Pick up the hammer on the hearth slab.", "take Symbol266_113/hammer"},
    {"kitchen_door", "main", 4, "Symbol13copy2_142", "w2", {}, Item::None, &M::click2, Item::None,
     "the kitchen door open",
     "The parlour's second door is only latched.",
     "Lift the latch of the moss-green door.", "tap Symbol13copy2_142/w2 1000"},
    {"paper2", "f6", 0, "Symbol278_575", "paper2", {}, Item::None, &M::paper2_taken, Item::Paper2, "the folded note",
     "A folded note lies in the kitchen.", "Pick up the folded note.", "take Symbol278_575/paper2"},
    {"flour_bin", "f6", 4, "vbztSymbol4_580", "w2", {}, Item::None, &M::click10, Item::None, "the flour bin open",
     "The kitchen's flour bin has a lid.", "Lift the flour bin's lid.",
     "tap vbztSymbol4_580/w2 1000"},
    {"stone", "f6", 4, "vbztSymbol4_580", "stone", {&M::click10}, Item::None, &M::stone_taken, Item::Stone, "the stone",
     "Something hard lies in the flour.", "Take the stone from the flour bin.",
     "take vbztSymbol4_580/stone"},
    // ---- the stone: glass, the knife, the book
    {"cabinet_glass", "main", 3, "Symbol15copy2_148", "w2", {}, Item::Stone, &M::stone1_hit, Item::None,
     "the cabinet's glass broken", "Something in the parlour still hides behind glass.",
     "Throw the stone at the glass cabinet.", "use 2 Symbol15copy2_148/w2"},
    {"knife1", "f2", 1, "Symbol7copy_462", "knife1", {}, Item::None, &M::knife1_taken, Item::Knife1, "the paring knife",
     "Someone in the study was peeling an apple.", "Take the paring knife beside the apple.",
     "take Symbol7copy_462/knife1"},
    {"cord", "main", 3, "Symbol15copy2_148", "w1", {&M::stone1_hit}, Item::Knife1, &M::knife_hit, Item::None,
     "the cord cut", "The knife in the cabinet is tied down.",
     "Cut the cabinet's cord with the paring knife.", "use 3 Symbol15copy2_148/w1"},
    {"knife", "main", 3, "Symbol15copy2_148", "knife", {&M::knife_hit}, Item::None, &M::knife_taken, Item::Knife,
     "the big knife", "The knife in the cabinet is free.", "Take the knife from its hooks.",
     "take Symbol15copy2_148/knife"},
    {"shelf_box", "main", 6, "Symbol7copy3_128", "w2", {}, Item::Stone, &M::stone2_hit, Item::None,
     "the box on the high shelf down", "Something sits out of reach on the parlour's high shelf.",
     "Throw the stone at the box on the high shelf.", "use 2 Symbol7copy3_128/w2"},
    {"book", "main", 6, "Symbol7copy3_128", "book", {&M::stone2_hit}, Item::None, &M::book_taken, Item::Book,
     "the loose book", "The box from the shelf spilled something.", "Take the book.",
     "take Symbol7copy3_128/book"},
    // ---- the kitchen's towels, the oil, the chest
    {"towels_cord", "f6", 1, "vbztSymbol8_592", "w2", {}, Item::Knife, &M::knife1_hit, Item::None,
     "the drying rack's cord cut", "The towels in the kitchen are tied up high.",
     "Cut the drying rack's cord with the big knife.", "use 4 vbztSymbol8_592/w2"},
    {"towels", "f6", 1, "vbztSymbol8_592", "towels", {&M::knife1_hit}, Item::None, &M::towels_taken, Item::Towels,
     "the towels", "The towels have come down.", "Take the towels.",
     "take vbztSymbol8_592/towels"},
    {"gan", "f1", 6, "hiSymbol11_340", "gan", {}, Item::None, &M::gan_taken, Item::Gan, "the oil can",
     "Something in the hall would loosen a stiff axle.", "Take the oil can.",
     "take hiSymbol11_340/gan"},
    {"mangle", "f6", 5, "vbztSymbol2_578", "w2", {}, Item::Gan, &M::tool_hit, Item::None,
     "the mangle's roller turned", "The kitchen's mangle is stuck fast.",
     "Oil the mangle's axle with the oil can.", "use 19 vbztSymbol2_578/w2"},
    {"chest_lock", "main", 5, "Symbol8copy2_115", "w2", {&M::tool_hit}, Item::None, &M::leafdone, Item::None,
     "the parlour chest open", "The symbols on the mangle's roller open something in the parlour.",
     "Set the chest's lock to moon, star, acorn.",
     "tap Symbol8copy2_115/w2 200;tap Symbol8copy2_115/d1 30;tap Symbol8copy2_115/d1 30;"
     "tap Symbol8copy2_115/d2 30;tap Symbol8copy2_115/d2 30;tap Symbol8copy2_115/d2 30;"
     "tap Symbol8copy2_115/d3 30;wait 3000"},
    {"chain", "main", 5, "Symbol8copy2_115", "chain", {&M::leafdone}, Item::None, &M::chain_taken, Item::Chain,
     "the chain", "The chest is open.", "Take the chain from the chest.",
     "take Symbol8copy2_115/chain"},
    // ---- the hall: the hatch, the cloth, the mirror
    {"hatch", "f1", 0, "hiSymbol5_324", "w2", {}, Item::Chain, &M::chain_hit, Item::None, "the attic hatch down",
     "The hall's ceiling hatch has nothing to pull it by.",
     "Hook the chain onto the ceiling hatch.", "use 8 hiSymbol5_324/w2"},
    {"cloth_free", "f1", 5, "hiSymbol7_327", "w2", {&M::chain_hit}, Item::Towels, &M::cloth_hit, Item::None,
     "the cloth freed", "The attic's cloth is frozen into its puddle: something dry laid over the ice would free it.",
     "Use the towels on the attic's trunk.", "use 17 hiSymbol7_327/w2"},
    {"cloth", "f1", 5, "hiSymbol7_327", "cloth", {&M::cloth_hit}, Item::None, &M::cloth_taken, Item::Cloth,
     "the cloth", "A cloth lies ready in the attic.", "Take the cloth.",
     "take hiSymbol7_327/cloth"},
    {"mirror", "f1", 9, "hiSymbol15_384", "w2", {}, Item::Cloth, &M::towel_hit, Item::None, "the mirror wiped",
     "The hall mirror is too dusty to show anything.", "Wipe the mirror with the cloth.",
     "use 11 hiSymbol15_384/w2"},
    // ---- the safe's clues and the safe
    {"read_note", "", 0, "castel_1223_252", "content/md33", {}, Item::Paper2, &M::hint1, Item::None,
     "the folded note read", "The folded note says more than it seems.",
     "Open the folded note in your bar and read it.",
     "press root/pannals/content/md33 300;press root/panel/btn 500"},
    {"plaster", "f6", 2, "vbztSymbol6_589", "w2", {}, Item::Hammer, &M::hammer_hit, Item::None,
     "the kitchen plaster knocked off", "A patch of the kitchen's wall sounds hollow.",
     "Knock the loose plaster off with the hammer.", "use 6 vbztSymbol6_589/w2"},
    {"bricks", "f6", 2, "vbztSymbol6_589", "", {&M::hammer_hit}, Item::None, &M::hint2, Item::None,
     "the bricks behind the plaster seen", "Something is painted where the plaster fell.",
     "Look at the bricks behind the plaster.", "wait 500"},
    {"safe", "main", 2, "Symbol3copy3_124", "d1", {&M::towel_hit, &M::hint1, &M::hint2}, Item::None,
     &M::num1836, Item::None, "the parlour safe open",
     "The mirror, the note and the bricks each hold part of a code.",
     "Turn the safe's wheels to 3 5 8 3.",
     "tap Symbol3copy3_124/d1 30;tap Symbol3copy3_124/d1 30;tap Symbol3copy3_124/d1 30;"
     "tap Symbol3copy3_124/d2 30;tap Symbol3copy3_124/d2 30;tap Symbol3copy3_124/d2 30;"
     "tap Symbol3copy3_124/d2 30;tap Symbol3copy3_124/d2 30;tap Symbol3copy3_124/d3 30;"
     "tap Symbol3copy3_124/d3 30;tap Symbol3copy3_124/d3 30;tap Symbol3copy3_124/d3 30;"
     "tap Symbol3copy3_124/d3 30;tap Symbol3copy3_124/d3 30;tap Symbol3copy3_124/d3 30;"
     "tap Symbol3copy3_124/d3 30;tap Symbol3copy3_124/d4 30;tap Symbol3copy3_124/d4 30;"
     "tap Symbol3copy3_124/d4 30;wait 3000"},
    // ---- the bedroom (the study's arrow leads there)
    {"bell", "f3", 5, "vhiSymbol10_538", "w2", {}, Item::Stone, &M::stone3_hit, Item::None,
     "the bell by the bedroom window rung", "The bell by the bedroom window is out of reach.",
     "Throw the stone at the bell.", "use 2 vhiSymbol10_538/w2"},
    {"cabinet_lock", "f1", 7, "hiSymbol2_316", "w2", {&M::stone3_hit}, Item::None, &M::num362, Item::None,
     "the hall's green cabinet open", "The bell uncovered a number for the hall's green cabinet.",
     "Turn the cabinet's wheels to 5 0 8.",
     "tap hiSymbol2_316/w2 200;tap hiSymbol2_316/d1 30;tap hiSymbol2_316/d1 30;"
     "tap hiSymbol2_316/d1 30;tap hiSymbol2_316/d1 30;tap hiSymbol2_316/d1 30;"
     "tap hiSymbol2_316/d3 30;tap hiSymbol2_316/d3 30;tap hiSymbol2_316/d3 30;"
     "tap hiSymbol2_316/d3 30;tap hiSymbol2_316/d3 30;tap hiSymbol2_316/d3 30;"
     "tap hiSymbol2_316/d3 30;tap hiSymbol2_316/d3 30;wait 3000"},
    {"star1", "f1", 7, "hiSymbol2_316", "star1", {&M::num362}, Item::None, &M::star1_taken, Item::Star,
     "the cabinet's star", "The green cabinet is open.", "Take the star from the cabinet.",
     "take hiSymbol2_316/star1"},
    // ---- the study's bookcase and the hall's token board
    {"bookcase", "f2", 4, "fnSymbol2_449", "w2", {}, Item::None, &M::click6, Item::None, "the bookcase open",
     "The study's bookcase has glass doors.", "Open the bookcase's doors.",
     "tap fnSymbol2_449/w2 500"},
    {"book_in", "f2", 4, "fnSymbol3_452", "w2", {&M::click6}, Item::Book, &M::book_hit, Item::None,
     "the book back on its shelf", "One of the bookcase's shelves has a gap.",
     "Look closer at the middle shelf and put the book into the gap.",
     "tap fnSymbol2_449/w1 300;use 9 fnSymbol3_452/w2"},
    {"shelf_sort", "f2", 4, "fnSymbol3_452", "m1", {&M::book_hit}, Item::None, &M::swap, Item::None,
     "the books in order", "The books' spines carry numbers.",
     "Swap neighbouring books until the spines run 1 to 12.",
     "tap fnSymbol2_449/w1 300;"
     "swap fnSymbol3_452/m1 m2;swap fnSymbol3_452/m2 m3;swap fnSymbol3_452/m3 m4;"
     "swap fnSymbol3_452/m4 m5;swap fnSymbol3_452/m5 m6;swap fnSymbol3_452/m6 m7;"
     "swap fnSymbol3_452/m7 m8;swap fnSymbol3_452/m8 m9;swap fnSymbol3_452/m9 m10;"
     "swap fnSymbol3_452/m10 m11;swap fnSymbol3_452/m11 m12;swap fnSymbol3_452/m2 m3;"
     "swap fnSymbol3_452/m3 m4;swap fnSymbol3_452/m4 m5;swap fnSymbol3_452/m5 m6;"
     "swap fnSymbol3_452/m6 m7;swap fnSymbol3_452/m7 m8;swap fnSymbol3_452/m8 m9;"
     "swap fnSymbol3_452/m5 m6;swap fnSymbol3_452/m6 m7;swap fnSymbol3_452/m7 m8;"
     "swap fnSymbol3_452/m4 m5;swap fnSymbol3_452/m5 m6;swap fnSymbol3_452/m6 m7;"
     "swap fnSymbol3_452/m3 m4;swap fnSymbol3_452/m4 m5;swap fnSymbol3_452/m5 m6;"
     "swap fnSymbol3_452/m3 m4;swap fnSymbol3_452/m4 m5;swap fnSymbol3_452/m2 m3;"
     "wait 500"},
    {"book1", "f2", 4, "fnSymbol3copy_454", "m12", {&M::swap}, Item::None, &M::book1_taken, Item::Book1,
     "the green notebook", "The sorted shelf let something go.", "Take the green notebook.",
     "take fnSymbol3copy_454/m12"},
    {"token_board", "f1", 8, "Symbol2copy5_438", "s17", {}, Item::Book1, &M::movedone, Item::None,
     "the hall's token board solved", "The green notebook draws a route.",
     "Tap the token, then its way: bottom-left to right, to bottom-right, to left, and back.",
     "tap Symbol2copy5_438/s17 600;tap Symbol2copy5_438/s1 600;tap Symbol2copy5_438/s20 600;"
     "tap Symbol2copy5_438/s9 600;tap Symbol2copy5_438/s21 600;tap Symbol2copy5_438/s12 600;"
     "tap Symbol2copy5_438/s18 600;tap Symbol2copy5_438/s4 600;wait 1000"},
    {"key2", "f1", 8, "hiSymbol20_429", "key2", {&M::movedone}, Item::None, &M::key2_taken, Item::Key2,
     "the brass key", "The token board's box is open.", "Take the brass key.",
     "take hiSymbol20_429/key2"},
    {"broom_cupboard", "f3", 3, "vhiSymbol6_531", "w2", {}, Item::Key2, &M::key3_hit, Item::None,
     "the bedroom cupboard open", "A cupboard in the bedroom is locked.",
     "Unlock the bedroom cupboard with the brass key.", "use 20 vhiSymbol6_531/w2"},
    {"broom", "f3", 3, "vhiSymbol6_531", "broom1", {&M::key3_hit}, Item::None, &M::broom1_taken, Item::Broom1,
     "the broom", "The bedroom cupboard is open.", "Take the broom.",
     "take vhiSymbol6_531/broom1"},
    {"bench", "f1", 2, "Symbol21copy_183", "w2", {}, Item::Broom1, &M::top_hit, Item::None,
     "the gap under the hall bench swept", "Something rolled under the hall bench.",
     "Sweep under the hall bench with the broom.", "use 25 Symbol21copy_183/w2"},
    {"top", "f1", 2, "Symbol21copy_183", "top", {&M::top_hit}, Item::None, &M::top_taken, Item::Top,
     "the spinning top", "Something came out from under the bench.", "Take the spinning top.",
     "take Symbol21copy_183/top"},
    {"music_box", "f3", 1, "vhiSymbol2_485", "w2", {}, Item::Top, &M::brooms_hit, Item::None,
     "the music box wound", "The bedroom's music box is missing its top.",
     "Set the spinning top on the music box.", "use 26 vhiSymbol2_485/w2"},
    {"studs", "f3", 1, "Symbol53_486", "a1", {&M::brooms_hit}, Item::None, &M::notdone, Item::None,
     "the music box's studs played", "The music box's studs light one after another.",
     "Tap the fifteen studs in turn, each one as it glows.",
     "tap Symbol53_486/a1 100;tap Symbol53_486/a2 100;tap Symbol53_486/a3 100;"
     "tap Symbol53_486/a4 100;tap Symbol53_486/a5 100;tap Symbol53_486/a6 100;"
     "tap Symbol53_486/a7 100;tap Symbol53_486/a8 100;tap Symbol53_486/a9 100;"
     "tap Symbol53_486/a11 100;tap Symbol53_486/a12 100;tap Symbol53_486/a13 100;"
     "tap Symbol53_486/a14 100;tap Symbol53_486/a15 100;tap Symbol53_486/a16 100;wait 1000"},
    {"screwdriver", "f3", 1, "vhiSymbol2_485", "tool", {&M::notdone}, Item::None, &M::tool_taken, Item::Tool,
     "the screwdriver", "The music box opened.", "Take the screwdriver.",
     "take vhiSymbol2_485/tool"},
    // ---- the kitchen's cover, the seven pieces, the battery, the spanner
    {"cover", "f6", 2, "vbztSymbol6_589", "w1", {&M::hammer_hit, &M::num1836}, Item::Tool,
     &M::tool1_hit, Item::None, "the kitchen's plaster cover unscrewed", "A cover in the kitchen's wall is screwed shut.",
     "Unscrew the cover with the screwdriver.", "use 27 vbztSymbol6_589/w1"},
    {"seven_pieces", "f3", 4, "vhiSymbol4_502", "w2", {&M::tool1_hit}, Item::None, &M::puzzle4, Item::None,
     "the bedroom chest's picture discs", "The bedroom chest's lid is set with round winter pictures.",
     "Tap the lid's discs. Turn the seven discs with the four arrows to match the little picture.",
     "tap vhiSymbol4_502/w2 200;tap Symbol1copy_503/d3 1100;tap Symbol1copy_503/d2 1100;"
     "tap Symbol1copy_503/d1 1100;tap Symbol1copy_503/d1 1100;tap Symbol1copy_503/d2 1100;"
     "tap Symbol1copy_503/d4 1100;tap Symbol1copy_503/d3 1100;tap Symbol1copy_503/d4 1100;"
     "tap Symbol1copy_503/d4 1100;wait 1000"},
    {"tube", "f3", 4, "vhiSymbol4_502", "tupe", {&M::puzzle4}, Item::None, &M::tupe_taken, Item::Tupe,
     "the tube", "The bedroom chest is open.", "Take the tube.", "take vhiSymbol4_502/tupe"},
    {"star4", "f6", 2, "vbztSymbol6_589", "star4", {&M::puzzle4, &M::tool1_hit}, Item::None,
     &M::star4_taken, Item::Star, "the star behind the kitchen cover", "The kitchen's cover has opened.",
     "Take the star behind the cover.", "take vbztSymbol6_589/star4"},
    {"battery_box", "f6", 3, "vbztSymbol10_596", "w2", {}, Item::Tupe, &M::tupe_hit, Item::None,
     "the kitchen's box opened", "Something in the kitchen takes a tube.",
     "Fit the tube into the kitchen's box.", "use 32 vbztSymbol10_596/w2"},
    {"battery", "f6", 3, "vbztSymbol10_596", "battery", {&M::tupe_hit}, Item::None, &M::battery_taken, Item::Battery,
     "the battery", "The box has given something up.", "Take the battery.",
     "take vbztSymbol10_596/battery"},
    {"drawer", "f2", 2, "fnSymbol9_472", "cc", {}, Item::None, &M::click5, Item::None, "the study drawer open",
     "The study's chest of drawers is worth a look.", "Pull the middle drawer open.",
     "tap fnSymbol9_472/cc 200"},
    {"movement", "f2", 2, "fnSymbol9_472", "w2", {&M::click5}, Item::Battery, &M::battery_hit, Item::None,
     "the drawer's movement running", "The movement in the drawer has an empty cradle.",
     "Put the battery into the cradle.", "use 21 fnSymbol9_472/w2"},
    {"spanner", "f2", 2, "fnSymbol9_472", "spanner", {&M::battery_hit}, Item::None, &M::spanner_taken, Item::Spanner,
     "the spanner", "The drawer's false bottom sprang up.", "Take the spanner.",
     "take fnSymbol9_472/spanner"},
    {"spanner_fit", "f5", 1, "Symbol3copy7_558", "w2", {}, Item::Spanner, &M::spanner_hit, Item::None,
     "the spanner on its plate", "The cellar's tool cabinet has a bolt without a spanner.",
     "Open the tool cabinet and fit the spanner on the bolt.",
     "tap bh__Symbol2_556/w2 200;use 22 Symbol3copy7_558/w2 200"},
    {"spanner_plate", "f5", 1, "Symbol3copy7_558", "d1", {&M::spanner_hit}, Item::None, &M::puzzle2, Item::None,
     "the spanner plate in order", "The plate's pieces carry numbers.",
     "Put the pieces 1 to 12 round the clock: turn the dial, swap the two it points at.",
     "tap bh__Symbol2_556/w2 200;tap Symbol3copy7_558/m12 1100;tap Symbol3copy7_558/d1 50;"
     "tap Symbol3copy7_558/d1 50;tap Symbol3copy7_558/m2 1100;tap Symbol3copy7_558/d1 50;"
     "tap Symbol3copy7_558/d1 50;tap Symbol3copy7_558/m11 1100;tap Symbol3copy7_558/d1 50;"
     "tap Symbol3copy7_558/m9 1100;tap Symbol3copy7_558/d1 50;tap Symbol3copy7_558/m8 1100;"
     "tap Symbol3copy7_558/d1 50;tap Symbol3copy7_558/m7 1100;tap Symbol3copy7_558/d1 50;"
     "tap Symbol3copy7_558/d1 50;tap Symbol3copy7_558/d1 50;tap Symbol3copy7_558/m9 1100;"
     "tap Symbol3copy7_558/d1 50;tap Symbol3copy7_558/d1 50;tap Symbol3copy7_558/d1 50;"
     "tap Symbol3copy7_558/d1 50;tap Symbol3copy7_558/d1 50;tap Symbol3copy7_558/d1 50;"
     "tap Symbol3copy7_558/d1 50;tap Symbol3copy7_558/m3 1100;wait 1000"},
    {"letter", "f5", 1, "bh__Symbol2_556", "cc", {&M::puzzle2}, Item::None, &M::paper_taken, Item::Paper,
     "the torn letter", "The tool cabinet's last lid is still shut.",
     "Lift the lid and take the torn letter.", "tap bh__Symbol2_556/cc 200;take bh__Symbol2_556/paper"},
    // ---- the last stars
    {"carved_panel", "f1", 3, "Symbol98_396", "d1", {}, Item::None, &M::hidden, Item::None,
     "the hall's carved panel solved", "The hall's carved panel has marks in plain sight.",
     "Tap the five marks of each phase, three phases in all.",
     "tap Symbol98_396/d1 1000;tap Symbol98_396/d2 1000;tap Symbol98_396/d3 1000;"
     "tap Symbol98_396/d4 1000;tap Symbol98_396/d5 1000;tap Symbol98_396/d1 1000;"
     "tap Symbol98_396/d2 1000;tap Symbol98_396/d3 1000;tap Symbol98_396/d4 1000;"
     "tap Symbol98_396/d5 1000;tap Symbol98_396/d1 1000;tap Symbol98_396/d2 1000;"
     "tap Symbol98_396/d3 1000;tap Symbol98_396/d4 1000;tap Symbol98_396/d5 1000;wait 1000"},
    {"shape", "f1", 3, "Symbol98_396", "shape", {&M::hidden}, Item::None, &M::shape_taken, Item::Shape,
     "the walnut star", "The carved panel let something go.", "Take the walnut star.",
     "take Symbol98_396/shape"},
    {"star_panel", "f2", 3, "fnSymbol5_570", "w2", {}, Item::Shape, &M::shape_hit, Item::None,
     "the study's panel turned", "The study's carved panel has a star-shaped hollow.",
     "Press the walnut star into the panel's hollow.", "use 24 fnSymbol5_570/w2"},
    {"star2", "f2", 3, "fnSymbol5_570", "star2", {&M::shape_hit}, Item::None, &M::star2_taken, Item::Star,
     "the panel's star", "The panel's niche is open.", "Take the star from the niche.",
     "take fnSymbol5_570/star2"},
    {"bedroom_lid", "f3", 2, "vhiSymbol8_533", "w2", {}, Item::None, &M::click7, Item::None,
     "the bedroom's little lid open", "Something in the bedroom has a lid.", "Lift the lid.",
     "tap vhiSymbol8_533/w2 2000"},
    {"star3", "f3", 2, "vhiSymbol8_533", "star3", {&M::click7}, Item::None, &M::star3_taken, Item::Star,
     "the bedroom's star", "The lid is open.", "Take the star.", "take vhiSymbol8_533/star3"},
    // ---- the star box and the way out
    {"lamp", "f2", 1, "Symbol20copy_186", "w2", {}, Item::None, &M::click11, Item::None, "the desk lamp lit",
     "The study's desk is dark.", "Pull the desk lamp's chain.", "tap Symbol20copy_186/w2 2000"},
    {"stars_in", "f2", 1, "Symbol32_464", "pp",
     {&M::star1_taken, &M::star2_taken, &M::star3_taken, &M::star4_taken}, Item::None, &M::star_hit, Item::None,
     "all four stars in the star box", "The star box on the desk has four hollows.",
     "Open the star box and put a star into each hollow.",
     "tap fnSymbol7_460/w2 200;stars Symbol32_464/pp"},
    {"star_order", "f2", 1, "Symbol32_464", "d1", {&M::star_hit, &M::click11, &M::paper_taken}, Item::None,
     &M::countclick, Item::None, "the star box open", "The torn letter counts the stars.",
     "Press star 1 three times, star 2 once, star 3 four times; star 4 never.",
     "tap fnSymbol7_460/w2 200;tap Symbol32_464/d1 100;tap Symbol32_464/d1 100;"
     "tap Symbol32_464/d1 100;tap Symbol32_464/d2 100;tap Symbol32_464/d3 100;"
     "tap Symbol32_464/d3 100;tap Symbol32_464/d3 100;tap Symbol32_464/d3 100;wait 3000"},
    {"final_key", "f2", 1, "fnSymbol7_460", "finalkey", {&M::countclick}, Item::None, &M::finalkey_taken, Item::FinalKey,
     "the fern key", "The star box is open.", "Take the fern key.", "take fnSymbol7_460/finalkey"},
    {"front_door", "f1", 2, "hiSymbol22_442", "w2", {}, Item::FinalKey, &M::finalkey_hit, Item::None, "the way out",
     "The hall's red front door is the way out.", "Unlock the front door with the fern key.",
     "use 12 hiSymbol22_442/w2"},
};
// clang-format on

bool holds(const PlayerView& v, int item) {
  // A plain search by item number; how many of the item are held makes no difference. The list
  // comes from the view passed in, so the answer is only as fresh as that view, while the done
  // flags are read live from MyVar.
  return std::find(v.held.begin(), v.held.end(), item) != v.held.end();
}

// The spot can be tapped open (the room view itself always can).
bool spotOpen(const StepRow& s) {
  // Spot 0 stands for the room view. This also lets read_note through, whose room name is empty,
  // before any scene is looked up.
  if (!s.spot) return true;
  const SceneRow* scene = sceneNamed(s.room);
  // Spots count from 1 while the vector counts from 0, so spot 4 is spots[3] and the highest valid
  // number equals the size. An unknown room or a number past the end counts as closed, which keeps
  // the step from being offered and the index below in range.
  if (!scene || s.spot > int(scene->spots.size())) return false;
  const SpotRow& row = scene->spots[size_t(s.spot - 1)];
  // A null armedOnlyWhen means the spot has no such condition. When its flag is unset this test
  // only says no; unmet() is what names the flag, so that the planner can work back to the step
  // that sets it.
  if (row.armedOnlyWhen && !*row.armedOnlyWhen) return false;
  // Retirement is checked here alone and is never listed by unmet(). It keeps a step from being
  // ready but gives the planner nothing to work back through.
  return !row.retired.holds();
}

// The kitchen is the one room no arrow leads to: its door opens from the parlour.
Flag roomGate(const std::string& room) { return room == "f6" ? &M::click2 : nullptr; }

// Turns a flag back into the step that sets it, which is how the planner gets from a need to its
// cause. Flags are compared by address, not by value, so the row is found whether or not it is
// done. Each row has a done flag of its own; if two shared one, the later row would never be
// found.
const StepRow* producerOf(Flag f) {
  for (const StepRow& s : kSteps)
    if (s.done == f) return &s;
  // A scene's armedOnlyWhen may be a flag that no row sets, so callers must allow for null.
  return nullptr;
}
// Rows already done are skipped, so the result is a step that can still supply the item. That
// matters for Item::Star, which four rows give: the first one not yet taken is returned. Null
// means no remaining step gives the item.
const StepRow* producerOfItem(int item) {
  for (const StepRow& s : kSteps)
    if (s.gives == item && !*s.done) return &s;
  return nullptr;
}

// The needs of a step not met now, as the flags whose steps would meet them.
std::vector<Flag> unmet(const StepRow& s, const PlayerView& v) {
  // The order of the pushes is the order in which missing things are later told: the room's door,
  // the spot's arming flag, the listed needs, then the item. An item is stood for by the flag of
  // the step that gives it, so producerOf() can handle every entry alike.
  std::vector<Flag> out;
  // Without this a kitchen step could look ready while click2 is unset. The flag leads back to
  // kitchen_door, which lies in the parlour and so has no gate of its own.
  if (Flag g = roomGate(s.room); g && !*g) out.push_back(g);
  if (s.spot) {
    const SceneRow* scene = sceneNamed(s.room);
    // The same range test as in spotOpen(), but an unknown room or spot adds nothing here, as
    // there is no flag to name. stepReady() still turns such a step down through spotOpen().
    if (scene && s.spot <= int(scene->spots.size())) {
      Flag only = scene->spots[size_t(s.spot - 1)].armedOnlyWhen;
      if (only && !*only) out.push_back(only);
    }
  }
  // The needs keep their row's order, so star_order with nothing done lists star_hit, click11 and
  // paper_taken in that sequence.
  for (Flag f : s.needs)
    if (!*f) out.push_back(f);
  // An item is tested by possession, not by the flag of the step that gave it, because having
  // picked it up once doesn't prove it is in hand now. The stone, for one, serves three steps:
  // cabinet_glass, shelf_box and bell.
  if (s.item && !holds(v, s.item)) {
    if (const StepRow* p = producerOfItem(s.item)) {
      // For the hatch without the chain this adds chain_taken, and producerOf() then leads from
      // that flag to the chain row at the parlour chest.
      out.push_back(p->done);
    } else if (s.item == Item::Stone && !M::knife_taken) {
      // The stone stays behind the cabinet's glass until its knife is taken.
      out.push_back(&M::knife_taken);
    }
  }
  return out;
}

// Works back from `s`: the ready steps that lead to it.
void collect(const StepRow& s, const PlayerView& v, std::set<const StepRow*>& seen,
             std::vector<const StepRow*>& ready) {
  // The set does two jobs. It stops a step reached by several routes, or in a loop, from being
  // walked again, and afterwards it holds every unfinished step reached, ready or not; nextStep()
  // relies on that for its wanted set. The done test comes first so that finished steps stay out
  // of it.
  if (*s.done || !seen.insert(&s).second) return;
  // A ready step ends its branch, since no other step has to come before it.
  if (stepReady(s, v)) {
    ready.push_back(&s);
    return;
  }
  // From front_door without the fern key the walk goes to final_key, then star_order, and there
  // splits over the stars, the lamp and the letter, so one call can gather several ready steps. A
  // flag without a producer is dropped.
  for (Flag f : unmet(s, v))
    if (const StepRow* p = producerOf(f)) collect(*p, v, seen, ready);
}

// Gives a noun phrase such as "the chain" for chain_taken, so that several can be joined in one
// sentence. The table's what texts must therefore stay in lower case and without a full stop. A
// flag that no row sets still gets words that fit.
std::string describe(Flag f) {
  const StepRow* p = producerOf(f);
  return p ? p->what : "something elsewhere";
}

// Lower is better: 0 is the open close-up, 1 a spot already begun in this room, 2 one begun
// elsewhere, 3 a fresh step here and 4 a fresh step elsewhere. Work begun in another room thus
// comes before a fresh spot in this one.
int rank(const StepRow& s, const PlayerView& v) {
  // A step with an empty room name, such as read_note, can be done anywhere, so it counts as here
  // whichever room the player is in.
  const bool here = s.room[0] == '\0' || v.room == s.room;
  // The test of s.spot keeps room-view steps out. With no close-up open both numbers are 0 and
  // would otherwise match, putting every such step in this room first.
  if (here && s.spot && s.spot == v.spot) return 0;  // in the open close-up
  // Begun: an earlier step at the same clip or spot is done.
  for (const StepRow& e : kSteps) {
    // Only rows above s count, and the stop is by address, so s must be a row of kSteps itself.
    // With a copy the loop would never stop here and would run over the whole table.
    if (&e == &s) break;
    // Spot 0 is left out, so picking up the hammer in the room view doesn't mark other room-view
    // steps as begun. The std::string makes the rooms compare by their letters and not as
    // pointers. With stone1_hit set and the close-up shut, cord ranks 1 in the parlour and 2 from
    // elsewhere, since cabinet_glass shares its spot 3.
    if (*e.done && e.spot && std::string(e.room) == s.room && e.spot == s.spot) return here ? 1 : 2;
  }
  return here ? 3 : 4;
}

const StepRow* best(std::vector<const StepRow*> ready, const PlayerView& v) {
  // Calling front() on an empty vector is undefined, so having no candidates must become a null
  // step before the sort.
  if (ready.empty()) return nullptr;
  std::stable_sort(ready.begin(), ready.end(), [&](const StepRow* a, const StepRow* b) {
    const int ra = rank(*a, v), rb = rank(*b, v);
    if (ra != rb) return ra < rb;
    // Both pointers lie in kSteps, so comparing addresses compares row positions. Two different
    // rows never tie, and the choice doesn't depend on the order in which collect() found them.
    return a < b;  // table order: the order a player meets them
  });
  return ready.front();
}

}  // namespace

// Gives the table itself, not a copy. The planner tells rows apart by address, so code that passes
// a step back in should pass a reference to one of these rows.
std::span<const StepRow> stepRows() { return kSteps; }

bool stepReady(const StepRow& s, const PlayerView& v) {
  if (*s.done) return false;
  // Both halves are needed. unmet() covers what another step can supply; spotOpen() adds what none
  // can, such as a retired spot or one the room doesn't have.
  return unmet(s, v).empty() && spotOpen(s);
}

// Works back from the front door to the steps that can be done now and picks one. If a close-up is
// open and a step in it is on the way but blocked, the result can also say which step waits and on
// what, and the pick then comes from the steps that lead to ending that wait. Flags are only read
// here, so asking for the next step doesn't move the game on.
NextStep nextStep(const PlayerView& v) {
  NextStep out;
  const StepRow* goal = producerOf(&M::finalkey_hit);
  // Once the front door is unlocked there is nothing left to plan, and the result goes back as it
  // was created.
  if (!goal || *goal->done) return out;
  std::set<const StepRow*> wanted;
  std::vector<const StepRow*> ready;
  // After this, wanted holds each unfinished step the walk reached, and ready those among them
  // that can be done now. An unfinished step that isn't in wanted doesn't lead to the door from
  // the present state.
  collect(*goal, v, wanted, ready);
  // The open close-up's own step that is wanted but waits on something else.
  if (v.spot) {
    bool readyHere = false;
    // Notes whether the open close-up already offers something to do, which decides further down
    // if a wait is worth telling.
    for (const StepRow* r : ready) readyHere = readyHere || (v.room == r->room && v.spot == r->spot);
    for (const StepRow& s : kSteps) {
      // Passes over rows at other spots, rows off the way out and rows that are ready. A closed
      // spot is passed over too, so the spot's own arming flag can't turn up in the missing list
      // below.
      if (v.room != s.room || v.spot != s.spot || !wanted.count(&s) || stepReady(s, v) ||
          !spotOpen(s))
        continue;
      const std::vector<Flag> missing = unmet(s, v);
      // The first entry is read without a further test below, so the list must have one.
      if (missing.empty()) continue;
      // A fresh set is needed. The wanted set already holds these steps, and with it collect()
      // would return at once and find nothing.
      std::set<const StepRow*> seen;
      std::vector<const StepRow*> toward;
      for (Flag f : missing)
        if (const StepRow* p = producerOf(f)) collect(*p, v, seen, toward);
      // With something else to do here, only a wait that this spot itself ends is told.
      bool endsHere = false;
      for (const StepRow* t : toward) endsHere = endsHere || (v.room == t->room && v.spot == t->spot);
      // Take f2 spot 1 with the lamp unlit, the paring knife taken and stars still to win. The
      // needs of stars_in lead to other spots, so it is passed over. star_order comes next and is
      // told, because the lamp is part of its wait and is lit at this same spot.
      if (readyHere && !endsHere) continue;
      // At the parlour cabinet with the stone in hand, the glass whole and no paring knife yet,
      // the waiting step is cord and the text becomes "the cabinet's glass broken and the paring
      // knife".
      out.waiting = &s;
      out.missing = describe(missing.front());
      // Starts at 1 because the first phrase is already in place. Three entries read "a, b and c",
      // two read "a and b", and a single one never enters the loop.
      for (size_t i = 1; i < missing.size(); ++i)
        out.missing += (i + 1 == missing.size() ? " and " : ", ") + describe(missing[i]);
      // Swaps the list for the whole way for the one that leads to this wait's end, so that the
      // step offered fits the reason given. If nothing ready leads there, the wider list stays.
      if (!toward.empty()) ready = toward;
      // One wait is told at a time: the earliest row in the table that passed the tests.
      break;
    }
  }
  out.step = best(ready, v);
  return out;
}

// Without an Ads instance the room and the held list keep their defaults, but the spot is still
// read. Build a new view for each question, since nextStep() reads the flags live and an old room
// or spot could disagree with them.
PlayerView currentView() {
  PlayerView v;
  if (Ads* r = Ads::instance()) {
    v.room = r->currentLabel();
    v.held = r->array;
  }
  // TopCount is taken as the number of the open close-up, on the same scale as a step's spot: 0
  // for the room view, and from 1 for the scene's spots.
  v.spot = M::TopCount;
  return v;
}

const char* roomInASentence(const std::string& label) {
  const SceneRow* s = sceneNamed(label);
  // A label that names no scene still yields words that fit a sentence, so callers needn't test
  // for null on that account.
  return s ? s->inSentence : "the house";
}

// Returns the name of the first thing to press on a shortest route, not the route itself, so
// asking again in each room leads there one move at a time. An empty string means there is no move
// to make: already there, no target, or no way found.
std::string arrowToward(const std::string& from, const std::string& to) {
  if (from == to || to.empty()) return "";
  // Breadth first from `from` over the arrows each room's entry shows; the
  // kitchen is reached through the parlour's door.
  std::vector<std::pair<std::string, std::string>> queue{{from, ""}};
  std::set<std::string> seen{from};
  // The queue grows inside the loop, so it is walked by index; iterators would be lost when
  // push_back() moves the storage. The seen set keeps a room from being queued twice, so the loop
  // must end.
  for (size_t i = 0; i < queue.size(); ++i) {
    // These are copies and not references, because push_back() below may move the queue while both
    // are still in use.
    const auto [room, first] = queue[i];
    std::vector<std::pair<const char*, const char*>> ways;
    // An arrow that isn't shown gets a null target and is dropped below. Left, right, up is also
    // the order of preference between routes of equal length from a room, as the first arrival
    // claims the next room.
    if (const SceneRow* a = sceneNamed(room))
      ways = {{"Left_btn", a->left.shown ? a->left.to : nullptr},
              {"Right_btn", a->right.shown ? a->right.to : nullptr},
              {"Up_btn", upLeadsTo(*a)}};
    // Added whether or not the door is open. A ready kitchen step has passed roomGate(), so click2
    // is already set when such a step is the reason for the trip.
    if (room == "main") ways.push_back({"Symbol12copy2_139", "f6"});
    for (auto [how, dest] : ways) {
      // A room is marked when it is first found, not when it is walked, so the earliest and
      // therefore shortest arrival is the one kept.
      if (!dest || !seen.insert(dest).second) continue;
      // The stored name is empty only for the starting room, so there the way is the arrow itself,
      // and further on it is inherited. If Left_btn leads from a room straight to the parlour, a
      // trip from there to the kitchen returns Left_btn and not the door.
      const std::string way = first.empty() ? how : first;
      if (to == dest) return way;
      queue.push_back({dest, way});
    }
  }
  return "";
}

}  // namespace fh
