/*
 * Carries out the dialog commands that build named selections of elements, and resolves a name to
 * the elements that a later walk visits. KBSELE looks up the tables and sends the action to a
 * fill, name, update or accept step. The accept step reads mode, set name and operand, refuses bad
 * input before the set is changed, then applies the criterion to a database set and writes the
 * count. One shared state keeps the mode, the last set used and the values found at the start, so
 * that a refused criterion can put them back. KBSELR makes one element, a set or the whole model
 * the current selection.
 */
#include "application/shell/selection/element_selection.h"

#include <array>
#include <string>
#include <vector>

#include "application/shell/settings/command_start.h"
#include "application/shell/selection/selection_criteria.h"
#include "application/shell/settings/upper_folder_entries.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "interface_file/record_read.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

using database::JGET;
using database::JNOADR;
using database::JPUT;

// Exactly 8 characters with the blank in front, the right-justified form in which names are
// compared here. Without the blank the comparisons with stored names would fail.
const std::string kDefaultSet = " DEFAULT";

struct SelectionFields {
    std::int32_t memTable = 0, memName = 0;
    std::int32_t setTable = 0, setName = 0;
    bool ok = false;
};

// Looked up at each call: a model opened later may number its tables differently.
SelectionFields LookUp() {
    SelectionFields f;
    // The second lookup runs only after the first succeeded, so with ok false the set fields may
    // still be 0.
    f.ok = database::LookUpField("MEM.NAM", f.memTable, f.memName) &&
           database::LookUpField("SET.NAM", f.setTable, f.setName);
    return f;
}

// Cuts or fills on the right without moving the text: "EL12" becomes "EL12" and four blanks.
// Right-justified names must arrive that way.
std::string Name8(std::string_view text) {
    return support::PadBlank(text.substr(0, std::min<std::size_t>(8, text.size())), 8);
}

// An 8-character name read right-justified; empty when the read failed.
std::string ReadName(std::string_view key, int& status) {
    std::array<char, 8> text{};
    text.fill(' ');
    status = 0;
    environment::EFGTRJ(key, text, status);
    // Only a failed read gives an empty string; a successful one gives 8 characters. Callers rely
    // on this to choose their own replacement, blanks or the default set.
    if (status != 0) return std::string();
    return std::string(text.data(), text.size());
}

// Returns all 8 characters untrimmed, so the result can be compared with other names and given
// back to FindElementSet. A set number below 1 gives blanks.
std::string SetName(const SelectionFields& f, std::int32_t set) {
    std::string name(8, ' ');
    std::int32_t len = 8;
    if (set > 0) database::DSCHR1(JGET, f.setTable, set, f.setName, name, len);
    return name;
}

// JNOADR is the answer for an unknown name; callers test for it before they use the record.
std::int32_t FindElement(const SelectionFields& f, const std::string& name) {
    std::int32_t position = 0, record = JNOADR;
    database::DSKEYC(f.memTable, f.memName, name, position, record);
    return record;
}

// A set must be found under this name for the element table. Everything else becomes -1, so
// callers may test either for below 0 or for above 0.
std::int32_t FindElementSet(const SelectionFields& f, const std::string& name) {
    std::int32_t set = -1;
    bool found = false;
    database::DMFNAM(name, f.memTable, set, found);
    return found && set > 0 ? set : -1;
}

void Message(std::string_view text, int level) {
    support::MSGPUT(text);
    support::MSGUSE(level);
}

// "<word> <name> does not exist." with the name left-adjusted and trailing blanks cut.
void DoesNotExist(std::string_view word, const std::string& name) {
    Message(std::string(word) + " " + std::string(support::TrimBlank(name)) + " does not exist.", 1);
}

// "Only" counts as adding because Accept empties the set first; adding to an empty set then
// replaces the old contents.
bool Adds(const std::string& mode) { return mode == "Only" || mode == "Include"; }

