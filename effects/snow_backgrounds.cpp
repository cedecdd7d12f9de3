/*
 * Checks and converts the text values of a background entry. Numbers are trimmed here and handed
 * to parseWholeNumber. Picture addresses are taken apart by hand, first scheme, then host, then
 * path, since each step works on what the one before left over; refusals go through one helper
 * that sets the reason, if asked for, and returns nothing.
 */
#include "effects/snow_backgrounds.h"

#include <cmath>

#include "engine/parse_number.h"

namespace fh {

std::optional<double> backgroundNumber(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string_view s = *text;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  // One plus sign is dropped, so "+3" is parsed as "3"; "+-3" and "++3" keep theirs.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  return parseWholeNumber(s);
}

namespace {

bool schemeChar(char c, bool first) {
  const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return alpha;
  return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

}  // namespace

std::optional<std::string> localPicturePath(const std::string& url, std::string* err) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (err) *err = std::move(why);
    return std::nullopt;
  };
  if (url.empty()) return fail("no picture named");
  // A scheme is letters, digits, "+", "-" and "." before the first ":", ahead
  // of any "/", "?" or "#".
  size_t colon = std::string::npos;
  for (size_t i = 0; i < url.size(); ++i) {
    const char c = url[i];
    if (c == ':') {
      if (i > 0) colon = i;
      break;
    }
    // A slash ends the search, so "pictures/a:b.png" stays a plain path.
    if (!schemeChar(c, i == 0)) break;
  }
  if (colon == std::string::npos) return url;  // a plain file path
  const std::string scheme = lower(url.substr(0, colon));
  if (scheme != "file") return fail("only pictures on this machine are shown, not " + scheme + ": addresses");

  std::string rest = url.substr(colon + 1);
  // Cut before decoding, so that an escaped %23 or %3F survives as part of the file name.
  if (const size_t cut = rest.find_first_of("?#"); cut != std::string::npos) rest.resize(cut);
  if (rest.starts_with("//")) {
    const size_t slash = rest.find('/', 2);
    const std::string host = lower(rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2));
    if (!host.empty() && host != "localhost") return fail("the file is on another machine (" + host + ")");
    // The slash is kept: "//localhost/a.png" leaves "/a.png". Without one nothing is left, and the
    // empty-path test below refuses it.
    rest = slash == std::string::npos ? std::string() : rest.substr(slash);
  }
  std::string path;
  path.reserve(rest.size());
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // i + 2 is the second digit's index, so an escape cut short by the end gives -1 and is
    // refused; %20 gives 2 and 0, hence 32, a space.
    const int hi = i + 2 < rest.size() ? hexValue(rest[i + 1]) : -1;
    const int lo = i + 2 < rest.size() ? hexValue(rest[i + 2]) : -1;
    if (hi < 0 || lo < 0) return fail("malformed escape in the file address");
    const char c = char(hi * 16 + lo);
    // A NUL would end the path early wherever it is read as a C string.
    if (c == '\0') return fail("the file address holds a NUL character");
    path += c;
    i += 2;
  }
  if (path.empty()) return fail("the file address names no file");
  return path;
}

}  // namespace fh
