// The graph options: what the selected graph display shows and how (curves, their types and
// styles, axes, titles, legend, plot texts and contour levels), and the title lines every graph
// shows.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "graphics/drawing/graph_access.h"
#include "graphics/drawing/graph_record.h"
#include "graphics/drawing/graphs.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

// Gives the upper-cased character at a position of the trimmed word, or a blank when the word is
// too short. An empty option therefore matches no letter case and ends in the callers' refusal
// branch, without an index outside the text.
char Letter(std::string_view text, std::size_t position = 0) {
    const std::string_view word = support::TrimBlank(text);
    if (word.size() <= position) return ' ';
    const char c = word[position];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Builds one message from a fixed text and the offending argument, then issues it at the given
// level. It does not stop the caller, so each caller must make sure that nothing is changed after
// it.
void Refuse(std::string_view first, std::string_view text, int level) {
    support::MSGPUT(first);
    support::MSGADD(1, support::TrimBlank(text));
    support::MSGUSE(level);
}

// Only the first letter counts, in either case. Every word that does not begin with X or Y, an
// empty one included, gives the Z axis, so the lookup cannot fail and reports nothing.
GraphAxis& AxisOf(GraphRecord& record, std::string_view axis) {
    const char letter = Letter(axis);
    return record.axes[letter == 'X' ? 0 : letter == 'Y' ? 1 : 2];
}

// The slot of a curve in a graph's list; nullptr when the graph does not show it.
GraphCurveSlot* SlotOf(GraphRecord& record, std::int32_t curveId) {
    // Only the first curveCount slots are in use, so the search must stop there and not at the
    // size of the array. The pointer leads into the record itself, and writing through it changes
    // the graph.
    for (std::int32_t k = 0; k < record.curveCount; ++k) {
        if (record.curves[static_cast<std::size_t>(k)].curveId == curveId)
            return &record.curves[static_cast<std::size_t>(k)];
    }
    return nullptr;
}

// Pairs a word with its stored code, because codes are not list positions: Surface is the sixth
// curve type but has code 11.
struct NamedCode {
    std::string_view name;
    std::int32_t code;
};

constexpr std::array<NamedCode, 7> kCurveTypes{{{"Points", kCurvePoints},
                                                {"Histogram", kCurveHistogram},
                                                {"Bar2D", kCurveBar2D},
                                                {"Bar3D", kCurveBar3D},
                                                {"Pie2D", kCurvePie2D},
                                                {"Surface", kCurveSurface},
                                                {"Contour", kCurveContour}}};
// DEFAULT stands first with code -1, the value a fresh curve slot holds, so reading an untouched
// style gives a name and not blanks.
constexpr std::array<NamedCode, 7> kLineStyles{
    {{"DEFAULT", -1}, {"BLANK", 0}, {"SOLID", 1}, {"END-POINTS", 2}, {"DOTTED", 3}, {"DASHED", 4}, {"DASH-DOT", 5}}};
constexpr std::array<NamedCode, 9> kMarkerStyles{{{"DEFAULT", -1},
                                                  {"NONE", 0},
                                                  {"DELTA", 1},
                                                  {"NABLA", 2},
                                                  {"PLUS", 3},
                                                  {"CROSS", 4},
                                                  {"SQUARE", 5},
                                                  {"DIAMOND", 6},
                                                  {"CIRCLE", 7}}};
constexpr std::array<NamedCode, 4> kFillStyles{{{"DEFAULT", -1}, {"HOLLOW", 0}, {"HATCHED", 1}, {"SOLID", 2}}};
// There is no DEFAULT entry here and the codes start at 1, unlike the curve style lists.
constexpr std::array<NamedCode, 5> kFonts{
    {{"STANDARD", 1}, {"SIMPLEX-ROMAN", 2}, {"COMPLEX-ROMAN", 3}, {"COMPLEX-ITALIC", 4}, {"DUPLEX-ITALIC", 5}}};
// The order matters: DWOTYP branches on the position in this list, counted from 1.
constexpr std::array<std::string_view, 4> kObjects{"TEXT", "CURVE-LINE", "CURVE-MARKER", "CURVE-FILL"};

// Index in the list of the entry the word names (whole or unique abbreviation); -1 for none.
template <std::size_t N>
int Match(std::string_view word, const std::array<NamedCode, N>& list) {
    // TXABBR wants a plain list of names, so they are copied out of the pairs in the same order;
    // its result can then index the original list.
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = list[i].name;
    const int index =
        support::TXABBR(support::TrimBlank(word), std::span<const std::string_view>(names), static_cast<int>(N));
    // TXABBR counts from 1, and a result below 1 means no usable match. For "Bar3D" in kCurveTypes
    // it gives 4, which becomes index 3.
    return index > 0 ? index - 1 : -1;
}

// The reverse of Match: from stored code to name. A code that is not in the list gives an empty
// view, which the callers pad to an all-blank text.
template <std::size_t N>
std::string_view NameOf(const std::array<NamedCode, N>& list, std::int32_t code) {
    for (const NamedCode& entry : list) {
        if (entry.code == code) return entry.name;
    }
    return {};
}

}  // namespace

