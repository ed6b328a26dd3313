// The check-point stresses of one kind on the geometry model: the stress arrays of the first
// plate for every result case give through KBCPST the same element-point arrays and hotspot
// stresses as the extrapolation and the hotspot interpolation called directly, and a damaged
// array is refused with the extrapolation report.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "environment/table_schemas.h"
#include "fatigue/geometry/check_point_kind_stresses.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/geometry/hotspot_points.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/geometry/stress_record_read.h"
#include "geometry_model_database.h"
#include "geometry_model_fixture.h"
#include "model_records.h"
#include "support/text_handling.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace ke = kalbro::environment;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;
namespace ft = kalbro::fatigue::test;
using kd::JPUT;

namespace {

using ft::FieldOf;
using ft::Identity;
using ft::NewRecord;
using ft::PutDoubles;
using ft::PutInt;
using ft::PutInts;
using ft::PutReal;
using ft::PutReals;
using ft::PutText;
using ft::PutTexts;
using ft::Table;
using ft::TwoSegments;

constexpr int32_t kPlate = 1;
constexpr int32_t kWords = 12;  // six complex components per point

// Fixture that writes the member and hotspot records the checks need and reads single stress
// arrays. The member hot holds the hotspot record number from Tables(); ReadCase and the KBCPST
// calls use it for the kind HOTSPOTS and pass -1 for other kinds.
class CheckPointKindStresses : public ft::GeometryModelDatabase {
protected:
    void Settings() override {
        int32_t st = 0;
        // KBCPST is given no side as an argument, while the direct call of ElementPointStresses
        // names BOTH; this setting keeps the two comparable.
        kd::DADETC("FATIGUE CHECK SIDE", "BOTH", " ", st);
    }
    void Tables() override {
        // A member per element and one hotspot on the top surface of plate 1.
        for (int32_t e = 1; e <= geometry.hexahedron(); ++e) {
            // The sizes must fit what is put below: one element in MEM.CON, and two entries each
            // in MEM.SEC, MEM.MAT and MEM.LEN, the number stored in MEM.NSP.
            const int32_t r = NewRecord("MEM.NAM", {{"MEM.CON", 1}, {"MEM.SEC", 2}, {"MEM.MAT", 2}, {"MEM.LEN", 2}});
            PutText(r, "MEM.NAM", "      P" + std::to_string(e), 8);
            PutInts(r, "MEM.CON", {e});
            // The last element number is the hexahedron, stored with type 20. The others get 24,
            // the type the damaged-array report is expected to print for plate 1.
            PutInt(r, "MEM.TYP", e == geometry.hexahedron() ? 20 : 24);
            PutInt(r, "MEM.NSP", 2);
            PutTexts(r, "MEM.SEC", {"S1", "S1"}, 8);
            PutTexts(r, "MEM.MAT", {"M1", "M2"}, 8);
            PutReals(r, "MEM.LEN", {1.0f, 1.0f});
        }
        hot = NewRecord("HOT.NME", {});
        PutText(hot, "HOT.NME", "HS1", 15);
        PutText(hot, "HOT.REF", "1.LevelSuperElementSystem", 72);
        PutDoubles(hot, "HOT.COH", {kH[0], kH[1], kH[2]});
        PutDoubles(hot, "HOT.COI", {kI[0], kI[1], kI[2]});
        PutDoubles(hot, "HOT.COJ", {kJ[0], kJ[1], kJ[2]});
        // x / 50 - 1 maps 0..100 onto -1..1, so H at (20, 50) becomes (-0.6, 0), I (-0.5, 0) and J
        // (-0.3, 0). The third value, 1, is the top surface.
        PutDoubles(hot, "HOT.XIH", {kH[0] / 50 - 1, kH[1] / 50 - 1, 1, 0});
        PutDoubles(hot, "HOT.XII", {kI[0] / 50 - 1, kI[1] / 50 - 1, 1, 0});
        PutDoubles(hot, "HOT.XIJ", {kJ[0] / 50 - 1, kJ[1] / 50 - 1, 1, 0});
        PutInt(hot, "HOT.SUH", 0);
    }

