// Layout of the superelement table SUP: its fields in the order in which they are defined.
#include "response_statistics/superelement_table.h"

#include "database/model_database.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

std::span<const environment::FieldSchema> SuperelementFields() {
    // The array is static because the returned span only points at it and must stay valid after
    // the return. The fourth entry is 16 for SUP.NAM, 72 for SUP.TXT and SUP.DAT, and JNONE for
    // the rest. Reordering the rows changes the order in which the fields are defined.
    static constexpr environment::FieldSchema kFields[] = {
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

}  // namespace kalbro::response_statistics