// The text argument works both ways: G fills it from the graph and P reads it. Only first letters
// are compared, so "a" sets Adjust just as the full word does.
void DWOGAD(std::string_view option, std::string& cadj) {
    GraphRecord* record = SelectedGraph("DWOGAD");
    // Without a selected graph the call ends here and the caller's arguments keep their values.
    // The other graph options follow the same pattern.
    if (record == nullptr) return;
    const char letter = Letter(option);
    if (letter == 'G') {
        cadj = record->adjust == 1 ? "Adjust" : "Fixed";
    } else if (letter == 'P') {
        const char value = Letter(cadj);
        if (value == 'A') {
            record->adjust = 1;
        } else if (value == 'F') {
            record->adjust = 0;
        } else {
            Refuse("DWOGAD called with illegal CADJ:", cadj, 5);
        }
    } else {
        Refuse("DWOGAD called with unimplemented option:", option, 5);
    }
}

void DWOASP(std::string_view option, std::string_view axis, std::string& scale) {
    GraphRecord* record = SelectedGraph("DWOASP");
    if (record == nullptr) return;
    GraphAxis& target = AxisOf(*record, axis);
    const char letter = Letter(option);
    if (letter == 'G') {
        scale = target.logarithmic ? "LOG" : "LINEAR";
    } else if (letter == 'P') {
        target.logarithmic = Letter(scale, 1) != 'I';
    } else {
        Refuse("DWOASP called with unimplemented option:", option, 5);
    }
}

void DWOALM(std::string_view option, std::string_view axis, bool& fixed, float& lower, float& upper, float& step) {
    GraphRecord* record = SelectedGraph("DWOALM");
    if (record == nullptr) return;
    GraphAxis& target = AxisOf(*record, axis);
    const char letter = Letter(option);
    if (letter == 'G') {
        fixed = target.fixedLimits;
        // With automatic limits only the flag is returned; lower, upper and step keep whatever the
        // caller had in them.
        if (fixed) {
            lower = target.lower;
            upper = target.upper;
            step = target.step;
        }
    } else if (letter == 'P') {
        target.fixedLimits = fixed;
        // Switching to automatic limits clears the flag only; the numbers stored earlier stay in
        // the record.
        if (fixed) {
            target.lower = lower;
            target.upper = upper;
            target.step = step;
        }
    } else {
        Refuse("DWOALM called with unimplemented option:", option, 5);
    }
}

// Besides reading and writing, L and U lock and unlock the title of one axis; these two ignore the
// title argument.
void DWOATI(std::string_view option, std::string_view axis, std::string& title) {
    GraphRecord* record = SelectedGraph("DWOATI");
    if (record == nullptr) return;
    GraphAxis& target = AxisOf(*record, axis);
    switch (Letter(option)) {
        case 'G':
            title = target.title;
            break;
        case 'P':
            // A locked title silently refuses the new text, with no message, until U releases it
            // or the record is reset. Padding keeps the stored title at its fixed length.
            if (!target.titleLocked) target.title = support::PadBlank(title, kGraphTextLength);
            break;
        case 'L':
            target.titleLocked = true;
            break;
        case 'U':
            target.titleLocked = false;
            break;
        default:
            Refuse("DWOATI called with unimplemented option:", option, 5);
    }
}

// Works on the shared globals and not on a graph record, so it needs no selected graph and a
// change reaches all graphs.
void DWOTIT(std::string_view option, std::int32_t line, std::string& text) {
    GraphGlobals& globals = Graphs().globals;
    const bool inRange = line >= 1 && line <= kGraphTitleLines;
    const char letter = Letter(option);
    if (letter == 'G') {
        text =
            inRange ? globals.titleLines[static_cast<std::size_t>(line - 1)] : support::PadBlank("", kGraphTextLength);
    } else if (letter == 'P') {
        if (inRange) globals.titleLines[static_cast<std::size_t>(line - 1)] = support::PadBlank(text, kGraphTextLength);
    } else {
        Refuse("DWOTIT called with unimplemented option:", option, 5);
    }
}

