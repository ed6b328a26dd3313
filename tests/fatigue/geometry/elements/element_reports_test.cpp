/*
 * Checks the texts printed by the report functions for elements, thicknesses and member data. Each
 * function is called directly with sample values while the fixture captures its messages. Whole
 * lines are compared where the line breaks are fixed, and joined text is searched where lines may
 * wrap. The marks at the start of a message show its severity.
 */
#include "fatigue/geometry/elements/element_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;
using Lines = std::vector<std::string>;

class ElementReports : public ::testing::Test {
protected:
    void SetUp() override { kf::test::CaptureMessages(); }
    void TearDown() override { kf::test::ReleaseMessages(); }
};

TEST_F(ElementReports, ElementLookup) {
    kf::ReportElementLookup(kf::ElementLookupFailure::kIllegalNumber, 0);
    kf::ReportElementLookup(kf::ElementLookupFailure::kNoSuperelement, 5);
    kf::ReportElementLookup(kf::ElementLookupFailure::kStatus, 5);
    EXPECT_EQ(kf::test::ShownLines(), (Lines{"Error return from KBELCH. Input element number 0 is illegal.",
                                             "Error return from KBELCH. Model does not exist in current directory.",
                                             "Error return from KBELCH"}));
    // ShownLines gives the text without its leading marks, so the level has to be read from the
    // lines in Shown.
    for (const auto& m : kf::test::Shown()) EXPECT_EQ(m.lines[0].substr(0, 6), "   ** ");  // level 2
}

TEST_F(ElementReports, NodalThicknesses) {
    kf::ReportThicknessLookup(7200, 17);
    kf::ReportThicknessLookup(7210, 18);
    kf::ReportThicknessLookup(7220, 19);
    // Status 0 prints nothing: element 20 does not appear in the expected lines.
    kf::ReportThicknessLookup(0, 20);
    // The arguments are the external number, the internal number and the element type, in that
    // order.
    kf::ReportMissingThickness(1001, 21, 24);
    EXPECT_EQ(kf::test::ShownLines(),
              (Lines{"Error from KBELCH in KBELTH2:", "Element 17 is not a Kalbro element.",
                     "Error from KBELCH in KBELTH2:", "Element 18 is not found in current model.",
                     "Error from KBELCH in KBELTH2:", "Error reading element data. Element 19",
                     "Error return from VQFGF1 in KBELTH2: Could not find nodal thicknesses",
                     "for shell element in global model", "EXTERNAL ELEMENT NO.: 1001", "INTERNAL ELEMENT NO.: 21",
                     "ELEMENT TYPE        : 24"}));
}

TEST_F(ElementReports, MemberDataAndCurves) {
    // The leading blanks of the material name must not reach the text, which is searched for with
    // a single blank before STEEL1.
    kf::ReportMissingMaterial("  STEEL1", "Element 12");
    kf::ReportInvalidMemberCode("SNC");
    kf::ReportColumnOverflow("MAT", 25, 20);
    kf::ReportMissingSection(3);
    kf::ReportMissingCurve("DNV-D-AIR       ");
    // Pieces appended to a line wrap at the buffer width: compare the texts joined by blanks.
    std::string text;
    for (const auto& l : kf::test::ShownLines()) text += l + " ";
    EXPECT_NE(text.find("Material reference number STEEL1 for element Element 12 is not found!!"), std::string::npos);
    EXPECT_NE(text.find("Note that Kalbro reads only the MISOSEL material records on the VQN file"), std::string::npos);
    EXPECT_NE(text.find("Routine GNTMRM with a SNC argument. Program deliberetly crashed for traceback"),
              std::string::npos);
    EXPECT_NE(text.find("NOUT is    25, IMAX declared as    20"), std::string::npos);
    EXPECT_NE(text.find("Section Record Address not found. In Routine GNTMRM for 3  Position"), std::string::npos);
    EXPECT_NE(text.find("Cannot find SN curve DNV-D-AIR"), std::string::npos);
    // Five calls give five messages, so a report stays one message even when it fills several
    // lines.
    ASSERT_EQ(kf::test::Shown().size(), 5u);
    // Severity 3 shows three asterisks, where level 2 in the lookup test shows two.
    EXPECT_EQ(kf::test::Shown()[0].lines[0].substr(0, 6), "  *** ");  // severity 3
}
