// CREATE: name checks, name and direction lists, dialog fills and the accept of each object.
#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/computation/long_term_fatigue.h"
#include "response_statistics/computation/long_term_response.h"
#include "response_statistics/computation/response_spectra.h"
#include "response_statistics/computation/response_variables.h"
#include "response_statistics/computation/short_term_response.h"
#include "response_statistics/tables/speed_reduction_curves.h"
#include "response_statistics/tables/specific_points.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/computation/wave_spectra.h"
#include "response_statistics/computation/workability.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

namespace {

// Ties a name action to the table in which the name must still be free. "common" tells whether
// that table is searched in the common directory, and the eight $ signs of the message take the
// name.
struct NameCheck {
    std::string_view action, field;
    bool common;
    std::string_view message;
};
// Only these five actions are checked. A name action without a row here is accepted by CheckName
// without a search.
constexpr std::array<NameCheck, 5> kNameChecks = {{
    {"Cre+RVa+Nam+Acc", "TRC.NAM", false, "Response variable $$$$$$$$ already exists"},
    {"Cre+SPP+Nam+Acc", "SPP.NAM", true, "Specific point $$$$$$$$ already exists"},
    {"Cre+SPR+Nam+Acc", "SPD.NAM", true, "Curve $$$$$$$$ already exists"},
    {"Cre+WSP+Nam+Acc", "FUN.NAM", true, "The name $$$$$$$$ is already in use"},
    {"Cre+Wor+Nam+Acc", "WAC.NAM", false, "Workability analysis named $$$$$$$$ already exists"},
}};

// Describes one list: the action that asks for it, the dialog key that receives it, and the table
// and type its names come from.
struct NameListRow {
    std::string_view action, key, field, type;
    bool common;
    std::string_view empty;  // blank: an empty list is put
};
// The size is part of the declaration and goes with the rows: one row too many does not compile,
// and one too few leaves a blank row at the end. The Cha+ rows serve the change of long-term
// objects, which TVCREF also handles.
constexpr std::array<NameListRow, 27> kLists = {{
    {"Cha+LTF+RNm+Fil", "ResNam", "TRC.NAM", "", false, "No Fatigue-computation is created"},
    {"Cre+LTF+RNm+Fil", "ResNam", "TRC.NAM", "", false, "No Fatigue-computation is created"},
    {"Cha+LTR+RNm+Fil", "ResNam", "TRC.NAM", "", false, "No response variables exist"},
    {"Cre+LTR+RNm+Fil", "ResNam", "TRC.NAM", "", false, "No response variables exist"},
    {"Cha+LTR+RNW+Fil", "ResNamNW", "TRC.NAM", "", false, "No response variables exist"},
    {"Cre+LTR+RNW+Fil", "ResNamNW", "TRC.NAM", "", false, "No response variables exist"},
    {"Cha+LTR+PNm+Fil", "PoiNam", "SPP.NAM", "", true, "No specific points exist"},
    {"Cre+LTR+PNm+Fil", "PoiNam", "SPP.NAM", "", true, "No specific points exist"},
    {"Cre+RCS+R1N+Fil", "Resp1", "TRC.NAM", "", false, "No response variables exist"},
    {"Cre+RCS+R2N+Fil", "Resp2", "TRC.NAM", "", false, "No response variables exist"},
    {"Cre+RCS+Spc+Fil", "WavSpc", "FUN.NAM", "WAV-SPC", true, "No wave spectra exist"},
    {"Cre+RSp+Spc+Fil", "WavSpc", "FUN.NAM", "WAV-SPC", true, "No wave spectra exist"},
    {"Cre+RCS+Spr+Fil", "WavSpr", "FUN.NAM", "WAV-SPR", true, ""},
    {"Cre+RSp+Spr+Fil", "WavSpr", "FUN.NAM", "WAV-SPR", true, ""},
    {"Cre+STR+Spr+Fil", "WavSpr", "FUN.NAM", "WAV-SPR", true, ""},
    {"Cre+RSp+RNm+Fil", "ResNam", "TRC.NAM", "", false, "No response variables exist"},
    {"Cre+STR+RNm+Fil", "ResNam", "TRC.NAM", "", false, "No response variables exist"},
    {"Cre+RVa+PNm+Fil", "PoiNam", "SPP.NAM", "", true, "No specfic points exist"},
    {"Cre+RVa+RCN+Fil", "ResNam", "TRC.NAM", "RIGID-MOTION", false, "No motion response variables exist"},
    {"Cre+RVa+RFN+Fil", "FirNam", "TRC.NAM", "", false, "No motion response variables exist"},
    {"Cre+RVa+RSN+Fil", "SecNam", "TRC.NAM", "", false, "No response variables exist"},
    {"Cre+RVa+RNd+Fil", "ResNamd", "2TC.NAM", "MOTION-DIF", false, ""},
    {"Cre+RVa+RNs+Fil", "ResNams", "2TC.NAM", "MOTION-SUM", false, ""},
    {"Cre+WSP+GNm+Fil", "GSDNam", "WST.NAM", "SCATTER", true, "No wave statistics exist"},
    {"Cre+WSP+JNm+Fil", "JSDNam", "WST.NAM", "SCATTER", true, "No wave statistics exist"},
    {"Cre+WSP+PNm+Fil", "PSDNam", "WST.NAM", "SCATTER", true, "No wave statistics exist"},
    {"Cre+WSP+INm+Fil", "ISDNam", "WST.NAM", "SCATTER", true, "No wave statistics exist"},
}};

// All these actions offer the same model directions; FillDirections finds the key from the third
// word of the action.
constexpr std::array<std::string_view, 12> kDirectionLists = {
    "Cha+LTR+Di1+Fil", "Cha+LTR+Di2+Fil", "Cha+LTR+DiN+Fil", "Cre+LTR+DiN+Fil", "Cha+LTF+Di1+Fil", "Cre+LTF+Di1+Fil",
    "Cre+LTR+Di1+Fil", "Cre+LTR+Di2+Fil", "Cre+RCS+Dir+Fil", "Cre+RSp+Dir+Fil", "Cre+STR+Dir+Fil", "Cre+Wor+Dir+Fil"};

// The name last given to a name check.
std::string& CheckedName() {
    static std::string name(8, ' ');
    return name;
}

// One exchange-buffer step of a fill; the first failure ends the fill.
class Filler {
public:
    void Clear(std::string_view key) {
        // The comma keeps the call and its test under the one condition. Once a step has failed,
        // ok_ stays false and later steps make no call.
        if (ok_) ui::AIUNDF(key, st_), ok_ = st_ == 0;
    }
    void Enable(std::string_view key, bool on) {
        // The exchange buffer takes -1 for an enabled item and 0 for a disabled one.
        if (ok_) ui::AIVALD(key, on ? -1 : 0, st_), ok_ = st_ == 0;
    }
    void Alternative(std::string_view key, std::string_view text) {
        if (ok_) ui::XSPALT(key, text, st_), ok_ = st_ == 0;
    }
    void Text(std::string_view key, std::string_view text) {
        if (ok_) ui::XSPTXT(key, text, st_), ok_ = st_ == 0;
    }
    void Real(std::string_view key, float value) {
        if (ok_) ui::XSPREA(key, value, st_), ok_ = st_ == 0;
    }
    // Reduces whatever status ended the fill to 1, so a caller can return it directly after its
    // last step.
    std::int32_t Status() const { return ok_ ? 0 : 1; }

private:
    bool ok_ = true;
    int st_ = 0;
};

// The switch to the common directory lasts only for this test. FillResponseVariable relies on
// that, since it looks for TRC.NAM in its own data set right afterwards.
bool InCommon(std::string_view field, std::string_view type) {
    DirectoryGuard guard;
    DirectoryGuard::Common();
    return database::DSEXIS(field, type, " ");
}

std::int32_t CheckName(std::string_view action) {
    std::array<char, 8> name{};
    name.fill(' ');
    int st = 0;
    ui::XSGTXT("Name", name, st);
    if (st != 0) return 1;
    // The name is kept before any table is searched, so it is recorded also when it turns out to
    // be in use.
    CheckedName().assign(name.data(), name.size());
    for (const NameCheck& c : kNameChecks) {
        if (action != c.action) continue;
        DirectoryGuard guard;
        // The directory is chosen for each row, because specific points, curves and spectra are
        // common while response variables and workability analyses belong to the data set.
        if (c.common) DirectoryGuard::Common();
        const std::string given(support::TrimBlank(CheckedName()));
        // A blank name passes as well as a free one; this check only refuses duplicates.
        if (given.empty() || !database::DSEXIS(c.field, " ", given)) return 0;
        support::MSGPUT(c.message);
        support::MSGITX(FixedText(given, 8));
        support::MSGUSE(2);
        ui::AINTRY(1);
        return 1;
    }
    // Reached when the action has no row in kNameChecks.
    return 0;
}

// The lists that belong to one alternative of their dialog: an empty one stops the dialog only
// while that alternative is chosen, so that another alternative can still be given.
struct AlternativeList {
    // The action names the list, the key the dialog item that holds the choice, and the last text
    // the choice to which the list belongs.
    std::string_view action, key, alternative;
};
// Actions and texts are compared whole, so an entry must match the row in kLists and the wording
// of the dialog exactly.
constexpr std::array<AlternativeList, 14> kAlternativeLists{{
    {"Cre+LTR+RNm+Fil", "LTRTyp", "Response Variable"},
    {"Cha+LTR+RNm+Fil", "LTRTyp", "Response Variable"},
    {"Cre+LTR+RNW+Fil", "LTRTyp", "No Weibull-fit"},
    {"Cha+LTR+RNW+Fil", "LTRTyp", "No Weibull-fit"},
    {"Cre+LTR+PNm+Fil", "LTRTyp", "Slamming"},
    {"Cha+LTR+PNm+Fil", "LTRTyp", "Slamming"},
    {"Cre+RVa+PNm+Fil", "RType", "Combined Motion"},
    {"Cre+RVa+RCN+Fil", "RType", "Combined Motion"},
    {"Cre+RVa+RFN+Fil", "RType", "First Derivated"},
    {"Cre+RVa+RSN+Fil", "RType", "Second Derivated"},
    {"Cre+WSP+GNm+Fil", "GSFR", "Scatter Diagram"},
    {"Cre+WSP+JNm+Fil", "JSFR", "Scatter Diagram"},
    {"Cre+WSP+PNm+Fil", "PSFR", "Scatter Diagram"},
    {"Cre+WSP+INm+Fil", "ISFR", "Scatter Diagram"},
}};

// Whether the list's emptiness stops its dialog: always, unless it belongs to an alternative that
// is not the chosen one.
bool EmptyListStops(std::string_view action) {
    for (const AlternativeList& a : kAlternativeLists) {
        if (a.action != action) continue;
        std::array<char, 20> text{};
        text.fill(' ');
        int st = 0;
        ui::XSGALT(a.key, text, st);
        // A choice that cannot be read counts as the list's own alternative, so the dialog stops.
        // With "LTRTyp" on "Slamming", an empty "ResNam" list does not stop it, but an empty
        // "PoiNam" list does.
        return st != 0 || support::TrimBlank({text.data(), text.size()}) == a.alternative;
    }
    // Lists without an entry, such as those for a response spectrum, are needed whatever is
    // chosen.
    return true;
}

std::int32_t FillList(const NameListRow& row) {
    DirectoryGuard guard;
    if (row.common) DirectoryGuard::Common();
    std::vector<std::string> names = NameList(row.field, row.type);
    // "NONE" is offered after the stored spreading functions, so this list is never empty and can
    // always be put.
    if (row.key == "WavSpr") names.emplace_back("NONE");
    // The tests run from left to right, so the dialog is asked for its alternative only when the
    // list is empty and has a message. If the dialog is not stopped, the empty list is put.
    if (names.empty() && !row.empty.empty() && EmptyListStops(row.action)) {
        RefuseAndAsk(row.empty);
        return 1;
    }
    return PutNameList(row.key, names) ? 0 : 1;
}

std::int32_t FillDirections(std::string_view action) {
    // For "Cre+LTR+DiN+Fil" the word is "DiN" and the key "WavDi1NW"; for "Cre+RSp+Dir+Fil" the
    // word is "Dir", which falls through to "WavDir".
    const std::string word = ActionWord(action);
    // The directions of a long-term response without fit have a list of their own.
    const std::string_view key = word == "Di1"   ? "WavDi1"
                                 : word == "Di2" ? "WavDi2"
                                 : word == "DiN" ? "WavDi1NW"
                                                 : "WavDir";
    // The directions are those of the model and do not depend on the response variable chosen in
    // the dialog.
    const std::vector<float> directions = ModelWaveDirections();
    int stored = 0, st = 0;
    ui::XSPRVC(key, directions, static_cast<int>(directions.size()), stored, st);
    return st == 0 ? 0 : 1;
}

std::int32_t FillResponseVariable() {
    // Three facts steer the dialog: whether there are specific points, any response variables, and
    // rigid-motion variables. Only the points are looked up in the common directory.
    const bool s = InCommon("SPP.NAM", " ");
    const bool r = database::DSEXIS("TRC.NAM", " ", " ");
    const bool m = database::DSEXIS("TRC.NAM", "RIGID-MOTION", " ");
    Filler f;
    // Proposes the first kind that can be made. Points with rigid motions give "Combined Motion";
    // points with only other variables give "General Combination"; with no variables only "User
    // Specified" is left.
    f.Alternative("RType", s && m ? "Combined Motion" : r ? "General Combination" : "User Specified");
    // A combined motion needs both a point and a motion, so its button and its two lists share one
    // condition.
    f.Enable("CombMo", s && m);
    for (std::string_view key : {"FirstDer", "GenComb", "SecondDer"}) f.Enable(key, r);
    f.Enable("PoiNam", s && m);
    f.Enable("ResNam", s && m);
    // The selection is cleared only when the item is enabled; the items for "GResp" and "Fact"
    // below follow the same pattern.
    if (s && m) f.Clear("ResNam");
    f.Alternative("MType", "Displacement");
    f.Alternative("RelAbs", "Absolute");
    for (std::string_view key : {"RMode", "AMode", "AModes", "AModed"}) f.Alternative(key, "Z");
    f.Enable("FirNam", r);
    f.Enable("SecNam", r);
    for (std::string_view key : {"GResp", "Fact"}) {
        f.Enable(key, r);
        if (r) f.Clear(key);
    }
    // The values typed by the user start undefined whatever is stored, because "User Specified"
    // needs no existing variable.
    for (std::string_view key : {"UDir", "UFreq", "Real", "Imag", "SFronu", "SUDir", "SUFreq", "SReal", "SImag"})
        f.Clear(key);
    return f.Status();
}

std::int32_t FillWaveSpectrum() {
    // Scatter diagrams are looked up once, in the common directory; the answer controls only the
    // last items of this fill.
    const bool scatter = InCommon("WST.NAM", "SCATTER");
    Filler f;
    // Must name one of the texts that ChooseWaveSpectrum knows, or accepting the untouched dialog
    // would fail.
    f.Alternative("SpcTyp", "Pierson Moskowitz");
    f.Alternative("GSFR", "Single");
    f.Real("GFL", 5.0f);
    f.Real("GFN", 4.0f);
    f.Real("GSDL", 5.0f);
    f.Real("GSDN", 4.0f);
    f.Real("GSL", 5.0f);
    f.Real("GSN", 4.0f);
    f.Alternative("JSFR", "Single");
    f.Alternative("FHsAl", "Hs Tz");
    for (std::string_view p : {"JFH", "JFA"}) {
        // The keys are joined from a prefix and an ending, here "JFHGam" and "JFAGam". The values
        // 3.3, 0.07 and 0.09 are the customary mean JONSWAP shape, and all the prefixes get the
        // same ones.
        f.Real(std::string(p) + "Gam", 3.3f);
        f.Real(std::string(p) + "SiA", 0.07f);
        f.Real(std::string(p) + "SiB", 0.09f);
    }
    f.Alternative("SHsAl", "Hs Tz");
    for (std::string_view p : {"JSH", "JSA"}) {
        f.Real(std::string(p) + "Gam", 3.3f);
        f.Real(std::string(p) + "SiA", 0.07f);
        f.Real(std::string(p) + "SiB", 0.09f);
    }
    // The Ochi-Hubble range takes its default with the other range keys.
    for (std::string_view key : {"PSFR", "TSFR", "OHFR", "ISFR"}) f.Alternative(key, "Single");
    // The table of a user-specified spectrum has no sensible default and starts undefined.
    for (std::string_view key : {"Freq", "Dens", "Head", "Freq-2D", "Dens-2D"}) f.Clear(key);
    // The scatter-diagram items last: a dialog without them keeps the defaults above.
    for (std::string_view key : {"GSDVal", "JSDVal", "PSDVal"}) f.Enable(key, scatter);
    // Without a scatter diagram these items are disabled and their values are not written.
    if (scatter) {
        f.Real("JSDGam", 3.3f);
        f.Real("JSDSiA", 0.07f);
        f.Real("JSDSiB", 0.09f);
    }
    return f.Status();
}

std::int32_t FillDialog(std::string_view head) {
    // Takes the three letters after the verb: "Cre+LTR" gives "LTR".
    const std::string_view object = head.substr(4, 3);
    // Looked up before the object is known, but used only by the two long-term dialogs.
    const bool any = database::DSEXIS("TRC.NAM", " ", " ");
    Filler f;
    if (object == "LTF") {
        // Fatigue is computed from a response variable, so without one the dialog is refused
        // before any field is touched.
        if (!any) {
            support::MSGPUT("No response variable exist.");
            support::MSGPUT("Cannot create long term fatigue.");
            support::MSGUSE(2);
            return 1;
        }
        f.Clear("ResNam");
        f.Clear("WavDi1");
        return f.Status();
    }
    if (object == "LTR") {
        const bool points = InCommon("SPP.NAM", " ");
        // One of the two is enough here: response variables serve the fits and specific points
        // serve slamming, and the buttons below are enabled accordingly.
        if (!any && !points) {
            support::MSGPUT("No response variable or specific point exist.");
            support::MSGPUT("Cannot create long term response.");
            support::MSGUSE(2);
            return 1;
        }
        f.Enable("RVarBtn", any);
        f.Enable("RVNWBtn", any);
        f.Enable("SlamBtn", points);
        f.Alternative("LTRTyp", "Response Variable");
        for (std::string_view key : {"ResNam", "ResNamNW", "WavDi1", "WavDi1NW"}) f.Clear(key);
        f.Real("Slam", 1.0f);
        f.Real("Thres", 0.15f);
        f.Clear("WavDi2");
        return f.Status();
    }
    if (object == "RCS" || object == "RSp" || object == "STR") {
        // The cross-spectrum dialog names its two variables under "Resp1" and "Resp2", so it has
        // no "ResNam" to clear.
        if (object != "RCS") f.Clear("ResNam");
        f.Clear("WavDir");
        // The short-term dialog has no "WavSpc" list, so that key is left out for it.
        if (object != "STR") f.Clear("WavSpc");
        // Matches the entry FillList adds to the spreading functions, so the default is always one
        // of the offered names.
        f.Text("WavSpr", "NONE");
        return f.Status();
    }
    if (object == "RVa") return FillResponseVariable();
    if (object == "WSP") return FillWaveSpectrum();
    // Only "Wor" gets this far, since FillsOrAccepts lets no other object through for an update.
    f.Clear("Resp");
    f.Clear("Allow");
    f.Clear("WavDir");
    return f.Status();
}

// Tells which heads this command knows. Changes are limited to the two long-term objects, because
// TVCHAF handles the others.
bool FillsOrAccepts(std::string_view head, bool accept) {
    const std::string_view verb = head.substr(0, 4), object = head.substr(4, 3);
    if (verb == "Cha+") return object == "LTF" || object == "LTR";
    if (verb != "Cre+") return false;
    for (std::string_view o : {"LTF", "LTR", "RCS", "RSp", "RVa", "STR", "WSP", "Wor"})
        if (object == o) return true;
    // Points and speed-reduction curves can be accepted but have no fill, so an update for them
    // ends with status 0 and does nothing.
    return accept && (object == "SPP" || object == "SPR");
}

}  // namespace

