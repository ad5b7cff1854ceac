// The differential run: random stories played on the stand-in and on the real program, the whole
// window compared after every action.
//
//   differential generate SEED COUNT FOLDER [KINDS]
//     Writes COUNT stories into FOLDER, of the classic kinds of action unless KINDS names others
//     (stories.h: ReadKinds).
//   differential compare WORK COUNT
//     Compares what a run left in WORK so far, for the stories that have records of the real
//     program, and prints the figures and the first difference of each story that disagrees.
//   differential host [--details] STORY
//     Plays one story on the stand-in and prints its records (with the WindowDetails too).
//   differential run SEED COUNT WORK COMMAND [KINDS]
//     Writes the stories into WORK/stories, plays them on the stand-in in this process and on the
//     real program with `COMMAND FOLDER --record RECORDS` (the end-to-end runner), compares the
//     records, prints the figures, and for every story that disagrees the shortest story found
//     that still disagrees, with both states. Exits with 1 when any story disagrees. The stories
//     are of the default kinds unless KINDS names others.
//   differential play WORK COMMAND
//     The same for the stories already in WORK/stories (kept from a run, or written by hand).
//
// One difference is let pass, and counted and printed apart: a word move or a double click after
// which the two records differ only in the focused field's selection (and the weight readout that
// follows from it), each selection as its platform's word breaks give it (words.h). The story is
// then played again on both with that action replaced by plain keys or a drag that give the real
// program's selection, and its rest compared.
//
// A story whose first difference shows right after an action that tests/e2e/known-differences.txt
// lists as the real platform's own (known.h) stops there, and counts as agreeing.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/differential/known.h"
#include "tests/differential/shrink.h"
#include "tests/differential/stories.h"
#include "tests/differential/words.h"
#include "tests/scenario/host_player.h"
#include "tests/scenario/scenario.h"

namespace {

// At most this many disagreeing stories are shrunk, the rest named; and each is shrunk in at most
// this many rounds (one run of the real program each), with the shortest story found so far.
const int MostShrunk = 5;
const int MostShrinkRounds = 30;

const char KnownDifferencesFile[] = "tests/e2e/known-differences.txt";

// The real platform's own differences, read once from the source folder (the run's current one).
const std::vector<differential::KnownDifference>& Known() {
    static const std::vector<differential::KnownDifference> known = [] {
        std::string text;
        scenario::ReadFile(KnownDifferencesFile, text);
        return differential::ReadKnownDifferences(text);
    }();
    return known;
}

bool WriteText(const std::string& path, const std::string& text) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written;
}

bool MakeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string StoryName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "story-%04d", number);
    return name;
}

// The records of a story as the end-to-end runner wrote them: blocks headed "# record N".
std::vector<std::string> ReadRecords(const std::string& path) {
    std::vector<std::string> records;
    std::string text;
    if (!scenario::ReadFile(path, text)) {
        return records;
    }
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(at, end - at);
        if (line.compare(0, 9, "# record ") == 0) {
            records.emplace_back();
        } else if (!records.empty()) {
            records.back() += line;
        }
        at = end;
    }
    return records;
}

// The index of the first record in which the two runs differ, or -1 when they agree.
int FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return static_cast<int>(i);
        }
    }
    return a.size() == b.size() ? -1 : static_cast<int>(n);
}

// A story cut into actions: each runs up to and including its `record` line.
std::vector<std::string> Actions(const std::string& story) {
    std::vector<std::string> actions(1);
    size_t at = 0;
    while (at < story.size()) {
        size_t end = story.find('\n', at);
        end = end == std::string::npos ? story.size() : end + 1;
        const std::string line = story.substr(at, end - at);
        at = end;
        if (line[0] == '#') {
            continue;
        }
        actions.back() += line;
        if (line.compare(0, 6, "record") == 0) {
            actions.emplace_back();
        }
    }
    if (actions.back().empty()) {
        actions.pop_back();
    }
    return actions;
}

