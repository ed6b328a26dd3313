// kalbro: postprocessor for stochastic fatigue of welded shell and plate structures.
#include "ui/program_entry.h"

int main(int argc, char** argv) { return kalbro::ui::KalbroMain(argc, argv); }
