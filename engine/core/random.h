#pragma once
// The one seedable random source of the game.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint32_t seed = 12345) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  // Uniform float in [0, 1], both ends included.
  float Value() {
    uint32_t v = gen_() & 0xFFFFFF;  // 24 bits
    return static_cast<float>(v) / static_cast<float>(0xFFFFFF);
  }
  // Float in [min, max], both ends included.
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // Integer in [min, max) (max excluded); returns min when max <= min.
  int Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(gen_);
  }
  // Integer in [min, max], both ends included.
  int RangeInclusive(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max);
    return d(gen_);
  }
  bool Chance(float p) { return Value() < p; }
  std::mt19937& generator() { return gen_; }

 private:
  std::mt19937 gen_;
};

}  // namespace eng
