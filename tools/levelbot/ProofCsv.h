#pragma once
// One line of the level proof (assets-src/levels/proof.csv): what the simulated player did on a
// level. Shared by the player that writes it and the level generator that reads it, which links
// nothing of the game, so this header stands alone.
//   kind,level,result,shots,score,target,stars,balls,margin
//   main,12,won,9,2340,2100,3,270,4
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace proofcsv {

struct ProofLine {
  bool bonus = false;
  int level = 0;
  bool won = false;
  int shots = 0;
  int score = 0;
  int target = 0;
  int stars = 0;   // 0 for a lost level
  int balls = 0;   // balls shot over the whole level
  int margin = 0;  // rows left before the dead line at the closest turn end; 0 when lost
};

inline std::string Header() { return "kind,level,result,shots,score,target,stars,balls,margin"; }

inline std::string Line(const ProofLine& r) {
  std::ostringstream s;
  s << (r.bonus ? "bonus" : "main") << ',' << r.level << ',' << (r.won ? "won" : "lost") << ',' << r.shots << ','
    << r.score << ',' << r.target << ',' << r.stars << ',' << r.balls << ',' << r.margin;
  return s.str();
}

// None for the header or a line that is not a report line.
inline std::optional<ProofLine> Parse(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream s(line);
  for (std::string cell; std::getline(s, cell, ',');) f.push_back(cell);
  if (f.size() < 9 || (f[0] != "main" && f[0] != "bonus") || (f[2] != "won" && f[2] != "lost")) return std::nullopt;
  ProofLine r;
  try {
    r.bonus = f[0] == "bonus";
    r.level = std::stoi(f[1]);
    r.won = f[2] == "won";
    int* numbers[] = {&r.shots, &r.score, &r.target, &r.stars, &r.balls, &r.margin};
    for (size_t i = 0; i < std::size(numbers); ++i) *numbers[i] = std::stoi(f[3 + i]);
  } catch (...) {
    return std::nullopt;
  }
  return r;
}

}  // namespace proofcsv