std::string Join(const std::vector<std::string>& actions, size_t count) {
    std::string story;
    for (size_t i = 0; i < count && i < actions.size(); ++i) {
        story += actions[i];
    }
    return story;
}

// The records of a story on the stand-in; with `details`, the WindowDetails too, as the
// differential run compares them.
std::vector<std::string> PlayHost(const std::string& name, const std::string& story,
                                  bool details = true) {
    scenario::Scenario parsed;
    std::string error;
    if (!scenario::Parse(name, story, parsed, error)) {
        std::printf("%s\n", error.c_str());
        return {};
    }
    return scenario::PlayOnHost(parsed, details).records;
}

struct Run {
    std::string work;
    std::string command;
};

// Plays the stories of a folder on the real program; the records go into `records`.
bool PlayReal(const Run& run, const std::string& folder, const std::string& records,
              const std::string& log) {
    MakeFolder(records);
    const std::string line =
        run.command + " '" + folder + "' --record '" + records + "' --details > '" + log + "' 2>&1";
    // The runner's own verdict does not matter here: the records tell.
    return std::system(line.c_str()) != -1;
}

// One story as both runs played it, and how they compare.
struct Played {
    std::string story;
    std::vector<std::string> host;
    std::vector<std::string> real;
    int at = -1; // the first record in which they differ, -1 when they agree
    // The word breaks explained on the way, one line each, in the order met.
    std::vector<std::string> wordBreaks;
    // The story again with the last word break replaced, to compare its rest; empty when it
    // cannot be continued.
    std::string continued;
    bool stopped = false; // the first difference is a word break, and nothing after it is compared
    // The first difference is one of the real platform's own: why, and nothing after it is
    // compared.
    std::string known;
};

// Compares the records from the start. A first difference that the word breaks explain is noted,
// and the story to compare the rest with is made: the same with that action replaced by one that
// gives the stand-in the real program's selection.
void Judge(Played& p) {
    p.at = FirstDifference(p.host, p.real);
    p.continued.clear();
    p.stopped = false;
    p.known.clear();
    const std::vector<std::string> actions = Actions(p.story);
    const size_t at = static_cast<size_t>(p.at);
    if (p.at < 0 || at >= actions.size() || at >= p.host.size() || at >= p.real.size()) {
        return;
    }
    const differential::WordBreak w =
        p.at == 0
            ? differential::WordBreak{}
            : differential::ExplainWordBreak(p.host[at - 1], actions[at], p.host[at], p.real[at]);
    if (!w.explained) {
        if (const differential::KnownDifference* known =
                differential::KnownFor(Known(), actions[at])) {
            p.known = known->reason;
        }
        return;
    }
    p.wordBreaks.push_back("after action " + std::to_string(p.at + 1) + ", " + w.what);
    p.stopped = true;
    if (!w.replacement.empty()) {
        std::vector<std::string> next = actions;
        next[at] = w.replacement + "\nrecord\n";
        p.continued = Join(next, next.size());
    }
}

// The first difference is one that no word break explains.
bool Differs(const Played& p) {
    return p.at >= 0 && !p.stopped && p.known.empty();
}

void PrintDisagreement(const Played& d) {
    std::printf("---- story (%zu actions):\n%s", Actions(d.story).size(), d.story.c_str());
    const std::string none = "(no record)\n";
    const std::string& host = d.at < static_cast<int>(d.host.size()) ? d.host[d.at] : none;
    const std::string& real = d.at < static_cast<int>(d.real.size()) ? d.real[d.at] : none;
    std::printf("---- after action %d, the stand-in (left) and the real program (right):\n",
                d.at + 1);
    size_t a = 0;
    size_t b = 0;
    while (a < host.size() || b < real.size()) {
        size_t ea = host.find('\n', a);
        size_t eb = real.find('\n', b);
        ea = ea == std::string::npos ? host.size() : ea;
        eb = eb == std::string::npos ? real.size() : eb;
        const std::string la = a < host.size() ? host.substr(a, ea - a) : std::string();
        const std::string lb = b < real.size() ? real.substr(b, eb - b) : std::string();
        std::printf("%s %-40s | %s\n", la == lb ? " " : "*", la.c_str(), lb.c_str());
        a = ea + 1;
        b = eb + 1;
    }
}

