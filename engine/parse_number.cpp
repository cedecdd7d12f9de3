#include "engine/parse_number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace fh {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const char* readNumber(const char* first, const char* last, double& out) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  size_t digits = 0;
  while (p < last && digit(*p)) ++p, ++digits;
  if (p < last && *p == '.') {
    ++p;
    while (p < last && digit(*p)) ++p, ++digits;
  }
  if (digits == 0) return nullptr;
  // An exponent counts only when digits follow it: "2e" is the number 2 and an "e".
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && digit(*q)) {
      while (q < last && digit(*q)) ++q;
      p = q;
    }
  }
  // strtod wants a terminated string; the text we were given need not be.
  // The program never changes the C locale, so '.' is the decimal point.
  const std::string copy(first, p);
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return nullptr;
  if (!std::isfinite(v)) return nullptr;
  // Too small for a double: from_chars refuses it too, rather than reading zero.
  if (errno == ERANGE && v == 0) return nullptr;
  out = v;
  return p;
}

std::optional<double> parseWholeNumber(std::string_view text) {
  double v = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || readNumber(text.data(), end, v) != end) return std::nullopt;
  return v;
}

}  // namespace fh
