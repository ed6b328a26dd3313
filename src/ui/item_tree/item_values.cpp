// The value handlers of the value-carrying items and the installation of every type's handler
// slots. A transfer never stops the program: a failure is reported by its warning (some only
// while the debug level is above 0) and the item keeps a defined state.
#include "ui/item_tree/item_values.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "support/text_handling.h"
#include "support/string_utilities.h"
#include "ui/buffers/debug_settings.h"
#include "ui/item_tree/define_lists.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/messages/messages.h"

namespace kalbro::ui {

namespace {

// Moves values between the items and the exchange buffer, where a variable is addressed by an
// identifier of the item. The itemToAi handlers write the value of an item or undefine the
// variable when there is none, the aiToItem handlers read it back, and the vecAiToItem handlers
// load lists of alternatives or prompts. The appDef flag decides in many of them whether the
// application's value replaces that of the item. KxInstallHandlers puts the right functions into
// the slots of an item, through which a list also reaches the items that use it.
void Warn(const char* handler, bool onlyWhenDebugging, int code = kMsgWarning) {
    if (onlyWhenDebugging && KxDebugLevel() <= 0) return;
    KxMsgAppend(std::string("Error from ") + handler + "\n");
    KxMsgShow(code, MsgBox::None());
}

// Points into the first identifier, so it holds only as long as ident is unchanged. Null means
// that the item has no variable, and the handlers that use it then leave without a message.
const char* Key(const MenuItem* item) { return item->ident.empty() ? nullptr : item->ident[0].c_str(); }

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void Undefine(const MenuItem* item) {
    if (const char* key = Key(item)) KxAiUndefine(key);
}

int PutVec(const char* key, int type, const std::vector<std::string>& values) {
    std::vector<const char*> p;
    p.reserve(values.size());
    // The pointers refer to the strings of the caller, which live until the call below is over.
    for (const auto& v : values) p.push_back(v.c_str());
    return KxAiPutVecFromText(key, type, static_cast<int>(p.size()), p.data());
}

// The count is dropped because the size of the returned vector tells it.
std::vector<std::string> GetVec(const char* key, int type, int& status) {
    int count = 0;
    return KxAiGetVecAsText(key, type, &count, status);
}

bool MatchesAlternative(const MenuItem* item, const std::string& value) {
    std::vector<const char*> alts;
    for (const auto& a : item->own.part.values) alts.push_back(a.c_str());
    // Any result other than -2 counts as a match.
    return support::CuStrArrayAbbrev(std::span<const char* const>(alts), value.c_str()) != -2;
}

// Compares keywords instead of labels, so "save as" finds the child labelled "Save-As". The first
// match wins, and with askableOnly the children that line mode would not ask are passed over.
MenuItem* ChildByKeyword(MenuItem* box, const std::string& text, bool askableOnly) {
    const std::string key = KxLabelKeyword(1, text);
    for (MenuItem* c = box->child; c != nullptr; c = c->next) {
        if (askableOnly && !KxTtyIsAskable(c)) continue;
        if (!c->label.empty() && KxLabelKeyword(1, c->label[0]) == key) return c;
    }
    return nullptr;
}

// Fills slots that have nothing to do for a type, so that they can be called without a null test.
void NoOp(MenuItem*) {}
int NoOpCreate(MenuItem*) { return 0; }

}  // namespace

// ---------------------------------------------------------------- InputField

void FieldItemtoAi(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    // Without a value the variable is removed; otherwise the application would go on reading the
    // value of an earlier transfer.
    if (!item->own.valueText) {
        Undefine(item);
        return;
    }
    const int status = KxAiPutValFromText(Key(item), item->own.kind, item->own.valueText->c_str());
    // After these two failures the variable is removed as well, so no older value is taken for the
    // present one. Any other failure is reported but leaves the variable alone.
    if (status == kAiMissingArgument || status == kAiConversionFailed) {
        Undefine(item);
        Warn("FieldItemtoAi", false);
    } else if (status != 0) {
        Warn("FieldItemtoAi", false);
    }
}

void FieldAiToItem(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    int status = 0;
    Text value = KxAiGetValAsText(Key(item), item->own.kind, status);
    if (status == 0) {
        std::string text = value.value_or("");
        // Relies on the order of the kinds, as does the test for number kinds further down. The
        // trimming has to come first: "   " becomes empty here, and only then is it seen that a
        // number field has no value.
        if (item->own.kind >= kKindInteger && item->own.kind <= kKindName) text = support::TrimWhiteSpace(text);
        if (item->own.upperCase != 0) text = Upper(text);
        // A number field that receives only blanks holds no value.
        if (item->own.kind <= kKindDouble && text.empty()) {
            item->own.valueText.reset();
            if (item->appDef != 0) item->defaults.clear();
            return;
        }
        item->own.valueText = text;
        // With appDef set the default follows the value, both here and when the value is removed.
        if (item->appDef != 0) item->defaults = {text};
    } else if (status == kAiNotFound) {
        item->own.valueText.reset();
        if (item->appDef != 0) item->defaults.clear();
    } else {
        Warn("FieldAiToItem", false);
    }
}

// ---------------------------------------------------------------- Label

void LabelItemtoAi(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    if (item->label.empty()) {
        Undefine(item);
        return;
    }
    if (KxAiPutValFromText(Key(item), kKindText, item->label[0].c_str()) != 0) Warn("LabelItemtoAi", true);
}

// A value that was found replaces the label only with appDef set, while a missing variable turns
// the label into a single blank whatever appDef says.
void LabelAiToItem(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    int status = 0;
    Text value = KxAiGetValAsText(Key(item), kKindText, status);
    if (status == 0) {
        if (item->appDef != 0) {
            // The label list may be empty, and element 0 must exist before it is assigned.
            if (item->label.empty()) item->label.emplace_back();
            item->label[0] = value.value_or("");
        }
    } else if (status == kAiNotFound) {
        if (item->label.empty()) item->label.emplace_back();
        item->label[0] = ' ';
    } else {
        Warn("LabelAiToItem", true);
    }
}

// ---------------------------------------------------------------- DefineList

void ListVecAiToItem(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    // Cleared before the read, so a failed read leaves an empty list and not the old values. In
    // that case neither the pending lists nor the users hear of it.
    item->own.listValues.clear();
    int status = 0;
    std::vector<std::string> values = GetVec(Key(item), item->own.listType, status);
    if (status != 0 && status != kAiNotFound) {
        Warn("ListVecAiToItem", true);
        return;
    }
    if (status == 0) item->own.listValues = std::move(values);
    // Only lists of names are sorted; other types keep the order of the application. Names that
    // compare equal stay in their received order.
    if (item->own.listType == kKindName)
        std::stable_sort(item->own.listValues.begin(), item->own.listValues.end(),
                         [](const std::string& a, const std::string& b) {
                             return support::CuNameCompare(a.c_str(), b.c_str()) < 0;
                         });
    // The identifier is noted as having values or as empty. A variable that was not found counts
    // as empty.
    if (!item->own.listValues.empty())
        Lists().pendingWithValues.push_back(item->ident[0]);
    else
        Lists().pendingEmpty.push_back(item->ident[0]);
    // The users come last, so their handlers run when listValues is complete and sorted.
    for (const auto& u : item->own.users)
        if (u.item->slots.vecAiToItem != nullptr) u.item->slots.vecAiToItem(u.item);
}

// ---------------------------------------------------------------- ListBox

void ListBoxItemToAi(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    if (!item->own.valueText) {
        Undefine(item);
    } else if (KxAiPutValFromText(Key(item), item->own.part.type, item->own.valueText->c_str()) != 0) {
        Warn("ListBoxItemToAi", true);
    }
    // The mask is transferred whether or not the value could be written.
    MaskItemToAi(item);
}

void ListBoxAiToItem(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    int status = 0;
    Text value = KxAiGetValAsText(Key(item), item->own.part.type, status);
    if (status == 0) {
        // Without appDef the value read is ignored, and the choice is left to the item and to
        // ListBoxVecAiToItem.
        if (item->appDef != 0) {
            item->own.valueText = value.value_or("");
            item->defaults = {*item->own.valueText};
        }
    } else if (status == kAiNotFound) {
        if (item->appDef != 0) item->own.valueText.reset();
    } else {
        Warn("ListBoxAiToItem", true);
    }
    MaskAiToItem(item);
}

// Reloads the alternatives and then settles which value is chosen among them.
void ListBoxVecAiToItem(MenuItem* item) {
    if (item == nullptr) return;
    // A missing list variable is not treated as an error; the choice below goes on with the
    // alternatives as they are after the reload.
    const int status = ListPartReload(item);
    if (status != 0 && status != kAiNotFound) {
        Warn("ListBoxVecAiToItem", true);
        return;
    }
    // With appDef set the value comes from the application through ListBoxAiToItem, so none is
    // chosen here.
    if (item->appDef != 0) return;
    const auto& alts = item->own.part.values;
    // Keeps the last value while it is still among the alternatives, else takes the default, else
    // the first alternative. With ALPHA and BETA in the list, the value GAMMA gives way to a
    // default BETA; if the default is DELTA, ALPHA is taken.
    if (item->lastAsDef != 0) {
        if (item->own.valueText && MatchesAlternative(item, *item->own.valueText)) return;
        if (!item->defaults.empty() && MatchesAlternative(item, item->defaults[0]))
            item->own.valueText = item->defaults[0];
        else if (!alts.empty())
            item->own.valueText = alts[0];
        return;
    }
    // Without lastAsDef a matching default replaces the present value at each reload; without a
    // match the value stays as it was.
    if (!item->defaults.empty() && MatchesAlternative(item, item->defaults[0])) item->own.valueText = item->defaults[0];
}

// ---------------------------------------------------------------- MListBox

void MListBoxItemToAi(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    if (item->own.chosen.empty()) {
        Undefine(item);
    } else if (PutVec(Key(item), item->own.part.type, item->own.chosen) != 0) {
        Warn("MListBoxItemToAi", true);
    }
    MaskItemToAi(item);
}

void MListBoxAiToItem(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    // The old choice goes before anything is read, so without appDef, or after a failure, nothing
    // is chosen.
    item->own.chosen.clear();
    if (item->appDef == 0) return;
    int status = 0;
    std::vector<std::string> values = GetVec(Key(item), item->own.part.type, status);
    if (status == 0)
        item->own.chosen = std::move(values);
    else if (status < 0)
        Warn("MListBoxAiToItem", true);
    MaskAiToItem(item);
}

void MListBoxVecAiToItem(MenuItem* item) {
    if (item == nullptr) return;
    // The defaults are taken over without a check against the alternatives.
    if (!item->defaults.empty() && item->appDef == 0) item->own.chosen = item->defaults;
    const int status = ListPartReload(item);
    // One flag per alternative, all 0. This has to follow the reload, which can change the number
    // of values.
    item->own.selectedFlags.assign(item->own.part.values.size(), 0);
    if (status < 0) Warn("MListBoxVecAiToItem", true);
}

// ---------------------------------------------------------------- PFListBox

void PFListBoxVecAiToItem(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    ItemOwn& own = item->own;
    // Without appDef the values start afresh and are filled with blanks below. With appDef they
    // stay, so their number has to agree with that of the prompts.
    if (item->appDef == 0) own.pfValues.clear();
    int status = 0;
    std::vector<std::string> prompts = GetVec(Key(item), kKindText, status);
    if (status < 0) {
        own.prompts.clear();
        Warn("PFListBoxVecAiToItem", false);
        return;
    }
    own.prompts = status == 0 ? std::move(prompts) : std::vector<std::string>{};
    // Three prompts and no values give three blank values. Three prompts and two values are
    // reported, and the prompts are dropped so that no prompt is left without its value.
    if (own.prompts.size() != own.pfValues.size()) {
        if (!own.pfValues.empty()) {
            char line[300];
            std::snprintf(line, sizeof line, ".     Ident: %s\n", Key(item));
            KxMsgAppend("Error in PFListBox: " + (item->label.empty() ? "" : item->label[0]) + line +
                        "All columns in a PFListBox must have same length");
            KxMsgShow(kMsgError, MsgBox::None());
            own.prompts.clear();
        } else {
            // These blanks count as no input in PFListBoxItemToAi.
            own.pfValues.assign(own.prompts.size(), "      ");
        }
    }
}

void PFListBoxAiToItem(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    item->own.pfValues.clear();
    if (item->appDef == 0) return;
    int status = 0;
    std::vector<std::string> values = GetVec(Key(item), item->own.part.type, status);
    if (status == 0)
        item->own.pfValues = std::move(values);
    else if (status < 0)
        Warn("PFListBoxAiToItem", true);
}

void PFListBoxItemToAi(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    const auto& values = item->own.pfValues;
    const bool any =
        std::any_of(values.begin(), values.end(), [](const std::string& v) { return !support::CuStrBlank(v.c_str()); });
    // If every value is blank the variable is removed. One filled value is enough to send the
    // whole list, blanks included, so that each value keeps its position.
    if (!any) {
        Undefine(item);
        return;
    }
    if (PutVec(Key(item), item->own.part.type, values) != 0) Warn("PFListBoxItemToAi", true);
}

// ---------------------------------------------------------------- Matrix

void MatrixItemToAi(MenuItem* item) {
    if (item == nullptr) return;
    // The set-up comes before columns, rows and column types are used.
    KxMatrixSetUp(item);
    ItemOwn& own = item->own;
    for (int i = 0; i < own.columns; ++i) {
        const char* key = item->ident[static_cast<std::size_t>(i)].c_str();
        // A matrix without rows removes the variable of each column.
        if (own.rows == 0) {
            KxAiUndefine(key);
            continue;
        }
        if (PutVec(key, own.columnTypes[static_cast<std::size_t>(i)], own.columnValues[static_cast<std::size_t>(i)]) !=
            0) {
            if (KxDebugLevel() > 0) {
                char line[80];
                std::snprintf(line, sizeof line, "Error from MatrixItemToAi, column %d\n", i + 1);
                KxMsgAppend(line);
                KxMsgShow(kMsgWarning, MsgBox::None());
            }
            // Stops at the first column that fails; the columns before it are already written and
            // those after it are not touched.
            return;
        }
    }
}

void MatrixAiToItem(MenuItem* item) {
    if (item == nullptr) return;
    KxMatrixSetUp(item);
    ItemOwn& own = item->own;
    // The matrix is emptied first, so each early return below leaves it with 0 rows.
    for (auto& c : own.columnValues) c.clear();
    own.rows = 0;
    own.capacity = 0;
    if (item->appDef == 0) return;
    // Columns are gathered here and taken over together at the end, so a failure in a later column
    // never leaves a half-filled matrix. There is room for ten, which own.columns must not exceed.
    std::array<std::vector<std::string>, 10> read;
    int rows = 0;
    for (int i = 0; i < own.columns; ++i) {
        const char* key = item->ident[static_cast<std::size_t>(i)].c_str();
        int status = 0;
        std::vector<std::string> v = GetVec(key, own.columnTypes[static_cast<std::size_t>(i)], status);
        // One missing column leaves the whole matrix empty, without a message.
        if (status == kAiNotFound) return;
        if (status != 0) {
            if (KxDebugLevel() > 0) {
                char line[80];
                std::snprintf(line, sizeof line, "Error from MatrixAiToItem, column %d\n", i + 1);
                KxMsgAppend(line);
                KxMsgShow(kMsgError, MsgBox::None());
            }
            return;
        }
        // The first column sets the number of rows. With lengths 3, 3 and 2 the third column is
        // reported and nothing is taken over.
        if (i == 0) {
            rows = static_cast<int>(v.size());
        } else if (static_cast<int>(v.size()) != rows) {
            char line[300];
            std::snprintf(line, sizeof line, ".     Ident: %s\n", key);
            // The label of column i stands at i + 1; if there is none, the message goes without
            // it.
            const std::size_t labelIndex = static_cast<std::size_t>(i + 1);
            KxMsgAppend("Error in Matrix: " + (labelIndex < item->label.size() ? item->label[labelIndex] : "") + line +
                        "All columns in a matrix must have same length");
            KxMsgShow(kMsgError, MsgBox::None());
            return;
        }
        read[static_cast<std::size_t>(i)] = std::move(v);
    }
    own.columnValues = std::move(read);
    own.rows = rows;
    own.capacity = rows;
}

// ---------------------------------------------------------------- RadioBox and OptionMenu

void RadioBoxItemtoAi(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    // Without a choice the default is looked up by its keyword, then the first active child is
    // taken. The result is stored, so the item and the variable agree afterwards.
    if (item->own.selected == nullptr) {
        MenuItem* c = nullptr;
        if (!item->defaults.empty()) c = ChildByKeyword(item, item->defaults[0], false);
        if (c == nullptr) c = KxItemFirstActive(item);
        item->own.selected = c;
    }
    MenuItem* s = item->own.selected;
    if (s == nullptr || s->label.empty()) {
        Undefine(item);
        return;
    }
    if (KxAiPutValFromText(Key(item), kKindText, s->label[0].c_str()) != 0) Warn("RadioBoxItemtoAi", true);
}

// Unlike the radio box, this makes no choice of its own: with nothing selected the variable is
// removed.
void OptionMenuItemtoAi(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    MenuItem* s = item->own.selected;
    if (s == nullptr || s->label.empty()) {
        Undefine(item);
        return;
    }
    if (KxAiPutValFromText(Key(item), kKindText, s->label[0].c_str()) != 0) Warn("OptionMenuItemtoAi", true);
}

namespace {

// Finds the child for a received text by its keyword, so case and blanks against dashes make no
// difference.
void ChoiceAiToItem(MenuItem* item, const char* handler, const char* boxName, int code) {
    if (item == nullptr || Key(item) == nullptr) return;
    int status = 0;
    Text value = KxAiGetValAsText(Key(item), kKindText, status);
    if (status == kAiNotFound) {
        // For a radio box the next RadioBoxItemtoAi then chooses again from the default.
        item->own.selected = nullptr;
        return;
    }
    if (status != 0) {
        Warn(handler, true);
        return;
    }
    const std::string text = value.value_or("");
    // Only children that line mode may ask are accepted, so the label of an inactive one counts as
    // illegal.
    MenuItem* found = ChildByKeyword(item, text, true);
    if (found == nullptr) {
        char line[600];
        // A text too long for the buffer is cut, not written past its end.
        std::snprintf(line, sizeof line, "%s isn't a legal alternative in %s: %s\n", text.c_str(), boxName,
                      item->label.empty() ? "" : item->label[0].c_str());
        KxMsgAppend(line);
        KxMsgShow(code, MsgBox::None());
        // After an illegal text the first active child stands in. If there is none, the selection
        // stays as it was.
        found = KxItemFirstActive(item);
        if (found == nullptr) return;
    }
    item->own.selected = found;
    if (item->appDef != 0) item->defaults = {text};
}

}  // namespace

void RadioBoxAiToItem(MenuItem* item) { ChoiceAiToItem(item, "RadioBoxAiToItem", "RadioBox", kMsgError); }

void OptionMenuAiToItem(MenuItem* item) { ChoiceAiToItem(item, "OptionMenuAiToItem", "OptionMenu", kMsgWarning); }

// ---------------------------------------------------------------- ToggleButton and TextEdit

void ToggleBtnItemtoAi(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    if (KxAiPutInt(Key(item), item->own.toggle != 0 ? 1 : 0) != 0) Warn("ToggleBtnItemtoAi", true);
}

void ToggleBtnAiToItem(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    std::int32_t v = 0;
    const int status = KxAiGetInt(Key(item), v);
    if (status == 0) {
        // Any value other than 0 means on: 5 is stored as 1, and with appDef set the default
        // becomes "ON".
        item->own.toggle = v != 0 ? 1 : 0;
        if (item->appDef != 0) item->defaults = {item->own.toggle ? "ON" : "OFF"};
    } else if (status < 0) {
        Warn("ToggleBtnAiToItem", true);
    }
}

void TextEditItemtoAi(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    if (item->own.lines.empty()) {
        Undefine(item);
        return;
    }
    std::vector<BfText> texts(item->own.lines.begin(), item->own.lines.end());
    if (KxAiPutTvc(Key(item), static_cast<int>(texts.size()), texts) != 0) Warn("TextEditItemtoAi", false);
}

void TextEditAiToItem(MenuItem* item) {
    if (item == nullptr || Key(item) == nullptr) return;
    int n = 0;
    std::vector<BfText> texts;
    const int status = KxAiGetTvc(Key(item), n, texts);
    if (status == 0) {
        item->own.lines.clear();
        // A line without a text becomes an empty line, so the following lines keep their numbers.
        for (const auto& t : texts) item->own.lines.push_back(t.value_or(""));
    } else if (status == kAiNotFound) {
        item->own.lines.clear();
        if (item->appDef != 0) item->defaults.clear();
    } else {
        Warn("TextEditAiToItem", false);
    }
}

// ---------------------------------------------------------------- installation

void KxInstallHandlers(MenuItem* item) {
    if (item == nullptr) return;
    HandlerSlots& s = item->slots;
    s.readWidget = NoOp;
    s.refreshWidget = NoOp;
    s.createWidget = NoOpCreate;
    s.layoutWidget = NoOp;
    s.hideWidget = NoOp;
    switch (item->type) {
        case kInputField:
            s.itemToAi = FieldItemtoAi;
            s.aiToItem = FieldAiToItem;
            break;
        case kLabel:
            s.itemToAi = LabelItemtoAi;
            s.aiToItem = LabelAiToItem;
            break;
        // A list is loaded from the exchange buffer and never written back, so it has no itemToAi.
        case kDefineList:
            s.vecAiToItem = ListVecAiToItem;
            s.listChanged = ListUsersChanged;
            break;
        case kListBox:
            s.itemToAi = ListBoxItemToAi;
            s.aiToItem = ListBoxAiToItem;
            s.vecAiToItem = ListBoxVecAiToItem;
            // A list box has no users to tell about a change.
            s.listChanged = NoOp;
            break;
        case kMListBox:
            s.itemToAi = MListBoxItemToAi;
            s.aiToItem = MListBoxAiToItem;
            s.vecAiToItem = MListBoxVecAiToItem;
            s.listChanged = NoOp;
            break;
        case kPFListBox:
            s.itemToAi = PFListBoxItemToAi;
            s.aiToItem = PFListBoxAiToItem;
            s.vecAiToItem = PFListBoxVecAiToItem;
            break;
        case kMatrix:
            s.itemToAi = MatrixItemToAi;
            s.aiToItem = MatrixAiToItem;
            break;
        case kRadioBox:
            s.itemToAi = RadioBoxItemtoAi;
            s.aiToItem = RadioBoxAiToItem;
            break;
        case kOptionMenu:
            s.itemToAi = OptionMenuItemtoAi;
            s.aiToItem = OptionMenuAiToItem;
            break;
        case kToggleButton:
            s.itemToAi = ToggleBtnItemtoAi;
            s.aiToItem = ToggleBtnAiToItem;
            break;
        case kTextEdit:
            s.itemToAi = TextEditItemtoAi;
            s.aiToItem = TextEditAiToItem;
            break;
        default:
            break;
    }
}

}  // namespace kalbro::ui
