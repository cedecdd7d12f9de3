/*
 * Runs KeyValueStore and FileStoreDevice against a real temporary directory. The usual path is to
 * open a store on the save directory, write values, flush, then open another store and compare
 * what came back from the disk. Bad contents must give an empty store and one line on stderr, and
 * a failed save must return false. Two device subclasses override one step each, to make it fail
 * or to record it.
 */
#include "engine/store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "app/file_store.h"

namespace fh {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A fresh directory per test, removed with everything in it afterwards.
class StoreFile : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer. The
    // root is set only once that has succeeded, so TearDown never works from the unfilled
    // template.
    std::string templ = (fs::temp_directory_path() / "fh-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    root = templ;
    dir = root + "/data/saves";  // not there yet: the first save makes it
  }
  void TearDown() override {
    // The error_code overload does not throw, so a cleanup that fails cannot fail the test.
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  std::string savePath() const { return dir + "/fernhollow.json"; }
  // Makes the directory itself, since a test may call this before any save has. The stream is a
  // temporary, closed at the end of its statement, so the bytes can be read as soon as this
  // returns.
  void writeRaw(const std::string& bytes) {
    fs::create_directories(dir);
    std::ofstream(savePath(), std::ios::binary) << bytes;
  }
  std::string readRaw() const {
    std::ifstream in(savePath(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Directory iteration has no set order, hence the sort. Dot files are listed too, so a leftover
  // temporary file shows up in a comparison.
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Each call builds a new device and a new store, so what the result holds was read from the
  // disk, not carried over from an earlier store.
  KeyValueStore open() { return KeyValueStore("fernhollow", std::make_shared<FileStoreDevice>(dir)); }

  // A save record shaped like the game's: flags, numbers, texts, lists.
  static void fill(KeyValueStore& s) {
    s.write("lastFrame", 6);
    s.write("timeCnt", 431.5);
    s.write("gameStatus", false);
    s.write("min", "07");
    s.write("clueArr", json::array({""}));
    s.write("array", json::array({4, 12, 3}));
    s.write("pFrame", nullptr);
    s.write("knife_taken", true);
    s.write("note", "snow \xE2\x9D\x84 and \"quotes\" and [brackets]");
  }

  std::string root, dir;
};

// Counts newline characters, so a message that lacks its final newline counts as 0 lines.
size_t lines(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

TEST_F(StoreFile, RoundTripsThroughTheDiskAndCreatesPrivateDirectories) {
  {
    KeyValueStore s = open();
    EXPECT_EQ(s.size(), 0u);
    fill(s);
    ASSERT_TRUE(s.flush());
  }
  KeyValueStore back = open();
  // With no device this store lives in memory only; the same fill gives the value to compare with.
  KeyValueStore expected("x", nullptr);
  fill(expected);
  EXPECT_EQ(back.data(), expected.data());

  struct stat st {};
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  // The mask drops the file type bits. Both directories the save had to create must be open to
  // their owner alone, not just the innermost one.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((root + "/data").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(savePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Nothing but the save itself is left in the directory.
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"fernhollow.json"});
}

TEST_F(StoreFile, MissingFileIsAnEmptyStoreWithoutComplaint) {
  testing::internal::CaptureStderr();
  KeyValueStore s = open();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(s.size(), 0u);
  EXPECT_FALSE(fs::exists(dir)) << "opening must not create anything";
}

TEST_F(StoreFile, UnreadableContentsGiveAnEmptyStoreAndOneLine) {
  KeyValueStore good("x", nullptr);
  fill(good);
  const std::string full = good.data().dump(1);
  // Nested only one level deep: a depth check that counted brackets without regard to quotes would
  // wrongly refuse it.
  const std::string inStringBrackets = "{\"a\":\"" + std::string(100000, '[') + "\"}";

  // The garbage entry gives its length, 21, because it holds a zero byte that would otherwise end
  // the string early. In the broken UTF-8, C3 announces a continuation byte and 28 is not one. The
  // list, the number and null are valid JSON, but not an object of keys.
  const std::pair<const char*, std::string> cases[] = {
      {"truncated", full.substr(0, full.size() / 2)},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\x00\x01 not a save", 21)},
      {"empty file", ""},
      {"a list", "[1,2,3]"},
      {"a number", "42"},
      {"null", "null"},
      // Parses, but writing it out again would recurse a hundred thousand deep.
      {"nested a hundred thousand deep",
       "{\"array\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
      {"broken UTF-8", "{\"min\":\"\xC3\x28\"}"},
      {"number out of range", "{\"score\":1e999999}"},
      {"two documents", "{} {}"},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    writeRaw(bytes);
    testing::internal::CaptureStderr();
    KeyValueStore s = open();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(lines(err), 1u) << err;
    EXPECT_NE(err.find("unreadable"), std::string::npos) << err;
    // The next save replaces the broken file.
    s.write("lastFrame", 5);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(open().data(), json({{"lastFrame", 5}}));
  }

  // Brackets inside a text are only text: this is a good save.
  writeRaw(inStringBrackets);
  testing::internal::CaptureStderr();
  KeyValueStore s = open();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(s.size(), 1u);
}

TEST_F(StoreFile, FilesThatCannotBeReadGiveAnEmptyStoreAndOneLine) {
  fs::create_directories(dir);
  const std::string kinds[] = {"directory", "fifo"};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind);
    // The directory left by the first pass would make mkfifo fail with EEXIST.
    fs::remove_all(savePath());
    if (kind == "directory")
      fs::create_directory(savePath());
    else
      ASSERT_EQ(::mkfifo(savePath().c_str(), 0600), 0);  // opening it blocking would hang
    testing::internal::CaptureStderr();
    KeyValueStore s = open();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(lines(err), 1u) << err;
  }
}

TEST_F(StoreFile, ClearAndFlushEmptiesTheFile) {
  KeyValueStore s = open();
  fill(s);
  ASSERT_TRUE(s.flush());
  s.clear();
  ASSERT_TRUE(s.flush());
  // A cleared store is written out as an empty object; the file itself stays.
  EXPECT_EQ(json::parse(readRaw()), json::object());
  EXPECT_EQ(open().size(), 0u);
}

TEST_F(StoreFile, TextsThatAreNotUtf8DoNotBreakTheSave) {
  KeyValueStore s = open();
  // FF never occurs in UTF-8. The 0 before it survives and the bad byte comes back as EF BF BD,
  // the replacement character U+FFFD.
  s.write("min", std::string("0\xFF"));
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(*open().read("min"), "0\xEF\xBF\xBD");
}

TEST_F(StoreFile, SaveIntoAPathUnderARegularFileFailsAndSaysSo) {
  std::ofstream(root + "/plain") << "x";
  // A regular file stands where a parent directory is needed, so creating the path fails whatever
  // the user's permissions are.
  FileStoreDevice dev(root + "/plain/saves");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(dev.save("fernhollow", "{}"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(err), 1u) << err;
  EXPECT_EQ(fs::file_size(root + "/plain"), 1u);
}

// A device whose last step, putting the new file in place, fails: what a
// crash between writing and renaming leaves behind, minus the crash.
class RenameFails : public FileStoreDevice {
 public:
  using FileStoreDevice::FileStoreDevice;
  // A nonzero errno value reports the failure, and neither path is touched.
  int replaceFile(const std::string&, const std::string&) override { return EIO; }
};

// A device that records which directories it makes durable.
class SyncRecorder : public FileStoreDevice {
 public:
  using FileStoreDevice::FileStoreDevice;
  // Notes the directory before passing the call on, so the list keeps the order of the calls while
  // the real sync still happens.
  int syncDirectory(const std::string& d) override {
    synced.push_back(d);
    return FileStoreDevice::syncDirectory(d);
  }
  std::vector<std::string> synced;
};

// The first save makes the directories, and each new directory's entry is
// made durable in its parent before the save, then the save's own entry.
TEST_F(StoreFile, TheFirstSaveMakesItsNewDirectoriesDurable) {
  auto dev = std::make_shared<SyncRecorder>(dir);
  ASSERT_TRUE(dev->save("fernhollow", "{}"));
  // Each directory holds one new entry: the root holds data, data holds saves, and saves holds the
  // file. The second save only replaces the file, so only the last one is synced again.
  const std::vector<std::string> want = {root, root + "/data", dir};
  EXPECT_EQ(dev->synced, want);
  dev->synced.clear();
  ASSERT_TRUE(dev->save("fernhollow", "{}"));
  EXPECT_EQ(dev->synced, std::vector<std::string>{dir}) << "nothing new to make durable";
}

TEST_F(StoreFile, AFailedSaveLeavesTheOldSaveAndNoTemporaryFile) {
  {
    KeyValueStore s = open();
    fill(s);
    ASSERT_TRUE(s.flush());
  }
  const std::string before = readRaw();

  KeyValueStore s("fernhollow", std::make_shared<RenameFails>(dir));
  // The store has loaded the old save by now; changing it makes sure that any write reaching the
  // real file would alter its bytes.
  s.clear();
  s.write("lastFrame", 9);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(s.flush());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines(err), 1u) << err;
  EXPECT_EQ(readRaw(), before);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"fernhollow.json"});
}

