// The stress transfer function command on the geometry results file, driven through the
// exchange buffer as the dialog fills it: the selection accepted and written as curve series,
// appended with its block ids continued, the period axis, the restored check-point setting, and
// the selections that are refused or partly written.
#include "application/display/stress_transfer_display.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "application/display/vtf_curve_series.h"
#include "application/display/vtf_file.h"
#include "support/text_handling.h"
#include "transfer_function_fixture.h"
#include "ui/buffers/exchange_binding.h"

using namespace kalbro::application::test;
namespace ks = kalbro::support;
namespace ku = kalbro::ui;

namespace {

// A file that cannot be opened gives an empty list, not an error, so a count on a file that was
// never written reads 0.
std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Matches the start of a line, so the choice of prefix matters: "%SERIES " with its blank leaves
// out the "%SERIES_NAME" lines, while "*2DPLOTSERIES 1" would also match a block 10.
std::size_t Count(const std::vector<std::string>& lines, std::string_view start) {
    std::size_t n = 0;
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) ++n;
    return n;
}

// Fixture that puts a valid selection into the exchange buffer before each test. A test then
// overwrites the keys it is about, runs Command, and checks the status, the messages and the
// written file. The buffer keeps its values from one command to the next, so what a test does not
// change stays as Defaults left it.
class StressTransferCommand : public TransferFunctionModel {
protected:
    void SetUp() override {
        TransferFunctionModel::SetUp();
        // A fatal assertion in the base set-up returns from that function alone; without this
        // check the code below would go on with a half-built model.
        if (HasFatalFailure()) return;
        // The memory and the last file name outlive a test, so both are cleared here; otherwise
        // the result of a test could depend on those run before it.
        ka::TheStressTransferMemory() = ka::StressTransferMemory{};
        ka::TheVtfExportState().lastFileName.clear();
        // The name goes to the dialog without its extension; Vtf() gives the path of the file that
        // the command writes.
        file = temp.File("stf");
        Defaults();
    }
    // The dialog's values of an element selection: points 1 and 2 of plate 1, three
    // components, direction 0, a new file.
    void Defaults() const {
        int st = 0;
        ku::XSPALT("Xax", "Frequency", st);
        ku::XSPALT("DisId", "Vyrent", st);
        ku::XSPTXT("VtfNam", file, st);
        // Asks for a new file; tests of appending put "Old" over it.
        ku::XSPALT("DisStfVtfFil", "New", st);
        ku::XSPALT("SelEleHot", "Element", st);
        ku::XSPALT("StrRef", "Local", st);
        ku::XSPALT("StrPos", "Surface", st);
        ku::XSPINT("DisEle", kPlate, st);
        // Two points, three components and one direction make 2 x 3 x 1 = 6 transfer functions,
        // the number the tests below expect when they keep these lists.
        Points("LocStrPnt", {1, 2});
        Components("LocStrCmp", {"SxxRe", "Seq", "PhaSxx"});
        Directions("LocWavDir", {0.0f});
    }
    // An empty list is passed on with count 0, which is how the refusal of a selection without
    // points is reached.
    static void Points(const char* key, std::vector<std::int32_t> points) {
        int stored = 0, st = 0;
        ku::XSPIVC(key, points, static_cast<int>(points.size()), stored, st);
    }
    // The names travel as one string of fields eight columns wide, so each is padded first:
    // {"SxxRe", "Seq"} puts "Seq" at offset 8. Without the padding the fields after a short name
    // would be read from the wrong column.
    static void Components(const char* key, const std::vector<std::string>& names) {
        std::string texts;
        for (const std::string& n : names) texts += ks::PadBlank(n, 8);
        int stored = 0, st = 0;
        ku::XSPTVC(key, texts, 8, static_cast<int>(names.size()), stored, st);
    }
    // Directions are given in degrees, whereas the model's directionAngles are in radians.
    static void Directions(const char* key, std::vector<float> directions) {
        int stored = 0, st = 0;
        ku::XSPRVC(key, directions, static_cast<int>(directions.size()), stored, st);
    }
    static int Command(const std::string& action) {
        std::string text = action;
        // The start value is neither 0 nor 1, so a command that never sets its status fails both
        // kinds of expectation.
        int status = -9;
        ka::KBDIST(text, status, static_cast<int>(text.size()));
        return status;
    }
    // The messages with their line breaks and runs of blanks as one blank (a message wraps).
    static bool Said(std::string_view text) {
        std::string flat;
        // A line break counts as a blank, and a blank after a blank is dropped: "not\n  found"
        // becomes "not found". The texts looked for must therefore have single blanks between
        // their words.
        for (const char c : et::Messages::Text()) {
            const char b = c == '\n' ? ' ' : c;
            if (b == ' ' && !flat.empty() && flat.back() == ' ') continue;
            flat += b;
        }
        return flat.find(text) != std::string::npos;
    }
    std::string Vtf() const { return file + ".vtf"; }
    std::string file;
};

}  // namespace

