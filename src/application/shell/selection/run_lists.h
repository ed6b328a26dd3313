// The runs of the model as the dialogs, prints and deletions see them: the run lists by kind, the
// run counts, the long-term part of the current run's saved state, and the deletion of a fatigue
// run with everything that belongs to it.
//
// Run kinds (three characters): "Exe" every run, "SEx" runs whose part results are saved, "SEr"
// saved runs holding long-term results, "Ele" element runs, "SEl" saved element runs, "SEt" saved
// element runs holding long-term results, "Hot" hotspot runs, "SHo" saved hotspot runs, "SHt" saved
// hotspot runs holding long-term results. A run's part results are saved when element 10 of its
// RUN.LRS is not 1; it holds long-term results when element 91 (within the length RUN.IRZ gives)
// is 0. An element the record does not hold counts as "not saved" and "no long-term results".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::application {

// The runs of the kind, the run stored last first, left-adjusted in 8 characters. `names` gets
// `capacity` slots (blank past the count); the count is the number of runs listed. Status 0, the
// status of the name lookup when there is no RUN table, 2 when the work list cannot be had.
void KBRLST(std::string_view kind, std::int32_t capacity, std::int32_t& count, std::vector<std::string>& names,
            std::int32_t& status);

// The number of runs of the kind: "Exe", "SEx", "Ele", "SEl", "Hot", "SHo"; any other kind counts
// 0. Status 0, or that of the name lookup when there is no RUN table.
void KBNRUN(std::string_view kind, std::int32_t& count, std::int32_t& status);

// "GET" with a current run: the long-term words of the run state (component count and names,
// the ten long-term settings, the long-term run value and flags) from the run's RUN record, at
// the slots of the run-state save. Status 0; -1 when the record's saved state is too short to
// hold them ("Run state of run ... is incomplete", nothing restored); -6 no room for the work
// array. Any other mode does nothing.
void KBLRUN(std::string_view mode, std::int32_t& status);

// Deletes the named fatigue run (name right- or left-justified): its USE records, its part
// results (when it saved them), its sea environment (ENV), the first element set of its name and
// its RUN record; the run stored last becomes current when the deleted run was, a blank name
// when no run is left. A name that is no run, or a run of another type, deletes nothing. Status
// 0, or that of the superelement check.
void KBDRUN(std::string_view name, std::int32_t& status);

// Test hook: the deletion of a run's part results (null: the result store's own).
using PartResultDeleter = void (*)(std::int32_t runAddress, std::int32_t& status);
void SetPartResultDeleter(PartResultDeleter deleter);

}  // namespace kalbro::application
