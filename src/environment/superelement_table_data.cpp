// Layout of the superelement table SUP, which the response-statistics tables define first in the
// common directory and the superelement directory reads and writes: its fields in order.
#include "environment/table_schemas.h"

#include "database/model_database.h"

namespace kalbro::environment {

using namespace kalbro::database;

std::span<const FieldSchema> SuperelementFields() {
    static constexpr FieldSchema kFields[] = {
        {"SUP.NAM", JCKEY, JNONE, 16, "Superelement name (JCKEY)"},
        {"SUP.TYP", JIKEY, JNONE, JNONE, "Superelement type (JIKEY)"},
        {"SUP.IDX", JIVAR, JNONE, JNONE, "Superelement index (JIVAR)"},
        {"SUP.TXT", JCVAF, JNONE, 72, "Superelement text (JCVAF)"},
        {"SUP.HIE", JIVAR, JNONE, JNONE, "Superelement hierarchy reference number (JIVAR)"},
        {"SUP.DDS", JIVAR, JNONE, JNONE, "Superelement DS directory JIVAR"},
        {"SUP.DAT", JCVAF, JNONE, 72, "Superelement data (JCVAF)"},
        {"SUP.RIF", JIVAR, JNONE, JNONE, "Results Interface file number (JIVAR)"},
    };
    return kFields;
}

}  // namespace kalbro::environment
