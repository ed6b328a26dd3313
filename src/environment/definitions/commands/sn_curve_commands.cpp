// The SN curves of the user: Create and Change SN curve (EFCSNC) and the thickness correction of
// any SN curve (EFASNT). A user curve is one SNC record in the model's stress units; its ten
// parameters are derived with the library's arithmetic and written with the library's record
// writer, so a user curve and a library curve given by the same point agree bit for bit.
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "database/database_records.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/definitions/tables/workers.h"
#include "environment/sn_curve_record.h"
#include "environment/sn_library.h"
#include "numerics/machine_constants.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

// Texts go through the dialog buffer and the record as blank-padded fields of fixed length, which
// is why names, types and options are trimmed before they are compared and padded again before
// they are stored.
constexpr std::size_t kNameLength = 16;
constexpr std::size_t kTypeLength = 72;
constexpr std::size_t kOptionLength = 20;

// The parameters the dialog gives, by their positions in SNC.PAR, and their labels.
struct Quantity {
    // Zero-based position in SnCurveRecord::par, the same numbering that Accept and PutCurve use.
    std::size_t index;
    std::string_view label;
};
// Positions 5, 7 and 9 have no entry, so no item of the dialog sets them; SnDeriveTail runs over
// the whole array once the given values are final. A new row here is both shown by PutCurve and
// read by Accept.
constexpr std::array<Quantity, 7> kGiven = {
    {{0, "M0"}, {1, "S0"}, {2, "logN0"}, {3, "logA0"}, {4, "M1"}, {6, "logN1"}, {8, "M2"}}};

// The form's key of a quantity: the label, "A" + label (LogA) or "S" + label (Stochastic, whose
// second parameter is logK0).
std::string KeyOf(char form, const Quantity& q) {
    // For example, position 3 gives logA0, AlogA0 or SlogA0 for the three forms, while position 1
    // gives S0, AS0 but SlogK0, because the stochastic form enters an intercept where the others
    // have a stress.
    if (form == 'S' && q.index == 1) return "SlogK0";
    std::string key;
    if (form != ' ') key += form;
    return key.append(q.label);
}

// Expects the type trimmed and in upper case. Any other type, USER included, gives the blank form
// whose keys have no prefix; Accept deals with UNCERTAINTY before it gets here.
char FormOf(std::string_view type) {
    if (type == "LOGA") return 'A';
    if (type == "STOCHASTIC") return 'S';
    return ' ';
}

// The value starts at 0, so the switch counts as off if the call leaves it unset.
bool StochasticSwitchOn() {
    std::int32_t value = 0;
    EFSTSW("GET", value);
    return value != 0;
}

// Both conditions are needed to show stochastic items: the switch must be on and the table must
// have the field that holds the standard deviation.
bool Permitted(const SnCurveFields& fields) { return StochasticSwitchOn() && fields.hasSlk; }

float Threshold() { return numerics::RMCONS(1); }

// A value at or below the threshold makes the item undefined instead of showing a number. The
// status of the buffer calls is dropped, so a failed item does not stop the rest of the fill.
void PutValueOrUndefined(std::string_view key, float value) {
    int st = 0;
    if (value > Threshold())
        ui::XSPREA(key, value, st);
    else
        ui::AIUNDF(key, st);
}

// The text is reset to the full field length before the read, so nothing of its earlier content
// remains. The result keeps its trailing blanks.
bool GetText(std::string_view key, std::string& text, std::size_t length) {
    text.assign(length, ' ');
    int st = 0;
    ui::XSGTXT(key, text, st);
    return st == 0;
}

bool GetAlternative(std::string_view key, std::string& text, std::size_t length) {
    text.assign(length, ' ');
    int st = 0;
    ui::XSGALT(key, text, st);
    return st == 0;
}

// A failed read cannot be told from an entered zero. Accept relies on this: its checks refuse a
// zero S0, logA0, logK0 or logN0, and a zero logN1 means that there is no switch to a third
// segment.
float GetRealOrZero(std::string_view key) {
    float value = 0.0f;
    int st = 0;
    ui::XSGREA(key, value, st);
    return st == 0 ? value : 0.0f;
}

