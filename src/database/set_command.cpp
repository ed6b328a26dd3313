// The SET command: one callback for the Set menu and its dialogs. "+Upd" fills a dialog from the
// settings, "+Fil" fills its device lists, "+Acc" stores the user's choices; the Print dialog also
// switches the table printer's print destination.
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "database/database_services.h"
#include "database/settings_internal.h"
#include "database/settings_store.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::database {
namespace {

// A list of alternatives: texts padded to one length; code = position - shift.
struct Alternatives {
    // The entries stand end to end with no separator, so entry p (counted from 1) starts at (p -
    // 1) * length; Entry depends on every text having exactly that length.
    std::string packed;
    std::int32_t length;
    // Taken from the list position to get the stored code. With shift 2 in the filling list,
    // "Hollow" at position 1 is code -1, "Solid" 0 and "Hatched" 1.
    std::int32_t shift;
    std::int32_t n;
};

// Cuts a text longer than the length and pads a shorter one with blanks. A length below the
// longest text would shorten that entry without notice, so raise it along with a longer text; "End
// Point" already fills the 9 characters of the line types.
Alternatives List(std::initializer_list<std::string_view> texts, std::int32_t length, std::int32_t shift) {
    Alternatives a{{}, length, shift, static_cast<std::int32_t>(texts.size())};
    for (std::string_view t : texts) {
        std::string e(t.substr(0, std::min<std::size_t>(t.size(), static_cast<std::size_t>(length))));
        e.resize(static_cast<std::size_t>(length), ' ');
        a.packed += e;
    }
    return a;
}

// Like the other list functions here, builds its list on the first call and hands out the same
// object afterwards. Positions are what the workers test and what the shift turns into codes, so
// inserting a text in the middle changes the meaning of settings already stored.
const Alternatives& DisplayDestination() {
    static const Alternatives a = List({"Screen", "File"}, 20, 0);
    return a;
}
// Shift 1 makes these codes start at 0: "Hardware" is 0 and "Software" is 1.
const Alternatives& CharacterType() {
    static const Alternatives a = List({"Hardware", "Software"}, 20, 1);
    return a;
}
const Alternatives& Font() {
    static const Alternatives a = List({"Simple", "Grotesque", "Roman Normal", "Roman Italic", "Roman Bold"}, 20, 1);
    return a;
}
// Position 1, "Absolute", is tested by number in DACSDR to choose which size item is read.
const Alternatives& FontSizeKind() {
    static const Alternatives a = List({"Absolute", "Relative"}, 20, 0);
    return a;
}
const Alternatives& Filling() {
    static const Alternatives a = List({"Hollow", "Solid", "Hatched"}, 10, 2);
    return a;
}
// DACSGP tests for position 2, "Segment Name", before it reads the segment text.
const Alternatives& PieExplosion() {
    static const Alternatives a = List({"Off", "Segment Name"}, 14, 0);
    return a;
}
const Alternatives& LabelVisibility() {
    static const Alternatives a = List({"Hide", "Show"}, 4, 0);
    return a;
}
const Alternatives& LabelOrientation() {
    static const Alternatives a = List({"Horizontal", "Rotated"}, 10, 0);
    return a;
}
const Alternatives& LabelValue() {
    static const Alternatives a = List({"Off", "On"}, 3, 0);
    return a;
}
const Alternatives& LabelPosition() {
    static const Alternatives a = List({"Outside", "Automatic", "Inside"}, 12, 0);
    return a;
}
// Position and code differ here: "Fixed" is position 2 but code 1. Axis compares the position.
const Alternatives& AxisLimits() {
    static const Alternatives a = List({"Free", "Fixed"}, 20, 1);
    return a;
}
const Alternatives& AxisSpacing() {
    static const Alternatives a = List({"Linear", "Logarithmic"}, 20, 0);
    return a;
}
// Axis reads the title text when position 2, "Specified", was chosen.
const Alternatives& AxisTitle() {
    static const Alternatives a = List({"Default", "Specified"}, 20, 0);
    return a;
}
const Alternatives& DecimalFormat() {
    static const Alternatives a = List({"General", "Integer", "Fixed", "Exponential"}, 20, 1);
    return a;
}
const Alternatives& PageSize() {
    static const Alternatives a = List({"A1", "A2", "A3", "A4", "A5"}, 20, 0);
    return a;
}
// The order is tied to the name and kind tables in DACSPR, which are indexed by position - 1, and
// to its tests for 1, 2 and 3.
const Alternatives& PrintDestination() {
    static const Alternatives a = List({"Screen", "File", "Csv File"}, 20, 0);
    return a;
}
// LineWidth turns these positions into a line width, so both must change together.
const Alternatives& PageOrientation() {
    static const Alternatives a = List({"Landscape", "Portrait", "WideAndLong"}, 20, 0);
    return a;
}
// With shift 2, "Default" is -1, "Blank" 0, "Solid" 1 and "Dash Dot" 5.
const Alternatives& LineType() {
    static const Alternatives a =
        List({"Default", "Blank", "Solid", "End Point", "Dotted", "Dashed", "Dash Dot"}, 9, 2);
    return a;
}
// Marker codes are listed, not shifted: "Star" is 8.
const Alternatives& MarkerType() {
    static const Alternatives a =
        List({"Default", "Delta", "Nabla", "Plus", "Cross", "Square", "Diamond", "Star"}, 7, 0);
    return a;
}
// Indexed by list position - 1, one code for each marker text in the same order. No single shift
// would do, because the codes skip 0 after "Default" and 7 before "Star"; a new marker needs an
// entry here as well.
constexpr std::array<std::int32_t, 8> kMarkerCodes = {-1, 1, 2, 3, 4, 5, 6, 8};

// The position counts from 1 and must lie in 1 to n. Position 2 of the line types gives the 9
// characters from offset 9, "Blank" with its padding; position 0 would become a huge offset and
// make substr throw. The view points into the list's own text, which lives as long as the program.
std::string_view Entry(const Alternatives& a, std::int32_t position) {
    return std::string_view(a.packed).substr(static_cast<std::size_t>((position - 1) * a.length),
                                             static_cast<std::size_t>(a.length));
}

// Line-options memory and the remembered print file destination of the run.
struct SetState {
    // The line whose type was last edited; it is shown again at the next "+Upd" and used as the
    // element index when a type is stored.
    std::int32_t lineNumber = 1;
    std::int32_t markerLineNumber = 1;
    // A position in the line type list, not a code, so it can go straight to Entry; the marker
    // field below works the same way.
    std::int32_t lastLineType = 1;
    std::int32_t lastMarkerType = 1;
    // 0 until a file destination has been in use, then 2 for "File" or 3 for "Csv File". It keeps
    // its value while the output goes to the screen, which lets DACSPR tell a return to the same
    // file from a change.
    std::int32_t rememberedFile = 0;
};

// One instance for the whole process, shared by the line options and the Print dialog;
// SetCommandReset puts the starting values back.
SetState& State() {
    static SetState state;
    return state;
}

// Asked before each direct item access in this code, because one worker may serve dialogs that
// lack some of its items.
bool Present(std::string_view ident) { return Services().XSTEST("IDENT", ident); }

// The steps of one event: a status above 0 ends the worker with status 1; -1 (the item is not in
// this dialog) is passed over.
class Steps {
public:
    // Once set it stays set for the life of the object, and Run then skips the remaining steps.
    // Workers can therefore list their steps without testing each one and turn this flag into the
    // status at the end.
    bool failed = false;