TEST_F(StressTransferCommand, TheSelectionIsWrittenAndAppended) {
    et::Messages::Clear();
    ASSERT_EQ(Command("Dis+Str+Ele+Sel+Acc"), 0) << et::Messages::Text();
    EXPECT_TRUE(Said("6 transfer functions selected")) << et::Messages::Text();
    // The user's check points are back for the next fatigue check.
    EXPECT_EQ(Setting("FATIGUE CHECK POINTS"), "SURF-PNT");
    const auto lines = FileLines(Vtf());
    EXPECT_EQ(Count(lines, "# Explanation of SERIES_NAME"), 1u);
    // The series are grouped by component: three components give three blocks, each with the
    // series of points 1 and 2, hence six series.
    EXPECT_EQ(Count(lines, "*2DPLOTSERIES"), 3u);
    EXPECT_EQ(Count(lines, "%SERIES "), 6u);
    // The component is padded to six columns within the name, so "SxxRe" is followed by a blank
    // and "PhaSxx" is not.
    EXPECT_EQ(Count(lines, "%SERIES_NAME \"Blk001\\Ele\\SxxRe \\El101-1\\Surf\\Loc\\WavD0.0\""), 1u);
    EXPECT_EQ(Count(lines, "%SERIES_NAME \"Blk003\\Ele\\PhaSxx\\El101-2\\Surf\\Loc\\WavD0.0\""), 1u);
    // The run state keeps the dialog's origin and element.
    EXPECT_EQ(kf::TheRunState().StfOrigin, 1);
    EXPECT_EQ(kf::TheRunState().StfElementExternal, kPlate);

    // Appended in a later session: the block ids go on after the highest in the file.
    ka::TheStressTransferMemory() = ka::StressTransferMemory{};
    int st = 0;
    ku::XSPALT("DisStfVtfFil", "Old", st);
    // The points are still 1 and 2, so one component adds one block with two series: block 4 after
    // the existing three, and 6 + 2 = 8 series in all.
    Components("LocStrCmp", {"SyyIm"});
    ASSERT_EQ(Command("Dis+Str+Ele+Sel+Acc"), 0) << et::Messages::Text();
    const auto appended = FileLines(Vtf());
    EXPECT_EQ(Count(appended, "# Explanation of SERIES_NAME"), 1u);
    EXPECT_EQ(Count(appended, "*2DPLOTSERIES 4"), 1u);
    // Still a single block 1: the appended block did not start the numbering again.
    EXPECT_EQ(Count(appended, "*2DPLOTSERIES 1"), 1u);
    EXPECT_EQ(Count(appended, "%SERIES "), 8u);
}

