// Definition of the superelement table SUP.
#include "response_statistics/superelement_table.h"

namespace kalbro::response_statistics {

void RSDSUP(std::int32_t& status) {
    environment::DefineTable("SUP", kSuperelementTableText, SuperelementFields(), status);
    status = 0;
}

}  // namespace kalbro::response_statistics
