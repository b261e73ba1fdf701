// plinkora-levelbot: the whole proof pass, split over worker processes, one CSV line per level.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelbot/LevelBot.h"

namespace levelbot {
namespace {

constexpr int kMainLevels = 1000;
constexpr int kBonusLevels = 100;
// Upper bound for --jobs, so one run never forks more than 64 workers.
constexpr int kMaxJobs = 64;

// One level to play. Its index in the job list is its identity between processes: a worker writes
// that index before its line, and the parent uses it to put the line back in place.
struct Job {
  int level;
  bool bonus;
};

// "3", "1-100" or a comma list of those; false when a number is not one of 1..limit.
bool ParseLevels(const std::string& text, int limit, bool bonus, std::vector<Job>& jobs) {
  std::stringstream list(text);
  for (std::string part; std::getline(list, part, ',');) {
    const size_t dash = part.find('-');
    int from = 0, to = 0;
    try {
      // Without a dash, substr(0, npos) takes the whole part, so "7" gives from = to = 7, and
      // "1-3,7" appends levels 1, 2, 3 and 7.
      from = std::stoi(part.substr(0, dash));
      to = dash == std::string::npos ? from : std::stoi(part.substr(dash + 1));
    } catch (...) {
      // std::stoi throws on an empty piece, as in "1,,3" or "-5", and on a number too large for
      // int.
      return false;
    }
    if (from < 1 || to < from || to > limit) return false;
    for (int n = from; n <= to; ++n) jobs.push_back({n, bonus});
  }
  return true;
}

// The lines of an earlier report, by level.
std::map<std::pair<bool, int>, std::string> ReadReport(const std::string& path) {
  // A file that cannot be opened gives an empty map. Lines that do not parse are dropped, and a
  // later line for the same level replaces an earlier one.
  std::map<std::pair<bool, int>, std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (const auto r = proofcsv::Parse(line)) out[{r->bonus, r->level}] = line;
  return out;
}

int Usage() {
  std::fprintf(stderr,
               "usage: plinkora-levelbot [--main LEVELS] [--bonus LEVELS] [--seed N] [--jobs N] [--out FILE [--update|--retarget]]\n"
               "                         [--assets DIR] [--trace]\n"
               "  plays the levels (LEVELS: 7, 1-100 or a comma list; all main and bonus levels when none is\n"
               "  given) and writes one line each; --update keeps the other lines of FILE,\n"
               "  --retarget also brings their targets and stars to the levels' current targets; --trace tells each shot\n");
  return 2;
}

// The placeholder line for a level without a result: default fields under the level's own key,
// plus a trailing "unloaded" mark. It serves both a level that Play could not start and one whose
// worker left no line.
std::string LostLine(const Job& job) {
  LevelReport r;
  r.bonus = job.bonus;
  r.level = job.level;
  return proofcsv::Line(r) + ",unloaded";
}

// Plays every job-th level from `first`, writing each line as it is done.
void Work(const std::vector<Job>& jobs, size_t first, size_t step, uint32_t seed, const std::string& assets,
          bool trace, std::ostream& out) {
  LevelPlayer player(assets);
  player.trace = trace;
  // With 3 workers, the one with first = 1 takes indexes 1, 4, 7 and so on, so no two workers
  // share a job and neighbouring levels are spread out.
  for (size_t i = first; i < jobs.size(); i += step) {
    const std::optional<LevelReport> report = player.Play(jobs[i].level, jobs[i].bonus, seed);
    // The flush after each level keeps finished lines in the part file even if this process dies
    // on a later one.
    out << i << ' ' << (report ? proofcsv::Line(*report) : LostLine(jobs[i])) << '\n' << std::flush;
  }
}

}  // namespace

// Parses the options, forks the workers, gathers their part files by job index and writes the
// merged report. Returns 2 on bad usage and 1 when a worker, a line or the output file failed. A
// level that is lost or does not load leaves the result at 0.
int RunLevelBot(int argc, char** argv) {
  std::vector<Job> jobs;
  uint32_t seed = 1;
  int workers = 1;
  std::string outFile, assets;
  bool update = false, trace = false, retarget = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that lacks its value matches no branch below and ends in the usage text.
    const bool hasValue = i + 1 < argc;
    if ((a == "--main" || a == "--bonus") && hasValue) {
      const bool bonus = a == "--bonus";
      if (!ParseLevels(argv[++i], bonus ? kBonusLevels : kMainLevels, bonus, jobs)) return Usage();
    } else if (a == "--trace") {
      trace = true;
    } else if (a == "--update") {
      update = true;
    } else if (a == "--retarget") {
      retarget = true;
    } else if (a == "--seed" && hasValue) {
      seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--jobs" && hasValue) {
      workers = std::atoi(argv[++i]);
      // atoi turns text that is not a number into 0, which this range refuses too.
      if (workers < 1 || workers > kMaxJobs) return Usage();
    } else if (a == "--out" && hasValue) {
      outFile = argv[++i];
    } else if (a == "--assets" && hasValue) {
      assets = argv[++i];
    } else {
      return Usage();
    }
  }
  if ((update || retarget) && outFile.empty()) return Usage();
  // Retargeting works on the lines already in the file, so it implies keeping them.
  update = update || retarget;
  // A retarget alone plays nothing.
  if (jobs.empty() && !retarget) {
    for (int n = 1; n <= kMainLevels; ++n) jobs.push_back({n, false});
    for (int n = 1; n <= kBonusLevels; ++n) jobs.push_back({n, true});
  }