// The count step: ELEMENTS SO FAR, and for an applied criterion of the Select menu the count
// message, its colon in the same column for every name of up to 8 characters.
void CountStep(const SelectionFields& f, std::int32_t set, bool report) {
    // Without a valid set the stored count stays as it is; it is not reset to 0.
    if (set < 1) return;
    const std::int32_t count = SelectionSetCount(set);
    if (report) {
        const std::string name(support::TrimBlank(SetName(f, set)));
        // Pads the name with points to 8 characters: "DEFAULT" gets 1 point, "A1" gets 6. The test
        // keeps the unsigned subtraction from wrapping round for a longer name.
        const std::size_t points = name.size() < 8 ? 8 - name.size() : 0;
        Message("Number of Elements in " + name + " selection" + std::string(points, '.') +
                    ".............: " + std::to_string(count),
                0);
    }
    database::DACHIC("ELEMENTS SO FAR", count);
}

// Walks the whole element table and adds the records one by one. JNOADR is both the start value
// and the end mark of the walk.
void AddAll(const SelectionFields& f, std::int32_t set, std::int32_t directory) {
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(f.memTable, database::JALLNX, record);
        if (record == JNOADR) break;
        database::DMADDO(set, directory, 0, f.memTable, record);
    }
}

// The criteria of the selection command itself (the others are the selection criteria's).
// Status 1 with a message when the operand is refused; the set is then unchanged.
struct Criterion {
    std::string option;  // MemOpt
    std::string element, selectionName;
    // With these defaults a group is empty: Apply computes (0 + 1 - 1) / 1 = 0 names to try.
    std::int32_t first = 1, last = 0, step = 1;
    std::array<float, 6> box{};
};

// Reads and checks the operand of the criterion before anything is changed.
void ReadOperand(const SelectionFields& f, Criterion& c, const std::string& setName, const std::string& mode,
                 int& status) {
    status = 0;
    int st = 0;
    // The name is tried as an element first and then as a set, so an element hides a set of the
    // same name. Apply looks it up in the same order, and the two must agree.
    if (c.option == "Element") {
        c.element = ReadName("Element", st);
        if (c.element.empty()) c.element = std::string(8, ' ');
        if (FindElement(f, c.element) != JNOADR) return;
        if (FindElementSet(f, c.element) < 0) {
            DoesNotExist("Element", c.element);
            status = 1;
        } else if (mode == "Intersection") {
            Message("Set intersection not implemented.", 1);
            status = 1;
        }
    } else if (c.option == "Set") {
        c.selectionName = ReadName("SelNam", st);
        if (c.selectionName.empty()) c.selectionName = std::string(8, ' ');
        // Compares the full 8-character names. It stands before the lookup, so combining a set
        // with itself is refused even when that set does not exist yet.
        if (c.selectionName == setName) {
            Message("Selection Name and Set Name are identical: " + std::string(support::TrimBlank(setName)), 1);
            status = 1;
        } else if (FindElementSet(f, c.selectionName) < 0) {
            DoesNotExist("Set", c.selectionName);
            status = 1;
        } else if (mode == "Intersection") {
            Message("Set intersection not implemented.", 1);
            status = 1;
        }
    } else if (c.option == "Group") {
        ui::XSGINT("FirstM", c.first, st);
        ui::XSGINT("LastM", c.last, st);
        ui::XSGINT("StepM", c.step, st);
        // Apply divides by the step to get the number of names, so 0 must be refused here. A
        // negative step is refused too.
        if (c.step <= 0) {
            Message("Step must be positive.", 1);
            status = 1;
        }
    } else if (c.option == "Volume") {
        // Low and high limit for each axis in turn, so box[0] is the low x and box[5] the high z.
        // Update shows the model box with the same keys in the same order.
        static constexpr std::array<std::string_view, 6> kKeys = {"LX", "HX", "LY", "HY", "LZ", "HZ"};
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            float v = 0.0f;
            ui::XSGREA(kKeys[i], v, st);
            c.box[i] = v;
        }
    } else {
        std::int32_t s = 0;
        CheckCriterionOperands(c.option, s);
        status = s;
    }
}

