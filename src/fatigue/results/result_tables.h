// Layouts of the model tables of a transferred superelement that the fatigue engine keeps its
// model and results in: MEM, USE, HOT and WNL; DMR, DMD and DMDH of the stress-block method;
// LTD, FLO and LC_SBM of the long-term distributions and fatigue loads. Each definer defines
// its tables, then their fields one by one in the fixed order of the layout (the order is part
// of the model file), inside the definition phase of the current directory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "environment/table_schemas.h"

namespace kalbro::fatigue {

// One field and one table of a layout: the schema structs of the environment tables.
using ResultTableField = environment::FieldSchema;
using ResultTable = environment::TableSchema;

// MEM, USE, HOT, WNL, RUN, DMR, DMD, DMDH, LTD, FLO, LC_SBM, then the tables of the result
// directories FS1, FS2, PCS, PDS, MM0, MM1, MM2, MM4, STA, in this order.
std::span<const ResultTable> ResultTables();
const ResultTable* FindResultTable(std::string_view name);

// The definers; each sets its status to 0 (a refused definition is reported by the database).
void KBTMEM(std::int32_t& status);
void KBTUSE(std::int32_t& status);
void KBTHOT(std::int32_t& status);  // HOT, then WNL
void KBTDMR();
void KBTDMD();  // DMD, then DMDH
void KBTLTD(std::int32_t& status);
void KBTFLO(std::int32_t& status);
void KBTLCS(std::int32_t& status);
void KBTRUN(std::int32_t& status);
// The table definitions of the runs (CTB), in the RUN table's directory; defined when a run
// record is first stored with "PUT" (a model may have none).
void KBTCTB(std::int32_t& status);
// The tables of the result directories, one per directory.
void KBDFS1(std::int32_t& status);
void KBDFS2(std::int32_t& status);
void KBDPCS(std::int32_t& status);
void KBDPDS(std::int32_t& status);
void KBDMM0(std::int32_t& status);
void KBDMM1(std::int32_t& status);
void KBDMM2(std::int32_t& status);
void KBDMM4(std::int32_t& status);
void KBDSTA(std::int32_t& status);
// The component-moment table of the long-term directory "directory" (1..20 above longTerm):
// offset a gives component (a-1)/2+1, M0 for odd a and M2 for even a. Status 0.
void KBTCMM(std::int32_t directory, std::int32_t longTerm, std::string_view table, std::int32_t& status);
// Name, moment ("M0"/"M2") and component name of offset 1..20; false outside.
bool ComponentMomentTable(std::int32_t offset, std::string& name, std::string& moment, std::string& component);

}  // namespace kalbro::fatigue
