#pragma once
// The save store on disk: store NAME lives in <dir>/<NAME>.json.
//
// A save replaces the file atomically and durably: the bytes go to a fresh
// temporary file in the same directory (".<NAME>.json.tmp-..."), which is
// synced and then renamed over the old file, and the directory is synced so
// the rename itself survives a power cut. A crash at any moment leaves the
// old save or the new one, never a mix; a temporary file left behind by a
// crash is ignored, and removed by a later successful save once it is old.
#include <memory>
#include <optional>
#include <string>

#include "engine/store.h"

namespace fh {

class FileStoreDevice : public StoreDevice {
 public:
  // dir need not exist yet; the first save creates it (and its parents, 0700).
  explicit FileStoreDevice(std::string dir);

  // nullopt when the file does not exist; also nullopt, with one line on
  // stderr, when it exists but cannot be read (no permission, not a regular
  // file, larger than kMaxBytes).
  std::optional<std::string> load(const std::string& storeName) override;
  // false, with one line on stderr, when the new bytes could not be made
  // durable; the old file is then untouched (except when only the final
  // directory sync failed: the new file is in place but may not survive a
  // power cut).
  bool save(const std::string& storeName, const std::string& bytes) override;

  const std::string& dir() const { return dir_; }
  // <dir>/<NAME>.json, or "" for a name that could leave the directory or
  // hide the file: empty, containing '/' or a NUL, or starting with '.'.
  std::string pathFor(const std::string& storeName) const;
  static bool validStoreName(const std::string& storeName);

  // A save file is a few kilobytes; anything beyond this is not ours.
  static constexpr long long kMaxBytes = 16ll << 20;
  // Temporary files older than this (seconds) are leftovers of a crash.
  static constexpr long kStaleTempSeconds = 600;

 protected:
  // The step that puts the finished temporary file in place (rename(2)).
  // Returns 0 or an errno value. Tests override it to fail.
  virtual int replaceFile(const std::string& tempPath, const std::string& finalPath);
  // Makes a directory's entries durable (fsync(2) on the directory). Returns
  // 0 or an errno value. Tests override it to see which directories are synced.
  virtual int syncDirectory(const std::string& dir);

 private:
  void removeStaleTemps(const std::string& storeName) const;
  std::string dir_;
};

// Sends one store to a device of its own and every other store to the main
// one: the player's settings live in the configuration folder, the save in
// the data folder.
class SplitStoreDevice : public StoreDevice {
 public:
  SplitStoreDevice(std::shared_ptr<StoreDevice> main, std::string apartName,
                   std::shared_ptr<StoreDevice> apart)
      : main_(std::move(main)), apartName_(std::move(apartName)), apart_(std::move(apart)) {}
  std::optional<std::string> load(const std::string& n) override { return pick(n).load(n); }
  bool save(const std::string& n, const std::string& bytes) override { return pick(n).save(n, bytes); }

 private:
  StoreDevice& pick(const std::string& n) { return n == apartName_ ? *apart_ : *main_; }
  std::shared_ptr<StoreDevice> main_;
  std::string apartName_;
  std::shared_ptr<StoreDevice> apart_;
};

}  // namespace fh