    // Returns the status unchanged, so a caller can still tell 0 (done) from -1 (no such item),
    // neither of which counts as a failure.
    std::int32_t Take(std::int32_t st) {
        if (st > 0) failed = true;
        return st;
    }
    void PutLog(std::string_view ident, std::string_view key) {
        Run([&](std::int32_t& s) { DAPFLC(ident, key, s); });
    }
    void PutInt(std::string_view ident, std::string_view key) {
        Run([&](std::int32_t& s) { DAPFIC(ident, key, s); });
    }
    void PutRea(std::string_view ident, std::string_view key) {
        Run([&](std::int32_t& s) { DAPFRC(ident, key, s); });
    }
    void PutDbl(std::string_view ident, std::string_view key) {
        Run([&](std::int32_t& s) { DAPFDC(ident, key, s); });
    }
    void PutTxt(std::string_view ident, std::string_view key) {
        Run([&](std::int32_t& s) { DAPFTC(ident, key, s); });
    }
    // Hands over the shift and the packed texts together, so that code and text are matched by the
    // same list on the way out and in GetAlt on the way back.
    void PutAlt(std::string_view ident, std::string_view key, const Alternatives& a) {
        Run([&](std::int32_t& s) { DAPALT(ident, key, a.shift, a.n, a.packed, a.length, s); });
    }
    // The value read is dropped here; the caller gets the status only. The same holds for GetRea
    // and GetTxt.
    std::int32_t GetLog(std::string_view ident, std::string_view key) {
        bool v = false;
        return Run([&](std::int32_t& s) { DAGFLC(ident, key, v, s); });
    }
    // The out value is written only on status 0. A missing item or a skipped step leaves the
    // caller's starting value in place, which DACSPR uses for its defaults.
    std::int32_t GetInt(std::string_view ident, std::string_view key, std::int32_t* out = nullptr) {
        std::int32_t v = 0;
        const std::int32_t st = Run([&](std::int32_t& s) { DAGFIC(ident, key, v, s); });
        if (out != nullptr && st == 0) *out = v;
        return st;
    }
    std::int32_t GetRea(std::string_view ident, std::string_view key) {
        float v = 0;
        return Run([&](std::int32_t& s) { DAGFRC(ident, key, v, s); });
    }
    // Unlike the other getters this one hands the value to the caller, who stores it as a float
    // with DACHRC when the status is 0.
    std::int32_t GetDbl(std::string_view ident, std::string_view key, double& v) {
        return Run([&](std::int32_t& s) { DAGFDC(ident, key, v, s); });
    }
    std::int32_t GetTxt(std::string_view ident, std::string_view key) {
        std::array<char, kSettingTextLength> t{};
        return Run([&](std::int32_t& s) { DAGFTC(ident, key, t, s); });
    }
    // The position handed out counts from 1 and is the list position, not the shifted code; it
    // stays untouched unless the status is 0.
    std::int32_t GetAlt(std::string_view ident, std::string_view key, const Alternatives& a,
                        std::int32_t* position = nullptr) {
        std::int32_t p = 0;
        const std::int32_t st =
            Run([&](std::int32_t& s) { DAGALT(ident, key, a.shift, a.n, a.packed, a.length, p, s); });
        if (position != nullptr && st == 0) *position = p;
        return st;
    }

private:
    // Every Put and Get goes through here. After a failure the call is not made at all and 1 comes
    // back, so no later item is shown or stored.
    template <typename F>
    std::int32_t Run(F f) {
        if (failed) return 1;
        std::int32_t s = 0;
        f(s);
        return Take(s);
    }
};

// Reports the routine and the action code without setting a status: DACSET sets 1 itself after the
// call, while the workers return with the 0 they set on entry.
void Illegal(std::string_view routine, std::string_view action) {
    support::MSGPUT("Callback to S/R " + std::string(routine) + " is illegal. Action code:");
    support::MSGPUT(support::TrimBlankRight(action));
    support::MSGUSE(5);
}

// Device catalogue requests.
struct DeviceList {
    // Names lie end to end in 20 characters each, and the number at the same index in the next
    // vector belongs to the same device.
    std::vector<char> names;
    std::vector<std::int32_t> numbers;
    std::int32_t count = 0;
    std::int32_t status = 0;
};

// The size is the room in entries, not characters: 50 gives a name buffer of 1000 characters.
// Callers must test the status before using the list.
DeviceList Catalogue(std::string_view request, std::int32_t size) {
    DeviceList l;
    l.names.assign(static_cast<std::size_t>(size) * 20, ' ');
    l.numbers.assign(static_cast<std::size_t>(size), 0);
    Services().DWDEVL(request, l.names, 20, l.numbers, size, l.count, l.status);
    // Keeps the count within the buffers whatever was reported, since callers pass it on as the
    // number of names to read.
    l.count = std::clamp(l.count, 0, size);
    return l;
}

// Runs a catalogue request with room for one entry: the number goes in and the name comes back in
// the 20 characters. The status is not passed on; the blank fill is what remains if no name is
// written.
std::string DeviceName(std::int32_t number) {
    std::array<char, 20> name{};
    // Overwrites the zero bytes of the initialiser, so an unwritten name shows as blanks.
    name.fill(' ');
    std::array<std::int32_t, 1> numbers = {number};
    std::int32_t count = 0, st = 0;
    Services().DWDEVL("DEVICE-NAME", name, 20, numbers, 1, count, st);
    return std::string(name.data(), name.size());
}

// Uses the same call with the number as input; the name buffer, count and status are there to
// satisfy the signature and are dropped.
void SetDefault(std::string_view request, std::int32_t number) {
    std::array<char, 20> name{};
    std::array<std::int32_t, 1> numbers = {number};
    std::int32_t count = 0, st = 0;
    Services().DWDEVL(request, name, 20, numbers, 1, count, st);
}

// "+Fil": the device list into the item; the two count lines when the put failed.
void FillList(std::string_view ident, std::string_view request, std::int32_t size, std::string_view what,
              std::int32_t& status) {
    // The request and size must be the ones AcceptDevice uses for the same item, or a name picked
    // from this list might not be found again.
    DeviceList l = Catalogue(request, size);
    // Only a negative catalogue status ends the fill with status 1.
    if (l.status < 0) {
        status = 1;
        return;
    }
    int nstored = 0, st = 0;
    Services().XSPTVC(ident, l.names, 20, l.count, nstored, st);
    // Statuses 0 and 1 both pass quietly. Any other prints how many entries were available and how
    // many were transferred, but the event still ends with status 0.
    if (st != 0 && st != 1) {
        support::MSGPUT("No. of " + std::string(what) + " available is  : $$$$$");
        support::MSGIIN(l.count);
        support::MSGPUT("No. of " + std::string(what) + " transferred is: $$$$$");
        support::MSGIIN(nstored);
        support::MSGUSE(2);
    }
    status = 0;
}

// "+Acc" of a device item: the chosen name found in the list, stored and made the default.
bool AcceptDevice(std::string_view ident, std::string_view listRequest, std::int32_t size,
                  std::string_view defaultRequest, std::string_view key) {
    // The order matters: text, catalogue and match are all checked before anything is changed, so
    // a false return leaves both the setting and the default as they were.
    std::array<char, kSettingTextLength> text{};
    text.fill(' ');
    int st = 0;
    Services().XSGTXT(ident, text, st);
    if (st != 0) return false;
    DeviceList l = Catalogue(listRequest, size);
    if (l.status < 0) return false;
    // The name is matched against entries of 20 characters, and the result counts from 1; anything
    // below 1 means no usable match.
    const int position = support::TXABBR(support::TrimBlankRight(std::string_view(text.data(), text.size())),
                                         std::string_view(l.names.data(), l.names.size()), l.count, 20);
    if (position < 1) return false;
    // The list position is only an index; what gets stored is the device number that stands beside
    // the name.
    const std::int32_t number = l.numbers[static_cast<std::size_t>(position - 1)];
    DACHIC(key, number);
    SetDefault(defaultRequest, number);
    return true;
}

// The setting holds a number while the dialog shows a name, so this is the reverse of
// AcceptDevice. A false return makes the worker fail.
bool PutDeviceName(std::string_view ident, std::string_view key) {
    std::int32_t number = 0;
    DAGEIC(key, number);
    const std::string name = DeviceName(number);
    int st = 0;
    Services().XSPTXT(ident, name, st);
    return st == 0;
}

}  // namespace