    // The element stress array of result case k of an element for a kind (status in `status`).
    std::vector<float> ReadCase(int32_t element, int k, std::string_view kind, kf::StressPointDefinition& d,
                                int32_t& status, int32_t selector = 1) {
        std::vector<float> main(kf::kElementStressWords), lt(kf::kElementStressWords);
        static const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
        kf::StressRecordCall call;
        // Six components with two parts each, real and imaginary, give the 12 words per point of
        // kWords.
        call.components = 6;
        call.parts_minus_1 = 1;
        call.slots = slots;
        call.kind = kind;
        call.selector = selector;
        call.hotspot_record = kalbro::support::SameText(kind, "HOTSPOTS") ? hot : -1;
        // Only case 1 is marked as first. The kinds test therefore asks for the cases in order
        // from 1 and hands in the same d each time.
        call.first_case = call.first_frequency = (k == 1) ? 1 : 0;
        std::vector<float> buffer(kf::kRvstressBufferWords);
        int nw = 0, st = 0;
        const int keys[2] = {k, element};
        kalbro::interface_file::GRES73("RVSTRESS", nw, keys, 2, buffer, kf::kRvstressBufferWords, st);
        status = st;
        // After a failed read the returned array is all zeros, so a caller has to check status
        // before it uses the values.
        if (st != 0) return main;
        int32_t type = 0;
        status = kf::KBGLB(call, buffer, nw, main, lt, d, type);
        return main;
    }

    // Three points on a line along x, with I 5 and J 15 away from H. For a plate 10 thick these
    // distances are t/2 and 3t/2.
    static constexpr std::array<double, 3> kH{20, 50, 5}, kI{25, 50, 5}, kJ{35, 50, 5};
    int32_t hot = 0;
};

}  // namespace

TEST_F(CheckPointKindStresses, KindsGiveTheArraysOfTheDirectCalls) {
    for (const char* kind : {"STRS-PNT", "CORN-PNT", "HOTSPOTS"}) {
        SCOPED_TRACE(kind);
        const bool hotspot = kalbro::support::SameText(kind, "HOTSPOTS");
        // Each kind starts from an empty cache, so nothing kept for the previous kind can
        // influence its result.
        kf::GeometryCacheReset();
        // Declared outside the case loop because d and setup are obtained with case 1 and used
        // again for the later cases.
        kf::StressPointDefinition d;
        kf::ExtrapolationSetup setup;
        int32_t face = 0;
        for (int k = 1; k <= ft::kResultCases; ++k) {
            SCOPED_TRACE(k);
            const int32_t first = k == 1 ? 1 : 0;
            int32_t st = -9;
            // The selector 2 has to match the 2 handed to KBEXHO and KBCPST below.
            const std::vector<float> array = ReadCase(kPlate, k, kind, d, st, 2);
            ASSERT_EQ(st, 0) << et::Messages::Text();
            int32_t total = 0;
            ASSERT_TRUE(kf::WordToInteger(array[0], total));
            // Word 1 holds the array's length in words: 5 leading words plus 10 points of 12
            // words, 125 in all.
            ASSERT_EQ(total, 5 + 10 * kWords);

            // The direct calls: the element's extrapolation setup, its element points and, for
            // hotspots, the interpolation to the t/2 point.
            if (k == 1) {
                ASSERT_EQ(kf::ReadElementExtrapolation(kPlate, 1, 0, d, setup), 0);
            }
            std::vector<float> direct(kf::kElementStressWords, -7.0f);
            int32_t count = 0;
            ASSERT_EQ(kf::ElementPointStresses(setup, kind, "BOTH", kWords, 1, 0, array, direct, count), 0);
            ASSERT_EQ(count, 10);
            std::array<float, kWords> direct_hot{};
            if (hotspot) {
                int32_t surface = -9;
                // Works on the element-point stresses in direct, so it has to follow
                // ElementPointStresses; the corner table comes from the same setup.
                kf::KBEXHO(1, 1, hot, 2, kPlate, kWords, 1, setup.corner_count, setup.corners, direct, direct_hot,
                           surface, st);
                ASSERT_EQ(st, 0) << et::Messages::Text();
            }

            std::vector<float> points(kf::kElementStressWords, -7.0f);
            std::array<float, kWords> at_hot{};
            // The value -7 marks words that have not been written; for the kinds other than
            // HOTSPOTS it must still be there after the call.
            at_hot.fill(-7.0f);
            // A start value other than 0, so that a status left unset cannot pass for success.
            st = -9;
            // Takes the array as read and does both steps in one call, the element points into
            // points and the hotspot stresses into at_hot.
            kf::KBCPST(kPlate, first, first, kWords, 1, kind, hotspot ? hot : -1, face, 2, total, array, points, at_hot,
                       st);
            ASSERT_EQ(st, 0) << et::Messages::Text();
            // Compares the 120 words of the 10 points exactly, without a tolerance, since both
            // ways are expected to do the same arithmetic.
            for (std::size_t w = 0; w < static_cast<std::size_t>(count * kWords); ++w)
                ASSERT_EQ(points[w], direct[w]) << w;
            if (hotspot) {
                EXPECT_EQ(at_hot, direct_hot);
                EXPECT_EQ(face, 0);  // the hotspot's surface number
            } else {
                for (float v : at_hot) EXPECT_EQ(v, -7.0f);  // untouched
            }
            // The stress-point kind is the data part of the array.
            if (kalbro::support::SameText(kind, "STRS-PNT")) {
                // The data begin at array[5], after the 5 leading words, so 125 - 5 = 120 words
                // are compared.
                for (std::size_t w = 0; w < static_cast<std::size_t>(total - 5); ++w)
                    ASSERT_EQ(points[w], array[5 + w]) << w;
            }
        }
    }
    EXPECT_TRUE(et::Messages::Lines().empty()) << et::Messages::Text();
}

