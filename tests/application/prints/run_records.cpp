/*
 * Fills the open model directly through the database layer, so that prints have a run to show
 * although no fatigue check is executed. Both writers first collect members, then have PutRun
 * store the run record, and put the address it returns into every USE record; the hotspot writer
 * also creates its HOT records before the run, because each USE record points back to one. New
 * records start from JNOADR and get their address from DSRECN. Values follow from the loop index
 * alone, so a test can predict them.
 */
#include "application/prints/run_records.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {

namespace {

namespace db = kalbro::database;

// Returns the field id and sets `table` to the field's table. The Put helpers throw that table
// away, since their caller passes it; the writers call Id for the table alone.
std::int32_t Id(const char* name, std::int32_t& table) { return db::LookUpFieldId(name, table); }

// The text is padded to `length` in a local copy, so callers can pass short literals.
void PutText(std::int32_t table, std::int32_t record, const char* field, std::string_view text, std::int32_t length) {
    std::int32_t t = 0, len = length;
    std::string value = support::PadBlank(text, static_cast<std::size_t>(length));
    db::DSCHR1(db::JPUT, table, record, Id(field, t), value, len);
}
void PutInt(std::int32_t table, std::int32_t record, const char* field, std::int32_t value) {
    std::int32_t t = 0;
    db::DSINT1(db::JPUT, table, record, Id(field, t), value);
}
void PutReal(std::int32_t table, std::int32_t record, const char* field, float value) {
    std::int32_t t = 0;
    db::DSREA1(db::JPUT, table, record, Id(field, t), value);
}
// Takes the vector by value, so a temporary or braced list can be passed; its size gives both
// counts of the call.
void PutReals(std::int32_t table, std::int32_t record, const char* field, std::vector<float> values) {
    std::int32_t t = 0, count = static_cast<std::int32_t>(values.size());
    db::DSRAR1(db::JPUT, table, record, Id(field, t), values, count, count);
}

// The usage factor of the k-th element (from 0): spread over 0 to 1.2, not in element order.
float UsageOf(std::int32_t k, std::int32_t n) {
    // With n = 168, k = 1 gives 1.2 * 37 / 168 = 0.264 and k = 5 gives 1.2 * 17 / 168 = 0.121,
    // because 185 wraps round to 17. The factors are all different unless n is a multiple of 37;
    // 1.2 itself is not reached. n must not be 0.
    return 1.2f * static_cast<float>((k * 37) % n) / static_cast<float>(n);
}

// The member records of the current directory in table order (at most `limit` when not 0), with
// their names.
std::vector<std::pair<std::int32_t, std::string>> Members(std::size_t limit) {
    std::vector<std::pair<std::int32_t, std::string>> members;
    std::int32_t memTable = 0;
    const std::int32_t memName = Id("MEM.NAM", memTable);
    std::int32_t record = db::JNOADR;
    // Each DSADAD call moves `record` on from the address it holds, starting at JNOADR; an address
    // of 0 or less ends the walk.
    for (db::DSADAD(memTable, db::JALLNX, record); record > 0 && (limit == 0 || members.size() < limit);
         db::DSADAD(memTable, db::JALLNX, record)) {
        std::string name(8, ' ');
        std::int32_t len = 8;
        db::DSCHR1(db::JGET, memTable, record, memName, name, len);
        members.emplace_back(record, name);
    }
    return members;
}

// The run record as a run writes it; its address (0 when not written).
std::int32_t PutRun(fatigue::RunRecordFields& run, const char* checkKind) {
    // The reset comes before the settings, so nothing of an earlier run in the same process
    // carries over into this one.
    fatigue::RunStateReset();
    fatigue::RunState& rs = fatigue::TheRunState();
    rs.CheckKind = checkKind;
    rs.CheckSide = "TOP     ";
    rs.WnlSectorOption = 1;
    run.code = support::PadBlank("SPECTRAL", 20);
    run.type = support::PadBlank("FATIGUE", 16);
    run.method = support::PadBlank("Spectral moments", 20);
    run.referenceSystem = support::PadBlank("CURRENT-SUPERELEMENT", 72);
    run.failLevel = 1.0f;
    std::int32_t st = 0;
    fatigue::KBRUNR("PUT", run, st);
    // Success is judged by the address left in the run state, not by `st`; a negative address
    // becomes 0, so callers need a single test.
    return std::max(fatigue::TheRunState().RunRecordAddress, 0);
}

}  // namespace