// Forgets the line numbers, the types last shown and the remembered print file; the stored
// settings are not touched.
void SetCommandReset() { State() = SetState{}; }

// Gives out the same lists the dialogs use, built once, and the span stays valid for the whole
// run. The array size is written twice: with fewer rows than 19 the rest would hold null pointers,
// which the copy loop dereferences. For the marker type the shift of 0 does not yield the codes;
// those come from kMarkerCodes.
std::span<const SetAlternativeList> SetAlternativeLists() {
    static const auto lists = [] {
        const std::array<std::pair<std::string_view, const Alternatives*>, 19> all = {{
            {"display destination", &DisplayDestination()},
            {"character type", &CharacterType()},
            {"font", &Font()},
            {"font size kind", &FontSizeKind()},
            {"filling", &Filling()},
            {"pie explosion", &PieExplosion()},
            {"label visibility", &LabelVisibility()},
            {"label orientation", &LabelOrientation()},
            {"label value", &LabelValue()},
            {"label position", &LabelPosition()},
            {"axis limits", &AxisLimits()},
            {"axis spacing", &AxisSpacing()},
            {"axis title", &AxisTitle()},
            {"decimal format", &DecimalFormat()},
            {"page size", &PageSize()},
            {"print destination", &PrintDestination()},
            {"page orientation", &PageOrientation()},
            {"line type", &LineType()},
            {"marker type", &MarkerType()},
        }};
        std::array<SetAlternativeList, 19> out{};
        for (std::size_t i = 0; i < all.size(); ++i)
            out[i] = {all[i].first, all[i].second->packed, all[i].second->length, all[i].second->shift,
                      all[i].second->n};
        return out;
    }();
    return lists;
}

