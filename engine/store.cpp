#include "engine/store.h"

#include <cstdio>

namespace fh {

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
  auto parsed = nlohmann::json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) {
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
  return device_->save(name_, data_.dump(1));
}

}  // namespace fh
