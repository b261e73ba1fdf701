#pragma once
// The game's entry, shared by the executable and the scenario tests.
namespace game {
int RunGame(int argc, char** argv);
}
