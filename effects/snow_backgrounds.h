#pragma once
// The snow layer's background list: entries read from XML, the numbers in
// their attributes, and which "url" values name a picture on this machine.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

// One background: the attribute texts exactly as written, absent when the
// element has no such attribute. Numbers are read when the entry is used.
struct SnowBackground {
  std::optional<std::string> url;       // picture to show
  std::optional<std::string> duration;  // seconds to show it
  std::optional<std::string> wind;      // new wind, optional
  std::optional<std::string> gravity;   // new gravity, optional
};

// Reads a background list: every child element of the document's root
// element is one entry, in document order, whatever its name:
//   <backgrounds>
//     <background url="pictures/dusk.jpg" duration="12" wind="-0.5"/>
//     <background url="file:///usr/share/fernhollow/night.png" gravity="0.8"/>
//   </backgrounds>
// Returns false (with the reason in *err) for text that is not well-formed XML.
bool parseBackgroundList(std::string_view xml, std::vector<SnowBackground>& out, std::string* err);

// The attribute as a finite decimal number ("12", " -0.5 ", "+3", "1e1"), or
// nothing for an absent attribute, empty text, words, "NaN" or "Infinity".
std::optional<double> backgroundNumber(const std::optional<std::string>& text);

// The local file a "url" names: a plain path is taken as it stands; a file:
// address ("file:///a/b%20c.png", "file://localhost/a.png", "file:a.png") is
// percent-decoded. Any other scheme, a file: address of another host, an
// empty url or a malformed escape gives nothing, with the reason in *err.
std::optional<std::string> localPicturePath(const std::string& url, std::string* err);

}  // namespace fh
