// The prints of the stored environment definitions: the scatter diagrams and Nordenstroem models
// of the wave statistics, the SN curves with their branches, and the functions (spectra, damping
// and spreading functions) as headed tables, to the print destination of the table printer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::environment {

// What the print commands keep for the program run: the group of SN Curve Sorted, taken from
// the stored SN CURVE GROUP at its first use and replaced by each group chosen for HWQ.
struct PrintCommandState {
    std::string group;
    bool groupKnown = false;
};
PrintCommandState& PrintCommand();

// The names of every SN curve (16 characters) in the order of the name key put as the vector
// ident; beyond 1000 curves the first 1000 with the three-line message (level 2). Status 1 when
// the put failed.
void PutSnCurveNames(std::string_view ident, int& status);
// The names (8 characters, at most 1000) of the table of the NAM field ("FUN.NAM") whose type
// starts with the prefix (blank: all) put as the vector ident. Status 1 when the put failed.
void PutRecordNames(std::string_view field, std::string_view ident, std::string_view prefix, int& status);

// Issues the table printer's text of a failed call's status at level 2.
void ReportPrinterStatus(std::int32_t status);

// Starts the definition of the named print table (mode 3); a definition of that name left by an
// earlier print (one the user stopped, or one that stays defined) is deleted first.
void DefinePrintTable(std::string_view name, std::int32_t& table, std::int32_t& status);

// The type (trimmed), the text (72 characters, trimmed) and as many leading parameters as
// `parameters` holds of the function named; false after the message of EFFUNA when there is none.
bool FunctionData(std::string_view name, std::string& type, std::string& text, std::vector<float>& parameters);

// The ordinates of the function named (8 characters) as pairs of angular frequency and ordinate,
// three pairs a row on the screen (destination 1), one a row in a file. Kind 0 a function
// (earthquake spectrum or damping function), 1 a wave spectrum, 4 a cross and 5 an auto response
// spectrum, whose number follows the 3-character prefix of the name. Status 0, or -1 when the
// kind is 4 or 5 and the name holds no number (the print goes on); a stop is not reported.
void EFPSPC(std::int32_t kind, std::int32_t destination, std::string_view name, std::int32_t& status);
// A constant damping function: its fraction of critical damping (parameter 1). Status 0.
void EFPDMP(std::int32_t destination, std::string_view name, std::string_view text, std::span<const float> parameters,
            std::int32_t& status);
// The wave spectra of one type as a table of their parameters: option 1 defines and opens the
// table of the named spectrum's type, option 2 prints the named spectrum as a row, option 3
// deletes the table; another option gives -1. Status -1 when the user stopped the print, 1 when
// the table printer failed, else 0 (also for a function that does not exist).
void EFPWSP(std::int32_t option, std::string_view name, std::int32_t& status);
// The wave spectrum types in the order their tables are printed.
std::span<const std::string_view> WaveSpectrumTypes();

// The spreading function named (8 characters) as relative directions and weights; orientation
// is PRINT ORIENT (1 landscape: a wider description). A cosine-power function is shown at
// directions `spacing` degrees apart from -90 to +90 (at most 360); another function at its
// stored directions. The table stays defined until the next print of a spreading function.
void EFPWSF(std::string_view name, std::int32_t orientation, float spacing);

// The sea states of the scatter diagram named (8 characters), with the total of the cell values
// and the number of cells. Destination is PRINT DESTIN (1 screen: the name and description lead
// the table). Status 0 when the print ran to its end, found no diagram or lost a shape function,
// -1 when the user stopped it, 1 when the table printer refused the table.
void EFPSCA(std::string_view name, std::int32_t destination, std::int32_t& status);  // "SCATTER"
void EFPSIS(std::string_view name, std::int32_t destination, std::int32_t& status);  // "ISSC-SCATTER"
void EFPSTP(std::string_view name, std::int32_t destination, std::int32_t& status);  // "HSTP-SCATTER"
// The all-parameter diagram: swell and wind parameters of each cell's Ochi-Hubble shape, no
// spreading and no count line; -1 and nothing printed when the first cell is not Ochi-Hubble.
void EFPSAP(std::string_view name, std::int32_t destination, std::int32_t& status);

// A wave statistics of Nordenstroem's model (8 characters): its parameter blocks and the zero
// up-crossing period classes with their limiting heights for the gravity. Status -1 when the
// user stopped the print, 1 when the table printer failed, else 0. The table stays defined.
void EFPNOR(std::string_view name, float gravity, std::int32_t& status);

// The SN curves as one table: option 1 defines and opens it (the name is not used), option 2
// prints the curve named (16 characters), option 3 deletes the table; another option gives -1.
// Status -1 when the user stopped the print, 1 when the table printer failed, else 0.
void EFPSNC(std::int32_t option, std::string_view name, std::int32_t& status);

}  // namespace kalbro::environment
