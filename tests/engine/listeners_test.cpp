// The runtime's app-event and key listeners, and the ad service's, belong to
// an owner clip and go with it; a key is taken once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"

namespace fh {
namespace {

// One kind of listener: how to add one under a key for an owner, and how to
// send it something.
struct Kind {
  const char* name;
  // Registers a listener that appends its key to the log. The log is captured by reference, so it
  // must outlive every send that can still reach the listener.
  std::function<void(Runtime&, const std::string&, ClipRef, std::vector<std::string>&)> add;
  std::function<void(Runtime&)> send;
};

// Each row pairs one registration call with the dispatch that reaches it. The callbacks log the
// key and ignore the event itself, so the same expectations hold for all four kinds.
const Kind kKinds[] = {
    {"app event",
     [](Runtime& rt, const std::string& key, ClipRef owner, std::vector<std::string>& log) {
       rt.onAppEvent(key, owner, [&log, key](AppEvent) { log.push_back(key); });
     },
     [](Runtime& rt) { rt.dispatchAppEvent(AppEvent::Activate); }},
    {"key",
     [](Runtime& rt, const std::string& key, ClipRef owner, std::vector<std::string>& log) {
       rt.onKey(key, owner, [&log, key](HardwareKey) { log.push_back(key); });
     },
     [](Runtime& rt) { rt.dispatchKey(HardwareKey::Back); }},
    {"letter",
     [](Runtime& rt, const std::string& key, ClipRef owner, std::vector<std::string>& log) {
       rt.onLetter(key, owner, [&log, key](char) { log.push_back(key); });
     },
     [](Runtime& rt) { rt.dispatchLetter('n'); }},
    {"key up",
     [](Runtime& rt, const std::string& key, ClipRef owner, std::vector<std::string>& log) {
       rt.onKeyUp(key, owner, [&log, key](HardwareKey) { log.push_back(key); });
     },
     [](Runtime& rt) { rt.dispatchKeyUp(HardwareKey::Space); }},
};

TEST(Listeners, GoWithTheirOwnerAndTheGamesOwnStay) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    Runtime rt;
    Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
    Clip* owner = root->addChild(std::make_unique<Clip>());
    std::vector<std::string> log;
    k.add(rt, "owned", owner->ref(), log);
    // An empty ClipRef means no owner, so no clip's destruction takes this listener away.
    k.add(rt, "game", {}, log);
    k.send(rt);
    EXPECT_EQ(log, (std::vector<std::string>{"owned", "game"}));
    log.clear();
    // No step runs between this and the next send, so the owned listener must fall silent as soon
    // as its clip is destroyed.
    root->destroyChild(owner);
    k.send(rt);
    EXPECT_EQ(log, std::vector<std::string>{"game"});
    // Its key is free again for a listener of the clip that comes next.
    Clip* next = root->addChild(std::make_unique<Clip>());
    k.add(rt, "owned", next->ref(), log);
    log.clear();
    k.send(rt);
    // Listeners run in the order they were added: "game" stayed registered throughout, so the new
    // "owned" now comes after it.
    EXPECT_EQ(log, (std::vector<std::string>{"game", "owned"}));
  }
}

TEST(ListenersDeathTest, ASecondListenerUnderALiveKeyStopsTheProgram) {
  // This style runs the death statement in a freshly executed copy of the test program instead of
  // a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    // The two owners differ, so the clash is on the key alone. The pattern's wildcard covers each
    // kind's own wording.
    EXPECT_DEATH(
        {
          Runtime rt;
          Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
          std::vector<std::string> log;
          k.add(rt, "twice", root->ref(), log);
          k.add(rt, "twice", {}, log);
        },
        "second .* listener \"twice\"");
  }
}

// Lets the test raise ad events itself through tell.
class AnsweringAds : public NoAds {
 public:
  void answer(AdEvent e) { tell(e, AdKind::Banner); }
};

TEST(Listeners, TheAdServicesListenerGoesWithItsOwner) {
  Runtime rt;
  auto service = std::make_unique<AnsweringAds>();
  // Taken before the move below empties the unique_ptr.
  AnsweringAds* ads = service.get();
  rt.setAds(std::move(service));
  Clip* root = rt.stage().setRoot(std::make_unique<Clip>());
  Clip* owner = root->addChild(std::make_unique<Clip>());
  int heard = 0;
  // There is no key here: the service has room for one live listener.
  ads->listen(owner->ref(), [&heard](AdEvent, AdKind) { ++heard; });
  ads->answer(AdEvent::Loaded);
  EXPECT_EQ(heard, 1);
  root->destroyChild(owner);
  ads->answer(AdEvent::Failed);
  EXPECT_EQ(heard, 1);
  // The next game's listener takes its place.
  ads->listen(root->ref(), [&heard](AdEvent, AdKind) { heard += 10; });
  ads->answer(AdEvent::Closed);
  // 1 + 10: had the first listener still answered, this would be 12.
  EXPECT_EQ(heard, 11);
  // Root is alive and holds the place, so even a listener without an owner is refused.
  EXPECT_DEATH(ads->listen({}, [](AdEvent, AdKind) {}), "second ad event listener");
}

}  // namespace
}  // namespace fh