TEST_F(StoreFile, TemporaryFilesLeftByACrashAreIgnoredAndOldOnesSweptAway) {
  {
    KeyValueStore s = open();
    s.write("lastFrame", 4);
    ASSERT_TRUE(s.flush());
  }
  // Half-written saves from crashed runs: one from long ago, one recent
  // (maybe another copy of the game saving right now).
  const std::string stale = dir + "/.fernhollow.json.tmp-1-1-1";
  const std::string fresh = dir + "/.fernhollow.json.tmp-2-2-2";
  std::ofstream(stale) << "{\"lastFrame\": 7, \"knife_ta";
  std::ofstream(fresh) << "{\"lastFrame\": 8";
  // The first element is the access time, the second the modification time, here 3600 seconds ago.
  // The other file keeps the time of its creation, a moment ago, so the age limit for sweeping
  // must fall between the two.
  const timespec old[2] = {{0, 0}, {std::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, stale.c_str(), old, 0), 0);

  testing::internal::CaptureStderr();
  KeyValueStore s = open();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Neither 7 nor 8 from the half-written files may show up here.
  EXPECT_EQ(s.data(), json({{"lastFrame", 4}}));

  s.write("lastFrame", 5);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(open().data(), json({{"lastFrame", 5}}));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh));
}

TEST_F(StoreFile, StoreNamesThatCouldLeaveTheDirectoryAreRefused) {
  FileStoreDevice dev(dir);
  // The explicit length 6 keeps the zero byte inside the last name; taken as a C string it would
  // shrink to "fern".
  const std::string names[] = {"", "../escape", "a/b", ".hidden", std::string("fern\0x", 6)};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(dev.save(name, "{}"));
    EXPECT_FALSE(dev.load(name).has_value());
    // One line from the save and one from the load.
    EXPECT_EQ(lines(testing::internal::GetCapturedStderr()), 2u);
    EXPECT_EQ(dev.pathFor(name), "");
  }
  EXPECT_FALSE(fs::exists(dir)) << "nothing may be created for a refused name";
  EXPECT_FALSE(fs::exists(root + "/data/escape.json"));
}

}  // namespace
}  // namespace fh
