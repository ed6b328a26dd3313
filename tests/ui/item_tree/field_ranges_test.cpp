// The declared ranges over the whole built-in menu: every real and integer field of every dialog
// (hidden ones too) has its entry, each entry's bounds are read and never looser than the
// menu description's own, and the field checks refuse a value just outside each bound with the
// message naming the field, the value and the rule, and take one just inside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "tree_test_support.h"
#include "ui/item_tree/builtin_menu.h"
#include "ui/item_tree/field_ranges.h"
#include "ui/line_input/field_checks.h"
#include "ui/messages/messages.h"

namespace kalbro::ui {
namespace {

using testing::FreshTree;

// One stop of the walk over the number fields. A negative column means that item is itself the
// number field; otherwise item is a Matrix and column is the index of its number column. The
// dialog can be null, which Name writes as "-".
struct Visited {
    MenuItem* dialog;
    MenuItem* item;
    int column;
};

std::vector<Visited> BuiltInNumberFields() {
    FreshTree();
    std::vector<Visited> out;
    // A menu that does not read gives an empty list, so the tests assert on the size before their
    // loops, which would otherwise pass without checking a field.
    if (KxReadMenuLines(ItemTree().mainWindow, KxBuiltInFrameText()) == nullptr) return out;
    KxNumberFieldsWalk(ItemTree().root, [&](MenuItem* dialog, MenuItem* item, int column) {
        out.push_back({dialog, item, column});
    });
    return out;
}

std::string Name(const Visited& v) {
    const std::string dialog = v.dialog != nullptr && !v.dialog->label.empty() ? v.dialog->label[0] : "-";
    const std::string ident = v.column < 0 ? (v.item->ident.empty() ? "" : v.item->ident[0])
                                           : v.item->ident[static_cast<std::size_t>(v.column)];
    return dialog + "/" + ident;
}

// True when every value the inner range takes, the outer takes too.
bool Within(const BoundsRange& inner, const BoundsRange& outer) {
    // A code of 0 means no bound on that side, so an unbounded outer side takes everything and an
    // unbounded inner side can't lie within a bounded one.
    if (outer.lowCode != 0) {
        if (inner.lowCode == 0 || inner.low < outer.low) return false;
        // At equal limits only the openness decides: code 1 leaves the limit out and 2 takes it
        // in. An inner "[0" is not within an outer "<0", because it takes 0.
        if (inner.low == outer.low && outer.lowCode == 1 && inner.lowCode == 2) return false;
    }
    if (outer.highCode != 0) {
        if (inner.highCode == 0 || inner.high > outer.high) return false;
        // The same at the upper end, where 3 leaves the limit out and 4 takes it in.
        if (inner.high == outer.high && outer.highCode == 3 && inner.highCode == 4) return false;
    }
    return true;
}

std::string Text(double v) {
    char t[64];
    // Nine digits keep the probe values exact enough to fall on the right side of a bound, and
    // write -1000000 in full, where plain %g would give -1e+06.
    std::snprintf(t, sizeof t, "%.9g", v);
    return t;
}

TEST(FieldRanges, EveryNumberFieldOfTheMenuHasItsRange) {
    const std::vector<Visited> fields = BuiltInNumberFields();
    // A floor on the count, so that a walk that stops early can't pass as full coverage.
    ASSERT_GT(fields.size(), 400u);
    std::set<const FieldRange*> used;
    for (const Visited& v : fields) {
        const FieldRange* entry = v.column < 0 ? KxFieldRangeOf(v.item) : KxFieldRangeOfColumn(v.item, v.column);
        ASSERT_NE(entry, nullptr) << "no range declared for " << Name(v);
        // Entries are remembered by address, which works because the lookups return pointers into
        // the table that KxFieldRanges gives. The loop at the end relies on it to find entries
        // that no field used.
        used.insert(entry);
        const std::optional<BoundsRange> range = KxFieldRangeBounds(*entry);
        ASSERT_TRUE(range.has_value()) << Name(v) << " " << entry->bounds;
        EXPECT_FALSE(entry->reason.empty()) << Name(v);
        const BoundsList& own = v.item->own.bounds;
        // A plain field has its menu bounds at index 0 and a Matrix has them by column. The list
        // can be shorter than that, and then there is nothing to compare with.
        const std::size_t at = v.column < 0 ? 0 : static_cast<std::size_t>(v.column);
        if (at < own.size()) {
            EXPECT_TRUE(Within(*range, own[at])) << Name(v) << " is looser than the menu's bounds";
        }
    }
    // No entry is left over from a field the menu no longer has.
    for (const FieldRange& entry : KxFieldRanges())
        EXPECT_TRUE(used.count(&entry) == 1) << entry.dialog << "/" << entry.ident << " names no field";
}

TEST(FieldRanges, TheFieldChecksHoldEachFieldToItsRange) {
    const std::vector<Visited> fields = BuiltInNumberFields();
    ASSERT_FALSE(fields.empty());
    int bounded = 0;
    for (const Visited& v : fields) {
        MenuItem* field = v.item;
        if (v.column >= 0) {
            // A column is checked through a field of its own, which is read from columnFields only
            // after the Matrix is set up.
            KxMatrixSetUp(v.item);
            field = v.item->own.columnFields[static_cast<std::size_t>(v.column)];
        }
        ASSERT_NE(field, nullptr) << Name(v);
        const FieldRange* entry = KxFieldRangeOf(field);
        ASSERT_NE(entry, nullptr) << Name(v);
        const BoundsRange r = *KxFieldRangeBounds(*entry);
        const bool integer = field->own.kind == kKindInteger;
        const std::string label = field->label.empty() ? "" : field->label[0];
        // FieldCheck gives 1 for an accepted value, -1 for one too small and -2 for one too large.
        // The message is looked at only for a refusal with the expected code.
        auto check = [&](double value, int expected) {
            std::string text = Text(value);
            const int code = FieldCheck(field, text);
            EXPECT_EQ(code, expected) << Name(v) << " " << text;
            if (expected == 1 || code != expected) return;
            // Cleared first, so that text left pending by an earlier field can't satisfy the
            // searches below.
            KxMsgClear();
            FieldCheckMessage(field, text, code);
            const std::string m = KxMsgPendingText();
            EXPECT_NE(m.find(label + ": " + text + (expected == -1 ? " is too small." : " is too large.")),
                      std::string::npos)
                << Name(v) << " " << m;
            EXPECT_NE(m.find(" It must be" + *BoundsText(r) + "."), std::string::npos) << Name(v) << " " << m;
        };
        // The sign points out of the range, -1 at the low end and +1 at the high end. An open
        // bound is itself outside and needs no step. For a real field with "<0:100]" the refused
        // values are 0 and 100.1.
        auto outside = [&](double bound, bool open, int sign) {
            if (integer) return open ? bound : bound + sign * 1.0;
            const double d = std::max(std::fabs(bound) * 1e-3, 1e-3);
            return open ? bound : bound + sign * d;
        };
        // The mirror of outside: a closed bound is itself accepted, and an open one is stepped
        // away from, into the range. For "<0:100]" the accepted values are 0.001 and 100; the
        // floor of 1e-3 keeps the step from vanishing at a bound of 0.
        auto inside = [&](double bound, bool open, int sign) {
            if (integer) return open ? bound - sign * 1.0 : bound;
            const double d = std::max(std::fabs(bound) * 1e-3, 1e-3);
            return open ? bound - sign * d : bound;
        };
        if (r.lowCode != 0) {
            ++bounded;
            check(outside(r.low, r.lowCode == 1, -1), -1);
            check(inside(r.low, r.lowCode == 1, -1), 1);
        }
        if (r.highCode != 0) {
            ++bounded;
            check(outside(r.high, r.highCode == 3, +1), -2);
            check(inside(r.high, r.highCode == 3, +1), 1);
        }
        // A field without bounds must still take a far negative value.
        if (r.lowCode == 0 && r.highCode == 0) check(integer ? -1000000 : -1.0e30, 1);
    }
    EXPECT_GT(bounded, 300);
}

}  // namespace
}  // namespace kalbro::ui
