// Golden files of printed output: the clocks of a session masked, and a text compared with its
// golden file line by line. With KALBRO_WRITE_GOLDEN=1 the golden file is written anew from the
// text first (review the difference line by line before committing it).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {

// The clocks of a session: the banner's values, CPU times of the progress table (h:mm:ss.s) and
// the dates and times of the list file's page heads (" 31-DEC-2026 23:19 PROGRAM: ..." of the
// table printer, "DATE: ... TIME: ..." of the result prints).
inline std::string MaskSessionClocks(const std::string& text) {
    static const std::regex kCpu(R"(\d+:\d\d:\d\d\.\d)");
    static const std::regex kPageHead(R"(DATE: \S+ TIME: \S+)");
    static const std::regex kTableHead(R"( \d\d-[A-Z]{3}-\d{4} \d\d:\d\d PROGRAM:(.*)\d\d-[A-Z]{3}-\d{4}  PAGE:)");
    std::string out = std::regex_replace(MaskBanner(text), kCpu, "<cpu>");
    out = std::regex_replace(out, kPageHead, "DATE: <date> TIME: <time>");
    return std::regex_replace(out, kTableHead, " <date> <time> PROGRAM:$1<date>  PAGE:");
}

// Compares the text with the golden file line by line; the first line that differs fails.
inline void ExpectGoldenText(const std::string& golden, const std::string& text) {
    if (const char* w = std::getenv("KALBRO_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1")
        WriteFile(golden, text);
    const std::vector<std::string> want = Lines(ReadFile(golden));
    const std::vector<std::string> got = Lines(text);
    ASSERT_FALSE(want.empty()) << "no golden file " << golden;
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "<none>";
        const std::string g = i < got.size() ? got[i] : "<none>";
        ASSERT_EQ(g, w) << golden << " line " << i + 1;
    }
}

}  // namespace kalbro::application::program_test
