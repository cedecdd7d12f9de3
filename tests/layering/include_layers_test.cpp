// The folders' layers, read from every `#include "..."` of the code:
// engine/ includes only engine/; no game folder includes app/; the inventory
// includes neither the shell nor the scenes; and no two folders include each
// other, directly or round a longer loop. A finding that is a deliberate edge
// of the design is allowed below, one include at a time, with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fh {
namespace {

namespace fs = std::filesystem;

const char* const kFolders[] = {"engine",  "inventory", "scenes", "puzzles",
                                "effects", "shell",     "app"};
const char* const kGame[] = {"inventory", "scenes", "puzzles", "effects", "shell"};

// Includes that cross the layers on purpose: "file -> included header".
const std::set<std::string> kAllowed = {
    // The hint card is a screen of the shell whose words are the house's
    // planner (what the player should do next, in which room): it is the
    // one place the shell reads the scenes, and the scenes' own code never
    // reaches the card. Moving the planner into the shell would pull the
    // house's tables with it.
    "shell/hint_card.cpp -> scenes/next_step.h",
    "shell/hint_card.cpp -> scenes/scene_controller.h",
};

struct Include {
  std::string file, header;
  std::string from() const { return file.substr(0, file.find('/')); }
  std::string to() const { return header.substr(0, header.find('/')); }
  std::string text() const { return file + " -> " + header; }
};

std::vector<Include> readIncludes(const fs::path& top) {
  std::vector<Include> out;
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const char* folder : kFolders) {
    for (const auto& e : fs::recursive_directory_iterator(top / folder)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(e.path());
      std::string line;
      std::smatch m;
      const std::string file = fs::relative(e.path(), top).generic_string();
      while (std::getline(in, line))
        if (std::regex_search(line, m, include)) out.push_back({file, m[1].str()});
    }
  }
  return out;
}

fs::path sourceTop() { return fs::path(FH_TEST_SCRIPT_DIR) / ".." / ".."; }

// Folder A includes folder B (through includes not allowed above).
std::map<std::string, std::map<std::string, std::string>> folderEdges(
    const std::vector<Include>& all) {
  std::map<std::string, std::map<std::string, std::string>> edges;
  for (const Include& i : all)
    if (i.from() != i.to() && !kAllowed.count(i.text())) edges[i.from()].emplace(i.to(), i.text());
  return edges;
}

TEST(IncludeLayers, EveryFolderIncludesOnlyTheLayersBelowIt) {
  const std::vector<Include> all = readIncludes(sourceTop());
  ASSERT_GT(all.size(), 200u) << "the sources were not found under " << sourceTop();
  std::set<std::string> folders(std::begin(kFolders), std::end(kFolders));
  std::string faults;
  for (const Include& i : all) {
    if (kAllowed.count(i.text())) continue;
    const std::string from = i.from(), to = i.to();
    if (!folders.count(to)) continue;  // a system or library header
    if (from == "engine" && to != "engine") faults += "\n  engine reaches up: " + i.text();
    for (const char* g : kGame)
      if (from == g && to == "app") faults += "\n  the game includes the backend: " + i.text();
    if (from == "inventory" && (to == "shell" || to == "scenes"))
      faults += "\n  the inventory includes the game around it: " + i.text();
  }
  EXPECT_TRUE(faults.empty()) << "includes across the layers:" << faults;
}

TEST(IncludeLayers, NoTwoFoldersIncludeEachOther) {
  const auto edges = folderEdges(readIncludes(sourceTop()));
  // A depth-first walk: reaching a folder still on the path closes a loop.
  std::vector<std::string> path;
  std::set<std::string> done;
  std::string loops;
  std::function<void(const std::string&)> walk = [&](const std::string& f) {
    path.push_back(f);
    if (auto it = edges.find(f); it != edges.end()) {
      for (const auto& [to, why] : it->second) {
        const auto on = std::find(path.begin(), path.end(), to);
        if (on != path.end()) {
          std::string loop;
          for (auto p = on; p != path.end(); ++p) loop += *p + " -> ";
          loops += "\n  " + loop + to + " (closed by " + why + ")";
        } else if (!done.count(to)) {
          walk(to);
        }
      }
    }
    path.pop_back();
    done.insert(f);
  };
  for (const char* f : kFolders)
    if (!done.count(f)) walk(f);
  EXPECT_TRUE(loops.empty()) << "folders that include each other:" << loops;
}

}  // namespace
}  // namespace fh
