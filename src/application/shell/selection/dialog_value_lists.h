// The model-dependent value lists of the dialogs: the menu names KBCLST as the fill routine of
// each; it is called with the list name followed by "+Fil" and puts the values under the list
// name in the exchange buffer, or makes the key undefined for an empty list.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::application {

enum class ListValues : std::int8_t { Integer, Real, Text };
// How a list is built: the sea environment (with the kind of the environment fill), the runs
// (with the run kind), the model values (with the element-list kind), the stress lists, the
// application state, a constant table, the fatigue-load routines, or nothing (the list keeps
// what other routines put under its key).
enum class ListBuilder : std::int8_t {
    Environment,
    RunEnvironment,
    Runs,
    Model,
    StressNames,
    StressPoints,
    ApplicationState,
    RunComponents,
    Constant,
    FatigueLoads,
    Untouched
};

struct ValueListEntry {
    std::string_view name;  // the list name: its action text and exchange-buffer key
    ListValues values;
    std::int32_t length;  // element length of a text list
    ListBuilder builder;
    std::string_view kind;  // the builder's kind
};

// Every list KBCLST answers, in the order of the menu description.
std::span<const ValueListEntry> ValueLists();
// The entry of a list name, or null.
const ValueListEntry* ValueListFind(std::string_view name);

// The constant lists ("HotStrPnt", "LngTrmStrInp", "VtfStrRngPar", "LtrPrbPrtPar",
// "LtrRtnPrtPar", "LtrPrbVtfPar", "LtrRtnVtfPar"); "Static Stress" is part of the long-term
// parameter lists when static stresses are on.
std::vector<std::string_view> ConstantList(std::string_view name, bool staticStress);

// The long-term selection of the VTF export: the saved element and hotspot run lists offer only
// runs with long-term results while it is set.
bool& LongTermRunSelection();

// "<list>+Fil" fills the list; "Pri+Fcf+Upd", "Del+Run+Upd" and "Dis+Fcr+Upd" fill "ExeRuns".
// Status 0; 1 a database without superelement, an environment that cannot be generated, a
// builder or a put that fails; 2 a work vector that cannot be had. Any other action: 0.
void KBCLST(std::span<char> actionText, int& status);

// The fills of the long-term distributions ("LngTrmDst", with the action text), the fatigue loads
// ("FatLoa") and the external loads ("ExtLoa"); they put their lists themselves. A fill not
// handed in leaves its list untouched.
struct FatigueLoadFills {
    void (*KBLTDCreate)(std::span<char> actionText, int& status) = nullptr;
    void (*KBLFLO)(int& status) = nullptr;
    void (*KBLEXT)(int& status) = nullptr;
};
void SetFatigueLoadFills(const FatigueLoadFills& fills);

// Test hook: when set and returning true, the work vectors cannot be had.
void SetListAllocationFailure(bool (*hook)());

}  // namespace kalbro::application
