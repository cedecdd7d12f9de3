#pragma once
// What the automation driver may read of the running game.
#include <optional>
#include <string>

namespace fh {

// kind "flag": a MyVar field; "root": a field of the root controller;
// "inventory": the held item ids, comma-separated ("-" when empty).
std::optional<std::string> queryGame(const std::string& kind, const std::string& name);

}  // namespace fh
