#include "engine/store.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace fh {

namespace {

constexpr int kMaxDepth = 64;

// True when brackets outside strings nest deeper than limit. Exact for valid
// JSON; on broken input it agrees with the parser up to where the parser
// gives up, so the parser never goes deeper than this lets through.
bool nestsDeeperThan(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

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
    : name_(std::move(name)),
      device_(std::move(device)),
      data_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
  if (!device_) return;
  const auto bytes = device_->load(name_);
  if (!bytes) return;
  // A save is an object of flat values and short lists. Deeper nesting is
  // not ours, and copying or writing out such a value recurses once per
  // level, so a file nested a million deep would overflow the stack later.
  // Checked before parsing, so such a file costs no memory either.
  nlohmann::json parsed;  // null, or discarded when the text is not JSON
  if (!nestsDeeperThan(*bytes, kMaxDepth))
    parsed = nlohmann::json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) {
    std::fprintf(stderr, "fernhollow: the store \"%s\" is unreadable; it starts empty\n",
                 name_.c_str());
    return;
  }
  *data_ = std::move(parsed);
}

KeyValueStore::KeyValueStore(const KeyValueStore& other)
    : name_(other.name_), device_(other.device_), data_(std::make_unique<nlohmann::json>(*other.data_)) {}

KeyValueStore::KeyValueStore(KeyValueStore&& other) noexcept
    : name_(std::move(other.name_)),
      device_(std::move(other.device_)),
      data_(std::make_unique<nlohmann::json>(std::move(*other.data_))) {}

KeyValueStore& KeyValueStore::operator=(const KeyValueStore& other) {
  if (this != &other) {
    name_ = other.name_;
    device_ = other.device_;
    *data_ = *other.data_;
  }
  return *this;
}

KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept {
  if (this != &other) {
    name_ = std::move(other.name_);
    device_ = std::move(other.device_);
    *data_ = std::move(*other.data_);
  }
  return *this;
}

KeyValueStore::~KeyValueStore() = default;

const nlohmann::json* KeyValueStore::read(const std::string& key) const {
  auto it = data_->find(key);
  return it == data_->end() ? nullptr : &*it;
}

void KeyValueStore::write(const std::string& key, nlohmann::json value) { (*data_)[key] = std::move(value); }

void KeyValueStore::erase(const std::string& key) { data_->erase(key); }

void KeyValueStore::clear() { *data_ = nlohmann::json::object(); }

size_t KeyValueStore::size() const { return data_->size(); }

bool KeyValueStore::flush() {
  if (!device_) return false;
  // A string the game wrote that is not valid UTF-8 must not throw out of
  // the save; the bad bytes become U+FFFD.
  return device_->save(name_, data_->dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace fh