// The defaults of a new curve.
SnCurveRecord NewCurveDefaults() {
    SnCurveRecord curve;
    curve.text = support::PadBlank("NONE", 72);
    curve.options = {support::PadBlank(kArbitraryTail, kOptionLength),
                     support::PadBlank(kAlignedWithSecond, kOptionLength)};
    // By position: m0 = 3, logN0 = 7 and m1 = 5. S0 and logA0 are left at 0, which Accept refuses,
    // so the user has to supply the level of the curve.
    curve.par = {3.0f, 0.0f, 7.0f, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    return curve;
}

// "+Upd": the dialog is filled with the curve.
void PutCurve(const SnCurveRecord& curve, bool permitted) {
    // The forms have separate items for the same data, so the curve is written to all of them and
    // shows the same values whichever form the user turns to. The stochastic items are written
    // only when permitted.
    int st = 0;
    ui::XSPTXT("Descr", curve.text, st);
    ui::XSPTXT("ADescr", curve.text, st);
    if (permitted) ui::XSPTXT("SDescr", curve.text, st);
    // A copy is edited for display and the record keeps its own spelling. Accept turns the text
    // back to upper case before it compares the type.
    std::string type = curve.type;
    support::TXEDIT(type, "Initial");
    ui::XSPALT("Curvtype", type, st);
    ui::XSPALT("Dir2segm", curve.options[0], st);
    ui::XSPALT("ADir2segm", curve.options[0], st);
    ui::XSPALT("Dir3segm", curve.options[1], st);
    ui::XSPALT("ADir3segm", curve.options[1], st);
    if (permitted) {
        ui::XSPALT("SDir2segm", curve.options[0], st);
        ui::XSPALT("SDir3segm", curve.options[1], st);
    }
    for (const Quantity& q : kGiven) {
        for (char form : {' ', 'A'}) {
            const std::string key = KeyOf(form, q);
            if (ui::XSTEST("IDENT", key)) PutValueOrUndefined(key, curve.par[q.index]);
        }
        if (permitted) {
            // The record stores logA0 two standard deviations below the mean, so the mean is
            // rebuilt for display. With logA0 = 12.1 and a deviation of 0.2 the item shows 12.5,
            // and Accept subtracts the same 0.4 again. The two places must change together.
            const float value = q.index == 1 ? curve.par[3] + 2.0f * curve.slk : curve.par[q.index];
            PutValueOrUndefined(KeyOf('S', q), value);
        }
    }
    // The horizontal-tail variant of logN1 is an item of its own, filled from the same parameter;
    // Accept reads it in place of logN1 when the third segment is horizontal.
    PutValueOrUndefined("logN1h", curve.par[6]);
    PutValueOrUndefined("AlogN1h", curve.par[6]);
    if (permitted) {
        PutValueOrUndefined("SlogN1h", curve.par[6]);
        ui::XSPREA("SSdlK0", curve.slk, st);
        ui::XSPREA("USdlK0", curve.slk, st);
    }
}

void PutValidationMarks(bool permitted) {
    int st = 0;
    for (std::string_view key : {"Stochastic", "Uncertainty"})
        if (ui::XSTEST("IDENT", key)) ui::AIVALD(key, permitted ? -1 : 0, st);
}

// Nothing is stored here. For a change, the record must be found before anything is put in the
// dialog, so a failure leaves the items as they were.
void Update(bool create, int& status) {
    SnCurveFields fields;
    const bool known = LookUpSnCurveFields(fields);
    const bool permitted = Permitted(fields);
    SnCurveRecord curve = NewCurveDefaults();
    if (create) {
        curve.type = support::PadBlank(permitted ? "STOCHASTIC" : "USER", kTypeLength);
    } else {
        std::string name;
        GetText("Name", name, kNameLength);
        // A dialog opened before a curve is chosen gets the values of a new curve with a blank
        // description, so that line mode, which does not fill the dialog on the choice of the
        // name, has a value for every item; a blank description keeps the stored one.
        if (!ui::XSTEST("IDENT", "Name") || support::TrimBlankRight(name).empty()) {
            curve.text.assign(72, ' ');
            curve.type = support::PadBlank("USER", kTypeLength);
            PutValidationMarks(permitted);
            PutCurve(curve, permitted);
            status = 0;
            return;
        }
        // Without the table's fields no search is made, and the name is treated as not found.
        const std::int32_t record = known ? FindSnCurve(fields, name) : database::JNOADR;
        if (record == database::JNOADR) {
            status = 1;
            return;
        }
        ReadSnCurve(fields, record, curve);
    }
    PutValidationMarks(permitted);
    PutCurve(curve, permitted);
    status = 0;
}

// The refusal of a change to a library curve: its type and its units are the library's.
void RefuseLibraryCurve(std::string_view name) {
    support::MSGPUT("SN curve");
    support::MSGADD(1, support::TrimBlankRight(name));
    support::MSGADD(1, "is a library curve and cannot be changed.");
    support::MSGUSE(2);
}

// One "Non-consistent value" line.
void Inconsistent(std::string_view label, float value, std::string_view tail) {
    // The first marked field takes the label and the second the value, so the text must be
    // inserted before the real.
    std::string line = "Non-consistent value of $$$$$$$$ = $$$$$$G$$$";
    if (!tail.empty()) line.append(" ").append(tail);
    support::MSGPUT(line);
    support::MSGITX(label);
    support::MSGIRE(value);
}

void Accept(bool create, int& status) {
    // Failure is assumed from the start, so each early return below reports status 1; 0 is set
    // only after the curve has been written.
    status = 1;
    std::string name, type;
    if (!GetText("Name", name, kNameLength) || !GetAlternative("Curvtype", type, kTypeLength)) return;
    support::TXEDIT(type, "Upper");
    const std::string_view kind = support::TrimBlankRight(type);
    SnCurveFields fields;
    if (!LookUpSnCurveFields(fields)) return;
    std::int32_t record = FindSnCurve(fields, name);
    SnCurveRecord stored;
    if (record != database::JNOADR) ReadSnCurve(fields, record, stored);

    // This test comes before the values are read, so a name already in use is refused whatever
    // else the dialog holds.
    if (create && record != database::JNOADR) {
        support::MSGPUT("SN curve");
        support::MSGADD(1, support::TrimBlankRight(name));
        support::MSGADD(1, "exists. Names must be unique.");
        support::MSGADD(1, "SN curve is NOT created.");
        support::MSGUSE(2);
        return;
    }
    // The switch is read again here, so the accept does not depend on the marks set when the
    // dialog was filled.
    if ((kind == "STOCHASTIC" || kind == "UNCERTAINTY") && !StochasticSwitchOn()) {
        support::MSGPUT("Stochastic curves are currently not allowed");
        support::MSGUSE(2);
        ui::AINTRY(1);
        return;
    }
    if (kind == "UNCERTAINTY") {
        const float sigma = GetRealOrZero("USdlK0");
        if (record == database::JNOADR) return;
        if (IsLibrarySnType(stored.type)) {
            RefuseLibraryCurve(name);
            return;
        }
        // Only the type and the deviation change; the parameters stay as read. The design curve
        // therefore keeps its position, and the mean shown by the next fill moves instead: logA0 =
        // 12.1 with a new deviation of 0.3 shows 12.7.
        stored.type = support::PadBlank("STOCHASTIC", kTypeLength);
        stored.slk = sigma;
        WriteSnCurve(fields, record, stored, false);
    } else {
        // The stored type decides here. The type chosen in the dialog is tested separately further
        // down, so a user curve cannot be turned into a library one either.
        if (!create && record != database::JNOADR && IsLibrarySnType(stored.type)) {
            RefuseLibraryCurve(name);
            return;
        }
        const char form = FormOf(kind);
        const std::string prefix = form == ' ' ? "" : std::string(1, form);
        // A change starts from the stored record, so whatever the dialog does not give is written
        // back as it was read. A changed name without a record gets the defaults just to pass
        // through the checks, and is dropped before the write.
        SnCurveRecord curve = create || record == database::JNOADR ? NewCurveDefaults() : stored;
        curve.name = support::PadBlank(name, kNameLength);
        curve.type = type;
        std::string text;
        if (!GetText(prefix + "Descr", text, 72)) text.assign(72, ' ');
        // On creation a blank description is stored as blank; the text of the defaults is used
        // only for the fill.
        if (create || !support::TrimBlankRight(text).empty()) curve.text = text;
        std::string second, third;
        if (!GetAlternative(prefix + "Dir2segm", second, kOptionLength) ||
            !GetAlternative(prefix + "Dir3segm", third, kOptionLength))
            return;
        if (IsLibrarySnType(kind)) {
            support::MSGPUT("Library curves may not be created by the user");
            support::MSGUSE(2);
            ui::AINTRY(1);
            return;
        }
        std::array<float, 10>& par = curve.par;
        for (const Quantity& q : kGiven) {
            const std::string key = KeyOf(form, q);
            // An item missing from the dialog keeps the starting value, while an item that exists
            // but cannot be read becomes 0.
            if (ui::XSTEST("IDENT", key)) par[q.index] = GetRealOrZero(key);
        }
        const std::string_view secondOption = support::TrimBlankRight(second),
                               thirdOption = support::TrimBlankRight(third);
        // These two option pairs have their own logN1 item, which replaces the value just read by
        // the loop. With an arbitrary third segment the general logN1 stands.
        if (secondOption == kArbitraryTail && thirdOption == kHorizontalTail)
            par[6] = GetRealOrZero(prefix + "logN1h");
        else if (secondOption == kArbitraryTail && thirdOption == kAlignedWithSecond)
            par[6] = GetRealOrZero(prefix + "logN1a");
        const float sigma = form == 'S' ? GetRealOrZero("SSdlK0") : 0.0f;
        // In the stochastic form position 1 holds the mean intercept until S0 is worked out below,
        // so it is saved before that position is overwritten. The other forms do not use this
        // copy.
        const float logk0 = par[1];

        // The tail options.
        if (secondOption == kArbitraryTail) {
            if (thirdOption == kAlignedWithSecond) {
                // The third segment continues the second. Without logN1 there is no switch
                // between them: the curve has two segments, the second down to zero stress.
                par[8] = par[6] > 0.0f ? par[4] : 0.0f;
            } else if (thirdOption == kHorizontalTail) {
                par[8] = 0.0f;
            }
        } else {
            // The remaining option takes 2 m0 - 1, so m0 = 3 gives m1 = 5. With a second segment
            // that is not arbitrary there is no third, and any logN1 or M2 that was entered is
            // cleared.
            par[4] = secondOption == kAlignedWithFirst ? par[0]
                     : secondOption == kHorizontalTail ? 0.0f
                                                       : 2.0f * par[0] - 1.0f;
            par[6] = 0.0f;
            par[8] = 0.0f;
        }

        // The checks: every failed one gives its line.
        bool failed = false;
        if (form == 'S' && logk0 <= 0.0f) {
            support::MSGPUT("Non-consistent value of  log(K0) = $$$$$$G$$$");
            support::MSGIRE(logk0);
            failed = true;
        }
        if (form == 'A') {
            if (par[3] <= 0.0f) {
                Inconsistent("logA0", par[3], "");
                failed = true;
            } else if (par[0] > 0.0f) {
                // S0 is derived before the S0 check so that the check tests the value that follows
                // from logA0.
                par[1] = SnStressAt(par[3], par[2], par[0]);
            }
        }
        if (form != 'S' && par[1] <= 0.0f) {
            Inconsistent("S0", par[1], "");
            failed = true;
        }
        if (par[2] <= 0.0f) {
            Inconsistent("logN0", par[2], "");
            failed = true;
        }
        // The second switch must lie to the right of the first: logN0 = 7 with logN1 = 7 is
        // refused. Zero passes because it means no switch.
        if (par[6] > 0.0f && par[6] <= par[2]) {
            Inconsistent("logN1", par[6], "<= logN0");
            failed = true;
        }
        // Zero is let through as a horizontal segment, and equal slopes must pass because the
        // aligned option sets m1 to m0. The M2 check follows the same pattern for the third
        // segment.
        if (par[4] > 0.0f && par[4] < par[0]) {
            Inconsistent("M1", par[4], "<= m0");
            failed = true;
        }
        if (par[8] > 0.0f && par[8] < par[4]) {
            Inconsistent("M2", par[8], "<= m1");
            failed = true;
        }
        if (failed) {
            support::MSGPUT("SN-curve");
            support::MSGADD(1, support::TrimBlankRight(name));
            support::MSGADD(1, create ? "is NOT created" : "is NOT modified");
            support::MSGUSE(2);
            return;
        }

        // The derived parameters.
        if (form == 'S') {
            // The design intercept lies two standard deviations below the mean: logK0 = 12.5 with
            // 0.2 gives 12.1. S0 is then taken on the design line, so it must follow this
            // assignment.
            par[3] = logk0 - 2.0f * sigma;
            par[1] = SnStressAt(par[3], par[2], par[0]);
        } else {
            if (form == 'A') par[1] = SnStressAt(par[3], par[2], par[0]);
            // The intercept is worked out again from the point, also when the user entered it. The
            // stored logA0 thus belongs to the stored S0 and logN0, and may differ from the entry
            // in its last digits.
            par[3] = SnLogIntercept(par[0], par[1], par[2]);
        }
        // Has to follow the final S0 and logA0 and the tail options above, since it works from the
        // completed array.
        SnDeriveTail(par);
        curve.options = {support::PadBlank(second, kOptionLength), support::PadBlank(third, kOptionLength)};
        curve.slk = sigma;

        // Ends a change whose name has no record; a creation with an existing name was already
        // refused above.
        if (create == (record != database::JNOADR)) return;
        if (create) {
            std::int32_t st = 0;
            // The record is established only after every check has passed, so a refused curve
            // leaves no empty record behind.
            database::DSRECN(fields.table, record, st);
            if (st != 0 || record == database::JNOADR) {
                support::MSGPUT("Cannot establish SN-curve");
                support::MSGADD(1, support::TrimBlankRight(name));
                support::MSGADD(1, "status");
                support::MSGAIN(1, st);
                support::MSGUSE(2);
                return;
            }
            curve.thi = {0.0f, 0.0f, 0.0f};
        }
        WriteSnCurve(fields, record, curve, create);
    }

    support::MSGPUT("SN-curve");
    support::MSGADD(1, support::TrimBlankRight(name));
    support::MSGADD(1, create ? "created" : "modified");
    support::MSGUSE(0);
    // Only a change calls SNMCSN; a new curve does not.
    if (!create) {
        std::string passed = support::PadBlank(name, kNameLength);
        ui::DPCALT("SNMCSN", passed);
    }
    int st = 0;
    ui::XSPINT("SDVunc", 1, st);
    status = 0;
}

// The whole text must match, so Cha+SNC+Upd does not also accept Cha+SNC+Nam+Upd; each code has to
// be listed.
bool Is(std::string_view action, std::initializer_list<std::string_view> texts) {
    for (std::string_view t : texts)
        if (action == t) return true;
    return false;
}

// ---- Thickness correction

constexpr std::string_view kNone = "None";
constexpr std::string_view kStandard = "Standard T curve";
constexpr std::string_view kArbitrary = "Arbitrary";

void ThicknessUpdate(int& status) {
    std::string name(kNameLength, ' ');
    int st = 0;
    ui::XSGTXT("Name", name, st);
    // Only a negative status fails. With a positive status or a blank name the fill goes on with
    // zeros, which show the correction as None.
    if (st < 0) {
        status = 1;
        return;
    }
    std::array<float, 3> thickness{};
    if (st == 0 && !support::TrimBlankRight(name).empty()) {
        std::int32_t found = 0;
        EFTSNC("GET", name, thickness, found);
        if (found != 0) {
            status = 1;
            return;
        }
    }
    const float tref = thickness[0], tlim = thickness[1], k = thickness[2];
    std::string_view correction = kArbitrary;
    // The choice is not passed along but recognised from the numbers. The thickness tolerance is
    // relative, so it works in any length unit: with an exponent of 0.25, 25 and 25.02 differ by
    // less than 0.025 and count as the standard curve, while 25 and 26 are arbitrary.
    if (std::fabs(k) < 0.001f)
        correction = kNone;
    else if (std::fabs(k - 0.25f) < 0.001f && std::fabs(tref - tlim) < 0.001f * tref)
        correction = kStandard;
    ui::XSPALT("Tcorr", support::PadBlank(correction, kOptionLength), st);
    PutValueOrUndefined("ThickRef", tref);
    PutValueOrUndefined("ThickCut", tlim);
    PutValueOrUndefined("Exponent", k);
    PutValueOrUndefined("ThickRefStdT", tref);
    status = 0;
}

// None stores three zeros, which the fill recognises again by the exponent. The success message is
// issued only after the values have been stored.
void ThicknessAccept(int& status) {
    status = 1;
    std::string name, correction;
    if (!GetText("Name", name, kNameLength) || !GetAlternative("Tcorr", correction, kOptionLength)) return;
    const std::string_view choice = support::TrimBlankRight(correction);
    std::array<float, 3> thickness{};
    int st = 0;
    if (choice == kStandard) {
        ui::XSGREA("ThickRefStdT", thickness[0], st);
        if (st != 0) return;
        // One thickness serves as both reference and limit, and the exponent is 0.25, the
        // combination that the fill recognises as the standard curve.
        thickness = {thickness[0], thickness[0], 0.25f};
    } else if (choice != kNone) {
        for (std::size_t i = 0; i < 3; ++i) {
            static constexpr std::array<std::string_view, 3> kKeys = {"ThickRef", "ThickCut", "Exponent"};
            ui::XSGREA(kKeys[i], thickness[i], st);
            if (st != 0) return;
        }
    }
    std::int32_t stored = 0;
    EFTSNC("PUT", name, thickness, stored);
    if (stored != 0) return;
    support::MSGPUT(choice == kNone ? "No thickness correction" : "Thickness correction");
    support::MSGADD(1, "assigned to SN-curve");
    support::MSGADD(1, support::TrimBlankRight(name));
    support::MSGUSE(0);
    status = 0;
}

}  // namespace

