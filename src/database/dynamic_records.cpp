// Records with dynamic array fields: created with every dynamic field's pointer empty, deleted
// together with the chunk records their pointers reach. Which fields of a table are dynamic is
// found through the dictionary entries of the table's fields (ID.TBL), walked in creation order
// from the table's first field entry.
#include <array>
#include <cstdint>

#include "database/database_records.h"
#include "database/record_internals.h"

namespace kalbro::database {

namespace {

bool DynamicKindCode(std::int32_t kind) { return kind == JIARD || kind == JRARD || kind == JDARD || kind == JCARD; }

// Calls `act`(field, kind) for each dynamic field of the table.
template <typename Act>
void EachDynamicField(std::int32_t idtab, Act act) {
    std::int32_t idTable = 0, tblField = 0, kind = 0, status = 0;
    DSIDNM("ID.TBL", idTable, tblField, kind, status);
    if (status != 0) return;
    std::int32_t record = JNOADR;
    DEIDFF(idtab, record);
    while (record != JNOADR) {
        std::array<std::int32_t, 3> tbl{};
        std::int32_t n2 = 0;
        DSIAR1(JGET, idTable, record, tblField, tbl, 3, n2);
        if (tbl[0] != idtab) break;
        if (DynamicKindCode(tbl[2])) act(tbl[1], tbl[2]);
        DSADAD(idTable, JALLNX, record);
    }
}

}  // namespace

void DEDYRN(std::int32_t idtab, std::int32_t& iarec, std::int32_t& istat) {
    istat = 0;
    DSRECN(idtab, iarec, istat);
    if (istat != 0) {
        iarec = JNOADR;
        return;
    }
    const std::int32_t record = iarec;
    EachDynamicField(idtab, [&](std::int32_t field, std::int32_t kind) { DEDYIF(idtab, field, record, kind); });
}

void DEDYRV(std::int32_t idtab, std::int32_t nvfld, std::span<const std::int32_t> aszfld,
            std::span<const std::int32_t> aidfld, std::int32_t& iarec, std::int32_t& istat) {
    iarec = JNOADR;
    istat = 0;
    std::int32_t status = 0;
    DSRECV(idtab, nvfld, aszfld, aidfld, iarec, status);
    if (status != 0) {
        istat = status;
        iarec = JNOADR;
        return;
    }
    const std::int32_t record = iarec;
    EachDynamicField(idtab, [&](std::int32_t field, std::int32_t kind) { DEDYIF(idtab, field, record, kind); });
}

void DEDYRD(std::int32_t idtab, std::int32_t iarec) {
    EachDynamicField(idtab, [&](std::int32_t field, std::int32_t) { DEDYCL(idtab, iarec, field); });
    std::int32_t status = 0;
    DSRECD(idtab, iarec, status);
}

}  // namespace kalbro::database
