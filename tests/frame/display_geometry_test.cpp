// Member geometry for the displays on the fixture frame: segments without their zero lengths,
// displacements at points of an element running against its member, and section data bounded by
// the caller's room.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "frame/display_geometry.h"
#include "frame_display_fixture.h"

namespace kalbro::frame::testing {
namespace {

using DisplayGeometry = FrameDisplayTest;

// MS is stored as four segments of lengths 0, 2, 3 and 0, and GTMSEG must hand back just the two
// that have a length. Positions are fractions of the summed length: 0 before the first segment, 2
// / (2 + 3) = 0.4 between them and 1 after the last, so there is one position more than there are
// segments.
TEST_F(DisplayGeometry, SegmentsLeaveOutZeroLengths) {
    const std::int32_t member = AddMember({"MS", "J1", "J3", {"BOX1"}, {""}, 0, {0, 2, 3, 0}});
    std::int32_t table = 0;
    const std::int32_t con = database::LookUpFieldId("MEM.CON", table);
    // Element 10 stands at both the zero-length first segment and the second one, so its number
    // alone cannot show which was kept; the indexes checked below do.
    std::vector<std::int32_t> elements = {10, 10, 11, 12};
    std::int32_t four = 4;
    database::DSIAR1(database::JPUT, table, member, con, elements, four, four);
    std::array<std::int32_t, 4> ids{}, indexes{};
    std::array<float, 4> lengths{};
    std::array<float, 5> positions{};
    std::int32_t count = 0;
    GTMSEG(member, count, ids, lengths, positions, indexes);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(ids[0], 10);
    EXPECT_EQ(ids[1], 11);
    EXPECT_FLOAT_EQ(lengths[0], 2.0F);
    EXPECT_FLOAT_EQ(lengths[1], 3.0F);
    EXPECT_FLOAT_EQ(positions[0], 0.0F);
    EXPECT_FLOAT_EQ(positions[1], 0.4F);
    EXPECT_FLOAT_EQ(positions[2], 1.0F);
    // Indexes are one-based places in the stored list of four, not in the shortened result:
    // lengths 2 and 3 stand second and third.
    EXPECT_EQ(indexes[0], 2);
    EXPECT_EQ(indexes[1], 3);
    // No eccentricities unless the setting asks for them.
    std::array<float, 6> ecc{};
    ecc.fill(9.0F);
    std::int32_t status = 9;
    GTMECC(member, ecc, status);
    EXPECT_EQ(status, 0);
    for (float e : ecc) EXPECT_FLOAT_EQ(e, 0.0F);
}

// A negative element number marks an element that runs against its member, so xi = -1 falls on the
// element's second node and xi = 1 on its first. The same element is asked for twice reversed and
// once in its own order.
TEST_F(DisplayGeometry, AnElementAgainstTheMemberStartsAtItsSecondNode) {
    // Element 2 runs from node 2 (0.3, 0.4, 0) to node 5 (-0.45, 0, 0).
    const std::array<std::int32_t, 3> elements = {-2, -2, 2};
    // The first xi is 0.0005 short of the end, yet the exact nodal value is expected. Plain linear
    // interpolation would give -0.45 + 0.00025 x 0.75 = -0.4498, which the float comparison
    // rejects, so a point this near an end has to count as the end.
    const std::array<float, 3> lengths = {4, 4, 4}, xi = {-0.9995F, 1.0F, -1.0F};
    const std::array<float, 12> cosines = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::array<float, 18> real{};
    std::array<float, 36> complex{};
    std::array<char, 8> name{};
    std::int32_t type = 0, complexFlag = 0, status = 0;
    GTEDSP(3, elements, lengths, xi, loadCase, 1, "GLOBAL", "RIGID", cosines, type, complexFlag, name, real, complex,
           status);
    EXPECT_EQ(status, 0);
    // Each point takes six words of real, so the three points begin at words 0, 6 and 12.
    EXPECT_FLOAT_EQ(real[0], -0.45F) << "the second node of element 2";
    EXPECT_FLOAT_EQ(real[6], 0.3F);
    EXPECT_FLOAT_EQ(real[7], 0.4F);
    EXPECT_FLOAT_EQ(real[12], 0.3F) << "in its own order the element starts at node 2";
    // No load case: nothing read.
    GTEDSP(3, elements, lengths, xi, -1, 1, "GLOBAL", "RIGID", cosines, type, complexFlag, name, real, complex, status);
    EXPECT_EQ(status, -1);
    // Word 0 still held -0.45 from the call before; the zero shows that the results are cleared
    // even when there is no load case to read.
    EXPECT_FLOAT_EQ(real[0], 0.0F);
}

TEST_F(DisplayGeometry, SectionValuesStayWithinTheCallersRoom) {
    std::vector<float> geometry(25);
    for (std::size_t i = 0; i < geometry.size(); ++i) geometry[i] = static_cast<float>(i + 1);
    const std::int32_t record = AddSection("LONG", "GBOX", geometry);
    std::array<float, 21> values{};
    // The span handed over leaves out the last word of this array, so its -1 would be lost if
    // GNTMRM wrote one value past the 20 it may fill.
    values.fill(-1.0F);
    std::string type;
    std::int32_t count = 0, directory = 0;
    database::GETDIR(directory);
    GNTMRM("GEO", record, directory, type, std::span<float>(values).first(20), count);
    EXPECT_EQ(type, "GBOX    ");
    EXPECT_EQ(count, 20);
    EXPECT_FLOAT_EQ(values[19], 20.0F);
    EXPECT_FLOAT_EQ(values[20], -1.0F) << "nothing past the caller's room";
    // A general beam gives its properties for GEO; a material is ELASTIC.
    const std::int32_t beam = AddSection("GEN", "GBEAMG", {1, 2, 3});
    std::int32_t table = 0;
    const std::int32_t pro = database::LookUpFieldId("SEC.PRO", table);
    std::vector<float> properties = {7, 8};
    std::int32_t two = 2;
    database::DSRAR1(database::JPUT, table, beam, pro, properties, two, two);
    GNTMRM("GEO", beam, directory, type, std::span<float>(values).first(20), count);
    EXPECT_EQ(count, 2);
    EXPECT_FLOAT_EQ(values[0], 7.0F);
}

TEST_F(DisplayGeometry, EccentricitiesComeFromTheEccTableWhereItExists) {
    std::int32_t st = 0;
    database::DADEIC("ECCENTRICITY USED", 1, " ", st);
    database::DACHIC("ECCENTRICITY USED", 1);
    std::int32_t memTable = 0;
    const std::int32_t eccField = database::LookUpFieldId("MEM.ECC", memTable);
    // The two numbers belong to ends 1 and 2 of the member, and 0 means no eccentricity at that
    // end. They are matched with the values in ECC.NUM and are not record addresses.
    auto give = [&](const std::string& member, std::array<std::int32_t, 2> numbers) {
        std::int32_t two = 2;
        database::DSIAR1(database::JPUT, memTable, Member(member), eccField, numbers, two, two);
    };
    give("M1", {7, 9});
    give("M2", {7, 8});
    give("M3", {0, 9});
    // The presets 5 and 9 occur in no expected result, so the checks see what this call wrote and
    // nothing left over.
    auto ecc = [](std::int32_t member, std::int32_t& status) {
        std::array<float, 6> e{};
        e.fill(5.0F);
        status = 9;
        GTMECC(member, e, status);
        return e;
    };
    // No table ECC in the model: the members stay on their joints.
    std::int32_t status = 0;
    EXPECT_EQ(ecc(Member("M1"), status), (std::array<float, 6>{}));
    EXPECT_EQ(status, 0);
    // Table ECC as another program may leave it: vectors by number.
    static constexpr std::array<environment::FieldSchema, 2> kEcc = {{
        {"ECC.NUM", database::JIKEY, database::JNONE, database::JNONE, "Eccentricity number (JIKEY)"},
        {"ECC.VEC", database::JRARF, 3, database::JNONE, "Eccentricity vector (JRARF)"},
    }};
    environment::DefineTable("ECC", "Eccentricity table name is ECC", kEcc, st);
    std::int32_t directory = 0;
    database::GETDIR(directory);
    database::DSDIRU(database::ModelDatabaseUnit(), directory, 0, " ", st);
    database::DEDCID(st);
    std::int32_t table = 0, num = 0, vec = 0;
    ASSERT_EQ(database::LookUpFields({{"ECC.NUM", &num}, {"ECC.VEC", &vec}}, table), 0);
    // Number 8 gets no record although M2 names it at end 2: an unresolved number must give a zero
    // vector there and status 0, with end 1 undisturbed.
    for (const auto& [number, v] : {std::pair{7, std::array<float, 3>{0.1F, 0.2F, 0.3F}},
                                    std::pair{9, std::array<float, 3>{0.0F, 0.0F, -0.5F}}}) {
        std::int32_t record = database::JNOADR, n = number, three = 3;
        database::DSRECN(table, record, st);
        database::DSINT1(database::JPUT, table, record, num, n);
        std::array<float, 3> values = v;
        database::DSRAR1(database::JPUT, table, record, vec, values, three, three);
    }
    // Words 0 to 2 of expected are the vector of end 1, words 3 to 5 that of end 2. For M1 the
    // numbers 7 and 9 give (0.1, 0.2, 0.3) and (0, 0, -0.5).
    struct Row {
        std::string member;
        std::array<float, 6> expected;
    };
    const Row rows[] = {
        {"M1", {0.1F, 0.2F, 0.3F, 0.0F, 0.0F, -0.5F}},
        {"M2", {0.1F, 0.2F, 0.3F, 0.0F, 0.0F, 0.0F}},   // number 8 has no record
        {"M3", {0.0F, 0.0F, 0.0F, 0.0F, 0.0F, -0.5F}},  // end 1 without a number
        {"M5", {}},                                     // no numbers at all
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        EXPECT_EQ(ecc(Member(row.member), status), row.expected);
        EXPECT_EQ(status, 0);
    }
    // An absent member is an error, unlike an absent table, record or number, which all keep
    // status 0.
    ecc(database::JNOADR, status);
    EXPECT_EQ(status, -1);
    // The setting off: no eccentricities though the table holds them.
    database::DACHIC("ECCENTRICITY USED", 0);
    EXPECT_EQ(ecc(Member("M1"), status), (std::array<float, 6>{}));
}

}  // namespace
}  // namespace kalbro::frame::testing
