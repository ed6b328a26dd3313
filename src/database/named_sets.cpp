// Named sets of database records: one record of the table DM per set, its members (or, for a
// complemented set, its exclusions) in an object tree and an optional sort order in a sort tree.
// Three module-wide slots hold the open sets and serve as a cache for the set of one operation.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "database/database_kernel.h"
#include "database/database_records.h"
#include "database/named_sets.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/module_banners.h"
#include "support/messages/system_error.h"

namespace kalbro::database {
namespace {

// This also limits the sets in use at one time, including those held for a single operation:
// DMUNIO and DMDIFF need two slots for two different sets.
constexpr std::int32_t kSlots = 3;
constexpr std::int32_t kMaxSortValues = 10;
// Sort values are kept above the start key of the tree walk.
constexpr std::int64_t kLowestSortValue = -2147483645;

// Numbers of the table DM and its fields, set by DMINIT. With table 0 DMNEWS creates nothing and
// DMFNAM finds nothing, while Read stops the program.
struct DmFields {
    std::int32_t table = 0, ntyp = 0, typs = 0, idir = 0, idr2 = 0, narr = 0, cmpl = 0, tyid = 0, btre = 0, sbtr = 0,
                 styp = 0, nkey = 0, ubtr = 0, utyp = 0, nam = 0;
};

DmFields& D() {
    static DmFields d;
    return d;
}

// Working copy of one set's record together with the position of its walk. Changes to members go
// to the record at once; the number of types is written once more on release.
struct Slot {
    // -1 marks a free slot, which is why DMOPEN refuses a set of -1.
    std::int32_t set = -1;
    bool loaded = false;
    std::int32_t ntypes = 0;
    // 1 when the fields of the entry are loaded, 0 when the entry has yet to be handed out by
    // DMNXTY or loaded by Ensure.
    std::int32_t current = 0;
    std::int32_t type = 0, dir = 0, sub = 0;
    // True when the object tree lists what is not in the set. The record stores this the other way
    // round from what one may expect: 0 for complemented, -1 for plain.
    bool complemented = false;
    // A tree root of -1 means that there is no tree. narr counts the identifiers in the object
    // tree, which are exclusions when the set is complemented.
    std::int32_t tyid = 0, btre = -1, sbtr = -1, styp = 0, nkey = 0, ubtr = -1, utyp = 0, narr = 0;
    bool sorted = false;
    // Identifier handed out last by the plain or the complemented walk, -1 before the first one.
    std::int32_t last = -1;
    std::int32_t nextExcluded = -1;
    std::int32_t passed = 1;
    // Sort values and, in sortTie, the tie of the member handed out last; the sorted walk
    // continues from them.
    std::array<std::int32_t, kMaxSortValues> sortKey{};
    std::array<std::int32_t, kMaxSortValues> sortKeyOut{};
    std::int32_t sortTie = 0;
    bool ended = false;  // the walk has handed out its last member
};

std::array<Slot, kSlots>& Slots() {
    static std::array<Slot, kSlots> slots;
    return slots;
}

void Say(std::string_view text) {
    support::MSGPUT(text);
    support::MSGUSE(-1);
}

[[noreturn]] void Damaged(std::int32_t set, std::string_view what) {
    support::MSGPUT("DM: Damaged set record $$$$$$$$$$$$ in the model database:");
    support::MSGIIN(set);
    support::MSGPUT(what);
    support::MSGUSE(5);
    InternalStop();
}

// The stored fields of a set, checked.
SetFields Read(std::int32_t set) {
    const DmFields& d = D();
    SetFields s;
    if (d.table <= 0 || !DSRECQ(set, d.table)) Damaged(set, "The set is not a record of DM");
    DSINT6(JGET, d.table, set, d.ntyp, s.ntyp, d.typs, s.typs, d.idir, s.idir, d.idr2, s.idr2, d.narr, s.narr, d.cmpl,
           s.cmpl);
    DSINT6(JGET, d.table, set, d.tyid, s.tyid, d.btre, s.btre, d.sbtr, s.sbtr, d.styp, s.styp, d.nkey, s.nkey, d.ubtr,
           s.ubtr);
    DSINT1(JGET, d.table, set, d.utyp, s.utyp);
    // The count becomes the length of spans over arrays of kMaxSortValues elements, so a larger
    // one would reach past their end.
    if (s.nkey < 0 || s.nkey > kMaxSortValues) Damaged(set, "Number of sort values out of range");
    if (s.ntyp != 0 && s.ntyp != 1) Damaged(set, "Number of types out of range");
    // Tested only when there is an entry, because DMNEWS leaves this field unwritten and DMADDT is
    // the first to set it.
    if (s.ntyp == 1 && s.narr < 0) Damaged(set, "Number of objects out of range");
    return s;
}

void Write(std::int32_t set, std::int32_t field, std::int32_t value) { DSINT1(JPUT, D().table, set, field, value); }

Slot* Holding(std::int32_t set) {
    for (Slot& s : Slots())
        if (s.set == set && set != -1) return &s;
    return nullptr;
}

void DMCACH(Slot& s) {
    s.ntypes = Read(s.set).ntyp;
    s.loaded = true;
}

// The slot is reset as a whole, so nothing of a former walk carries over, and current 0 lets the
// next DMNXTY deliver the entry.
void DMTAKE(std::int32_t set, Slot& s) {
    s = Slot{};
    s.set = set;
    DMCACH(s);
    s.type = 0;
    s.current = 0;
    s.sbtr = -1;
    s.styp = 0;
}

// The slot's number of types is written over the one in the record, so code that changes the
// record's number while a slot is held must change ntypes as well.
void DMRELS(Slot& s) {
    if (s.loaded && s.set != -1) Write(s.set, D().ntyp, s.ntypes);
    s = Slot{};
}

// Finds the slot of the set or takes a free one; nullptr after "TOO MANY OPEN SETS".
Slot* DMSLOT(std::int32_t set, bool& taken) {
    taken = false;
    if (Slot* s = Holding(set)) return s;
    for (Slot& s : Slots()) {
        if (s.set == -1) {
            DMTAKE(set, s);
            taken = true;
            return &s;
        }
    }
    Say("TOO MANY OPEN SETS");
    return nullptr;
}

// Frees the slot at the end of an operation when the operation took it.
struct SlotUse {
    Slot* slot = nullptr;
    bool taken = false;
    // Operations may nest on one set: while DMUNIO holds the first set, the SlotUse in DMADDO
    // finds it held, gets taken as false and leaves the slot to DMUNIO.
    explicit SlotUse(std::int32_t set) { slot = DMSLOT(set, taken); }
    ~SlotUse() {
        if (slot != nullptr && taken) DMRELS(*slot);
    }
    // A copy would release the slot a second time, when it might already hold another set.
    SlotUse(const SlotUse&) = delete;
    SlotUse& operator=(const SlotUse&) = delete;
};

// Loads the entry and starts its walk afresh; called in the middle of a walk, it goes back to the
// first member.
void DMLTYP(Slot& s) {
    const SetFields f = Read(s.set);
    s.type = f.typs;
    s.dir = f.idir;
    s.sub = f.idr2;
    s.narr = f.narr;
    s.complemented = f.cmpl == 0;
    s.tyid = f.tyid;
    s.nkey = f.nkey;
    s.btre = f.btre;
    s.sbtr = f.sbtr;
    s.styp = f.styp;
    s.ubtr = f.ubtr;
    s.utyp = f.utyp;
    s.last = -1;
    s.nextExcluded = -1;
    s.passed = 1;
    s.current = 1;
    s.sortTie = 0;
    s.ended = false;
    // The sort types written by DMSORT, 3 for ascending and 5 for descending, are odd, and 0
    // stands for unsorted.
    s.sorted = (f.styp % 2) != 0;
    s.sortKey.fill(kStartKey);
}

// With the wildcard a dir of -1 accepts the entry whatever its dir and sub are, but the type must
// still agree. For an entry with dir 5, sub 0 and type 3, a request of -1, 9, 3 matches with the
// wildcard only.
bool Matches(const SetFields& f, std::int32_t dir, std::int32_t sub, std::int32_t type, bool wildcard) {
    if (f.ntyp < 1 || f.typs != type) return false;
    if (wildcard && dir == -1) return true;
    return f.idir == dir && f.idr2 == sub;
}

// Makes sure the slot holds the set's entry (cached, or loaded from the stored fields).
void Ensure(Slot& s) {
    const SetFields f = Read(s.set);
    // An entry that is already loaded is left alone, so adding or removing an object does not
    // restart a walk in progress.
    if (s.current == 1 && s.type == f.typs && s.dir == f.idir && s.sub == f.idr2) return;
    DMLTYP(s);
}

// Drops the sort order, since the sort tree no longer agrees with the set once its membership has
// changed.
void DMUNSR(Slot& s) {
    // A sort type of 0 in the slot may just mean that nothing was loaded, as after DMTAKE, so the
    // record is asked before the work is skipped.
    if (s.styp == 0) {
        const SetFields f = Read(s.set);
        if (f.styp == 0 && f.sbtr == -1 && f.ubtr == -1) return;
        s.styp = f.styp;
        s.sbtr = f.sbtr;
        s.ubtr = f.ubtr;
    }
    s.sorted = false;
    if (s.sbtr != -1) D1BFRE(s.sbtr);
    if (s.ubtr != -1) D1BFRE(s.ubtr);
    const DmFields& d = D();
    // The roots are cleared in the record and in the slot; one left in either place would make a
    // later call free the same tree again.
    Write(s.set, d.sbtr, -1);
    Write(s.set, d.styp, 0);
    Write(s.set, d.ubtr, -1);
    Write(s.set, d.utyp, 0);
    s.sbtr = -1;
    s.styp = 0;
    s.ubtr = -1;
    s.utyp = 0;
}

void DMNOBJ(Slot& s) {
    // An empty tree left by earlier removals is deleted rather than left behind.
    if (s.btre != -1) D1BFRE(s.btre);
    std::int32_t root = -1;
    D1BNEW(0, 1, root);
    s.btre = root;
    Write(s.set, D().btre, root);
}

// The complement flag is not touched: without listed objects a plain set is empty, while a
// complemented one covers the whole table of its type.
void DMFOBJ(Slot& s) {
    if (s.btre != -1) D1BFRE(s.btre);
    s.btre = -1;
    s.narr = 0;
    Write(s.set, D().narr, 0);
    Write(s.set, D().btre, -1);
}

// With no change in the count the membership is the same as before, so adding an object that is
// already there keeps the sort order.
void ChangeCount(Slot& s, std::int32_t delta) {
    if (delta == 0) return;
    s.narr += delta;
    Write(s.set, D().narr, s.narr);
    DMUNSR(s);
}

bool InTree(std::int32_t root, std::int32_t identifier) {
    if (root == -1) return false;
    std::int32_t node = 0, position = 0;
    bool found = false;
    const std::array<std::int32_t, 1> key = {identifier};
    D1BFND(root, key, 0, node, position, found);
    return found;
}

void DMALLT(std::int32_t set, std::int32_t dir, std::int32_t sub, std::int32_t type) {
    SlotUse use(set);
    if (use.slot == nullptr) return;
    const SetFields f = Read(set);
    if (!Matches(f, dir, sub, type, true)) return;
    Slot& s = *use.slot;
    Ensure(s);
    // The listed objects have to go before the flag changes, because under the complement they
    // would turn into exclusions.
    DMFOBJ(s);
    DMUNSR(s);
    Write(set, D().cmpl, 0);
    s.complemented = true;
}

}  // namespace

void DMINIT(std::string_view mode) {
    DmFields& d = D();
    // Trailing blanks are cut: in "INIT" followed by four blanks the last other character is at
    // index 3, so 4 characters remain. For an all-blank mode npos + 1 wraps to 0 and nothing
    // remains.
    const std::string_view m = mode.substr(0, std::min<std::size_t>(mode.size(), mode.find_last_not_of(' ') + 1));
    if (m == "INIT") {
        d = DmFields{};
        DSTAB(d.table, "DM", JINIT, "DS implementation of set");
        auto field = [](std::int32_t& id, std::string_view name, std::string_view text) {
            std::int32_t iktab = JNONE;
            id = 0;
            DSFLD(id, name, JIVAR, iktab, JNONE, JNONE, JNONE, text);
        };
        field(d.ntyp, "DM.DMNTYP", "Number of types in the set");
        field(d.typs, "DM.DMTYPS", "Object type");
        field(d.idir, "DM.DMIDIR", "Object directory");
        field(d.idr2, "DM.DMIDR2", "Object directory sub-identificator");
        field(d.narr, "DM.DMNARR", "Number of objects");
        field(d.cmpl, "DM.DMCMPL", "Complement");
        field(d.tyid, "DM.DMTYID", "Internal ident of typ/dir/dir2");
        field(d.btre, "DM.DMBTRE", "B-Tree for objects");
        field(d.sbtr, "DM.DMSBTR", "Sort B-tree");
        field(d.styp, "DM.DMSTYP", "Sort type variable");
        field(d.nkey, "DM.DMNKEY", "Number of values in sort key");
        field(d.ubtr, "DM.DMUBTR", "Update B-tree");
        field(d.utyp, "DM.DMUTYP", "Update type");
        std::int32_t iktab = 0;
        d.nam = 0;
        DSFLD(d.nam, "SET.NAM", JCKEY, iktab, 100, JNONE, 8, "Name of Set.");
    } else {
        std::int32_t t = 0;
        d = DmFields{};
        // The numbers start at 0 and a name that is not found leaves its number there; without DM
        // the fields are not looked up at all.
        d.table = LookUpTable("DM");
        if (d.table != 0)
            LookUpFields({{"DM.DMNTYP", &d.ntyp},
                          {"DM.DMTYPS", &d.typs},
                          {"DM.DMIDIR", &d.idir},
                          {"DM.DMIDR2", &d.idr2},
                          {"DM.DMNARR", &d.narr},
                          {"DM.DMCMPL", &d.cmpl},
                          {"DM.DMTYID", &d.tyid},
                          {"DM.DMBTRE", &d.btre},
                          {"DM.DMSBTR", &d.sbtr},
                          {"DM.DMSTYP", &d.styp},
                          {"DM.DMNKEY", &d.nkey},
                          {"DM.DMUBTR", &d.ubtr},
                          {"DM.DMUTYP", &d.utyp},
                          {"SET.NAM", &d.nam}},
                         t);
    }
    // The slots are emptied without DMRELS, whose write would combine addresses taken under the
    // former state with the new field numbers.
    for (Slot& s : Slots()) s = Slot{};
}

// If no record can be created, the argument keeps the caller's value. The new set has no type
// until DMADDT, and its roots must be -1 from the start because any other value is later taken for
// a tree to free.
void DMNEWS(std::int32_t& set) {
    const DmFields& d = D();
    std::int32_t address = JNOADR, st = 0;
    if (d.table <= 0) return;
    DSRECN(d.table, address, st);
    if (st != 0) return;
    set = address;
    std::int32_t zero = 0, none = -1;
    DSINT4(JPUT, d.table, set, d.ntyp, zero, d.btre, none, d.sbtr, none, d.ubtr, none);
}

SetFields DMFields(std::int32_t set) { return Read(set); }

bool DMHTYP(std::int32_t set, std::int32_t type) {
    const SetFields f = Read(set);
    return f.ntyp > 0 && f.typs == type;
}

// The set must be held in a slot, and dir and sub are compared as they are: -1 is no wildcard
// here.
bool DMHENT(std::int32_t set, std::int32_t dir, std::int32_t sub, std::int32_t type) {
    if (Holding(set) == nullptr) {
        Say("SET NOT OPEN");
        return false;
    }
    return Matches(Read(set), dir, sub, type, false);
}

// True for a complemented set without exclusions. One with exclusions gives false, so callers then
// go through its members.
bool DMQALL(std::int32_t set, std::int32_t dir, std::int32_t sub, std::int32_t type) {
    if (Holding(set) == nullptr) {
        Say("SET NOT OPEN");
        return false;
    }
    const SetFields f = Read(set);
    return Matches(f, dir, sub, type, false) && f.cmpl == 0 && f.narr == 0;
}

void DMFNAM(std::string_view name, std::int32_t type, std::int32_t& set, bool& found) {
    found = false;
    const DmFields& d = D();
    if (d.table <= 0 || d.nam <= 0) return;
    std::int32_t count = 0;
    DSNREC(d.table, count);
    if (count <= 0) return;
    std::string n(name.substr(0, std::min<std::size_t>(name.size(), 8)));
    n.resize(8, ' ');
    std::int32_t position = 0, address = JNOADR;
    DSKEYC(d.table, d.nam, n, position, address);
    // The first record of that name is returned even when no set of the wanted type follows, so
    // callers must look at found and not at the address.
    set = address;
    if (address == JNOADR) return;
    // Several sets may share a name. Equal keys are neighbours in key order, so the search moves
    // on from the first hit until the type fits, the name differs or the index ends.
    for (std::int32_t q = position; q >= 1 && q <= count; ++q) {
        std::int32_t record = JNOADR;
        DSADIX(d.table, d.nam, JFORWD, q, record);
        if (record == JNOADR) return;
        std::string stored(8, ' ');
        std::int32_t len = 0;
        DSCHR1(JGET, d.table, record, d.nam, std::span<char>(stored.data(), stored.size()), len);
        if (stored != n) return;
        if (DMHTYP(record, type)) {
            set = record;
            found = true;
            return;
        }
    }
}

// Gives a set its single entry, at first plain and empty: complement flag -1, count 0 and no
// trees.
void DMADDT(std::int32_t set, std::int32_t dir, std::int32_t sub, std::int32_t type) {
    SlotUse use(set);
    const SetFields f = Read(set);
    if (f.ntyp > 0) {
        support::MSGPUT("DS SET MODULE HANDLES ONLY ONE DATATYPE IN THE SET");
        support::MSGSYS("DMADDT");
    }
    const DmFields& d = D();
    std::int32_t one = 1, t = type, di = dir, su = sub, zero = 0, minus = -1;
    DSINT6(JPUT, d.table, set, d.ntyp, one, d.typs, t, d.idir, di, d.idr2, su, d.narr, zero, d.cmpl, minus);
    DSINT6(JPUT, d.table, set, d.tyid, one, d.btre, minus, d.sbtr, minus, d.styp, zero, d.nkey, zero, d.ubtr, minus);
    DSINT1(JPUT, d.table, set, d.utyp, zero);
    if (use.slot != nullptr) {
        // Otherwise DMRELS would write the old number 0 over the 1 just stored. current 0 makes
        // the next user load the new fields.
        use.slot->ntypes = 1;
        use.slot->current = 0;
    }
}

// The members go but the entry stays: afterwards this is a plain, empty set that still has its
// type.
void DMREMT(std::int32_t set, std::int32_t dir, std::int32_t sub, std::int32_t type) {
    SlotUse use(set);
    if (use.slot == nullptr) return;
    const SetFields f = Read(set);
    if (!Matches(f, dir, sub, type, true)) return;
    Slot& s = *use.slot;
    Ensure(s);
    // The test of the root also catches the empty tree that remains when the last object was
    // removed and the count is already 0.
    if (s.narr > 0 || s.btre != -1) {
        DMFOBJ(s);
        DMUNSR(s);
    }
    Write(set, D().cmpl, -1);
    s.complemented = false;
}

// The answer is -1 for complemented and 0 for plain, the reverse of the stored flag. For a
// complemented set the count is the number of exclusions, not of members.
void DMQTYP(std::int32_t set, std::int32_t dir, std::int32_t sub, std::int32_t type, std::int32_t& complemented,
            std::int32_t& count) {
    complemented = 0;
    count = 0;
    if (const Slot* s = Holding(set);
        s != nullptr && s->current == 1 && s->type == type && s->dir == dir && s->sub == sub) {
        complemented = s->complemented ? -1 : 0;
        count = s->narr;
        return;
    }
    const SetFields f = Read(set);
    if (!Matches(f, dir, sub, type, false)) return;
    complemented = f.cmpl == 0 ? -1 : 0;
    count = f.narr;
}

// Adding to a complemented set means taking the object off the exclusions. With records 10, 20 and
// 30 and 20 excluded, adding 20 lowers the count from 1 to 0, and adding 10 finds nothing to
// delete.
void DMADDO(std::int32_t set, std::int32_t dir, std::int32_t sub, std::int32_t type, std::int32_t identifier) {
    SlotUse use(set);
    if (use.slot == nullptr) return;
    const SetFields f = Read(set);
    if (f.ntyp < 1 || f.typs != type) return;
    // An entry exists at this point, so DMADDT issues its message that a set holds one datatype
    // only.
    if (dir != -1 && (f.idir != dir || f.idr2 != sub)) DMADDT(set, dir, sub, type);
    Slot& s = *use.slot;
    Ensure(s);
    const std::array<std::int32_t, 1> key = {identifier};
    std::int32_t delta = 0;
    if (s.complemented) {
        if (s.narr > 0 && s.btre != -1) {
            std::int32_t tie = 0, removed = 0;
            D1BDEL(s.btre, key, tie, removed);
            delta = removed;
        }
    } else {
        if (s.narr == 0) DMNOBJ(s);
        // Reached with -1 when no tree could be created; count and sort order then stay as they
        // were.
        if (s.btre == -1) return;
        std::int32_t inserted = 0;
        D1BPUT(s.btre, key, identifier, inserted);
        delta = inserted;
    }
    ChangeCount(s, delta);
}

// The mirror image of DMADDO: a plain set loses the object from its tree, while a complemented set
// gains it as an exclusion, which may need a new tree.
void DMREMO(std::int32_t set, std::int32_t dir, std::int32_t sub, std::int32_t type, std::int32_t identifier) {
    SlotUse use(set);
    if (use.slot == nullptr) return;
    const SetFields f = Read(set);
    if (!Matches(f, dir, sub, type, true)) return;
    Slot& s = *use.slot;
    Ensure(s);
    const std::array<std::int32_t, 1> key = {identifier};
    std::int32_t delta = 0;
    if (s.complemented) {
        if (s.narr == 0) DMNOBJ(s);
        if (s.btre == -1) return;
        std::int32_t inserted = 0;
        D1BPUT(s.btre, key, identifier, inserted);
        delta = inserted;
    } else if (s.narr > 0 && s.btre != -1) {
        std::int32_t tie = 0, removed = 0;
        D1BDEL(s.btre, key, tie, removed);
        delta = removed;
    }
    ChangeCount(s, delta);
}

// The slot stays taken until DMCLOS. The walk has no position yet, so DMNXTY or DMITYP must come
// before DMNEXT.
void DMOPEN(std::int32_t set) {
    if (set == -1) return Say("CANNOT OPEN NONE-SET");
    if (Holding(set) != nullptr) return Say("SET ALREADY OPENED");
    for (Slot& s : Slots()) {
        if (s.set == -1) {
            DMTAKE(set, s);
            return;
        }
    }
    Say("TOO MANY OPENED SETS");
}

// Sets the walk to the first member, also when it was already under way. If the set has no entry
// of the type, current 0 makes the next DMNEXT return -1 at once.
void DMITYP(std::int32_t set, std::int32_t type) {
    Slot* s = Holding(set);
    if (s == nullptr) return Say("SET NOT OPEN");
    const SetFields f = Read(set);
    if (f.ntyp > 0 && f.typs == type) {
        DMLTYP(*s);
        return;
    }
    s->type = -1;
    s->dir = -1;
    s->sub = -1;
    s->narr = 0;
    s->complemented = false;
    s->current = 0;
}

// Hands out one member per call and identifier -1 at the end. The type tells other cases apart: it
// is 0 when the walk has no position and -1 when the set is not open.
void DMNEXT(std::int32_t set, std::int32_t& dir, std::int32_t& sub, std::int32_t& type, std::int32_t& identifier) {
    Slot* p = Holding(set);
    if (p == nullptr) {
        Say("SET NOT OPEN");
        dir = sub = type = identifier = -1;
        return;
    }
    Slot& s = *p;
    if (s.current == 0) {
        identifier = -1;
        dir = -1;
        sub = -1;
        type = 0;
        return;
    }
    dir = s.dir;
    sub = s.sub;
    type = s.type;
    identifier = -1;
    // Without this test a complemented walk would look beyond its last record again and hand out
    // records created in the meantime.
    if (s.ended) return;
    if (s.sorted) {
        if (s.sbtr == -1) return;
        const std::span<std::int32_t> key(s.sortKey.data(), static_cast<std::size_t>(s.nkey));
        // Key and tie together mark the place in the sort tree, and both move on only after a hit.
        // With the key alone, members with equal sort values could not be told apart.
        std::int32_t object = -1, found = 0, tie = s.sortTie;
        D1BNXT(s.sbtr, key, tie, std::span<std::int32_t>(s.sortKeyOut.data(), static_cast<std::size_t>(s.nkey)), object,
               found);
        if (found == 0) {
            s.ended = true;
            return;
        }
        identifier = object;
        s.sortTie = tie;
        std::copy_n(s.sortKeyOut.begin(), s.nkey, s.sortKey.begin());
        return;
    }
    if (s.complemented) {
        // Every record of the type's table in creation order, less the records the object tree
        // lists. Membership is tested record by record: records that reuse deleted space can
        // have lower addresses than older ones, so the two orders cannot be merged.
        std::int32_t record = s.last == -1 ? JNOADR : s.last;
        for (;;) {
            DSADAD(s.type, JALLNX, record);
            if (record == JNOADR) {
                s.ended = true;
                return;
            }
            if (s.narr > 0 && InTree(s.btre, record)) continue;
            s.last = record;
            identifier = record;
            return;
        }
    }
    // passed starts at 1, so with two members it is 3 after the second, and the walk ends without
    // another search in the tree.
    if (s.passed > s.narr || s.btre == -1) return;
    // The identifier handed out last is the search key; its initial -1 lies ahead of all
    // identifiers from 0 up.
    const std::array<std::int32_t, 1> key = {s.last};
    std::array<std::int32_t, 1> out = {0};
    std::int32_t object = -1, found = 0, tie = 0;
    D1BNXT(s.btre, key, tie, out, object, found);
    if (found == 0) {
        s.ended = true;
        return;
    }
    identifier = object;
    s.last = object;
    s.passed += 1;
}

void DMCLOS(std::int32_t set) {
    Slot* s = Holding(set);
    if (s == nullptr) return Say("SET NOT OPEN");
    DMRELS(*s);
}

// Delivers the entry once and -1 after that, which ends a caller's loop over types. It also sets
// the walk to the first member, so DMNEXT can follow directly.
void DMNXTY(std::int32_t set, std::int32_t& dir, std::int32_t& sub, std::int32_t& type) {
    Slot* s = Holding(set);
    dir = sub = type = -1;
    if (s == nullptr) return Say("SET NOT OPEN");
    if (s->current == 1) return;  // the one entry was already taken
    const SetFields f = Read(set);
    if (f.ntyp < 1) return;
    DMLTYP(*s);
    dir = s->dir;
    sub = s->sub;
    type = s->type;
}

void DMNXDR(std::int32_t set, std::int32_t& dir, std::int32_t& sub) {
    dir = sub = -1;
    if (Holding(set) == nullptr) return Say("SET NOT OPEN");
    // A set holds one entry of its type: there is never a further one.
}

void DMUNIO(std::int32_t first, std::int32_t second) {
    SlotUse use(first);
    if (use.slot == nullptr) return;
    if (Read(first).ntyp > 0) {
        Ensure(*use.slot);
        DMUNSR(*use.slot);
    }
    // Noted before DMOPEN, so that a set the caller already had open is not closed at the end.
    const bool opened = Holding(second) == nullptr;
    DMOPEN(second);
    if (Holding(second) == nullptr) return;
    std::int32_t dir = -1, sub = -1, type = -1;
    DMNXTY(second, dir, sub, type);
    while (type != -1) {
        while (dir != -1) {
            // A second set that covers its whole table is passed on as a complement flag. One with
            // exclusions is walked instead, and its remaining records are added one by one.
            if (DMQALL(second, dir, sub, type)) {
                DMALLT(first, dir, sub, type);
            } else {
                if (!DMHENT(first, dir, sub, type)) DMADDT(first, dir, sub, type);
                for (;;) {
                    std::int32_t d2 = 0, s2 = 0, t2 = 0, id = -1;
                    DMNEXT(second, d2, s2, t2, id);
                    if (id == -1) break;
                    DMADDO(first, d2, s2, t2, id);
                }
            }
            DMNXDR(second, dir, sub);
        }
        DMNXTY(second, dir, sub, type);
    }
    if (opened) DMCLOS(second);
}

void DMDIFF(std::int32_t first, std::int32_t second) {
    SlotUse use(first);
    if (use.slot == nullptr) return;
    const bool opened = Holding(second) == nullptr;
    DMOPEN(second);
    if (Holding(second) == nullptr) return;
    std::int32_t dir = -1, sub = -1, type = -1;
    DMNXTY(first, dir, sub, type);
    while (type != -1) {
        DMUNSR(*use.slot);
        // If the second set covers everything, the first is emptied in one step. Otherwise the
        // second set's members, whether listed or left over by its exclusions, are removed singly.
        if (DMQALL(second, dir, sub, type)) {
            DMREMT(first, dir, sub, type);
        } else {
            // Starts the second set at its first member for this type; if it has no such type, the
            // loop ends at once and the first set loses nothing.
            DMITYP(second, type);
            for (;;) {
                std::int32_t d2 = 0, s2 = 0, t2 = 0, id = -1;
                DMNEXT(second, d2, s2, t2, id);
                if (id == -1) break;
                DMREMO(first, d2, s2, t2, id);
            }
            std::int32_t d3 = -1, s3 = -1;
            DMNXDR(second, d3, s3);
        }
        DMNXTY(first, dir, sub, type);
    }
    if (opened) DMCLOS(second);
}

void DMSORT(std::int32_t set, std::int32_t dir, std::int32_t sub, std::int32_t type, std::int32_t nkeys, bool ascending,
            std::int32_t /*ignored*/, const SetKeyRoutine& routine, std::int32_t user) {
    // A larger number would overrun the array of values and would also fail the check in Read once
    // it was stored.
    if (nkeys < 1 || nkeys > kMaxSortValues || !routine) return;
    SlotUse use(set);
    if (use.slot == nullptr) return;
    Slot& s = *use.slot;
    const SetFields f = Read(set);
    if (!Matches(f, dir, sub, type, true)) return;
    // A set that is open and positioned at the entry keeps its order: callers sort before they
    // open.
    if (!use.taken && s.current == 1 && s.type == f.typs) return;
    DMLTYP(s);
    // An order already stored is kept, even if another direction or routine is asked for. Past
    // this line the set counts as unsorted, so DMNEXT below reads the members themselves and not
    // the sort tree being filled.
    if (s.sorted) return;
    if (s.sbtr != -1) D1BFRE(s.sbtr);
    std::int32_t root = -1;
    D1BNEW(1, nkeys, root);
    if (root == -1) return;
    s.sbtr = root;
    Write(set, D().sbtr, root);
    std::array<std::int32_t, kMaxSortValues> values{};
    for (;;) {
        std::int32_t d2 = 0, s2 = 0, t2 = 0, id = -1;
        DMNEXT(set, d2, s2, t2, id);
        if (id == -1) break;
        // Values that the routine leaves unset count as 0 instead of carrying over from the member
        // before.
        values.fill(0);
        routine(d2, s2, t2, id, user, std::span<std::int32_t>(values.data(), static_cast<std::size_t>(nkeys)));
        for (std::int32_t i = 0; i < nkeys; ++i) {
            // Negated in 64 bits and kept above the walk's start key, so that no member is lost.
            std::int64_t v = values[static_cast<std::size_t>(i)];
            if (!ascending) v = -v;
            // In descending order 2147483647 becomes -2147483647 and is raised to -2147483645,
            // while -2147483648 becomes 2147483648 and is lowered to 2147483647. Members made
            // equal in this way are kept apart by the tie.
            v = std::clamp<std::int64_t>(v, kLowestSortValue, 2147483647);
            values[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(v);
        }
        std::int32_t inserted = 0;
        D1BPUT(root, std::span<const std::int32_t>(values.data(), static_cast<std::size_t>(nkeys)), id, inserted);
    }
    const std::int32_t styp = ascending ? 3 : 5;
    Write(set, D().sbtr, root);
    // The sort type is stored after the last insertion; until then the record counts as unsorted
    // and a half-filled tree is not walked.
    Write(set, D().styp, styp);
    Write(set, D().nkey, nkeys);
    s.styp = styp;
    s.nkey = nkeys;
    // The loop above has used up the walk. With 0 the next DMNXTY or DMITYP loads the entry again,
    // this time with its sort order.
    s.current = 0;
}

// The date is that of the compilation of this module, since __DATE__ is replaced at compile time.
void VERSION_DM(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
                std::span<char> remarks, std::span<char> date) {
    support::BannerFill("DM", "Set module of the model database", "1.0-01", __DATE__, name, subtitle, version, update,
                        remarks, date);
}

}  // namespace kalbro::database
