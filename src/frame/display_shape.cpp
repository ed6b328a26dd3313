/*
 * Settles how a deformed frame is drawn and finds the extremes of node displacements and member
 * forces. GTCSHP turns the shape text and load case name into a code and record, and for relative
 * scaling asks GETXTR for the largest displacement. GETXTR answers from table XTR when the
 * extremes are stored there; otherwise it runs XTRDIS over the nodes or XTRFRC over the members
 * and stores the outcome. The cache lies in the database directory current at the call, while load
 * case names are looked up in directory 1, so the directory switches must stay paired.
 */
#include "frame/display_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/table_schemas.h"
#include "frame/member_forces.h"
#include "frame/member_positions.h"
#include "frame/node_results.h"
#include "interface_file/record_read.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::frame {

namespace {

using database::JGET;
using database::JNOADR;
using database::JPUT;

// The 14 displacement values are 12 components and two resultants, the 12 force values are
// components alone. kNoLoadCase is distinct from JNOADR: it asks for a walk over the selected load
// cases, not for a missing record.
constexpr std::int32_t kDisplacementValues = 14, kForceValues = 12, kNoLoadCase = -99;
// Check positions of one member must fit in this number, because the position, element and force
// buffers in XTRFRC are all sized from it.
constexpr std::int32_t kPositionRoom = 300;

// The layout of the cache: one record per load case name, with a separate flag and minimum and
// maximum vectors for displacements and for forces. Either half can be filled without the other.
constexpr std::array<environment::FieldSchema, 7> kXtrFields = {{
    {"XTR.NAM", database::JCKEY, database::JNONE, 8, "Loadcase name (JCKEY)"},
    {"XTR.DIS.FLG", database::JIVAR, database::JNONE, database::JNONE, "Displacement extremes computed (JIVAR)"},
    {"XTR.DIS.MIN", database::JRARF, kDisplacementValues, database::JNONE, "Minimum displacements (JRARF)"},
    {"XTR.DIS.MAX", database::JRARF, kDisplacementValues, database::JNONE, "Maximum displacements (JRARF)"},
    {"XTR.FRC.FLG", database::JIVAR, database::JNONE, database::JNONE, "Force extremes computed (JIVAR)"},
    {"XTR.FRC.MIN", database::JRARF, kForceValues, database::JNONE, "Minimum member forces (JRARF)"},
    {"XTR.FRC.MAX", database::JRARF, kForceValues, database::JNONE, "Maximum member forces (JRARF)"},
}};

// The table and field numbers of XTR as found by ResolveXtr. They stay 0 when no single load case
// is given, since GETXTR then skips the cache.
struct XtrFields {
    std::int32_t table = 0, nam = 0, disFlg = 0, disMin = 0, disMax = 0, frcFlg = 0, frcMin = 0, frcMax = 0;
};

// The fields of XTR in the current directory; the table is defined there on first use.
bool ResolveXtr(XtrFields& f) {
    std::int32_t t = 0;
    if (!database::LookUpField("XTR.NAM", f.table, f.nam)) {
        std::int32_t st = 0, current = 0;
        environment::DefineTable("XTR", "Extremes of the load cases (XTR)", kXtrFields, st);
        database::GETDIR(current);
        database::DSDIRU(database::ModelDatabaseUnit(), current, 0, " ", st);
        database::DEDCID(st);
        // Whether the definition succeeded is judged by this second lookup alone; the statuses of
        // the calls above are not examined.
        if (!database::LookUpField("XTR.NAM", f.table, f.nam)) return false;
    }
    // The table number goes to a scratch variable here, so f.table keeps the value found with
    // XTR.NAM.
    database::LookUpField("XTR.DIS.FLG", t, f.disFlg);
    database::LookUpField("XTR.DIS.MIN", t, f.disMin);
    database::LookUpField("XTR.DIS.MAX", t, f.disMax);
    database::LookUpField("XTR.FRC.FLG", t, f.frcFlg);
    database::LookUpField("XTR.FRC.MIN", t, f.frcMin);
    database::LookUpField("XTR.FRC.MAX", t, f.frcMax);
    return true;
}

// Widens the running extremes by one set of values, component by component, so the results can mix
// values from different nodes or positions. The first set is copied instead of compared: with
// values 2 and then 5 the minimum is 2, where comparing with the initial zeros would give 0.
void Extend(std::span<const float> work, std::int32_t n, bool first, std::span<float> minimum,
            std::span<float> maximum) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        if (first) {
            minimum[k] = maximum[k] = work[k];
        } else {
            minimum[k] = std::min(minimum[k], work[k]);
            maximum[k] = std::max(maximum[k], work[k]);
        }
    }
}