namespace {
// Fits DACSET to the callback signature: the characters are passed as a view without copying, and
// the status goes through a local of the type DACSET expects.
void DacsetCallback(std::span<char> text, int& status) {
    std::int32_t st = 0;
    DACSET(std::string_view(text.data(), text.size()), st);
    status = st;
}
}  // namespace

// Registers the adapter under the name DACSET.
void DACSRG() { Services().AIRGCB(1, &DacsetCallback, "DACSET"); }

// Handles the two menu updates itself and sends everything else to a worker by the letters after
// "Set+". The worker checks the rest of the code, so an unknown ending such as "Set+Dis+Xyz" is
// reported under the name DACSDI.
void DACSET(std::string_view action, std::int32_t& status) {
    status = 0;
    const std::string_view a = support::TrimBlankRight(action);
    // Pairs a menu item with the setting that holds its validity value.
    struct Flag {
        const char* ident;
        const char* key;
    };
    // Passes the stored value of each item that is present to AIVALD. The first nonzero status
    // ends the loop with status 1, and the items after it are left as they are.
    auto validate = [&](std::span<const Flag> flags) {
        for (const Flag& f : flags) {
            if (!Present(f.ident)) continue;
            std::int32_t value = 0;
            DAGEIC(f.key, value);
            int st = 0;
            Services().AIVALD(f.ident, value, st);
            if (st != 0) {
                status = 1;
                return;
            }
        }
    };
    if (a == "Set+Upd") {
        static constexpr std::array<Flag, 7> kSet = {{{"CmpNam", "VLD SET CMPNAM"},
                                                      {"Disp", "VLD SET DISPLAY"},
                                                      {"Draw", "VLD SET DRAWING"},
                                                      {"Graph", "VLD SET GRAPH"},
                                                      {"Plot", "VLD SET PLOT"},
                                                      {"Print", "VLD SET PRINT"},
                                                      {"Title", "VLD SET TITLE"}}};
        return validate(kSet);
    }
    // Must be compared before the dispatch below, which has no branch for a plain graph update and
    // would report it as illegal.
    if (a == "Set+Gra+Upd") {
        static constexpr std::array<Flag, 6> kGraph = {{{"Hist", "VLD SET GRA HIS"},
                                                        {"Line", "VLD SET GRA LIN"},
                                                        {"Pie", "VLD SET GRA PIE"},
                                                        {"XAxis", "VLD SET GRA X"},
                                                        {"YAxis", "VLD SET GRA Y"},
                                                        {"ZAxis", "VLD SET GRA Z"}}};
        return validate(kGraph);
    }
    // The length tests keep substr from starting beyond the end of a short code, which would
    // throw. "Set+Pri+Acc" gives "Pri" here; "Set+Gra+His+Upd" gives "Gra", which no three-letter
    // branch takes, and "Gra+His" in the longer code.
    const std::string_view code3 = a.size() >= 7 ? a.substr(4, 3) : std::string_view{};
    const std::string_view code7 = a.size() >= 11 ? a.substr(4, 7) : std::string_view{};
    if (a.substr(0, std::min<std::size_t>(4, a.size())) == "Set+") {
        if (code3 == "Dis") return DACSDI(action, status);
        if (code3 == "Dra") return DACSDR(action, status);
        if (code3 == "Plo") return DACSPL(action, status);
        if (code3 == "Pri") return DACSPR(action, status);
        // Company name and title share one worker, which tells them apart by the full action code.
        if (code3 == "Cmp" || code3 == "Tit") return DACSTX(action, status);
        if (code7 == "Gra+His") return DACSGH(action, status);
        if (code7 == "Gra+LOp") return DACSGL(action, status);
        if (code7 == "Gra+Pie") return DACSGP(action, status);
        if (code7 == "Gra+Xax") return DACSGX(action, status);
        if (code7 == "Gra+Yax") return DACSGY(action, status);
        if (code7 == "Gra+Zax") return DACSGZ(action, status);
    }
    // Reached when the prefix is not "Set+" or no branch took the code.
    Illegal("DACSET", action);
    status = 1;
}

void DACSDI(std::string_view action, std::int32_t& status) {
    status = 0;
    const std::string_view a = support::TrimBlankRight(action);
    Steps s;
    if (a == "Set+Dis+Upd") {
        s.PutLog("Colour", "DISP COLOUR");
        s.PutAlt("Dest", "DISP DESTINA", DisplayDestination());
        // The device item does not go through Run, so the failure test and the presence test that
        // Steps would cover are written out here.
        if (!s.failed && Present("Devic") && !PutDeviceName("Devic", "DISP DEVICE")) s.failed = true;
        s.PutInt("Left", "DISP WI LEFT");
        s.PutInt("Right", "DISP WI RIGH");
        s.PutInt("Bottom", "DISP WI BOTT");
        s.PutInt("Top", "DISP WI TOP");
    } else if (a == "Set+Dis+Dev+Fil") {
        return FillList("Devic", "DISPLAY-LIST", 50, "screen devices", status);
    } else if (a == "Set+Dis+Acc") {
        s.GetLog("Colour", "DISP COLOUR");
        s.GetAlt("Dest", "DISP DESTINA", DisplayDestination());
        // A name that is not in the list fails the whole event, and the window limits below are
        // then not read.
        if (!s.failed && Present("Devic") &&
            !AcceptDevice("Devic", "DISPLAY-LIST", 50, "DISPLAY-DEFAULT", "DISP DEVICE"))
            s.failed = true;
        s.GetInt("Left", "DISP WI LEFT");
        s.GetInt("Right", "DISP WI RIGH");
        s.GetInt("Bottom", "DISP WI BOTT");
        s.GetInt("Top", "DISP WI TOP");
    } else {
        return Illegal("DACSDI", action);
    }
    status = s.failed ? 1 : 0;
}

