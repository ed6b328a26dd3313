// Shared set-up of the settings store and set module tests: an in-memory exchange buffer with the
// environment's status codes (it empties the message buffer after every call, as the environment
// does at debug level 0), a device catalogue, recording table printer devices, and a model with
// the settings tables made in the order of a model initiation.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "database/database_services.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "records_test_support.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/module_banners.h"

namespace kalbro::database::testing {

inline constexpr std::int32_t kModelUnit = kRecsUnit;

// One dialog item: its kind and value(s).
struct FakeItem {
    // Selects which of the value members below is meaningful; a get that asks for another kind is
    // refused with 254.
    enum Kind { Int, Real, Double, Logical, Text, TextList } kind = Text;
    std::int32_t i = 0;
    float r = 0;
    double d = 0;
    bool l = false;
    std::string t;
    std::vector<std::string> list;
};

// Idents are stored without trailing blanks, so a key seeded in failPut or failGet must be written
// without them to be found.
struct FakeBuffer {
    std::map<std::string, FakeItem> items;  // present idents
    std::map<std::string, int> failPut;     // ident -> status answered by every put
    std::map<std::string, int> failGet;     // ident -> status answered by every get
    // The ident and value of each validation call, in call order.
    std::vector<std::pair<std::string, std::int32_t>> validations;
    std::vector<std::string> registered;
    // Answered by each validation, whatever its ident or value; a test sets it to play a refused
    // validation.
    int aivaldStatus = 0;
    // Counts the calls that pass through AfterCall; callback registration does not, so it is not
    // included.
    int calls = 0;
};

// One object for the whole test program. Its contents outlive a test, which is why InstallFakes
// assigns a new one.
inline FakeBuffer& Buffer() {
    static FakeBuffer b;
    return b;
}

// Every exchange-buffer call empties the message buffer.
inline void AfterCall() {
    ++Buffer().calls;
    support::MSGCLR();
}

// Only the IDENT request can answer true. Blank-padded names match because both arguments lose
// their trailing blanks first.
inline bool FakeTest(std::string_view kind, std::string_view name) {
    AfterCall();
    return support::TrimBlankRight(kind) == "IDENT" &&
           Buffer().items.count(std::string(support::TrimBlankRight(name))) > 0;
}

// The member pointer names the field of FakeItem that goes with the kind, so one body serves all
// value types. The order of the tests sets the status: a forced failure wins, then 1 for an absent
// ident, then 254 for another kind. The output is written only with status 0, so a caller's
// default survives every failure.
template <typename T>
inline int FakeGet(std::string_view key, FakeItem::Kind kind, T& out, T FakeItem::*member) {
    AfterCall();
    const std::string k(support::TrimBlankRight(key));
    if (auto f = Buffer().failGet.find(k); f != Buffer().failGet.end()) return f->second;
    auto it = Buffer().items.find(k);
    if (it == Buffer().items.end()) return 1;
    if (it->second.kind != kind) return 254;
    out = it->second.*member;
    return 0;
}

// A forced failure returns before the item is looked up, so a refused put neither creates nor
// changes anything. Otherwise the item is made on demand and takes the new kind, even if it held
// another kind before.
template <typename T>
inline int FakePut(std::string_view key, FakeItem::Kind kind, const T& value, T FakeItem::*member) {
    AfterCall();
    const std::string k(support::TrimBlankRight(key));
    if (auto f = Buffer().failPut.find(k); f != Buffer().failPut.end()) return f->second;
    FakeItem& item = Buffer().items[k];
    item.kind = kind;
    item.*member = value;
    return 0;
}

inline void FGetInt(std::string_view k, std::int32_t& v, int& s) { s = FakeGet(k, FakeItem::Int, v, &FakeItem::i); }
inline void FGetRea(std::string_view k, float& v, int& s) { s = FakeGet(k, FakeItem::Real, v, &FakeItem::r); }
inline void FGetDbl(std::string_view k, double& v, int& s) { s = FakeGet(k, FakeItem::Double, v, &FakeItem::d); }
inline void FGetLog(std::string_view k, bool& v, int& s) { s = FakeGet(k, FakeItem::Logical, v, &FakeItem::l); }
inline void FGetTxt(std::string_view k, std::span<char> t, int& s) {
    std::string v;
    s = FakeGet(k, FakeItem::Text, v, &FakeItem::t);
    if (s != 0) return;
    // The target is filled with blanks first, as a fixed-length text, then takes as much of the
    // value as fits. With a target of 3 characters, ABCDE arrives as ABC with status 252, while AB
    // arrives as AB and one blank with status 0.
    std::fill(t.begin(), t.end(), ' ');
    std::copy_n(v.begin(), std::min(v.size(), t.size()), t.begin());
    if (v.size() > t.size()) s = 252;
}
inline void FPutInt(std::string_view k, std::int32_t v, int& s) { s = FakePut(k, FakeItem::Int, v, &FakeItem::i); }
inline void FPutRea(std::string_view k, float v, int& s) { s = FakePut(k, FakeItem::Real, v, &FakeItem::r); }
inline void FPutDbl(std::string_view k, double v, int& s) { s = FakePut(k, FakeItem::Double, v, &FakeItem::d); }
inline void FPutLog(std::string_view k, bool v, int& s) { s = FakePut(k, FakeItem::Logical, v, &FakeItem::l); }
// Trailing blanks are dropped before storing, so a test compares the bare text whatever length the
// caller padded it to.
inline void FPutTxt(std::string_view k, std::string_view v, int& s) {
    s = FakePut(k, FakeItem::Text, std::string(support::TrimBlankRight(v)), &FakeItem::t);
}
inline void FPutTvc(std::string_view k, std::span<const char> texts, int length, int n, int& stored, int& s) {
    AfterCall();
    // Set before the failure test, so a refused put reports that no texts were stored.
    stored = 0;
    const std::string key(support::TrimBlankRight(k));
    if (auto f = Buffer().failPut.find(key); f != Buffer().failPut.end()) {
        s = f->second;
        return;
    }
    FakeItem& item = Buffer().items[key];
    // The list is replaced, not extended, when the same ident is put again.
    item.list.clear();
    // The texts lie end to end in fields of equal length. With length 4 and n 2, the second text
    // starts at character 4 and ends at character 7.
    for (int i = 0; i < n; ++i)
        item.list.emplace_back(support::TrimBlankRight(
            std::string_view(texts.data() + static_cast<std::size_t>(i * length), static_cast<std::size_t>(length))));
    stored = n;
    s = 0;
}
inline bool FMatch(std::string_view t, int nt, std::string_view p, int np) {
    AfterCall();
    int r = 0;
    // nt and np are the used lengths of text and pattern; characters beyond them take no part in
    // the match.
    support::CuWildMatchF(t.substr(0, static_cast<std::size_t>(nt)), p.substr(0, static_cast<std::size_t>(np)), 1, r);
    return r == 1;
}
// Records the kind and name as one line, for example "2 NAME". It does not go through AfterCall,
// so the message buffer and the call count stay as they are.
inline void FRegister(int kind, support::CallbackTextStatus, std::string_view name) {
    Buffer().registered.push_back(std::to_string(kind) + " " + std::string(support::TrimBlankRight(name)));
}
inline void FValidate(std::string_view k, std::int32_t v, int& s) {
    AfterCall();
    Buffer().validations.emplace_back(support::TrimBlankRight(k), v);
    s = Buffer().aivaldStatus;
}

// Device catalogue in the form of the drawing module's lists.
struct FakeDevice {
    std::string name;
    std::int32_t number;
};
// Both defaults name the first entry of their list, so an untouched catalogue reports position 1
// for either list.
struct FakeCatalogue {
    std::vector<FakeDevice> display = {{"WINDOWS", 72}, {"DUMMY", 1}};
    std::vector<FakeDevice> hardcopy = {{"QUELM-NEUTRAL", 13},  {"POSTSCRIPT", 90}, {"HPGL-7550", 80},
                                        {"WINDOWS-PRINTER", 6}, {"HPGL-2", 93},     {"LN03-PLUS", 87},
                                        {"CGM-BINARY", 335}};
    std::int32_t displayDefault = 72;
    std::int32_t hardcopyDefault = 13;
};
inline FakeCatalogue& Catalogue() {
    static FakeCatalogue c;
    return c;
}
// Writes into field index, counted from 0, of a row of fixed-length names. With length 16, index 2
// covers characters 32 to 47; a shorter name is padded with blanks and a longer one cut.
inline void PutName(std::span<char> names, int length, int index, const std::string& name) {
    auto field = names.subspan(static_cast<std::size_t>(index * length), static_cast<std::size_t>(length));
    std::fill(field.begin(), field.end(), ' ');
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), field.size()), field.begin());
}
inline void FDevices(std::string_view request, std::span<char> names, int length, std::span<std::int32_t> numbers,
                     std::int32_t size, std::int32_t& count, std::int32_t& status) {
    FakeCatalogue& c = Catalogue();
    const std::string r(support::TrimBlankRight(request));
    // Gives the place in the list counted from 1, which leaves 0 free to mean not found.
    auto position = [](const std::vector<FakeDevice>& l, std::int32_t n) {
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].number == n) return static_cast<int>(i) + 1;
        return 0;
    };
    if (r == "DISPLAY-LIST" || r == "HARDCOPY-LIST") {
        const auto& l = r == "DISPLAY-LIST" ? c.display : c.hardcopy;
        count = 0;
        // Stops at the caller's capacity, so names and numbers must have room for size entries.
        for (std::size_t i = 0; i < l.size() && static_cast<std::int32_t>(i) < size; ++i) {
            PutName(names, length, static_cast<int>(i), l[i].name);
            numbers[i] = l[i].number;
            ++count;
        }
        const int p = position(l, r == "DISPLAY-LIST" ? c.displayDefault : c.hardcopyDefault);
        // A list that does not fit answers -1 even though its first part was delivered: seven
        // hardcopy devices with size 5 give count 5 and status -1. Otherwise the status is the
        // position of the default, or 1 if the default is not in the list.
        status = static_cast<std::int32_t>(l.size()) > size ? -1 : (p > 0 ? p : 1);
        return;
    }
    if (r == "DISPLAY-DEFAULT" || r == "HARDCOPY-DEFAULT") {
        const bool display = r == "DISPLAY-DEFAULT";
        std::int32_t& def = display ? c.displayDefault : c.hardcopyDefault;
        // The first number is both input and output. A positive value becomes the new default,
        // while zero or less only asks for the current one. A number absent from the list is still
        // kept as default, but is answered with the name UNKNOWN and status -2.
        if (numbers[0] > 0) def = numbers[0];
        const auto& l = display ? c.display : c.hardcopy;
        const int p = position(l, def);
        numbers[0] = def;
        PutName(names, length, 0, p > 0 ? l[static_cast<std::size_t>(p - 1)].name : "UNKNOWN");
        status = p > 0 ? 0 : -2;
        return;
    }
    if (r == "DEVICE-NAME") {
        // The display list is searched first, so a number present in both lists would count as a
        // display device. The status tells the list: 1 for display, 2 for hardcopy, -3 for
        // neither.
        if (int p = position(c.display, numbers[0]); p > 0) {
            PutName(names, length, 0, c.display[static_cast<std::size_t>(p - 1)].name);
            status = 1;
        } else if (int q = position(c.hardcopy, numbers[0]); q > 0) {
            PutName(names, length, 0, c.hardcopy[static_cast<std::size_t>(q - 1)].name);
            status = 2;
        } else {
            PutName(names, length, 0, "UNKNOWN");
            status = -3;
        }
        return;
    }
    // An unknown request leaves names, numbers and count untouched.
    status = -99;
}

