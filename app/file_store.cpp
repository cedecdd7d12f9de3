#include "app/file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace fh {

namespace {

std::string tempPrefix(const std::string& storeName) { return "." + storeName + ".json.tmp-"; }

void report(const char* what, const std::string& path, int err) {
  std::fprintf(stderr, "fernhollow: %s %s: %s\n", what, path.c_str(), std::strerror(err));
}

// mkdir -p with mode 0700 for every directory it has to create. 0 or errno.
// Creates dir and its missing parents; every directory it creates is added
// to *created, outermost first. 0 or errno.
int makeDirs(const std::string& dir, std::vector<std::string>* created) {
  for (size_t pos = dir.find('/', 1); ; pos = dir.find('/', pos + 1)) {
    const std::string prefix = dir.substr(0, pos);
    if (!prefix.empty() && prefix.back() != '/') {
      if (::mkdir(prefix.c_str(), 0700) == 0)
        created->push_back(prefix);
      else if (errno != EEXIST)
        return errno;
    }
    if (pos == std::string::npos) break;
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

std::string parentOf(const std::string& dir) {
  const auto slash = dir.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : dir.substr(0, slash);
}

// Every byte, however many calls it takes. 0 or errno.
int writeAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return 0;
}

int syncFd(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int syncDir(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int err = syncFd(fd);
  ::close(fd);
  return err;
}

}  // namespace

FileStoreDevice::FileStoreDevice(std::string dir) : dir_(dir.empty() ? "." : std::move(dir)) {}

bool FileStoreDevice::validStoreName(const std::string& n) {
  return !n.empty() && n[0] != '.' && n.find('/') == std::string::npos &&
         n.find('\0') == std::string::npos;
}

std::string FileStoreDevice::pathFor(const std::string& storeName) const {
  if (!validStoreName(storeName)) return "";
  return dir_ + "/" + storeName + ".json";
}

std::optional<std::string> FileStoreDevice::load(const std::string& storeName) {
  const std::string path = pathFor(storeName);
  if (path.empty()) {
    std::fprintf(stderr, "fernhollow: refusing to read a store named \"%s\"\n", storeName.c_str());
    return std::nullopt;
  }
  // O_NONBLOCK: a FIFO planted under the save's name must not hang the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT) report("could not read the saved game", path, errno);
    return std::nullopt;
  }
  struct stat st {};
  int err = 0;
  if (::fstat(fd, &st) != 0) err = errno;
  else if (!S_ISREG(st.st_mode)) err = EINVAL;
  else if (st.st_size > kMaxBytes) err = EFBIG;
  std::string bytes;
  if (!err) {
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        err = errno;
        break;
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<size_t>(n));
      // The file may grow after fstat; never hold more than the cap.
      if (static_cast<long long>(bytes.size()) > kMaxBytes) {
        err = EFBIG;
        break;
      }
    }
  }
  ::close(fd);
  if (err) {
    report("could not read the saved game", path, err);
    return std::nullopt;
  }
  return bytes;
}

int FileStoreDevice::syncDirectory(const std::string& dir) { return syncDir(dir); }

int FileStoreDevice::replaceFile(const std::string& tempPath, const std::string& finalPath) {
  return ::rename(tempPath.c_str(), finalPath.c_str()) == 0 ? 0 : errno;
}

bool FileStoreDevice::save(const std::string& storeName, const std::string& bytes) {
  const std::string path = pathFor(storeName);
  if (path.empty()) {
    std::fprintf(stderr, "fernhollow: refusing to save a store named \"%s\"\n", storeName.c_str());
    return false;
  }
  std::vector<std::string> created;
  if (int err = makeDirs(dir_, &created)) {
    report("could not save the game: cannot create", dir_, err);
    return false;
  }
  // A directory made now must survive a power cut too: its parent holds its entry.
  for (const std::string& d : created) {
    if (int err = syncDirectory(parentOf(d))) {
      report("could not save the game: cannot make durable", parentOf(d), err);
      return false;
    }
  }

  // A name no other save (in this process or another) is using right now.
  static unsigned counter = 0;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir_ + "/" + tempPrefix(storeName) + std::to_string(::getpid()) + "-" +
           std::to_string(++counter) + "-" + std::to_string(std::time(nullptr));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    report("could not save the game: cannot create a file in", dir_, errno);
    return false;
  }

  int err = writeAll(fd, bytes);
  if (!err) err = syncFd(fd);
  // A failing close can be the first sign of a lost write (NFS, quotas).
  if (::close(fd) != 0 && errno != EINTR && !err) err = errno;
  if (!err) err = replaceFile(temp, path);
  if (err) {
    ::unlink(temp.c_str());
    report("could not save the game to", path, err);
    return false;
  }

  removeStaleTemps(storeName);
  if (int derr = syncDirectory(dir_)) {
    report("saved the game but could not make it durable in", dir_, derr);
    return false;
  }
  return true;
}

void FileStoreDevice::removeStaleTemps(const std::string& storeName) const {
  DIR* d = ::opendir(dir_.c_str());
  if (!d) return;
  const std::string prefix = tempPrefix(storeName);
  const time_t cutoff = std::time(nullptr) - kStaleTempSeconds;
  // Young temporary files may belong to a save running in another process.
  while (const dirent* e = ::readdir(d)) {
    if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) != 0) continue;
    struct stat st {};
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_mtime < cutoff)
      ::unlinkat(::dirfd(d), e->d_name, 0);
  }
  ::closedir(d);
}

}  // namespace fh
