// Random stories of what a person does with the converter window: keys valid and invalid for
// the field, the editing keys, every accelerator, the clipboard, the mouse and the Format list,
// each action followed by a record of the whole window.
#pragma once

#include <cstdint>
#include <string>

namespace differential {

// A small generator of our own, so that a seed gives the same stories on every machine.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint32_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }

  private:
    uint64_t state_;
};

// The text of one story of 10 to 40 actions, as a scenario file; `number` only names it.
std::string MakeStory(Random& random, int number);

} // namespace differential
