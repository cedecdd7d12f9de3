// Fuzz target: any bytes as an automation script, played against a fresh
// headless game whose save lives in memory.
//
// The driver already refuses a single wait over a day; here the whole run
// also ends once the game has played kGameTimeBudgetMs, through the hook a
// run uses to stop when the game exits, so one input stays fast. Screenshots
// fail (no file is ever written) and the driver says so like any bad line.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/game_boot.h"
#include "app/script_driver.h"
#include "fuzz/fast_flakes.h"
#include "fuzz/fuzz_targets.h"
#include "shell/my_var.h"

namespace fh::fuzz {

namespace {

// Enough for the loader (6.3 s) and a little play after it.
constexpr double kGameTimeBudgetMs = 12000;

}  // namespace

int scriptFuzzOne(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FastFlakes flakes;
  MyVar::reset_fun();
  HeadlessGame game("");
  game.start();
  ScriptHooks hooks = game.hooks();
  hooks.screenshot = {};
  const double end = game.rt.now() + kGameTimeBudgetMs;
  hooks.exitRequested = [&game, end] { return game.app->exited || game.rt.now() >= end; };
  std::ostringstream err;
  const int rc = runScript(game.rt, text, "fuzz", hooks, err);
  if (rc != kScriptOk && rc != kScriptExpectFailed && rc != kScriptBad) {
    std::fprintf(stderr, "script fuzz: exit code %d\n", rc);
    std::abort();
  }
  // A run that stops for a bad line says why, naming the line.
  if (rc == kScriptBad && err.str().rfind("fuzz:", 0) != 0) {
    std::fprintf(stderr, "script fuzz: a bad script gave no message\n");
    std::abort();
  }
  return 0;
}

}  // namespace fh::fuzz

FH_FUZZ_TARGET(fh::fuzz::scriptFuzzOne)
