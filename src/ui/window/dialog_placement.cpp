#include "ui/window/dialog_placement.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ui/window/dialog_window.h"
#include "ui/window/list_widgets.h"
#include "ui/window/main_window.h"

namespace kalbro::ui::window {

namespace {

// Rows between two items, and before the final buttons of a dialog.
constexpr float kGap = 0.2f;
constexpr float kBeforeButtons = 0.3f;
// The room of a label above its list, text edit, radio buttons or selection buttons.
constexpr float kLabelRows = 1.0f;
// Characters between a label and the input it names.
constexpr float kLabelToInput = 3.0f;

float LabelChars(const MenuItem* item) {
    return item->label.empty() ? 0.0f : static_cast<float>(item->label[0].size());
}

bool HasOwnPlace(const MenuItem* item) {
    if (!item->posLab) return false;
    // An option menu gets (1, 1) when it is made.
    return !(item->type == kOptionMenu && *item->posLab == Position{1.0f, 1.0f});
}

bool AnyPlaced(const MenuItem* parent) {
    for (const MenuItem* c = parent->child; c != nullptr; c = c->next) {
        if (c->type == kDialogBox) continue;
        if (HasOwnPlace(c) || AnyPlaced(c)) return true;
    }
    return false;
}

bool InColumn(const MenuItem* item) { return item->type == kInputField || item->type == kOptionMenu; }

// The longest label of the run of fields and option menus the item stands in.
float ColumnOf(const MenuItem* item) {
    const MenuItem* run = nullptr;
    for (const MenuItem* c = item->parent != nullptr ? item->parent->child : item; c != item; c = c->next)
        run = InColumn(c) ? (run != nullptr ? run : c) : nullptr;
    float longest = 0.0f;
    for (const MenuItem* c = run != nullptr ? run : item; c != nullptr && InColumn(c); c = c->next)
        longest = std::max(longest, LabelChars(c));
    return longest;
}

int FieldHeight() { return WiFieldSize(1).height; }

// The items a subtree places: its own descendants (not those of dialogs of their own) and the
// hidden fields of its matrices and prompt lists.
template <typename Visit>
void EachPlaced(MenuItem* item, const Visit& visit) {
    visit(item);
    for (int j = 0; j < 10; ++j)
        if (MenuItem* f = item->own.columnFields[static_cast<std::size_t>(j)]) visit(f);
    if (item->own.entryField != nullptr) visit(item->own.entryField);
    for (MenuItem* c = item->child; c != nullptr; c = c->next)
        if (c->type != kDialogBox) EachPlaced(c, visit);
}

float Chars(const std::string& text) { return static_cast<float>(text.size()); }

// How far right, in characters, the controls of a placed item reach (lists that size themselves
// to their values are taken as 24 characters wide).
float RightOf(MenuItem* item) {
    float right = 0.0f;
    EachPlaced(item, [&](MenuItem* i) {
        const std::string label = i->label.empty() ? std::string() : i->label[0];
        if (i->posLab) right = std::max(right, i->posLab->x + Chars(label));
        switch (i->type) {
            case kInputField:
                if (i->own.posInp) right = std::max(right, i->own.posInp->x + static_cast<float>(i->own.width) + 5.0f);
                break;
            case kOptionMenu: {
                float widest = 0.0f;
                for (const MenuItem* o = i->child; o != nullptr; o = o->next)
                    if (!o->label.empty()) widest = std::max(widest, Chars(o->label[0]) + 3.0f);
                if (i->own.posInp) right = std::max(right, i->own.posInp->x + widest + 4.0f);
                break;
            }
            case kRadioButton:
                if (i->parent != nullptr && i->parent->own.posInp)
                    right = std::max(right, i->parent->own.posInp->x + Chars(label) + 5.0f);
                break;
            case kListBox:
            case kMListBox:
            case kPFListBox:
            case kMatrix:
                if (i->own.part.posInp) {
                    const float width = i->own.part.width >= 1 ? static_cast<float>(i->own.part.width) + 4.0f : 24.0f;
                    right = std::max(right, i->own.part.posInp->x + width);
                }
                // The matrix's buttons: Include, Exclude and Overwrite in a row.
                if (i->type == kMatrix && i->posLab) right = std::max(right, i->posLab->x + 32.0f);
                break;
            case kFinalButtons:
            case kSelection: {
                float x = i->own.posInp ? i->own.posInp->x : 1.0f;
                for (const MenuItem* b = i->child; b != nullptr; b = b->next)
                    if (b->type == kPushButton && !b->label.empty()) x += Chars(b->label[0]) + 6.0f;
                right = std::max(right, x + 5.0f);
                break;
            }
            default:
                break;
        }
    });
    return right;
}

void Shift(MenuItem* item, float dx, float dy) {
    EachPlaced(item, [&](MenuItem* i) {
        for (std::optional<Position>* p : {&i->posLab, &i->own.posInp, &i->own.part.posInp})
            if (*p) **p = Position{(*p)->x + dx, (*p)->y + dy};
    });
}

// The rows a dialog may take on the desktop, below its title bar and above its margin.
float RowsOnDesktop() {
    const LayoutMetrics& m = Metrics();
    const int title = 40;
    return (static_cast<float>(WiDesktopRect().height - title - 6) - m.controlHeight) /
               std::max(1.0f, m.controlHeight) -
           1.0f;
}

struct Placer {
    std::vector<MenuItem*> attached;

