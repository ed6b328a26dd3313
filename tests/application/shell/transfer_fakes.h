// Fakes shared by the transfer tests: the message sink, the routines of the upper folders
// (superelement table, library tables, default settings, display device) and the results-file
// command.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "application/shell/transfer/results_file_command.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"

namespace kalbro::application {
namespace {

using database::JGET;
using database::JNOADR;

// The list grows until a test clears it. Because of the unnamed namespace, each source file that
// includes this header has its own list.
std::vector<std::string>& Shown() {
    static std::vector<std::string> lines;
    return lines;
}
void SinkAimsgs(int code, int, std::string_view text) {
    // Only messages of code -1 are kept. The first character goes, then the trailing blanks, then
    // five more characters: " ABCDEFG  " is stored as "FG". A line with fewer than five characters
    // left is stored as an empty string, so it still counts.
    if (code != -1) return;
    std::string line(text.size() > 1 ? text.substr(1) : std::string_view{});
    while (!line.empty() && line.back() == ' ') line.pop_back();
    Shown().push_back(line.size() >= 5 ? line.substr(5) : std::string());
}

// Unlike TestRsdtab, which only reports success, this one defines the SUP table from the
// environment's own schema.
void TestRsdsup(std::int32_t& status) {
    environment::DefineTable("SUP", environment::kSuperelementTableText, environment::SuperelementFields(), status);
}
void TestRsdtab(std::int32_t& status) { status = 0; }
void TestRskeys(std::int32_t, std::int32_t& status) {
    database::DADEIC("MULTIPLE BODY", 0, " ", status);
    database::DADETC("BODY NAME", "COMMON", " ", status);
}
// Reports a single device. The caller's names must hold nameLength characters, at least five, and
// numbers at least one element.
void TestDwdevl(std::string_view, std::span<char> names, int nameLength, std::span<std::int32_t> numbers, std::int32_t,
                std::int32_t& count, std::int32_t& status) {
    std::fill(names.begin(), names.begin() + nameLength, ' ');
    std::copy_n("DUMMY", 5, names.begin());
    numbers[0] = 1;
    count = 1;
    status = 0;
}
void TestDwinit(std::string_view, std::string_view, std::string_view, std::int32_t, std::int32_t& status) {
    status = 0;
}
void TestDwndis(std::string_view, std::string_view, std::int32_t& status) { status = 0; }
void TestDwexit() {}

int Command(const std::string& action) {
    // KBRESF works on a copy, so the caller's action stays as it was. A result of -9 means that no
    // status was set.
    std::string text = action;
    int status = -9;
    KBRESF(text, status);
    return status;
}

}  // namespace
}  // namespace kalbro::application
