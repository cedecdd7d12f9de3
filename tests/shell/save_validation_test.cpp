// A hand-edited save that Continue cannot use is no save: the title offers
// no Continue and says once on stderr which key is wrong. A save that passes
// restores exactly.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/shell/game_fixture.h"

namespace fh::testing {
namespace {

using json = nlohmann::json;

json goodSave() {
  return json{{"lastFrame", 6}, {"array", {4, 2, 17}}, {"timeCnt", 300}, {"timerunss", 95},
              {"score", 665},   {"TopCount", 0},       {"IconCount", 2}, {"knife_taken", true}};
}

class SaveValidation : public GameTest {
 protected:
  // The title's decision on a save record; stderr as it printed it.
  bool offered(const json& record, std::string* err) {
    store().clear();
    for (auto& [k, v] : record.items()) store().write(k, v);
    root().gotoAndStop("instrcutionpage");
    ::testing::internal::CaptureStderr();
    root().gotoAndStop("playpage");
    *err = ::testing::internal::GetCapturedStderr();
    return root().findChild("loadbtn")->visible();
  }
};

TEST_F(SaveValidation, BadRecordsOfferNoContinueAndNameTheKey) {
  ok("wait 6300\n");
  struct Case {
    const char* key;
    json value;
  };
  const Case cases[] = {
      {"lastFrame", 1},           {"lastFrame", 1e10},      {"lastFrame", 2},
      {"lastFrame", 3},           {"lastFrame", 11},        {"lastFrame", 42},
      {"lastFrame", 4.5},         {"array", "4,2"},          {"array", {4, 4}},
      {"array", {0}},             {"array", {41}},           {"array", json::array({json::array()})},
      {"timeCnt", nullptr},       {"timerunss", -1},         {"score", 2.5},
      {"TopCount", 10},           {"IconCount", -1},         {"IconCount", 1.5},
      {"IconCount", "2"},         {"hammer_taken", 1},      {"hammer_taken", "true"},
      {"knife_hit", nullptr},     {"click4", 0},            {"num1836", json::array()},
      {"gameStatus", "false"},    {"HitClip", 1},
  };
  for (const Case& c : cases) {
    json record = goodSave();
    record[c.key] = c.value;
    std::string err;
    EXPECT_FALSE(offered(record, &err)) << c.key << " = " << c.value.dump();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(std::string("\"") + c.key + "\""), std::string::npos) << err;
  }
  json many = goodSave();
  many["array"] = json::array();
  for (int id = 1; id <= 23; ++id) many["array"].push_back(id);
  std::string err;
  EXPECT_FALSE(offered(many, &err)) << "23 ids";
}

TEST_F(SaveValidation, AGoodRecordRestoresExactly) {
  ok("wait 6300\n");
  std::string err;
  ASSERT_TRUE(offered(goodSave(), &err)) << err;
  EXPECT_EQ(err, "");
  ok("tap root/loadbtn\n");
  EXPECT_EQ(root().currentLabel(), "f2");
  EXPECT_EQ(root().array, (std::vector<int>{4, 2, 17}));
  EXPECT_EQ(root().timerunss, 95);
  EXPECT_EQ(root().score, 665);
  EXPECT_EQ(MyVar::IconCount, 2);
  EXPECT_TRUE(MyVar::knife_taken);
}

// A save that holds the hammer but does not say it was taken (a flag of the
// wrong type used to be read as missing): the hammer lies in the room again,
// and picking it up must neither hold it twice nor spoil the next save.
TEST_F(SaveValidation, AnItemAlreadyHeldIsNeverHeldTwice) {
  ok("wait 6300\n");
  std::string err;
  json record = goodSave();
  record["lastFrame"] = 4;
  record["array"] = {6, 4};
  record.erase("knife_taken");
  ASSERT_TRUE(offered(record, &err)) << err;
  ok("tap root/loadbtn\n"
     "wait 300\n"
     "expect flag:hammer_taken == false\n"
     "press Symbol266_113/hammer\n"
     "wait 3000\n"
     "expect flag:hammer_taken == true\n"
     "expect inventory == 6,4\n"
     "key back\n"  // the exit dialog saves
     "wait 1000\n");
  EXPECT_EQ(saveProblem(store()), "");
  EXPECT_FALSE(game.rt.stage().inputLocked());
}

}  // namespace
}  // namespace fh::testing

namespace fh::testing {
namespace {

// A disk that takes nothing: full, or read-only.
class FullDisk : public MemoryDevice {
 public:
  bool save(const std::string&, const std::string&) override { return false; }
};

TEST(SaveFailure, TheTitleSaysWhenTheGameCouldNotBeKept) {
  MyVar::reset_fun();
  HeadlessGame game("");
  auto disk = std::make_shared<FullDisk>();
  disk->MemoryDevice::save("fernhollow", R"({"lastFrame": 5, "array": []})");
  game.rt.setStoreDevice(disk);
  game.start();
  std::ostringstream err;
  const std::string script =
      "wait 6300\n"
      "expect visible:root/save_note == false\n"
      "expect visible:root/loadbtn == true\n"
      "tap root/play_btn\n"
      "tap NewGameDialog/yes\n"  // New Game cannot clear the old save
      "tap root/next_btn\n"
      "press root/menubtn\n"
      "tap GameMenu/hm_btn\n"  // Home cannot save either
      "expect label:root == playpage\n"
      "expect visible:root/save_note == true\n";
  EXPECT_EQ(runScript(game.rt, script, "inline", game.hooks(), err), 0) << err.str();
  EXPECT_TRUE(Ads::instance()->saveFailed);
}

}  // namespace
}  // namespace fh::testing