// Table printer device calls, recorded.
struct PrinterLog {
    // One line per successful call, in call order, so a test can check the sequence as well as the
    // arguments.
    std::vector<std::string> calls;
    std::map<std::string, std::int32_t> devices;  // name -> number
};
inline PrinterLog& Printer() {
    static PrinterLog p;
    return p;
}
inline void FPtDdev(std::string_view name, std::int32_t, std::int32_t, std::int32_t& device, std::int32_t& status) {
    auto& d = Printer().devices;
    const std::string n(support::TrimBlankRight(name));
    // A name defined before keeps its number and is answered with status 95. Nothing is logged, so
    // a DDEV line marks a first definition only.
    if (auto it = d.find(n); it != d.end()) {
        device = it->second;
        status = 95;
        return;
    }
    // Must be taken before the insertion below, which changes the size. Numbers run 1, 2, 3 in
    // order of definition.
    device = static_cast<std::int32_t>(d.size()) + 1;
    d[n] = device;
    Printer().calls.push_back("DDEV " + n);
    status = 0;
}
inline void FPtAdev(std::string_view name, std::int32_t& device, std::int32_t& status) {
    const std::string n(support::TrimBlankRight(name));
    auto it = Printer().devices.find(n);
    // An undefined name gives 89, with the device number unchanged and no line in the log.
    if (it == Printer().devices.end()) {
        status = 89;
        return;
    }
    device = it->second;
    Printer().calls.push_back("ADEV " + n);
    status = 0;
}
// The device number is logged as given, without a look at the defined devices.
inline void FPtSdev(std::int32_t device, std::int32_t page, std::int32_t line, std::int32_t& status) {
    Printer().calls.push_back("SDEV " + std::to_string(device) + " " + std::to_string(page) + " " +
                              std::to_string(line));
    status = 0;
}
inline void FPtFdev(std::string_view name, std::string_view dir, std::string_view file, std::int32_t& status) {
    Printer().calls.push_back("FDEV " + std::string(support::TrimBlankRight(name)) + " " +
                              std::string(support::TrimBlankRight(dir)) + " " +
                              std::string(support::TrimBlankRight(file)));
    status = 0;
}
inline void FPtCdev(std::int32_t option, std::int32_t device, std::int32_t& status) {
    Printer().calls.push_back("CDEV " + std::to_string(option) + " " + std::to_string(device));
    status = 0;
}

