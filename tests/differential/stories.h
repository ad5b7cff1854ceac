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

// The kinds of action a story is made of, each one a bit of a KindSet, named for the command
// line. The classic kinds are those that every player of the stories gives (the page's too); the
// default set adds those in which the stand-in and the real program are known to agree; the rest
// show differences that are known and not yet mended, and are given only when asked for.
using KindSet = uint64_t;
KindSet ClassicKinds();
KindSet DefaultKinds();
KindSet AllKinds();
// A comma-separated list of names, each alone or after '+' (add to the set so far) or '-' (take
// out of it); the set so far starts as the default set when the first name has a sign, else
// empty. "all", "default" and "classic" name those sets. False with the reason for an unknown
// name.
bool ReadKinds(const std::string& text, KindSet& kinds, std::string& error);
// Every kind's name, with "*" after the default ones, for a usage text.
std::string KindNames();

// The text of one story of 10 to 40 actions, as a scenario file; `number` only names it. The
// classic kinds alone give the stories that they gave before the other kinds were added.
std::string MakeStory(Random& random, int number, KindSet kinds = ClassicKinds());

} // namespace differential
