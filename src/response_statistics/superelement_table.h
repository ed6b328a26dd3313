// The superelement table SUP of the common directory: one record per transferred superelement
// with its type, index, text, hierarchy reference in the results file, database directory, date
// and results-file number.
#pragma once

#include <cstdint>
#include <span>

#include "environment/table_schemas.h"

namespace kalbro::response_statistics {

inline constexpr std::string_view kSuperelementTableText = "Superelement table name is SUP";

// The eight fields of SUP in the order of their definition.
std::span<const environment::FieldSchema> SuperelementFields();

// Defines SUP in the current directory (inside its definition phase). Status always 0.
void RSDSUP(std::int32_t& status);

}  // namespace kalbro::response_statistics
