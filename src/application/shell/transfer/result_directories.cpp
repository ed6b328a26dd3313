/*
 * Creates or reopens, on one fixed model unit, the run of directories that follows a
 * superelement's own. Both entry points pass each directory through OpenOne, which opens it and,
 * in create mode, defines its table between a begin and an end call. KBDSRS must run first: it
 * puts the directory numbers into the shared application state, and KBDMXX takes its starting
 * number from there. Each remembers the current directory on entry and makes it current again on
 * success and on failure.
 */
#include "application/shell/transfer/result_directories.h"

#include <array>
#include <functional>
#include <string>

#include "database/database_records.h"
#include "database/model_database.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_tables.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application {

namespace {

constexpr std::int32_t kModelUnit = 9;
constexpr std::int32_t kDirectoryWords = 268435456;

struct ResultDirectory {
    const char* text;
    void (*definer)(std::int32_t&);
    // Name given in the error message when the definer is the call that fails.
    const char* noted;
};

// Position decides the directory number: entry i goes to base + 1 + i. Reordering the rows would
// make "OLD" look for existing data under the wrong numbers.
constexpr std::array<ResultDirectory, 8> kResultDirectories = {{
    {"Stress results data I", &fatigue::KBDFS1, "KBDFS1"},
    {"Stress results data II", &fatigue::KBDFS2, "KBDFS2"},
    {"Part Cycles of Sea states", &fatigue::KBDPCS, "KBDPCS"},
    {"Part Damages of Sea states", &fatigue::KBDPDS, "KBDPDS"},
    {"Spectral moments M0", &fatigue::KBDMM0, "KBDMM0"},
    {"Spectral moments M1", &fatigue::KBDMM1, "KBDMM1"},
    {"Spectral moments M2", &fatigue::KBDMM2, "KBDMM2"},
    {"Spectral moments M4", &fatigue::KBDMM4, "KBDMM4"},
}};

// Opens or creates one directory with one table; the noted name of a failing call out.
std::int32_t OpenOne(bool old, std::int32_t directory, std::string_view text, std::int32_t tables,
                     const std::function<void(std::int32_t&)>& define, std::string_view definerName,
                     std::string& noted) {
    std::string description = support::PadBlank(text, 80);
    std::int32_t mxtab = tables, mxfld = 36, msdir = kDirectoryWords, st = 0;
    // Set ahead of each call, so on an early return it names the call that failed; after success
    // its value means nothing.
    noted = "DSDIRO";
    database::DSDIRO(kModelUnit, directory, old ? database::JOLDRW : database::JNEWRW, 0, database::JCOMON, description,
                     mxtab, mxfld, msdir, st);
    // An existing directory already has its table, so "OLD" ends here with the status of the open.
    if (st != 0 || old) return st;
    noted = "DEDIDT";
    database::DEDIDT(st);
    if (st != 0) return st;
    noted = std::string(definerName);
    define(st);
    if (st != 0) return st;
    noted = "DSDIRU";
    database::DSDIRU(kModelUnit, directory, 0, " ", st);
    if (st != 0) return st;
    noted = "DEDCID";
    database::DEDCID(st);
    return st;
}

void Restore(std::int32_t saved) {
    std::int32_t st = 0;
    // A saved number of zero or less leaves nothing to go back to. The status is dropped so that
    // the caller's own status survives.
    if (saved > 0) database::SETDIR(saved, st);
}

}  // namespace

void KBDSRS(std::string_view mode, std::int32_t base, std::int32_t& status) {
    std::int32_t saved = 0;
    database::GETDIR(saved);
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    // The numbers are stored before anything is opened, and stay stored if an open fails. With
    // base 2 the eight directories are 3 to 10 and the long-term base is 11.
    for (std::size_t i = 0; i < kResultDirectories.size(); ++i)
        app.resultDirectories[i] = base + 1 + static_cast<std::int32_t>(i);
    app.longTermBase = base + 9;
    // The match is exact: a lower-case or blank-padded "OLD" creates directories.
    const bool old = mode == "OLD";
    status = 0;
    for (std::size_t i = 0; i < kResultDirectories.size(); ++i) {
        const ResultDirectory& d = kResultDirectories[i];
        std::string noted;
        status = OpenOne(old, app.resultDirectories[i], d.text, 12, d.definer, d.noted, noted);
        // The first failure ends the loop. Directories made in earlier passes are left as they
        // are, for the caller to release.
        if (status != 0) {
            support::MSGPUT("An error occured during opening of DS directories");
            support::MSGADD(1, "for fatigue results data. Call to ");
            support::MSGADD(1, noted);
            support::MSGADD(1, "from KBDSRS. Status =");
            support::MSGAIN(1, status);
            support::MSGUSE(0);
            Restore(saved);
            return;
        }
    }
    Restore(saved);
}

void KBDMXX(std::string_view mode, std::int32_t& status) {
    std::int32_t saved = 0;
    database::GETDIR(saved);
    const fatigue::ApplicationState& app = fatigue::TheApplicationState();
    const std::int32_t longTerm = app.longTermBase;
    const bool old = mode == "OLD";
    status = 0;
    // Offset 0 is the static stress directory and 1 to 20 the component moments; with a long-term
    // base of 11 they take numbers 11 to 31.
    for (std::int32_t offset = 0; offset <= 20; ++offset) {
        const std::int32_t directory = longTerm + offset;
        std::string text, table, moment, component;
        std::function<void(std::int32_t&)> define;
        std::string definerName = "KBDMXX";
        if (offset == 0) {
            text = "Components of static stress";
            define = [](std::int32_t& st) { fatigue::KBDSTA(st); };
            definerName = "KBDSTA";
        } else {
            fatigue::ComponentMomentTable(offset, table, moment, component);
            text = "Spectral moments " + moment + " of component stress " + component;
            // Wraps the four-argument definer in the status-only form OpenOne calls, binding this
            // pass's directory and table name.
            define = [directory, longTerm, table](std::int32_t& st) {
                fatigue::KBTCMM(directory, longTerm, table, st);
            };
        }
        std::string noted;
        status = OpenOne(old, directory, text, 30, define, definerName, noted);
        if (status != 0) {
            support::MSGPUT("An error occured during opening of DS directory");
            support::MSGAIN(1, directory);
            support::MSGADD(1, "for long term fatigue data. Call to ");
            support::MSGADD(1, noted);
            support::MSGADD(1, "from KBDMXX. Status =");
            support::MSGAIN(1, status);
            support::MSGUSE(0);
            Restore(saved);
            return;
        }
    }
    Restore(saved);
}

}  // namespace kalbro::application
