/*
 * Keeps the one diagram state record and the entry and exit frame that the diagram routines run
 * inside. A routine calls GLVENT, which initialises the state on first use and pushes its number
 * on the kernel's level stack; GLVEXI takes it off again on the way out. RaiseError and
 * CheckArgument read the top of that stack to name the current routine, and GCALBY, handed to the
 * kernel as its error trace, walks it to list the callers. GKWMAT stands apart and touches no
 * state.
 */
#include <cctype>
#include <cstdio>
#include <string>

#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/pie_state.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_services.h"

namespace kalbro::graphics::diagrams {

namespace {

DiagramState& Store() {
    static DiagramState state;
    return state;
}

}  // namespace

DiagramState& Diagram() { return Store(); }

// Overwrites the record in place, so references from Diagram() stay valid; both initialised flags
// drop to false, so the next GLVENT runs the whole of GLVINI.
void ResetDiagramLevel() {
    Store() = DiagramState{};
    ResetPieLevel();
    ResetSurfaceLevel();
}

void GLVINI() {
    DiagramState& d = Store();
    const bool shared = d.sharedInitialised;
    const DiagramState defaults;
    d.undefined = 1.0e30f;
    d.small = 1.0e-6f;
    d.axisLineCode = defaults.axisLineCode;
    d.markerFactor = defaults.markerFactor;
    d.k1 = defaults.k1;
    d.k2 = defaults.k2;
    d.q1 = defaults.q1;
    d.q2 = defaults.q2;
    d.hatchSpacing = defaults.hatchSpacing;
    d.markerHatchSpacing = defaults.markerHatchSpacing;
    d.titleFactor = defaults.titleFactor;
    d.pieX = defaults.pieX;
    d.pieY = defaults.pieY;
    d.pieRadius = defaults.pieRadius;
    d.initialised = true;
    // The settings above are reloaded on each call, but pages, axes and the level stack only once,
    // so what the surface level has already put there survives.
    if (shared) return;
    kernel::Entry().levels.depth = 0;
    d.pageLow = {0.15f, 0.15f, 0.15f};
    d.pageHigh = {0.85f, 0.85f, 0.85f};
    d.pageChanged = {true, true, true};
    d.defined = {false, false, false};
    d.current = CurrentAxis{};
    d.scalesValid = false;
    kernel::GIDMAT(d.pageMatrix);
    d.sharedInitialised = true;
}

void GLVENT(std::int32_t routine) {
    DiagramState& d = Store();
    // This must come before the push: GLVINI may set the depth to 0, which would drop a number
    // already stored.
    if (!d.initialised) GLVINI();
    kernel::EntryState& e = kernel::Entry();
    ++e.callCounter;
    e.argument = 0;
    kernel::LevelStack& s = e.levels;
    if (s.depth >= 5) {
        e.routine = routine;
        kernel::GERROR(163, s.depth);
        return;
    }
    if (s.depth < 0) s.depth = 0;
    if (s.depth == 0) s.outermostCall = e.callCounter;
    s.routines[static_cast<std::size_t>(s.depth)] = routine;
    ++s.depth;
    e.routine = routine;
}

void GLVEXI() {
    kernel::EntryState& e = kernel::Entry();
    kernel::LevelStack& s = e.levels;
    if (s.depth <= 0) {
        s.depth = 0;
        kernel::GERROR(163, 0);
        return;
    }
    // Nested entries do not count: inside outer call 7 a nested entry gets 8 and its exit puts 7
    // back, so the next outer call is 8.
    e.callCounter = s.outermostCall;
    --s.depth;
    if (s.depth > 0) e.routine = s.routines[static_cast<std::size_t>(s.depth - 1)];
    e.argument = 0;
}

void GLVARG(std::int32_t argument) { kernel::Entry().argument = argument; }

void GCALBY(kernel::ErrorRecord& record) {
    const kernel::LevelStack& s = kernel::Entry().levels;
    if (!Store().initialised || s.depth <= 0) {
        kernel::GERREP(record);
        return;
    }
    record[4] = s.outermostCall;
    kernel::GERREP(record);
    for (std::int32_t level = s.depth; level >= 1; --level) {
        const std::int32_t routine = s.routines[static_cast<std::size_t>(level - 1)];
        // With record[1] at 500 or more the innermost routine is left out, so a depth of 3 lists
        // levels 2 and 1.
        if (level == s.depth && record[1] >= 500) continue;
        if (kernel::Report().form == 1) {
            kernel::ErrorRecord caller{-1, routine, 0, 0, 0, 0, kernel::kVersion};
            kernel::GERREP(caller);
        } else {
            char field[16];
            std::snprintf(field, sizeof field, "%4d", static_cast<int>(routine));
            kernel::GTXNUM(std::string("* Called by   ") + field);
        }
    }
}

// The whole list is tried as written before the second pass folds the option to upper case, so an
// exact match with a later keyword beats a folded match with an earlier one. The keywords
// themselves are not folded.
std::int32_t GKWMAT(const char* const* keywords, std::int32_t count, std::int32_t width, std::string_view option) {
    for (int pass = 1; pass <= 2; ++pass) {
        for (std::int32_t k = 0; k < count; ++k) {
            std::string keyword(keywords[k]);
            keyword.resize(static_cast<std::size_t>(width), ' ');
            std::size_t significant = keyword.find(' ');
            // Only the text before the first blank has to match, as a prefix of the option: the
            // keyword "PLO" also accepts "PLOT".
            if (significant == std::string::npos || significant == 0) significant = keyword.size();
            if (option.size() < significant) continue;
            bool same = true;
            for (std::size_t i = 0; i < significant && same; ++i) {
                char c = option[i];
                if (pass == 2 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                same = c == keyword[i];
            }
            if (same) return k + 1;
        }
    }
    return 0;
}

void RaiseError(std::int32_t code, std::int32_t value) {
    kernel::EntryState& e = kernel::Entry();
    if (e.levels.depth > 0) e.routine = e.levels.routines[static_cast<std::size_t>(e.levels.depth - 1)];
    kernel::GERROR(code, value);
}

std::int32_t CheckArgument(std::int32_t value, std::int32_t low, std::int32_t high, std::int32_t argument) {
    kernel::EntryState& e = kernel::Entry();
    if (e.levels.depth > 0) e.routine = e.levels.routines[static_cast<std::size_t>(e.levels.depth - 1)];
    e.argument = argument;
    return kernel::GCHKAR(value, low, high);
}

void InstallDiagramEntries() { kernel::InstallErrorTrace(&GCALBY); }

}  // namespace kalbro::graphics::diagrams
