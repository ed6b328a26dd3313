// Definition of the superelement table SUP.
#include "response_statistics/tables/superelement_table.h"

#include "environment/table_schemas.h"

namespace kalbro::response_statistics {

void RSDSUP(std::int32_t& status) {
    environment::DefineTable("SUP", environment::kSuperelementTableText, environment::SuperelementFields(), status);
    status = 0;
}

}  // namespace kalbro::response_statistics
