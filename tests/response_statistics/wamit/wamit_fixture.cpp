/*
 * Brings up what the WAMIT tests run on and takes it down again around each test. SetUp starts the
 * record toolkit, diverts issued messages into a static list, opens a model database in a
 * temporary folder and stores the settings under INSTALL. A test can then write run files, open a
 * scratch results file and read its records back. The message helpers all read that one static
 * list, which SetUp empties both before and after the database work.
 */
#include "wamit_fixture.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/results_file_fixture.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "response_statistics/wamit/scaling_and_matching.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::response_statistics::wamit::testing {

namespace vt = kalbro::interface_file::test;
using namespace kalbro::database;

namespace {

// Sink is installed as a plain function and has no fixture object to reach, so the lines live in a
// function static.
std::vector<std::string>& Issued() {
    static std::vector<std::string> lines;
    return lines;
}

void Sink(int code, int, std::string_view text) {
    // Only lines issued with code -1 are kept. The first character is dropped and the rest
    // trimmed, so \" No match \" is stored as \"No match\"; a text of one character or none is
    // stored as an empty line, which also keeps substr from throwing on empty text.
    if (code != -1) return;
    Issued().emplace_back(support::TrimBlank(text.size() > 1 ? text.substr(1) : std::string_view{}));
}

constexpr std::int32_t kModelUnit = 23;

}  // namespace

void WamitTest::SetUp() {
    vt::reset_all();
    ASSERT_EQ(vt::start_toolkit(), 0) << vt::dump();
    support::SupportServices services = support::LineModeServices();
    // Only the message routine is replaced; the other line mode services stay as they are. It is
    // installed before the model is opened, so messages of the database work reach the list too.
    services.AIMSGS = &Sink;
    support::InstallSupportServices(services);
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    Issued().clear();
    folder_ = vt::temp_dir();

    // A model whose settings hold what the import reads.
    DatabaseReset();
    DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
    std::int32_t mxdir = 40, st = 0;
    DSDBFO(kModelUnit, JNEW, folder_ + "/model.db", mxdir, st);
    ASSERT_EQ(st, 0);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 96, mxfld = 480, msdir = 16777216;
    DSDIRO(kModelUnit, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    SetModelDatabaseUnit(kModelUnit);
    DEDIDT(st);
    DEDYDT(st);
    DADADM(st);
    DADCTB(st);
    DSDIRU(kModelUnit, 1, 0, " ", st);
    DEDCID(st);
    std::int32_t settings = 1;
    DASDIR("INSTALL", settings);
    for (auto [key, value] : std::initializer_list<std::pair<const char*, float>>{
             {"GRAVITY", 9.81F}, {"WATER DENSITY", 1025.0F}, {"TOLERANCE FR", 0.001F}, {"TOLER DIR DEG", 0.005F}})
        DADERC(key, value, "RESET", st);
    const std::array<float, 3> lengths{1.0F, 7.0F, 8.0F};
    DACHRA("CHAR LENGTH", 3, lengths, 1, st);
    // Lines issued during set-up are dropped here, so a test that expects no messages sees only
    // its own.
    Issued().clear();
}

void WamitTest::TearDown() {
    std::int32_t st = 0;
    interface_file::CLOS73(0, st);
    DSDBFS(0, 0, st);
    SetModelDatabaseUnit(0);
    // Dropping the scaling keeps the next test from running on constants that this one gave to
    // RWDIMI.
    ScalingForget();
}

void WamitTest::WriteRunFile(std::string_view extension, const std::vector<std::string>& lines) const {
    // The extension is joined directly to RUN, so the caller supplies the dot.
    std::ofstream out(folder_ + "/RUN" + std::string(extension));
    for (const std::string& l : lines) out << l << "\n";
}

void WamitTest::OpenScratch() const {
    std::string status = "SCRATCH";
    interface_file::OPEN73(1, "", "", "VQN", status);
    // The status text is passed in as SCRATCH and read again after the call, so it must be a
    // variable. A failed ASSERT leaves only this method; the calling test goes on.
    ASSERT_NE(status, "ERROR");
    int in = 1, out = 1, st = 0;
    interface_file::GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
    ASSERT_GE(st, 0);
}

std::vector<float> WamitTest::Record(std::string_view group, std::vector<int> keys) const {
    std::vector<float> buf(2000);
    int nw = 0, st = 0;
    interface_file::GRES73(group, nw, keys, static_cast<int>(keys.size()), buf, 2000, st);
    // Any status but 0 gives an empty result, so a failed read looks the same as a record without
    // words.
    if (st != 0) return {};
    // A negative count is raised to 0 first, since converted to size_t it would ask for an
    // enormous buffer.
    buf.resize(static_cast<std::size_t>(std::max(nw, 0)));
    return buf;
}

int WamitTest::RecordCount(std::string_view group) const {
    int nrec = 0, nref = 0, st = 0;
    std::array<int, 3> highest{};
    interface_file::GNRC73(group, nrec, highest, nref, st);
    return st == 0 ? nrec : 0;
}

const std::vector<std::string>& WamitTest::Messages() const { return Issued(); }

bool WamitTest::HasMessage(std::string_view text) const { return CountMessages(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one. The search is
// case-sensitive.
int WamitTest::CountMessages(std::string_view text) const {
    int n = 0;
    for (const std::string& l : Issued())
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

void WamitTest::ClearMessages() const { Issued().clear(); }

std::string BodyLine(double period, double heading, int mode, double re, double im) {
    char line[160];
    // The modulus is worked out from the two parts, so 3 and 4 give 5, while the phase column is
    // written as 0 whatever the parts are.
    std::snprintf(line, sizeof line, " %.6E %.6E %d %.6E %.6E %.6E %.6E", period, heading, mode,
                  std::sqrt(re * re + im * im), 0.0, re, im);
    return line;
}

}  // namespace kalbro::response_statistics::wamit::testing