// A negative limit counts as 0 and so takes all members. If a USE record cannot be created, the
// loop stops and the pairs written so far are returned, in member table order with names trimmed.
std::vector<std::pair<std::string, float>> WriteElementRun(bool badPosition, std::int32_t limit) {
    std::vector<std::pair<std::string, float>> written;
    fatigue::RunRecordFields run;
    run.name = "R1";
    run.description = support::PadBlank("Demo run of the stiffened panel", 72);
    run.checkPosition = support::PadBlank("STRS-PNT", 15);
    run.spectra[0] = support::PadBlank("Pierson-Moskowitz", 20);
    run.designLife = 20.0f;
    const std::int32_t address = PutRun(run, "ELEMENT ");
    if (address <= 0) return written;
    const auto members = Members(static_cast<std::size_t>(std::max(limit, 0)));
    std::int32_t useTable = 0, st = 0;
    Id("USE.RUN", useTable);
    const std::int32_t n = static_cast<std::int32_t>(members.size());
    for (std::int32_t k = 0; k < n; ++k) {
        const std::string& name = members[static_cast<std::size_t>(k)].second;
        std::int32_t use = db::JNOADR;
        db::DSRECN(useTable, use, st);
        if (use <= 0) break;
        const float u = UsageOf(k, n);
        // The usage factor in millionths, cut to an integer: 0.2642857 becomes 264285, and USE.SSI
        // below gets half of it, 132142.
        const std::int32_t key = static_cast<std::int32_t>(u * 1.0e6f);
        const float cyc = 1.0e7f + 1000.0f * static_cast<float>(k);
        PutInt(useTable, use, "USE.RUN", address);
        PutText(useTable, use, "USE.FCP", "STRS-PNT", 15);
        PutText(useTable, use, "USE.MEM", name, 8);
        PutText(useTable, use, "USE.SNC", "DNV-C", 16);
        PutInt(useTable, use, "USE.POS", badPosition && k == 0 ? 99 : 1 + k % 4);
        PutInt(useTable, use, "USE.INT", key);
        PutInt(useTable, use, "USE.SRF", 0);
        PutInt(useTable, use, "USE.SSM", 1 + k % 16);
        PutInt(useTable, use, "USE.SSI", key / 2);
        PutReal(useTable, use, "USE.REA", u);
        PutReal(useTable, use, "USE.CYC", cyc);
        PutReal(useTable, use, "USE.SSU", u / 2.0f);
        PutReal(useTable, use, "USE.SSC", cyc / 10.0f);
        // Every third record, from the first, holds three zero factors; the others hold 1.25, 1.5
        // and 1.
        const float scf = k % 3 == 0 ? 0.0f : 1.0f;
        PutReals(useTable, use, "USE.SCF", {1.25f * scf, 1.5f * scf, scf});
        std::vector<float> thc(10, 1.0f);
        // The entry that differs from 1 matches the check point written above, 1 + k % 4: k = 5
        // has point 2 and puts 1.1 in the second entry.
        thc[static_cast<std::size_t>((k % 4))] = k % 2 == 0 ? 0.95f : 1.1f;
        PutReals(useTable, use, "USE.THC", thc);
        written.emplace_back(std::string(support::TrimBlank(name)), u);
    }
    return written;
}

