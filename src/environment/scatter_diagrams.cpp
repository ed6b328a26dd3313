// Installer of the built-in scatter diagrams and the spectrum shape "PDPM1".
#include "environment/scatter_diagrams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "database/database_records.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "ui/callbacks/callback_registry.h"

namespace kalbro::environment {

using namespace kalbro::database;

// Installs the built-in wave scatter diagrams as records of WST and the spectrum shape they refer
// to as a record of FUN. EFWSSD looks up the field addresses once and hands them to InstallDiagram
// for one grid after another; a name that exists already ends the run before the shape is reached,
// and diagrams written earlier in the run stay. StoredSeaStates flattens a grid column by column,
// with the rows inside, and that order is the cell order of the record's parallel arrays.
std::vector<SeaState> StoredSeaStates(const ScatterGrid& grid) {
    std::vector<SeaState> states;
    for (std::size_t column = 0; column < grid.tz.size(); ++column) {
        for (std::size_t row = 0; row < grid.hs.size(); ++row) {
            const float value = grid.Cell(row, column);
            // Empty cells are dropped here, so they take no place in the stored arrays.
            if (value == 0.0f) continue;
            // The divisor turns a cell into a share: a cell of 25 with a divisor of 1000 gives
            // 0.025.
            states.push_back({grid.hs[row], grid.tz[column], value / grid.divisor});
        }
    }
    return states;
}

namespace {

struct Ids {
    std::int32_t table = 0, nam = 0, txt = 0, typ = 0, par = 0, hsi = 0, tzi = 0, prb = 0, spc = 0, spr = 0;
};

// Distinct values of a sequence: a value joins the list when it differs by more than 0.001 from
// every value already there.
std::int32_t DistinctCount(const std::vector<float>& values) {
    // Comparison is with the values kept, not with the neighbour: 1.0, 1.0008, 1.0016 counts 2,
    // because the last is 0.0016 away from 1.0.
    std::vector<float> distinct;
    for (float v : values) {
        bool found = false;
        for (float d : distinct) {
            if (std::fabs(v - d) <= 0.001f) {
                found = true;
                break;
            }
        }
        if (!found) distinct.push_back(v);
    }
    return static_cast<std::int32_t>(distinct.size());
}

// Writes one diagram; false after the message when its name exists already.
bool InstallDiagram(const Ids& w, const ScatterGrid& grid) {
    const std::vector<SeaState> states = StoredSeaStates(grid);
    // Padded to the same 8 characters that are stored below, so that the search compares equal
    // texts.
    const std::string name = support::PadBlank(grid.name, 8);
    std::int32_t position = 0, record = JNOADR;
    // The record address goes in as JNOADR and still holds it when no record has the name.
    DSKEYC(w.table, w.nam, name, position, record);
    if (record != JNOADR) {
        support::MSGPUT("Wave statistics $$$$$$$$$$$$ already exists");
        support::MSGITX(grid.name);
        support::MSGUSE(2);
        return false;
    }
    float total = 0.0f;
    for (const SeaState& s : states) total += s.probability;
    support::MSGPUT("Total probability of the scatter diagram is: $$$$$$G$$$");
    support::MSGIRE(total);
    support::MSGUSE(0);

    std::vector<float> hs, tz, prb;
    for (const SeaState& s : states) {
        hs.push_back(s.hs);
        tz.push_back(s.tz);
        prb.push_back(s.probability);
    }
    // The three cells asked for PAR match the three values written to it further down.
    const std::array<std::int32_t, 1> sizes{3};
    const std::array<std::int32_t, 1> fields{w.par};
    std::int32_t status = 0;
    DEDYRV(w.table, 1, sizes, fields, record, status);
    if (status != 0 || record == JNOADR) return true;  // reported by the database
    std::string text = support::PadBlank(grid.name, 8);
    // Count and length variables are set anew before the calls that take them, so a value changed
    // by one call cannot reach the next.
    std::int32_t length = 8;
    DSCHR1(JPUT, w.table, record, w.nam, text, length);
    text = support::PadBlank(grid.text, 72);
    length = 72;
    DSCHR1(JPUT, w.table, record, w.txt, text, length);
    text = support::PadBlank("SCATTER", 72);
    length = 72;
    DSCHR1(JPUT, w.table, record, w.typ, text, length);
    // Only occupied cells are counted: an Hs row whose cells are all zero adds nothing to the
    // first value.
    std::array<float, 3> par{static_cast<float>(DistinctCount(hs)), static_cast<float>(DistinctCount(tz)), total};
    std::int32_t stored = 3;
    DSRAR1(JPUT, w.table, record, w.par, par, 3, stored);
    std::int32_t n = static_cast<std::int32_t>(states.size());
    // HSI, TZI and PRB must keep equal length and order, since cell i of the three together
    // describes one sea state.
    DEDYAR(JPUT, w.table, record, w.hsi, 1, n, hs);
    n = static_cast<std::int32_t>(states.size());
    DEDYAR(JPUT, w.table, record, w.tzi, 1, n, tz);
    n = static_cast<std::int32_t>(states.size());
    DEDYAR(JPUT, w.table, record, w.prb, 1, n, prb);
    // The shape and spreading names: cell 1 put, every further cell appended.
    std::string spc = support::PadBlank("PDPM1", 8), spr = support::PadBlank("NONE", 8);
    // Three states give one put and two appends, which leaves SPC and SPR with one cell per state
    // like the arrays above. Without states neither field is written.
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::int32_t direction = i == 0 ? JPUT : JAPP;
        n = 1;
        DEDYAC(direction, w.table, record, w.spc, 1, n, TextArray{spc, 8});
        n = 1;
        DEDYAC(direction, w.table, record, w.spr, 1, n, TextArray{spr, 8});
    }
    // Nothing registers this notification; the call has no effect then.
    std::string notice = name;
    std::int32_t callStatus = 0;
    // The status of the notification is not looked at, so it cannot change the outcome of the
    // installation.
    ui::DPCALS("WSSNEW", notice, callStatus);
    return true;
}

// Supplies the FUN record of the name "PDPM1" that the diagrams carry in SPC. It returns no
// status: a failed lookup or creation leaves EFWSSD's result as it is.
void InstallShape() {
    std::int32_t table = 0, nam = 0, typ = 0, par = 0;
    if (LookUpFields({{"FUN.NAM", &nam}, {"FUN.TYP", &typ}, {"FUN.PAR", &par}}, table) != 0) return;
    const std::string name = support::PadBlank("PDPM1", 8);
    std::int32_t position = 0, record = JNOADR;
    DSKEYC(table, nam, name, position, record);
    // Unlike a diagram, a shape that exists already is kept without a message.
    if (record != JNOADR) return;
    const std::array<std::int32_t, 1> sizes{4};
    const std::array<std::int32_t, 1> fields{par};
    std::int32_t status = 0;
    DEDYRV(table, 1, sizes, fields, record, status);
    if (status != 0 || record == JNOADR) return;
    std::string text = name;
    std::int32_t length = 8;
    DSCHR1(JPUT, table, record, nam, text, length);
    text = support::PadBlank("WAV-SHA-PM", 16);
    length = 16;
    DSCHR1(JPUT, table, record, typ, text, length);
}

}  // namespace

void EFWSSD(std::int32_t& status) {
    status = 0;
    Ids w;
    // All WST fields are resolved before the first write, so a failed lookup ends with status 1
    // and no record created.
    if (LookUpFields({{"WST.NAM", &w.nam},
                      {"WST.TXT", &w.txt},
                      {"WST.TYP", &w.typ},
                      {"WST.PAR", &w.par},
                      {"WST.HSI", &w.hsi},
                      {"WST.TZI", &w.tzi},
                      {"WST.PRB", &w.prb},
                      {"WST.SPC", &w.spc},
                      {"WST.SPR", &w.spr}},
                     w.table) != 0) {
        status = 1;
        return;
    }
    for (const ScatterGrid& grid : BuiltInScatterGrids()) {
        // A second run on the same database stops here at the first grid, whose name is then
        // taken.
        if (!InstallDiagram(w, grid)) {
            status = 1;
            return;
        }
    }
    InstallShape();
}

}  // namespace kalbro::environment
