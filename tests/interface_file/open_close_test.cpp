// Opening and designating results files, the answers of the open for files
// that are not results files, the close path and the output-side headers.
#include <gtest/gtest.h>

#include <bit>

#include "files/allocation.h"
#include "files/dhs_control.h"
#include "files/md_open.h"
#include "files/md_transfer.h"
#include "common/results_file_fixture.h"
#include "interface_file/record_read.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/scratch_timing.h"
#include "interface_file/status_codes.h"

namespace kalbro::interface_file {
namespace {

// Checks how results files are opened, designated as input or output, looked up and closed, all
// against the library's global state. Before each test the fixture resets that state, starts the
// toolkit and takes a temporary directory for the files. A test then drives the library's calls in
// order and compares the returned status word or number with the captured message lines, the
// header words in the record store or the bytes on disk. Order matters throughout, because an open
// or a designation stays in force for the calls after it.
class OpenClose : public ::testing::Test {
protected:
    // The shared standard file has to be built before reset_all, since building it resets the
    // library itself; in the other order the toolkit state set up here would be lost.
    void SetUp() override {
        ASSERT_FALSE(test::shared_standard().path.empty());
        test::reset_all();
        ASSERT_EQ(test::start_toolkit(), 0);
        dir = test::temp_dir();
    }
    // A new file with some data words but no results record.
    void plain_file(const std::string& path, bool with_data) {
        I8 nws = 1;
        std::string st = "NEW";
        files::MAOP02(4, nws, 12, path, st);
        ASSERT_GE(files::dhs().IERR, 0);
        if (with_data) {
            I8 f = 4;
            const I8 p = files::IAMS03(f, 5000);
            std::vector<std::int32_t> w(5000, 7);
            I8 q = p;
            files::MAWS02(4, q, 5000, w);
        }
        // Unit 4 is closed again so that a test can open the same path through OPEN73 on unit 1.
        MACL02(4);
        ASSERT_GE(files::dhs().IERR, 0);
    }
    std::string dir;
};

TEST_F(OpenClose, IllegalNumberAndMissingFile) {
    std::string st = "READ";
    // Neither this path nor the next one exists, so the message about the number is what shows
    // that 7 was refused as a unit.
    OPEN73(7, "", dir + "/x", ".VQN", st);
    EXPECT_EQ(st, "ERROR");
    EXPECT_TRUE(test::has_line(" Error from OPEN73: Could not open file."));
    EXPECT_TRUE(test::has_line(" Illegal MD-file number=    7"));
    st = "READ";
    OPEN73(1, "", dir + "/missing", ".VQN", st);
    EXPECT_EQ(st, "ERROR");
    // A missing file is reported through the status word alone: the lower layer's error word is
    // back at 0 and cannot be mistaken for a failure of a later call.
    EXPECT_EQ(files::dhs().IERR, 0);
}

TEST_F(OpenClose, EmptyFileStaysEmpty) {
    plain_file(dir + "/empty.VQN", false);
    std::string st = "OLD";
    OPEN73(1, "", dir + "/empty", ".VQN", st);
    EXPECT_EQ(st, "EMPTY") << test::dump();
    EXPECT_TRUE(test::has_line(" Warning from OPEN73: Old file is empty."));
}

TEST_F(OpenClose, FileWithoutResultsIsNotReportedAsResults) {
    plain_file(dir + "/plain.VQN", true);
    // The keyword comes back unchanged rather than as RESULTS, which is how a caller tells the two
    // apart, yet the file is still designated as direct access input. The second pass reopens unit
    // 1 without a close in between.
    for (std::string kw : {"OLD", "READ"}) {
        std::string st = kw;
        OPEN73(1, "", dir + "/plain", ".VQN", st);
        EXPECT_EQ(st, kw) << test::dump();
        EXPECT_TRUE(input_is_direct());
    }
}

TEST_F(OpenClose, FullFileTableGivesError) {
    const test::StandardFixture& fx = test::shared_standard();
    (void)fx;
    test::copy_standard(dir + "/model.VQN");
    // Each positive unit number takes one entry of the file table. The ten units 31 to 40 are
    // never opened, as designating them is enough to use up the room OPEN73 needs.
    for (int u = 31; u <= 40; ++u) {
        int in = u, out = 0, st = -1;
        GSEL73(in, "FORMATTED", out, "DEFAULT", 0, st);
        ASSERT_EQ(st, 0);
    }
    std::string st = "READ";
    OPEN73(1, "", dir + "/model", ".VQN", st);
    EXPECT_EQ(st, "ERROR");
    // Released entries make room again.
    for (int u = 31; u <= 40; ++u) {
        // A negative unit number releases the entry of that unit, so -31 undoes the designation of
        // 31. The open that follows uses the same path and keyword as the failed one, which ties
        // the earlier ERROR to the full table and not to the file.
        int in = -u, out = 0, s = -1;
        GSEL73(in, "FORMATTED", out, "DEFAULT", 0, s);
    }
    st = "READ";
    OPEN73(1, "", dir + "/model", ".VQN", st);
    EXPECT_EQ(st, "RESULTS");
}

TEST_F(OpenClose, ReleasedInputRefusesReading) {
    const test::StandardFixture& fx = test::shared_standard();
    (void)fx;
    test::copy_standard(dir + "/model.VQN");
    std::string st = "READ";
    OPEN73(1, "", dir + "/model", ".VQN", st);
    ASSERT_EQ(st, "RESULTS");
    int in = -1, out = 0, s = 0;
    // Passing -1 withdraws unit 1 as input. The read below names a group and key as usual, but is
    // refused with -7308 because no direct access input is left.
    GSEL73(in, "TIRMAX", out, "DEFAULT", 0, s);
    std::vector<float> buf(10);
    int nw = 0;
    const int k[1] = {1};
    GRES73("GCOORD", nw, k, 1, buf, 10, s);
    EXPECT_EQ(s, -7308);
    EXPECT_TRUE(test::has_line("     Impossible file type for operation."));
}

TEST_F(OpenClose, DesignationLinesAndScratchOutput) {
    test::copy_standard(dir + "/model.VQN");
    std::string st = "READ";
    OPEN73(1, "", dir + "/model", ".VQN", st);
    ASSERT_EQ(st, "RESULTS");
    int in = 1, out = 0, s = 0;
    // Cleared so that the two lines looked for below must come from GSEL73 and not from the open
    // before it.
    test::lines().clear();
    GSEL73(in, "TIRMAX", out, "DEFAULT", 1, s);
    EXPECT_EQ(s, 0);
    EXPECT_TRUE(test::has_line("     MD-file:   1 is direct access Results file.")) << test::dump();
    EXPECT_TRUE(test::has_line("     Input  result file is TIRMAX MD-file   1"));
    // A scratch file becomes the output file; the input stays.
    st = "SCRATCH";
    OPEN73(2, "", dir + "/scratch", ".VQN", st);
    EXPECT_NE(st, "ERROR") << test::dump();
    ASSERT_TRUE(input_is_direct());
    EXPECT_EQ(input_file()->unit, 1);
    ASSERT_TRUE(output_is_direct());
    EXPECT_EQ(output_file()->unit, 2);
    in = 0;
    // With CURRENT and a unit of 0, GSEL73 writes the designated units back into its arguments.
    // Both are set to 0 first, since a 1 left in the input argument would let the check pass
    // without the call doing anything.
    out = 0;
    GSEL73(in, "CURRENT", out, "CURRENT", 0, s);
    EXPECT_EQ(in, 1);
    EXPECT_EQ(out, 2);
}

TEST_F(OpenClose, ClosePathChangesOnlyTheLastWordAndTheAccount) {
    const test::StandardFixture& fx = test::shared_standard();
    (void)fx;
    test::copy_standard(dir + "/model.VQN");
    const auto before = test::file_bytes(dir + "/model.VQN");
    std::string st = "OLD";
    OPEN73(1, "", dir + "/model", ".VQN", st);
    ASSERT_EQ(st, "RESULTS") << test::dump();
    int ref = 0, s = 0;
    CSEL73(ref, s);
    ASSERT_EQ(s, 0);
    CLOS73(0, s);
    ASSERT_EQ(s, 0) << test::dump();
    const auto after = test::file_bytes(dir + "/model.VQN");
    // 4-byte words of the identification record's positions 4-5 and the
    // account's body may change; nothing else.
    auto word = [](const std::vector<unsigned char>& b, std::size_t i) {
        // Builds a little-endian word from four bytes, so i = 7 reads bytes 28 to 31. An index
        // past the end gives 0, which lets files of different lengths be compared: any nonzero
        // word added or lost shows up as a change.
        return i * 4 + 3 < b.size()
                   ? (b[4 * i] | (b[4 * i + 1] << 8) | (b[4 * i + 2] << 16) | (std::uint32_t(b[4 * i + 3]) << 24))
                   : 0u;
    };
    std::size_t pos = 10;                       // after TIRMAX (3 + 7 words)
    // The low byte of the group's first word is its length in words, and it varies with the path.
    // A name of 20 characters takes 5 words plus the count word, stored as 6 + 256 * 20 = 5126;
    // the low byte is 6, so the account starts at 10 + 3 + 6 = 19.
    pos += 3 + (word(before, pos + 3) & 0xFF);  // FILENAME and its name group
    const std::size_t alloc = pos;              // "ALLOCATE": 3 name words, 21 data words
    std::size_t changed_elsewhere = 0;
    for (std::size_t i = 0; i < std::max(before.size(), after.size()) / 4; ++i) {
        // The account's three name words and its first data word must stay as they are. With the
        // account at 19, words 23 to 42 may differ.
        const bool allowed = i == 7 || i == 8 || (i >= alloc + 4 && i < alloc + 24);
        if (!allowed && word(before, i) != word(after, i)) ++changed_elsewhere;
    }
    EXPECT_EQ(changed_elsewhere, 0u);
    st = "READ";
    OPEN73(1, "", dir + "/model", ".VQN", st);
    ASSERT_EQ(st, "RESULTS");
    ref = 0;
    CSEL73(ref, s);
    ASSERT_EQ(s, 0);
    // Beyond the byte comparison, the closed file must still open as results and give back its
    // records.
    EXPECT_EQ(test::verify_records(fx.b, 0), 0);
}

TEST_F(OpenClose, CloseFreesTheScratchSlotOfATemporaryTable) {
    std::string st = "NEW";
    OPEN73(2, "", dir + "/temp", ".VQN", st);
    ASSERT_NE(st, "ERROR");
    const int dims[2] = {0, 0};
    int s = -1;
    PTAB73("RVSTRESS", dims, 22, s);
    ASSERT_GE(s, 0) << test::dump();
    I8 idgr = 0, nref = 0, irec = 0;
    DGID73("RVSTRESS", idgr, nref, irec, s);
    ASSERT_GT(idgr, 0);
    // A negative NWALL marks a temporary table; its IATAB then holds a scratch slot number, as the
    // next checks rely on.
    ASSERT_LT(header(idgr, NWALL), 0) << "the table is temporary";
    // The table lives in the first slot of the library's scratch list.
    const int slot = static_cast<int>(header(idgr, IATAB));
    ASSERT_EQ(slot, store().scratch_list[0]);
    // The slot's user entry holds the header index of the table that occupies it, and 0 once the
    // close has freed it.
    EXPECT_EQ(store().scratch_user[0], idgr);
    CLOS73(0, s);
    EXPECT_EQ(s, 0) << test::dump();
    EXPECT_EQ(store().scratch_user[0], 0);
    EXPECT_EQ(store().headers_in_use, 0);
    // Closing again with no headers left in use is not an error.
    CLOS73(0, s);
    EXPECT_EQ(s, 0);
    // A table in a slot the registry handed out goes back to the registry.
    st = "NEW";
    OPEN73(2, "", dir + "/temp2", ".VQN", st);
    int given = 0;
    SCAL73("TEST", "TABLE", given, s);
    ASSERT_EQ(s, 0);
    RecordStore& rs = store();
    // The header is filled in by hand, because this table must sit in the slot from SCAL73 instead
    // of the library's own list. The negative NWALL makes the close treat it as temporary, and
    // IATAB tells it which slot to give back.
    rs.names[0] = "TMPTAB  ";
    rs.headers_in_use = 1;
    header(1, IFTAB) = 2;
    header(1, NRTAB) = 22;
    header(1, NWALL) = -1;
    header(1, IATAB) = given;
    CLOS73(0, s);
    EXPECT_EQ(s, 0) << test::dump();
    // Slot numbers count from 1 and the registry's array from 0; state 0 means the slot is free
    // again.
    EXPECT_EQ(scratch_slots()[static_cast<std::size_t>(given - 1)].state, 0);
}

TEST_F(OpenClose, OutputSideLookup) {
    std::string st = "NEW";
    OPEN73(2, "", dir + "/out", ".VQN", st);
    ASSERT_NE(st, "ERROR");
    // Starting from -1 shows that the call sets all three results itself, including the zeros.
    I8 idgr = -1, nref = -1, irec = -1;
    int s = 0;
    DGID73("GCOORD", idgr, nref, irec, s);
    // A known group without a table in this file gives index 0 but still its number of references,
    // whereas an unknown or blank name gives 0 for that as well.
    EXPECT_EQ(s, 7309);
    EXPECT_EQ(idgr, 0);
    EXPECT_EQ(nref, 1);
    EXPECT_EQ(irec, 2);
    DGID73("XYZ", idgr, nref, irec, s);
    EXPECT_EQ(s, 7331);
    EXPECT_EQ(nref, 0);
    EXPECT_EQ(irec, 0);
    DGID73("        ", idgr, nref, irec, s);
    EXPECT_EQ(s, 7331);
    EXPECT_TRUE(test::has_line("     Data group name is blank, IDGR: "));
}

// Header words written by PHED73 for a new data group of the output file,
// from position NW + 1 on (the name takes NW words).
std::vector<I8> written_header(I8 idgr, I8& nw) {
    // Each MARI02 call moves p past the words it has read, so the reads below run on from one
    // another: the first name word, the rest of the name, the record's length, then its body.
    I8 p = header(idgr, IHTAB);
    std::vector<I8> first(1);
    files::MARI02(2, p, 1, first);
    // The low byte of the first name word is the length of the name in words, that word included;
    // the higher bits hold the number of characters.
    nw = first[0] & 0xFF;
    std::vector<I8> name(static_cast<std::size_t>(nw - 1));
    files::MARI02(2, p, nw - 1, name);
    std::vector<I8> h(1);
    files::MARI02(2, p, 1, h);
    // The record's first word is its own length and counts itself, so h[0] - 1 words remain to be
    // read.
    std::vector<I8> w(static_cast<std::size_t>(h[0]));
    w[0] = h[0];
    files::MARI02(2, p, h[0] - 1, std::span<I8>(w).subspan(1));
    w.insert(w.begin(), first[0]);
    return w;  // w[0] the first name word, w[k] position NW + k
}

TEST_F(OpenClose, HeaderRecordForms) {
    std::string st = "NEW";
    OPEN73(2, "", dir + "/out", ".VQN", st);
    ASSERT_NE(st, "ERROR");
    struct Case {
        const char* name;
        int keys;
        std::array<I8, 3> dims;
        I8 H;
    };
    const Case cases[] = {{"TWOA", 2, {21, 999, 1}, 5},
                          {"TWOB", 2, {21474, 10, 1}, 7},
                          {"THREEA", 3, {214, 99, 9}, 5},
                          {"THREEB", 3, {2147, 1, 1}, 9}};
    RecordStore& s = store();
    int slot = 0;
    for (const Case& c : cases) {
        ++slot;
        s.names[static_cast<std::size_t>(slot - 1)] = name8(c.name);
        s.headers_in_use = slot;
        // A header takes 18 words and indices start at 1, so slots 1 to 4 begin at 1, 19, 37 and
        // 55.
        const I8 idgr = 18 * slot - 17;
        header(idgr, IFTAB) = 2;
        header(idgr, NRTAB) = 20 + c.keys;
        header(idgr, NWALL) = c.dims[0];
        header(idgr, NWALL2) = c.dims[1];
        header(idgr, NWALL3) = c.dims[2];
        header(idgr, NWTAB) = 1;
        header(idgr, NWTAB2) = 1;
        header(idgr, NWTAB3) = 1;
        int rs = -1;
        PHED73(c.name, idgr, c.keys, rs);
        ASSERT_EQ(rs, 0) << c.name << test::dump();
        I8 nw = 0;
        const auto w = written_header(idgr, nw);
        ASSERT_EQ(files::dhs().IERR, 0) << test::dump();
        const I8 chars = static_cast<I8>(std::string_view(c.name).size());
        // TWOA has 4 characters: (4 + 3) / 4 + 1 = 2 words, and 2 + 256 * 4 = 1026. THREEA has 6,
        // giving 3 words and 1539.
        EXPECT_EQ(w[0], (chars + 3) / 4 + 1 + 256 * chars) << c.name;
        EXPECT_EQ(nw, (chars + 3) / 4 + 1);
        // This has to stop the test on a mismatch, because the indices used below depend on the
        // length: w[6] to w[9] exist only in the longer forms.
        ASSERT_EQ(w[1], c.H) << c.name;
        EXPECT_EQ(w[2], 20 + c.keys);
        EXPECT_EQ(w[3], header(idgr, IPTAB));
        // The pointer table starts directly behind the name and the header record, for TWOA 2 + 5
        // = 7 words after IHTAB.
        EXPECT_EQ(header(idgr, IPTAB), header(idgr, IHTAB) + nw + c.H);
        std::vector<I8> packed = {w[4], w[5]};
        std::vector<I8> want = {1, c.dims[0]};
        // The short form packs the dimensions into one word each for NWTAB and NWALL. TWOA gives 1
        // * 100000 + 1 and 21 * 100000 + 999 = 2100999; THREEA gives 214 * 1000000 + 99 * 1000 + 9
        // = 214099009. The longer forms store one NWTAB and NWALL pair per key.
        if (c.H == 5 && c.keys == 2) want = {100001, c.dims[0] * 100000 + c.dims[1]};
        if (c.H == 5 && c.keys == 3) want = {1001001, c.dims[0] * 1000000 + c.dims[1] * 1000 + c.dims[2]};
        if (c.H >= 7) {
            packed.insert(packed.end(), {w[6], w[7]});
            want.insert(want.end(), {1, c.dims[1]});
        }
        if (c.H == 9) {
            packed.insert(packed.end(), {w[8], w[9]});
            want.insert(want.end(), {1, c.dims[2]});
        }
        EXPECT_EQ(packed, want) << c.name;
    }
    // The form by dimensions, up to the largest tables.
    EXPECT_EQ(header_record_length(2, 21473, 99999, 0), 5);
    // The limit is that of a signed 32-bit word, 2147483647, taken for the largest second
    // dimension: 21473 * 100000 + 99999 = 2147399999 fits, 21474 * 100000 + 99999 does not. The
    // first dimension alone therefore decides here, although the 10 would fit. A second dimension
    // of 100000 needs a sixth digit and also forces the longer form.
    EXPECT_EQ(header_record_length(2, 21474, 10, 0), 7);
    EXPECT_EQ(header_record_length(2, 1, 100000, 0), 7);
    EXPECT_EQ(header_record_length(3, 2146, 999, 999), 5);
    // Likewise with three keys: 2146999999 fits, but 2147 could reach 2147999999, so the long form
    // is used even for 2147, 1, 1.
    EXPECT_EQ(header_record_length(3, 2147, 1, 1), 9);
    EXPECT_EQ(header_record_length(1, 5000000, 0, 0), 5);
    // A header record that carries another name is refused with the dump.
    const I8 idgr = 1;
    header(idgr, NWTAB) = 2;
    int rs = 0;
    // Header 1 was written under the name TWOA, so the name OTHER does not match what the file
    // holds there.
    PHED73("OTHER", idgr, 2, rs);
    EXPECT_EQ(rs, -7337);
    for (const char* l :
         {"     Pointer table is empty or corrupted, IDGR:OTHER", "         IATAB", "         IPTAB", "         NWTAB",
          "         NWALL", "         IDSEQ", "         IFTAB", "         NRTAB", "         IPSEQ"})
        EXPECT_TRUE(test::has_line(l)) << l << test::dump();
}

// A group handle reads what the name reads, and a handle from before a close and reopen, or
// a selection, refuses to read rather than read through a slot that may hold another group.
TEST_F(OpenClose, GroupHandleReadsAsByNameAndRefusesWhenStale) {
    test::copy_standard(dir + "/model.VQN");
    ASSERT_TRUE(test::open_and_select(dir + "/model")) << test::dump();
    struct Case {
        const char* group;
        std::vector<int> keys;
        int status;
    };
    const std::vector<Case> cases = {
        {"GCOORD", {2}, 0},                        // a record
        {"GCOORD", {3}, kRecordEmpty},             // an empty entry
        {"GCOORD", {11}, kReferenceOutsideTable},  // outside the table
        {"RVFORCES", {21474, 10}, 0},              // two keys
        {"RVSTRESS", {2, 3}, kRecordEmpty},        // two keys, empty
        {"NOSUCHGR", {1}, kNoPointerTable},        // no pointer table
    };
    for (const Case& c : cases) {
        GroupHandle73 h;
        int rs = -1;
        ResolveGroup73(c.group, h, rs);
        // A handle is current even for the group that does not exist; the missing table is then
        // reported by the read, with the same status as by name.
        EXPECT_TRUE(GroupHandleCurrent73(h)) << c.group;
        const int nkeys = static_cast<int>(c.keys.size());
        std::vector<float> by_name(40, -1.0F), by_handle(40, -1.0F);
        int nw_name = -1, nw_handle = -1, st_name = -1, st_handle = -1;
        // The line count before each call cuts out just the messages of that call, so both ways of
        // reading can be compared line by line.
        const std::size_t l0 = test::lines().size();
        GRES73(c.group, nw_name, c.keys, nkeys, by_name, 40, st_name);
        const std::vector<std::string> name_lines(test::lines().begin() + static_cast<std::ptrdiff_t>(l0),
                                                  test::lines().end());
        const std::size_t l1 = test::lines().size();
        GRES73(h, nw_handle, c.keys, nkeys, by_handle, 40, st_handle);
        const std::vector<std::string> handle_lines(test::lines().begin() + static_cast<std::ptrdiff_t>(l1),
                                                    test::lines().end());
        EXPECT_EQ(st_name, c.status) << c.group;
        EXPECT_EQ(st_handle, st_name) << c.group;
        EXPECT_EQ(nw_handle, nw_name) << c.group;
        EXPECT_EQ(by_handle, by_name) << c.group;
        EXPECT_EQ(handle_lines, name_lines) << c.group;
    }
    GroupHandle73 h;
    int rs = -1;
    ResolveGroup73("GCOORD", h, rs);
    ASSERT_EQ(rs, 0);
    const int k2[1] = {2};
    std::vector<float> buf(40, -1.0F);
    int nw = -1, s = -1;
    GRES73(h, nw, k2, 1, buf, 40, s);
    ASSERT_EQ(s, 0);
    ASSERT_GT(nw, 0);
    const std::vector<float> record = buf;
    // A selection, then a close and a reopen of the same file on the same unit: each time the
    // old handle is refused with nothing read, and a new one reads the record again.
    auto expect_refused = [&](const char* after) {
        EXPECT_FALSE(GroupHandleCurrent73(h)) << after;
        // The fill value shows that a refused read leaves the caller's buffer alone and does not
        // just return a count of 0.
        std::vector<float> untouched(40, -7.0F);
        int nw2 = -1, s2 = 0;
        GRES73(h, nw2, k2, 1, untouched, 40, s2);
        EXPECT_EQ(s2, -kStaleGroupHandle) << after;
        EXPECT_EQ(nw2, 0) << after;
        EXPECT_EQ(untouched, std::vector<float>(40, -7.0F)) << after;
        EXPECT_TRUE(test::has_line("     Data group handle is out of date, IDGR: GCOORD  ")) << after;
        EXPECT_TRUE(test::has_line(error_return_line("GRES73", -kStaleGroupHandle))) << after;
        test::lines().clear();
        // The lambda holds h by reference, so this renews the outer handle, and the next event is
        // tested on a handle that was valid until then.
        ResolveGroup73("GCOORD", h, rs);
        std::vector<float> again(40, -1.0F);
        GRES73(h, nw2, k2, 1, again, 40, s2);
        EXPECT_EQ(s2, 0) << after;
        EXPECT_EQ(again, record) << after;
    };
    int ref = 0;
    // Selecting again is enough to make the handle stale, even though file and unit stay the same.
    CSEL73(ref, s);
    ASSERT_EQ(s, 0);
    expect_refused("selection");
    CLOS73(0, s);
    ASSERT_EQ(s, 0) << test::dump();
    // The handle is already out of date after the close, before any other file can take over its
    // slot.
    EXPECT_FALSE(GroupHandleCurrent73(h));
    ASSERT_TRUE(test::open_and_select(dir + "/model")) << test::dump();
    expect_refused("close and reopen");
}

}  // namespace
}  // namespace kalbro::interface_file
