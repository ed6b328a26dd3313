// Shared set-up of the record, key, field-access, dictionary and dynamic-array tests: a kernel
// with a new model file and directory 1 open, small table builders, the structure-dump checks,
// and a message sink that writes to standard error for death tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "database/database_kernel.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database_test_support.h"
#include "support/messages/support_services.h"

namespace kalbro::database::testing {

inline constexpr std::int32_t kRecsUnit = 21;

// Starts the kernel and opens a new model file with directory 1 current.
inline void OpenModel(std::int32_t level = 3, std::int32_t nwords = 8388608, std::int32_t msdir = 16777216,
                      const std::string& file = "T.MOD", std::int32_t mxtab = 96, std::int32_t mxfld = 288) {
    FreshKernel();
    Kernel().fixedStamp = "01-JAN-27 10:00:00";
    DSINIT(40, 4, 4, 8, level, 6, 6, nwords);
    std::int32_t mxdir = 40, st = 1;
    DSDBFO(kRecsUnit, JNEW, file, mxdir, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t ms = msdir;
    DSDIRO(kRecsUnit, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, ms, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
}

inline void CloseModel() {
    std::int32_t st = 0;
    DSDIRU(kRecsUnit, 1, 0, " ", st);
    DSDBFS(0, 0, st);
}

inline std::int32_t Table(const std::string& name, std::int32_t inist = JINIT) {
    std::int32_t t = 0;
    DSTAB(t, name, inist, "test table");
    return t;
}

inline std::int32_t Field(const std::string& name, std::int32_t kind, std::int32_t lafld = JNONE,
                          std::int32_t lsfld = JNONE, std::int32_t lblck = JNONE) {
    std::int32_t f = 0;
    std::int32_t iktab = IsKeyKind(kind) || IsDynamicKind(kind) ? 0 : JNONE;
    DSFLD(f, name, kind, iktab, lblck, lafld, lsfld, "test field");
    return f;
}

// Lines of one section of the structure dump of the current directory.
inline std::vector<std::string> Dump(std::int32_t section) {
    std::vector<std::string> lines;
    DumpSections(section, lines);
    return lines;
}

// True when the virtual data array and the deleted-area list show no error text.
inline bool DumpClean(std::string* bad = nullptr) {
    for (std::int32_t section : {6, 7}) {
        for (const std::string& line : Dump(section)) {
            if (line.find("HEAD-ADR") != std::string::npos || line.find("ALLO-LEN") != std::string::npos ||
                line.find("TAIL-ADR") != std::string::npos) {
                if (line.find("ERROR TEXT") != std::string::npos) continue;
                if (bad != nullptr) *bad = line;
                return false;
            }
        }
    }
    return true;
}

inline void StderrLine(int code, int /*kind*/, std::string_view text) {
    if (code != -1) return;
    std::string line(text.size() > 1 ? text.substr(1) : std::string_view{});
    while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
    std::fprintf(stderr, "%s\n", line.c_str());
}

// For death tests: every message line goes to standard error as it is issued.
inline void MessagesToStderr() {
    support::SupportServices services = support::LineModeServices();
    services.AIMSGS = &StderrLine;
    support::InstallSupportServices(services);
}

inline std::string Text(const std::string& s, std::size_t length) {
    std::string t = s;
    t.resize(length, ' ');
    return t;
}

}  // namespace kalbro::database::testing