void DWOLTI(std::string_view option, std::string& text) {
    GraphRecord* record = SelectedGraph("DWOLTI");
    if (record == nullptr) return;
    const char letter = Letter(option);
    if (letter == 'G') {
        text = record->legendTitle;
    } else if (letter == 'P') {
        record->legendTitle = support::PadBlank(text, kGraphTextLength);
    } else {
        Refuse("DWOLTI called with unimplemented option:", option, 2);
    }
}

// The count goes both ways: the caller passes how many texts it wants or supplies, and gets back
// how many were really copied.
void DWOPTX(std::string_view option, std::int32_t& count, std::span<std::string> texts) {
    GraphRecord* record = SelectedGraph("DWOPTX");
    if (record == nullptr) return;
    // Never more texts than the caller's array holds.
    const std::int32_t room = static_cast<std::int32_t>(std::min<std::size_t>(texts.size(), kGraphPlotTexts));
    const char letter = Letter(option);
    if (letter == 'G') {
        // The smallest of three numbers wins: asked for 30 with 5 stored and an array of 3, min
        // gives 5 and the clamp cuts it to 3. A negative request becomes 0.
        count = std::clamp(std::min(count, record->plotTextCount), 0, room);
        for (std::int32_t k = 0; k < count; ++k)
            texts[static_cast<std::size_t>(k)] = record->plotTexts[static_cast<std::size_t>(k)];
    } else if (letter == 'P') {
        count = std::clamp(count, 0, room);
        for (std::int32_t k = 0; k < count; ++k) {
            record->plotTexts[static_cast<std::size_t>(k)] =
                support::PadBlank(texts[static_cast<std::size_t>(k)], kGraphPlotTextLength);
        }
        // Replaces the whole list: a count of 0 leaves the graph without plot texts, although
        // older texts stay in the array beyond the count.
        record->plotTextCount = count;
    } else {
        Refuse("DWOPTX called with unimplemented option:", option, 2);
    }
}

// Appends a curve to the selected graph. Status 1 means the graph's list is full, 2 that the curve
// id is not in the curve table, 3 that no graph is selected.
void DWOCUR(std::string_view option, std::int32_t curveId, std::string_view curveType, std::int32_t& status) {
    GraphRecord* record = SelectedGraph("DWOCUR");
    if (record == nullptr) {
        status = 3;
        return;
    }
    status = 0;
    if (Letter(option) != 'A') {
        Refuse("DWOCUR called with unimplemented option:", option, 5);
        return;
    }
    // nextCurveId is the first id not yet given out: when it is 4, the ids 1 to 3 are accepted.
    if (curveId < 1 || curveId >= Graphs().curveTable.nextCurveId) {
        status = 2;
        return;
    }
    if (record->curveCount >= kGraphCurveSlots) {
        status = 1;
        return;
    }
    // The old count is the index of the new slot, and the increment brings that slot into use. The
    // limit check above must come first, or the index could leave the array.
    GraphCurveSlot& slot = record->curves[static_cast<std::size_t>(record->curveCount++)];
    // The id must be stored before DWOCTY is called, because DWOCTY finds the slot by searching
    // for it.
    slot.curveId = curveId;
    // DWOCTY takes a string it may write to, so the read-only argument is copied. An unknown type
    // is reported there and leaves the slot's type as it was.
    std::string type(curveType);
    DWOCTY("PUT", curveId, type);
}

void DWOCTY(std::string_view option, std::int32_t curveId, std::string& curveType) {
    GraphRecord* record = SelectedGraph("DWOCTY");
    if (record == nullptr) return;
    const char letter = Letter(option);
    if (letter != 'G' && letter != 'P') {
        Refuse("DWOCTY called with unimplemented option:", option, 2);
        return;
    }
    GraphCurveSlot* slot = SlotOf(*record, curveId);
    // A curve the graph does not show is passed over without a message, and curveType stays
    // untouched.
    if (slot == nullptr) return;
    if (letter == 'G') {
        curveType = support::PadBlank(NameOf(kCurveTypes, slot->curveType), 12);
        return;
    }
    const int index = Match(curveType, kCurveTypes);
    if (index < 0) {
        Refuse("DWOCTY called with illegal curve type:", curveType, 2);
        return;
    }
    slot->curveType = kCurveTypes[static_cast<std::size_t>(index)].code;
    // The shared default fill is copied in only while the slot still has -1. A new Bar2D curve
    // takes barFill, initially 0; if it later becomes a Histogram it keeps 0, because the fill is
    // no longer -1.
    if (slot->fill != -1) return;
    const GraphGlobals& globals = Graphs().globals;
    switch (slot->curveType) {
        case kCurveHistogram:
            slot->fill = globals.histogramFill;
            break;
        case kCurveBar2D:
        case kCurveBar3D:
            slot->fill = globals.barFill;
            break;
        case kCurvePie2D:
            slot->fill = globals.pieFill;
            break;
        // Points, Surface and Contour have no shared fill, so -1 remains and a later change to a
        // bar, pie or histogram type can still fill it in.
        default:
            break;
    }
}

