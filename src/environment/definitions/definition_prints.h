// The prints of the stored environment definitions: the scatter diagrams of a wave statistics
// as headed tables of their sea states and the SN curves with their branches, to the print
// destination of the table printer.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::environment {

// Issues the table printer's text of a failed call's status at level 2.
void ReportPrinterStatus(std::int32_t status);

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

// The SN curves as one table: option 1 defines and opens it (the name is not used), option 2
// prints the curve named (16 characters), option 3 deletes the table; another option gives -1.
// Status -1 when the user stopped the print, 1 when the table printer failed, else 0.
void EFPSNC(std::int32_t option, std::string_view name, std::int32_t& status);

}  // namespace kalbro::environment