// The action arrives as a fixed-length field, so trailing blanks are removed before the codes are
// compared. An unknown code is reported and returns status 1 without touching the dialog or the
// model.
void EFCSNC(std::span<char> action, int& status) {
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    if (Is(text, {"Cre+SNC+Upd"})) {
        Update(true, status);
    } else if (Is(text, {"Cha+SNC+Upd", "Cha+SNC+Nam+Upd"})) {
        Update(false, status);
    } else if (Is(text, {"Cre+SNC+Acc"})) {
        Accept(true, status);
    } else if (Is(text, {"Cha+SNC+Acc"})) {
        Accept(false, status);
    } else {
        support::MSGPUT("Callback to S/R EFCSNC is illegal. Action code:");
        support::MSGADD(1, text);
        support::MSGUSE(5);
        status = 1;
    }
}

// Follows the same dispatch as EFCSNC, but has no test for library curves, so the correction can
// be assigned to them too.
void EFASNT(std::span<char> action, int& status) {
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    if (Is(text, {"Ass+SNT+Upd"})) {
        ThicknessUpdate(status);
    } else if (Is(text, {"Ass+SNT+Acc"})) {
        ThicknessAccept(status);
    } else {
        support::MSGPUT("Callback to S/R EFASNT is illegal. Action code:");
        support::MSGADD(1, text);
        support::MSGUSE(5);
        status = 1;
    }
}

}  // namespace kalbro::environment
