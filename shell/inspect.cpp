/*
 * Routes a query by kind, flags to MyVar and the rest to the root; an unknown kind or name gives
 * nullopt.
 */
#include "shell/inspect.h"

#include "shell/ads.h"
#include "shell/my_var.h"
#include "shell/notebook.h"

namespace fh {

std::optional<std::string> queryGame(const std::string& kind, const std::string& name) {
  std::string out;
  // Flags are static fields, so they can be read before a root exists.
  if (kind == "flag") {
    if (MyVar::describe(name, &out)) return out;
    return std::nullopt;
  }
  Ads* root = Ads::instance();
  if (!root) return std::nullopt;
  if (kind == "root" && name == "notebook") return notebookKeys();
  if (kind == "root") {
    if (root->describe(name, &out)) return out;
    return std::nullopt;
  }
  if (kind == "inventory") {
    root->describe("array", &out);
    return out;
  }
  return std::nullopt;
}

}  // namespace fh
