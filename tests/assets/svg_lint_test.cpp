// Every picture in assets/art must draw the same in the SDL backend (nanosvg
// through SDL2_image) and in a browser, and must place itself correctly:
// the viewBox is the picture's local rectangle, so width and height have to
// match it exactly or the picture is scaled when it is rasterised.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace fh {
namespace {

namespace fs = std::filesystem;

// The parse result stays beside the document so that a file which fails to load is still in the
// list and can be reported by name. Nodes are only handles into doc, so a Picture must outlive any
// node taken from it.
struct Picture {
  std::string name;  // file name, for messages
  pugi::xml_document doc;
  pugi::xml_parse_result parsed;
};

// An xml_document cannot be copied, so each Picture sits behind a pointer and the vector can grow
// freely. Files come in no set order, subdirectories are not entered, and a missing directory
// throws.
std::vector<std::unique_ptr<Picture>> loadAll() {
  std::vector<std::unique_ptr<Picture>> out;
  const fs::path dir = fs::path(FH_ASSET_DIR) / "art";
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".svg") continue;
    auto p = std::make_unique<Picture>();
    p->name = entry.path().filename().string();
    // A failed load does not throw; it leaves a result that tests false, which the callers check.
    p->parsed = p->doc.load_file(entry.path().c_str());
    out.push_back(std::move(p));
  }
  return out;
}

// A whole attribute value as one number ("800" yes, "800px" or "" no).
bool toNumber(const std::string& s, double& v) {
  // For an empty string strtod consumes nothing, so end would equal both the start and the finish
  // and the test below would wrongly accept it.
  if (s.empty()) return false;
  char* end = nullptr;
  // v is written even when the answer is no: "800px" leaves 800 in it and returns false, so
  // callers must look at the result first.
  v = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

// SVG lets commas or spaces part the numbers, so "0,0 800 600" and "0 0 800 600" both give four
// parts.
std::vector<std::string> splitList(std::string s) {
  for (char& c : s)
    if (c == ',') c = ' ';
  std::istringstream in(s);
  std::vector<std::string> parts;
  for (std::string t; in >> t;) parts.push_back(t);
  return parts;
}

template <class F>
void forEachElement(pugi::xml_node n, F&& f) {
  // Goes depth first, a parent before its children, and starts below n, so n itself is not passed
  // to f. Text and comment nodes are skipped.
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    f(c);
    forEachElement(c, f);
  }
}

TEST(SvgLint, EveryPictureIsAnSvgWhoseSizeMatchesItsViewBox) {
  const auto pictures = loadAll();
  ASSERT_FALSE(pictures.empty()) << "no .svg files found in " << FH_ASSET_DIR << "/art";
  for (const auto& p : pictures) {
    if (!p->parsed) {
      ADD_FAILURE() << p->name << ": not well-formed XML: " << p->parsed.description() << " at offset "
                    << p->parsed.offset;
      continue;
    }
    pugi::xml_node svg = p->doc.document_element();
    if (std::string(svg.name()) != "svg") {
      ADD_FAILURE() << p->name << ": root element is <" << svg.name() << ">, not <svg>";
      continue;
    }
    EXPECT_STREQ(svg.attribute("xmlns").value(), "http://www.w3.org/2000/svg")
        << p->name << ": a browser shows nothing without the SVG namespace";
    const auto box = splitList(svg.attribute("viewBox").value());
    double v[4] = {0, 0, 0, 0};
    bool ok = box.size() == 4;
    // The loop stops at the first part that is not a number, and with a count other than four it
    // does not start, so box is never read past its end.
    for (size_t i = 0; ok && i < 4; ++i) ok = toNumber(box[i], v[i]);
    if (!ok) {
      ADD_FAILURE() << p->name << ": viewBox \"" << svg.attribute("viewBox").value()
                    << "\" is not four numbers";
      continue;
    }
    EXPECT_GT(v[2], 0) << p->name << ": viewBox width";
    EXPECT_GT(v[3], 0) << p->name << ": viewBox height";
    double w = 0, h = 0;
    // Exact equality works here because both values come straight from strtod with no arithmetic
    // between: "800" and "800.0" match, while "800px" fails as a number.
    EXPECT_TRUE(toNumber(svg.attribute("width").value(), w) && w == v[2])
        << p->name << ": width \"" << svg.attribute("width").value() << "\" differs from the viewBox width "
        << v[2];
    EXPECT_TRUE(toNumber(svg.attribute("height").value(), h) && h == v[3])
        << p->name << ": height \"" << svg.attribute("height").value() << "\" differs from the viewBox height "
        << v[3];
  }
}

TEST(SvgLint, EveryPictureUsesOnlyWhatNanosvgDraws) {
  static const std::set<std::string> kUndrawable = {"text",  "tspan", "filter",  "use",
                                                    "symbol", "style", "mask",   "clipPath",
                                                    "image", "pattern", "foreignObject", "marker"};
  static const std::set<std::string> kGradientCoords = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};
  // Captures the id inside a reference, so "url(#sky)" gives "sky".
  static const std::regex kUrl(R"(url\(\s*#([^)\s]+)\s*\))");
  const auto pictures = loadAll();
  ASSERT_FALSE(pictures.empty());
  for (const auto& p : pictures) {
    if (!p->parsed) continue;  // reported by the test above
    // Ids and references are gathered over the whole file and compared after the walk, since a
    // shape may refer to a gradient that is defined further down.
    std::set<std::string> ids;
    std::vector<std::string> wanted;
    forEachElement(p->doc.document_element(), [&](pugi::xml_node e) {
      const std::string tag = e.name();
      if (kUndrawable.count(tag)) ADD_FAILURE() << p->name << ": <" << tag << "> is not drawn by nanosvg";
      if (auto id = e.attribute("id")) ids.insert(id.value());
      for (auto a : e.attributes()) {
        const std::string value = a.value();
        // The iterator points into value, so value must be a named string that outlives the loop.
        // One attribute may hold several references, and each is collected.
        for (std::sregex_iterator m(value.begin(), value.end(), kUrl), end; m != end; ++m)
          wanted.push_back((*m)[1].str());
        const std::string an = a.name();
        // Only references within the file count; the leading # is cut off so that "#sky" can be
        // looked up as "sky".
        if ((an == "href" || an == "xlink:href") && !value.empty() && value[0] == '#')
          wanted.push_back(value.substr(1));
      }
      // nanosvg reads a plain number in a bounding-box gradient as pixels, not
      // as a fraction of the shape, so such gradients must use percentages.
      if ((tag == "linearGradient" || tag == "radialGradient") &&
          std::string(e.attribute("gradientUnits").value()) != "userSpaceOnUse") {
        // A gradient without gradientUnits gets here too, as the missing attribute reads as an
        // empty string and bounding-box units are the SVG default. Only coordinates that are
        // written out are checked: x2="1" is reported, x2="100%" passes, and an absent x2 is
        // accepted.
        for (auto a : e.attributes()) {
          const std::string value = a.value();
          if (kGradientCoords.count(a.name()) && (value.empty() || value.back() != '%'))
            ADD_FAILURE() << p->name << ": gradient \"" << e.attribute("id").value() << "\" has " << a.name()
                          << "=\"" << value << "\"; bounding-box gradients need percentages";
        }
      }
    });
    for (const auto& id : wanted)
      EXPECT_TRUE(ids.count(id)) << p->name << ": refers to #" << id << ", which the file does not define";
  }
}

}  // namespace
}  // namespace fh
