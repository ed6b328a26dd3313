/*
 * KBRESV saves the run state into a run record and restores it, guided by the table SavedSlots,
 * which gives each item a place in one of four vectors: integers, reals, logicals and texts. The
 * tests fill the state through that same table, save, overwrite and restore it, and also read the
 * stored vectors directly to pin down slot numbers and encodings. Run state and application state
 * are shared globals, so a test takes a copy before a call that may change them. The remaining
 * tests cover a model without runs, records whose sizes don't fit their contents, and a failed
 * allocation.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/environment_test_support.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/run_state_save.h"
#include "fatigue/results/result_model.h"
#include "support/text_handling.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;

class RunStateSave : public ResultModel {
protected:
    void SetUp() override {
        ResultModel::SetUp();
        TheRunState().WnlSectorOption = 1;
    }
    // A run record made by the run record writer; its address.
    static std::int32_t NewRun(const char* name) {
        RunRecordFields run;
        run.name = name;
        std::int32_t st = 0;
        KBRUNR("PUT", run, st);
        EXPECT_EQ(st, 0) << et::Messages::Text();
        return TheRunState().RunRecordAddress;
    }
    // Every item of the slot table given a value of its own (seed apart from other seeds).
    static void FillEverySlot(int seed) {
        RunState& rs = TheRunState();
        ApplicationState& app = TheApplicationState();
        for (const SavedSlot& s : SavedSlots()) {
            // A table entry without an item function has nothing in the state to fill, so it is
            // passed over here and in the comparison.
            if (s.item == nullptr) continue;
            // The item is a variant holding a pointer to the first of count consecutive values;
            // its alternative tells the type.
            const SavedItem item = s.item(rs, app);
            for (std::int32_t k = 0; k < s.count; ++k) {
                // Slot and position both enter the value: with seed 1 the first integer at slot 25
                // becomes 2501, with seed 7 it becomes 2507.
                const int v = seed + 100 * s.slot + k;
                if (auto* i = std::get_if<std::int32_t*>(&item)) (*i)[k] = v;
                // The added half has an exact float form and would be lost if a real were ever
                // stored as an integer.
                if (auto* r = std::get_if<float*>(&item)) (*r)[k] = static_cast<float>(v) + 0.5f;
                if (auto* b = std::get_if<bool*>(&item)) (*b)[k] = (v % 2) == 0;
                if (auto* t = std::get_if<std::string*>(&item)) {
                    // A text keeps the width it has, because fixed-width fields must come back at
                    // the same length; an empty one gets three characters. The value 2501 gives
                    // "T2501" and three blanks in a field of eight, but "T25" in a field of three.
                    const std::size_t length = (*t)[k].empty() ? 3 : (*t)[k].size();
                    std::string text = "T" + std::to_string(v);
                    text.resize(length, ' ');
                    (*t)[k] = text.substr(0, length);
                }
            }
            // A double is one value whatever its count, so it is written once, outside the loop.
            // Seed 1 gives 0.25, seed 7 gives 0.1.
            if (auto* d = std::get_if<double*>(&item)) **d = 1.0 / (3.0 + seed);
        }
        // Set after the loop, so that the state carries a real check kind whatever the fill put
        // there.
        rs.CheckKind = "ELEMENT ";
    }
    static std::int32_t Field(const char* name) {
        std::int32_t table = 0;
        return ResultModel::Field(name, table);
    }
    static std::int32_t RunTable() {
        std::int32_t table = 0;
        ResultModel::Field("RUN.NAM", table);
        return table;
    }
};

TEST_F(RunStateSave, SaveThenRestoreReproducesEverySlot) {
    const std::int32_t address = NewRun("R1");
    FillEverySlot(1);
    // The fill may have overwritten the address, so it is put back before the copy is taken and
    // the state saved.
    TheRunState().RunRecordAddress = address;
    const RunState before = TheRunState();
    const ApplicationState beforeApp = TheApplicationState();
    std::int32_t st = 0;
    KBRESV("PUT", address, st);
    ASSERT_EQ(st, 0);
    FillEverySlot(7);
    // The operation is given in mixed case here and in capitals above; KBRESV takes both.
    KBRESV("Get", address, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    RunState& rs = TheRunState();
    ApplicationState& app = TheApplicationState();
    // The table's functions hand out writable pointers, so the constant snapshots are copied into
    // objects that can be changed.
    RunState b = before;
    ApplicationState ba = beforeApp;
    // The VTF export choices stay the session's (below).
    ba.vtfSaved = app.vtfSaved;
    for (const SavedSlot& s : SavedSlots()) {
        if (s.item == nullptr) continue;
        const SavedItem now = s.item(rs, app), was = s.item(b, ba);
        for (std::int32_t k = 0; k < s.count; ++k) {
            if (auto* i = std::get_if<std::int32_t*>(&now)) {
                EXPECT_EQ((*i)[k], std::get<std::int32_t*>(was)[k]) << s.name;
            } else if (auto* r = std::get_if<float*>(&now)) {
                EXPECT_EQ((*r)[k], std::get<float*>(was)[k]) << s.name;
            } else if (auto* l = std::get_if<bool*>(&now)) {
                EXPECT_EQ((*l)[k], std::get<bool*>(was)[k]) << s.name;
            } else if (auto* t = std::get_if<std::string*>(&now)) {
                EXPECT_EQ((*t)[k], std::get<std::string*>(was)[k]) << s.name;
            }
        }
        if (auto* d = std::get_if<double*>(&now)) {
            // The double is compared byte by byte, since it must survive the record without any
            // rounding.
            EXPECT_EQ(std::memcmp(*d, std::get<double*>(was), sizeof(double)), 0) << s.name;
        }
    }
    // The sizes stand in the order integers, reals, logicals, texts.
    EXPECT_EQ(rs.SaveSizes, (std::array<std::int32_t, 4>{440, 44, 108, 79}));
}

// Every saved item has slots of its own, within the counts a save marks as meaningful.
TEST(RunStateSlots, NoTwoItemsShareASlot) {
    const std::array<std::int32_t, 4> meaningful{kMeaningfulIntegers, kMeaningfulReals, kMeaningfulLogicals,
                                                 MeaningfulTexts()};
    std::array<std::vector<std::string_view>, 4> owner;
    // Slots count from 1, so each list has one entry more than its vector has slots, and entry 0
    // stays unused.
    for (std::size_t v = 0; v < owner.size(); ++v) owner[v].resize(static_cast<std::size_t>(meaningful[v]) + 1);
    for (const SavedSlot& s : SavedSlots()) {
        const std::size_t v = static_cast<std::size_t>(s.vector);
        ASSERT_GE(s.slot, 1) << s.name;
        // An item at slot 5 with count 3 takes slots 5 to 7, hence the minus one. These are
        // ASSERTs because a slot out of range would index past the end of the owner list below.
        ASSERT_LE(s.slot + s.count - 1, meaningful[v]) << s.name;
        for (std::int32_t k = 0; k < s.count; ++k) {
            std::string_view& slot = owner[v][static_cast<std::size_t>(s.slot + k)];
            // An empty name means the slot is still free; otherwise the message names both items
            // that claim it.
            EXPECT_TRUE(slot.empty()) << s.name << " and " << slot << " share slot " << s.slot + k;
            slot = s.name;
        }
    }
}

// The VTF export choices are saved with the run, but reading a run back leaves the session's:
// only the model initiation takes them from the record.
TEST_F(RunStateSave, TheVtfChoicesAreSavedButNotRestoredByAGet) {
    const std::int32_t address = NewRun("R1");
    TheRunState().RunRecordAddress = address;
    std::int32_t st = 0;
    for (const bool defined : {true, false}) {
        // This is a reference to the live application state, so the assignments below, including
        // the one that resets it, change what KBRESV sees.
        VtfSavedChoices& session = TheApplicationState().vtfSaved;
        session.defined = defined;
        // Neither 2 nor 3 is the default of 1. In the second round, where defined is false in the
        // record and in the session alike, it is this number that shows whether the GET touched
        // the session.
        session.numbers[0] = defined ? 2 : 3;
        session.fileName = support::PadBlank(defined ? "DEMO" : "OTHER", 72);
        KBRESV("PUT", address, st);
        ASSERT_EQ(st, 0);
        const VtfSavedChoices put = session;
        session = VtfSavedChoices{};
        KBRESV("GET", address, st);
        ASSERT_EQ(st, 0);
        EXPECT_FALSE(session.defined);
        EXPECT_EQ(session.numbers[0], 1);
        VtfSavedChoices read;
        ASSERT_TRUE(SavedVtfChoices(address, read));
        EXPECT_EQ(read.defined, put.defined);
        EXPECT_EQ(read.numbers, put.numbers);
        EXPECT_EQ(read.fileName, put.fileName);
    }
    VtfSavedChoices none;
    none.defined = true;
    // For an address that holds no run the function returns false and leaves the caller's object
    // as it was.
    EXPECT_FALSE(SavedVtfChoices(address + 9999, none));
    EXPECT_TRUE(none.defined);
}

TEST_F(RunStateSave, TheFixedSlotsAndTheEncodings) {
    const std::int32_t address = NewRun("R1");
    RunState& rs = TheRunState();
    rs.WeibullOption = 2;
    rs.WnlSectorOption = 1;
    rs.RunElementCount = 17;
    rs.LongTermComponentCount = 3;
    rs.SaveResultsFlag = true;
    rs.LongTermRunFlag = false;
    rs.HoldsLongTermResults = true;
    rs.ComponentNames[0] = "Sxx";
    std::int32_t st = 0;
    KBRESV("Put", address, st);
    const std::int32_t table = RunTable();
    // The stored vectors are longer than their meaningful part: 450 integers for 440 in use, and
    // 150 logicals for 108.
    std::array<std::int32_t, 450> irs{};
    std::array<std::int32_t, 150> lrs{};
    std::int32_t n = 0;
    kd::DSIAR1(kd::JGET, table, address, Field("RUN.IRS"), irs, 450, n);
    EXPECT_GE(n, 450);
    kd::DSIAR1(kd::JGET, table, address, Field("RUN.LRS"), lrs, 150, n);
    struct Case {
        std::int32_t slot, value;
    };
    // Slots are numbered from 1 and the array from 0. The element count 17 is found at slot 2, the
    // component count 3 at slot 3 and the record's own address at slot 382.
    for (const Case& c : {Case{1, 2}, Case{2, 17}, Case{3, 3}, Case{4, 418}, Case{6, 0}, Case{10, 0}, Case{11, 1},
                          Case{25, 2}, Case{382, address}})
        EXPECT_EQ(irs[static_cast<std::size_t>(c.slot - 1)], c.value) << c.slot;
    EXPECT_EQ(lrs[9], 0);   // true is stored as 0
    EXPECT_EQ(lrs[80], 1);  // false as 1
    EXPECT_EQ(lrs[90], 0);
    EXPECT_EQ(lrs[149], 1);  // slots of no item as false
    std::string texts(100 * 72, ' ');
    std::int32_t len = 72;
    kd::DSCAR1(kd::JGET, table, address, Field("RUN.TRS"), {std::span<char>(texts), 72}, 100, n, len);
    // The texts lie end to end, 72 characters each, so text slot 68 begins at character 67 * 72 =
    // 4824.
    EXPECT_EQ(texts.substr(67 * 72, 3), "Sxx");
    // A logical slot holding anything but 1 restores as true.
    lrs[80] = 7;
    n = 150;
    kd::DSIAR1(kd::JPUT, table, address, Field("RUN.LRS"), lrs, 150, n);
    // The flag was false when saved, so the true seen after this call can come only from the 7
    // written into slot 81.
    KBRESV("GET", address, st);
    EXPECT_TRUE(rs.LongTermRunFlag);
}

TEST_F(RunStateSave, AModelWithoutRunsIsLeftAlone) {
    FillEverySlot(3);
    const RunState before = TheRunState();
    std::int32_t st = 0;
    // No run has been made, so 1234 is the address of no record. Both operations then return 0 and
    // change nothing, unlike a damaged record, which gives -1.
    KBRESV("PUT", 1234, st);
    EXPECT_EQ(st, 0);
    KBRESV("GET", 1234, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(TheRunState().WeibullOption, before.WeibullOption);
    EXPECT_EQ(TheRunState().RunName, before.RunName);
    EXPECT_EQ(TheRunState().SaveSizes, before.SaveSizes);
}

TEST_F(RunStateSave, ADamagedRecordRestoresNothing) {
    struct Case {
        const char* what;
        std::array<std::int32_t, 4> sizes;
        std::int32_t irsLength;  // 0: as written
    };
    // The first three cases claim impossible sizes: more integers than the 450 stored, a negative
    // count, and one text beyond the 100 stored. In the last the sizes are the usual ones, but the
    // integer field holds only 100 words.
    const Case cases[] = {{"integers 9999", {9999, 44, 108, 77}, 0},
                          {"negative texts", {440, 44, 108, -1}, 0},
                          {"texts 101", {440, 44, 108, 101}, 0},
                          {"integers stored short", {440, 44, 108, 79}, 100}};
    for (const Case& c : cases) {
        // Needed in each round, because the fill at the end of the previous one overwrites the
        // option that NewRun depends on.
        TheRunState().WnlSectorOption = 1;
        std::int32_t address = NewRun("R1");
        const std::int32_t table = RunTable();
        std::int32_t st = 0;
        if (c.irsLength > 0) {
            // A record whose integer field holds fewer words than its sizes claim.
            const std::array<std::int32_t, 1> sizes{c.irsLength};
            const std::array<std::int32_t, 1> ids{Field("RUN.IRS")};
            // From here on address means this new record and no longer the R1 just made. It bears
            // the name R2, so the message shows which record was read.
            kd::DEDYRV(table, 1, sizes, ids, address, st);
            std::string name = "      R2";
            std::int32_t len = 8;
            kd::DSCHR1(kd::JPUT, table, address, Field("RUN.NAM"), name, len);
            std::vector<std::int32_t> words(static_cast<std::size_t>(c.irsLength), 5);
            std::int32_t n = c.irsLength;
            kd::DSIAR1(kd::JPUT, table, address, Field("RUN.IRS"), words, n, n);
        }
        std::array<std::int32_t, 4> sizes = c.sizes;
        std::int32_t n = 4;
        // The sizes are replaced only once the record is complete, so they alone are at odds with
        // its contents.
        kd::DSIAR1(kd::JPUT, table, address, Field("RUN.IRZ"), sizes, 4, n);
        FillEverySlot(5);
        // The copy is taken after the fill and before the GET. An integer, the texts and the sizes
        // must all be unchanged afterwards, so the record has to be refused before any part of it
        // is copied into the state.
        const RunState before = TheRunState();
        et::Messages::Clear();
        KBRESV("GET", address, st);
        EXPECT_EQ(st, -1) << c.what;
        const std::string name = c.irsLength > 0 ? "R2" : "R1";
        EXPECT_TRUE(et::Messages::Has("Damaged run record " + name + ": saved state not restored"))
            << c.what << et::Messages::Text();
        EXPECT_EQ(TheRunState().WeibullOption, before.WeibullOption) << c.what;
        EXPECT_EQ(TheRunState().ComponentNames, before.ComponentNames) << c.what;
        EXPECT_EQ(TheRunState().SaveSizes, before.SaveSizes) << c.what;
    }
}

// Returning false from the hook makes the save behave as if no memory were available.
bool NoMemory() { return false; }

TEST_F(RunStateSave, AnAllocationFailureIsReported) {
    const std::int32_t address = NewRun("R1");
    // Installed only after NewRun, so that the run record itself is written normally. The hook
    // outlasts the call, so it is taken out again before the results are checked.
    SetSaveAllocationHook(&NoMemory);
    et::Messages::Clear();
    std::int32_t st = 0;
    KBRESV("PUT", address, st);
    SetSaveAllocationHook(nullptr);
    EXPECT_EQ(st, -6);
    EXPECT_TRUE(et::Messages::Has("/KBRESV/ ERROR IN MEMORY ALLOCATION")) << et::Messages::Text();
}

}  // namespace
}  // namespace kalbro::fatigue::test
