// The differential run: random stories played on the stand-in and on the real program, the whole
// window compared after every action.
//
//   differential generate SEED COUNT FOLDER
//     Writes COUNT stories into FOLDER.
//   differential compare WORK COUNT
//     Compares what a run left in WORK so far, for the stories that have records of the real
//     program, and prints the figures and the first difference of each story that disagrees.
//   differential host STORY
//     Plays one story on the stand-in and prints its records.
//   differential run SEED COUNT WORK COMMAND
//     Writes the stories into WORK/stories, plays them on the stand-in in this process and on the
//     real program with `COMMAND FOLDER --record RECORDS` (the end-to-end runner), compares the
//     records, prints the figures, and for every story that disagrees the shortest story found
//     that still disagrees, with both states. Exits with 1 when any story disagrees.
#include <sys/stat.h>

#include <cerrno>
#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/differential/stories.h"
#include "tests/scenario/host_player.h"
#include "tests/scenario/scenario.h"

namespace {

// At most this many disagreeing stories are shrunk, the rest named; and shrinking stops after this
// many seconds, with the shortest story found so far, so that a run with many disagreements
// still ends in good time.
const int MostShrunk = 5;
const double ShrinkSeconds = 600;

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Wine finds words, for Ctrl+Left and Ctrl+Right and for the word a double click selects, where
// Unicode line breaking allows a break: after a hyphen before a letter ("-FF": 0 to 1, and a
// double click on "E" of "-E16" selects "E16"), never between a space and a full stop, comma or
// colon ("ab .cd" is one word). Windows' documented default breaks words at spaces only, and the
// stand-in keeps to that. The two agree on texts of letters, digits and spaces; a story whose
// first difference is a word move or a double click in a field holding anything else stops
// there, counted as a known difference.
const char WordMoveDifference[] =
    "known difference: Wine finds words (Ctrl+Left/Right, double click) by Unicode line "
    "breaking, Windows (as documented) at spaces only";

// The text of the focused field in a record, or an empty text when no field has the focus.
std::string FocusedText(const std::string& record) {
    const size_t focus = record.find("\nfocus: ");
    if (focus == std::string::npos) {
        return std::string();
    }
    const size_t nameEnd = record.find('\n', focus + 8);
    const std::string name = record.substr(focus + 8, nameEnd - focus - 8);
    const std::string key = name + ": \"";
    const size_t line = record.compare(0, key.size(), key) == 0 ? 0 : record.find("\n" + key);
    if (line == std::string::npos) {
        return std::string();
    }
    const size_t start = record.find('"', line) + 1;
    return record.substr(start, record.find("\" ", start) - start);
}

bool WordMoveKnown(const std::string& action, const std::string& hostRecord) {
    if (action.find("Ctrl+Left") == std::string::npos &&
        action.find("Ctrl+Right") == std::string::npos &&
        action.compare(0, 11, "doubleclick") != 0) {
        return false;
    }
    for (char c : FocusedText(hostRecord)) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                           (c >= 'A' && c <= 'Z') || c == ' ' || c == '\t';
        if (!plain) {
            return true;
        }
    }
    return false;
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

std::vector<std::string> PlayHost(const std::string& name, const std::string& story) {
    scenario::Scenario parsed;
    std::string error;
    if (!scenario::Parse(name, story, parsed, error)) {
        std::printf("%s\n", error.c_str());
        return {};
    }
    return scenario::PlayOnHost(parsed).records;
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
        run.command + " '" + folder + "' --record '" + records + "' > '" + log + "' 2>&1";
    // The runner's own verdict does not matter here: the records tell.
    return std::system(line.c_str()) != -1;
}

// Both runs of one story disagree somewhere.
struct Disagreement {
    std::string story;
    std::vector<std::string> host;
    std::vector<std::string> real;
    int at = 0;
};

void PrintDisagreement(const Disagreement& d) {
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

// Cuts the story after its first difference, then takes out one action at a time, or two when no
// single one will do, for as long as the two runs still disagree somewhere; each round plays all
// its candidates in one real run.
Disagreement Shrink(const Run& run, const Disagreement& found, int number, double deadline) {
    Disagreement best = found;
    std::vector<std::string> actions = Actions(found.story);
    actions.resize(static_cast<size_t>(found.at) + 1 < actions.size()
                       ? static_cast<size_t>(found.at) + 1
                       : actions.size());
    best.story = Join(actions, actions.size());
    const std::string base = run.work + "/shrink-" + std::to_string(number);
    MakeFolder(base);
    bool pairs = false;
    for (int round = 0; round < 40 && actions.size() > 1 && Seconds() < deadline; ++round) {
        const std::string folder = base + "/round-" + std::to_string(round);
        MakeFolder(folder);
        // The last action, where the difference shows, always stays.
        std::vector<std::string> candidates;
        const size_t last = actions.size() - 1;
        for (size_t a = 0; a < last; ++a) {
            for (size_t b = pairs ? a + 1 : last; b <= last; ++b) {
                std::vector<std::string> fewer;
                for (size_t i = 0; i < actions.size(); ++i) {
                    if (i != a && (b == last || i != b)) {
                        fewer.push_back(actions[i]);
                    }
                }
                if (pairs && b == last) {
                    continue;
                }
                candidates.push_back(Join(fewer, fewer.size()));
                WriteText(folder + "/" + StoryName(static_cast<int>(candidates.size())) + ".txt",
                          candidates.back());
            }
        }
        PlayReal(run, folder, folder + "/real", folder + "/real.log");
        bool shorter = false;
        for (size_t i = 0; i < candidates.size() && !shorter; ++i) {
            const std::string name = StoryName(static_cast<int>(i + 1));
            Disagreement d;
            d.story = candidates[i];
            d.host = PlayHost(name, d.story);
            d.real = ReadRecords(folder + "/real/" + name + ".state");
            d.at = FirstDifference(d.host, d.real);
            if (d.at >= 0) {
                best = d;
                actions = Actions(d.story);
                shorter = true;
            }
        }
        if (shorter) {
            pairs = false;
        } else if (!pairs && actions.size() <= 16) {
            pairs = true;
        } else {
            break;
        }
    }
    return best;
}

int Generate(uint64_t seed, int count, const std::string& folder) {
    differential::Random random(seed);
    MakeFolder(folder);
    for (int i = 1; i <= count; ++i) {
        if (!WriteText(folder + "/" + StoryName(i) + ".txt", differential::MakeStory(random, i))) {
            std::printf("cannot write into %s\n", folder.c_str());
            return 2;
        }
    }
    return 0;
}

// With no command, compares what an earlier run left in WORK (the stories that have records of
// the real program so far) and shrinks nothing.
int RunAll(uint64_t seed, int count, const Run& run) {
    const std::string stories = run.work + "/stories";
    const bool play = !run.command.empty();
    if (play) {
        MakeFolder(run.work);
        if (Generate(seed, count, stories) != 0) {
            return 2;
        }
        std::printf("%d stories of seed %llu in %s; playing them on the real program\n", count,
                    static_cast<unsigned long long>(seed), stories.c_str());
        std::fflush(stdout);
        PlayReal(run, stories, run.work + "/real", run.work + "/real.log");
    }

    int storiesAgreeing = 0;
    int storiesKnown = 0;
    long steps = 0;
    long stepsAgreeing = 0;
    std::vector<Disagreement> disagreements;
    int compared = 0;
    for (int i = 1; i <= count; ++i) {
        const std::string name = StoryName(i);
        std::string ignored;
        if (!play && !scenario::ReadFile(run.work + "/real/" + name + ".state", ignored)) {
            continue;
        }
        ++compared;
        Disagreement d;
        scenario::ReadFile(stories + "/" + name + ".txt", d.story);
        d.host = PlayHost(name, d.story);
        d.real = ReadRecords(run.work + "/real/" + name + ".state");
        d.at = FirstDifference(d.host, d.real);
        const std::vector<std::string> actions = Actions(d.story);
        const size_t at = static_cast<size_t>(d.at);
        const bool recorded = d.at >= 0 && at < actions.size() && at < d.host.size();
        const char* known = nullptr;
        if (recorded && WordMoveKnown(actions[at], d.host[at])) {
            known = WordMoveDifference;
        }
        // A story stopped at a known difference counts its steps up to it.
        const size_t n = known != nullptr                ? at
                         : d.host.size() > d.real.size() ? d.host.size()
                                                         : d.real.size();
        for (size_t s = 0; s < n; ++s) {
            ++steps;
            stepsAgreeing +=
                s < d.host.size() && s < d.real.size() && d.host[s] == d.real[s] ? 1 : 0;
        }
        if (d.at < 0 && !d.host.empty()) {
            ++storiesAgreeing;
        } else if (known != nullptr) {
            ++storiesKnown;
            std::printf("%s: stopped after action %d at a %s\n", name.c_str(), d.at + 1, known);
        } else {
            if (d.at < 0) {
                d.at = 0; // no records at all: the story did not play
            }
            std::printf("%s: the runs differ after action %d\n", name.c_str(), d.at + 1);
            disagreements.push_back(d);
        }
    }
    std::printf("stories agreeing: %d / %d (%d more stopped at a known difference); steps "
                "agreeing: %ld / %ld\n",
                storiesAgreeing, compared, storiesKnown, stepsAgreeing, steps);
    if (!play) {
        for (const Disagreement& d : disagreements) {
            PrintDisagreement(d);
        }
        return disagreements.empty() ? 0 : 1;
    }
    const double deadline = Seconds() + ShrinkSeconds;
    for (size_t i = 0; i < disagreements.size(); ++i) {
        if (static_cast<int>(i) >= MostShrunk) {
            std::printf("(%zu more disagreeing stories not shrunk)\n", disagreements.size() - i);
            break;
        }
        std::printf("\n==== the shortest story found from the one that differs after action %d\n",
                    disagreements[i].at + 1);
        PrintDisagreement(Shrink(run, disagreements[i], static_cast<int>(i), deadline));
    }
    return disagreements.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "generate" && argc == 5) {
        return Generate(std::strtoull(argv[2], nullptr, 10), std::atoi(argv[3]), argv[4]);
    }
    if (verb == "host" && argc == 3) {
        std::string story;
        if (!scenario::ReadFile(argv[2], story)) {
            return 2;
        }
        const std::vector<std::string> records = PlayHost("story", story);
        for (size_t i = 0; i < records.size(); ++i) {
            std::printf("# record %zu\n%s", i + 1, records[i].c_str());
        }
        return 0;
    }
    if (verb == "compare" && argc == 4) {
        return RunAll(0, std::atoi(argv[3]), Run{argv[2], ""});
    }
    if (verb == "run" && argc == 6) {
        return RunAll(std::strtoull(argv[2], nullptr, 10), std::atoi(argv[3]),
                      Run{argv[4], argv[5]});
    }
    std::fprintf(stderr,
                 "usage: %s generate SEED COUNT FOLDER | host STORY | compare WORK COUNT | run "
                 "SEED COUNT WORK COMMAND\n",
                 argv[0]);
    return 2;
}
