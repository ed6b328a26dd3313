// The schema routines of the environment and results tables.
#include "environment/table_schemas.h"

#include "database/model_database.h"

namespace kalbro::environment {

using namespace kalbro::database;

// The match is exact, over ModelTableSchemas in order. The returned pointer refers into that span
// rather than to a copy, so callers have to handle nullptr but own nothing.
const TableSchema* FindTableSchema(std::string_view name) {
    for (const TableSchema& table : ModelTableSchemas()) {
        if (table.name == name) return &table;
    }
    return nullptr;
}

// Status is set to 0 only at the end, whatever the definition calls did. The order of fields
// becomes the order of definition, so reordering a layout changes the table.
void DefineTable(std::string_view name, std::string_view text, std::span<const FieldSchema> fields,
                 std::int32_t& status) {
    std::int32_t idtab = 0;
    DSTAB(idtab, name, JINIT, text);
    for (const FieldSchema& field : fields) {
        std::int32_t idfld = 0;
        if (field.kind == JIARD || field.kind == JRARD || field.kind == JCARD) {
            // Dynamic kinds take no dimension, text length or key index, so lafld and lsfld are
            // ignored here and the key handling below is skipped.
            DEDYFD(idfld, field.name, field.kind, field.text);
            continue;
        }
        const bool key = IsKeyKind(field.kind);
        // Declared inside the loop, so each key field starts again from 0 and no index number
        // carries over from the field before.
        std::int32_t iktab = key ? 0 : JNONE;
        DSFLD(idfld, field.name, field.kind, iktab, key ? 1000 : JNONE, field.lafld, field.lsfld, field.text);
    }
    status = 0;
}

namespace {
// A name without a layout defines nothing and still gives status 0, so the literals passed below
// must match the layout names exactly.
void DefineNamed(std::string_view name, std::int32_t& status) {
    const TableSchema* table = FindTableSchema(name);
    status = 0;
    if (table != nullptr) DefineTable(table->name, table->text, table->fields, status);
    status = 0;
}
}  // namespace

void EFSRIF(std::int32_t& status) { DefineNamed("RIF", status); }
void EFSLST(std::int32_t& status) { DefineNamed("LST", status); }
void EFSRES(std::int32_t& status) { DefineNamed("RES", status); }
void EFSFUN(std::int32_t& status) { DefineNamed("FUN", status); }
void EFSDWD(std::int32_t& status) { DefineNamed("DWD", status); }
void EFSFWD(std::int32_t& status) { DefineNamed("FWD", status); }
void EFSSNC(std::int32_t& status) { DefineNamed("SNC", status); }
void EFSWST(std::int32_t& status) { DefineNamed("WST", status); }
// EQD is not among the layouts DefineNamed searches, so its text and fields are handed over
// directly.
void EFSEQD(std::int32_t& status) {
    DefineTable("EQD", kEarthquakeTableText, EarthquakeDirectionFields(), status);
    status = 0;
}
void EFSMAT(std::int32_t& status) { DefineNamed("MAT", status); }
void EFSJNT(std::int32_t& status) { DefineNamed("JNT", status); }
void EFSPOS(std::int32_t& status) { DefineNamed("POS", status); }

}  // namespace kalbro::environment