inline void InstallFakes() {
    // Assigning fresh objects also clears forced failures and changed defaults left by an earlier
    // test.
    Buffer() = FakeBuffer{};
    Catalogue() = FakeCatalogue{};
    Printer() = PrinterLog{};
    DatabaseServices s;
    s.XSTEST = &FakeTest;
    s.XSGINT = &FGetInt;
    s.XSGREA = &FGetRea;
    s.XSGDBL = &FGetDbl;
    s.XSGLOG = &FGetLog;
    s.XSGTXT = &FGetTxt;
    s.XSGALT = &FGetTxt;
    s.XSPINT = &FPutInt;
    s.XSPREA = &FPutRea;
    s.XSPDBL = &FPutDbl;
    s.XSPLOG = &FPutLog;
    s.XSPTXT = &FPutTxt;
    s.XSPALT = &FPutTxt;
    s.XSPTVC = &FPutTvc;
    s.XSMTCH = &FMatch;
    s.AIRGCB = &FRegister;
    s.AIVALD = &FValidate;
    s.DWDEVL = &FDevices;
    s.PTDDEV = &FPtDdev;
    s.PTADEV = &FPtAdev;
    s.PTSDEV = &FPtSdev;
    s.PTFDEV = &FPtFdev;
    s.PTCDEV = &FPtCdev;
    InstallDatabaseServices(s);
}

