#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

enum class SourceKind { Main, Bonus, Block };

// Checks one level or block text: first the record rules the game's reader
// applies, then our content rules (board geometry, anchors, fixed pieces,
// values, colours). Returns the problems found; empty means it passes.
// expectedNumber 0 takes the number from the record itself.
std::vector<std::string> CheckSource(SourceKind kind, std::string_view text, int expectedNumber = 0);

// Checks a whole level folder as the generator writes it: chapter1..chapter10,
// colorful and mode, each complete and with nothing else in it.
// Prints every problem and returns how many there were.
int CheckLevelFolder(const std::string& dir);

} // namespace levelgen
