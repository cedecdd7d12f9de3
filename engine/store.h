#pragma once
// The per-app persistent key-value store ("fernhollow"). Entries live in
// memory; flush() writes them all to the device at once. Values are JSON
// values (bool, number, string, list), which is also the device format.
#include <map>
#include <memory>
#include <optional>
#include <string>

// Only the JSON header's declarations: the full header costs seconds per
// file, and most files that hold a store never look inside a value.
// Those that do include <nlohmann/json.hpp> themselves.
#include <nlohmann/json_fwd.hpp>

namespace fh {

// Where a store's bytes live. Implementations must replace the old contents
// atomically: after a crash at any moment the device holds the old or the
// new bytes, never a mix.
class StoreDevice {
 public:
  virtual ~StoreDevice() = default;
  // The saved bytes, or nullopt when nothing was ever saved.
  virtual std::optional<std::string> load(const std::string& storeName) = 0;
  virtual bool save(const std::string& storeName, const std::string& bytes) = 0;
};

// Keeps everything in memory (tests, and a browser build without storage).
class MemoryDevice : public StoreDevice {
 public:
  std::optional<std::string> load(const std::string& n) override;
  bool save(const std::string& n, const std::string& bytes) override;
  std::map<std::string, std::string> files;
};

class KeyValueStore {
 public:
  // Opens the store: reads what the device holds. Unreadable contents give
  // an empty store and one line on stderr.
  KeyValueStore(std::string name, std::shared_ptr<StoreDevice> device);
  KeyValueStore(const KeyValueStore& other);
  KeyValueStore(KeyValueStore&& other) noexcept;
  KeyValueStore& operator=(const KeyValueStore& other);
  KeyValueStore& operator=(KeyValueStore&& other) noexcept;
  ~KeyValueStore();

  const nlohmann::json* read(const std::string& key) const;  // nullptr when absent
  bool has(const std::string& key) const { return read(key) != nullptr; }
  void write(const std::string& key, nlohmann::json value);
  void erase(const std::string& key);
  void clear();         // memory only; reaches the device on flush
  size_t size() const;  // number of entries
  bool flush();         // false when the device refused the write
  const nlohmann::json& data() const { return *data_; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::shared_ptr<StoreDevice> device_;
  std::unique_ptr<nlohmann::json> data_;  // always an object, never null
};

}  // namespace fh