// Cuts the story after its first difference, then takes out blocks of actions, halves first and
// then ones (shrink.h), for as long as the two runs still differ somewhere in a way that nothing
// explains; each round plays all its candidates in one real run.
Played Shrink(const Run& run, const Played& found, int number) {
    Played best = found;
    std::vector<std::string> actions = Actions(found.story);
    actions.resize(static_cast<size_t>(found.at) + 1 < actions.size()
                       ? static_cast<size_t>(found.at) + 1
                       : actions.size());
    best.story = Join(actions, actions.size());
    const std::string base = run.work + "/shrink-" + std::to_string(number);
    MakeFolder(base);
    int round = 0;
    const differential::Trial trial = [&](const std::vector<std::vector<std::string>>& candidates) {
        const std::string folder = base + "/round-" + std::to_string(round++);
        MakeFolder(folder);
        for (size_t i = 0; i < candidates.size(); ++i) {
            WriteText(folder + "/" + StoryName(static_cast<int>(i + 1)) + ".txt",
                      Join(candidates[i], candidates[i].size()));
        }
        PlayReal(run, folder, folder + "/real", folder + "/real.log");
        for (size_t i = 0; i < candidates.size(); ++i) {
            const std::string name = StoryName(static_cast<int>(i + 1));
            Played d;
            d.story = Join(candidates[i], candidates[i].size());
            d.host = PlayHost(name, d.story);
            d.real = ReadRecords(folder + "/real/" + name + ".state");
            Judge(d);
            // A candidate with a step that the real program's player cannot give (a click on a
            // menu item with no menu open) ends without its records: that is no shorter story.
            const bool given = d.at < static_cast<int>(d.real.size()) ||
                               found.at >= static_cast<int>(found.real.size());
            if (Differs(d) && given) {
                best = d;
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    const differential::Shrunk shrunk =
        differential::ShrinkActions(actions, trial, MostShrinkRounds);
    std::printf("(shrunk from %zu actions to %zu in %d rounds of %d stories in all)\n",
                actions.size(), shrunk.actions.size(), shrunk.rounds, shrunk.tried);
    return best;
}

int Generate(uint64_t seed, int count, const std::string& folder, differential::KindSet kinds) {
    differential::Random random(seed);
    MakeFolder(folder);
    for (int i = 1; i <= count; ++i) {
        if (!WriteText(folder + "/" + StoryName(i) + ".txt",
                       differential::MakeStory(random, i, kinds))) {
            std::printf("cannot write into %s\n", folder.c_str());
            return 2;
        }
    }
    return 0;
}

// A word break changes the selection, and every record after it may differ for that alone; so a
// story whose first difference is an explained word break is played again, on both, with that
// action replaced, for at most this many rounds.
const int MostContinuations = 8;

// Plays again, in one real run per round, every story that a word break stopped and that can be
// continued, until none is left.
void Continue(const Run& run, std::vector<Played>& played, const std::vector<std::string>& names) {
    for (int round = 1; round <= MostContinuations; ++round) {
        const std::string folder = run.work + "/continued-" + std::to_string(round);
        bool any = false;
        for (size_t i = 0; i < played.size(); ++i) {
            if (played[i].stopped && !played[i].continued.empty()) {
                MakeFolder(folder);
                WriteText(folder + "/" + names[i] + ".txt", played[i].continued);
                any = true;
            }
        }
        if (!any) {
            return;
        }
        std::printf("continuing the stories stopped at a word break, round %d\n", round);
        PlayReal(run, folder, folder + "/real", folder + "/real.log");
        for (size_t i = 0; i < played.size(); ++i) {
            Played& p = played[i];
            if (p.stopped && !p.continued.empty()) {
                p.story = p.continued;
                p.host = PlayHost(names[i], p.story);
                p.real = ReadRecords(folder + "/real/" + names[i] + ".state");
                Judge(p);
            }
        }
    }
}

// Compares the stories of WORK/stories: `count` of them, made from `seed` when `generate` is set,
// or all that are there when `count` is 0. With a command, plays them on the real program first;
// without one, compares what an earlier run left in WORK (the stories that have records of the real
// program so far), and neither continues nor shrinks.
int RunAll(uint64_t seed, int count, bool generate, const Run& run,
           differential::KindSet kinds = differential::DefaultKinds()) {
    const std::string stories = run.work + "/stories";
    const bool play = !run.command.empty();
    if (generate) {
        MakeFolder(run.work);
        if (Generate(seed, count, stories, kinds) != 0) {
            return 2;
        }
        std::printf("%d stories of seed %llu in %s\n", count, static_cast<unsigned long long>(seed),
                    stories.c_str());
    }
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back(StoryName(i));
    }
    if (count == 0) {
        for (const std::string& file : scenario::ScenarioFiles(stories)) {
            names.push_back(file.substr(file.rfind('/') + 1, file.size() - file.rfind('/') - 5));
        }
    }
    if (play) {
        std::printf("playing %zu stories on the real program\n", names.size());
        PlayReal(run, stories, run.work + "/real", run.work + "/real.log");
    }

    std::vector<Played> played;
    std::vector<std::string> compared;
    for (const std::string& name : names) {
        std::string ignored;
        if (!play && !scenario::ReadFile(run.work + "/real/" + name + ".state", ignored)) {
            continue;
        }
        Played p;
        scenario::ReadFile(stories + "/" + name + ".txt", p.story);
        p.host = PlayHost(name, p.story);
        p.real = ReadRecords(run.work + "/real/" + name + ".state");
        Judge(p);
        played.push_back(p);
        compared.push_back(name);
    }
    if (play) {
        Continue(run, played, compared);
    }

    int storiesAgreeing = 0;
    int storiesWithWordBreaks = 0;
    int storiesStopped = 0;
    int storiesKnown = 0;
    int wordBreaks = 0;
    long steps = 0;
    long stepsAgreeing = 0;
    std::vector<Played> disagreements;
    for (size_t i = 0; i < played.size(); ++i) {
        Played& p = played[i];
        const std::string& name = compared[i];
        for (const std::string& line : p.wordBreaks) {
            std::printf("%s: word break explained %s\n", name.c_str(), line.c_str());
        }
        wordBreaks += static_cast<int>(p.wordBreaks.size());
        // A story stopped at a word break counts its steps up to that one. An explained word
        // break is a step that does not agree, though the story played again agrees there.
        const size_t n = p.stopped || !p.known.empty()   ? static_cast<size_t>(p.at) + 1
                         : p.host.size() > p.real.size() ? p.host.size()
                                                         : p.real.size();
        stepsAgreeing -= static_cast<long>(p.wordBreaks.size()) - (p.stopped ? 1 : 0);
        for (size_t s = 0; s < n; ++s) {
            ++steps;
            stepsAgreeing +=
                s < p.host.size() && s < p.real.size() && p.host[s] == p.real[s] ? 1 : 0;
        }
        if (!p.known.empty()) {
            ++storiesKnown;
            std::printf("%s: not compared after action %d, a difference of the real platform's "
                        "own: %s\n",
                        name.c_str(), p.at + 1, p.known.c_str());
        } else if (p.at < 0 && !p.host.empty()) {
            ++(p.wordBreaks.empty() ? storiesAgreeing : storiesWithWordBreaks);
        } else if (p.stopped) {
            ++storiesWithWordBreaks;
            ++storiesStopped;
            std::printf("%s: not compared after action %d: %s\n", name.c_str(), p.at + 1,
                        !play                 ? "a comparison of earlier records continues no story"
                        : p.continued.empty() ? "the selection's active end is not known"
                                              : "played again too many times");
        } else {
            if (p.at < 0) {
                p.at = 0; // no records at all: the story did not play
            }
            std::printf("%s: the runs differ after action %d\n", name.c_str(), p.at + 1);
            disagreements.push_back(p);
        }
    }
    std::printf("stories agreeing: %d / %zu, and %d more that differ only at word breaks that the "
                "two platforms' rules explain (%d of them not compared after one); word breaks "
                "explained: %d; stories stopped at a difference of the real platform's own "
                "(%s): %d; steps agreeing: %ld / %ld\n",
                storiesAgreeing, played.size(), storiesWithWordBreaks, storiesStopped, wordBreaks,
                KnownDifferencesFile, storiesKnown, stepsAgreeing, steps);
    if (!play) {
        for (const Played& d : disagreements) {
            PrintDisagreement(d);
        }
        return disagreements.empty() ? 0 : 1;
    }
    for (size_t i = 0; i < disagreements.size(); ++i) {
        if (static_cast<int>(i) >= MostShrunk) {
            std::printf("(%zu more disagreeing stories not shrunk)\n", disagreements.size() - i);
            break;
        }
        std::printf("\n==== the shortest story found from the one that differs after action %d\n",
                    disagreements[i].at + 1);
        PrintDisagreement(Shrink(run, disagreements[i], static_cast<int>(i)));
    }
    return disagreements.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string verb = argc > 1 ? argv[1] : "";
    differential::KindSet kinds = 0;
    std::string error;
    if ((verb == "generate" && argc == 6) || (verb == "run" && argc == 7)) {
        if (!differential::ReadKinds(argv[argc - 1], kinds, error)) {
            std::fprintf(stderr, "%s; the kinds: %s (* by default)\n", error.c_str(),
                         differential::KindNames().c_str());
            return 2;
        }
    }
    if (verb == "generate" && (argc == 5 || argc == 6)) {
        return Generate(std::strtoull(argv[2], nullptr, 10), std::atoi(argv[3]), argv[4],
                        argc == 6 ? kinds : differential::ClassicKinds());
    }
    if (verb == "host" && (argc == 3 || (argc == 4 && std::string(argv[2]) == "--details"))) {
        std::string story;
        if (!scenario::ReadFile(argv[argc - 1], story)) {
            return 2;
        }
        const std::vector<std::string> records = PlayHost("story", story, argc == 4);
        for (size_t i = 0; i < records.size(); ++i) {
            std::printf("# record %zu\n%s", i + 1, records[i].c_str());
        }
        return 0;
    }
    if (verb == "compare" && argc == 4) {
        return RunAll(0, std::atoi(argv[3]), false, Run{argv[2], ""});
    }
    if (verb == "play" && argc == 4) {
        return RunAll(0, 0, false, Run{argv[2], argv[3]});
    }
    if (verb == "run" && (argc == 6 || argc == 7)) {
        return RunAll(std::strtoull(argv[2], nullptr, 10), std::atoi(argv[3]), true,
                      Run{argv[4], argv[5]}, argc == 7 ? kinds : differential::DefaultKinds());
    }
    std::fprintf(
        stderr,
        "usage: %s generate SEED COUNT FOLDER [KINDS] | host [--details] STORY | compare WORK "
        "COUNT | play WORK COMMAND | run SEED COUNT WORK COMMAND [KINDS]\n"
        "KINDS: names joined by commas, each alone or after + or -, or all, default, classic: %s "
        "(* by default)\n",
        argv[0], differential::KindNames().c_str());
    return 2;
}
