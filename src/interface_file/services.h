// The services this folder gives the file layer below it.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::interface_file {

// Fills the services table of the file layer with the entries of this folder:
// the data-group provider, VQFOPT, VQFSNO, DHSHOOK and TIRMAXD.
void install_file_layer_services();

}  // namespace kalbro::interface_file
