#include "engine/store.h"

#include <cstdio>

namespace fh {

namespace {
constexpr int kMaxDepth = 64;
}  // namespace

std::optional<std::string> MemoryDevice::load(const std::string& n) {
  auto it = files.find(n);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

bool MemoryDevice::save(const std::string& n, const std::string& bytes) {
  files[n] = bytes;
  return true;
}

KeyValueStore::KeyValueStore(std::string name, std::shared_ptr<StoreDevice> device)
    : name_(std::move(name)), device_(std::move(device)) {
  if (!device_) return;
  const auto bytes = device_->load(name_);
  if (!bytes) return;
  // A save is an object of flat values and short lists. Deeper nesting is
  // not ours, and copying or writing out such a value recurses once per
  // level, so a file nested a million deep would overflow the stack later.
  bool tooDeep = false;
  auto parsed = nlohmann::json::parse(
      *bytes,
      [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
      },
      /*allow_exceptions=*/false);
  if (tooDeep || parsed.is_discarded() || !parsed.is_object()) {
    std::fprintf(stderr, "fernhollow: the saved game \"%s\" is unreadable; starting with no save\n",
                 name_.c_str());
    return;
  }
  data_ = std::move(parsed);
}

const nlohmann::json* KeyValueStore::read(const std::string& key) const {
  auto it = data_.find(key);
  return it == data_.end() ? nullptr : &*it;
}

void KeyValueStore::write(const std::string& key, nlohmann::json value) { data_[key] = std::move(value); }

void KeyValueStore::erase(const std::string& key) { data_.erase(key); }

void KeyValueStore::clear() { data_ = nlohmann::json::object(); }

size_t KeyValueStore::size() const { return data_.size(); }

bool KeyValueStore::flush() {
  if (!device_) return false;
  // A string the game wrote that is not valid UTF-8 must not throw out of
  // the save; the bad bytes become U+FFFD.
  return device_->save(name_, data_.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace fh
