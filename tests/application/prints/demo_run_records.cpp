#include "application/prints/demo_run_records.h"

#include <cstdint>

#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {

namespace {

namespace db = kalbro::database;

// The usage factor of the k-th element (from 0): spread over 0 to 1.2, not in element order.
float UsageOf(std::int32_t k, std::int32_t n) {
    return 1.2f * static_cast<float>((k * 37) % n) / static_cast<float>(n);
}

struct FieldIds {
    std::int32_t table = 0;
    std::int32_t run = 0, fcp = 0, mem = 0, pos = 0, key = 0, rea = 0, cyc = 0, srf = 0, scf = 0, thc = 0, snc = 0,
                 ssu = 0, ssc = 0, ssm = 0, ssi = 0, wbu = 0;
};

FieldIds UseFields() {
    FieldIds f;
    std::int32_t t = 0;
    f.run = db::LookUpFieldId("USE.RUN", f.table);
    f.fcp = db::LookUpFieldId("USE.FCP", t);
    f.mem = db::LookUpFieldId("USE.MEM", t);
    f.pos = db::LookUpFieldId("USE.POS", t);
    f.key = db::LookUpFieldId("USE.INT", t);
    f.rea = db::LookUpFieldId("USE.REA", t);
    f.cyc = db::LookUpFieldId("USE.CYC", t);
    f.srf = db::LookUpFieldId("USE.SRF", t);
    f.scf = db::LookUpFieldId("USE.SCF", t);
    f.thc = db::LookUpFieldId("USE.THC", t);
    f.snc = db::LookUpFieldId("USE.SNC", t);
    f.ssu = db::LookUpFieldId("USE.SSU", t);
    f.ssc = db::LookUpFieldId("USE.SSC", t);
    f.ssm = db::LookUpFieldId("USE.SSM", t);
    f.ssi = db::LookUpFieldId("USE.SSI", t);
    f.wbu = db::LookUpFieldId("USE.WBU", t);
    return f;
}

}  // namespace

std::vector<std::pair<std::string, float>> WriteRun(const std::string& model, bool badPosition) {
    std::vector<std::pair<std::string, float>> written;
    ModelReader edit;
    if (edit.OpenInPlace(model) != 0 || edit.OpenSuperelement() != 0) return written;
    fatigue::RunStateReset();
    fatigue::RunState& rs = fatigue::TheRunState();
    rs.CheckKind = "ELEMENT ";
    rs.CheckSide = "TOP     ";
    rs.WnlSectorOption = 1;
    fatigue::RunRecordFields run;
    run.name = "R1";
    run.description = support::PadBlank("Demo run of the stiffened panel", 72);
    run.checkPosition = support::PadBlank("STRS-PNT", 15);
    run.code = support::PadBlank("SPECTRAL", 20);
    run.type = support::PadBlank("FATIGUE", 16);
    run.method = support::PadBlank("Spectral moments", 20);
    run.spectra[0] = support::PadBlank("Pierson-Moskowitz", 20);
    run.designLife = 20.0f;
    run.referenceSystem = support::PadBlank("CURRENT-SUPERELEMENT", 72);
    run.failLevel = 1.0f;
    std::int32_t st = 0;
    fatigue::KBRUNR("PUT", run, st);
    const std::int32_t address = fatigue::TheRunState().RunRecordAddress;
    if (address <= 0) return written;
    std::int32_t memTable = 0;
    const std::int32_t memName = db::LookUpFieldId("MEM.NAM", memTable);
    std::vector<std::int32_t> members;
    std::int32_t record = db::JNOADR;
    for (db::DSADAD(memTable, db::JALLNX, record); record > 0; db::DSADAD(memTable, db::JALLNX, record))
        members.push_back(record);
    const FieldIds f = UseFields();
    const std::int32_t n = static_cast<std::int32_t>(members.size());
    for (std::int32_t k = 0; k < n; ++k) {
        std::string name(8, ' ');
        std::int32_t len = 8;
        db::DSCHR1(db::JGET, memTable, members[static_cast<std::size_t>(k)], memName, name, len);
        std::int32_t use = db::JNOADR;
        db::DSRECN(f.table, use, st);
        if (use <= 0) break;
        const float u = UsageOf(k, n);
        std::int32_t addressValue = address, pos = badPosition && k == 0 ? 99 : 1 + k % 4,
                     key = static_cast<std::int32_t>(u * 1.0e6f), srf = 0, ssm = 1 + k % 16, ssi = key / 2;
        float rea = u, cyc = 1.0e7f + 1000.0f * static_cast<float>(k), ssu = u / 2.0f, ssc = cyc / 10.0f;
        db::DSINT1(db::JPUT, f.table, use, f.run, addressValue);
        std::string kind = support::PadBlank("STRS-PNT", 15);
        len = 15;
        db::DSCHR1(db::JPUT, f.table, use, f.fcp, kind, len);
        len = 8;
        db::DSCHR1(db::JPUT, f.table, use, f.mem, name, len);
        std::string curve = support::PadBlank("DNV-C", 16);
        len = 16;
        db::DSCHR1(db::JPUT, f.table, use, f.snc, curve, len);
        db::DSINT1(db::JPUT, f.table, use, f.pos, pos);
        db::DSINT1(db::JPUT, f.table, use, f.key, key);
        db::DSINT1(db::JPUT, f.table, use, f.srf, srf);
        db::DSINT1(db::JPUT, f.table, use, f.ssm, ssm);
        db::DSINT1(db::JPUT, f.table, use, f.ssi, ssi);
        db::DSREA1(db::JPUT, f.table, use, f.rea, rea);
        db::DSREA1(db::JPUT, f.table, use, f.cyc, cyc);
        db::DSREA1(db::JPUT, f.table, use, f.ssu, ssu);
        db::DSREA1(db::JPUT, f.table, use, f.ssc, ssc);
        std::vector<float> scf = {k % 3 == 0 ? 0.0f : 1.25f, k % 3 == 0 ? 0.0f : 1.5f, k % 3 == 0 ? 0.0f : 1.0f};
        std::int32_t count = 3;
        db::DSRAR1(db::JPUT, f.table, use, f.scf, scf, 3, count);
        std::vector<float> thc(10, 1.0f);
        thc[static_cast<std::size_t>((k % 4))] = k % 2 == 0 ? 0.95f : 1.1f;
        count = 10;
        db::DSRAR1(db::JPUT, f.table, use, f.thc, thc, 10, count);
        written.emplace_back(std::string(support::TrimBlank(name)), u);
    }
    edit.Close();
    return written;
}

}  // namespace kalbro::application::program_test
