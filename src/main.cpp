// kalbro: postprocessor for stochastic fatigue of welded shell and plate structures.
//
// The program entry fills the services of every folder (the routines of the upper folders are
// handed down here, where everything is linked), then runs the line-mode environment, which
// registers the application's routines and never returns. The windowed front end (Qt) is a module
// beside the program, loaded when graphics mode opens its display: a line-mode run never loads it.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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
#include "application/display/graphics_entries.h"
#include "graphics/drawing/graphs.h"
#include "response_statistics/tables/command_frame.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/window/window_module.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/tables/library_tables.h"
#include "response_statistics/commands/print_command.h"
#include "response_statistics/tables/superelement_table.h"
#include "ui/session/front_end_services.h"
#include "ui/command_loop/program_entry.h"

namespace {

namespace window = kalbro::graphics::window;

window::WindowModuleEntries& WindowModule() {
    static window::WindowModuleEntries entries;
    return entries;
}

// A pick in the graphics area gives pixels; the drawing module's pick takes device coordinates.
// Before the window module is installed no screen window exists, and a pixel is a device unit.
void PickAtPixel(std::int32_t x, std::int32_t y, std::int32_t flag, std::int32_t& count, std::int32_t& identity) {
    if (WindowModule().pickAtPixel != nullptr) return WindowModule().pickAtPixel(x, y, flag, count, identity);
    kalbro::graphics::drawing::DWPKAT(static_cast<float>(x), static_cast<float>(y), flag, count, identity);
}

using ModuleEntry = int (*)(window::WindowModuleEntries*);

// The module's entry: already in the process when a program links the window folders itself,
// otherwise the module's file beside the program, loaded now. Null, with the reason on the error
// output, when neither is there.
ModuleEntry FindWindowModule() {
    if (void* linked = dlsym(RTLD_DEFAULT, window::kWindowModuleEntryName))
        return reinterpret_cast<ModuleEntry>(linked);
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string file =
        ((error ? std::filesystem::path() : program.parent_path()) / window::kWindowModuleFile).string();
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        std::fprintf(stderr, "kalbro: the window module %s cannot be loaded: %s\n", file.c_str(),
                     why != nullptr ? why : "unknown reason");
        return nullptr;
    }
    void* entry = dlsym(module, window::kWindowModuleEntryName);
    if (entry == nullptr) {
        std::fprintf(stderr, "kalbro: the window module %s has no entry %s\n", file.c_str(),
                     window::kWindowModuleEntryName);
        return nullptr;
    }
    return reinterpret_cast<ModuleEntry>(entry);
}

// Graphics mode's first step: the window module installed (it puts its own display opening, with
// the screen and printer drivers, in place of this one), then the display opened. False when the
// module is not there or no display is reached: the run goes on in line mode.
bool OpenDisplayThroughModule() {
    static bool installed = false;
    if (!installed) {
        const ModuleEntry entry = FindWindowModule();
        if (entry == nullptr) return false;
        WindowModule().redraw = &kalbro::application::RedrawLastDisplay;
        if (entry(&WindowModule()) != 0) return false;
        installed = true;
    }
    const auto open = kalbro::ui::FrontEnd().WiOpenDisplay;
    return open != nullptr && open != &OpenDisplayThroughModule && open();
}

}  // namespace

int main(int argc, char** argv) {
    namespace app = kalbro::application;
    app::UpperFolderEntries upper;
    kalbro::application::FillGraphicsEntries(upper);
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
    upper.DWPKAT = &PickAtPixel;
    app::FillDisplayEntries(upper);
    app::RegisterResultPrints();
    app::RegisterHotspotCommands();
    kalbro::response_statistics::RegisterLibraryCommands();
    app::KalbroStartServices(upper);
    // Graphics mode opens the main window when a display can be reached; line mode never does,
    // and never loads the window module.
    kalbro::ui::FrontEndServices frontEnd = kalbro::ui::FrontEnd();
    frontEnd.WiOpenDisplay = &OpenDisplayThroughModule;
    kalbro::ui::InstallFrontEndServices(frontEnd);
    // Test hook of the start-up test: the entries the start-up left without a real routine.
    if (std::getenv("KALBRO_TEST_STAND_INS") != nullptr) {
        for (const std::string& name : app::StandInServiceEntries()) std::printf("stand-in %s\n", name.c_str());
        return 0;
    }
    return kalbro::ui::KalbroMain(argc, argv);
}
