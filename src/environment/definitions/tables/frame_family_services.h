// The routines above the environment that the commands of the frame fatigue-check family call:
// the run table of the fatigue check, the default check positions of the application, the member
// names of the frame tables, the stress time-series file options and the pick and label switch
// of the drawing module. The start-up and the program entry hand the routines in; every entry
// left empty answers as a stand-in: no run (-1), no positions repointed (status 0), a blank
// member name, "This functionality is not implemented" (status 1), nothing hit, and a label
// switch that keeps its value.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::environment {

struct FrameFamilyServices {
    // The RUN record of a right-justified run name ("GET"): head fields and the record address
    // (-1 when the name is unknown).
    void (*GCRUNT)(std::string_view option, std::string& name, std::string& description, std::string& code,
                   std::string& type, std::string& loadset, float& minimumUsage, std::int32_t& address) = nullptr;
    // The default check positions of the members after a change of the default SN curve.
    void (*KBPOSD)(std::int32_t& status) = nullptr;
    // The name (8 characters) of the member at a record address, blank for no valid member.
    void (*GNMNAM)(std::int32_t record, char option, std::span<char> name) = nullptr;
    // Fill and accept of the fatigue stress time-series file options.
    void (*GCDFST)(std::span<char> action, int& status) = nullptr;
    // The object drawn at a window position: count 1 with its identity, 0 when nothing was hit.
    void (*DWPKAT)(std::int32_t x, std::int32_t y, std::int32_t flag, std::int32_t& count,
                   std::int32_t& identity) = nullptr;
    // The label-alignment switch of the model drawings (0 or 1; other values leave it).
    void (*DWLALG)(std::int32_t value) = nullptr;
};

// The table in use: every entry either handed in or a stand-in.
const FrameFamilyServices& FrameFamilyServicesTable();
// Takes the entries that are not empty; the empty ones become (or stay) stand-ins.
void InstallFrameFamilyServices(const FrameFamilyServices& services);
// The stand-ins themselves, for the start-up's list of placeholders and for the tests.
FrameFamilyServices FrameFamilyStandIns();

}  // namespace kalbro::environment