// Seeds the buffer directly: forced failures do not apply, the call count stays, and an item
// already there is replaced as a whole.
inline void Item(const std::string& ident, FakeItem item) { Buffer().items[ident] = std::move(item); }
inline FakeItem IntItem(std::int32_t v) {
    FakeItem i;
    i.kind = FakeItem::Int;
    i.i = v;
    return i;
}
inline FakeItem RealItem(float v) {
    FakeItem i;
    i.kind = FakeItem::Real;
    i.r = v;
    return i;
}
inline FakeItem DoubleItem(double v) {
    FakeItem i;
    i.kind = FakeItem::Double;
    i.d = v;
    return i;
}
inline FakeItem LogItem(bool v) {
    FakeItem i;
    i.kind = FakeItem::Logical;
    i.l = v;
    return i;
}
// Keeps the text exactly as given, including trailing blanks, unlike a text stored through
// FPutTxt.
inline FakeItem TextItem(const std::string& v) {
    FakeItem i;
    i.kind = FakeItem::Text;
    i.t = v;
    return i;
}

// Describes the settings and set tables in the current directory (a new or an existing model).
inline void DescribeSchema() {
    // The status of these steps is not examined here; a caller notices trouble only through its
    // own later checks.
    std::int32_t st = 0;
    DEDIDT(st);
    DEDYDT(st);
    DADADM(st);
    DADCTB(st);
    DMINIT("INIT");
    D1BINI("INIT");
}

