/*
 * Expands the header's field list into code that resets, prints and parses every field, so a field
 * added there is handled here too. describe and assign compare the name with each field in turn,
 * and the field's type picks the show or parseValue overload. A failed assign leaves the field as
 * it was.
 */
#include "shell/my_var.h"

#include <cstdlib>
#include <limits>
#include <type_traits>

#include <cmath>
#include <cstdio>

#include "engine/runtime.h"
#include "shell/room_looks.h"

namespace fh {

KeyValueStore& MyVar::so() { return rt().store("fernhollow"); }

void MyVar::reset_fun() {
#define FH_RESET(type, name, def) name = def;
  FH_MYVAR_ALL(FH_RESET)
#undef FH_RESET
  roomLooks() = {};
}

namespace {
std::string show(bool v) { return v ? "true" : "false"; }
std::string show(int v) { return std::to_string(v); }
std::string show(double v) { return formatNumber(v); }
}  // namespace

bool MyVar::describe(const std::string& name, std::string* out) {
#define FH_DESCRIBE(type, field, def) \
  if (name == #field) {               \
    *out = show(field);               \
    return true;                      \
  }
  FH_MYVAR_ALL(FH_DESCRIBE)
#undef FH_DESCRIBE
  return false;
}

namespace {
// Preferred over the template for bool fields, so "1" is refused.
bool parseValue(const std::string& v, bool* out) {
  if (v == "true") *out = true;
  else if (v == "false") *out = false;
  else return false;
  return true;
}
template <class T>
bool parseValue(const std::string& v, T* out) {
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  // Empty text also leaves end at the terminator, hence its own test.
  if (v.empty() || *end != '\0' || !std::isfinite(d)) return false;
  if constexpr (std::is_integral_v<T>) {
    // Tested before the cast, which is undefined out of range: 2.5 and 3000000000 fail for an int.
    if (d != std::floor(d) || d < double(std::numeric_limits<T>::min()) ||
        d > double(std::numeric_limits<T>::max()))
      return false;
  }
  *out = static_cast<T>(d);
  return true;
}
}  // namespace

bool MyVar::assign(const std::string& name, const std::string& value) {
#define FH_ASSIGN(type, field, def) \
  if (name == #field) return parseValue(value, &field);
  FH_MYVAR_ALL(FH_ASSIGN)
#undef FH_ASSIGN
  return false;
}

std::string formatNumber(double v) {
  if (std::isnan(v)) return "NaN";
  // 420.0 gives "420"; 1e15 falls through and gives "1e+15".
  if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace fh
