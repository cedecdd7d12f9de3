#include "shell/my_var.h"

#include <cmath>
#include <cstdio>

#include "engine/runtime.h"

namespace fh {

KeyValueStore& MyVar::so() { return rt().store("fernhollow"); }

void MyVar::reset_fun() {
#define FH_RESET(type, name, def) name = def;
  FH_MYVAR_ALL(FH_RESET)
#undef FH_RESET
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

std::string formatNumber(double v) {
  if (std::isnan(v)) return "NaN";
  if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace fh
