// Definition of the superelement table SUP of the common directory: one record per transferred
// superelement with its type, index, text, hierarchy reference in the results file, database
// directory, date and results-file number. The layout itself is held with the other model
// tables (environment/table_schemas.h), whose superelement directory reads and writes it.
#pragma once

#include <cstdint>

namespace kalbro::response_statistics {

// Defines SUP in the current directory (inside its definition phase). Status always 0.
void RSDSUP(std::int32_t& status);

}  // namespace kalbro::response_statistics
