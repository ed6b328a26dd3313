// The menu of the whole-program runs on hydrodynamic results: the built-in menu with FILE READ of
// the response statistics offered (a File item and its dialog) and the hidden SELECT DATA-SET and
// DEFINE PRESENTATION shown.
#pragma once

#include <string>

namespace kalbro::application::program_test {

std::string MenuWithFileRead();

}  // namespace kalbro::application::program_test