TEST_F(StressTransferCommand, ThePeriodOfAZeroFrequency) {
    // The period is 2 pi over the frequency: 0.0314159 gives 200 s and 1.0 gives 6.2831855 s. The
    // zero frequency has no finite period and is written as 10000 s.
    kf::TheApplicationState().frequencies = {0.0f, 0.0314159f, 1.0f};
    int st = 0;
    ku::XSPALT("Xax", "Period", st);
    Points("LocStrPnt", {1});
    Components("LocStrCmp", {"SxxRe", "PhaSxx"});
    ASSERT_EQ(Command("Dis+Str+Ele+Sel+Acc"), 0) << et::Messages::Text();
    const auto lines = FileLines(Vtf());
    std::vector<std::string> data;
    // Data lines begin with a blank, unlike the marker and comment lines. One point, two
    // components and three frequencies give 2 x 3 = 6 of them, so data[3] opens the second
    // function.
    for (const std::string& l : lines)
        if (l.size() > 1 && l[0] == ' ') data.push_back(l);
    ASSERT_EQ(data.size(), 6u);
    // 10000 and 200 s do not fit F10.7: they take the same ten columns as 1PE10.3.
    EXPECT_EQ(data[0].substr(0, 11), "  1.000E+04");
    EXPECT_EQ(data[1].substr(0, 11), "  2.000E+02");
    EXPECT_EQ(data[2].substr(0, 11), "  6.2831855");
    // Equal lengths show that the change of number format does not shift the columns that follow.
    EXPECT_EQ(data[0].size(), data[2].size());
    EXPECT_EQ(data[3].size(), data[5].size());
    EXPECT_EQ(data[3].substr(0, 11), "  1.000E+04");
}

