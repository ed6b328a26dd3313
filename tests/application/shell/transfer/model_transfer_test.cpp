/*
 * Runs the materials, joints and elements steps of the model transfer (KBCMAT, KBCJNT, KBCMEM) on
 * the example panel and reads the stored records back from the database. The fixture prepares the
 * model, the tests set any application state they need, call the steps, then check status, shown
 * messages and tables. Elements refer to material and joint records, so KBCMEM is run after the
 * other two except where a missing material is the case tested. Records are reached by walking a
 * table from address to address, and fields by identifiers looked up by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/model_initiation.h"
#include "application/shell/transfer/model_transfer.h"
#include "application/shell/registration.h"
#include "application/shell/transfer/results_file_command.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "fatigue/results/application_state.h"
#include "interface_file/example_model.h"
#include "files/dhs_control.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "support/messages/support_services.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

#include "application/shell/new_model_fixture.h"

namespace kalbro::application {
namespace {

using database::JGET;
using database::JNOADR;

// A new model with the example panel connected and an empty superelement directory 2 made
// current, as the transfer makes it before the model is copied.
class ModelTransfer : public NewModelTest {
protected:
    void SetUp() override {
        StartServices("transfer", nullptr);
        // A fatal assertion returns only from the helper it stands in. The wrapper makes SetUp
        // return as well, so later steps do not run on a half-made model.
        ASSERT_NO_FATAL_FAILURE(InitiateNewModel("DEMO"));
        ASSERT_NO_FATAL_FAILURE(OpenThePanel());
        ASSERT_NO_FATAL_FAILURE(MakeSuperelementDirectory());
        // Drops the messages of the set-up, so that a test sees only those of the steps it calls.
        Shown().clear();
    }
};

TEST_F(ModelTransfer, TheMaterialOfThePanelIsStoredWithItsDerivedProperties) {
    // The two values differ from each other, so the checks of MAT.KEY (3) and MAT.UTS (2) below
    // would notice if they were swapped.
    fatigue::TheApplicationState().modelKey = 3;
    fatigue::TheApplicationState().unitsIndex = 2;
    // No step is expected to return -9, so a step that leaves the status unset fails the check.
    std::int32_t status = -9;
    KBCMAT(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fatigue::TheApplicationState().materialCount, 1);
    EXPECT_NE(Find("Transferring Materials............... : Please wait"), std::string::npos);
    EXPECT_NE(Find("Number of Materials Transferred...... : 1"), std::string::npos);

    std::int32_t table = 0;
    // Field returns the identifier of the field and sets its second argument to the table that
    // holds it. The names here share one table, so one variable serves for them.
    const std::int32_t nam = Field("MAT.NAM", table), idx = Field("MAT.IDX", table), txt = Field("MAT.TXT", table),
                       typ = Field("MAT.TYP", table), pro = Field("MAT.PRO", table), vis = Field("MAT.VIS", table),
                       key = Field("MAT.KEY", table), uts = Field("MAT.UTS", table);
    ASSERT_GT(table, 0);
    std::int32_t n = 0;
    database::DSNREC(table, n);
    ASSERT_EQ(n, 1);
    // JNOADR as the starting address makes DSADAD give the first record. It must not be left at 0
    // or at an old address.
    std::int32_t record = JNOADR;
    database::DSADAD(table, database::JALLNX, record);
    ASSERT_NE(record, JNOADR);
    // Names made from a number stand at the right of their 8 characters: 1 becomes seven blanks
    // and "1".
    EXPECT_EQ(Text(table, record, nam, 8), "       1");
    EXPECT_EQ(Text(table, record, txt, 72).substr(0, 5), "NONE ");
    EXPECT_EQ(Text(table, record, typ, 72).substr(0, 8), "MISOSEL ");
    // The starting values differ from the expected ones (VIS starts at -5 because 0 is expected),
    // so a field that is not read shows up.
    std::int32_t vIdx = 0, vVis = -5, vKey = 0, vUts = 0;
    database::DSINT4(JGET, table, record, idx, vIdx, vis, vVis, key, vKey, uts, vUts);
    EXPECT_EQ(vIdx, 1);
    EXPECT_EQ(vVis, 0);
    EXPECT_EQ(vKey, 3);
    EXPECT_EQ(vUts, 2);

    // The panel's material record has 7 words (count, number, E, nu, density, 0, alpha): eight
    // properties, words 3 to 7, then E / 1050 and 1.5 times that, then nothing.
    std::array<float, 20> values{};
    std::int32_t got = 0;
    // The buffer has room for 20 values and got tells how many were stored. The array starts as
    // zeros, so only the count of 8 shows that the zero in values[7] is a stored one.
    database::DSRAR1(JGET, table, record, pro, values, 20, got);
    ASSERT_EQ(got, 8);
    EXPECT_FLOAT_EQ(values[0], 2.1e5f);
    EXPECT_FLOAT_EQ(values[1], 0.3f);
    EXPECT_FLOAT_EQ(values[2], 7.85e-9f);
    EXPECT_FLOAT_EQ(values[3], 0.0f);
    EXPECT_FLOAT_EQ(values[4], 1.2e-5f);
    // With E = 210000 these two are 210000 / 1050 = 200 and 1.5 x 200 = 300.
    EXPECT_FLOAT_EQ(values[5], 2.1e5f / 1050.0f);
    EXPECT_FLOAT_EQ(values[6], 1.5f * (2.1e5f / 1050.0f));
    EXPECT_FLOAT_EQ(values[7], 0.0f);
}

}  // namespace
}  // namespace kalbro::application

namespace kalbro::application {
namespace {

TEST_F(ModelTransfer, EveryNodeOfThePanelBecomesAJointWithItsCoordinates) {
    fatigue::TheApplicationState().modelKey = 0;
    std::int32_t status = -9;
    KBCJNT(status);
    ASSERT_EQ(status, 0);
    // A model key that is not positive is raised to 1 first.
    EXPECT_EQ(fatigue::TheApplicationState().modelKey, 1);

    // The expected numbers come from the default panel parameters, so they hold only while the
    // fixture connects a panel made with those same defaults.
    const interface_file::PanelCounts counts = interface_file::panel_counts(interface_file::PanelParameters{});
    EXPECT_NE(Find("Number of Joints Transferred......... : " + std::to_string(counts.nodes)), std::string::npos);

    std::int32_t table = 0;
    const std::int32_t nam = Field("JNT.NAM", table), in = Field("JNT.INT", table), txt = Field("JNT.TXT", table),
                       xyz = Field("JNT.XYZ", table), cho = Field("JNT.CHO", table), key = Field("JNT.KEY", table),
                       mem = Field("JNT.MEM", table);
    ASSERT_GT(table, 0);
    std::int32_t n = 0;
    database::DSNREC(table, n);
    ASSERT_EQ(n, counts.nodes);

    // Pairs of lowest and highest for x, y and z. The lows start far above and the highs far below
    // the panel, so the first node replaces both.
    std::array<float, 6> box{1e10f, -1e10f, 1e10f, -1e10f, 1e10f, -1e10f};
    std::int32_t expected = 1;
    // DSADAD moves record on to the next address and sets it back to JNOADR after the last one,
    // which ends the loop. The joints must come in the order of their node numbers, as expected
    // counts up with them.
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(table, database::JALLNX, record);
        if (record == JNOADR) break;
        // The panel's nodes carry no text records: named by their number, text "NONE".
        std::string digits = std::to_string(expected);
        // Pads on the left to 8 characters: node 12 gives six blanks and "12". This holds for
        // numbers of up to 8 digits.
        EXPECT_EQ(Text(table, record, nam, 8), std::string(8 - digits.size(), ' ') + digits);
        EXPECT_EQ(Text(table, record, txt, 72).substr(0, 5), "NONE ");
        std::int32_t vIn = 0, vKey = 0;
        database::DSINT2(JGET, table, record, in, vIn, key, vKey);
        EXPECT_EQ(vIn, expected);
        // The joints carry the model key after it was raised from 0 to 1, not the value set at the
        // start.
        EXPECT_EQ(vKey, 1);
        std::array<std::int32_t, 2> ch{};
        std::int32_t got = 0;
        database::DSIAR1(JGET, table, record, cho, ch, 2, got);
        EXPECT_EQ(ch, (std::array<std::int32_t, 2>{-1, -1}));
        std::array<std::int32_t, 80> members{};
        std::int32_t stored = -1;
        database::DSIAR1(JGET, table, record, mem, members, 80, stored);
        ASSERT_EQ(stored, 80);
        // Before the elements are transferred, the 80 places for members are stored but hold -1.
        // KBCMEM later enters the member records here.
        EXPECT_TRUE(std::all_of(members.begin(), members.end(), [](std::int32_t a) { return a == -1; }));
        std::array<float, 3> x{};
        database::DSRAR1(JGET, table, record, xyz, x, 3, got);
        ASSERT_EQ(got, 3);
        for (std::size_t c = 0; c < 3; ++c) {
            // Coordinate c has its lowest value at 2c and its highest at 2c + 1, so y (c = 1) uses
            // places 2 and 3.
            box[2 * c] = std::min(box[2 * c], x[c]);
            box[2 * c + 1] = std::max(box[2 * c + 1], x[c]);
        }
        ++expected;
    }
    // The stored coordinates span the panel (plate 2400 x 1600, webs 300 high), and the
    // model's bounding box is the same.
    EXPECT_EQ(box, (std::array<float, 6>{0.0f, 2400.0f, 0.0f, 1600.0f, 0.0f, 300.0f}));
    EXPECT_EQ(fatigue::TheApplicationState().modelBox, box);
}

// The results file's trace lines of one transfer of the joints at a print level, each line once.
std::vector<std::string>& TraceLines() {
    // The line writer is a free function with no argument for a state of its own, so the lines are
    // kept in a static. They outlive a test, which must therefore clear them before it collects.
    static std::vector<std::string> lines;
    return lines;
}
// Copies the text into a string, since a view does not keep the characters alive after the call.
void KeepTraceLine(files::I8 /*unit*/, std::string_view line) { TraceLines().emplace_back(line); }