// The routine of a frame criterion handed in by the frame (empty: not available here).
using FrameCriterionRoutine = void (*)(std::string_view, std::int32_t, std::int32_t, std::int32_t, std::int32_t&);
// Null has two meanings: the option is no frame criterion, or its routine was not handed in.
// Accept tells them apart with IsFrameCriterion, whose four names must match those here.
FrameCriterionRoutine FrameCriterion(const std::string& option) {
    const UpperFolderEntries& up = UpperEntries();
    if (option == "With Section") return up.GSMSEC;
    if (option == "Line") return up.GSMLIN;
    if (option == "Window") return up.GSMWIN;
    if (option == "Graphic Pick") return up.GSMPCK;
    return nullptr;
}

bool IsFrameCriterion(const std::string& option) {
    return option == "Graphic Pick" || option == "Window" || option == "Line" || option == "With Section";
}

// Expects an operand that ReadOperand has accepted and, for "Only", a set that is already empty.
// The simple criteria work on the set directly; the others pass the mode text to their own
// routine.
void Apply(const SelectionFields& f, const Criterion& c, const std::string& mode, std::int32_t set,
           std::int32_t directory, int& status) {
    status = 0;
    // For "Intersection" both flags are false, so the branches that use just these flags leave the
    // set as it is.
    const bool adds = Adds(mode), removes = mode == "Exclude";
    if (c.option == "All") {
        if (adds) AddAll(f, set, directory);
        if (removes) database::DMREMT(set, directory, 0, f.memTable);
    } else if (c.option == "Current") {
        // Adding a selection to itself would change nothing, so only the exclusion has work to do.
        // "Only" with this option has already returned in Accept.
        if (removes) database::DMREMT(set, directory, 0, f.memTable);
    } else if (c.option == "Element") {
        const std::int32_t record = FindElement(f, c.element);
        if (record != JNOADR) {
            if (adds) database::DMADDO(set, directory, 0, f.memTable, record);
            if (removes) database::DMREMO(set, directory, 0, f.memTable, record);
            return;
        }
        // Reached when no element has the name. ReadOperand let it through only because a set of
        // that name exists, so the set number is valid here.
        const std::int32_t other = FindElementSet(f, c.element);
        if (adds) database::DMUNIO(set, other);
        if (removes) database::DMDIFF(set, other);
    } else if (c.option == "Set") {
        const std::int32_t other = FindElementSet(f, c.selectionName);
        if (adds) database::DMUNIO(set, other);
        if (removes) database::DMDIFF(set, other);
    } else if (c.option == "Group") {
        if (!adds && !removes) return;
        // The number of names from first to last, both ends included: 10 to 20 with step 5 gives
        // (20 + 5 - 10) / 5 = 3, that is 10, 15 and 20. With last 5, first 10 and step 1 the
        // result is -4, and the loop does not run.
        const std::int32_t tried = (c.last + c.step - c.first) / c.step;
        for (std::int32_t k = 0; k < tried; ++k) {
            std::array<char, 8> name{};
            // The number is turned into an 8-character text and looked up as an element name. Gaps
            // in the numbering are passed over without a message.
            environment::EFITXR(c.first + k * c.step, name, 8);
            const std::int32_t record = FindElement(f, std::string(name.data(), name.size()));
            if (record == JNOADR) continue;
            if (adds) database::DMADDO(set, directory, 0, f.memTable, record);
            if (removes) database::DMREMO(set, directory, 0, f.memTable, record);
        }
    } else if (c.option == "Volume") {
        KBSVOL(mode, c.box, set, directory, 0);
    } else if (c.option == "Element Type" || c.option == "With Material" || c.option == "With Thickness" ||
               c.option == "With SN Curve") {
        // The code tells KBMTYP which property to compare. The condition above admits four
        // options, so the last code stands for "With SN Curve".
        const std::string_view code = c.option == "Element Type"     ? "Typ"
                                      : c.option == "With Material"  ? "Mat"
                                      : c.option == "With Thickness" ? "Thc"
                                                                     : "Snc";
        std::int32_t s = 0;
        KBMTYP(code, mode, set, directory, 0, s);
        status = s != 0 ? 1 : 0;
    } else if (c.option == "Plane") {
        std::int32_t s = 0;
        KBSPLN(mode, set, directory, 0, s);
        status = s != 0 ? 1 : 0;
    } else if (FrameCriterionRoutine routine = FrameCriterion(c.option); routine != nullptr) {
        // Accept has already refused a frame criterion without a routine, so a null pointer here
        // means an option that is handled further down.
        std::int32_t s = 0;
        routine(mode, set, directory, 0, s);
        status = s != 0 ? 1 : 0;
    } else if (c.option == "Connected to node" || c.option == "Connected node") {
        std::int32_t s = 0;
        GSMJNT(mode, set, directory, 0, s);
        status = s != 0 ? 1 : 0;
    }
}

