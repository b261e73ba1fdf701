/*
 * Passes the command line to RunLevelBot and exits with its result.
 */
#include "tools/levelbot/LevelBot.h"

int main(int argc, char** argv) { return levelbot::RunLevelBot(argc, argv); }