// Posts a headline and a line whose two $ fields take the routine name and the status, supplied in
// that order.
void ErrorReturn(std::string_view headline, std::string_view routine, std::int32_t status) {
    support::MSGPUT(headline);
    support::MSGPUT("Error return from $$$$$$$ = $$$$$$");
    support::MSGITX(routine);
    support::MSGIIN(status);
    support::MSGUSE(1);
}

}  // namespace

// Works out the shape code and load case record first, then the scale. An illegal shape or an
// unusable name still fills both results, with code 0 and the plain factor as scale, so a caller
// can draw the original shape.
void GTCSHP(std::string_view shape, std::string_view loadCase, std::string_view scaleType, float modelSize,
            float factor, float phase, std::string_view option, std::span<std::int32_t, 2> shapeResult,
            std::span<float, 2> scaleResult, std::int32_t& status) {
    status = 0;
    std::int32_t code = 0, record = JNOADR;
    const char letter = shape.empty() ? ' ' : shape[0];
    const bool linear = !option.empty() && option[0] == 'L';
    if (letter == 'D' || letter == 'O') {
        // The codes pair up: D gives 1 or 3, O gives 2 or 4, the lower one with option L. So "O"
        // with "L" gives 2 and "D" with any other option gives 3.
        code = letter == 'D' ? (linear ? 1 : 3) : (linear ? 2 : 4);
        std::int32_t saved = 0, st = 0;
        database::GETDIR(saved);
        database::SETDIR(1, st);
        std::int32_t res = 0, nam = 0;
        const bool named = database::LookUpField("RES.NAM", res, nam);
        const std::string_view stripped = support::TrimBlank(loadCase);
        if (stripped.empty()) {
            support::MSGPUT("Blank loadcase name specified.");
            support::MSGUSE(1);
            code = 0;
            status = -2;
        } else {
            // Names are looked up as 8 characters filled with blanks on the left, and longer ones
            // are cut to their first 8. "LC1" is searched as five blanks and LC1.
            const std::string key =
                support::RightJustified(stripped.substr(0, std::min<std::size_t>(8, stripped.size())), 8);
            std::int32_t position = 0;
            if (named) database::DSKEYC(res, nam, key, position, record);
            if (record == JNOADR) {
                support::MSGPUT("Loadcase $$$$$$$$ does not exist.");
                support::MSGITX(key);
                support::MSGUSE(1);
                code = 0;
                status = -2;
            }
        }
        database::SETDIR(saved, st);
    } else if (letter != 'N') {
        support::MSGPUT("GTCSHP: Illegal DISSHP =");
        support::MSGADD(1, shape);
        support::MSGADD(0, ", assuming original shape display.");
        support::MSGUSE(1);
        status = -1;
    }
    shapeResult[0] = code;
    shapeResult[1] = record;
    float scale = factor;
    // Without a record there is nothing to scale by, so the relative type has no effect for shape
    // N or a failed lookup.
    if (record != JNOADR && !scaleType.empty() && scaleType[0] == 'R') {
        std::array<float, kDisplacementValues> values{};
        std::int32_t n = 0, st = 0;
        GETXTR(record, "N-DISP", "MAX-ABS", kDisplacementValues, values, n, st);
        // A failed computation leaves the factor as the scale.
        const float d = st == 0 ? std::max(values[12], values[13]) : 0.0F;
        // Makes the largest displacement appear as a tenth of the model size times the factor.
        // With model size 50, factor 1 and displacement 0.02 the scale is 250, and 250 times 0.02
        // is 5. The test on d avoids a division by zero for an undisplaced model.
        if (d > 0.0F) scale = 0.1F * modelSize * factor / d;
    }
    scaleResult[0] = scale;
    scaleResult[1] = phase;
}

