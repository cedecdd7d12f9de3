#pragma once
// Reading decimal numbers out of text, the same way in every build. The
// browser build's C++ library has no floating-point std::from_chars, so the
// save, the scripts, the art catalogue and the snow's lists all read their
// numbers through here.
#include <optional>
#include <string_view>

namespace fh {

// Reads a finite decimal number at the very start of [first, last): an
// optional '-', digits with an optional fraction ("12", "1.5", ".5", "3."),
// and an optional exponent ("1e-3"). As with std::from_chars there is no
// leading '+' and no leading space; "inf", "nan" and hexadecimal are not
// numbers here. Returns a pointer just past the number and sets `out`, or
// returns nullptr (leaving `out` alone) when no number starts there or it
// does not fit in a double.
const char* readNumber(const char* first, const char* last, double& out);

// The whole text as one finite number (same rules), or nullopt.
std::optional<double> parseWholeNumber(std::string_view text);

}  // namespace fh