void DACSDR(std::string_view action, std::int32_t& status) {
    status = 0;
    const std::string_view a = support::TrimBlankRight(action);
    Steps s;
    if (a == "Set+Dra+Upd") {
        s.PutLog("Grid", "DRAW GRID");
        s.PutLog("Frame", "DRAW FRAME");
        s.PutAlt("Char", "DRAW CHARACT", CharacterType());
        s.PutAlt("Font", "DRAW FONT", Font());
        s.PutAlt("Size", "DRAW FONT SZ", FontSizeKind());
        s.PutRea("Smm", "DRAW FONT MM");
        s.PutRea("Sfa", "DRAW FONT FA");
    } else if (a == "Set+Dra+Acc") {
        s.GetLog("Grid", "DRAW GRID");
        s.GetLog("Frame", "DRAW FRAME");
        s.GetAlt("Char", "DRAW CHARACT", CharacterType());
        s.GetAlt("Font", "DRAW FONT", Font());
        // Stays 0 if the dialog has no "Size" item, and the relative size is then the one read.
        std::int32_t size = 0;
        s.GetAlt("Size", "DRAW FONT SZ", FontSizeKind(), &size);
        // Only the size that matches the chosen kind is taken over; the other keeps its stored
        // value.
        if (size == 1)
            s.GetRea("Smm", "DRAW FONT MM");
        else
            s.GetRea("Sfa", "DRAW FONT FA");
    } else {
        return Illegal("DACSDR", action);
    }
    status = s.failed ? 1 : 0;
}

void DACSGH(std::string_view action, std::int32_t& status) {
    status = 0;
    const std::string_view a = support::TrimBlankRight(action);
    Steps s;
    if (a == "Set+Gra+His+Upd") {
        s.PutInt("Col", "GRA HIS COLU");
        s.PutAlt("Fill", "GRA HIS FILL", Filling());
    } else if (a == "Set+Gra+His+Acc") {
        s.GetInt("Col", "GRA HIS COLU");
        s.GetAlt("Fill", "GRA HIS FILL", Filling());
    } else {
        return Illegal("DACSGH", action);
    }
    status = s.failed ? 1 : 0;
}

void DACSGP(std::string_view action, std::int32_t& status) {
    status = 0;
    const std::string_view a = support::TrimBlankRight(action);
    Steps s;
    if (a == "Set+Gra+Pie+Upd") {
        s.PutAlt("Fill", "GRA PIE FILL", Filling());
        s.PutAlt("Expl", "GRA PIE EXPL", PieExplosion());
        s.PutTxt("SegNam", "GRA PIE SEGM");
        s.PutAlt("LabVis", "GRA PIE LAB VIS", LabelVisibility());
        s.PutAlt("LabOri", "GRA PIE LAB ORI", LabelOrientation());
        s.PutAlt("LabVal", "GRA PIE LAB VAL", LabelValue());
        s.PutAlt("LabPos", "GRA PIE LAB POS", LabelPosition());
    } else if (a == "Set+Gra+Pie+Acc") {
        s.GetAlt("Fill", "GRA PIE FILL", Filling());
        // Starts at a value no list position has, so the segment name is read only after a
        // successful choice of "Segment Name".
        std::int32_t explosion = 0;
        s.GetAlt("Expl", "GRA PIE EXPL", PieExplosion(), &explosion);
        if (explosion == 2) s.GetTxt("SegNam", "GRA PIE SEGM");
        s.GetAlt("LabVis", "GRA PIE LAB VIS", LabelVisibility());
        s.GetAlt("LabOri", "GRA PIE LAB ORI", LabelOrientation());
        s.GetAlt("LabVal", "GRA PIE LAB VAL", LabelValue());
        s.GetAlt("LabPos", "GRA PIE LAB POS", LabelPosition());
    } else {
        return Illegal("DACSGP", action);
    }
    status = s.failed ? 1 : 0;
}

