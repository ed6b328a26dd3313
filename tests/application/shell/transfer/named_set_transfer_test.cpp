#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/model_initiation.h"
#include "application/shell/transfer/model_transfer.h"
#include "application/shell/transfer/named_set_transfer.h"
#include "application/shell/registration.h"
#include "application/shell/transfer/results_file_command.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "fatigue/results/application_state.h"
#include "files/md_transfer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "support/messages/message_buffer.h"
#include "support/unit_io.h"
#include "support/messages/support_services.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

#include "application/shell/new_model_fixture.h"

namespace kalbro::application {
namespace {

using database::JGET;
using database::JNOADR;

// ---- A small results file with named sets -------------------------------------------------
//
// Six nodes (internal 1 to 6, external 101 to 106; node 6 named CORNER by its text record) and
// three elements (internal 1 to 3, external 11 to 13): two four-node shells and a beam, which
// the program does not take.

struct SetRecord {
    int set = 0, index = 0, type = 0;
    std::vector<float> members;
    int lengthWord = 0;  // word 1 as stored; 0: the true length
};
struct SetFile {
    std::vector<std::pair<int, std::string>> names;  // TDSETNAM: set number and name
    std::vector<SetRecord> records;                  // GSETMEMB
    bool gap = false;  // a fifth element (a beam), so that key 4 lies in the table but is empty
    // Changes a record of the model before it is written (data group, words).
    std::function<void(std::string_view, std::vector<float>&)> tamper;
};

std::vector<float> TextWords(std::string_view text, std::size_t length) {
    std::string t(text);
    t.resize(length, ' ');
    std::vector<std::int32_t> w(40);
    files::I8 nw = 0;
    files::TXCV73(t, static_cast<files::I8>(length), w, nw, 1);
    std::vector<float> out;
    for (files::I8 i = 0; i < nw; ++i) out.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(i)]));
    return out;
}

// A named text record of one key: the name only, no lines.
std::vector<float> NameRecord(int key, std::string_view name) {
    std::vector<float> r = {0, static_cast<float>(key), static_cast<float>(100 + name.size()), 0};
    for (float w : TextWords(name, name.size())) r.push_back(w);
    r[0] = static_cast<float>(r.size());
    return r;
}

