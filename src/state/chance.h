// chance.h: the game's one random generator. Every random number the rules take is
// floor(k × u + c) with u uniform in [0, 1), so tests can hand the rules chosen values of u.
#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <random>

namespace tarvos {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform real in [0, 1).
  virtual double uniform() = 0;
};

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed) : engine_(seed) {}
  double uniform() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 engine_;
};

// Hands out the values given, then goes on with a seeded sequence.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::initializer_list<double> values = {}, uint64_t seed = 1)
      : values_(values), rest_(seed) {}
  void push(double u) { values_.push_back(u); }
  // The value of u that makes floor(k × u + c) give the whole number wanted.
  void pushWhole(int wanted, double k, double c) { values_.push_back((wanted - c + 0.5) / k); }
  size_t pending() const { return values_.size(); }
  double uniform() override {
    if (values_.empty()) return rest_.uniform();
    const double u = values_.front();
    values_.pop_front();
    return u;
  }

 private:
  std::deque<double> values_;
  SeededRandom rest_;
};

// floor(k × u + c): with whole k and c each of c .. c + k − 1 is equally likely.
inline int randomWhole(RandomSource& random, double k, double c) {
  return static_cast<int>(std::floor(k * random.uniform() + c));
}

}  // namespace tarvos
