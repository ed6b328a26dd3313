// Layouts of the model tables of a transferred superelement that the fatigue engine keeps its
// model and results in: MEM, USE, HOT and WNL; DMR, DMD and DMDH of the stress-block method;
// LTD, FLO and LC_SBM of the long-term distributions and fatigue loads. Each definer defines
// its tables, then their fields one by one in the fixed order of the layout (the order is part
// of the model file), inside the definition phase of the current directory.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

// One field: full name ("TAB.FLD"), kind, fixed dimension LAFLD and text length LSFLD (JNONE
// where the kind takes none), and the description text.
struct ResultTableField {
    std::string_view name;
    std::int32_t kind;
    std::int32_t lafld;
    std::int32_t lsfld;
    std::string_view text;
};

struct ResultTable {
    std::string_view name;
    std::string_view text;
    std::span<const ResultTableField> fields;
};

// MEM, USE, HOT, WNL, DMR, DMD, DMDH, LTD, FLO, LC_SBM in this order.
std::span<const ResultTable> ResultTables();
const ResultTable* FindResultTable(std::string_view name);

// The definers; each sets its status to 0 (a refused definition is reported by the database).
void KBTMEM(std::int32_t& status);
void KBTUSE(std::int32_t& status);
void KBTHOT(std::int32_t& status);  // HOT, then WNL
void KBTDMR();
void KBTDMD();                      // DMD, then DMDH
void KBTLTD(std::int32_t& status);
void KBTFLO(std::int32_t& status);
void KBTLCS(std::int32_t& status);

}  // namespace kalbro::fatigue
