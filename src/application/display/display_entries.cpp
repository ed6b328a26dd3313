/*
 * Connects the display and VTF routines to callers that reach them through tables and function
 * pointers. FillDisplayEntries puts the routines in place, wraps the drawing module's start and
 * copies the program banner into the VTF export state. The wrapper marks the model window for
 * renewal and then calls the start it replaced.
 */
#include "application/display/display_entries.h"

#include <string>

#include "application/display/display_command.h"
#include "application/display/results_gathering.h"
#include "application/display/view_command.h"
#include "application/display/vtf_element_export.h"
#include "application/display/vtf_export_command.h"
#include "application/display/vtf_file.h"
#include "application/shell/registration.h"
#include "fatigue/check/element_check.h"
#include "fatigue/spectral/long_term/long_term_parameters.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

// The drawing module's start, which also makes the result display take the model window anew.
void (*g_drawingStart)(std::string_view, std::string_view, std::string_view, std::int32_t, std::int32_t&) = nullptr;

// The mark is set before the start runs, so it holds whatever status the start returns. With no
// start stored, `status` is left as the caller gave it.
void StartDrawingForNewModel(std::string_view program, std::string_view version, std::string_view keywords,
                             std::int32_t plotUnit, std::int32_t& status) {
    ResultDisplayExtentPending();
    if (g_drawingStart != nullptr) g_drawingStart(program, version, keywords, plotUnit, status);
}

}  // namespace

void FillDisplayEntries(UpperFolderEntries& upper) {
    upper.KBDVTF = &KBDVTF;
    SetCommandRoutine("KBDISP", &KBDISP);
    SetCommandRoutine("KBVIEW", &KBVIEW);
    upper.KBMEXT = &KBMEXT;
    // The second test keeps a repeated call from storing the wrapper as its own target, which
    // would make it call itself without end.
    if (upper.DWINIT != nullptr && upper.DWINIT != &StartDrawingForNewModel) {
        g_drawingStart = upper.DWINIT;
        upper.DWINIT = &StartDrawingForNewModel;
    }
    // The program's own banner for the header and comment lines of the VTF files.
    std::string name(11, ' '), title(72, ' '), version(11, ' '), update(11, ' '), remarks(72, ' '), date(11, ' ');
    VERSION_0(name, title, version, update, remarks, date);
    VtfExportState& st = TheVtfExportState();
    st.programName = std::string(support::TrimBlank(name));
    st.title = std::string(support::TrimBlank(title));
    st.version = std::string(support::TrimBlank(version));
    st.releaseDate = date;
    SetCommandRoutine("KBDVTF", &KBDVTF);
    // The services are copied, changed in two members and set back, so the other members keep
    // their values; the engine below is handled the same way.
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
