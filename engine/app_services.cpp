#include "engine/app_services.h"

#include <cstdio>

namespace fh {

bool isWebAddress(const std::string& url) {
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  if (!(starts("http://") || starts("https://"))) return false;
  // No control characters or spaces: the address goes to another program as one argument.
  for (unsigned char ch : url)
    if (ch <= 0x20 || ch == 0x7f) return false;
  return url.size() > (starts("https://") ? 8u : 7u);
}

bool RecordingAppServices::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    std::fprintf(stderr, "fernhollow: refusing to open \"%s\": not an http or https address\n",
                 url.c_str());
    return false;
  }
  opened.push_back(url);
  return true;
}

}  // namespace fh
