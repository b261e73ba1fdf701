/*
 * Passes the command line to RunGame and exits with its code.
 */
#include "app/game/GameEntry.h"

int main(int argc, char** argv) { return game::RunGame(argc, argv); }
