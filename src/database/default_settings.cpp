// The settings of a new model: the store's own defaults, defined in a fixed order.
#include <array>
#include <string>

#include "database/database_services.h"
#include "database/settings_store.h"
#include "numerics/machine_constants.h"
#include "support/messages/system_error.h"

namespace kalbro::database {
namespace {

// Defines the settings of a new model by walking one constant table in order and passing each row
// to the store routine for its type. A row carries either its own value or a mark that says which
// argument, machine constant, device query or screen query supplies it. Device queries go through
// the installed database services, so these should be in place before DAINCD runs. The walk stops
// at the first row that returns a nonzero status. The keys alone are also available, in the same
// order, for checks.
enum class Type { IC, RC, DC, TC, IA };
// Where a default comes from: the table's own value or an argument / a query.
enum class From {
    Own,
    Prefix,
    Name,
    Program,
    VersionId,
    VersionDate,
    Unit,
    DumpUnit,
    DispDevice,
    PlotDevice,
    ScreenLines
};

// One row of the table. The number serves the integer, real, double and array types and is
// converted when the row is defined; the text serves only TC. When the source is not Own, the
// number and text are mere fillers and are replaced in DAINCD.
struct Default {
    const char* key;
    Type type;
    double number;
    const char* text;
    bool reset;
    From from;
};

constexpr Default I(const char* k, double v, bool r = false) { return {k, Type::IC, v, "", r, From::Own}; }
constexpr Default R(const char* k, double v) { return {k, Type::RC, v, "", false, From::Own}; }
constexpr Default D(const char* k, double v) { return {k, Type::DC, v, "", false, From::Own}; }
constexpr Default T(const char* k, const char* t, bool r = false) { return {k, Type::TC, 0, t, r, From::Own}; }
// The single number is repeated over all 20 elements of the array setting. There is no reset
// argument, because the array call in DAINCD takes none.
constexpr Default A(const char* k, double v) { return {k, Type::IA, v, "", false, From::Own}; }
constexpr Default IF(const char* k, From f, bool r = false) { return {k, Type::IC, 0, "", r, f}; }
constexpr Default TF(const char* k, From f) { return {k, Type::TC, 0, "", false, f}; }

// Type and key together identify a row, not the key alone: "GRA BAR WIDT" stands here as double
// and as real, and "GRA X TITLE" as integer and as text. Where a double and a real share a key,
// both rows carry the same number, so change them together. The array size follows from the rows,
// so adding one needs no count elsewhere.
constexpr std::array kDefaults = {
    T("COMPANY NAME", ""),
    I("DISP COLOUR", 1),
    I("DISP DESTINA", 1, true),
    I("DISP WI LEFT", 60),
    I("DISP WI RIGH", 120),
    I("DISP WI BOTT", 40),
    I("DISP WI TOP", 100),
    IF("DISP DEVICE", From::DispDevice),
    T("DISPLAY ACTION", ""),
    T("DISPLAY GRAPHNAM", "GRAPH COMMON"),
    T("DISPLAY ORIGIN", ""),
    R("DRAW EYE X", 0.6),
    R("DRAW EYE Y", -1.0),
    R("DRAW EYE Z", 0.5),
    I("DRAW CHARACT", 1),
    I("DRAW FONT", 0),
    I("DRAW FONT SZ", 2),
    R("DRAW FONT MM", 2.0),
    R("DRAW FONT FA", 1.0),
    I("DRAW FRAME", 0),
    I("DRAW GRID", 1),
    IF("FIL DBS UNIT", From::Unit),
    IF("FIL DMP UNIT", From::DumpUnit),
    T("FIL JNL EXT", ".jnl"),
    I("FIL JNL UNIT", 9),
    TF("FIL PLO PRFX", From::Prefix),
    TF("FIL PRT PRFX", From::Prefix),
    TF("FIL RIF PRFX", From::Prefix),
    TF("FIL THD PRFX", From::Prefix),
    TF("FIL PLO NAME", From::Name),
    TF("FIL PRT NAME", From::Name),
    TF("FIL THD NAME", From::Name),
    I("FIL PRT STAT", 0, true),
    I("FIL PRT UNIT", 4),
    T("FIL PRT EXT", ".lis"),
    T("FIL RIF NAME", "R1"),
    T("FIL RIF EXT", ".vqn"),
    I("FIL THD FRST", 0),
    T("FIL THD EXT1", "VQN Direct Access"),
    T("FIL THD EXT2", "XML Formatted"),
    I("GRA BAR 3D-O", 1),
    I("GRA BAR ABSC", 1),
    I("GRA BAR ANNO", 1),
    I("GRA BAR FILL", -1),
    D("GRA BAR WIDT", 0.8),
    R("GRA BAR WIDT", 0.8),
    I("GRA HIS COLU", 20),
    I("GRA HIS FILL", 0),
    A("GRA LIN L-TY", -1),
    I("GRA LIN MARK", 1),
    D("GRA LIN M-SI", 2.0),
    R("GRA LIN M-SI", 2.0),
    A("GRA LIN M-TY", -1),
    I("GRA PIE FILL", 0),
    I("GRA PIE EXPL", 1),
    T("GRA PIE SEGM", ""),
    I("GRA PIE LAB VIS", 2),
    I("GRA PIE LAB ORI", 1),
    I("GRA PIE LAB VAL", 2),
    I("GRA PIE LAB POS", 2),
    I("GRA X DEC-FO", 0),
    I("GRA Y DEC-FO", 0),
    I("GRA Z DEC-FO", 0),
    I("GRA X FIX/FR", 0),
    I("GRA Y FIX/FR", 0),
    I("GRA Z FIX/FR", 0),
    I("GRA X LOGLIN", 1),
    I("GRA Y LOGLIN", 1),
    I("GRA Z LOGLIN", 1),
    D("GRA X MIN", 0.0),
    R("GRA X MIN", 0.0),
    D("GRA Y MIN", 0.0),
    R("GRA Y MIN", 0.0),
    D("GRA Z MIN", 0.0),
    R("GRA Z MIN", 0.0),
    D("GRA X MAX", 1.0),
    R("GRA X MAX", 1.0),
    D("GRA Y MAX", 1.0),
    R("GRA Y MAX", 1.0),
    D("GRA Z MAX", 1.0),
    R("GRA Z MAX", 1.0),
    I("GRA X TITLE", 1),
    I("GRA Y TITLE", 1),
    I("GRA Z TITLE", 1),
    T("GRA X TITLE", ""),
    T("GRA Y TITLE", ""),
    T("GRA Z TITLE", ""),
    I("PLOT COLOUR", 0),
    IF("PLOT DEVICE", From::PlotDevice),
    I("PLOT PAGE-SI", 4),
    I("PLOT ORIENT", 2),
    I("PRINT DEC-FO", 1),
    I("PRINT DESTIN", 1, true),
    I("PRINT ORIENT", 2),
    IF("PRINT SCR-HE", From::ScreenLines, true),
    I("PRINT PAG-HE", 60, true),
    TF("PROGRAM NAME", From::Program),
    T("SYSTEM NAME", "QUELM"),
    TF("VERSION DATE", From::VersionDate),
    TF("VERSION ID", From::VersionId),
    T("TITLE PROG 1", "", true),
    T("TITLE PROG 2", "", true),
    T("TITLE PROG 3", "", true),
    T("TITLE PROG 4", "", true),
    T("TITLE USER 1", ""),
    T("TITLE USER 2", ""),
    T("TITLE USER 3", ""),
    T("TITLE USER 4", ""),
    I("VLD SET CMPNAM", 0),
    I("VLD SET DISPLAY", 0),
    I("VLD SET DRAWING", 0),
    I("VLD SET GRA BAR", 0),
    I("VLD SET GRA HIS", 0),
    I("VLD SET GRA LIN", 0),
    I("VLD SET GRA PIE", 0),
    I("VLD SET GRA X", 0),
    I("VLD SET GRA Y", 0),
    I("VLD SET GRA Z", 0),
    I("VLD SET GRAPH", 0),
    I("VLD SET PLOT", 0),
    I("VLD SET PRINT", 0),
    I("VLD SET TITLE", 0),
};

// Device number answered by a catalogue request.
std::int32_t Device(std::string_view request, std::int32_t number, std::int32_t& status) {
    // The request needs room for a name, so a blank field of 20 characters is passed and then
    // dropped; only the number is used.
    std::array<char, 20> name{};
    name.fill(' ');
    // The number goes in and comes out through the same element. If the service writes nothing
    // there, the input is returned, so the caller must look at the status when that matters.
    std::array<std::int32_t, 1> numbers = {number};
    std::int32_t count = 0;
    status = 0;
    Services().DWDEVL(request, name, 20, numbers, 1, count, status);
    return numbers[0];
}

}  // namespace

// Fills the store for a new model. One prefix serves four file kinds and one name serves three;
// the name of the "FIL RIF" group stays the fixed "R1" from the table. On return, status is 0 or
// the code of the first row that failed.
void DAINCD(std::string_view prefix, std::string_view name, std::string_view program, std::string_view versionId,
            std::string_view versionDate, std::int32_t /*unused*/, std::int32_t unit, std::int32_t& status) {
    status = 0;
    for (const Default& d : kDefaults) {
        // The key is wrapped in a string_view so that its characters are compared, not its
        // address. "PLOT COLOUR" is the one key that passes "KEEP"; the other rows pass "RESET" or
        // a blank, as their flag says.
        const std::string_view reset = d.reset ? "RESET" : (std::string_view(d.key) == "PLOT COLOUR" ? "KEEP" : " ");
        switch (d.type) {
            case Type::IC: {
                // A double holds every 32-bit integer exactly, so the conversion loses nothing for
                // the whole numbers in the table.
                std::int32_t value = static_cast<std::int32_t>(d.number);
                switch (d.from) {
                    case From::Unit:
                        value = unit;
                        break;
                    case From::DumpUnit:
                        value = numerics::I1MACH(3);
                        break;
                    case From::DispDevice: {
                        // A device that is already defined is kept. The continue goes on to the
                        // next row, so neither the catalogue is asked nor the setting defined
                        // again.
                        if (DAEXIS("IC", d.key)) continue;
                        std::int32_t st = 0;
                        // Device 72 is taken if the catalogue answers its name request with a
                        // positive status; otherwise the catalogue's default display is used. With
                        // the fallback service the status is -99, so the default is requested with
                        // number 0, and that 0 comes back as the value.
                        Device("DEVICE-NAME", 72, st);
                        value = st > 0 ? 72 : Device("DISPLAY-DEFAULT", 0, st);
                        break;
                    }
                    case From::PlotDevice: {
                        if (DAEXIS("IC", d.key)) continue;
                        std::int32_t st = 0;
                        // The query status stays in st and does not end the walk; whatever number
                        // the request leaves is defined.
                        value = Device("HARDCOPY-DEFAULT", 0, st);
                        break;
                    }
                    case From::ScreenLines: {
                        int lines = 0;
                        support::UTSCRH(lines);
                        // A screen height of 0 lines is replaced by 24.
                        value = lines == 0 ? 24 : lines;
                        break;
                    }
                    default:
                        break;
                }
                DADEIC(d.key, value, reset, status);
                break;
            }
            case Type::RC:
                DADERC(d.key, static_cast<float>(d.number), reset, status);
                break;
            case Type::DC:
                DADEDC(d.key, d.number, reset, status);
                break;
            case Type::TC: {
                std::string_view text = d.text;
                switch (d.from) {
                    case From::Prefix:
                        text = prefix;
                        break;
                    case From::Name:
                        text = name;
                        break;
                    case From::Program:
                        text = program;
                        break;
                    case From::VersionId:
                        text = versionId;
                        break;
                    case From::VersionDate:
                        text = versionDate;
                        break;
                    default:
                        break;
                }
                DADETC(d.key, text, reset, status);
                break;
            }
            case Type::IA: {
                std::array<std::int32_t, 20> values{};
                // All 20 elements get the row's number, -1 for both array rows of the table.
                values.fill(static_cast<std::int32_t>(d.number));
                DACHIA(d.key, 20, values, 1, status);
                break;
            }
        }
        // Rows before the failing one stay defined and later ones are not reached. The caller
        // learns the code but not the key.
        if (status != 0) return;
    }
}

// The keys of the defaults in their order (for the checks of the key lengths).
std::span<const char* const> DefaultSettingKeys() {
    // The list is built once and kept in static storage, so the returned span stays valid after
    // the call.
    static const auto keys = [] {
        std::array<const char*, kDefaults.size()> k{};
        for (std::size_t i = 0; i < kDefaults.size(); ++i) k[i] = kDefaults[i].key;
        return k;
    }();
    return keys;
}

}  // namespace kalbro::database