TEST_F(StressTransferCommand, RefusedSelections) {
    // One refusal: the change that spoils the default selection and the pieces of message expected
    // for it. The pieces are searched for separately, so the values printed between them need not
    // be spelled out.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<const char*> messages;
    };
    // The first case bounds the tolerance on directions: 0.2 degree away from direction 0 is
    // refused, while the test of the solid has 0.05 degree accepted.
    const std::vector<Case> cases = {
        {"direction 0.2 degree off",
         [] { Directions("LocWavDir", {0.2f}); },
         {"Wave direction", "is undefined.", "Defined directions:"}},
        {"unknown element",
         [] {
             int st = 0;
             ku::XSPINT("DisEle", 9999, st);
         },
         {"is not found in current"}},
        {"unknown component",
         [] {
             // One known name beside the unknown one: a single bad component refuses the whole
             // selection.
             Components("LocStrCmp", {"SxxRe", "Sxy"});
         },
         {"Stress component Sxy is unknown"}},
        {"no point", [] { Points("LocStrPnt", {}); }, {"No element stress point selected"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores what the case before changed. Without it element 9999 would still be set when
        // the unknown component is tried, and the wrong refusal would be seen.
        Defaults();
        c.change();
        et::Messages::Clear();
        EXPECT_EQ(Command("Dis+Str+Ele+Sel+Acc"), 1);
        for (const char* m : c.messages) EXPECT_TRUE(Said(m)) << m << "\n" << et::Messages::Text();
        // No case may leave a file behind; since they share one path, a file written by an earlier
        // case would show here too.
        std::ifstream in(Vtf());
        EXPECT_FALSE(in.good());
    }
}

// The limit is passed by a small margin: 10 points x 24 components x 42 directions = 10080, where
// 41 directions would give 9840.
TEST_F(StressTransferCommand, MoreThanTenThousandFunctions) {
    kf::ApplicationState& app = kf::TheApplicationState();
    app.waveDirections = 42;
    app.directionAngles.clear();
    std::vector<float> all;
    for (int d = 0; d < 42; ++d) {
        app.directionAngles.push_back(static_cast<float>(d) * 0.1f);
        // The same angle in degrees, so that each selected direction matches one defined in the
        // model: d = 10 is 1.0 radian, or 57.3 degrees.
        all.push_back(static_cast<float>(d) * 0.1f * 57.295776f);
    }
    // The table holds one entry for each pair of direction and frequency, so it has to grow with
    // the number of directions.
    app.resultCases.assign(42 * kFrequencies, -1);
    // Plate 1 in the global frame: ten result points, all 24 components.
    int st = 0;
    ku::XSPALT("StrRef", "Global", st);
    ku::XSPALT("StrPos", "Result point", st);
    // The global frame reads its own Glo lists; the Loc lists set by Defaults play no part in the
    // count.
    Points("GloStrPnt", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Components("GloStrCmp", {"Sp1",    "Sp2",    "Sp3",    "Seq",    "SxxRe",  "SxxIm",  "SyyRe",  "SyyIm",
                             "SzzRe",  "SzzIm",  "SxyRe",  "SxyIm",  "SzxRe",  "SzxIm",  "SyzRe",  "SyzIm",
                             "PhaSp1", "PhaSeq", "PhaSxx", "PhaSyy", "PhaSzz", "PhaSxy", "PhaSzx", "PhaSyz"});
    Directions("GloWavDir", all);
    et::Messages::Clear();
    EXPECT_EQ(Command("Dis+Str+Ele+Sel+Acc"), 1);
    EXPECT_TRUE(Said("10080 transfer functions selected.")) << et::Messages::Text();
    EXPECT_TRUE(Said("The number cannot exceed 10000.")) << et::Messages::Text();
    // The number is checked before the file is opened for writing, so nothing is left on disk.
    std::ifstream in(Vtf());
    EXPECT_FALSE(in.good());
}

TEST_F(StressTransferCommand, AFailedFunctionIsNotWritten) {
    // Reference 0 at the third frequency of direction 0.
    kf::TheApplicationState().resultCases[2] = zeroCase;
    // One component, two points and two directions select four functions. The two of direction 0
    // meet the bad case and are left out; the two of 45 degrees are written.
    Directions("LocWavDir", {0.0f, 45.0f});
    Components("LocStrCmp", {"SxxRe"});
    et::Messages::Clear();
    // The status is 1 although a file is written: it tells that the result is incomplete, not that
    // it is absent.
    EXPECT_EQ(Command("Dis+Str+Ele+Sel+Acc"), 1);
    EXPECT_TRUE(Said("Stress transfer function SxxRe of element 101 point 1")) << et::Messages::Text();
    EXPECT_TRUE(Said("direction 0.0 is not written.")) << et::Messages::Text();
    const auto lines = FileLines(Vtf());
    EXPECT_EQ(Count(lines, "%SERIES "), 2u);
    // The series that remain still start at block 1.
    EXPECT_EQ(Count(lines, "%SERIES_NAME \"Blk001\\Ele\\SxxRe \\El101-1\\Surf\\Loc\\WavD45.0\""), 1u);
    EXPECT_EQ(Setting("FATIGUE CHECK POINTS"), "SURF-PNT");
}

TEST_F(StressTransferCommand, MiddlePlaneOfASolidTakesTheResultPoints) {
    int st = 0;
    ku::XSPINT("DisEle", 100 + geometry.hexahedron(), st);
    ku::XSPALT("StrPos", "Middle plane", st);
    Directions("LocWavDir", {0.05f});
    et::Messages::Clear();
    // Replacing the position is reported by a message but is not a failure, so the status stays 0.
    EXPECT_EQ(Command("Dis+Str+Ele+Sel+Acc"), 0) << et::Messages::Text();
    EXPECT_TRUE(Said(
        "'Middle plane', 'Membrane' and 'Centroid membrane'options are applicable only for shell elements. 'Stress point' option is applied."))
        << et::Messages::Text();
    const auto lines = FileLines(Vtf());
    EXPECT_EQ(Count(lines, "%SERIES "), 6u);
    EXPECT_EQ(Count(lines, "%SERIES_NAME \"Blk001\\Ele\\SxxRe \\El105-2\\StrP\\Loc\\WavD"), 1u);
}

TEST_F(StressTransferCommand, HotspotsWithTheirThreeTimesHalfThicknessPoint) {
    int st = 0;
    ku::XSPALT("SelEleHot", "Hotspot", st);
    // Hotspot names and point kinds are passed in fields of 15 columns, not the 8 used for
    // components.
    std::string names = ks::PadBlank("HS1", 15) + ks::PadBlank("HS2", 15), kinds = ks::PadBlank("3t/2", 15);
    int stored = 0;
    ku::XSPTVC("HotLst", names, 15, 2, stored, st);
    ku::XSPTVC("HotStrPnt", kinds, 15, 1, stored, st);
    Components("HotStrCmp", {"SxxRe", "SyyIm"});
    Directions("HotWavDir", {0.0f});
    et::Messages::Clear();
    EXPECT_EQ(Command("Dis+Str+Hot+Sel+Acc"), 1);
    // The count is taken before HS2 is dropped: 2 hotspots x 1 point kind x 2 components x 1
    // direction = 4, of which the two of HS1 are written.
    EXPECT_TRUE(Said("4 transfer functions selected")) << et::Messages::Text();
    // HS2 names no valid element: skipped with its message; HS1 gets one series a component.
    EXPECT_TRUE(Said("Input hotspot HS2 has no valid element number.")) << et::Messages::Text();
    const auto lines = FileLines(Vtf());
    EXPECT_EQ(Count(lines, "%SERIES "), 2u);
    // The position part of the name is empty for this point, which leaves two backslashes in a row
    // before "Glo".
    EXPECT_EQ(Count(lines, "%SERIES_NAME \"Blk001\\Hot\\SxxRe \\El101-3t/2\\\\Glo\\WavD0.0\""), 1u);
    EXPECT_EQ(Count(lines, "%SERIES_NAME \"Blk002\\Hot\\SyyIm \\El101-3t/2\\\\Glo\\WavD0.0\""), 1u);
    // The 3t/2 point holds the linear field there.
    std::size_t at = 0;
    while (at < lines.size() && lines[at].find("SxxRe \\El101-3t/2") == std::string::npos) ++at;
    while (at < lines.size() && lines[at].rfind("# Frequency", 0) != 0) ++at;
    // Both searches stop at the end of the list when they find nothing; this guards the access to
    // the line after the heading.
    ASSERT_LT(at + 1, lines.size());
    // The line after the heading is the first frequency; the stress value is read from behind the
    // first 13 columns, which hold the frequency.
    const float value = std::stof(lines[at + 1].substr(13));
    const double want = ft::CaseFactor(1)[0] * ft::StressField(kJ[0], kJ[1], kJ[2], 0);
    EXPECT_NEAR(value, want, 1e-5 * std::fabs(want));
    EXPECT_EQ(Setting("FATIGUE CHECK POINTS"), "SURF-PNT");
}

// "Old" without a file works like "New": the file gets its header line and explanation, and the
// blocks start at 1.
TEST_F(StressTransferCommand, AnOldFileThatIsNotThereIsBegun) {
    int st = 0;
    ku::XSPALT("DisStfVtfFil", "Old", st);
    ASSERT_EQ(Command("Dis+Str+Ele+Sel+Acc"), 0) << et::Messages::Text();
    const auto lines = FileLines(Vtf());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "*VTF-1.00");
    EXPECT_EQ(Count(lines, "# Explanation of SERIES_NAME"), 1u);
    EXPECT_EQ(Count(lines, "*2DPLOTSERIES 1"), 1u);
}

TEST_F(StressTransferCommand, TheDialogsFillsAndChecks) {
    int st = 0;
    // The opening shows the origin and the element of the run state.
    kf::TheRunState().StfOrigin = 2;
    kf::TheRunState().StfElementExternal = 105;
    ASSERT_EQ(Command("Dis+Str+Upd"), 0);
    // The text is returned in a buffer of fixed width filled up with blanks, so it is trimmed
    // before it is compared.
    std::string origin(20, ' ');
    ku::XSGALT("SelEleHot", origin, st);
    EXPECT_EQ(ks::TrimBlank(origin), "Hotspot");
    std::int32_t element = 0;
    // The opening puts the element of the run state into the field for the results file, a
    // different key from the "DisEle" used by the element selection.
    ku::XSGINT("VqnEle", element, st);
    EXPECT_EQ(element, 105);
    // Every fill offers the file name of the setting.
    std::string offered(72, ' ');
    ku::XSGTXT("VtfNam", offered, st);
    EXPECT_EQ(ks::TrimBlank(offered), "KalbroStf");
    // The element accept of an unknown element stays with its message; of the plate it keeps
    // the element and the stress point count of the position.
    ku::XSPINT("DisEle", 9999, st);
    et::Messages::Clear();
    EXPECT_EQ(Command("Dis+Str+Ele+Nam+Acc"), 1);
    EXPECT_TRUE(Said("Element 9999 is not found in current model.")) << et::Messages::Text();
    ku::XSPINT("DisEle", kPlate, st);
    ku::XSPALT("StrPos", "Middle plane", st);
    EXPECT_EQ(Command("Dis+Str+Ele+Nam+Acc"), 0) << et::Messages::Text();
    // The accept moves the origin from 2, hotspot, which was set at the top of this test, to 1,
    // element.
    EXPECT_EQ(kf::TheRunState().StfOrigin, 1);
    EXPECT_EQ(kf::TheRunState().StfElementExternal, kPlate);
    EXPECT_EQ(kf::TheRunState().StfStressPoints, 5);
    // The update of the element block on the solid: a shells-only position becomes the result
    // points.
    ku::XSPINT("DisEle", 100 + geometry.hexahedron(), st);
    // The position is still the "Middle plane" accepted for the plate; the solid has no such
    // position.
    EXPECT_EQ(Command("Dis+Str+Ele+Update+Upd"), 0);
    std::string position(20, ' ');
    ku::XSGALT("StrPos", position, st);
    EXPECT_EQ(ks::TrimBlank(position), "Result point");
    // The hotspot check names the hotspot that is not there.
    std::string names = ks::PadBlank("HS1", 15) + ks::PadBlank("NOSUCH", 15);
    int stored = 0;
    ku::XSPTVC("HotLst", names, 15, 2, stored, st);
    et::Messages::Clear();
    EXPECT_EQ(Command("Dis+Str+Hot+Acc"), 1);
    EXPECT_TRUE(Said("Input hotspot NOSUCH is not found.")) << et::Messages::Text();
    // The origin becomes hotspot even though the check failed on NOSUCH.
    EXPECT_EQ(kf::TheRunState().StfOrigin, 2);
    // It asks the dialog to refill the hotspots' component list for the new origin.
    std::int32_t refill = 0;
    ku::XSGINT("HotStrCmp", refill, st);
    EXPECT_EQ(refill, 1);
    // Results-file points outside the element's are reported and dropped.
    ku::XSPALT("SelEleHot", "VQN File", st);
    ku::XSPINT("VqnEle", kPlate, st);
    // Point 3 exists on the plate and point 12 does not, as the plate has ten result points.
    // Dropping 12 leaves one function and a status of 0.
    Points("VqnStrPnt", {3, 12});
    Components("VqnStrCmp", {"SxxRe"});
    Directions("VqnWavDir", {45.0f});
    // The fill above replaced the file name by the one of the setting; it is put back so that the
    // command writes to the test's temporary folder.
    ku::XSPTXT("VtfNam", file, st);
    et::Messages::Clear();
    ASSERT_EQ(Command("Dis+Str+Vqn+Sel+Acc"), 0) << et::Messages::Text();
    EXPECT_TRUE(Said("Stress point 12 is not relevant for element 101 and is disregarded")) << et::Messages::Text();
    EXPECT_TRUE(Said("1 transfer functions selected")) << et::Messages::Text();
    EXPECT_EQ(Count(FileLines(Vtf()), "%SERIES_NAME \"Blk001\\Ele\\SxxRe \\El101-3\\VqfData\\Loc\\WavD45.0\""), 1u);
    EXPECT_EQ(Setting("FATIGUE CHECK POINTS"), "SURF-PNT");
}

// The block number is padded with zeros to three digits and grows beyond that without being cut: 7
// gives "007", 999 stays as it is and 1000 takes four digits.
TEST(StressTransferBlocks, BlockIdsHaveAtLeastThreeDigits) {
    for (const auto& [block, name] :
         std::vector<std::pair<std::int32_t, std::string>>{{7, "Blk007\\Ele\\SxxRe \\El3-1\\Surf\\Loc\\WavD0.0"},
                                                           {999, "Blk999\\Ele\\SxxRe \\El3-1\\Surf\\Loc\\WavD0.0"},
                                                           {1000, "Blk1000\\Ele\\SxxRe \\El3-1\\Surf\\Loc\\WavD0.0"}}) {
        ka::VtfCurve c;
        c.block = block;
        // Source 1 appears as "Ele" in the name, and the kind "SURF-PNT" as "Surf". The frame and
        // the direction are left at their defaults, which give "Loc" and "WavD0.0".
        c.source = 1;
        c.element = 3;
        c.kind = "SURF-PNT";
        c.point = 1;
        c.axis = "Frequency";
        c.component = "SxxRe";
        EXPECT_EQ(ka::VtfSeriesName(c), name);
    }
}
