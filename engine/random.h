#pragma once
// Uniform random numbers from a generator tests can seed.
#include <cstdint>
#include <random>

namespace fh {

class Random {
 public:
  explicit Random(uint64_t seed = 20261223) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace fh