// A new model in the initiation order, with the defaults and the validity flags installed.
inline void NewSettingsModel(const std::string& file = "T.MOD", std::int32_t level = 3) {
    OpenModel(level, 8388608, 16777216, file);
    // The unit is set before the schema is described; ReopenModel keeps the same order.
    SetModelDatabaseUnit(kModelUnit);
    DescribeSchema();
    std::int32_t st = 0;
    DSDIRU(kModelUnit, 1, 0, " ", st);
    DEDCID(st);
    std::string app = "KALBRO", ver = "1.0", title = "Test model";
    std::int32_t dbv = 3;
    // The texts are passed at fixed lengths of 16, 16 and 72 characters, padded with blanks.
    app.resize(16, ' ');
    ver.resize(16, ' ');
    title.resize(72, ' ');
    DACADM("INIT", app, ver, dbv, title, st);
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for a
    // fatal failure itself.
    ASSERT_EQ(st, 0);
    std::int32_t dir = 1;
    DASDIR("INSTALL", dir);
    DAINCD("C:\\RUNS", "JOB1", "KALBRO", "1.0-00", "31-DEC-2026", 0, kModelUnit, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    for (const char* k :
         {"VLD SET CMPNAM", "VLD SET DISPLAY", "VLD SET DRAWING", "VLD SET GRAPH", "VLD SET GRA LIN", "VLD SET GRA X",
          "VLD SET GRA Y", "VLD SET GRA Z", "VLD SET PLOT", "VLD SET PRINT", "VLD SET TITLE"})
        DACHIC(k, -1);
}

// Closes the model: session end, save and close.
inline void ExitModel() {
    // Blank texts of the same lengths as at initiation.
    std::string a(16, ' '), v(16, ' '), t(72, ' ');
    std::int32_t dbv = 0, st = 0;
    DACADM("EXIT", a, v, dbv, t, st);
    DSDBFS(0, 0, st);
}

// Opens the model again as a later run does: new kernel, file and directory opened, schema
// described again, the session entered and the settings directory installed.
inline void ReopenModel(const std::string& file = "T.MOD", std::int32_t level = 3) {
    // The file must already exist under this name, normally left by NewSettingsModel and
    // ExitModel. Starting from a fresh kernel ensures that values read afterwards come from the
    // file and not from memory.
    FreshKernel();
    Kernel().fixedStamp = "01-JAN-27 11:00:00";
    DSINIT(40, 4, 4, 8, level, 6, 6, 8388608);
    // The status starts at 1, so the check below passes only if the open call really sets it to 0.
    std::int32_t mxdir = 40, st = 1;
    DSDBFO(kModelUnit, JOLD, file, mxdir, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(kModelUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0) << MessageSink::Text();
    SetModelDatabaseUnit(kModelUnit);
    DescribeSchema();
    DSDIRU(kModelUnit, 1, 0, " ", st);
    DEDCID(st);
}

inline std::int32_t GetInt(const std::string& key) {
    // A result of -999 shows that the query left the variable unwritten.
    std::int32_t v = -999;
    DAGEIC(key, v);
    return v;
}
inline std::string GetText(const std::string& key) {
    // The filler is not a blank, so characters the query failed to write stay visible as # after
    // the trailing blanks are cut.
    std::string t(80, '#');
    DAGETC(key, t);
    return std::string(support::TrimBlankRight(t));
}

}  // namespace kalbro::database::testing
