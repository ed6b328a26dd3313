#include "application/display/display_entries.h"

#include <string>

#include "application/display/vtf_element_export.h"
#include "application/display/vtf_export_command.h"
#include "application/display/vtf_file.h"
#include "application/shell/registration.h"
#include "fatigue/check/element_check.h"
#include "fatigue/spectral/long_term_parameters.h"
#include "support/text_handling.h"

namespace kalbro::application {

void FillDisplayEntries(UpperFolderEntries& upper) {
    upper.KBDVTF = &KBDVTF;
    // The program's own banner for the header and comment lines of the VTF files.
    std::string name(11, ' '), title(72, ' '), version(11, ' '), update(11, ' '), remarks(72, ' '), date(11, ' ');
    VERSION_0(name, title, version, update, remarks, date);
    VtfExportState& st = TheVtfExportState();
    st.programName = std::string(support::TrimBlank(name));
    st.title = std::string(support::TrimBlank(title));
    st.version = std::string(support::TrimBlank(version));
    st.releaseDate = date;
    SetCommandRoutine("KBDVTF", &KBDVTF);
    fatigue::ElementDriverServices driver = fatigue::TheElementDriverServices();
    driver.vtfFile = &VtfRunFile;
    driver.vtfElement = &VtfRunElement;
    fatigue::SetElementDriverServices(driver);
    fatigue::ElementCheckEngine engine = fatigue::TheElementCheckEngine();
    engine.vtfPosition = &VtfRunPosition;
    fatigue::SetElementCheckEngine(engine);
    fatigue::SetVtfBlockRoutine(&VtfLongTermBlock);
}

}  // namespace kalbro::application
