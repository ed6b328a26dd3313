// Services the interface-file folder takes from folders above it, filled at
// start-up and by tests.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::interface_file {

struct InterfaceFileServices {
  // C = A B in single precision, A of l x m, B of m x n, C of l x n, all stored
  // column by column; returns 0 or a negative status.
  std::int32_t (*MXMULT)(std::span<const float> a, std::span<const float> b, std::span<float> c, std::int32_t l,
                         std::int32_t m, std::int32_t n) = nullptr;
};

InterfaceFileServices& interface_file_services();

// Fills the services table of the file layer with the entries of this folder:
// the data-group provider, VQFOPT, VQFSNO, DHSHOOK and TIRMAXD.
void install_file_layer_services();

}  // namespace kalbro::interface_file