bool Known(const std::string& option) {
    // Accept turns away an option that is not listed here, so a new branch in Apply also needs an
    // entry. The array size has to grow with it.
    static constexpr std::array<std::string_view, 17> kOptions = {"All",
                                                                  "Element",
                                                                  "Current",
                                                                  "Set",
                                                                  "Group",
                                                                  "Plane",
                                                                  "Volume",
                                                                  "Element Type",
                                                                  "With Material",
                                                                  "With Thickness",
                                                                  "With SN Curve",
                                                                  "Connected to node",
                                                                  "Connected node",
                                                                  "Graphic Pick",
                                                                  "Window",
                                                                  "Line",
                                                                  "With Section"};
    for (std::string_view o : kOptions)
        if (o == option) return true;
    return false;
}

void Fill(const SelectionFields& f, int& status) {
    std::vector<char> names;
    std::int32_t n = 0;
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(f.setTable, database::JALLNX, record);
        if (record == JNOADR) break;
        const std::string name = SetName(f, record);
        // The default set is not offered. A set is offered only if a search by its name leads back
        // to this very record, since the dialog hands back a name and not a number.
        if (name == kDefaultSet || FindElementSet(f, name) != record) continue;
        // The names are stored end to end without separators, 8 characters each, so 3 sets give 24
        // characters and n = 3.
        names.insert(names.end(), name.begin(), name.end());
        ++n;
    }
    int st = 0;
    if (n > 0) {
        int stored = 0;
        ui::XSPTVC("ElementSet", names, 8, n, stored, st);
    } else {
        ui::AIUNDF("ElementSet", st);
    }
    status = 0;
    CountStep(f, TheElementSelection().lastSet, false);
}

// Holds the state the command found: afresh when a dialog opens, otherwise only when nothing is
// held yet (a set name given without the opening step).
void Hold(bool fresh) {
    ElementSelectionState& s = TheElementSelection();
    // Keeps the first values noted. A second set name given before the criterion is applied must
    // not overwrite them with the effects of the first.
    if (s.held && !fresh) return;
    database::DAGEIC("ELEMENTS SO FAR", s.heldCount);
    s.heldLastSet = s.lastSet;
    s.heldSelection = database::MEMSEL().selection;
    s.held = true;
}

// A refused criterion: the count, the last set used and the current selection go back to what
// the command found.
void PutBack() {
    ElementSelectionState& s = TheElementSelection();
    // Nothing is put back unless something is held. Since held is cleared at the end, a second
    // refusal without a new hold changes nothing.
    if (!s.held) return;
    database::DACHIC("ELEMENTS SO FAR", s.heldCount);
    s.lastSet = s.heldLastSet;
    database::MemberSelectionSet(s.heldSelection);
    s.held = false;
}

// The set of the name becomes the last one used and, without a current selection, the current.
void TakeSet(std::int32_t set) {
    if (set < 1) return;
    TheElementSelection().lastSet = set;
    // A current selection that already exists is not displaced.
    if (database::MEMSEL().selection < 1) database::MemberSelectionSet(set);
}

