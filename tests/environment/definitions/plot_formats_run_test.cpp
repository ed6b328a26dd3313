// The SN curves plotted from a whole line-mode run to the metafile, HP-GL and neutral plot-file
// devices: each file is written where the plot settings name it and is read by its independent
// reader (LibreOffice for the binary metafile, hp2xx for HP-GL and HP-GL/2 in PCL); the neutral
// plot file's records are framed, and a second plot file of the session starts with its header.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/plot_readers.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;
namespace readers = kalbro::testing_support;

const std::string kOpen =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "DISPLAY SN-CURVE NAME ( HWQ2010_D-AIR HWQC-I ) ;\n";

std::string Plot(const std::string& format, const std::string& name) {
    return "SET PLOT FORMAT " + format + " PAGE-SIZE A4 PREFIX ' ' NAME " + name + " ;\nPLOT\n";
}

// The words of the data records of a neutral plot file (800-byte records framed by their byte
// counts; the end records, -1 ... -200, left out). A framing fault fails the test.
std::vector<float> NeutralWords(const std::string& bytes) {
    std::vector<float> words;
    const auto word = [&](std::size_t p) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[p + static_cast<std::size_t>(i)]))
                 << (8 * i);
        return v;
    };
    for (std::size_t at = 0; at < bytes.size(); at += 808) {
        EXPECT_LE(at + 808, bytes.size()) << "a record cut short at byte " << at;
        if (at + 808 > bytes.size()) break;
        EXPECT_EQ(word(at), 800U);
        EXPECT_EQ(word(at + 804), 800U);
        std::vector<float> record(200);
        bool end = true;
        for (std::size_t i = 0; i < 200; ++i) {
            record[i] = std::bit_cast<float>(word(at + 4 + 4 * i));
            end = end && record[i] == -static_cast<float>(i + 1);
        }
        if (!end) words.insert(words.end(), record.begin(), record.end());
    }
    return words;
}

void ExpectNeutralPlot(const std::string& path) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(fs::exists(path));
    const std::vector<float> words = NeutralWords(ReadFile(path));
    ASSERT_GE(words.size(), 6U);
    // The header triple of the device, and the end-of-plot triple somewhere after the drawing.
    EXPECT_EQ(words[0], 0.0F);
    EXPECT_EQ(words[1], 18.0F);  // the plot unit
    EXPECT_EQ(words[2], 6.0F);
    bool ended = false;
    for (std::size_t i = 2; i < words.size() && !ended; i += 3) ended = words[i] == 999.0F;
    EXPECT_TRUE(ended);
    EXPECT_GT(words.size(), 60U) << "the curves were drawn";
}

void ExpectHp2xxReads(const std::string& path) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(fs::exists(path));
    if (!readers::NeedReader("hp2xx")) return;
    const readers::ToolRun run = readers::RunTool("hp2xx -m png -f '" + path + ".png' '" + path + "'");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(fs::exists(path + ".png")) << run.out << run.err;
}

// LibreOffice refuses the metafile's MAXIMUM COLOUR INDEX 32767 with a colour index precision
// of 16 bits: it reads a copy with that index set to 255.
void ExpectLibreOfficeReads(const std::string& path, const std::string& folder) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(fs::exists(path));
    if (!readers::NeedReader("soffice")) return;
    std::string bytes = ReadFile(path);
    const std::string maxIndex = {'\x11', '\x22', '\x7F', '\xFF'};
    const std::size_t at = bytes.find(maxIndex);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] = 0;
    bytes[at + 3] = static_cast<char>(255);
    fs::create_directories(folder + "/lo/home");
    ASSERT_TRUE(WriteFile(folder + "/lo/copy.cgm", bytes));
    const readers::ToolRun run =
        readers::RunTool("HOME='" + folder + "/lo/home' soffice --headless --convert-to png --outdir '" + folder +
                         "/lo/out' '" + folder + "/lo/copy.cgm'");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(fs::exists(folder + "/lo/out/copy.png")) << run.out << run.err;
}

TEST(PlotFormatsRun, TheSnCurvesGoToEveryPlotFileDevice) {
    RunFolder run("plotformats");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    const ProgramResult r =
        RunCommands(run.Path(), "FMT", "NEW",
                    kOpen + Plot("CGM-BINARY", "SNCGM") + Plot("HPGL-2", "SNHPGL2") + Plot("HPGL-7550", "SNPEN") +
                        Plot("QUELM-NEUTRAL", "SNPLO") + Plot("QUELM-NEUTRAL", "SNPLO2") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* name : {"SNCGM.CGM", "SNHPGL2.HPG2", "SNPEN.HP70", "SNPLO.PLO", "SNPLO2.PLO"})
        EXPECT_TRUE(r.Has(std::string("Opened plot file: ") + name)) << name << "\n" << r.out;
    ExpectLibreOfficeReads(run.File("SNCGM.CGM"), run.Path());
    ExpectHp2xxReads(run.File("SNHPGL2.HPG2"));
    ExpectHp2xxReads(run.File("SNPEN.HP70"));
    // Two neutral plot files of one session: the second starts with its own header.
    ExpectNeutralPlot(run.File("SNPLO.PLO"));
    ExpectNeutralPlot(run.File("SNPLO2.PLO"));
}

}  // namespace
}  // namespace kalbro::application::program_test
