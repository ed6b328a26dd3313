// The routines of the folders above the application (the drawing module, the frame and member
// tables, the response statistics) that the application and the lower folders reach: the
// program entry hands them in to the start-up (KalbroStartServices, application_start.h), which
// fills every entry left empty with a placeholder that says the routine is not available and
// answers a failure. The commands read the entries in use here, without the start-up.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::application {

struct UpperFolderEntries {
    // Drawing module: device catalogue, start, named display, stop.
    void (*DWDEVL)(std::string_view request, std::span<char> names, int nameLength, std::span<std::int32_t> numbers,
                   std::int32_t size, std::int32_t& count, std::int32_t& status) = nullptr;
    // DWINIT: program name, version, margin keywords, plot file unit, status. DWNDIS: display
    // type, display name, status (6 when the name exists).
    void (*DWINIT)(std::string_view program, std::string_view version, std::string_view keywords, std::int32_t plotUnit,
                   std::int32_t& status) = nullptr;
    void (*DWNDIS)(std::string_view type, std::string_view name, std::int32_t& status) = nullptr;
    void (*DWEXIT)() = nullptr;
    // Drawing calls of the element geometry.
    void (*LINE3)(float x, float y, float z, std::int32_t code) = nullptr;
    void (*COTIND)(std::int32_t colour) = nullptr;
    void (*MARKER)(std::int32_t type) = nullptr;
    std::int32_t (*DWWGCO)(std::int32_t object, std::int32_t colourEntry) = nullptr;
    // Member tables: segment numbers of relative positions along a member.
    std::int32_t (*GNMSEG)(std::int32_t memberRecord, std::int32_t n, std::span<const float> positions,
                           std::span<std::int32_t> segments) = nullptr;
    // Response statistics: the SUP table, the eighteen library tables and the settings
    // installer of a new model (the value handed over is 14).
    void (*RSDSUP)(std::int32_t& status) = nullptr;
    void (*RSDTAB)(std::int32_t& status) = nullptr;
    void (*RSKEYS)(std::int32_t value, std::int32_t& status) = nullptr;
    // Frame: the default check positions of a new superelement directory (the two POS records)
    // and the element axes (nine direction cosines and three zeros) from the element geometry.
    // Used by the model transfer; an empty entry makes that step fail with a message.
    void (*GNPOSD)(std::int32_t& status) = nullptr;
    void (*GNELAX)(std::int32_t element, std::span<float, 12> axes, std::int32_t& status) = nullptr;
    // Response statistics: the PRINT command routine of the frequency-domain data. When handed
    // in it takes the place of the placeholder registered under "KBPRIF".
    void (*KBPRIF)(std::string_view action, std::int32_t& status) = nullptr;
    // Frame and drawing module, for the commands of the frame fatigue-check family: the member
    // name of a record address, the stress time-series file options, the object at a window
    // position and the label-alignment switch. An empty entry is a stand-in of the environment's
    // FrameFamilyServices (frame_family_services.h).
    void (*GNMNAM)(std::int32_t record, char option, std::span<char> name) = nullptr;
    void (*GCDFST)(std::span<char> action, int& status) = nullptr;
    void (*DWPKAT)(std::int32_t x, std::int32_t y, std::int32_t flag, std::int32_t& count,
                   std::int32_t& identity) = nullptr;
    void (*DWLALG)(std::int32_t value) = nullptr;
    // Frame: the result-table definition (CTB record) of a run stored with "PUT", handed to the
    // fatigue run table.
    void (*GCCTBD)(std::string_view runName, std::string_view code, std::string_view checkType, int& status) = nullptr;
    // Result display: the scan of the model in the connected results file at model initiation
    // (the display window, the shell thicknesses and the material keys); status 0, 1 no node.
    void (*KBMEXT)(std::span<float, 6> window, std::int32_t& status) = nullptr;
    // Frame: the member criteria of the element selection ("With Section", "Line", "Window",
    // "Graphic Pick": mode, selection set, directory, sub-directory, status), the highlighting
    // of a member just handled (mode, member record, status) and the joint walk (selection name
    // and status; next joint; end). An empty criterion says it is not available.
    void (*GSMSEC)(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub,
                   std::int32_t& status) = nullptr;
    void (*GSMLIN)(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub,
                   std::int32_t& status) = nullptr;
    void (*GSMWIN)(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub,
                   std::int32_t& status) = nullptr;
    void (*GSMPCK)(std::string_view mode, std::int32_t set, std::int32_t directory, std::int32_t sub,
                   std::int32_t& status) = nullptr;
    void (*GSMDIS)(std::string_view mode, std::int32_t member, std::int32_t& status) = nullptr;
    void (*EFJSEL)(std::string_view name, std::int32_t& status) = nullptr;
    void (*GSJNXT)(std::int32_t& joint) = nullptr;
    void (*GSJEND)() = nullptr;
    // Result display: the VTF export command, told by the long-term definitions that they changed
    // ("Def+LTP+Par+Acc", "Def+LTR+Par+Acc").
    void (*KBDVTF)(std::span<char> action, int& status) = nullptr;
};

// The upper entries in use (those handed in, placeholders where none was).
const UpperFolderEntries& UpperEntries();
// Sets the entries in use (the start-up, after it filled the placeholders).
void SetUpperEntries(const UpperFolderEntries& entries);

}  // namespace kalbro::application
