// fernhollow-preview: draws clip classes of the house at chosen frames, for
// whoever draws the art and writes the layouts.
//
//   fernhollow-preview OUT.png CLASS[@FRAME[:X,Y]] ... [--set FLAG[=VALUE]] ...
//                      [--layouts DIR] [--plain]
//
// --layouts DIR reads more layout files after assets/layouts (a layout there
// replaces the game's own); --plain builds the named classes, and every class
// those files define, from their layouts alone, without their behaviour (a
// timeline drawn before its code).
//
// Each class is built on a bare 800 x 480 stage above the game's root (so its
// frame actions find the root they expect), sent to FRAME (a number or a
// label; default 1), and the inventory bar is drawn over it. Exit 2 on a bad
// argument, an unknown class or a missing picture.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/game_boot.h"
#include "app/headless_render.h"
#include "app/sdl_picture_loader.h"
#include "engine/art_catalog.h"
#include "engine/clip.h"
#include "engine/layout_library.h"
#include "shell/my_var.h"

namespace {

int usage() {
  std::cerr << "usage: fernhollow-preview OUT.png CLASS[@FRAME] ... [--set FLAG[=VALUE]] ..."
               " [--layouts DIR] [--plain]\n";
  return 2;
}

// Every picture named by the layouts under a clip, checked against the catalogue.
void missingArt(const fh::Clip& c, std::set<std::string>& out) {
  if (!c.art().empty() && !fh::ArtCatalog::instance().has(c.art())) out.insert(c.art());
  for (size_t i = 0; i < c.numChildren(); ++i) missingArt(*c.childAt(i), out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string out = argv[1];
  std::vector<std::pair<std::string, std::string>> shows;
  std::vector<std::string> sets;
  std::string extraLayouts;
  bool plain = false;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--set") {
      if (++i >= argc) return usage();
      sets.push_back(argv[i]);
    } else if (a == "--layouts") {
      if (++i >= argc) return usage();
      extraLayouts = argv[i];
    } else if (a == "--plain") {
      plain = true;
    } else {
      const auto at = a.find('@');
      shows.emplace_back(a.substr(0, at), at == std::string::npos ? "1" : a.substr(at + 1));
    }
  }
  fh::installSdlPictureLoader();
  fh::HeadlessGame game("");
  if (!extraLayouts.empty()) {
    std::string err;
    if (!fh::loadLayoutFiles(extraLayouts, &err)) {
      std::cerr << "fernhollow-preview: " << err << "\n";
      return 2;
    }
    // With --plain, every class those files define is built from its layout
    // alone wherever it appears (a puzzle drawn before its code, inside its host).
    if (plain) {
      for (auto& e : std::filesystem::directory_iterator(extraLayouts)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object()) continue;
        for (auto& [cls, v] : doc.items())
          fh::Clip::registerClass(cls, [cls = cls] {
            auto c = std::make_unique<fh::Clip>(fh::LayoutLibrary::find(cls));
            c->setClassName(cls);
            return c;
          });
      }
    }
  }
  game.start();
  for (auto& s : sets) {
    const auto eq = s.find('=');
    const std::string name = s.substr(0, eq), value = eq == std::string::npos ? "true" : s.substr(eq + 1);
    if (!fh::MyVar::assign(name, value)) {
      std::cerr << "fernhollow-preview: unknown flag or bad value: " << s << "\n";
      return 2;
    }
  }
  fh::Clip* root = game.rt.stage().root();
  auto stageBox = std::make_unique<fh::Clip>();
  stageBox->setName("preview");
  fh::Clip* box = root->addChild(std::move(stageBox));
  auto backdrop = std::make_unique<fh::Clip>();
  backdrop->setArt("room_plain");
  box->addChild(std::move(backdrop));
  for (auto& [cls, frameAndPlace] : shows) {
    // FRAME or FRAME:X,Y (the clip's origin on the stage).
    std::string frame = frameAndPlace;
    double px = 0, py = 0;
    if (const auto colon = frame.find(':'); colon != std::string::npos) {
      if (std::sscanf(frame.c_str() + colon + 1, "%lf,%lf", &px, &py) != 2) return usage();
      frame = frame.substr(0, colon);
    }
    std::unique_ptr<fh::Clip> c;
    if (plain && fh::LayoutLibrary::find(cls)) {
      c = std::make_unique<fh::Clip>(fh::LayoutLibrary::find(cls));
      c->setClassName(cls);
    } else {
      c = fh::Clip::create(cls);
    }
    if (!c) {
      std::cerr << "fernhollow-preview: no class or layout named \"" << cls << "\"\n";
      return 2;
    }
    fh::Clip* shown = box->addChild(std::move(c));
    if (px != 0 || py != 0) shown->setPos(px, py);
    char* end = nullptr;
    const long f = std::strtol(frame.c_str(), &end, 10);
    if (*end == '\0') {
      if (f < 1 || f > shown->totalFrames()) {
        std::cerr << "fernhollow-preview: " << cls << " has frames 1.." << shown->totalFrames() << "\n";
        return 2;
      }
      shown->gotoAndStop(int(f));
    } else {
      if (shown->frameOf(frame) == 0) {
        std::cerr << "fernhollow-preview: " << cls << " has no label \"" << frame << "\"\n";
        return 2;
      }
      shown->gotoAndStop(frame);
    }
  }
  if (auto bar = fh::Clip::create("castel_1223_252")) box->addChild(std::move(bar));
  std::set<std::string> missing;
  missingArt(*box, missing);
  for (auto& m : missing) std::cerr << "fernhollow-preview: missing picture assets/art/" << m << ".svg\n";
  std::string err;
  if (!fh::renderToPng(*box, 800, 480, out, &err)) {
    std::cerr << "fernhollow-preview: " << err << "\n";
    return 2;
  }
  return missing.empty() ? 0 : 2;
}