namespace {

// One body for all three axes; the letter builds both the item names and the keys. For 'X' the
// action code starts with "Set+Gra+Xax+", the lower limit is item "Xmin" and its key is "GRA X
// MIN".
void Axis(std::string_view routine, char axis, std::string_view action, std::int32_t& status) {
    status = 0;
    const std::string_view a = support::TrimBlankRight(action);
    const std::string x(1, axis);
    const std::string lower(1, static_cast<char>(axis - 'A' + 'a'));
    const std::string code = "Set+Gra+" + x + "ax+";
    const std::string keyPrefix = "GRA " + x + " ";
    const std::string minItem = x + "min", maxItem = x + "max";
    (void)lower;
    Steps s;
    if (a == code + "Upd") {
        s.PutAlt("Limit", keyPrefix + "FIX/FR", AxisLimits());
        s.PutDbl(minItem, keyPrefix + "MIN");
        s.PutDbl(maxItem, keyPrefix + "MAX");
        s.PutAlt("Spac", keyPrefix + "LOGLIN", AxisSpacing());
        // Title type and title text use the same key, one through the alternatives routine and the
        // other through the text routine.
        s.PutAlt("TitTyp", keyPrefix + "TITLE", AxisTitle());
        s.PutTxt("Title", keyPrefix + "TITLE");
        s.PutAlt("Format", keyPrefix + "DEC-FO", DecimalFormat());
    } else if (a == code + "Acc") {
        std::int32_t limits = 0;
        s.GetAlt("Limit", keyPrefix + "FIX/FR", AxisLimits(), &limits);
        // Position 2 is "Fixed". With "Free" the two limits are not read, and the stored ones stay
        // for a later change back.
        if (limits == 2) {
            for (const std::string& item : {minItem, maxItem}) {
                const std::string key = keyPrefix + (item == minItem ? "MIN" : "MAX");
                double value = 0;
                // A missing item gives -1 and stores nothing, without failing the event. The limit
                // is read as a double but kept as a float, so digits beyond float precision are
                // lost.
                if (s.GetDbl(item, key, value) == 0) DACHRC(key, static_cast<float>(value));
            }
        }
        s.GetAlt("Spac", keyPrefix + "LOGLIN", AxisSpacing());
        std::int32_t title = 0;
        s.GetAlt("TitTyp", keyPrefix + "TITLE", AxisTitle(), &title);
        // With "Default" the text in the dialog is ignored and the stored title is kept.
        if (title == 2) s.GetTxt("Title", keyPrefix + "TITLE");
        s.GetAlt("Format", keyPrefix + "DEC-FO", DecimalFormat());
    } else {
        return Illegal(routine, action);
    }
    status = s.failed ? 1 : 0;
}

}  // namespace

void DACSGX(std::string_view action, std::int32_t& status) { Axis("DACSGX", 'X', action, status); }
void DACSGY(std::string_view action, std::int32_t& status) { Axis("DACSGY", 'Y', action, status); }
void DACSGZ(std::string_view action, std::int32_t& status) { Axis("DACSGZ", 'Z', action, status); }

// Line and marker types are stored per line number, so the dialog edits one line at a time. "+Upd"
// shows the number and type remembered from the last edit, not a type looked up in the settings.
void DACSGL(std::string_view action, std::int32_t& status) {
    status = 0;
    const std::string_view a = support::TrimBlankRight(action);
    SetState& m = State();
    Steps s;
    // For services called without Steps. Any nonzero status is a failure here, negative ones
    // included, since presence was tested beforehand. Returns whether to go on.
    auto direct = [&](int st) {
        if (st != 0) s.failed = true;
        return !s.failed;
    };
    if (a == "Set+Gra+LOp+Upd") {
        s.PutLog("Marker", "GRA LIN MARK");
        s.PutDbl("MSiz", "GRA LIN M-SI");
        int st = 0;
        if (!s.failed && Present("LLiNo")) {
            Services().XSPINT("LLiNo", m.lineNumber, st);
            direct(st);
        }
        if (!s.failed && Present("LType")) {
            // The remembered value is a list position, so the padded text is passed rather than a
            // code.
            Services().XSPALT("LType", Entry(LineType(), m.lastLineType), st);
            direct(st);
        }
        if (!s.failed && Present("MLiNo")) {
            Services().XSPINT("MLiNo", m.markerLineNumber, st);
            direct(st);
        }
        if (!s.failed && Present("MType")) {
            Services().XSPALT("MType", Entry(MarkerType(), m.lastMarkerType), st);
            direct(st);
        }
    } else if (a == "Set+Gra+LOp+Acc") {
        s.GetLog("Marker", "GRA LIN MARK");
        double size = 0;
        if (s.GetDbl("MSiz", "GRA LIN M-SI", size) == 0) DACHRC("GRA LIN M-SI", static_cast<float>(size));
        auto chooseType = [&](std::string_view numberItem, std::string_view typeItem, std::int32_t& number,
                              std::int32_t& last, const Alternatives& list, std::string_view key, bool marker) {
            if (!s.failed && Present(numberItem)) {
                int st = 0;
                // Starts from the remembered number, and that number is replaced only after a good
                // read. If the dialog has no number item, the type goes to the line edited last.
                std::int32_t v = number;
                Services().XSGINT(numberItem, v, st);
                if (!direct(st)) return;
                number = v;
            }
            if (!s.failed && Present(typeItem)) {
                std::array<char, kSettingTextLength> text{};
                text.fill(' ');
                int st = 0;
                Services().XSGALT(typeItem, text, st);
                if (!direct(st)) return;
                const int position =
                    support::TXABBR(support::TrimBlankRight(std::string_view(text.data(), text.size())), list.packed,
                                    list.n, list.length);
                // A text that matches no entry fails the event and leaves the remembered type and
                // the setting as they were; the line number may already have been replaced.
                if (position < 1) {
                    s.failed = true;
                    return;
                }
                last = position;
                // The position is at least 1 here, so position - 1 is a valid index as long as the
                // matcher stays within the list's count.
                const std::array<std::int32_t, 1> code = {marker ? kMarkerCodes[static_cast<std::size_t>(position - 1)]
                                                                 : position - list.shift};
                std::int32_t cst = 0;
                DACHIA(key, 1, code, number, cst);
            }
        };
        chooseType("LLiNo", "LType", m.lineNumber, m.lastLineType, LineType(), "GRA LIN L-TY", false);
        chooseType("MLiNo", "MType", m.markerLineNumber, m.lastMarkerType, MarkerType(), "GRA LIN M-TY", true);
    } else {
        return Illegal("DACSGL", action);
    }
    status = s.failed ? 1 : 0;
}

