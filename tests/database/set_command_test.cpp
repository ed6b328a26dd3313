// Dialog items and the SET command: moving settings to and from dialog items, the alternative
// lists, every dialog's fill and accept, the print destination switch and bad input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "settings_test_support.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/tables/table_printer.h"

namespace kalbro::database {
namespace {

using testing::Buffer;
using testing::GetInt;
using testing::GetText;
using testing::Item;
using testing::MessageSink;
using testing::Printer;

// Drives DACSET with action strings such as "Set+Pri+Acc", and calls the item routines beneath it,
// against fakes that record what happens. Dialog items sit in Buffer(), message lines in
// MessageSink and table printer calls in Printer(). An action ending in Upd moves settings into
// the items, and one ending in Acc moves the items back into settings. The tests place items, run
// an action and then compare items, settings, statuses and messages. Buffer and sink outlive a
// single call, so a test clears them wherever an earlier step could answer for a later one.
class SetCommand : public ::testing::Test {
protected:
    // The fakes come before the model because the defaults of a new model depend on them: the
    // display device setting, for one, is taken from the fake catalogue.
    void SetUp() override {
        testing::InstallFakes();
        testing::NewSettingsModel();
        SetCommandReset();
        // Ten levels, so that the level of a message shows.
        support::MSGINI(6, 10, 10);
        support::MSGICK(0);
        // An item that is not in the buffer has its own status, -1, so items must not be left over
        // from an earlier test.
        Buffer().items.clear();
        MessageSink::Clear();
    }
    void TearDown() override {
        std::int32_t st = 0;
        DSDBFS(0, 0, st);
    }
    static std::int32_t Run(const std::string& action) {
        // The status starts at a value that no test expects, so a DACSET that leaves it unset
        // cannot pass for success.
        std::int32_t st = -9;
        DACSET(action, st);
        return st;
    }
    // True when the text appears while levels 0..off are switched off (off < 0: all on).
    static bool ShownWithLevelsOff(int off, const std::function<void()>& call, const std::string& part) {
        // Two calls pin the level of a message: it has level k when it shows with off = k - 1 and
        // is gone with off = k. A report at level 2, for example, is found with off = 1 and not
        // with off = 2.
        support::MSGLVL("RESET", 0);
        if (off >= 0) support::MSGLVL("OFF", off);
        // Without this, a text from an earlier call would count as shown by this one.
        MessageSink::Clear();
        call();
        const bool shown = Said(part);
        // All levels go back on before returning, so that later checks in the same test see every
        // message again.
        support::MSGLVL("RESET", 0);
        return shown;
    }
    // Searches line by line, so a text that runs over two message lines is not found.
    static bool Said(const std::string& part) {
        for (const std::string& l : MessageSink::Lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // As a member it is built before SetUp and destroyed after TearDown, so the model is closed
    // before the directory object goes.
    testing::TempDir dir_;
};

// Lays the alternatives out as the item routines take them: blank-padded entries of equal length,
// joined. Entry i starts at (i - 1) * length, so with length 20 "File" begins at offset 20.
std::string Pack(std::initializer_list<const char*> texts, std::size_t length) {
    std::string p;
    for (const char* t : texts) p += support::PadBlank(t, length);
    return p;
}

// The stored code and the position in the list differ by the shift: code = position - shift. With
// shift 0, code 2 shows "File", the second entry. With shift 1, code 1 shows "Software", the
// second entry, and "Hardware" at position 1 is stored as 0.
TEST_F(SetCommand, AlternativesMoveAsCodes) {
    const std::string dest = Pack({"Screen", "File"}, 20);
    const std::string chars = Pack({"Hardware", "Software"}, 20);
    std::int32_t st = 0, pos = 0;
    Item("Destination", testing::TextItem(""));
    DACHIC("DISP DESTINA", 2);
    DAPALT("Destination", "DISP DESTINA", 0, 2, dest, 20, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Buffer().items["Destination"].t, "File");
    // A shortened text is enough when it fits one alternative: "Scr" gives position 1.
    Buffer().items["Destination"].t = "Scr";
    DAGALT("Destination", "DISP DESTINA", 0, 2, dest, 20, pos, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(GetInt("DISP DESTINA"), 1);

    Item("Character Type", testing::TextItem(""));
    DACHIC("DRAW CHARACT", 1);
    DAPALT("Character Type", "DRAW CHARACT", 1, 2, chars, 20, st);
    EXPECT_EQ(Buffer().items["Character Type"].t, "Software");
    Buffer().items["Character Type"].t = "Hardware";
    DAGALT("Character Type", "DRAW CHARACT", 1, 2, chars, 20, pos, st);
    EXPECT_EQ(GetInt("DRAW CHARACT"), 0);

    // No such item: -1 and nothing else.
    MessageSink::Clear();
    DAPALT("Size", "DRAW FONT SZ", 0, 2, dest, 20, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(MessageSink::Lines().empty());
    // Ambiguous or unknown text: 3, nothing stored.
    Buffer().items["Destination"].t = "X";
    // "X" fits neither "Screen" nor "File". The setting must still hold the 1 stored by the
    // earlier "Scr".
    DAGALT("Destination", "DISP DESTINA", 0, 2, dest, 20, pos, st);
    EXPECT_EQ(st, 3);
    EXPECT_EQ(GetInt("DISP DESTINA"), 1);
}

// Code 5 with shift 0 points past the two alternatives, so DAPALT answers 3, leaves the item text
// alone and reports the key with its list.
TEST_F(SetCommand, StoredCodeOutOfRangeIsReported) {
    const std::string dest = Pack({"Screen", "File"}, 20);
    Item("Dest", testing::TextItem("keep"));
    DACHIC("DISP DESTINA", 5);
    MessageSink::Clear();
    std::int32_t st = 0;
    DAPALT("Dest", "DISP DESTINA", 0, 2, dest, 20, st);
    EXPECT_EQ(st, 3);
    EXPECT_EQ(Buffer().items["Dest"].t, "keep");
    // The text is copied here because ShownWithLevelsOff clears the sink. The two searches at the
    // end of the test work on this copy.
    const std::string text = MessageSink::Text();
    EXPECT_TRUE(Said("Alternative index out of range in DAPALT")) << text;
    EXPECT_TRUE(Said(" KEY: DISP DESTINA     IALT: 5     Stored index: 5     Shift: 0")) << text;
    EXPECT_TRUE(Said("Alternatives:")) << text;
    // The report at level 2, the alternatives at level 0.
    auto report = [] {
        std::int32_t s = 0;
        DAPALT("Dest", "DISP DESTINA", 0, 2, Pack({"Screen", "File"}, 20), 20, s);
    };
    EXPECT_TRUE(ShownWithLevelsOff(1, report, "Alternative index out of range in DAPALT"));
    EXPECT_FALSE(ShownWithLevelsOff(2, report, "Alternative index out of range in DAPALT"));
    EXPECT_TRUE(ShownWithLevelsOff(-1, report, "     Screen"));
    EXPECT_FALSE(ShownWithLevelsOff(0, report, "     Screen"));
    EXPECT_NE(text.find("     Screen"), std::string::npos) << text;
    EXPECT_NE(text.find("     File"), std::string::npos) << text;
}

// The answer of the item buffer is turned into a status: 0 stays 0, 1 stays 1, and both 254 and
// 166 become 2. An item that is not there gives -1. The setting may change only on answer 0.
TEST_F(SetCommand, ItemReadStatuses) {
    struct Case {
        int answer;
        std::int32_t status;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 1}, {254, 2}, {166, 2}}) {
        // Setting and item hold different values, 7 and 3, so the setting read afterwards tells
        // whether the item was stored.
        DACHIC("DRAW GRID", 7);
        Item("Grid", testing::IntItem(3));
        Buffer().failGet.clear();
        // Answer 0 gets no entry, so that case goes through the ordinary read of the item.
        if (c.answer != 0) Buffer().failGet["Grid"] = c.answer;
        std::int32_t v = -5, st = -9;
        DAGFIC("Grid", "DRAW GRID", v, st);
        EXPECT_EQ(st, c.status) << c.answer;
        EXPECT_EQ(GetInt("DRAW GRID"), c.answer == 0 ? 3 : 7) << c.answer;
    }
    Buffer().failGet.clear();
    std::int32_t v = 0, st = 0;
    DAGFIC("Absent", "DRAW GRID", v, st);
    EXPECT_EQ(st, -1);
    // The put direction maps a failing buffer answer to 2 in the same way as the get direction.
    Buffer().failPut["Grid"] = 166;
    DAPFIC("Grid", "DRAW GRID", st);
    EXPECT_EQ(st, 2);
    Buffer().failPut.clear();
    // Logical items stand for integer settings: 1 is put as true, and false comes back as 0.
    DACHIC("DRAW GRID", 1);
    Item("Grid", testing::LogItem(false));
    DAPFLC("Grid", "DRAW GRID", st);
    EXPECT_TRUE(Buffer().items["Grid"].l);
    Buffer().items["Grid"].l = false;
    bool b = true;
    DAGFLC("Grid", "DRAW GRID", b, st);
    EXPECT_EQ(GetInt("DRAW GRID"), 0);
}

// Takes each entry of the alternative lists from code to text and back to the same code. This also
// proves that no full text is ambiguous within its own list.
TEST_F(SetCommand, EveryAlternativeRoundTrips) {
    std::int32_t st = 0;
    // The key has to be defined first, because DACHIC refuses to change a key that does not exist.
    DADEIC("TEST ALT", 0, " ", st);
    for (const SetAlternativeList& l : SetAlternativeLists()) {
        if (l.name == "marker type") continue;  // listed codes, checked through the dialog
        for (std::int32_t i = 1; i <= l.n; ++i) {
            // Entry i is cut out at (i - 1) * length and loses its padding, since the item
            // receives the text without trailing blanks.
            const std::string text(support::TrimBlankRight(
                l.packed.substr(static_cast<std::size_t>((i - 1) * l.length), static_cast<std::size_t>(l.length))));
            Item("Alt", testing::TextItem(""));
            // Position to code, as the item routines count: with shift 1 the first alternative is
            // stored as 0.
            DACHIC("TEST ALT", i - l.shift);
            DAPALT("Alt", "TEST ALT", l.shift, l.n, l.packed, l.length, st);
            EXPECT_EQ(st, 0);
            EXPECT_EQ(Buffer().items["Alt"].t, text) << l.name;
            // Overwrites the code between the two directions, so a DAGALT that stored nothing
            // would leave 99 and fail the check below.
            DACHIC("TEST ALT", 99);
            std::int32_t pos = 0;
            DAGALT("Alt", "TEST ALT", l.shift, l.n, l.packed, l.length, pos, st);
            EXPECT_EQ(st, 0) << l.name << " " << text;
            EXPECT_EQ(GetInt("TEST ALT"), i - l.shift) << l.name << " " << text;
        }
    }
    // The count is fixed on purpose: whoever adds or removes a list must change it here.
    EXPECT_EQ(SetAlternativeLists().size(), 19U);
}

// Every dialog filled and accepted with a buffer holding all its items: no unknown key.
TEST_F(SetCommand, EveryDialogFillsAndAcceptsWithoutUnknownKeys) {
    // The code is the part of the action between "Set+" and the final "+Upd" or "+Acc". It can
    // have two levels, as in "Gra+LOp".
    struct Dialog {
        const char* code;
        std::vector<const char*> items;
    };
    const std::vector<Dialog> dialogs = {
        {"Dis", {"Colour", "Dest", "Devic", "Left", "Right", "Bottom", "Top"}},
        {"Dra", {"Grid", "Frame", "Char", "Font", "Size", "Smm", "Sfa"}},
        {"Gra+His", {"Col", "Fill"}},
        {"Gra+LOp", {"Marker", "MSiz", "LLiNo", "LType", "MLiNo", "MType"}},
        {"Gra+Pie", {"Fill", "Expl", "SegNam", "LabVis", "LabOri", "LabVal", "LabPos"}},
        {"Gra+Xax", {"Limit", "Xmin", "Xmax", "Spac", "TitTyp", "Title", "Format"}},
        {"Gra+Yax", {"Limit", "Ymin", "Ymax", "Spac", "TitTyp", "Title", "Format"}},
        {"Gra+Zax", {"Limit", "Zmin", "Zmax", "Spac", "TitTyp", "Title", "Format"}},
        {"Plo", {"Colour", "Form", "Page", "Prfx", "Name"}},
        {"Pri", {"Dest", "Page", "Pline", "Nline", "Prfx", "Name"}},
        {"Cmp", {"Name"}},
        {"Tit", {"Line1", "Line2", "Line3", "Line4"}},
    };
    // Show the pie segment name and fixed axis limits, so that the conditional items are read too.
    DACHIC("GRA PIE EXPL", 2);
    // 1 is the code for fixed limits, the value that accepting "Fixed" stores in the axis test
    // below.
    for (const char* k : {"GRA X FIX/FR", "GRA Y FIX/FR", "GRA Z FIX/FR"}) DACHIC(k, 1);
    for (const char* k : {"GRA X TITLE", "GRA Y TITLE", "GRA Z TITLE"}) DACHIC(k, 2);
    for (const Dialog& d : dialogs) {
        // Item names such as "Fill", "Page" and "Name" occur in several dialogs, so each dialog
        // starts with an empty buffer and gets only its own items.
        Buffer().items.clear();
        for (const char* i : d.items) Item(i, testing::TextItem(""));
        MessageSink::Clear();
        // Upd must run before Acc: the items start as empty texts, and the fill gives them the
        // values that the accept then reads back.
        EXPECT_EQ(Run(std::string("Set+") + d.code + "+Upd"), 0) << d.code << "\n" << MessageSink::Text();
        EXPECT_EQ(Run(std::string("Set+") + d.code + "+Acc"), 0) << d.code << "\n" << MessageSink::Text();
        // Reports of unknown keys contain "Attempt to", and a code outside its list is reported as
        // "out of range". Looking for both catches a misspelt key or a wrong shift even though the
        // status is 0.
        EXPECT_FALSE(Said("Attempt to")) << d.code << "\n" << MessageSink::Text();
        EXPECT_FALSE(Said("out of range")) << d.code << "\n" << MessageSink::Text();
    }
    // The accepted values are the shown ones.
    EXPECT_EQ(GetInt("GRA PIE EXPL"), 2);
    // The device number is shown as a name and has to come back as the same number, so this checks
    // the way through the catalogue too.
    EXPECT_EQ(GetInt("DISP DEVICE"), 72);
    EXPECT_EQ(GetInt("PLOT DEVICE"), 13);
    EXPECT_EQ(GetText("FIL PRT PRFX"), "C:\\RUNS");
}

// Upd on a menu sends a validity flag for the entries that are in the buffer. Only two items are
// placed, so exactly two flags are expected, in the order checked here.
TEST_F(SetCommand, ValidityFlagsOfTheMenus) {
    Item("CmpNam", testing::TextItem(""));
    Item("Print", testing::TextItem(""));
    EXPECT_EQ(Run("Set+Upd"), 0);
    // Must stop the test on a wrong count, as the next lines index the vector.
    ASSERT_EQ(Buffer().validations.size(), 2U);
    EXPECT_EQ(Buffer().validations[0], (std::pair<std::string, std::int32_t>{"CmpNam", -1}));
    EXPECT_EQ(Buffer().validations[1], (std::pair<std::string, std::int32_t>{"Print", -1}));
    // The list of flags grows from run to run, so it is emptied before the next menu is counted.
    Buffer().validations.clear();
    Buffer().items.clear();
    Item("Hist", testing::TextItem(""));
    Item("XAxis", testing::TextItem(""));
    EXPECT_EQ(Run("Set+Gra+Upd"), 0);
    ASSERT_EQ(Buffer().validations.size(), 2U);
    EXPECT_EQ(Buffer().validations[0].second, 0);
    EXPECT_EQ(Buffer().validations[1].second, -1);
    // When the call that sets a flag fails, the whole action answers 1.
    Buffer().aivaldStatus = 3;
    EXPECT_EQ(Run("Set+Gra+Upd"), 1);
    DACSRG();
    EXPECT_EQ(Buffer().registered, (std::vector<std::string>{"1 DACSET"}));
}

// Xmin and Xmax are in the buffer both times, but only the accept with "Fixed" may store them.
// After "Free" the minimum must still be 0.0 and not 0.1.
TEST_F(SetCommand, AxisLimitsAreStoredOnlyWhenFixed) {
    Item("Limit", testing::TextItem("Free"));
    Item("Xmin", testing::DoubleItem(0.1));
    Item("Xmax", testing::DoubleItem(9.0));
    EXPECT_EQ(Run("Set+Gra+Xax+Acc"), 0);
    EXPECT_EQ(GetInt("GRA X FIX/FR"), 0);
    // Starts at a value other than the expected 0.0, so an unanswered read cannot pass.
    double d = -1;
    float r = -1;
    DAGEDC("GRA X MIN", d);
    EXPECT_EQ(d, 0.0);
    Buffer().items["Limit"].t = "Fixed";
    EXPECT_EQ(Run("Set+Gra+Xax+Acc"), 0);
    EXPECT_EQ(GetInt("GRA X FIX/FR"), 1);
    DAGEDC("GRA X MIN", d);
    // The limit must be readable as double and as real. 0.1 and 0.1F are different numbers, so
    // each read is compared in its own precision.
    DAGERC("GRA X MIN", r);
    EXPECT_EQ(d, 0.1);
    EXPECT_EQ(r, 0.1F);
    DAGEDC("GRA X MAX", d);
    EXPECT_EQ(d, 9.0);
}

TEST_F(SetCommand, LineAndMarkerTypes) {
    Item("MLiNo", testing::IntItem(3));
    Item("MType", testing::TextItem("Star"));
    Item("LLiNo", testing::IntItem(2));
    Item("LType", testing::TextItem("Dash Dot"));
    EXPECT_EQ(Run("Set+Gra+LOp+Acc"), 0);
    std::array<std::int32_t, 20> v{};
    std::int32_t n = 0, st = 0;
    DAGEIA("GRA LIN M-TY", 20, 1, n, v, st);
    EXPECT_EQ(v[2], 8);
    EXPECT_EQ(v[0], -1);
    DAGEIA("GRA LIN L-TY", 20, 1, n, v, st);
    EXPECT_EQ(v[1], 5);
    // The fill shows the last chosen types and line numbers of this run.
    Buffer().items.clear();
    // Empty items are placed again, so the values checked below can come only from the fill.
    for (const char* i : {"LLiNo", "LType", "MLiNo", "MType"}) Item(i, testing::TextItem(""));
    EXPECT_EQ(Run("Set+Gra+LOp+Upd"), 0);
    EXPECT_EQ(Buffer().items["MType"].t, "Star");
    EXPECT_EQ(Buffer().items["LType"].t, "Dash Dot");
    EXPECT_EQ(Buffer().items["MLiNo"].i, 3);
    EXPECT_EQ(Buffer().items["LLiNo"].i, 2);
}

// An unknown dialog is refused by DACSET itself with status 1. A known dialog with an unknown last
// part is reported by that dialog's own routine, and the status stays 0, so a caller sees that
// case only in the messages.
TEST_F(SetCommand, IllegalActions) {
    MessageSink::Clear();
    EXPECT_EQ(Run("Set+Xyz+Upd"), 1);
    EXPECT_TRUE(Said("Callback to S/R DACSET is illegal. Action code:"));
    EXPECT_TRUE(Said("Set+Xyz+Upd"));
    // Issued at level 5.
    auto illegal = [] { Run("Set+Xyz+Upd"); };
    EXPECT_TRUE(ShownWithLevelsOff(4, illegal, "Callback to S/R DACSET is illegal"));
    EXPECT_FALSE(ShownWithLevelsOff(5, illegal, "Callback to S/R DACSET is illegal"));
    MessageSink::Clear();
    EXPECT_EQ(Run("Set+Dis+Foo"), 0);
    EXPECT_TRUE(Said("Callback to S/R DACSDI is illegal. Action code:"));
    // These actions all name an existing dialog or graph dialog and fail on the last part alone.
    for (const char* w : {"Set+Dra+X", "Set+Gra+His+X", "Set+Gra+LOp+X", "Set+Gra+Pie+X", "Set+Gra+Xax+X",
                          "Set+Gra+Yax+X", "Set+Gra+Zax+X", "Set+Plo+X", "Set+Pri+X", "Set+Tit+X"}) {
        MessageSink::Clear();
        EXPECT_EQ(Run(w), 0) << w;
        EXPECT_TRUE(Said("is illegal. Action code:")) << w;
    }
}

// A refused put does not fail the action: the status stays 0 and the messages tell the difference,
// 2 devices available but 0 transferred.
TEST_F(SetCommand, DeviceListFillReportsAFailedPut) {
    Item("Devic", testing::TextItem(""));
    Buffer().failPut["Devic"] = 166;
    MessageSink::Clear();
    EXPECT_EQ(Run("Set+Dis+Dev+Fil"), 0);
    EXPECT_TRUE(Said("No. of screen devices available is  :     2")) << MessageSink::Text();
    EXPECT_TRUE(Said("No. of screen devices transferred is:     0")) << MessageSink::Text();
    // Issued at level 2, after the put that emptied the buffer.
    auto fill = [] { Run("Set+Dis+Dev+Fil"); };
    EXPECT_TRUE(ShownWithLevelsOff(1, fill, "No. of screen devices transferred is:     0"));
    EXPECT_FALSE(ShownWithLevelsOff(2, fill, "No. of screen devices available is"));
    Buffer().failPut.clear();
    EXPECT_EQ(Run("Set+Dis+Dev+Fil"), 0);
    EXPECT_EQ(Buffer().items["Devic"].list, (std::vector<std::string>{"WINDOWS", "DUMMY"}));
    // A device name that is not in the list ends the accept with 1.
    Buffer().items["Devic"] = testing::TextItem("PLOTTER");
    EXPECT_EQ(Run("Set+Dis+Acc"), 1);
    // "DUM" is enough to find DUMMY. The accept stores its number, 1, and also makes it the
    // default display of the catalogue.
    Buffer().items["Devic"] = testing::TextItem("DUM");
    EXPECT_EQ(Run("Set+Dis+Acc"), 0);
    EXPECT_EQ(GetInt("DISP DEVICE"), 1);
    EXPECT_EQ(testing::Catalogue().displayDefault, 1);
}

// Print destination: (old, new, names changed, open print file) -> table printer calls and the
// stored destination and open-file device.
TEST_F(SetCommand, PrintDestinationTransitions) {
    // Each call is one complete accept with only these three items present. The recorded calls are
    // dropped first, so the checks see the printer calls of this step alone.
    auto accept = [&](const std::string& dest, const std::string& name) {
        Buffer().items.clear();
        Item("Dest", testing::TextItem(dest));
        Item("Prfx", testing::TextItem("C:\\RUNS"));
        Item("Name", testing::TextItem(name));
        Printer().calls.clear();
        return Run("Set+Pri+Acc");
    };
    // rfind with start 0 matches only at the beginning, so "ADEV FILE" is not found in the middle
    // of another call.
    auto has = [](const std::string& prefix) {
        for (const std::string& c : Printer().calls)
            if (c.rfind(prefix, 0) == 0) return true;
        return false;
    };
    // fdev and cdev tell whether the step must set the file name or close the file, and adev is
    // the device that must be activated. destin and fileOpen are the state left in the settings.
    struct Step {
        const char* dest;
        const char* name;
        bool fdev;
        bool cdev;
        const char* adev;
        std::int32_t destin;
        bool fileOpen;
    };
    // The steps form a chain, each starting from what the one before left. The last depends on
    // this: the file opened for "File" with JOB2 is still open, so a change to the CSV file closes
    // it although the names are the same.
    const std::vector<Step> steps = {
        {"Screen", "JOB1", false, false, "ADEV SCREEN", 1, false},  // screen stays screen
        {"File", "JOB1", true, false, "ADEV FILE", 2, true},        // screen to file: name set, activated
        {"File", "JOB1", false, false, "ADEV FILE", 2, true},       // same names again: no close, no reopen
        {"File", "JOB2", true, true, "ADEV FILE", 2, true},         // name changed: close first
        {"Screen", "JOB2", false, false, "ADEV SCREEN", 1, true},   // back to the screen; file stays open
        {"Csv File", "JOB2", true, true, "ADEV CSVFILE", 3, true},  // remembered destination differs
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        // A failed step would leave the wrong state for all later ones, so the test stops here.
        ASSERT_EQ(accept(s.dest, s.name), 0) << i;
        EXPECT_EQ(has("FDEV"), s.fdev) << i;
        EXPECT_EQ(has("CDEV"), s.cdev) << i;
        EXPECT_TRUE(has(s.adev)) << i;
        EXPECT_EQ(GetInt("PRINT DESTIN"), s.destin) << i;
        EXPECT_EQ(GetInt("FIL PRT STAT") != 0, s.fileOpen) << i;
        EXPECT_TRUE(has("SDEV")) << i;
    }
    // A file destination sizes the file device with the page lines, a CSV file with 100000.
    EXPECT_TRUE(has("SDEV " + std::to_string(Printer().devices["CSVFILE"]) + " 100000"));
    // The calls left are those of the last step, so the file name set there must be for the CSV
    // device.
    for (const std::string& c : Printer().calls) {
        if (c.rfind("FDEV", 0) == 0) {
            EXPECT_EQ(c, "FDEV CSVFILE C:\\RUNS JOB2");
        }
    }
}

TEST_F(SetCommand, TheSupportTablePrinterTakesTheFileDestination) {
    DatabaseServices services = Services();
    // The fakes are taken out for the device routines only; the rest of the installed services
    // stays as it was.
    services.PTDDEV = nullptr;
    services.PTADEV = nullptr;
    services.PTSDEV = nullptr;
    services.PTFDEV = nullptr;
    services.PTCDEV = nullptr;
    InstallDatabaseServices(services);  // the support library's own device routines
    std::int32_t st = 0, screen = 0, file = 0;
    support::PTINIT(0, st);
    support::PTDDEV("SCREEN", 6, support::kPrintDeviceScreen, screen, st);
    support::PTDDEV("FILE", 4, support::kPrintDeviceFile, file, st);
    // FIL PRT STAT holds the device number of the open file, with 0 for none, so the check further
    // down means something only if this number is above 0.
    ASSERT_GT(file, 0);
    Item("Dest", testing::TextItem("File"));
    Item("Prfx", testing::TextItem(dir_.Path().string() + "/"));
    Item("Name", testing::TextItem("OUT"));
    Item("Pline", testing::IntItem(55));
    EXPECT_EQ(Run("Set+Pri+Acc"), 0);
    EXPECT_EQ(GetInt("PRINT DESTIN"), 2);
    EXPECT_EQ(GetInt("FIL PRT STAT"), file);
    EXPECT_EQ(GetInt("PRINT PAG-HE"), 55);
    // Accepting the same file again must work while the file is still open.
    EXPECT_EQ(Run("Set+Pri+Acc"), 0);
    // Only the destination changes; the other items keep their values from the accepts before.
    Buffer().items["Dest"].t = "Screen";
    EXPECT_EQ(Run("Set+Pri+Acc"), 0);
    EXPECT_EQ(GetInt("PRINT DESTIN"), 1);
    support::PTCDEV(1, 0, st);
}

// "Name" is also an item of the plot and print dialogs. The dialog named in the action decides
// which setting it goes to, here COMPANY NAME.
TEST_F(SetCommand, CompanyNameAndTitles) {
    Item("Name", testing::TextItem("ACME Offshore"));
    EXPECT_EQ(Run("Set+Cmp+Acc"), 0);
    EXPECT_EQ(GetText("COMPANY NAME"), "ACME Offshore");
    for (const char* i : {"Line1", "Line2", "Line3", "Line4"}) Item(i, testing::TextItem(std::string("T ") + i));
    EXPECT_EQ(Run("Set+Tit+Acc"), 0);
    EXPECT_EQ(GetText("TITLE USER 3"), "T Line3");
    // Removes the typed text, so the name found after Upd must come from the stored setting.
    Buffer().items.clear();
    Item("Name", testing::TextItem(""));
    EXPECT_EQ(Run("Set+Cmp+Upd"), 0);
    EXPECT_EQ(Buffer().items["Name"].t, "ACME Offshore");
}

}  // namespace
}  // namespace kalbro::database