// Writes STEM.VQN, or STEM.VQU (unformatted sequential) when asked.
int WriteSetFile(const std::string& stem, const SetFile& f, bool unformatted = false) {
    int status = 0;
    auto put = [&](std::string_view name, std::vector<float> r) {
        if (status < 0) return;
        if (f.tamper) f.tamper(name, r);
        int maxw = static_cast<int>(r.size()), st = 0;
        interface_file::PRES73(name, static_cast<int>(r.size()), r, maxw, st);
        if (st < 0) status = st;
    };
    auto declare = [&](std::string_view name, std::vector<int> dims, int code) {
        if (status < 0) return;
        int st = 0;
        interface_file::PTAB73(name, dims, code, st);
        if (st < 0) status = st;
    };
    constexpr int kUnit = 77;
    interface_file::chunk_table_reset();
    if (unformatted) {
        support::OpenSettings os;
        os.file = stem + ".VQU";
        os.status = "NEW";
        os.form = "UNFORMATTED";
        if (support::UnitOpen(kUnit, os) != 0) return -1;
        int in = 0, out = kUnit, st = 0;
        interface_file::GSEL73(in, "DEFAULT", out, "UNFORMATTED", 0, st);
        if (st < 0) return st;
    } else {
        std::string open = "NEW";
        interface_file::OPEN73(1, "", stem, ".VQN", open);
        if (open == "ERROR") return -1;
    }
    put("IDENT", {4, 1, 1, 3});
    put("HIERARCH", {8, 1, 0, 0, 1, 0, 0, 0});
    put("MISOSEL", {7, 1, 2.1e5F, 0.3F, 7.85e-9F, 0.0F, 1.2e-5F});
    declare("GNODE", {6}, 31);
    declare("GCOORD", {6}, 21);
    for (int n = 1; n <= 6; ++n) put("GNODE", {4, static_cast<float>(100 + n), static_cast<float>(n), 6});
    for (int n = 1; n <= 6; ++n)
        put("GCOORD", {5, static_cast<float>(n), static_cast<float>((n - 1) % 3) * 100.0F,
                       static_cast<float>((n - 1) / 3) * 100.0F, 0.0F});
    put("TDNODE", NameRecord(6, "CORNER"));
    declare("GELMNT1", {f.gap ? 5 : 3}, 31);
    declare("GELREF1", {3}, 21);
    put("GELMNT1", {9, 11, 1, 24, 0, 1, 2, 5, 4});
    put("GELMNT1", {9, 12, 2, 24, 0, 2, 3, 6, 5});
    put("GELMNT1", {7, 13, 3, 15, 0, 1, 2});
    if (f.gap) put("GELMNT1", {7, 15, 5, 15, 0, 2, 3});
    for (int e = 1; e <= 3; ++e) put("GELREF1", {13, static_cast<float>(e), 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    if (!f.names.empty()) {
        int highest = 0;
        for (const auto& [number, name] : f.names) highest = std::max(highest, number);
        declare("TDSETNAM", {highest}, 41);
        for (const auto& [number, name] : f.names) put("TDSETNAM", NameRecord(number, name));
    }
    if (!f.records.empty()) {
        int sets = 0, indexes = 0;
        for (const SetRecord& r : f.records) {
            sets = std::max(sets, r.set);
            indexes = std::max(indexes, r.index);
        }
        declare("GSETMEMB", {sets, indexes, 2}, 3);
        for (const SetRecord& r : f.records) {
            std::vector<float> w = {0, static_cast<float>(r.set), static_cast<float>(r.index),
                                    static_cast<float>(r.type), 0};
            w.insert(w.end(), r.members.begin(), r.members.end());
            w[0] = static_cast<float>(r.lengthWord != 0 ? r.lengthWord : static_cast<int>(w.size()));
            put("GSETMEMB", w);
        }
    }
    if (unformatted) {
        // End of the superelement and end of the file.
        for (float n : {1.0F, 0.0F}) put("IEND", {n, 0, 0, 0});
        int cs = 0;
        interface_file::CLOS73(0, cs);
        int ru = -kUnit, none = 0, gs = 0;
        interface_file::GSEL73(none, "DEFAULT", ru, "UNFORMATTED", 0, gs);
        support::UnitClose(kUnit);
        interface_file::chunk_table_reset();
        return status < 0 ? status : 0;
    }
    int ps = 0;
    if (status >= 0) interface_file::PSEL73(1, ps);
    if (ps < 0) status = ps;
    int cs = 0;
    interface_file::CLOS73(0, cs);
    interface_file::chunk_table_reset();
    return status < 0 ? status : cs;
}

// The sets of the main case: every kind of summary.
SetFile AllKinds() {
    SetFile f;
    f.names = {{1, "DECK"}, {2, "BEAMS"}, {4, "EDGE"}, {5, "PLATE"}, {6, "VERYLONGNAME"}};
    f.records = {
        {1, 1, 1, {1, 2}},     // DECK nodes 101, 102
        {1, 1, 2, {1, 2, 3}},  // DECK elements 11, 12 and the beam 13
        {2, 1, 2, {3}},        // BEAMS: the beam only
        {3, 1, 2, {1}},        // no name
        {3, 2, 2, {2}},        // no name, asked again
        {4, 1, 1, {3}},        // EDGE node 103 ...
        {4, 2, 1, {6}},        // ... and node 6, stored under its name CORNER
        {5, 1, 2, {1, 2}},     // PLATE
        {6, 1, 1, {4}},        // a name longer than 8 characters
        {6, 2, 3, {1}},        // a set type the program does not know
    };
    return f;
}

// A new model, the set file connected and an empty superelement directory 2 made current, as
// the transfer makes it before the model is copied.
class NamedSets : public NewModelTest {
protected:
    void SetUp() override {
        StartServices("sets", &StoreTwoCheckPositions);
        ASSERT_NO_FATAL_FAILURE(InitiateNewModel("DEMO"));
    }

    // Writes the file, connects it and offers its superelement.
    void Connect(const SetFile& f, bool unformatted = false) {
        ASSERT_EQ(WriteSetFile("SETS", f, unformatted), 0);
        ASSERT_NO_FATAL_FAILURE(OpenResultsFile("SETS", unformatted ? "VQU Unformatted" : "VQN Direct Access"));
    }

    // Directory 2 with the model tables, then materials, joints and elements as the transfer
    // copies them before the sets.
    void TransferModel() {
        ASSERT_NO_FATAL_FAILURE(MakeSuperelementDirectory());
        std::int32_t status = -9;
        KBCMAT(status);
        ASSERT_EQ(status, 0);
        KBCJNT(status);
        ASSERT_EQ(status, 0);
        KBCMEM(status);
        ASSERT_EQ(status, 0);
        Shown().clear();
    }

    // Materials, joints and elements into directory 2 (made as above): the name of the step
    // that failed and its status, or "" and 0.
    std::pair<std::string, std::int32_t> CopyModel() {
        using namespace kalbro::database;
        std::array<char, 80> description{};
        description.fill(' ');
        std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456, st = 0;
        DSDIRO(9, 2, JNEWRW, 0, JCOMON, description, mxtab, mxfld, msdir, st);
        DEDIDT(st);
        DEDYDT(st);
        KBTABT(st);
        DSDIRU(9, 2, 0, " ", st);
        DEDCID(st);
        Shown().clear();
        std::int32_t status = -9;
        KBCMAT(status);
        if (status != 0) return {"KBCMAT", status};
        KBCJNT(status);
        if (status != 0) return {"KBCJNT", status};
        KBCMEM(status);
        if (status != 0) return {"KBCMEM", status};
        return {"", 0};
    }

    void CheckAllKinds(bool unformatted);

    static bool Has(const std::string& line) {
        return std::find(Shown().begin(), Shown().end(), line) != Shown().end();
    }
    static bool Mentions(std::string_view text) {
        return std::any_of(Shown().begin(), Shown().end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    static std::string Listing() {
        std::string all;
        for (const std::string& l : Shown()) all += "[" + l + "]\n";
        return all;
    }
};

// The 8-character names of every record of the table, in the table's order.
std::vector<std::string> EveryName(std::int32_t table, std::int32_t nam) {
    std::vector<std::string> names;
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(table, database::JALLNX, record);
        if (record == JNOADR) break;
        names.push_back(Text(table, record, nam, 8));
    }
    return names;
}

// The names of the objects of the set of that name whose objects are records of the table.
std::vector<std::string> Members(const std::string& setName, const char* nameField, bool& found) {
    std::int32_t table = 0;
    const std::int32_t nam = Field(nameField, table);
    std::int32_t set = -1;
    found = false;
    database::DMFNAM(setName, table, set, found);
    std::vector<std::string> names;
    if (!found) return names;
    database::DMOPEN(set);
    database::DMITYP(set, table);
    for (;;) {
        std::int32_t directory = 0, sub = 0, type = 0, object = -1;
        database::DMNEXT(set, directory, sub, type, object);
        if (object == -1) break;
        EXPECT_EQ(directory, 2);
        EXPECT_EQ(type, table);
        names.push_back(Text(table, object, nam, 8));
    }
    database::DMCLOS(set);
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(NamedSets, ElementAndNodeSetsAreStoredWithTheirSummaries) {
    for (const bool unformatted : {false, true}) {
        SCOPED_TRACE(unformatted ? "VQU" : "VQN");
        if (unformatted) {
            TearDown();
            SetUp();
        }
        CheckAllKinds(unformatted);
    }
}

void NamedSets::CheckAllKinds(bool unformatted) {
    Connect(AllKinds(), unformatted);
    TransferModel();
    std::int32_t status = -9;
    KBCSET(status);
    EXPECT_EQ(status, 0);

    // The lines in order, as shown.
    const std::vector<std::string> want = {
        "Transferring Named Sets.............. : Please wait",
        "Set     DECK has      3 elements. 2 elements are transferred",
        "Set     DECK has      2 joints.   All joints   are transferred",
        "Set    BEAMS has      1 elements. No  elements are transferred",
        "Missing name for set number 3 , set will not be stored.",
        "",
        "Missing name for set number 3 , set will not be stored.",
        "",
        "Set     EDGE has      2 joints.   1 joints   are transferred",
        "Set    PLATE has      2 elements. All elements are transferred",
        "Set VERYLONG has      1 joints.   All joints   are transferred",
        "Number of Member Sets Transferred.... : 2",
        "Number of Joint Sets Transferred..... : 3",
        "",
    };
    EXPECT_EQ(Shown(), want) << Listing();

    bool found = false;
    EXPECT_EQ(Members("    DECK", "MEM.NAM", found), (std::vector<std::string>{"      11", "      12"}));
    EXPECT_TRUE(found);
    EXPECT_EQ(Members("    DECK", "JNT.NAM", found), (std::vector<std::string>{"     101", "     102"}));
    EXPECT_TRUE(found);
    // Both records of EDGE went into one set; node 6 is not found by its external number.
    EXPECT_EQ(Members("    EDGE", "JNT.NAM", found), (std::vector<std::string>{"     103"}));
    EXPECT_TRUE(found);
    EXPECT_EQ(Members("   PLATE", "MEM.NAM", found), (std::vector<std::string>{"      11", "      12"}));
    EXPECT_TRUE(found);
    EXPECT_EQ(Members("VERYLONG", "JNT.NAM", found), (std::vector<std::string>{"     104"}));
    EXPECT_TRUE(found);
    {
        // Node 6 carries its whole text-record name, not the name's first letter.
        std::int32_t table = 0;
        const std::int32_t nam = Field("JNT.NAM", table);
        const std::vector<std::string> joints = EveryName(table, nam);
        EXPECT_NE(std::find(joints.begin(), joints.end(), "CORNER  "), joints.end());
    }
    // No member of BEAMS is in the model, so no set was made; EDGE has no element set.
    Members("   BEAMS", "MEM.NAM", found);
    EXPECT_FALSE(found);
    Members("    EDGE", "MEM.NAM", found);
    EXPECT_FALSE(found);

    // Five set records, named in SET.NAM.
    std::int32_t table = 0;
    const std::int32_t nam = Field("SET.NAM", table);
    ASSERT_GT(table, 0);
    std::int32_t n = 0;
    database::DSNREC(table, n);
    EXPECT_EQ(n, 5);
    const std::vector<std::string> stored = EveryName(table, nam);
    EXPECT_EQ(stored, (std::vector<std::string>{"    DECK", "    DECK", "    EDGE", "   PLATE", "VERYLONG"}));
}

TEST_F(NamedSets, AFileWithoutSetsTransfersNone) {
    Connect(SetFile{});
    TransferModel();
    std::int32_t status = -9;
    KBCSET(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Transferring Named Sets.............. : Please wait",
                                                 "No Sets Transferred", ""}))
        << Listing();
}

TEST_F(NamedSets, SetsWhoseMembersAreNotInTheModelTransferNone) {
    SetFile f;
    f.names = {{1, "BEAMS"}};
    f.records = {{1, 1, 2, {3}}};
    Connect(f);
    TransferModel();
    std::int32_t status = -9;
    KBCSET(status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Has("Set    BEAMS has      1 elements. No  elements are transferred")) << Listing();
    EXPECT_TRUE(Has("No Sets Transferred")) << Listing();
    EXPECT_FALSE(Mentions("Number of Member Sets")) << Listing();
}

// Damaged set data: the transfer of the sets fails with status 1 and its message; the program
// goes on.
struct DamagedCase {
    const char* what;
    SetFile file;
    std::vector<std::string> lines;
};

std::vector<DamagedCase> DamagedCases() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<DamagedCase> cases;
    cases.push_back(
        {"element member without GELMNT1",
         {{{1, "DECK"}}, {{1, 1, 2, {1, 9}}}, false, {}},
         {"Error in Element Set DECK . Element 9 has no GELMNT1 card.", "Check Set data and GELMNT1 cards."}});
    cases.push_back({"node member without GNODE",
                     {{{1, "DECK"}}, {{1, 1, 1, {2, 9}}}, false, {}},
                     {"Error in Node Set: DECK . Node 9 has no GNODE card.", "Check Set data and GNODE cards."}});
    // Key 4 lies in the element table but holds no record.
    cases.push_back(
        {"element member whose GELMNT1 is empty",
         {{{1, "DECK"}}, {{1, 1, 2, {4}}}, true, {}},
         {"Error 7306 when reading GELMNT1 card for element 4 in Set DECK .", "Check Set data and GELMNT1 cards."}});
    // Word 1 is 4: a member count of -1.
    cases.push_back({"negative member count",
                     {{{1, "DECK"}}, {{1, 1, 2, {}, 4}}, false, {}},
                     {"Error in a GSETMEMB card of set 1:", "Its member count does not fit the card.",
                      "Check Set data and GSETMEMB cards."}});
    cases.push_back({"member that is no number",
                     {{{1, "DECK"}}, {{1, 1, 2, {1, nan}}}, false, {}},
                     {"Error in a GSETMEMB card of set 1:", "A member number is no integer.",
                      "Check Set data and GSETMEMB cards."}});
    cases.push_back({"member beyond 32 bits",
                     {{{1, "DECK"}}, {{1, 1, 1, {3.0e9F}}}, false, {}},
                     {"Error in a GSETMEMB card of set 1:", "A member number is no integer.",
                      "Check Set data and GSETMEMB cards."}});
    return cases;
}

TEST_F(NamedSets, DamagedSetDataFailTheTransferWithoutEndingTheProgram) {
    const std::vector<DamagedCase> cases = DamagedCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        if (i > 0) {
            // A fresh model for each case.
            TearDown();
            SetUp();
        }
        Connect(cases[i].file);
        TransferModel();
        std::int32_t status = -9;
        KBCSET(status);
        EXPECT_EQ(status, 1);
        const auto at = std::search(Shown().begin(), Shown().end(), cases[i].lines.begin(), cases[i].lines.end());
        EXPECT_NE(at, Shown().end()) << Listing();
        EXPECT_FALSE(Mentions("Program execution terminated.")) << Listing();
        EXPECT_FALSE(Mentions("Sets Transferred")) << Listing();
    }
}