void DACSPL(std::string_view action, std::int32_t& status) {
    status = 0;
    const std::string_view a = support::TrimBlankRight(action);
    Steps s;
    if (a == "Set+Plo+Upd") {
        s.PutLog("Colour", "PLOT COLOUR");
        if (!s.failed && Present("Form") && !PutDeviceName("Form", "PLOT DEVICE")) s.failed = true;
        s.PutAlt("Page", "PLOT PAGE-SI", PageSize());
        s.PutTxt("Prfx", "FIL PLO PRFX");
        s.PutTxt("Name", "FIL PLO NAME");
    } else if (a == "Set+Plo+For+Fil") {
        // The request and the room for 10 entries are repeated in the "+Acc" branch; change both
        // together.
        return FillList("Form", "HARDCOPY-LIST", 10, "plot formats", status);
    } else if (a == "Set+Plo+Acc") {
        s.GetLog("Colour", "PLOT COLOUR");
        if (!s.failed && Present("Form") &&
            !AcceptDevice("Form", "HARDCOPY-LIST", 10, "HARDCOPY-DEFAULT", "PLOT DEVICE"))
            s.failed = true;
        s.GetAlt("Page", "PLOT PAGE-SI", PageSize());
        s.GetTxt("Prfx", "FIL PLO PRFX");
        s.GetTxt("Name", "FIL PLO NAME");
    } else {
        return Illegal("DACSPL", action);
    }
    status = s.failed ? 1 : 0;
}

void DACSTX(std::string_view action, std::int32_t& status) {
    status = 0;
    const std::string_view a = support::TrimBlankRight(action);
    Steps s;
    // Item and key are paired by index, so the two arrays must keep the same order and length.
    static constexpr std::array<const char*, 4> kLines = {"Line1", "Line2", "Line3", "Line4"};
    static constexpr std::array<const char*, 4> kKeys = {"TITLE USER 1", "TITLE USER 2", "TITLE USER 3",
                                                         "TITLE USER 4"};
    if (a == "Set+Cmp+Upd") {
        s.PutTxt("Name", "COMPANY NAME");
    } else if (a == "Set+Cmp+Acc") {
        s.GetTxt("Name", "COMPANY NAME");
    } else if (a == "Set+Tit+Upd") {
        for (std::size_t i = 0; i < 4; ++i) s.PutTxt(kLines[i], kKeys[i]);
    } else if (a == "Set+Tit+Acc") {
        for (std::size_t i = 0; i < 4; ++i) s.GetTxt(kLines[i], kKeys[i]);
    } else {
        return Illegal("DACSTX", action);
    }
    status = s.failed ? 1 : 0;
}