// Delivers one vector of extremes, computed on the first request for a load case and taken from
// XTR afterwards. Once a flag is 1 the stored values are returned without looking at the results
// file again.
void GETXTR(std::int32_t loadCase, std::string_view kind, std::string_view option, std::int32_t capacity,
            std::span<float> values, std::int32_t& count, std::int32_t& status) {
    status = 0;
    count = 0;
    std::string name(8, ' ');
    {
        std::int32_t saved = 0, st = 0;
        // The name is fetched from RES in directory 1, but the caller's directory must be back
        // before ResolveXtr runs, as that is where XTR is looked up and defined.
        database::GETDIR(saved);
        database::SETDIR(1, st);
        std::int32_t res = 0, nam = 0;
        if (loadCase != kNoLoadCase && database::LookUpField("RES.NAM", res, nam) && loadCase != JNOADR) {
            std::int32_t length = 8;
            database::DSCHR1(JGET, res, loadCase, nam, name, length);
        }
        database::SETDIR(saved, st);
    }
    const std::string_view k = support::TrimBlankRight(kind), o = support::TrimBlankRight(option);
    const bool displacements = k == "N-DISP", forces = k == "E-FORC";
    if (!displacements && !forces) return;
    // No single load case: the node displacements have no meaning, nothing is delivered.
    if (displacements && loadCase == kNoLoadCase) {
        status = 1;
        return;
    }
    XtrFields f;
    std::int32_t record = JNOADR;
    if (loadCase != kNoLoadCase) {
        if (!ResolveXtr(f)) {
            status = 1;
            return;
        }
        std::int32_t position = 0;
        // The cache is keyed by load case name, not by record number, so a load case that keeps
        // its name finds its stored values again.
        database::DSKEYC(f.table, f.nam, name, position, record);
        if (record == JNOADR) {
            std::int32_t st = 0, zero = 0, length = 8;
            database::DSRECN(f.table, record, st);
            if (record == JNOADR) {
                status = 1;
                return;
            }
            database::DSCHR1(JPUT, f.table, record, f.nam, name, length);
            // Both flags are written as 0 in a new record, so neither half counts as computed
            // until its vectors are stored.
            database::DSINT2(JPUT, f.table, record, f.disFlg, zero, f.frcFlg, zero);
        }
    }
    const std::int32_t length = displacements ? kDisplacementValues : kForceValues;
    std::array<float, kDisplacementValues> minimum{}, maximum{};
    std::int32_t flag = 0;
    const std::int32_t flagField = displacements ? f.disFlg : f.frcFlg;
    const std::int32_t minField = displacements ? f.disMin : f.frcMin, maxField = displacements ? f.disMax : f.frcMax;
    // With no single load case there is no record: the flag stays 0, the extremes are computed on
    // each call and nothing is stored.
    if (record != JNOADR) database::DSINT1(JGET, f.table, record, flagField, flag);
    if (flag == 0) {
        std::int32_t n = 0, st = 0;
        if (displacements) {
            XTRDIS(loadCase, length, minimum, maximum, n, st);
        } else {
            // XTRFRC takes the load case by reference and overwrites it while walking a selection,
            // so it is given a copy.
            std::int32_t lc = loadCase;
            XTRFRC(lc, length, minimum, maximum, n, st);
        }
        if (st != 0) {
            ErrorReturn(displacements ? "GETXTR: Error calculating min/max displacements."
                                      : "GETXTR: Error calculating force diagram.",
                        displacements ? "XTRDIS" : "XTRFRC", st);
            status = 1;
            return;
        }
        if (record != JNOADR) {
            std::int32_t stored = length, one = 1;
            database::DSRAR1(JPUT, f.table, record, minField, minimum, length, stored);
            stored = length;
            database::DSRAR1(JPUT, f.table, record, maxField, maximum, length, stored);
            // The flag is set last, after both vectors. A failed computation returns before this
            // point, so the flag stays 0 and the next call computes again.
            database::DSINT1(JPUT, f.table, record, flagField, one);
        }
    } else {
        std::int32_t n = 0;
        database::DSRAR1(JGET, f.table, record, minField, minimum, length, n);
        database::DSRAR1(JGET, f.table, record, maxField, maximum, length, n);
    }
    const std::int32_t n = std::min({std::max(capacity, 0), length, static_cast<std::int32_t>(values.size())});
    // A short capacity still delivers its first values but reports status 1, and GTCSHP treats
    // that like a failure.
    if (capacity < length) status = 1;
    count = n;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        if (o == "MIN")
            values[i] = minimum[i];
        else if (o == "MAX")
            values[i] = maximum[i];
        else if (o == "MAX-ABS")
            values[i] = std::max(std::fabs(minimum[i]), std::fabs(maximum[i]));
    }
}

