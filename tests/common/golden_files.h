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

// The clocks of a session: the banner's values, CPU times of the progress table (h:mm:ss.s), and
// every date (31-DEC-2026, also the build date in the page heads) and time of day (23:19,
// 23:19:05), the result prints' "DATE: ... TIME: ..." heads whatever their form.
inline std::string MaskSessionClocks(const std::string& text) {
    static const std::regex kCpu(R"(\d+:\d\d:\d\d\.\d)");
    static const std::regex kDate(R"(\d{1,2}-[A-Za-z]{3}-\d{2,4})");
    static const std::regex kTime(R"(\d{2}:\d{2}(:\d{2})?)");
    static const std::regex kPageHead(R"(DATE: \S+ TIME: \S+)");
    std::string out = std::regex_replace(MaskBanner(text), kPageHead, "DATE: <date> TIME: <time>");
    out = std::regex_replace(out, kCpu, "<cpu>");
    out = std::regex_replace(out, kDate, "<date>");
    return std::regex_replace(out, kTime, "<time>");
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