// Reads or sets one style by name. TEXT concerns the font of the selected display, and the three
// curve objects concern a slot of the selected graph.
void DWOTYP(std::string_view option, std::string_view object, std::int32_t curveId, std::string& value) {
    if (!DisplayBeingDrawn("DWOTYP")) return;
    const int which = support::TXABBR(support::TrimBlank(object), std::span<const std::string_view>(kObjects),
                                      static_cast<int>(kObjects.size()));
    if (which < 1) {
        Refuse("DWOTYP called with illegal OBJECT:", object, 2);
        return;
    }
    // Here the whole word PUT in capitals is needed to set a style; any other option reads it and
    // overwrites value.
    const bool put = support::TrimBlank(option) == "PUT";
    auto illegal = [&] {
        support::MSGPUT("DWOTYP called with illegal TYPE:");
        support::MSGADD(1, support::TrimBlank(value));
        support::MSGADD(1, "when setting");
        support::MSGADD(1, support::TrimBlank(object));
        support::MSGUSE(2);
    };
    if (which == 1) {
        // A reference, so the assignment below changes the display's own font. This branch returns
        // before a graph is asked for, and curveId plays no part in it.
        std::int32_t& font = SelectedDisplayFont();
        if (put) {
            const int index = Match(value, kFonts);
            if (index < 0) {
                illegal();
            } else {
                font = kFonts[static_cast<std::size_t>(index)].code;
            }
        } else {
            value = support::PadBlank(NameOf(kFonts, font), 20);
        }
        return;
    }
    GraphRecord* record = SelectedGraph("DWOTYP");
    if (record == nullptr) return;
    GraphCurveSlot* slot = SlotOf(*record, curveId);
    if (slot == nullptr) return;
    // Generic because the style lists differ in length and so in type. An unknown name is reported
    // and leaves the field unchanged; reading returns the name padded to 20 characters.
    auto apply = [&](const auto& list, std::int32_t& field) {
        if (put) {
            const int index = Match(value, list);
            if (index < 0) {
                illegal();
            } else {
                field = list[static_cast<std::size_t>(index)].code;
            }
        } else {
            value = support::PadBlank(NameOf(list, field), 20);
        }
    };
    if (which == 2) {
        apply(kLineStyles, slot->lineType);
    } else if (which == 3) {
        apply(kMarkerStyles, slot->marker);
    } else {
        apply(kFillStyles, slot->fill);
    }
}

void DWOCON(std::string_view option, float& minimum, float& maximum, float& step) {
    GraphRecord* record = SelectedGraph("DWOCON");
    if (record == nullptr) return;
    // Must come before the levels are looked up, since a count of 0 would give index -1.
    if (record->curveCount < 1) {
        support::MSGPUT("DWOCON called while no curve is active.");
        support::MSGPUT("Setting of contour levels ignored.");
        support::MSGUSE(2);
        return;
    }
    // There is no curve argument: the levels belong to the curve added last, so with three curves
    // it is slot index 2. Set them before adding the next curve.
    std::array<float, 3>& levels = record->curves[static_cast<std::size_t>(record->curveCount - 1)].contourLevels;
    const char letter = Letter(option);
    if (letter == 'G') {
        minimum = levels[0];
        maximum = levels[1];
        step = levels[2];
    } else if (letter == 'P') {
        // The step must lead from minimum towards maximum. 0 to 1 by 0.2 gives 0.2 and passes, as
        // does 1 to 0 by -0.2; 0 to 1 by -0.2 gives -0.2 and is refused. Equal limits give 0 and
        // are refused too.
        if (step != 0.0F && (maximum - minimum) * step > 0.0F) {
            levels = {minimum, maximum, step};
            return;
        }
        support::MSGPUT("DWOCON called with unusable contour levels:");
        support::MSGPUT("Min:");
        support::MSGARE(1, minimum, "Pretty", 7);
        support::MSGADD(1, "Max:");
        support::MSGARE(1, maximum, "Pretty", 7);
        support::MSGADD(1, "Step:");
        support::MSGARE(1, step, "Pretty", 7);
        support::MSGPUT("This setting is ignored.");
        support::MSGUSE(2);
    } else {
        Refuse("DWOCON called with unimplemented option:", option, 2);
    }
}

}  // namespace kalbro::graphics::drawing