// Needs three members per hotspot: two hotspots with five members return false before anything is
// written. A later false leaves the records made up to then in the model. `usage` is called once
// per point and must not be null.
bool WriteHotspotRun(const std::string& name, std::int32_t hotspots, float (*usage)(std::int32_t, std::int32_t)) {
    const auto members = Members(static_cast<std::size_t>(3 * hotspots));
    if (hotspots <= 0 || members.size() < static_cast<std::size_t>(3 * hotspots)) return false;
    std::int32_t hotTable = 0, useTable = 0, st = 0;
    Id("HOT.NME", hotTable);
    Id("USE.RUN", useTable);
    // Point p of hotspot h uses member 3h + p, so hotspot 1 (from 0) takes members 3, 4 and 5.
    auto member = [&](std::int32_t h, std::int32_t p) -> const std::string& {
        return members[static_cast<std::size_t>(3 * h + p)].second;
    };
    // Addresses in hotspot order, kept for the USE.HOT links written after the run.
    std::vector<std::int32_t> hots;
    for (std::int32_t h = 0; h < hotspots; ++h) {
        std::int32_t hot = db::JNOADR;
        db::DSRECN(hotTable, hot, st);
        if (hot <= 0) return false;
        hots.push_back(hot);
        PutText(hotTable, hot, "HOT.NME", "HS" + std::to_string(h + 1), 15);
        PutText(hotTable, hot, "HOT.TXT", "Weld toe " + std::to_string(h + 1), 72);
        PutText(hotTable, hot, "HOT.STA", "ACTIVE", 15);
        PutText(hotTable, hot, "HOT.REF", "CURRENT-SUPERELEMENT", 72);
        const char* elements[] = {"HOT.ELH", "HOT.ELI", "HOT.ELJ"};
        const char* coordinates[] = {"HOT.COH", "HOT.COI", "HOT.COJ"};
        const char* nodes[] = {"HOT.NDH", "HOT.NDI", "HOT.NDJ"};
        const char* surfaces[] = {"HOT.SUH", "HOT.SUI", "HOT.SUJ"};
        for (std::int32_t p = 0; p < 3; ++p) {
            PutText(hotTable, hot, elements[p], support::TrimBlank(member(h, p)), 15);
            // Hotspots lie 100 apart in x and their points 6 apart: h = 1, p = 2 is at (112, 50,
            // 0).
            std::array<double, 3> x = {100.0 * h + 6.0 * p, 50.0, 0.0};
            std::int32_t t = 0, n = 3;
            db::DSDAR1(db::JPUT, hotTable, hot, Id(coordinates[p], t), x, 3, n);
            // Only the first point names a node; the other two store 0.
            PutInt(hotTable, hot, nodes[p], p == 0 ? 10 + h : 0);
            PutInt(hotTable, hot, surfaces[p], p == 2 ? 2 : 1);
        }
    }
    fatigue::RunRecordFields run;
    run.name = name;
    run.description = support::PadBlank("Hotspots of the stiffened panel", 72);
    run.checkPosition = support::PadBlank("HOTSPOTS", 15);
    run.designLife = 25.0f;
    const std::int32_t address = PutRun(run, "HOTSPOT ");
    if (address <= 0) return false;
    for (std::int32_t h = 0; h < hotspots; ++h)
        for (std::int32_t p = 0; p < 3; ++p) {
            std::int32_t use = db::JNOADR;
            db::DSRECN(useTable, use, st);
            if (use <= 0) return false;
            const float u = usage(h, p);
            PutInt(useTable, use, "USE.RUN", address);
            PutText(useTable, use, "USE.FCP", "HOTSPOTS", 15);
            PutText(useTable, use, "USE.MEM", member(h, p), 8);
            PutText(useTable, use, "USE.SNC", "DNV-D", 16);
            PutInt(useTable, use, "USE.HOT", hots[static_cast<std::size_t>(h)]);
            // The point number stands in the ten-thousands and the hotspot number below it: h = 1,
            // p = 2 gives 30002. The two parts stay separate up to 9999 hotspots.
            PutInt(useTable, use, "USE.HTP", 10000 * (p + 1) + h + 1);
            PutInt(useTable, use, "USE.POS", 1);
            PutInt(useTable, use, "USE.INT", static_cast<std::int32_t>(u * 1.0e6f));
            PutReal(useTable, use, "USE.REA", u);
            PutReal(useTable, use, "USE.CYC", 2.0e7f + 1.0e5f * static_cast<float>(3 * h + p));
            PutReals(useTable, use, "USE.THC", std::vector<float>(10, 1.0f));
        }
    return true;
}

}  // namespace kalbro::application::program_test
