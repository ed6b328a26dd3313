// The program's own entry, compiled for the whole-program tests under another name, so that a
// test runs the very set-up of the program inside its own process and drives its windows.
#define main KalbroProgramMain
#include "main.cpp"  // NOLINT
#undef main
