#pragma once
// Text from outside (a script, the command line) as it may be shown on a
// terminal: control characters, a terminal's escape sequences among them,
// are written as \xNN, and a huge value is cut short.
#include <cstdio>
#include <string>
#include <string_view>

namespace fh {

inline std::string printable(std::string_view s, size_t max = 240) {
  std::string out;
  for (unsigned char c : s) {
    if (out.size() >= max) {
      out += "...";
      break;
    }
    if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out;
}

}  // namespace fh