// The panel has no node texts and no boundary conditions. Untraced, the transfer does not ask for
// them; traced, every node's read of both is asked for and shows the missing table, as before.
TEST_F(ModelTransfer, NodeTextsAndBoundariesTheFileHasNoneOfAreStillReadWhenTraced) {
    const interface_file::PanelCounts counts = interface_file::panel_counts(interface_file::PanelParameters{});
    // Counts the trace lines in which the group's name follows the message directly.
    auto missing = [](std::string_view group) {
        return std::count_if(TraceLines().begin(), TraceLines().end(), [&](const std::string& l) {
            return l.find("Pointer table does not exist, IDGR:" + std::string(group)) != std::string::npos;
        });
    };
    TraceLines().clear();
    files::set_dhs_line_writer(&KeepTraceLine);
    interface_file::store().print_level = 1;
    std::int32_t status = -9;
    KBCJNT(status);
    // Tracing is switched off and the writer removed before the first ASSERT. The store and the
    // writer are shared, and a failing ASSERT returns at once, which would leave them set for the
    // tests that follow.
    interface_file::store().print_level = 0;
    files::set_dhs_line_writer(nullptr);
    ASSERT_EQ(status, 0);
    // Equality asks for exactly one line per node, so a read that is skipped and one that is
    // repeated both fail.
    EXPECT_EQ(missing("TDNODE"), counts.nodes);
    EXPECT_EQ(missing("BNBCD"), counts.nodes);
    std::int32_t table = 0, n = 0;
    // Called only for the table number it sets; the identifier is not needed.
    Field("JNT.NAM", table);
    database::DSNREC(table, n);
    EXPECT_EQ(n, counts.nodes);
}

}  // namespace
}  // namespace kalbro::application

