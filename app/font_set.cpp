/*
 * Settles on four font files once, at construction, then opens them on demand and caches one
 * handle per face and pixel size. get() stamps an entry each time it is asked for, and
 * closeUnused() closes those whose stamp is too old. A pointer from get() therefore holds only
 * until such a sweep or the destructor, so callers should ask again rather than keep it.
 */
#include "app/font_set.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/game_boot.h"

namespace fh {

namespace {

// Candidates are tried in order of preference. The error_code overload makes a path that cannot be
// examined count as missing instead of throwing.
std::string firstExisting(const std::vector<std::string>& candidates) {
  std::error_code ec;
  for (const auto& c : candidates)
    if (std::filesystem::is_regular_file(c, ec)) return c;
  return {};
}

}  // namespace

FontSet::FontSet(const std::string& dir) {
  const std::string fontDir = dir.empty() ? assetDir() + "/fonts" : dir;
  if (!TTF_WasInit() && TTF_Init() != 0)
    std::fprintf(stderr, "fonts: cannot start SDL2_ttf: %s\n", TTF_GetError());
  const std::string own = fontDir + "/";
  const std::string cabin = "/usr/share/fonts/opentype/cabin/";
  const std::string garamond = "/usr/share/fonts/opentype/ebgaramond/";
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  struct Choice {
    std::vector<std::string> bold, regular;
  };
  const Choice sans{
      {own + "Cabin-Bold.otf", cabin + "Cabin-Bold.otf", dejavu + "DejaVuSans-Bold.ttf"},
      {own + "Cabin-Regular.otf", cabin + "Cabin-Regular.otf", dejavu + "DejaVuSans.ttf"}};
  const Choice serif{{own + "EBGaramond12-Bold.otf", garamond + "EBGaramond12-Bold.otf",
                      dejavu + "DejaVuSerif-Bold.ttf"},
                     {own + "EBGaramond12-Regular.otf", garamond + "EBGaramond12-Regular.otf",
                      dejavu + "DejaVuSerif.ttf"}};
  files_[0] = firstExisting(sans.regular);
  files_[2] = firstExisting(serif.regular);
  if (files_[2].empty()) files_[2] = files_[0];  // serif text in the sans face beats none
  if (files_[0].empty()) files_[0] = files_[2];
  files_[1] = firstExisting(sans.bold);
  files_[3] = firstExisting(serif.bold);
  // Recorded before the fallbacks below fill the bold slots, since afterwards a non-empty path no
  // longer proves a bold cut. With DejaVuSans.ttf as the only file, all four slots end up naming
  // it and both bold flags stay false.
  realBold_[1] = !files_[1].empty();
  realBold_[3] = !files_[3].empty();
  if (files_[1].empty()) files_[1] = files_[0];
  if (files_[3].empty()) files_[3] = files_[2];
  if (files_[0].empty())
    std::fprintf(stderr,
                 "fonts: no font file found, text will not be drawn; install fonts-cabin and "
                 "fonts-ebgaramond (or fonts-dejavu-core), or put Cabin-Regular.otf in %s\n",
                 fontDir.c_str());
}

FontSet::~FontSet() {
  for (auto& [k, o] : open_) TTF_CloseFont(o.font);
}

TTF_Font* FontSet::get(Font f, bool bold, int pixelSize) {
  const int i = index(f, bold);
  if (files_[i].empty() || pixelSize < 1) return nullptr;
  // operator[] inserts an entry with a null font on first use, which is how the code below knows
  // it still has to open the file.
  Open& o = open_[{i, pixelSize}];
  o.lastUsed = std::chrono::steady_clock::now();
  if (!o.font) {
    o.font = TTF_OpenFont(files_[i].c_str(), pixelSize);
    if (!o.font) {
      std::fprintf(stderr, "fonts: cannot open %s: %s\n", files_[i].c_str(), TTF_GetError());
      open_.erase({i, pixelSize});
      // This disables the face at every size, and file() returns "" for it from now on. Another
      // slot that fell back to the same path keeps its own copy.
      files_[i].clear();  // report it once, not every frame
      return nullptr;
    }
    if (bold && !realBold_[i]) TTF_SetFontStyle(o.font, TTF_STYLE_BOLD);
  }
  return o.font;
}

void FontSet::closeUnused(double unusedSeconds) {
  const auto now = std::chrono::steady_clock::now();
  for (auto it = open_.begin(); it != open_.end();) {
    if (std::chrono::duration<double>(now - it->second.lastUsed).count() > unusedSeconds) {
      TTF_CloseFont(it->second.font);
      // erase() returns the next entry, so the iterator is advanced by hand only when nothing was
      // removed.
      it = open_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace fh