namespace {

// Takes the position in the page orientation list: 3, "WideAndLong", gives 1310, 1, "Landscape",
// gives 131, and "Portrait" or any other value gives 79.
std::int32_t LineWidth(std::int32_t orientation) {
    if (orientation == 3) return 1310;
    if (orientation == 1) return 131;
    return 79;
}

// Finds (or defines) a print device; 0 when the table printer refuses.
std::int32_t FindDevice(std::string_view name, std::int32_t unit, std::int32_t kind) {
    std::int32_t device = 0, st = 0;
    Services().PTDDEV(name, unit, kind, device, st);
    // Statuses 0 and 95 both return the device. Callers test for a number above 0 before they set
    // the page size.
    return st == 0 || st == 95 ? device : 0;
}

// For comparison only: file names that differ just in ASCII case or trailing blanks count as equal
// in DACSPR. Other characters are left alone; the name passed on for opening keeps its case.
std::string UpperTrimmed(std::span<const char> text) {
    std::string t(support::TrimBlankRight(std::string_view(text.data(), text.size())));
    std::transform(t.begin(), t.end(), t.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return t;
}

// The folder of the print file given in "Prfx" (its text up to the last "/") must exist when the
// command is given: otherwise it is named and nothing is stored.
bool PrintFolderExists() {
    std::array<char, kSettingTextLength> text{};
    text.fill(' ');
    int st = 0;
    // Without a text service there is nothing to check, so the command goes on; an unreadable item
    // or a prefix without "/" passes in the same way.
    if (Services().XSGTXT == nullptr) return true;
    Services().XSGTXT("Prfx", text, st);
    if (st != 0) return true;
    const std::string prefix(support::TrimBlank(std::string_view(text.data(), text.size())));
    const std::size_t slash = prefix.rfind('/');
    if (slash == std::string::npos) return true;
    // The slash is kept, so "/run" checks the root folder "/" and not an empty path. A relative
    // folder is looked up from the current working directory.
    const std::string folder = prefix.substr(0, slash + 1);
    std::error_code ec;
    // The overload with an error code does not throw on a file system error; such an error counts
    // as a missing folder.
    if (std::filesystem::is_directory(folder, ec)) return true;
    support::MSGPUT("Folder " + folder + " does not exist");
    support::MSGUSE(1000);
    return false;
}

}  // namespace

// "+Acc" works in a fixed order: check the folder, read the choices, set up the devices, compare
// old and new file names, then close, name and activate the output. The settings for open file and
// destination are written after activation succeeded.
void DACSPR(std::string_view action, std::int32_t& status) {
    status = 0;
    const std::string_view a = support::TrimBlankRight(action);
    Steps s;
    if (a == "Set+Pri+Upd") {
        s.PutAlt("Dest", "PRINT DESTIN", PrintDestination());
        s.PutAlt("Page", "PRINT ORIENT", PageOrientation());
        s.PutInt("Pline", "PRINT PAG-HE");
        s.PutInt("Nline", "PRINT SCR-HE");
        s.PutTxt("Prfx", "FIL PRT PRFX");
        s.PutTxt("Name", "FIL PRT NAME");
        status = s.failed ? 1 : 0;
        return;
    }
    if (a != "Set+Pri+Acc") return Illegal("DACSPR", action);
    if (!PrintFolderExists()) {
        status = 1;
        return;
    }

    SetState& m = State();
    std::int32_t old = 0;
    // Read before the dialog's choice is taken, since the comparison with the previous destination
    // below needs the old value.
    DAGEIC("PRINT DESTIN", old);
    // Destination and orientation start from the stored settings, so a dialog without those items
    // keeps them.
    std::int32_t destination = old, orientation = 0, screenLines = 0, pageLines = 0;
    DAGEIC("PRINT ORIENT", orientation);
    s.GetAlt("Dest", "PRINT DESTIN", PrintDestination(), &destination);
    s.GetAlt("Page", "PRINT ORIENT", PageOrientation(), &orientation);
    s.GetInt("Nline", "PRINT SCR-HE", &screenLines);
    s.GetInt("Pline", "PRINT PAG-HE", &pageLines);
    if (s.failed) {
        status = 1;
        return;
    }
    // The value indexes the two tables below, so it must be 1 to 3 even if the stored setting held
    // something else.
    destination = std::clamp(destination, 1, 3);
    static constexpr std::array<std::string_view, 3> kNames = {"SCREEN", "FILE", "CSVFILE"};
    static constexpr std::array<std::int32_t, 3> kKinds = {1, 0, 2};
    const std::string_view deviceName = kNames[static_cast<std::size_t>(destination - 1)];
    // If the stored destination was already this file kind, it counts as remembered. After a start
    // with "File" stored, accepting "File" again is then no change unless the name or prefix
    // differs.
    if (destination >= 2 && destination == old) m.rememberedFile = destination;
    std::int32_t unit = 0;
    DAGEIC("FIL PRT UNIT", unit);
    if (destination == 3) FindDevice("CSVFILE", unit, 2);
    const std::int32_t width = LineWidth(orientation);
    {
        // The screen gets its page length and the new width on every accept, even when the output
        // goes to a file.
        const std::int32_t screen = FindDevice("SCREEN", 6, 1);
        std::int32_t st = 0;
        if (screen > 0) Services().PTSDEV(screen, screenLines, width, st);
    }
    std::array<char, 256> oldPrefix{}, oldName{}, newPrefix{}, newName{};
    oldPrefix.fill(' ');
    oldName.fill(' ');
    // The old prefix and name must be fetched before the two GetTxt steps take over the dialog's
    // texts; afterwards there would be nothing left to compare.
    DAGETC("FIL PRT PRFX", oldPrefix);
    DAGETC("FIL PRT NAME", oldName);
    s.GetTxt("Prfx", "FIL PRT PRFX");
    s.GetTxt("Name", "FIL PRT NAME");
    if (s.failed) {
        status = 1;
        return;
    }
    std::int32_t openFile = 0;
    // Holds the device number of the print file in use; 0 is taken to mean that none is open.
    DAGEIC("FIL PRT STAT", openFile);
    // Going to the screen neither closes the print file nor clears its device number, so a later
    // return to the same file can carry on with it.
    if (destination == 1) {
        std::int32_t device = 0, st = 0;
        Services().PTADEV("SCREEN", device, st);
        if (st != 0) {
            status = 1;
            return;
        }
        DACHIC("PRINT DESTIN", 1);
    } else {
        newPrefix.fill(' ');
        newName.fill(' ');
        DAGETC("FIL PRT PRFX", newPrefix);
        DAGETC("FIL PRT NAME", newName);
        // A different file kind counts as a change even with the same name: going from "File" (2)
        // to "Csv File" (3) closes the one and names the other.
        const bool changed = UpperTrimmed(oldPrefix) != UpperTrimmed(newPrefix) ||
                             UpperTrimmed(oldName) != UpperTrimmed(newName) || m.rememberedFile != destination;
        // These views point into the arrays above, which must stay unchanged until the device has
        // been given its file.
        const std::string_view prefix = support::TrimBlankRight(std::string_view(newPrefix.data(), newPrefix.size()));
        const std::string_view name = support::TrimBlankRight(std::string_view(newName.data(), newName.size()));
        FindDevice(deviceName, unit, kKinds[static_cast<std::size_t>(destination - 1)]);
        std::int32_t st = 0;
        if (changed) {
            // The old file is closed before the new name is given. If the close fails, the command
            // stops and the new file is not named.
            if (openFile > 0) {
                Services().PTCDEV(0, openFile, st);
                if (st != 0) {
                    status = 1;
                    return;
                }
                openFile = 0;
            }
            Services().PTFDEV(deviceName, prefix, name, st);
            if (st != 0) {
                status = 1;
                return;
            }
        } else if (openFile == 0) {
            Services().PTFDEV(deviceName, prefix, name, st);
            if (st != 0) {
                status = 1;
                return;
            }
        }
        std::int32_t device = 0;
        Services().PTADEV(deviceName, device, st);
        if (st != 0) {
            status = 1;
            return;
        }
        // The number returned on activation is stored so that the next accept knows which device
        // to close.
        openFile = device;
        DACHIC("FIL PRT STAT", openFile);
        DACHIC("PRINT DESTIN", destination);
    }
    {
        // The screen is tied to unit 6, as in the call further up; both file kinds use the unit
        // from the settings.
        const std::int32_t device =
            FindDevice(deviceName, destination == 1 ? 6 : unit, kKinds[static_cast<std::size_t>(destination - 1)]);
        // A file takes the page height and the screen its own height, while a CSV file gets 100000
        // lines, so page breaks come only after that many.
        const std::int32_t lines = destination == 3 ? 100000 : (destination == 2 ? pageLines : screenLines);
        std::int32_t st = 0;
        if (device > 0) Services().PTSDEV(device, lines, width, st);
    }
    std::int32_t stored = 0;
    DAGEIC("PRINT DESTIN", stored);
    // Compares with the setting read back, so a file kind is remembered only if it was really
    // stored. The screen is left out, which preserves the last file kind for the next comparison.
    if (destination != 1 && destination == stored) m.rememberedFile = destination;
    status = 0;
}

}  // namespace kalbro::database