namespace {

// An alternative of the dialog, found among the texts (abbreviations allowed); 0 when none.
bool Alternative(std::string_view key, std::initializer_list<std::string_view> texts, std::int32_t& position) {
    std::array<char, 20> text{};
    text.fill(' ');
    int st = 0;
    ui::XSGALT(key, text, st);
    if (st != 0) return false;
    // A text that matches nothing is brought up to 0, and the first text counts as 1. The result
    // is false only when the read fails, so callers must test for 0 themselves.
    position = std::max(
        0, support::TXABBR(support::TrimBlank({text.data(), text.size()}), texts, static_cast<int>(texts.size())));
    return true;
}

}  // namespace

std::int32_t ChooseWaveSpectrum(WaveSpectrumChoice& choice) {
    // Clears what an earlier use may have left, since not every type sets all three members.
    choice = {};
    // The order of these texts defines the type numbers 1 to 8. The range keys below and the
    // switch in CreateWaveSpectrum depend on it, so a new text belongs at the end.
    if (!Alternative("SpcTyp",
                     {"General Gamma", "JONSWAP", "Pierson Moskowitz", "User Specified", "Torsethaugen", "Ochi Hubble",
                      "2D User Specified", "ISSC"},
                     choice.type))
        return 1;
    // Indexed by the type number, so place 0 is only a filler. Types 4 and 7, the user-specified
    // spectra, have no range to choose and stay blank.
    static constexpr std::array<std::string_view, 9> kRangeKeys = {"",     "GSFR", "JSFR", "PSFR", "",
                                                                   "TSFR", "OHFR", "",     "ISFR"};
    // Keeps the index inside the table; an unknown text arrives here as 0.
    if (choice.type < 1 || choice.type > 8) return 1;
    const std::string_view key = kRangeKeys[static_cast<std::size_t>(choice.type)];
    if (key.empty()) return 0;
    if (!Alternative(key, {"Full Range", "Scatter Diagram", "Single"}, choice.alternative)) return 1;
    // Only JONSWAP (2) has a further choice of parameters, and only for the full range (1) or a
    // single spectrum (3). With a scatter diagram (2) the member keeps its initial value.
    if (choice.type != 2 || (choice.alternative != 1 && choice.alternative != 3)) return 0;
    // For a single JONSWAP spectrum the key is "SHsAl"; "Alpha OmegaP" there gives parameters = 2.
    return Alternative(choice.alternative == 1 ? "FHsAl" : "SHsAl", {"Hs Tz", "Alpha OmegaP"}, choice.parameters) ? 0
                                                                                                                  : 1;
}

