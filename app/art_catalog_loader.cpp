/*
 * Walks an art folder for SVG files, parses each for its root viewBox and registers that box under
 * an id made from the file's path. The id-to-path map kept here is filled in the same pass, so
 * artFilePath answers only for pictures that loadArtCatalog accepted. Nothing is drawn or
 * rasterised here.
 */
#include "app/art_catalog_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include <pugixml.hpp>

#include "engine/art_catalog.h"
#include "engine/parse_number.h"

namespace fh {

namespace {

std::map<std::string, std::string>& artFiles() {
  static std::map<std::string, std::string> files;
  return files;
}

}  // namespace

std::optional<Rect> parseViewBox(const std::string& text) {
  double v[4];
  const char* p = text.data();
  const char* end = p + text.size();
  for (int i = 0; i < 4; ++i) {
    while (p < end && (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    if (p < end && *p == '+') ++p;  // readNumber takes no leading plus
    const char* next = readNumber(p, end, v[i]);
    if (!next) return std::nullopt;
    p = next;
  }
  while (p < end && (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
  // Trailing text is refused too: "0 0 10 10 5" reads four good numbers but leaves p short of end,
  // so it gives nullopt.
  if (p != end || v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return Rect{v[0], v[1], v[2], v[3]};
}

int loadArtCatalog(const std::string& artDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(artDir, ec)) {
    std::fprintf(stderr, "art: no folder %s\n", artDir.c_str());
    return 0;
  }
  std::vector<fs::path> files;
  // With ec passed in, a failed step ends the walk instead of throwing, and files found before it
  // are still loaded.
  for (fs::recursive_directory_iterator it(artDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".svg") files.push_back(it->path());
  }
  // Directory order is unspecified; sorting keeps the order of adds and messages the same from run
  // to run.
  std::sort(files.begin(), files.end());

  int added = 0;
  for (const fs::path& f : files) {
    pugi::xml_document doc;
    const pugi::xml_parse_result res = doc.load_file(f.c_str());
    if (!res) {
      std::fprintf(stderr, "art: %s: %s, skipped\n", f.c_str(), res.description());
      continue;
    }
    const pugi::xml_node svg = doc.document_element();
    const std::optional<Rect> box =
        std::string_view(svg.name()) == "svg"
            ? parseViewBox(svg.attribute("viewBox").as_string())
            : std::nullopt;
    if (!box) {
      std::fprintf(stderr, "art: %s has no usable viewBox on its <svg> root, skipped\n", f.c_str());
      continue;
    }
    // Only the last extension is dropped, so "a.b.svg" becomes "a.b".
    std::string id = fs::relative(f, artDir, ec).replace_extension().generic_string();
    ArtCatalog::instance().add(id, *box);
    artFiles()[id] = f.string();
    ++added;
  }
  return added;
}

std::string artFilePath(const std::string& id) {
  auto it = artFiles().find(id);
  return it == artFiles().end() ? std::string() : it->second;
}

}  // namespace fh
