#pragma once
// What the window loop costs, written once a second to a file for the
// window benchmark (bench/window_loop.cpp) when FH_LOOP_REPORT names one:
//
//   renderer <SDL's name of the renderer drawing> [<why it was chosen>]
//   first <unix time of the first present, microseconds>
//   sec <seconds since start> <screen> presents <n> steps <n> skipped <n>
//       cpu_ms <n> rss_kb <n> worst_frame_ms <x> art_kb <n> rasters <n>
//
// (one line per record): presents, steps, skipped draws and CPU
// milliseconds per second of wall time since the last record, the resident
// memory, the art cache's texture bytes now and the rasters it has made since
// the start, and the longest draw and
// present. <screen> is the root's frame label and, in a room, the close-up
// open ("main#3"). Off when the variable is unset.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fh {

class LoopReport {
 public:
  LoopReport();  // reads FH_LOOP_REPORT
  ~LoopReport();
  LoopReport(const LoopReport&) = delete;
  LoopReport& operator=(const LoopReport&) = delete;

  bool on() const { return out_ != nullptr; }
  void stepped(int n) { steps_ += n; }
  void skipped() { ++skipped_; }
  // A frame drawn and presented, taking `ms` of wall time.
  void presented(double ms);
  // The renderer the window draws with, and why (may be empty).
  void renderer(const std::string& name, const std::string& why);
  // Once a pass: writes the record when a second has gone by.
  void tick(const std::string& screen, size_t artBytes, size_t rasters = 0);

  // This process's CPU time (all threads) and resident memory, now.
  static double cpuMs();
  static long rssKb();

 private:
  std::FILE* out_ = nullptr;
  std::chrono::steady_clock::time_point start_, last_;
  bool first_ = true;
  long presents_ = 0, steps_ = 0, skipped_ = 0;
  double worst_ = 0, cpuAtLast_ = 0;
};

}  // namespace fh
