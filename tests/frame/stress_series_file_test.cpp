// The values the stress time-series file definition keeps: the mode is write only for "Write",
// the form gets its point back, and a failed get ends the accept.
#include <gtest/gtest.h>

#include <string>

#include "frame/stress_series_file.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::frame {
namespace {

int Action(std::string text) {
    int status = 99;
    GCDFST(text, status);
    return status;
}

TEST(StressSeriesFile, AcceptKeepsTheModeAndTheForm) {
    ResetStressSeriesFile();
    struct Case {
        const char* mode;
        bool write;
    };
    for (const Case& c : {Case{"Write", true}, Case{"write", false}, Case{"Read", false}}) {
        ui::AICLRB();
        int st = 0;
        ui::XSPALT("FSTOnFile", "On", st);
        ui::XSPTXT("Prefix", "P", st);
        ui::XSPTXT("Name", "N", st);
        ui::XSPALT("FilForm", "dat", st);
        ui::XSPALT("FatStrTimSer", c.mode, st);
        EXPECT_EQ(Action("Def+FST+Acc"), 0) << c.mode;
        const StressSeriesFile& d = StressSeriesFileDefinition();
        EXPECT_TRUE(d.used);
        EXPECT_EQ(d.write, c.write) << c.mode;
        EXPECT_EQ(d.form, ".dat");
        EXPECT_EQ(support::TrimBlankRight(d.prefix), "P");
    }
    // Any other action does nothing.
    ui::AICLRB();
    EXPECT_EQ(Action("Def+FST+Xyz"), 99);
    EXPECT_EQ(StressSeriesFileDefinition().form, ".dat");
}

}  // namespace
}  // namespace kalbro::frame
