#pragma once
// The game's entry, shared by the executable and the scenario tests.
namespace game {

// Parses the flags, sets up the run (log file, seed, clock, first scene), runs the main loop and
// shuts the world down. Returns the process exit code: 0, or 2 for bad flags.
int RunGame(int argc, char** argv);

}  // namespace game