    // The column the flow stands in, how far right the controls placed so far reach, and the
    // rows a column may take.
    float column = 1.0f;
    float right = 0.0f;
    float limit = 0.0f;

    // The items of the pages (the children of the options or the radio buttons) from row y on,
    // each page from the same place. The flow goes on in the rightmost column a page reached,
    // below the pages that reached it.
    float Pages(MenuItem* owner, float x, float y) {
        float endColumn = x, bottom = y;
        // Only one page shows at a time: each makes its columns beside what was placed before
        // the pages, not beside the other pages.
        const float rightBefore = right;
        float rightAfter = right;
        for (MenuItem* p = owner->child; p != nullptr; p = p->next) {
            if (p->type != kOptionButton && p->type != kRadioButton) continue;
            column = x;
            right = rightBefore;
            const float below = Children(p, x, y);
            rightAfter = std::max(rightAfter, right);
            if (column > endColumn) {
                endColumn = column;
                bottom = below;
            } else if (column == endColumn) {
                bottom = std::max(bottom, below);
            }
        }
        column = endColumn;
        right = rightAfter;
        return bottom;
    }

    // The items from row y on; one that would pass the rows of a column starts a new column
    // right of everything placed so far.
    float Children(MenuItem* parent, float x, float y) {
        column = x;
        for (MenuItem* c = parent->child; c != nullptr; c = c->next) {
            const float top = y, before = column;
            float below = Item(c, column, y);
            if (below > limit && top > 1.0f && column == before) {
                const float next = right + 3.0f;
                Shift(c, next - column, 1.0f - top);
                column = next;
                below = 1.0f + (below - top);
            }
            right = std::max(right, RightOf(c));
            y = below;
        }
        return y;
    }

    // The column fields of a matrix and the value field of a prompt list, one a row from y on.
    float Fields(const std::vector<MenuItem*>& fields, float x, float y) {
        float longest = 0.0f;
        for (const MenuItem* f : fields) longest = std::max(longest, LabelChars(f));
        const float rows = std::max(1.0f, WiRowsOf(FieldHeight()) - kGap);
        for (MenuItem* f : fields) {
            f->posLab = Position{x, y};
            f->own.posInp = Position{x + longest + kLabelToInput, y};
            y += rows;
        }
        return y + kGap;
    }