std::int32_t CreateWaveSpectrum(const WaveSpectrumChoice& choice) {
    std::int32_t status = 0;
    // Types 4 and 7 come without a range, so an alternative of 0 is normal for them. For the other
    // types it means the text was not recognised, and nothing is created.
    const bool ranged = choice.type != 4 && choice.type != 7;
    if (ranged && choice.alternative == 0) return 1;
    switch (choice.type) {
        case 1:
            RSGNGA(choice.alternative, status);
            break;
        case 2:
            // The only routine that also takes the parameter choice.
            RSGNJO(choice.alternative, choice.parameters, status);
            break;
        case 3:
            RSGNPM(choice.alternative, status);
            break;
        case 4:
            RSGNUS(status);
            break;
        case 5:
            RSGNTH(choice.alternative, status);
            break;
        case 6:
            RSGNOH(choice.alternative, status);
            break;
        case 7:
            RSGN2D(status);
            break;
        case 8:
            RSGNIS(choice.alternative, status);
            break;
        default:
            status = 1;
    }
    return status;
}

// Shared by create (mode 1) and change (mode 2), which read the same five fields. A field that
// cannot be read ends the accept before anything is stored.
std::int32_t PointAccept(std::int32_t mode) {
    std::array<char, 8> name{};
    std::array<char, 72> text{};
    name.fill(' ');
    text.fill(' ');
    std::array<float, 3> xyz{};
    int st = 0;
    ui::XSGTXT("Name", name, st);
    if (st == 0) ui::XSGTXT("Descr", text, st);
    if (st == 0) ui::XSGREA("XCoor", xyz[0], st);
    if (st == 0) ui::XSGREA("YCoor", xyz[1], st);
    if (st == 0) ui::XSGREA("ZCoor", xyz[2], st);
    if (st != 0) return 1;
    // The dialog has been read completely by now; the switch to the common directory is needed
    // only for storing the point.
    DirectoryGuard guard;
    DirectoryGuard::Common();
    std::int32_t status = 0;
    RSSPPC(mode, std::string_view(name.data(), name.size()), std::string_view(text.data(), text.size()), xyz, status);
    return status;
}