// A set name given in a dialog of the Select menu is taken, and its count written, only by the
// criterion applied to it: a command refused before that (a field out of its range) leaves the
// selection and ELEMENTS SO FAR as they were. Elsewhere (an element-name field) the name takes
// the set at once.
void Name(const SelectionFields& f, bool fromSelectMenu) {
    int st = 0;
    std::string name = ReadName("SetNam", st);
    if (name.empty()) name = kDefaultSet;
    const std::int32_t set = FindElementSet(f, name);
    // An unknown name is passed over without a message and before anything is held.
    if (set < 0 || fromSelectMenu) return;
    // Must come before TakeSet and CountStep, which overwrite the values held here.
    Hold(false);
    TakeSet(set);
    CountStep(f, set, false);
}

// The dialog is filled; as for a set name, a dialog of the Select menu leaves taking the set and
// writing its count to the criterion applied.
void Update(const SelectionFields& f, std::string_view action, bool fromSelectMenu) {
    ElementSelectionState& s = TheElementSelection();
    // Opening a dialog notes the present state afresh, even if an earlier dialog left something
    // held.
    Hold(true);
    int st = 0;
    ui::XSPALT("MemOpt", s.lastSet > 0 ? "Current" : "All", st);
    if (action.find("+Set") != std::string_view::npos) {
        // The name shown is that of the current selection, else of the last set used, else the
        // default. A selection number of 0 or below counts as none.
        const std::int32_t current = database::MEMSEL().selection;
        const std::string name = current > 0     ? SetName(f, current)
                                 : s.lastSet > 0 ? SetName(f, s.lastSet)
                                                 : kDefaultSet;
        ui::XSPTXT("SetNam", support::TrimBlank(name), st);
        // The default set need not exist yet. The lookup then gives -1, which TakeSet ignores.
        if (!fromSelectMenu) TakeSet(FindElementSet(f, name));
    }
    const auto& box = fatigue::TheApplicationState().modelBox;
    static constexpr std::array<std::string_view, 6> kKeys = {"LX", "HX", "LY", "HY", "LZ", "HZ"};
    for (std::size_t i = 0; i < kKeys.size(); ++i) ui::XSPREA(kKeys[i], box[i], st);
    if (fromSelectMenu) return;
    const std::int32_t set = database::MEMSEL().selection > 0 ? database::MEMSEL().selection : s.lastSet;
    CountStep(f, set, false);
}