// Through FILE TRANSFER: a damaged set fails the command, the model stays as before, and a retry
// fails the same way.
TEST_F(NamedSets, FileTransferWithADamagedSetFailsAndLeavesNoSuperelement) {
    SetFile f;
    f.names = {{1, "DECK"}};
    f.records = {{1, 1, 2, {1, 9}}};
    Connect(f);
    ASSERT_EQ(Command("Fil+Tra+Sup+Fil"), 0);
    ASSERT_FALSE(TheResultsFileState().offered.empty());
    const std::array<std::int32_t, 1> key{TheResultsFileState().offered[0]};
    int nstored = 0, st = 0;
    ui::XSPIVC("Super", key, 1, nstored, st);
    ui::XSPTXT("SupNam", "MODEL", st);
    ui::XSPTXT("Text", "Sets", st);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Shown().clear();
        EXPECT_EQ(Command("Fil+Tra+Acc"), 1);
        EXPECT_TRUE(Has("Error in Element Set DECK . Element 9 has no GELMNT1 card.")) << Listing();
        EXPECT_FALSE(Mentions("Program execution terminated.")) << Listing();
        std::array<char, 72> text{};
        database::DAGETC("SUPERELEMENT", text);
        EXPECT_EQ(std::string(text.data(), 5), "$NONE");
    }
}