// Sorts the action by its third word and its head. The tables of lists are searched before the
// updates and accepts, and whatever matches nothing is reported as illegal.
void TVCREF(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    try {
        const std::string head = ActionHead(action), word = ActionWord(action);
        // Taken before everything else: each action with this word goes to CheckName, whatever its
        // ending.
        if (word == "Nam") {
            status = CheckName(action);
            return;
        }
        for (const NameListRow& row : kLists) {
            if (action == row.action) {
                status = FillList(row);
                return;
            }
        }
        if (std::find(kDirectionLists.begin(), kDirectionLists.end(), action) != kDirectionLists.end()) {
            status = FillDirections(action);
            return;
        }
        if (word == "Upd") {
            // An object without a fill leaves status at 0, so such an update counts as done.
            if (FillsOrAccepts(head, false)) status = FillDialog(head);
            return;
        }
        if (word == "Acc") {
            if (head == "Cre+LTF" || head == "Cha+LTF") {
                // The head goes along because one routine serves both create and change and has
                // nothing else to tell them apart.
                RSCLTF(head, status);
                return;
            }
            if (head == "Cre+LTR" || head == "Cha+LTR") {
                RSCLTR(head, status);
                return;
            }
            if (head == "Cre+SPP") {
                status = PointAccept(1);
                return;
            }
            if (head == "Cre+WSP") {
                WaveSpectrumChoice choice;
                status = ChooseWaveSpectrum(choice);
                // Creation runs only after a complete choice, so an unreadable dialog stores
                // nothing.
                if (status == 0) status = CreateWaveSpectrum(choice);
                return;
            }
            if (head == "Cre+STR") {
                RSCSTR(status);
                return;
            }
            if (head == "Cre+RVa") {
                CRERVA(status);
                return;
            }
            if (head == "Cre+Wor") {
                RSCWOR(status);
                return;
            }
            if (head == "Cre+RSp" || head == "Cre+RCS") {
                // Gets the whole action, since response spectra and cross spectra share this
                // routine.
                RSCRSC(action, status);
                return;
            }
            if (head == "Cre+SPR") {
                // A curve of that name is not overwritten.
                if (CheckName("Cre+SPR+Nam+Acc") != 0) {
                    status = 1;
                    return;
                }
                std::array<char, 8> name{};
                std::array<char, 72> text{};
                name.fill(' ');
                text.fill(' ');
                int st = 0;
                ui::XSGTXT("Name", name, st);
                if (st == 0) ui::XSGTXT("Descr", text, st);
                if (st != 0) {
                    status = 1;
                    return;
                }
                // The name goes on with its eight characters and the description without trailing
                // blanks.
                RSCSPR({name.data(), name.size()}, support::TrimBlankRight({text.data(), text.size()}), status);
                return;
            }
            // The workers that create the other objects are not part of this build.
            if (FillsOrAccepts(head, true)) NotBuiltYet(action, status);
            return;
        }
    } catch (const std::bad_alloc&) {
        // As in TVCHAF, a lack of memory ends the command with a failure status.
        status = 1;
        return;
    }
    IllegalAction("TVCREF", action, status);
}

}  // namespace kalbro::response_statistics
