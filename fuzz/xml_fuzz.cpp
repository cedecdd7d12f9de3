// Fuzz target: any bytes as the snow layer's background list.
//
// The bytes go to the list parser, and every entry's numbers and url are
// read as the snow reads them. Then a built SnowEffect loads the same bytes
// with loadXml and snows long enough to show, time out and fade a few
// backgrounds, and is flattened for drawing; a second, shorter list (the
// first half of the bytes) then replaces the first mid-cycle. Pictures come from a loader that, by the
// path, gives a small picture, one with no pixels, or nothing.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "effects/snow_backgrounds.h"
#include "effects/snow_effect.h"
#include "engine/draw_list.h"
#include "engine/runtime.h"
#include "fuzz/fuzz_targets.h"

namespace fh::fuzz {

namespace {

void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "xml fuzz: %s\n", what);
  std::abort();
}

// Picks what a path gives from a hash of it, so an input always sees the same.
struct SmallPictures : PictureLoader {
  std::shared_ptr<PixelBuffer> load(const std::string& path, std::string* err) override {
    uint32_t h = 2166136261u;
    for (unsigned char c : path) h = (h ^ c) * 16777619u;
    switch (h % 4) {
      case 0:
        if (err) *err = "no such file";
        return nullptr;
      case 1:
        return nullptr;  // and no reason
      case 2:
        return std::make_shared<PixelBuffer>(int(h >> 8) % 3, 0);  // no pixels
      default: {
        auto b = std::make_shared<PixelBuffer>(1 + int(h >> 8) % 24, 1 + int(h >> 16) % 16);
        for (size_t i = 0; i < b->rgba.size(); ++i) b->rgba[i] = uint8_t(h >> (i % 4 * 8));
        return b;
      }
    }
  }
};

void parseOnly(std::string_view xml) {
  std::vector<SnowBackground> list;
  std::string err;
  if (!parseBackgroundList(xml, list, &err)) {
    require(!err.empty(), "a refused list gave no reason");
    return;
  }
  for (const SnowBackground& b : list) {
    for (const auto* field : {&b.duration, &b.wind, &b.gravity}) {
      const std::optional<double> v = backgroundNumber(*field);
      require(!v || std::isfinite(*v), "a background number is not finite");
      require(!v || *field, "an absent attribute gave a number");
    }
    if (b.url) {
      std::string why;
      const std::optional<std::string> path = localPicturePath(*b.url, &why);
      require(path ? !path->empty() && path->find('\0') == std::string::npos : !why.empty(),
              "a url gave an empty path, a NUL in it, or no reason");
    }
  }
}

bool sameList(const std::vector<SnowBackground>& a, const std::vector<SnowBackground>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].url != b[i].url || a[i].duration != b[i].duration || a[i].wind != b[i].wind ||
        a[i].gravity != b[i].gravity)
      return false;
  }
  return true;
}

void snowWith(std::string_view xml) {
  Runtime rt;
  rt.random().seed(1);
  Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
  auto* snow = root->add(std::make_unique<SnowEffect>());
  snow->setNumOfFlakes(64);  // 3 a layer: the flakes are not what is tested here
  snow->setSize(96, 64);
  snow->setTransitionDuration(0.5);
  snow->setPictureLoader(std::make_shared<SmallPictures>());
  snow->setComponentInspectorSetting(false);

  std::vector<SnowBackground> expected;
  const bool read = parseBackgroundList(xml, expected, nullptr);
  require(snow->loadXml(xml) == read, "loadXml and the parser disagree");
  require(snow->hasBackgroundList() == read, "a list was refused but taken, or taken but not kept");
  if (read) require(sameList(snow->backgrounds(), expected), "the snow keeps another list than it read");
  std::vector<DrawItem> items;
  for (int i = 0; i < 400; ++i) rt.step();
  buildDrawList(*root, items);

  // A shorter list mid-cycle; a refused one leaves the list as it was.
  const std::string_view half = xml.substr(0, xml.size() / 2);
  std::vector<SnowBackground> shorter;
  if (snow->loadXml(half)) {
    require(parseBackgroundList(half, shorter, nullptr), "loadXml took a list the parser refuses");
    expected = std::move(shorter);
  }
  if (read || snow->hasBackgroundList())
    require(sameList(snow->backgrounds(), expected), "a refused list changed the one the snow had");
  for (int i = 0; i < 200; ++i) rt.step();
  buildDrawList(*root, items);
}

}  // namespace

int xmlFuzzOne(const uint8_t* data, size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  parseOnly(xml);
  snowWith(xml);
  return 0;
}

}  // namespace fh::fuzz

FH_FUZZ_TARGET(fh::fuzz::xmlFuzzOne)