  std::vector<std::string> lines(jobs.size());
  const std::string partBase = (outFile.empty() ? std::string("levelbot") : outFile) + ".part";
  std::vector<pid_t> children;
  for (int w = 0; w < workers; ++w) {
    // The parent has built no LevelPlayer yet, so each child sets up its own game world, in a data
    // folder named after its own process id.
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("plinkora-levelbot: fork");
      return 1;
    }
    if (pid == 0) {
      std::ofstream part(partBase + std::to_string(w), std::ios::trunc);
      Work(jobs, static_cast<size_t>(w), static_cast<size_t>(workers), seed, assets, trace, part);
      // Leaves without running the exit handlers or flushing the stdio buffers copied from the
      // parent. The part file's lines are already flushed, and its stream state tells whether a
      // write failed.
      std::_Exit(part ? 0 : 1);
    }
    children.push_back(pid);
  }
  bool failed = false;
  for (pid_t pid : children) {
    int status = 0;
    // A failed worker is only noted, so the others are still waited for and their lines still
    // reach the report.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
  }
  for (int w = 0; w < workers; ++w) {
    const std::string name = partBase + std::to_string(w);
    std::ifstream part(name);
    size_t index = 0;
    // Each part line is "index line": the number is read first, std::ws eats the space, and the
    // rest is the CSV line.
    for (std::string line; part >> index && std::getline(part >> std::ws, line);)
      if (index < lines.size()) lines[index] = line;
    std::remove(name.c_str());
  }
  int won = 0;
  std::string lost;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Still empty means no worker delivered this index.
    if (lines[i].empty()) {
      failed = true;
      lines[i] = LostLine(jobs[i]);
    }
    const std::optional<LevelReport> r = proofcsv::Parse(lines[i]);
    // Bonus levels get a "b" in the summary, so "12 b12" names main level 12 and bonus level 12.
    // Unloaded levels count as lost here.
    if (r && r->won) ++won;
    else lost += (lost.empty() ? "" : " ") + std::string(jobs[i].bonus ? "b" : "") + std::to_string(jobs[i].level);
  }
  std::map<std::pair<bool, int>, std::string> report = update ? ReadReport(outFile) : decltype(report){};
  if (retarget && !report.empty()) {
    // Lines kept from the earlier report follow their levels' current targets.
    LevelPlayer player(assets);
    // This runs before the new lines are merged, since Play already took the current target for
    // those. A line whose level does not load stays as it was.
    for (auto& [key, line] : report) {
      std::optional<LevelReport> r = proofcsv::Parse(line);
      if (r && player.Retarget(*r)) line = proofcsv::Line(*r);
    }
  }
  // New lines replace kept ones with the same key; a level asked for twice keeps its last line.
  for (size_t i = 0; i < lines.size(); ++i) report[{jobs[i].bonus, jobs[i].level}] = lines[i];
  std::ostringstream text;
  text << proofcsv::Header() << '\n';
  // Main levels first, then the bonus levels, each in order.
  for (const auto& [key, line] : report) text << line << '\n';
  if (outFile.empty()) {
    std::cout << text.str();
  } else {
    // Written whole or not at all.
    const std::string tmp = outFile + ".tmp";
    {
      std::ofstream out(tmp, std::ios::trunc);
      out << text.str();
      if (!out) {
        std::fprintf(stderr, "plinkora-levelbot: cannot write %s\n", tmp.c_str());
        return 1;
      }
    }
    // The block above has closed the temporary file. It lies beside the target, so the rename can
    // replace the old report in one step.
    if (std::rename(tmp.c_str(), outFile.c_str()) != 0) {
      std::fprintf(stderr, "plinkora-levelbot: cannot write %s\n", outFile.c_str());
      return 1;
    }
  }
  // The summary goes to stderr, so stdout carries nothing but the CSV when no --out is given.
  std::fprintf(stderr, "plinkora-levelbot: %d of %zu levels won%s%s\n", won, jobs.size(), lost.empty() ? "" : "; lost: ",
               lost.c_str());
  return failed ? 1 : 0;
}

}  // namespace levelbot
