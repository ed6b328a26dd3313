// The picture comparison of the drivers' tests, under the names they use: the one in the common
// helpers (common/png_pictures.h).
#pragma once

#include "common/png_pictures.h"

namespace kalbro::graphics::drivers::testing {

using testing_support::DifferingShare;
using testing_support::HavePng;
using testing_support::Picture;
using testing_support::ReadPng;

}  // namespace kalbro::graphics::drivers::testing