TEST_F(CheckPointKindStresses, AnEmptyArrayOfAStressPointKindGivesNothing) {
    std::vector<float> array(kf::kElementStressWords, 0.0f);
    // A length of 5 covers just the leading words and leaves no points. The same 5 is passed as
    // the total, and the call must return 0 with points unchanged.
    array[0] = 5;
    std::vector<float> points(kf::kElementStressWords, -7.0f);
    std::array<float, kWords> at_hot{};
    int32_t face = 0, st = -9;
    kf::KBCPST(kPlate, 1, 1, kWords, 1, "STRS-PNT", -1, face, 1, 5, array, points, at_hot, st);
    EXPECT_EQ(st, 0);
    for (float v : points) EXPECT_EQ(v, -7.0f);
    EXPECT_TRUE(et::Messages::Lines().empty()) << et::Messages::Text();
}

TEST_F(CheckPointKindStresses, ADamagedArrayIsReported) {
    kf::StressPointDefinition d;
    int32_t st = -9;
    // Read with the default selector 1, the value the KBCPST call below passes too.
    std::vector<float> array = ReadCase(kPlate, 1, "CORN-PNT", d, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    // The true length, 125 words, is still passed as the total; only the length inside the array
    // is falsified.
    const int32_t total = 5 + 10 * kWords;
    // Word 1 claims more words than the array holds.
    array[0] = static_cast<float>(2 * kf::kElementStressWords);
    std::vector<float> points(kf::kElementStressWords);
    std::array<float, kWords> at_hot{};
    int32_t face = 0;
    // Drops earlier messages so that the five lines counted below come from KBCPST alone.
    et::Messages::Clear();
    kf::KBCPST(kPlate, 1, 1, kWords, 1, "CORN-PNT", -1, face, 1, total, array, points, at_hot, st);
    EXPECT_LT(st, 0);
    const auto& lines = et::Messages::Lines();
    ASSERT_EQ(lines.size(), 5u) << et::Messages::Text();
    // Built after the call because the last line repeats the status that KBCPST returned.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ERROR IN KBEXCO WHEN EXTRAPOLATING STRESSES", ""},
        {"ELEMENT TYPE        : ", "24"},
        {"ELEMENT NO.         : ", "1"},
        {"FATIGUE CHECK POINTS: ", "CORN-PNT"},
        {"ERROR STATUS        : ", std::to_string(st)},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The text may stand anywhere in the line, so whatever precedes it does not matter.
        const std::size_t at = lines[i].find(expected[i].first);
        ASSERT_NE(at, std::string::npos) << lines[i];
        std::string rest = lines[i].substr(at + expected[i].first.size());
        // Blanks are trimmed on both sides, so the padding of the values is not checked. For the
        // heading nothing is left: both searches return npos, the second erase starts at npos + 1
        // = 0, and rest stays empty as expected.
        rest.erase(0, rest.find_first_not_of(' '));
        rest.erase(rest.find_last_not_of(' ') + 1);
        EXPECT_EQ(rest, expected[i].second) << lines[i];
    }
}
