// The routines of the drawing module that the displays of the environment definitions call: the
// named graph display and its bracket, the data vectors and curves, the graph options and the
// drawing of the graph. The drawing module sits above the environment, so the environment
// reaches it through this table, which the program's start-up fills; an empty entry reached at
// run time ends the program as an internal error that names the entry. The pick and the
// label-alignment switch of the model drawings come in through FrameFamilyServices.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::environment {

struct DrawingServices {
    // A named display of a type ("GRAPH"): created (status 6 when the name exists in the type)
    // and initialised to its defaults.
    void (*DWNDIS)(std::string_view type, std::string_view name, std::int32_t& status) = nullptr;
    void (*DWIDIS)(std::string_view type, std::string_view name, std::int32_t& status) = nullptr;
    // Every curve (-1) and every stored data vector (-1) removed.
    void (*DWKCUR)(std::int32_t id) = nullptr;
    void (*DWKDAT)(std::int32_t id) = nullptr;
    // The drawing settings read (status 1 on a bad device or window), the drawing begun and
    // ended, a named display begun and ended.
    void (*DWRSET)(std::int32_t& status) = nullptr;
    void (*DWBDRW)(std::int32_t& status) = nullptr;
    void (*DWBDIS)(std::string_view type, std::string_view name, std::int32_t& status) = nullptr;
    void (*DWEDIS)(std::int32_t& status) = nullptr;
    void (*DWEDRW)(std::int32_t& status) = nullptr;
    // Graph options of the selected graph.
    void (*DWOGAD)(std::string_view option, std::string& cadj) = nullptr;
    void (*DWOASP)(std::string_view option, std::string_view axis, std::string& scale) = nullptr;
    void (*DWOATI)(std::string_view option, std::string_view axis, std::string& title) = nullptr;
    void (*DWOTIT)(std::string_view option, std::int32_t line, std::string& text) = nullptr;
    void (*DWOPTX)(std::string_view option, std::int32_t& count, std::span<std::string> texts) = nullptr;
    void (*DWOTYP)(std::string_view option, std::string_view object, std::int32_t curveId,
                   std::string& value) = nullptr;
    // Data vectors and curves.
    void (*DWSDAT)(std::int32_t& id, std::int32_t n, std::span<const float> values, std::int32_t& status) = nullptr;
    void (*DWSCRV)(std::int32_t xId, std::int32_t yId, std::int32_t zId, std::int32_t labelId, std::string_view legend,
                   std::int32_t& curveId, std::int32_t& status) = nullptr;
    void (*DWOCUR)(std::string_view option, std::int32_t curveId, std::string_view curveType,
                   std::int32_t& status) = nullptr;
    void (*DWSXYC)(std::int32_t n, std::span<const float> x, std::span<const float> y, std::string_view legend,
                   std::string_view curveType, std::int32_t& xId, std::int32_t& yId, std::int32_t& curveId,
                   std::int32_t& status) = nullptr;
    // Draws the selected graph; status 0 drawn.
    void (*DWDGRA)(std::int32_t& status) = nullptr;
};

// The table in use.
const DrawingServices& DrawingServicesTable();
void InstallDrawingServices(const DrawingServices& services);

[[noreturn]] void DrawingEntryMissing(std::string_view name);

// The entry, or the end of the program ("The routine <name> is not installed.") when it is empty:
// DrawingEntry(DrawingServicesTable().DWDGRA, "DWDGRA")(status).
template <typename F>
F DrawingEntry(F entry, std::string_view name) {
    if (entry == nullptr) DrawingEntryMissing(name);
    return entry;
}

}  // namespace kalbro::environment
