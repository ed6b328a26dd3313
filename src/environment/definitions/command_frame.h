// The command frame of the environment: the six command callbacks that the menu names, their
// registration, the directory bracket around every call, the dispatch of an action text to the
// worker that carries it out, and the module's banner.
//
// An action text is the action parts of a dialog item and its ancestors joined by "+", then the
// call kind: "Cre+WSt+Sca+Acc". Characters 1-3 are the menu part, 5-7 the item part. A table
// entry matches by item part (characters 5-7 exactly; a shorter text counts as blank-padded), by
// whole text (trailing blanks do not count; case matters) or, for the SN-curve library lists, by
// a text that holds "SNCrv" anywhere. The first entry that matches is carried out and no other.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::environment {

// ---- Directory bracket -----------------------------------------------------------------------
// The environment tables live in the common directory; every callback makes it current for the
// time of the call and gives the caller's directory back afterwards.
struct EnvironmentBracket {
    std::int32_t environmentDirectory = -1;  // the directory "EF" makes current (-1 none)
    std::int32_t database = -1;              // the model database taken at the opening
    std::int32_t rememberedDirectory = -1;   // the caller's directory at the opening
    bool open = false;
};
// The bracket state of the program run (tests start it afresh).
EnvironmentBracket& EnvironmentBracketState();

// "INSTALL": the environment directory becomes status (which keeps its value). "EF" opens the
// bracket (status 0; -1 when no environment directory is known), "RESET" closes it (status 0);
// brackets do not nest. Any other option: status -2. Before the first "EF" or "RESET" the
// environment directory is taken from the settings directory; when that is not installed the
// program ends as a programming error.
void EFSDIR(std::string_view option, std::int32_t& status);

// ---- The six command callbacks (status 0 done, 1 not done) -----------------------------------
void EFCASS(std::span<char> action, int& status);  // Assign; Define Fatigue Rainflow Counting
void EFCCRE(std::span<char> action, int& status);  // Create and Change
void EFCDEL(std::span<char> action, int& status);  // Delete
void EFCDIS(std::span<char> action, int& status);  // Display of the definitions
void EFCPRI(std::span<char> action, int& status);  // Print of the definitions
void EFCLST(std::span<char> action, int& status);  // fills of the environment value lists

// Registers the six callbacks (kind 1) under their names, in the order above.
void EFCREG();

// Banner of the environment module: "MORSKA", "Environment and Fatigue module", "D3.5-5", two
// blank fields and the build date DD-MON-YYYY.
void VERSION_3(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
               std::span<char> remarks, std::span<char> date);

// ---- Dispatch tables -------------------------------------------------------------------------
enum class ActionMatch { kItemPart, kWholeText, kContains };
using ActionWorker = void (*)(std::span<char> action, int& status);

struct DispatchEntry {
    ActionMatch match;
    std::string_view text;
    ActionWorker worker;
    std::string_view workerName;
};

// The table of a callback ("EFCASS" ... "EFCLST"); empty for any other name.
std::span<const DispatchEntry> DispatchTable(std::string_view callback);
// True when the action text matches the entry.
bool ActionMatches(const DispatchEntry& entry, std::string_view action);
// The position (from 0) of the first entry that matches the action, -1 when none does.
int MatchingEntry(std::span<const DispatchEntry> table, std::string_view action);
// Carries out the first matching entry with status 0 on entry; when none matches, the
// callback's illegal-action answer ("Callback to S/R <callback> is illegal. Action code:" and
// the text, level 5) and status 1.
void DispatchAction(std::string_view callback, std::span<const DispatchEntry> table, std::span<char> action,
                    int& status);
// The frame of a callback: status 0, bracket opened, the entry step (may be null), the dispatch,
// bracket closed on every way out.
void RunCommandCallback(std::string_view callback, std::span<const DispatchEntry> table, void (*entryStep)(),
                        std::span<char> action, int& status);

// ---- State kept for the program run ----------------------------------------------------------
struct CommandFrameState {
    std::int32_t displaySnCurveTable = 0, displaySnCurveName = 0;           // SNC.NAM of the displays
    std::int32_t printWaveTable = 0, printWaveName = 0, printWaveType = 0;  // WST.NAM, WST.TYP
    std::int32_t printSnCurveTable = 0, printSnCurveName = 0;               // SNC.NAM of the prints
};
CommandFrameState& CommandFrame();

}  // namespace kalbro::environment
