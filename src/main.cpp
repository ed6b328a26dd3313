// kalbro: postprocessor for stochastic fatigue of welded shell and plate structures.
//
// The program entry fills the services of every folder (the routines of the upper folders are
// handed down here, where everything is linked), then runs the line-mode environment, which
// registers the application's routines and never returns.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "application/display/display_command.h"
#include "application/display/display_entries.h"
#include "application/hotspots/hotspot_commands.h"
#include "application/prints/result_prints.h"
#include "application/shell/application_start.h"
#include "frame/check_positions.h"
#include "frame/code_check_tables.h"
#include "frame/joint_walk.h"
#include "frame/member_geometry.h"
#include "frame/member_selection.h"
#include "frame/stress_series_file.h"
#include "graphics/drawing/drawing_entries.h"
#include "response_statistics/tables/command_frame.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/window/window_drivers.h"
#include "graphics/window/window_layer.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/tables/library_tables.h"
#include "response_statistics/commands/print_command.h"
#include "response_statistics/tables/superelement_table.h"
#include "ui/session/front_end_services.h"
#include "ui/command_loop/program_entry.h"
#include "ui/window/main_window.h"

int main(int argc, char** argv) {
    namespace app = kalbro::application;
    app::UpperFolderEntries upper;
    kalbro::graphics::drawing::FillGraphicsEntries(upper);
    kalbro::graphics::drivers::InstallDriverEntries();
    upper.GNMSEG = &kalbro::frame::GNMSEG;
    upper.RSDSUP = &kalbro::response_statistics::RSDSUP;
    upper.RSDTAB = &kalbro::response_statistics::RSDTAB;
    upper.RSKEYS = &kalbro::response_statistics::RSKEYS;
    upper.GNPOSD = &kalbro::frame::GNPOSD;
    upper.GNELAX = &kalbro::frame::GNELAX;
    upper.KBPRIF = &kalbro::response_statistics::KBPRIF;
    upper.GNMNAM = &kalbro::frame::GNMNAM;
    upper.GCCTBD = &kalbro::frame::GCCTBD;
    upper.GCDFST = &kalbro::frame::GCDFST;
    upper.GSMSEC = &kalbro::frame::GSMSEC;
    upper.GSMLIN = &kalbro::frame::GSMLIN;
    upper.GSMWIN = &kalbro::frame::GSMWIN;
    upper.GSMPCK = &kalbro::frame::GSMPCK;
    upper.GSMDIS = &kalbro::frame::GSMDIS;
    upper.EFJSEL = &kalbro::frame::EFJSEL;
    upper.GSJNXT = &kalbro::frame::GSJNXT;
    upper.GSJEND = &kalbro::frame::GSJEND;
    // A pick in the graphics area gives pixels; the drawing module's pick takes device coordinates.
    upper.DWPKAT = &kalbro::graphics::window::PickAtPixel;
    app::FillDisplayEntries(upper);
    app::RegisterResultPrints();
    app::RegisterHotspotCommands();
    kalbro::response_statistics::RegisterLibraryCommands();
    app::KalbroStartServices(upper);
    // Graphics mode opens the main window when a display can be reached; line mode never does.
    kalbro::ui::window::InstallWindowFrontEnd();
    // The screen and printer drivers come with the display: only graphics mode has them.
    kalbro::ui::FrontEndServices frontEnd = kalbro::ui::FrontEnd();
    frontEnd.WiOpenDisplay = &kalbro::graphics::window::OpenDisplayWithDrivers;
    kalbro::ui::InstallFrontEndServices(frontEnd);
    // The graphics area draws its picture again when its size changes.
    kalbro::graphics::window::WinSetRedrawRoutine(&app::RedrawLastDisplay);
    // Test hook of the start-up test: the entries the start-up left without a real routine.
    if (std::getenv("KALBRO_TEST_STAND_INS") != nullptr) {
        for (const std::string& name : app::StandInServiceEntries()) std::printf("stand-in %s\n", name.c_str());
        return 0;
    }
    return kalbro::ui::KalbroMain(argc, argv);
}
