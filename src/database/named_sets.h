// Named sets of database records (table DM), their key-sort B-trees (table D1BTRE) and the
// member selection of checks and prints.
//
// A set holds records of one type (a table number) of one directory: either a list of members
// or, complemented, every record of the type except a list of exclusions, and optionally a sort
// order computed by a routine of the caller. Sets, entries and trees are records of the model
// database and last with it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace kalbro::database {

// ---- Key-sort B-tree ----------------------------------------------------------------------
inline constexpr std::int32_t kBtreeEntries = 22;
inline constexpr std::int32_t kBtreeLevels = 10;
// Start key: the value in every word of a key from which a walk over a whole tree begins.
inline constexpr std::int32_t kStartKey = -2147483646;

// "INIT" defines D1BTRE, "RESTART" looks its fields up again.
void D1BINI(std::string_view mode);
// Ordinal words 0 (each key once) or 1 (equal keys numbered by insertion), key length in words.
void D1BNEW(std::int32_t ordinals, std::int32_t keyLength, std::int32_t& root);
void D1BPUT(std::int32_t root, std::span<const std::int32_t> key, std::int32_t object, std::int32_t& inserted);
void D1BDEL(std::int32_t root, std::span<const std::int32_t> key, std::int32_t& tie, std::int32_t& removed);
// The entry after key and tie: found -1 with its key words, ordinal (in tie) and object; 0 at
// the end.
void D1BNXT(std::int32_t root, std::span<const std::int32_t> key, std::int32_t& tie, std::span<std::int32_t> keyOut,
            std::int32_t& object, std::int32_t& found);
void D1BFRE(std::int32_t root);
void D1BFND(std::int32_t root, std::span<const std::int32_t> key, std::int32_t tie, std::int32_t& node,
            std::int32_t& position, bool& found);

// Consistency of a tree (for tests and checks): every node reached from the root once, levels,
// counts, key order, the all-nodes list (every node) and the info list (root then the leaves
// in key order). Empty text when all is well, else a description of the first fault.
std::string_view D1BCheck(std::int32_t root);

// ---- Sets ---------------------------------------------------------------------------------
// Key routine of DMSORT: (directory, sub-identifier, type, identifier, user argument, values).
using SetKeyRoutine =
    std::function<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::span<std::int32_t>)>;

void DMINIT(std::string_view mode);
void DMNEWS(std::int32_t& set);
void DMFNAM(std::string_view name, std::int32_t type, std::int32_t& set, bool& found);
void DMADDT(std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t type);
void DMREMT(std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t type);
void DMQTYP(std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t type, std::int32_t& complemented,
            std::int32_t& count);
void DMADDO(std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t type, std::int32_t identifier);
void DMREMO(std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t type, std::int32_t identifier);
void DMUNIO(std::int32_t first, std::int32_t second);
void DMDIFF(std::int32_t first, std::int32_t second);
void DMSORT(std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t type, std::int32_t nkeys,
            bool ascending, std::int32_t ignored, const SetKeyRoutine& routine, std::int32_t user);
void DMOPEN(std::int32_t set);
void DMITYP(std::int32_t set, std::int32_t type);
void DMNEXT(std::int32_t set, std::int32_t& directory, std::int32_t& sub, std::int32_t& type, std::int32_t& identifier);
void DMCLOS(std::int32_t set);
// Internal routines that the union and difference use, callable for checks.
void DMNXTY(std::int32_t set, std::int32_t& directory, std::int32_t& sub, std::int32_t& type);
void DMNXDR(std::int32_t set, std::int32_t& directory, std::int32_t& sub);
bool DMQALL(std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t type);
bool DMHENT(std::int32_t set, std::int32_t directory, std::int32_t sub, std::int32_t type);
bool DMHTYP(std::int32_t set, std::int32_t type);

// Stored fields of a set record (for tests and prints).
struct SetFields {
    std::int32_t ntyp = 0, typs = 0, idir = 0, idr2 = 0, narr = 0, cmpl = 0, tyid = 0, btre = -1, sbtr = -1, styp = 0,
                 nkey = 0, ubtr = -1, utyp = 0;
};
SetFields DMFields(std::int32_t set);
// The set module's banner.
void VERSION_DM(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
                std::span<char> remarks, std::span<char> date);

// ---- Member selection ---------------------------------------------------------------------
struct MemberSelection {
    bool loopActive = false;
    std::int32_t selection = -1;  // above 0 the set's address, 0 all members, below 0 none
    std::int32_t cursor = -1;
};
MemberSelection& MEMSEL();
void MemberSelectionSet(std::int32_t selection);
void MemberSelectionCursor(std::int32_t cursor);
void MemberSelectionLoop(bool active);

void GSMSET(std::string_view selection, std::string_view setName, std::int32_t& status);
void GSMNXT(std::int32_t& member);
void GSMEND();

}  // namespace kalbro::database
