// The opener of the VTF file: a new file's header and comment block, an extension that recovers
// the counters and replaces the geometry block (no second header, a second comment block), the
// refusal of files that do not end with a geometry block, and a write failure reported as a
// failure with the file name.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "application/display/vtf_file.h"
#include "application/display/vtf_views.h"
#include "common/environment_test_support.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/unit_io.h"

namespace kalbro::application {
namespace {

namespace et = environment::testing;

std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
// Binary mode keeps the bytes as they are, so the refusal test can show that the file is
// untouched.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// SetUp supplies header data that the opener has to edit: the release date starts with a blank and
// must come out as 01-JAN-2027, and the run name holds a double quote and must come out as R'1.
class VtfOpen : public ::testing::Test {
protected:
    void SetUp() override {
        et::Messages::Install();
        support::MSGINI(6, 0, 0);
        support::MSGICK(0);
        VtfExportState& st = TheVtfExportState();
        st = VtfExportState{};
        st.fileName = "OPEN";
        st.version = "4.1-02";
        st.releaseDate = " 1-JAN-2027";
        st.title = "Postprocessor";
        st.runName = "R\"1";
        st.perElement = true;
        st.exportOn = true;
    }
    void TearDown() override {
        // The hook goes first, so that closing the units and later tests run without the planted
        // fault even if a test ended early.
        support::SetUnitFaultHook(nullptr);
        std::int32_t cs = 0;
        VtfCloseUnits(cs);
    }
    // One export call: open, one result view and the geometry block, close.
    std::int32_t Export(std::string& statusText) {
        std::int32_t status = 0;
        KBVTFO(statusText, "ContourPlot", "SURF-PNT", status);
        if (status != 0) return status;
        VtfExportState& st = TheVtfExportState();
        // Stands in for writing node values. The step comes after the opener because on an
        // extension the opener sets both counters to those found in the file.
        ++st.elementBlock;
        ++st.resultBlock;
        KBVTFG(2, true, status);
        VtfCloseUnits(status);
        return status;
    }
    et::TempDir dir;
};

TEST_F(VtfOpen, ANewFileAndItsExtensions) {
    std::string statusText = "NEW";
    ASSERT_EQ(Export(statusText), 0) << et::Messages::Text();
    EXPECT_EQ(statusText, "NEW");
    std::vector<std::string> lines = FileLines("OPEN.vtf");
    ASSERT_GE(lines.size(), 13u);
    const std::vector<std::string> head = {"*VTF-1.00",
                                           "*INTERNALSTRING 30001",
                                           "KALBRO      4.1-02",
                                           "#",
                                           "# Fatigue check results",
                                           "# =====================",
                                           "# Program        : KALBRO       Postprocessor",
                                           "# Program id     : 4.1-02",
                                           "# Release date   : 01-JAN-2027",
                                           "# Run name       : R'1"};
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]);
    EXPECT_EQ(lines[11], "# Fatigue points : At element surface points");
    EXPECT_EQ(lines.back(), "    1");

    // Extensions up to 12 element blocks: the counters come back from the file each time.
    for (int n = 2; n <= 12; ++n) {
        // 99 is planted so that counters left in memory cannot pass for those read from the file:
        // with n = 2 the opener must find 1, and Export raises it to 2.
        TheVtfExportState().elementBlock = TheVtfExportState().resultBlock = 99;
        statusText = "OLD";
        ASSERT_EQ(Export(statusText), 0) << n << et::Messages::Text();
        EXPECT_EQ(statusText, "APPEND");
        EXPECT_EQ(TheVtfExportState().elementBlock, n);
        EXPECT_EQ(TheVtfExportState().resultBlock, n);
        lines = FileLines("OPEN.vtf");
        // The file header and the geometry block stay single while each call adds a comment block
        // and a view: after n = 3 there are three comment blocks.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "*VTF-1.00"), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "*GLVIEWGEOMETRY 1"), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "# Fatigue check results"), n);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "*GLVIEWSCALAR " + std::to_string(n)), 1);
    }
    // Ten numbers fill a line and a comma at its end shows that the list goes on; twelve blocks
    // are enough to reach a second line.
    EXPECT_EQ(lines[lines.size() - 2], "    1,    2,    3,    4,    5,    6,    7,    8,    9,   10,");
    EXPECT_EQ(lines.back(), "   11,   12");
}

TEST_F(VtfOpen, AFileThatIsNoCompleteContourPlotIsNotExtended) {
    // The first text is no VTF file at all; the second starts like one but stops inside a result
    // block, so looking at the first line alone would not refuse it.
    for (const std::string& text :
         {std::string("a text file\n"), std::string("*VTF-1.00\n*RESULTS 1\n%DIMENSION 1\n")}) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the opener reads it.
        std::ofstream("OPEN.vtf", std::ios::binary) << text;
        // Otherwise the message of the first round would satisfy the check of the second.
        et::Messages::Clear();
        std::string statusText = "OLD";
        std::int32_t status = 0;
        KBVTFO(statusText, "ContourPlot", "SURF-PNT", status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(statusText, "UNKNOWN");
        EXPECT_TRUE(et::Messages::Has("File OPEN.vtf does not end with a VTF geometry block and cannot be extended."))
            << et::Messages::Text();
        EXPECT_EQ(FileText("OPEN.vtf"), text);
    }
}

int FullDisk(support::UnitCall call, std::string_view file) {
    return call == support::UnitCall::kWrite && file.find("OPEN.vtf") != std::string_view::npos ? ENOSPC : 0;
}

TEST_F(VtfOpen, AFailingWriteIsAFailure) {
    support::SetUnitFaultHook(&FullDisk);
    std::string statusText = "NEW";
    EXPECT_EQ(Export(statusText), 1);
    // Lifted before the second open, so that its refusal comes from what the file holds and not
    // from the planted fault.
    support::SetUnitFaultHook(nullptr);
    EXPECT_TRUE(et::Messages::Text().find("OPEN.vtf") != std::string::npos) << et::Messages::Text();
    // What reached the disk is no complete file: the next "Old" refuses it.
    std::string again = "OLD";
    std::int32_t status = 0;
    KBVTFO(again, "ContourPlot", "SURF-PNT", status);
    EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace kalbro::application