// Reads each node's results for the load case, adds two resultants and widens the extremes with
// them.
void XTRDIS(std::int32_t loadCase, std::int32_t capacity, std::span<float> minimum, std::span<float> maximum,
            std::int32_t& count, std::int32_t& status) {
    status = 0;
    count = 0;
    int nodes = 0, references = 0, st = 0;
    std::array<int, 3> highest{};
    interface_file::GNRC73("GNODE", nodes, highest, references, st);
    if (st != 0 || nodes < 1) {
        status = -2;
        return;
    }
    const std::int32_t n = std::min({std::max(capacity, 0), kDisplacementValues,
                                     static_cast<std::int32_t>(std::min(minimum.size(), maximum.size()))});
    if (capacity < kDisplacementValues) status = 1;
    count = n;
    std::array<float, kDisplacementValues> low{}, high{};
    bool first = true;
    for (int node = 1; node <= nodes; ++node) {
        std::array<float, 6> real{};
        std::array<float, 12> complex{};
        std::array<char, 8> name{};
        std::int32_t type = 0, complexFlag = 0, rs = 0;
        FWNRLC(node, loadCase, 1, type, complexFlag, name, real, complex, rs);
        // A positive status skips the node, whereas a negative one ends the scan with status -1
        // and the extremes found so far.
        if (rs > 0) continue;
        if (rs < 0) {
            status = -1;
            break;
        }
        std::array<float, kDisplacementValues> work{};
        if (complexFlag != 0)
            std::copy(complex.begin(), complex.end(), work.begin());
        else
            std::copy(real.begin(), real.end(), work.begin());
        // Resultants of components 0 to 2 and 6 to 8: 3, 4, 0 gives 5. Real results fill just the
        // first six values, so the second resultant is then 0. Their extremes are taken node by
        // node, because they cannot be derived from the component extremes.
        work[12] = std::sqrt(work[0] * work[0] + work[1] * work[1] + work[2] * work[2]);
        work[13] = std::sqrt(work[6] * work[6] + work[7] * work[7] + work[8] * work[8]);
        // All 14 values are tracked even when fewer are asked for; the capacity matters only in
        // the final copy.
        Extend(work, kDisplacementValues, first, low, high);
        first = false;
    }
    // Every node skipped: the extremes are zeros.
    std::copy_n(low.begin(), n, minimum.begin());
    std::copy_n(high.begin(), n, maximum.begin());
}