// Words of the model records that are used as integers must be finite and within 32 bits: a
// damaged word fails its step with status -1 instead of naming a wrong node, element or
// material.
struct DamagedWord {
    const char* what;
    const char* group;
    int key;   // word 2 of the record changed (its number)
    int word;  // the word changed, 1-based
    float value;
    const char* step;
};

TEST_F(NamedSets, ModelWordsThatAreNoIntegersFailTheirStep) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<DamagedWord> cases = {
        {"material number", "MISOSEL", 1, 2, nan, "KBCMAT"},
        {"external node number", "GNODE", 102, 2, 3.0e9F, "KBCJNT"},
        {"external node number", "GNODE", 103, 2, nan, "KBCJNT"},
        {"element type", "GELMNT1", 11, 4, inf, "KBCMEM"},
        {"element node", "GELMNT1", 12, 7, -3.0e9F, "KBCMEM"},
        {"element material", "GELREF1", 2, 3, nan, "KBCMEM"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const DamagedWord& c = cases[i];
        SCOPED_TRACE(c.what);
        if (i > 0) {
            TearDown();
            SetUp();
        }
        SetFile f;
        f.tamper = [&c](std::string_view group, std::vector<float>& r) {
            if (group == c.group && r.size() >= static_cast<std::size_t>(c.word) && r[1] == static_cast<float>(c.key))
                r[static_cast<std::size_t>(c.word - 1)] = c.value;
        };
        Connect(f);
        const auto [step, status] = CopyModel();
        EXPECT_EQ(step, c.step);
        EXPECT_EQ(status, -1);
        support::MSGCLR();
    }
}

}  // namespace
}  // namespace kalbro::application
