/*
 * Gathers what the window loop does between records and, from tick, turns it into rates per second
 * before clearing it for the next record. The open file doubles as the on switch: while it is
 * null, renderer, presented and tick return at once. Records are flushed as written, so another
 * process can follow them while the window runs.
 */
#include "app/loop_report.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fh {

LoopReport::LoopReport() {
  const char* path = std::getenv("FH_LOOP_REPORT");
  if (!path || !*path) return;
  out_ = std::fopen(path, "w");
  if (!out_) std::fprintf(stderr, "window: cannot write the loop report to %s\n", path);
  start_ = last_ = std::chrono::steady_clock::now();
  // Leaves the CPU time spent before this point out of the first record.
  cpuAtLast_ = cpuMs();
}

LoopReport::~LoopReport() {
  if (out_) std::fclose(out_);
}

void LoopReport::renderer(const std::string& name, const std::string& why) {
  if (!out_) return;
  std::fprintf(out_, "renderer %s%s%s\n", name.c_str(), why.empty() ? "" : " ", why.c_str());
  std::fflush(out_);
}

void LoopReport::presented(double ms) {
  if (!out_) return;
  if (first_) {
    first_ = false;
    // Wall-clock time, since the steady clock's epoch means nothing to another process.
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    std::fprintf(out_, "first %lld\n", static_cast<long long>(us));
    std::fflush(out_);
  }
  ++presents_;
  if (ms > worst_) worst_ = ms;
}

void LoopReport::tick(const std::string& screen, size_t artBytes, size_t rasters) {
  if (!out_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ < std::chrono::seconds(1)) return;
  const double cpu = cpuMs();
  const double secs = std::chrono::duration<double>(now - start_).count();
  // With 120 presents over a span of 2 s, the record says 60.0.
  const double span = std::chrono::duration<double>(now - last_).count();
  // Per second of wall time, so a long pass does not skew the rate.
  std::fprintf(out_,
               "sec %.3f %s presents %.1f steps %.1f skipped %.1f cpu_ms %.1f rss_kb %ld "
               "worst_frame_ms %.2f art_kb %zu rasters %zu\n",
               secs, screen.c_str(), double(presents_) / span, double(steps_) / span,
               double(skipped_) / span, (cpu - cpuAtLast_) / span, rssKb(), worst_,
               artBytes / 1024, rasters);
  std::fflush(out_);
  // The next span starts where these counts were cleared, so rates stay exact after a late record.
  last_ = now;
  cpuAtLast_ = cpu;
  presents_ = steps_ = skipped_ = 0;
  worst_ = 0;
}

double LoopReport::cpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
  // User plus kernel time; several busy threads can push the rate above 1000 ms per second.
  return ms(u.ru_utime) + ms(u.ru_stime);
}

long LoopReport::rssKb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(in >> pages >> resident)) return 0;
  // statm counts pages: with 4096-byte pages, 500 resident give 2000 KB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace fh
