// The superelement and loadset directory of a model: the check of every loadset's results file
// at the opening of a model (GCSELR), the switch to a superelement's directory (SUPDIR), the
// selection of a superelement in the open results file (SUPCUR), the records appended at FILE
// TRANSFER (SUPADD, LSTADD), and the list and print of the superelements of a results file
// (SUPLST, SUPPRI).
//
// The tables SUP, RIF and LST live in the common directory (1). GCSELR, SUPDIR and SUPCUR make
// it current for their work and give the caller's directory back on every return, except
// SUPDIR "SET", which leaves the superelement's directory current. SUPADD and LSTADD write into
// the directory that is current when they are called.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::environment {

// Width of a route text before it is cut to the caller's length.
inline constexpr std::int32_t kRouteWidth = 150;

// Probes the results file of every RIF record (with the extension of the setting "FIL RIF EXT ",
// ".VQN" when it is blank) and records the outcome in LST.USE. Then, for a non-blank name (16
// characters, in and out), makes that loadset's file the current input and output file and
// selects the current superelement in it; an unknown or unusable loadset gives the name
// "** None **". Status 0, or 1 when the selection of the file or the superelement failed.
void GCSELR(std::span<char> name, std::int32_t& status);

// Routines of higher folders that the directory switch calls; start-up fills them (tests install
// their own). A call through an empty entry is a programming error that ends the program through
// the system-error stop.
struct ModelDirectoryServices {
    // Called after SUPDIR "SET" made a superelement's directory current: whatever was kept for
    // the previous superelement (element geometry, transformations) is dropped.
    void (*SuperelementChanged)() = nullptr;
};
// The table in use.
const ModelDirectoryServices& Services();
// Installs a table; entries left null stay empty.
void InstallModelDirectoryServices(const ModelDirectoryServices& services);

// "SET": makes the superelement's directory current and stores the name in "SUPERELEMENT";
// "GET": only returns the directory (SUP.DDS). Status 1 (after the message) for an unknown
// name; another action is a system error.
void SUPDIR(std::string_view action, std::string_view name, std::int32_t& directory, std::int32_t& status);

// Selects the superelement of that name (blank: the one of "SUPERELEMENT") in the current
// results file; reference out (SUP.HIE). Status 1 when the name is unknown or the selection
// fails. Prints nothing.
void SUPCUR(std::string_view name, std::int32_t& reference, std::int32_t& status);

// Appends a SUP record; status of the record creation.
void SUPADD(std::string_view name, std::int32_t type, std::int32_t index, std::string_view text, std::int32_t reference,
            std::int32_t directory, std::string_view date, std::int32_t file, std::int32_t& status);

// Appends a LST record with its load-case records (RES addresses) in LST.REC, LST.USE 0 and
// LST.UTS 0; status of the record creation.
void LSTADD(std::string_view name, std::string_view text, std::int32_t type, std::int32_t complex, std::int32_t count,
            std::span<const std::int32_t> records, std::int32_t& status);

// Lists the superelements of the current results file. count in: the number of references (0:
// the file has no hierarchy); out: the number of entries. The output arrays hold routes of
// routeLength characters each; nothing is written past the smallest of them. Status 0, or the
// non-zero status of the failing toolkit call (after its message).
void SUPLST(std::int32_t& count, std::span<const std::int32_t> references, std::span<std::int32_t> keys,
            std::span<std::int32_t> types, std::span<std::int32_t> indexes, std::span<std::int32_t> refs,
            std::span<char> routes, std::int32_t routeLength, std::int32_t& status);

// Prints the list built by SUPLST as a boxed table.
void SUPPRI(std::int32_t count, std::span<const std::int32_t> types, std::span<const std::int32_t> indexes,
            std::span<const std::int32_t> refs, std::span<const char> routes, std::int32_t routeLength);

}  // namespace kalbro::environment