void XTRFRC(std::int32_t& loadCase, std::int32_t capacity, std::span<float> minimum, std::span<float> maximum,
            std::int32_t& count, std::int32_t& status) {
    status = 0;
    const std::int32_t n = std::min(
        {std::max(capacity, 0), kForceValues, static_cast<std::int32_t>(std::min(minimum.size(), maximum.size()))});
    if (capacity < kForceValues) status = 1;
    count = n;
    // Decided once before the loop, because the walk overwrites loadCase with real records.
    // Testing loadCase again for the second member would take the last record as a single load
    // case.
    const bool walk = loadCase == kNoLoadCase;
    std::int32_t directory = 0;
    database::GETDIR(directory);
    std::int32_t selection = 0;
    environment::EFMSEL("     ALL", selection);
    if (selection != 0) {
        status = selection;
        return;
    }
    std::array<float, kForceValues> low{}, high{};
    bool first = true, failed = false;
    std::vector<float> positions(kPositionRoom), coordinates(kPositionRoom);
    std::vector<std::int32_t> elements(kPositionRoom);
    std::vector<float> real(6 * kPositionRoom), complex(12 * kPositionRoom);
    // Adds the forces of one member under one load case to the extremes and returns false when
    // they cannot be read. The parameter count is this member's number of positions and hides the
    // output of the same name.
    auto readCase = [&](std::int32_t member, std::int32_t count, std::int32_t lc) {
        std::int32_t type = 0, complexFlag = 0, st = 0;
        std::array<char, 8> name{};
        FWMFLC(count, elements, coordinates, member, lc, type, complexFlag, name, real, complex, st);
        if (st != 0) return false;
        for (std::size_t p = 0; p < static_cast<std::size_t>(count); ++p) {
            std::array<float, kForceValues> work{};
            // Flags 0 and 3 use the 6 real values of the position and leave the other six zero;
            // any other flag uses the 12 complex values.
            if (complexFlag == 0 || complexFlag == 3)
                std::copy_n(real.begin() + static_cast<std::ptrdiff_t>(6 * p), 6, work.begin());
            else
                std::copy_n(complex.begin() + static_cast<std::ptrdiff_t>(12 * p), 12, work.begin());
            Extend(work, kForceValues, first, low, high);
            first = false;
        }
        return true;
    };
    for (;;) {
        std::int32_t member = JNOADR;
        database::GSMNXT(member);
        if (member == JNOADR) break;
        std::int32_t number = 0;
        FWMCHP(member, number, positions);
        // A member without check positions has no forces to look at.
        if (number < 1) continue;
        // Must come before readCase, which uses the elements and coordinates filled in here for
        // this member.
        FWMPOS(member, number, positions, elements, coordinates);
        if (!walk) {
            failed = !readCase(member, number, loadCase);
        } else {
            std::int32_t st = 0;
            // The load case walk is started afresh for each member and closed by FWLCEN, also
            // after a failed read, before the next member is taken.
            FWLCST(" ", st);
            if (st < 0) break;
            for (;;) {
                std::int32_t address = JNOADR;
                FWLCNX(address);
                if (address == JNOADR) break;
                loadCase = address;
                std::int32_t ds = 0;
                // Puts back the directory that was current on entry before the forces of this load
                // case are read.
                database::SETDIR(directory, ds);
                failed = !readCase(member, number, address);
                if (failed) break;
            }
            FWLCEN();
        }
        if (failed) {
            status = -1;
            break;
        }
    }
    database::GSMEND();
    // After a failed read the caller's minimum and maximum are left untouched; the partial
    // extremes are not handed out.
    if (failed) return;
    std::copy_n(low.begin(), n, minimum.begin());
    std::copy_n(high.begin(), n, maximum.begin());
}

void ResetDisplayShape() {}

}  // namespace kalbro::frame