// The order keeps a refusal free of side effects on the set: the inputs are read and checked
// first, and only then is a set created or emptied, the criterion applied and the count written.
void Accept(const SelectionFields& f, std::string_view action, bool fromSelectMenu, std::int32_t directory,
            int& status) {
    ElementSelectionState& s = TheElementSelection();
    int st = 0;
    bool firstSelection = false;
    ui::XSGLOG("FirstSelectn", firstSelection, st);
    std::array<char, 20> optionText{};
    optionText.fill(' ');
    ui::XSGALT("MemOpt", optionText, st);
    Criterion c;
    c.option = std::string(support::TrimBlank(std::string_view(optionText.data(), optionText.size())));
    // The mode.
    if (action.find("+Sel+Acc") != std::string_view::npos) {
        std::array<char, 12> word{};
        word.fill(' ');
        int ms = 0;
        ui::XSGTXT("MemInc", word, ms);
        const std::string m(support::TrimBlank(std::string_view(word.data(), word.size())));
        if (ms == 0 && (m == "Only" || m == "Include" || m == "Exclude" || m == "Intersection")) s.mode = m;
    } else if (action.find("+Include+Acc") != std::string_view::npos) {
        s.mode = "Include";
    } else if (action.find("+Exclude+Acc") != std::string_view::npos) {
        s.mode = "Exclude";
    } else if (action.find("+Only+Acc") != std::string_view::npos) {
        s.mode = "Only";
    } else if (action.find("+Intersect+Acc") != std::string_view::npos) {
        s.mode = "Intersection";
    }
    // A local copy, so that the change to "Only" for a first selection holds for this command and
    // is not remembered as the mode.
    std::string mode = s.mode;
    if (mode == "Include" && firstSelection && !fromSelectMenu) mode = "Only";
    // The selection set.
    std::string setName = kDefaultSet;
    if (action.find("+Set") != std::string_view::npos) {
        setName = ReadName("SetNam", st);
        if (setName.empty() || setName == std::string(8, ' ')) setName = kDefaultSet;
    }
    if (!Known(c.option)) {
        Message("KBSELE Option not implemented: " + c.option, 1);
        return;
    }
    // A known option whose routine is absent is refused before the operand is read, and the held
    // state goes back.
    if (IsFrameCriterion(c.option) && FrameCriterion(c.option) == nullptr) {
        support::KBCBMS(1, c.option, "");
        PutBack();
        status = 1;
        return;
    }
    // The set may not exist yet. It is created only after the operand was accepted, so a refused
    // command leaves no empty set behind.
    std::int32_t set = FindElementSet(f, setName);
    int operand = 0;
    ReadOperand(f, c, setName, mode, operand);
    if (operand != 0) {
        PutBack();
        status = 1;
        return;
    }
    // The criterion runs: what the command does from here on is its own.
    s.held = false;
    if (set > 0) {
        database::MemberSelectionSet(set);
        s.lastSet = set;
        // The set already holds the wanted elements. This has to return before the next step,
        // which would empty it.
        if (mode == "Only" && c.option == "Current") {
            CountStep(f, set, fromSelectMenu);
            return;
        }
        // Removes the elements so that the criterion, which adds for "Only", starts from nothing.
        if (mode == "Only") database::DMREMT(set, directory, 0, f.memTable);
    } else {
        set = -1;
        database::DMNEWS(set);
        // A number below 1 after the request means that no set could be made. The selection and
        // the last set used are not touched in that case.
        if (set < 1) {
            Message("KBSELE Error from DM: no room for the selection set " + std::string(support::TrimBlank(setName)),
                    2);
            status = 1;
            return;
        }
        // The new set is given the element table and then its name. FindElementSet searches by
        // both, so later commands find the set through these two steps.
        database::DMADDT(set, directory, 0, f.memTable);
        std::string name = Name8(setName);
        std::int32_t len = 8;
        database::DSCHR1(JPUT, f.setTable, set, f.setName, name, len);
        database::MemberSelectionSet(set);
        s.lastSet = set;
    }
    ui::XSPINT("ElementSet", 1, st);
    int applied = 0;
    Apply(f, c, mode, set, directory, applied);
    // The count is still written after a failing criterion, since the set may have been emptied or
    // created on the way.
    if (applied != 0) status = 1;
    CountStep(f, set, fromSelectMenu);
}

}  // namespace

// One state for the whole program, returned by reference; the steps of successive dialog commands
// share it.
ElementSelectionState& TheElementSelection() {
    static ElementSelectionState state;
    return state;
}

// Counts the elements of a set in the current directory. A set number below 1 or a missing element
// table gives 0.
std::int32_t SelectionSetCount(std::int32_t set) {
    if (set < 1) return 0;
    std::int32_t directory = 0, table = 0, field = 0;
    database::GETDIR(directory);
    if (!database::LookUpField("MEM.NAM", table, field)) return 0;
    std::int32_t complemented = 0, count = 0;
    database::DMQTYP(set, directory, 0, table, complemented, count);
    // A complemented set stands for the elements that are not listed in it, so the listed ones are
    // subtracted from the total: 500 element records and a count of 20 give 480.
    if (complemented == 0) return count;
    int records = 0, nref = 0, rs = 0;
    std::array<int, 3> highest{};
    interface_file::GNRC73("GELMNT1 ", records, highest, nref, rs);
    if (rs != 0) records = 0;
    return records - (count > 0 ? count : 0);
}

