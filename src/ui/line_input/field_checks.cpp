/*
 * Judges the text typed or picked for an input field and turns the verdict into stored values,
 * refusal messages or help. FieldCheck yields a result code from the field's kind, length, bounds
 * and forbidden lists, and FieldCheckMessage takes that same code to word the refusal, so the two
 * must agree on its numbering. FieldSetFromPick runs that pair and stores the text only on code 1.
 * FieldHelp and FieldCheck share one flag on the field, so whichever runs first fills the
 * forbidden lists. BoundsText supplies the wording of limits to refusals, syntax lines and help
 * alike.
 */
#include "ui/line_input/field_checks.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "support/text_handling.h"
#include "support/string_utilities.h"
#include "ui/item_tree/define_lists.h"
#include "ui/item_tree/field_ranges.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/line_input/help.h"
#include "ui/line_input/line_match.h"
#include "ui/messages/message_lines.h"
#include "ui/messages/messages.h"

namespace kalbro::ui {

namespace {

// Succeeds only if the parser returns 1. The test of the first character refuses words such as
// "inf" or "nan" before the parser sees them. Only blanks are skipped in front, so a leading tab
// makes the text fail.
bool ReadNumber(const std::string& text, double& value) {
    std::size_t b = 0;
    while (b < text.size() && text[b] == ' ') ++b;
    // Empty or all-blank text must leave here, before text[b] is read.
    if (b >= text.size()) return false;
    char c = text[b];
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-')) return false;
    return support::CuParseDouble(text.c_str(), value) == 1;
}

// A null result from the conversion becomes an empty string, so callers can concatenate without a
// test.
std::string DoubleText(double v) {
    support::CuText t = support::CuDoubleText(v);
    return t ? std::string(t.get()) : std::string();
}

std::string Label(const MenuItem* item) {
    if (item == nullptr || item->label.empty()) return std::string();
    return item->label[0];
}

// An empty string counts as blank, because the loop finds nothing to object to.
bool Blank(const std::string& s) {
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// Works in two stages: the kind decides a first code, and only a text that earned 1 is then
// compared with the values of the notFromList lists. The text itself is never changed here;
// cutting an overlong one is left to FieldCheckMessage.
int FieldCheck(MenuItem* field, const std::string& text) {
    if (field == nullptr) return -9;
    ItemOwn& own = field->own;
    // The lists are filled on the first check and the flag then suppresses further filling.
    // FieldHelp tests the same flag.
    if (!own.notFromList.empty() && own.notFromListFilled == 0) {
        ListFill(1, field, own.notFromList);
        own.notFromListFilled = 1;
    }
    int code = 1;
    const int length = own.length;
    // The number checks take a list of ranges, so the field's single range is wrapped in a list of
    // one.
    const BoundsList bounds{KxFieldBounds(field)};
    switch (own.kind) {
        case kKindInteger:
            code = KxCheckInteger(text.c_str(), bounds);
            break;
        case kKindReal:
            code = KxCheckReal(text.c_str(), bounds);
            break;
        case kKindDouble:
            code = KxCheckDouble(text.c_str(), bounds);
            break;
        case kKindName:
            // The form is tested before the length, so a text that is both malformed and too long
            // gives 0 and not -3. A length of 0 or less means that no limit applies, here and in
            // the cases below.
            if (!KxIsIdent(text))
                code = 0;
            else if (length > 0 && static_cast<int>(text.size()) > length)
                code = -3;
            break;
        case kKindFilename:
        case kKindDirname:
            if (length > 0 && static_cast<int>(text.size()) > length) code = -3;
            break;
        case kKindText:
            // An overlong text of this kind is refused with -9, whereas names and file names get
            // -3 and are cut.
            if (length > 0 && static_cast<int>(text.size()) > length) code = -9;
            break;
        default:
            code = -9;
            break;
    }
    // A text with code -3 leaves here too, so neither its full nor its cut form is compared with
    // the lists.
    if (code != 1 || own.notFromList.empty()) return code;
    int k = 0;
    for (const std::string& ident : own.notFromList) {
        // Counted before the lookup, so a list without values still uses up its number. This keeps
        // k in step with the position in notFromList, which FieldCheckMessage relies on to find
        // the list again.
        ++k;
        MenuItem* list = ListFind(ident);
        const std::vector<std::string>* values = ListValues(list);
        if (values == nullptr) continue;
        for (const std::string& value : *values) {
            bool match = false;
            switch (own.kind) {
                case kKindInteger:
                case kKindName:
                    // Tried in both directions because either side may hold the wildcards: a typed
                    // AB* collides with an existing ABC, and an existing AB* collides with a typed
                    // ABC.
                    match = support::CuWildMatch(value.c_str(), text.c_str(), false) ||
                            support::CuWildMatch(text.c_str(), value.c_str(), false);
                    break;
                case kKindReal: {
                    double a = 0, b = 0;
                    // Both sides are narrowed to float, so values that differ only beyond single
                    // precision count as equal: 0.1 and 0.100000001 match here but not in the
                    // double case below.
                    match =
                        ReadNumber(text, a) && ReadNumber(value, b) && static_cast<float>(a) == static_cast<float>(b);
                    break;
                }
                case kKindDouble: {
                    double a = 0, b = 0;
                    // The numbers are compared and not their spelling, so 1.0 and 1e0 match. A
                    // list value that cannot be read as a number matches nothing.
                    match = ReadNumber(text, a) && ReadNumber(value, b) && a == b;
                    break;
                }
                default:
                    match = support::SameTextNoCase(text, value);
                    break;
            }
            // The first matching list wins: a hit in the first list gives -101, in the second
            // -102.
            if (match) return -100 - k;
        }
    }
    return 1;
}

// Codes 1 and 2 stand for an exclusive and an inclusive lower bound, 3 and 4 for an exclusive and
// an inclusive upper bound, and 0 for no bound. With codes 1 and 4 the result reads " > low and <=
// high". It starts with a blank so that callers can append it directly to their own words, and it
// is nullopt when neither side is bounded.
std::optional<std::string> BoundsText(const BoundsRange& r) {
    if (r.lowCode == 0 && r.highCode == 0) return std::nullopt;
    std::string t;
    if (r.lowCode == 1) t += " > " + DoubleText(r.low);
    if (r.lowCode == 2) t += " >= " + DoubleText(r.low);
    if (r.lowCode != 0 && r.highCode != 0) t += " and";
    if (r.highCode == 3) t += " < " + DoubleText(r.high);
    if (r.highCode == 4) t += " <= " + DoubleText(r.high);
    return t;
}

// The lower bound is tested first. A value equal to the bound is refused under codes 1 and 3 and
// accepted under 2 and 4: with low 0, the value 0 gives -1 under code 1 but passes under code 2. A
// side whose code is 0 is not looked at.
int RangeCheck(double v, const BoundsRange& r) {
    if (r.lowCode == 1 && !(v > r.low)) return -1;
    if (r.lowCode == 2 && v < r.low) return -1;
    if (r.highCode == 3 && !(v < r.high)) return -2;
    if (r.highCode == 4 && v > r.high) return -2;
    return 1;
}

std::string RangeRefusal(std::string_view label, std::string_view value, const BoundsRange& r, int code) {
    std::string m;
    if (!label.empty()) m.append(label).append(": ");
    // Only -2 is worded as too large; any other code reads as too small, so callers should pass
    // just the two refusal codes.
    m.append(value).append(code == -2 ? " is too large." : " is too small.");
    if (auto b = BoundsText(r)) m += " It must be" + *b;
    return m + ".";
}

namespace {

// Reads the field without a null test, so each caller has to make that test first.
std::string SyntaxText(const MenuItem* field) {
    const int length = field->own.length;
    std::string t;
    switch (field->own.kind) {
        case kKindInteger:
            t = "<WHOLE NUMBER>";
            break;
        case kKindReal:
        case kKindDouble:
            t = "<NUMERICAL VALUE>";
            break;
        case kKindName:
            t = "<NAME> not longer than " + std::to_string(length) + " characters";
            break;
        case kKindFilename:
            t = "<FILE NAME> not longer than " + std::to_string(length) + " characters";
            break;
        case kKindDirname:
            t = "<DIRECTORY NAME> not longer than " + std::to_string(length) + " characters";
            break;
        default:
            t = "<TEXT> not longer than " + std::to_string(length) + " characters";
            break;
    }
    // The bounds text brings its own leading blank, so the result reads like "<WHOLE NUMBER> > low
    // and <= high." with the limits filled in.
    if (auto b = BoundsText(KxFieldBounds(field))) t += *b;
    return t + ".";
}

}  // namespace

// Appends to the pending message without showing it; showing is up to the caller. The text is a
// reference because code -3 shortens the caller's own string.
void FieldCheckMessage(MenuItem* field, std::string& text, int code) {
    if (field == nullptr) return;
    const int kind = field->own.kind;
    // For kKindText only an overlong, non-empty text is explained; an empty one passes without a
    // message.
    if (kind == kKindText && code != -3) {
        // A text longer than its field is refused with the reason.
        if (code == -9 && !text.empty())
            KxMsgAppend(text + " is longer than " + std::to_string(field->own.length) + " characters.\n");
        return;
    }
    std::string label = Label(field);
    // Blank input is reported as missing input whatever the code says, so the later cases can
    // count on visible text. Without a label to name the field, the expected syntax is given
    // instead.
    if (Blank(text)) {
        if (!label.empty())
            KxMsgAppend("No input to: " + label + ".\n");
        else
            KxMsgAppend("No input. " + SyntaxText(field) + "\n");
        return;
    }
    std::string m;
    if (!label.empty()) m = label + ": ";
    switch (code) {
        case 0:
            m += text + " is not a ";
            if (kind == kKindInteger)
                m += "whole number.\n";
            else if (kind == kKindName)
                m += "name.\n";
            else if (kind == kKindFilename)
                m += "file name.\n";
            else if (kind == kKindDirname)
                m += "directory name.\n";
            else
                m += "numerical value.\n";
            break;
        case -3: {
            // The full text must go into the message before the resize below. With length 5,
            // ABCDEFGH gives "ABCDEFGH has been truncated to ABCDE (5 characters)".
            m += text + " has been truncated to ";
            const int length = field->own.length;
            if (length >= 0 && static_cast<int>(text.size()) > length) text.resize(static_cast<std::size_t>(length));
            m += text + " (" + std::to_string(length) + " characters)\n";
            break;
        }
        case -1:
        case -2:
            // Assigned and not appended, because RangeRefusal puts the label in front itself.
            m = RangeRefusal(label, text, KxFieldBounds(field), code) + "\n";
            break;
        default:
            if (code <= -101) {
                // Reverses the numbering of FieldCheck: -102 gives k = 2, which is index 1 in
                // notFromList. The range test below keeps a code that fits no list from indexing
                // outside the vector, and the list label then stays empty.
                int k = -100 - code;
                std::string listLabel;
                if (k >= 1 && k <= static_cast<int>(field->own.notFromList.size())) {
                    MenuItem* list = ListFind(field->own.notFromList[static_cast<std::size_t>(k - 1)]);
                    listLabel = Label(list);
                }
                m +=
                    text + " matches " + (kind == kKindName ? "the name of " : "") + "an existing " + listLabel + ".\n";
            }
            break;
    }
    KxMsgAppend(m);
}

void FieldSyntaxLine(MenuItem* field) {
    if (field == nullptr) return;
    KxHelpLine(SyntaxText(field));
}

// Builds the help text in the pending message and leaves showing it to the caller. A nonzero title
// adds the heading of the kind, and a nonzero closing adds the final rule.
void FieldHelp(int title, int closing, MenuItem* field) {
    if (field == nullptr) return;
    ItemOwn& own = field->own;
    if (!own.notFromList.empty() && own.notFromListFilled == 0) {
        ListFill(1, field, own.notFromList);
        own.notFromListFilled = 1;
    }
    KxMsgBlankLines(1);
    std::optional<std::string> bounds;
    const BoundsRange range = KxFieldBounds(field);
    // r is null when the field has no bounds of its own and its range equals a default one.
    // Otherwise it points at the local range, which outlives the lambda below.
    const BoundsRange* r = own.bounds.empty() && range == BoundsRange{} ? nullptr : &range;
    if (r != nullptr) bounds = BoundsText(*r);
    // Prints the field's own bounds, then the general limit for each side left open. With only a
    // lower bound set, the bounds line is followed by the largest acceptable value but not the
    // smallest.
    auto boundLines = [&](const char* smallest, const char* largest, const std::string& lo, const std::string& hi) {
        if (bounds) KxHelpLine("The number must be" + *bounds + ".");
        if (r == nullptr || r->lowCode == 0) KxHelpLine(std::string(smallest) + lo);
        if (r == nullptr || r->highCode == 0) KxHelpLine(std::string(largest) + hi);
    };
    auto g = [](double v) {
        char b[64];
        // %g keeps six significant digits, so the single precision limit is shown as 3.40282e+38.
        std::snprintf(b, sizeof b, "%g", v);
        return std::string(b);
    };
    switch (own.kind) {
        case kKindInteger:
            if (title) KxHelpTitle("Input of a whole number");
            KxHelpLine("A whole number can be entered in any format, as long as it transforms");
            KxHelpLine("to a whole number. Programming expressions can also be used.");
            KxHelpLine("Examples:    1000    1.0    2.1e3    $ 2.0**15 $\n");
            boundLines("The smallest acceptable whole number is: ", "The largest acceptable whole number is:   ",
                       "-2147483647", "2147483647");
            break;
        case kKindReal:
            if (title) KxHelpTitle("Single precision numerical input");
            KxHelpLine("A single precision numerical value can be entered in free format.");
            KxHelpLine("Programming expressions can also be used.");
            KxHelpLine("Examples:     1000    1.055    2.1e-3    $ exp(3.2)*4.2 $\n");
            boundLines("The smallest acceptable single precision value is: ",
                       "The largest acceptable single precision value is:   ", g(-kRealLimit), g(kRealLimit));
            break;
        case kKindDouble:
            if (title) KxHelpTitle("Double precision numerical input");
            KxHelpLine("A double precision numerical value can be entered in free format.");
            KxHelpLine("Programming expressions can also be used.");
            KxHelpLine("Examples:     1000    1.055    2.1e-3    $ exp(3.2)*4.2 $\n");
            boundLines("The smallest acceptable double precision value is: ",
                       "The largest acceptable double precision value is:   ", g(-1.7976931348623157e308),
                       g(1.7976931348623157e308));
            break;
        case kKindName:
            if (title) KxHelpTitle("Input of a name");
            KxHelpLine("A name must start with a letter or digit (a-zA-Z0-9) and other");
            KxHelpLine("characters must be letters (a-zA-Z), underscores (_), hyphens (-)");
            KxHelpLine("or digits (0-9).");
            break;
        case kKindFilename:
            if (title) KxHelpTitle("Input of a file name");
            KxHelpLine("A file name cannot contain any embedded blank space or tab character");
            break;
        case kKindDirname:
            if (title) KxHelpTitle("Input of a directory name");
            KxHelpLine("A file name cannot contain any embedded blank space or tab character");
            break;
        default:
            if (title) KxHelpTitle("Text input");
            KxHelpLine("A text must be enclosed in '' if it contains blank(s) or special");
            KxHelpLine("characters.");
            break;
    }
    // A first pass looks for at least one list with entries, so that the heading is not printed
    // above nothing.
    bool any = false;
    for (const std::string& ident : own.notFromList)
        if (ListCount(ListFind(ident)) > 0) any = true;
    if (any) {
        KxHelpLine("");
        KxHelpLine("It cannot be any of:");
        for (const std::string& ident : own.notFromList) {
            const std::vector<std::string>* values = ListValues(ListFind(ident));
            if (values != nullptr && !values->empty()) KxMsgColumns(*values);
        }
    }
    if (closing) KxHelpTitle(nullptr);
}

// An accepted text becomes the value of the field; a refused one leaves the field untouched and
// shows a warning.
void FieldSetFromPick(MenuItem* field, const std::string& text) {
    if (field == nullptr) return;
    // A copy is needed because it may be upper-cased below or cut by FieldCheckMessage. A cut copy
    // is only used for the message and is not stored.
    std::string t = text;
    int code = FieldCheck(field, t);
    if (code == 1) {
        // Done after the check, so the lists and bounds are tested against the text as it was
        // picked.
        if (field->own.upperCase != 0)
            for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        field->own.valueText = t;
        if (field->appDef != 0) field->defaults = {t};
        // Called last so that the widget is refreshed from the new value. The slot may be empty.
        if (field->slots.refreshWidget != nullptr) field->slots.refreshWidget(field);
        return;
    }
    FieldCheckMessage(field, t, code);
    KxMsgShowLines(kMsgWarning);
}

// Stores the text without running FieldCheck, so no message can arise; otherwise it follows the
// same steps as an accepted field.
void ListBoxSetFromPick(MenuItem* listBox, const std::string& text) {
    if (listBox == nullptr) return;
    listBox->own.valueText = text;
    if (listBox->appDef != 0) listBox->defaults = {text};
    if (listBox->slots.refreshWidget != nullptr) listBox->slots.refreshWidget(listBox);
}

}  // namespace kalbro::ui