namespace kalbro::application {
namespace {

// Two check-position records, as the frame's default positions leave them.
std::array<std::int32_t, 2> MakePositions() {
    std::int32_t table = 0;
    const std::array<std::int32_t, 7> ids{Field("POS.VAL", table), Field("POS.TXT", table), Field("POS.COD", table),
                                          Field("POS.SNC", table), Field("POS.SCF", table), Field("POS.FPD", table),
                                          Field("POS.FSF", table)};
    // One size for each field in ids, in the same order. The 7 given to DSRECV must agree with
    // both arrays.
    const std::array<std::int32_t, 7> sizes{1, 1, 1, 1, 1, 1, 1};
    std::array<std::int32_t, 2> records{JNOADR, JNOADR};
    for (std::int32_t& r : records) {
        std::int32_t st = 0;
        database::DSRECV(table, 7, sizes, ids, r, st);
        // ASSERT_EQ returns without a value and cannot be used in a function that has a result, so
        // a failure is reported here and the function goes on.
        EXPECT_EQ(st, 0);
    }
    return records;
}

TEST_F(ModelTransfer, EveryShellOfThePanelBecomesAMemberTiedToItsJointsAndMaterial) {
    std::int32_t status = -9;
    KBCMAT(status);
    ASSERT_EQ(status, 0);
    KBCJNT(status);
    ASSERT_EQ(status, 0);
    // The positions must exist before KBCMEM runs, because it stores their addresses in the
    // members: the first in MEM.CHK, the second in MEM.FCK.
    const std::array<std::int32_t, 2> positions = MakePositions();
    Shown().clear();
    KBCMEM(status);
    ASSERT_EQ(status, 0);
    const interface_file::PanelCounts counts = interface_file::panel_counts(interface_file::PanelParameters{});
    EXPECT_NE(Find("Number of Elements Transferred....... : " + std::to_string(counts.elements)), std::string::npos);
    EXPECT_EQ(Find("Number of Non Kalbro Elements........ :"), std::string::npos);
    // Values are listed once however many elements share them: all elements are of type 24, yet
    // the list has one entry.
    EXPECT_EQ(fatigue::TheApplicationState().elementTypes, (std::vector<std::int32_t>{24}));
    EXPECT_EQ(fatigue::TheApplicationState().thicknesses, (std::vector<float>{12.0f, 10.0f}));

    std::int32_t mt = 0, jt = 0;
    const std::int32_t nam = Field("MEM.NAM", mt), typ = Field("MEM.TYP", mt), con = Field("MEM.CON", mt),
                       jnt = Field("MEM.JNT", mt), mat = Field("MEM.MAT", mt), cos = Field("MEM.COS", mt),
                       nsp = Field("MEM.NSP", mt), chk = Field("MEM.CHK", mt), fck = Field("MEM.FCK", mt);
    const std::int32_t jin = Field("JNT.INT", jt), jmem = Field("JNT.MEM", jt);
    std::int32_t n = 0;
    database::DSNREC(mt, n);
    ASSERT_EQ(n, counts.elements);

    std::int32_t element = 0;
    std::vector<float> buf(1100);
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(mt, database::JALLNX, record);
        if (record == JNOADR) break;
        ++element;
        std::string digits = std::to_string(element);
        EXPECT_EQ(Text(mt, record, nam, 8), std::string(8 - digits.size(), ' ') + digits);
        std::int32_t vTyp = 0, vNsp = 0, vChk = 0, vFck = 0;
        database::DSINT4(JGET, mt, record, typ, vTyp, nsp, vNsp, chk, vChk, fck, vFck);
        EXPECT_EQ(vTyp, 24);
        EXPECT_EQ(vNsp, 10);  // the corners and the centre of both surfaces
        EXPECT_EQ(vChk, positions[0]);
        EXPECT_EQ(vFck, positions[1]);
        std::array<std::int32_t, 3> c{};
        std::int32_t got = 0;
        database::DSIAR1(JGET, mt, record, con, c, 3, got);
        EXPECT_EQ(c, (std::array<std::int32_t, 3>{element, element, element}));
        std::string materials(24, ' ');
        // Views the 24 characters as three texts of 8. The three material names therefore lie end
        // to end, and they match the material's record by its name, "       1".
        database::TextArray texts{std::span<char>(materials), 8};
        std::int32_t len = 8;
        database::DSCAR1(JGET, mt, record, mat, texts, 3, got, len);
        EXPECT_EQ(materials, "       1       1       1");

        // The joints are those of the element's node list, and each lists the element.
        const std::array<int, 1> key{element};
        int nw = 0, rs = 0;
        // Reads the element's record straight from the results file, so the stored joints are
        // compared with the source and not with another table. The 1100 must not exceed the size
        // of buf.
        interface_file::GRES73("GELMNT1 ", nw, key, 1, buf, 1100, rs);
        ASSERT_EQ(rs, 0);
        std::array<std::int32_t, 20> joints{};
        database::DSIAR1(JGET, mt, record, jnt, joints, 20, got);
        ASSERT_EQ(got, 20);
        // Of the 20 places a four-node shell fills the first 4; the other 16 hold -1.
        EXPECT_TRUE(std::all_of(joints.begin() + 4, joints.end(), [](std::int32_t a) { return a == -1; }));
        for (int k = 0; k < 4; ++k) {
            std::int32_t internal = 0;
            // MEM.JNT holds addresses of joint records, not node numbers. JNT.INT turns the
            // address back into the node number, which the element record keeps from its sixth
            // word on, that is buf[5] to buf[8].
            database::DSINT1(JGET, jt, joints[static_cast<std::size_t>(k)], jin, internal);
            EXPECT_EQ(internal, static_cast<std::int32_t>(buf[static_cast<std::size_t>(5 + k)]));
            std::array<std::int32_t, 80> list{};
            std::int32_t stored = 0;
            database::DSIAR1(JGET, jt, joints[static_cast<std::size_t>(k)], jmem, list, 80, stored);
            // The link also runs the other way: the joint lists the address of the member. The
            // search ends after the stored entries, and reaching that end means not found.
            EXPECT_NE(std::find(list.begin(), list.begin() + stored, record), list.begin() + stored);
        }

        // Nine direction cosines forming unit axes, then three zeros.
        std::array<float, 12> axes{};
        database::DSRAR1(JGET, mt, record, cos, axes, 12, got);
        ASSERT_EQ(got, 12);
        for (int a = 0; a < 3; ++a) {
            // Axis a takes three values from place 3a on, so the third axis is at 6, 7 and 8. Its
            // squared length must be 1 within 1e-4.
            const float* v = &axes[static_cast<std::size_t>(3 * a)];
            EXPECT_NEAR(v[0] * v[0] + v[1] * v[1] + v[2] * v[2], 1.0f, 1e-4f);
        }
        EXPECT_EQ(axes[9], 0.0f);
        EXPECT_EQ(axes[11], 0.0f);
    }
}

TEST_F(ModelTransfer, ElementsOfATypeNotTreatedAreListedAndNothingIsTransferred) {
    std::int32_t status = -9;
    KBCMAT(status);
    KBCJNT(status);
    std::vector<std::int32_t> none(200, 0);
    std::int32_t st = 0;
    // With all 200 entries set to zero, type 24 no longer counts as treated, so no element of the
    // panel can be taken.
    database::DACHIA("KALBRO ELEMENTS", 200, none, 1, st);
    ASSERT_EQ(st, 0);
    Shown().clear();
    KBCMEM(status);
    // Status 1 means that nothing was transferred, whereas a missing material gives -1.
    EXPECT_EQ(status, 1);
    EXPECT_NE(Find("No Elements Transferred"), std::string::npos);
    EXPECT_NE(Find("Elements not Treated by KALBRO ....... :"), std::string::npos);
    // Six pairs a line with the running count at the end.
    EXPECT_NE(Find("      1 24       2 24       3 24       4 24       5 24       6 24        6"), std::string::npos);
    std::int32_t mt = 0;
    Field("MEM.NAM", mt);
    // Starts at -1 so that the expected 0 has to come from DSNREC.
    std::int32_t n = -1;
    database::DSNREC(mt, n);
    EXPECT_EQ(n, 0);
}

TEST_F(ModelTransfer, ElementsWhoseMaterialWasNotTransferredEndTheElementStepWithMinusOne) {
    std::int32_t status = -9;
    // Only the joints are transferred here, so material 1, which the elements refer to, has no
    // record to be found.
    KBCJNT(status);
    ASSERT_EQ(status, 0);
    Shown().clear();
    KBCMEM(status);
    EXPECT_EQ(status, -1);
    const interface_file::PanelCounts counts = interface_file::panel_counts(interface_file::PanelParameters{});
    EXPECT_NE(Find("Material reference number 1 for element 1 is not found!!"), std::string::npos);
    // The total equals the number of elements: the step does not stop at the first missing
    // material but goes through them all before it ends with -1.
    EXPECT_NE(
        Find("Erroneus material reference number for " + std::to_string(counts.elements) + " elements read by Kalbro."),
        std::string::npos);
}

}  // namespace
}  // namespace kalbro::application