void KBSELE(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    // Sets the status for the open superelement and stays alive until this function returns. A
    // status other than 0 ends the command before any table is looked up.
    SuperelementCommand command(action, status);
    if (status != 0) return;
    const SelectionFields f = LookUp();
    if (!f.ok) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        Message("Error in dynamic allocation of arrays. Subroutine Kbsele", 2);
        status = 2;
        return;
    }
    std::int32_t directory = 0;
    database::GETDIR(directory);
    // True when the action begins with "Sel". Such a command leaves taking the set to the accept
    // step, which then also reports the count as a message.
    const bool fromSelectMenu = action.rfind("Sel", 0) == 0;
    // The parts are searched anywhere in the text and in this order, so the first match decides.
    // "Sel+Set+Upd" goes to Update, which in turn looks for "+Set".
    if (action.find("+Fil") != std::string::npos) {
        Fill(f, status);
    } else if (action.find("+Nam") != std::string::npos) {
        Name(f, fromSelectMenu);
    } else if (action.find("+Upd") != std::string::npos) {
        Update(f, action, fromSelectMenu);
    } else if (action.find("+Acc") != std::string::npos) {
        Accept(f, action, fromSelectMenu, directory, status);
    } else {
        Message("KBSELE Action not implemented: " + action, 1);
    }
}

// Tries the reserved names first, then an element, then a set. The status is 0 for a walk, the
// record for a single element and -1 when nothing can be selected.
void KBSELR(std::string_view nameText, std::int32_t& status) {
    status = 0;
    const std::string name = Name8(nameText);
    const SelectionFields f = LookUp();
    database::MemberSelection& m = database::MEMSEL();
    std::int32_t directory = 0;
    database::GETDIR(directory);
    // Set 0 together with the cursor at -1 and the loop switched on stands for a walk over the
    // whole model.
    auto walkAll = [] {
        database::MemberSelectionSet(0);
        database::MemberSelectionCursor(-1);
        database::MemberSelectionLoop(true);
    };
    // Makes the set current, sorts it on the element name with the key routine given, and then
    // opens it for the element table. The sorting comes before the opening, so the walk follows
    // the sorted order.
    auto walkSet = [&](std::int32_t set) {
        database::MemberSelectionSet(set);
        database::DMSORT(set, directory, 0, f.memTable, 2, true, 0, &environment::EFNKEY, f.memName);
        database::DMOPEN(set);
        database::DMITYP(set, f.memTable);
        database::MemberSelectionLoop(true);
        status = 0;
    };
    // The reserved words are compared right-justified to 8 characters, blanks in front included.
    // "ALL" given left-justified does not match below and is looked up as an element or set name.
    if (name == "        " || name == " CURRENT" || name == " Current") {
        // 0 means that nothing has been chosen: the default set is taken if it exists, otherwise
        // the whole model. A negative value means that an earlier choice failed and is handled
        // further down.
        if (m.selection == 0) {
            const std::int32_t set = f.ok ? FindElementSet(f, kDefaultSet) : -1;
            if (set < 0) {
                walkAll();
                return;
            }
            walkSet(set);
            return;
        }
        if (m.selection > 0) {
            walkSet(m.selection);
            return;
        }
        // For a hotspot check a missing element selection is accepted, and the status stays 0.
        if (support::TrimBlank(fatigue::TheRunState().CheckKind) == "HOTSPOT") return;
        Message("A Selection of Elements is not defined.", 1);
        status = -1;
        return;
    }
    if (name == "     ALL" || name == "     All") {
        walkAll();
        return;
    }
    // An element takes precedence over a set of the same name, as in the selection dialogs.
    const std::int32_t record = f.ok ? FindElement(f, name) : JNOADR;
    if (record != JNOADR) {
        database::MemberSelectionCursor(record);
        // The loop is switched off because the cursor already stands on the one element wanted.
        database::MemberSelectionLoop(false);
        status = record;
        return;
    }
    const std::int32_t set = f.ok ? FindElementSet(f, name) : -1;
    if (set > 0) {
        walkSet(set);
        return;
    }
    support::MSGPUT("Element $$$$$$$$ does not exist.");
    support::MSGITX(name);
    support::MSGUSE(1);
    // Marks the selection as undefined. A later " CURRENT" then reports this instead of falling
    // back to the default set or the whole model, as it would for 0.
    database::MemberSelectionSet(-1);
    status = -1;
}

}  // namespace kalbro::application