    float Item(MenuItem* c, float x, float y) {
        const LayoutMetrics& m = Metrics();
        switch (c->type) {
            case kDialogBox:
                return y;
            case kAttDialogBox:
                attached.push_back(c);
                return y;
            case kInputField:
                c->posLab = Position{x, y};
                if (!c->own.posInp) c->own.posInp = Position{x + ColumnOf(c) + kLabelToInput, y};
                return y + std::max(WiRowsOf(FieldHeight()), 1.0f + kGap);
            case kOptionMenu:
                c->posLab = Position{x, y};
                if (!c->own.posInp) c->own.posInp = Position{x + ColumnOf(c) + kLabelToInput, y};
                return Pages(c, x, y + std::max(WiRowsOf(FieldHeight()), 1.0f + kGap));
            case kRadioBox: {
                c->posLab = Position{x, y};
                // The buttons stand one below the other, the first a row below the label.
                if (!c->own.posInp) c->own.posInp = Position{x + 2.0f, y + kLabelRows + 0.1f};
                int buttons = 0;
                for (const MenuItem* b = c->child; b != nullptr; b = b->next)
                    if (b->type == kRadioButton) ++buttons;
                return Pages(c, x, c->own.posInp->y - 0.05f + 0.95f * static_cast<float>(buttons) + kGap);
            }
            case kListBox:
            case kMListBox:
            case kPFListBox:
            case kMatrix: {
                c->posLab = Position{x, y};
                const float top = c->own.part.noLabel == 0 ? y + kLabelRows : y;
                if (!c->own.part.posInp) c->own.part.posInp = Position{x, top};
                float below = c->own.part.posInp->y + WiRowsOf(WiListHeight(c));
                if (c->type == kMatrix) {
                    KxMatrixSetUp(c);
                    std::vector<MenuItem*> fields;
                    for (int j = 0; j < c->own.columns; ++j)
                        if (MenuItem* f = c->own.columnFields[static_cast<std::size_t>(j)]) fields.push_back(f);
                    below = Fields(fields, x, below);
                    // The two rows of the matrix's buttons.
                    below += 2.0f * WiRowsOf(static_cast<int>(m.controlHeight)) + kGap;
                } else if (c->type == kPFListBox) {
                    KxPFListBoxSetUp(c);
                    if (MenuItem* f = c->own.entryField) below = Fields({f}, x, below);
                }
                return below;
            }
            case kTextEdit: {
                c->posLab = Position{x, y};
                if (!c->own.posInp) c->own.posInp = Position{x, y + kLabelRows};
                const int height = static_cast<int>(
                    static_cast<float>(std::max(c->own.height, 1)) * m.controlHeight * m.lineFactor + 6.0f);
                return c->own.posInp->y + WiRowsOf(height);
            }
            case kSelection: {
                c->posLab = Position{x, y};
                if (!c->own.posInp) c->own.posInp = Position{x, y + kLabelRows};
                // The action buttons stand in a row below the label, the criteria below them.
                y = c->own.posInp->y + WiRowsOf(static_cast<int>(m.controlHeight));
                for (MenuItem* k = c->child; k != nullptr; k = k->next)
                    if (k->type != kPushButton) y = Item(k, column, y);
                return y;
            }
            case kFinalButtons:
                y += kBeforeButtons;
                c->posLab = Position{x, y};
                if (!c->own.posInp) c->own.posInp = Position{x, y};
                return y + WiRowsOf(static_cast<int>(m.controlHeight));
            case kSeparator:
                return y + 0.5f;
            default:
                c->posLab = Position{x, y};
                return y + WiRowsOf(static_cast<int>(m.controlHeight));
        }
    }
};

}  // namespace

float WiRowsOf(int pixels) {
    const float ch = std::max(1.0f, Metrics().controlHeight);
    return std::max(static_cast<float>(pixels) / ch, 0.0f) + kGap;
}

void WiPlaceDialogItems(MenuItem* dialog) {
    if (dialog == nullptr || AnyPlaced(dialog)) return;
    Placer placer;
    // A dialog taller than the desktop goes on in columns.
    placer.limit = RowsOnDesktop();
    float y = placer.Children(dialog, 1.0f, 1.0f);
    // An attached dialog stands below the controls it covers, which stay in view.
    for (std::size_t k = 0; k < placer.attached.size(); ++k) y = placer.Children(placer.attached[k], placer.column, y);
}

Rect WiDialogPlace(const Rect& desktop, const Rect& mainFrame, const Rect& graphics, int width, int height,
                   const std::vector<Rect>& open) {
    const bool hasGraphics = graphics.width > 0 && graphics.height > 0;
    const int desktopRight = desktop.x + desktop.width;
    Rect r{0, hasGraphics ? graphics.y : mainFrame.y, width, height};
    const int right = mainFrame.x + mainFrame.width + kDialogGap;
    const int left = mainFrame.x - kDialogGap - width;
    const int insideRight = graphics.x + graphics.width + kDialogGap;
    if (right + width <= desktopRight)
        r.x = right;
    else if (left >= desktop.x)
        r.x = left;
    else if (hasGraphics && insideRight + width <= desktopRight)
        r.x = insideRight;
    else
        r.x = desktopRight - width;
    const auto taken = [&open](const Rect& at) {
        return std::any_of(open.begin(), open.end(), [&at](const Rect& o) {
            return std::abs(o.x - at.x) < kDialogOffset / 2 && std::abs(o.y - at.y) < kDialogOffset / 2;
        });
    };
    for (std::size_t step = 0; step <= open.size() && taken(r); ++step) {
        r.x += kDialogOffset;
        r.y += kDialogOffset;
    }
    return WiFitToDesktop(r, desktop);
}

}  // namespace kalbro::ui::window
