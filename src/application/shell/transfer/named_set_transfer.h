// The copy of the named sets of the connected results interface file into the set module: one
// set per named element set (its objects are MEM records of the current superelement
// directory) and one per named node set (JNT records), each named by the set name
// right-justified in 8 characters (SET.NAM).
#pragma once

#include <cstdint>

namespace kalbro::application {

// Named sets: walks the set-member records (GSETMEMB) in key order. A set is stored only when
// the file names it (TDSETNAM); its members are found through their element (GELMNT1) or node
// (GNODE) records, by external number, among the elements and joints already transferred. A
// summary per set, then the number of element and joint sets transferred, or "No Sets
// Transferred".
//
// Status 0 done; 1 when the file's set data are damaged (a member without its element or node
// record, a member count that does not fit the record, a word that is no integer) after the
// message saying so; -1 after a read error of the file or a set that cannot be created. On a
// nonzero status the sets made so far stay in the current directory: the caller releases the
// whole superelement directory, which takes them with it.
void KBCSET(std::int32_t& status);

}  // namespace kalbro::application
