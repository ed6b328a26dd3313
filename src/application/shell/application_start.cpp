#include "application/shell/application_start.h"

#include <cstdlib>

#include "application/shell/settings/coordinate_transforms.h"
#include "application/shell/selection/dialog_value_lists.h"
#include "application/shell/settings/dump_options.h"
#include "application/shell/selection/element_selection.h"
#include "application/shell/settings/program_settings.h"
#include "application/shell/registration.h"
#include "application/shell/selection/run_lists.h"
#include "database/database_services.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/definitions/commands/check_result_deletion.h"
#include "environment/definitions/tables/drawing_services.h"
#include "environment/definitions/commands/element_pick.h"
#include "environment/definitions/tables/frame_family_services.h"
#include "environment/definitions/commands/run_check_parameters.h"
#include "environment/definitions/tables/spectral_services.h"
#include "environment/model_directory.h"
#include "fatigue/check/capacity_check.h"
#include "fatigue/check/check_services.h"
#include "fatigue/check/element_check.h"
#include "fatigue/check/element_time_history.h"
#include "fatigue/check/hotspot_time_history.h"
#include "fatigue/check/long_term_distribution_commands.h"
#include "fatigue/check/hotspot_check.h"
#include "fatigue/check/run_command.h"
#include "fatigue/check/run_record.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/spectral/spectra/frequency_measures.h"
#include "fatigue/spectral/spectra/wave_directions.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "numerics/machine_constants.h"
#include "numerics/matrix_library.h"
#include "files/dhs_services.h"
#include "interface_file/services.h"
#include "interface_file/toolkit.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/command_loop/program_entry.h"
#include "ui/session/ui_services.h"

namespace kalbro::application {

namespace {

std::vector<std::string>& Placeholders() {
    static std::vector<std::string> names;
    return names;
}

// The message of a routine that this build does not hold yet.
void NotAvailable(std::string_view routine) {
    support::MSGPUT("The routine");
    support::MSGADD(1, routine);
    support::MSGADD(1, "is not available in this version of the program.");
    support::MSGUSE(2);
}

// The run summary of the test hook KALBRO_TEST_SUMMARY_FAILS.
void SummaryFails(std::int32_t& status) {
    support::MSGPUT("The run summary cannot be written (test hook KALBRO_TEST_SUMMARY_FAILS)");
    support::MSGUSE(2);
    status = 1;
}

// ---- placeholders of routines not built yet (each says so and answers a failure)

void PlaceholderDWDEVL(std::string_view, std::span<char> names, int nameLength, std::span<std::int32_t>, std::int32_t,
                       std::int32_t& count, std::int32_t& status) {
    NotAvailable("DWDEVL");
    count = 0;
    if (nameLength > 0) {
        const std::string_view unknown = "UNKNOWN";
        for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(nameLength); ++i)
            names[i] = i < unknown.size() ? unknown[i] : ' ';
    }
    status = -99;
}
void PlaceholderDWINIT(std::string_view, std::string_view, std::string_view, std::int32_t, std::int32_t& status) {
    NotAvailable("DWINIT");
    status = -1;
}
void PlaceholderDWNDIS(std::string_view, std::string_view, std::int32_t& status) {
    NotAvailable("DWNDIS");
    status = -1;
}
void PlaceholderDWEXIT() {}
void PlaceholderLINE3(float, float, float, std::int32_t) {}
void PlaceholderCOTIND(std::int32_t) {}
void PlaceholderMARKER(std::int32_t) {}
std::int32_t PlaceholderDWWGCO(std::int32_t, std::int32_t colourEntry) { return colourEntry; }
std::int32_t PlaceholderGNMSEG(std::int32_t, std::int32_t, std::span<const float>, std::span<std::int32_t>) {
    NotAvailable("GNMSEG");
    return -1;
}
void PlaceholderRSDSUP(std::int32_t& status) {
    NotAvailable("RSDSUP");
    status = -1;
}
void PlaceholderRSDTAB(std::int32_t& status) {
    NotAvailable("RSDTAB");
    status = -1;
}
void PlaceholderRSKEYS(std::int32_t, std::int32_t& status) {
    NotAvailable("RSKEYS");
    status = -1;
}

void PlaceholderGCCTBD(std::string_view, std::string_view, std::string_view, int& status) {
    NotAvailable("GCCTBD");
    status = -1;
}

void PlaceholderKBDVTF(std::span<char>, int& status) {
    NotAvailable("KBDVTF");
    status = 1;
}
// Without the result display there is no model scan to make at model initiation: silent.
void PlaceholderKBMEXT(std::span<float, 6>, std::int32_t& status) { status = 0; }

template <typename F>
void Fill(F& entry, F placeholder, const char* name) {
    if (entry == nullptr) {
        entry = placeholder;
        Placeholders().push_back(name);
    }
}

// ---- adapters to the lower folders' entry shapes

// The command routine shape of the registry hands the action text as a buffer; the print
// command reads it as a text without its trailing blanks.
void PrintCommandAdapter(std::span<char> text, int& status) {
    std::int32_t st = 0;
    UpperEntries().KBPRIF(support::TrimBlankRight({text.data(), text.size()}), st);
    status = st;
}

void DatabaseAIRGCB(int kind, support::CallbackTextStatus routine, std::string_view name) {
    ui::AIRGCB(kind, support::CallbackRoutine(routine), name);
}

float SettingGravity() {
    float value = 9.81f;
    database::DAGERC("GRAVITY", value);
    return value;
}

void StartDatabaseServices(const UpperFolderEntries& upper) {
    database::DatabaseServices d = database::Services();
    d.XSTEST = &ui::XSTEST;
    d.XSGINT = &ui::XSGINT;
    d.XSGREA = &ui::XSGREA;
    d.XSGDBL = &ui::XSGDBL;
    d.XSGLOG = &ui::XSGLOG;
    d.XSGTXT = &ui::XSGTXT;
    d.XSGALT = &ui::XSGALT;
    d.XSPINT = &ui::XSPINT;
    d.XSPREA = &ui::XSPREA;
    d.XSPDBL = &ui::XSPDBL;
    d.XSPLOG = &ui::XSPLOG;
    d.XSPTXT = &ui::XSPTXT;
    d.XSPALT = &ui::XSPALT;
    d.XSPTVC = &ui::XSPTVC;
    d.XSMTCH = &ui::XSMTCH;
    d.AIRGCB = &DatabaseAIRGCB;
    d.AIVALD = &ui::AIVALD;
    d.DWDEVL = upper.DWDEVL;
    database::InstallDatabaseServices(d);
}

void StartGeometryServices(const UpperFolderEntries& upper) {
    fatigue::GeometryServices g = fatigue::Services();
    g.KBCTRD = &KBCTRD;
    g.KBSTMS = &KBSTMS;
    g.GNMSEG = upper.GNMSEG;
    g.LINE3 = upper.LINE3;
    g.COTIND = upper.COTIND;
    g.MARKER = upper.MARKER;
    g.DWWGCO = upper.DWWGCO;
    fatigue::InstallGeometryServices(g);
}

}  // namespace

const std::vector<std::string>& PlaceholderServiceEntries() { return Placeholders(); }

int KalbroStartServices(const UpperFolderEntries& upper) {
    Placeholders().clear();
    UpperFolderEntries u = upper;
    Fill(u.DWDEVL, &PlaceholderDWDEVL, "DWDEVL");
    Fill(u.DWINIT, &PlaceholderDWINIT, "DWINIT");
    Fill(u.DWNDIS, &PlaceholderDWNDIS, "DWNDIS");
    Fill(u.DWEXIT, &PlaceholderDWEXIT, "DWEXIT");
    Fill(u.LINE3, &PlaceholderLINE3, "LINE3");
    Fill(u.COTIND, &PlaceholderCOTIND, "COTIND");
    Fill(u.MARKER, &PlaceholderMARKER, "MARKER");
    Fill(u.DWWGCO, &PlaceholderDWWGCO, "DWWGCO");
    Fill(u.GNMSEG, &PlaceholderGNMSEG, "GNMSEG");
    Fill(u.RSDSUP, &PlaceholderRSDSUP, "RSDSUP");
    Fill(u.RSDTAB, &PlaceholderRSDTAB, "RSDTAB");
    Fill(u.RSKEYS, &PlaceholderRSKEYS, "RSKEYS");
    Fill(u.GCCTBD, &PlaceholderGCCTBD, "GCCTBD");
    Fill(u.KBDVTF, &PlaceholderKBDVTF, "KBDVTF");
    Fill(u.KBMEXT, &PlaceholderKBMEXT, "KBMEXT");
    SetUpperEntries(u);

    // support/: the environment's message, print, registry, banner, command and option
    // services, and the toolkit's windup.
    ui::InstallUiServices();
    support::SupportServices s = support::Services();
    s.WINDUP = &interface_file::WINDUP;
    support::InstallSupportServices(s);

    StartDatabaseServices(u);

    // files/: option word, session counter, error hook, banner and data-group provider.
    interface_file::install_file_layer_services();

    // interface_file/: the matrix product of the numerical library.

    // fatigue/: the results-file services, the member segments and the drawing calls; the
    // gravity of the wave conversions from the settings store.
    StartGeometryServices(u);
    fatigue::SetGravitySource(&SettingGravity);

    // environment/: a superelement made current drops the geometry kept for the previous one.
    environment::ModelDirectoryServices md = environment::Services();
    md.SuperelementChanged = &fatigue::GeometryCacheReset;
    environment::InstallModelDirectoryServices(md);

    // environment/definitions/: the spectral routines of the environment commands.
    environment::SpectralServices spectral;
    spectral.WVFUNG = &fatigue::WVFUNG;
    spectral.WVFUNN = &fatigue::WVFUNN;
    spectral.WVSPRW = &fatigue::WVSPRW;
    spectral.WVHDST = &fatigue::WVHDST;
    spectral.WVABSC = &fatigue::WVABSC;
    environment::InstallSpectralServices(spectral);

    // The dump options command and the fills of the model-dependent dialog lists.
    SetCommandRoutine("KBDUMP", &KBDUMP);
    SetCommandRoutine("KBCLST", &KBCLST);
    {
        FatigueLoadFills fills;
        fills.KBLTDCreate = &fatigue::KBLTDCreate;
        fills.KBLFLO = &fatigue::KBLFLO;
        fills.KBLEXT = &fatigue::KBLEXT;
        SetFatigueLoadFills(fills);
    }

    // fatigue/check/: the routines a fatigue run reaches in the application, and the RUN
    // command: the element selection (KBSELR) and the run deletion (KBDRUN).
    // Entries handed in before (the dump of the prints) are kept.
    fatigue::CheckServices check = fatigue::TheCheckServices();
    check.KBSELR = &KBSELR;
    check.KBDRUN = &KBDRUN;
    // The element check driver of the run driver.
    check.KBFATC = &fatigue::KBFATC;
    // The hotspot check driver.
    check.SHLFRAH = &fatigue::SHLFRAH;
    fatigue::InstallCheckServices(check);
    // Test hook of the whole-program tests: with KALBRO_TEST_CAPACITY_STOP set to a count, the
    // room check during a run stops it as if a result directory were full once that many
    // objects are checked (a real model would have to fill a directory).
    if (const char* stop = std::getenv("KALBRO_TEST_CAPACITY_STOP"); stop != nullptr) {
        char* end = nullptr;
        const long objects = std::strtol(stop, &end, 10);
        if (end != stop && *end == '\0' && objects > 0 && objects < 1000000000L)
            fatigue::SetCapacityStopAfter(static_cast<std::int32_t>(objects));
    }
    // The time-history loop of the element driver.
    fatigue::ElementDriverServices elementDriver = fatigue::TheElementDriverServices();
    elementDriver.timeHistory = &fatigue::ElementTimeHistory;
    fatigue::SetElementDriverServices(elementDriver);
    // The time-history loop of the hotspot driver.
    fatigue::HotspotDriverServices hotspotDriver = fatigue::TheHotspotDriverServices();
    hotspotDriver.timeHistory = &fatigue::HotspotTimeHistory;
    fatigue::SetHotspotDriverServices(hotspotDriver);
    // Test hook of the whole-program tests: with KALBRO_TEST_SUMMARY_FAILS set, the run summary
    // of every check run fails as a summary that cannot be written would.
    if (std::getenv("KALBRO_TEST_SUMMARY_FAILS") != nullptr) {
        elementDriver.runSummary = [](std::int32_t, std::int32_t& status) { SummaryFails(status); };
        hotspotDriver.runSummary = [](std::string_view, std::int32_t, fatigue::RunMaxima&, std::int32_t& status) {
            SummaryFails(status);
        };
        fatigue::SetElementDriverServices(elementDriver);
        fatigue::SetHotspotDriverServices(hotspotDriver);
    }
    // The program starts without a selection made: a blank element argument then means the
    // set " DEFAULT" when the model holds it, else all elements.
    database::MemberSelectionSet(0);
    SetCommandRoutine("KBRUNC", &fatigue::KBRUNC);

    // environment/definitions/: the upper routines of the frame fatigue-check family (the
    // default check positions KBPOSD are the application's); an entry not handed in stays the
    // environment's stand-in.
    environment::FrameFamilyServices family;
    family.GCRUNT = &fatigue::GCRUNT;
    family.KBPOSD = &KBPOSD;
    family.GNMNAM = u.GNMNAM;
    family.GCDFST = u.GCDFST;
    family.DWPKAT = u.DWPKAT;
    family.DWLALG = u.DWLALG;
    environment::InstallFrameFamilyServices(family);
    // The result-table definition of a run stored with "PUT" is the frame's.
    fatigue::RunTableServices runTables;
    runTables.GCCTBD = u.GCCTBD;
    fatigue::InstallRunTableServices(runTables);

    // The commands of the frame fatigue-check family built in the environment.
    SetCommandRoutine("GCSDEF", &environment::GCSDEF);
    SetCommandRoutine("GCDELU", &environment::GCDELU);
    SetCommandRoutine("GCXMEM", &environment::GCXMEM);

    // The PRINT command of the response statistics is registered under its own name.
    if (u.KBPRIF != nullptr) SetCommandRoutine("KBPRIF", &PrintCommandAdapter);

    // The environment runs the application's registration first.
    ui::KxSetApplicationInit(&KBRGCB);
    return static_cast<int>(EmptyServiceEntries().size());
}

std::vector<std::string> EmptyServiceEntries() {
    std::vector<std::string> empty;
    auto check = [&empty](auto entry, const char* name) {
        if (entry == nullptr) empty.emplace_back(name);
    };
#define KALBRO_CHECK(table, field) check(table.field, #table "." #field)
    const support::SupportServices& sup = support::Services();
    KALBRO_CHECK(sup, AIMSGS);
    KALBRO_CHECK(sup, KxMsgShow);
    KALBRO_CHECK(sup, AIMSGB);
    KALBRO_CHECK(sup, AIMSGL);
    KALBRO_CHECK(sup, AIPRLN);
    KALBRO_CHECK(sup, KxPrintView);
    KALBRO_CHECK(sup, KxCbkFindRoutine);
    KALBRO_CHECK(sup, KxCbkRoutineKind);
    KALBRO_CHECK(sup, DPSTAT);
    KALBRO_CHECK(sup, GETVRS);
    KALBRO_CHECK(sup, KxOsCommand);
    KALBRO_CHECK(sup, GetKnownArgInt);
    KALBRO_CHECK(sup, GetKnownArg);
    KALBRO_CHECK(sup, GetKnownArgNum);
    KALBRO_CHECK(sup, WINDUP);
    if (support::Services().WINDUP != &interface_file::WINDUP) empty.emplace_back("sup.WINDUP (stand-in)");

    const database::DatabaseServices& db = database::Services();
    const database::DatabaseServices fallback = database::DatabaseServicesDefaults();
    // An entry still holding its fallback counts as empty (the table printer entries are the
    // support library's own routines by design).
#define KALBRO_CHECK_DB(field) check(db.field == fallback.field ? nullptr : db.field, "db." #field)
    KALBRO_CHECK_DB(XSTEST);
    KALBRO_CHECK_DB(XSGINT);
    KALBRO_CHECK_DB(XSGREA);
    KALBRO_CHECK_DB(XSGDBL);
    KALBRO_CHECK_DB(XSGLOG);
    KALBRO_CHECK_DB(XSGTXT);
    KALBRO_CHECK_DB(XSGALT);
    KALBRO_CHECK_DB(XSPINT);
    KALBRO_CHECK_DB(XSPREA);
    KALBRO_CHECK_DB(XSPDBL);
    KALBRO_CHECK_DB(XSPLOG);
    KALBRO_CHECK_DB(XSPTXT);
    KALBRO_CHECK_DB(XSPALT);
    KALBRO_CHECK_DB(XSPTVC);
    KALBRO_CHECK_DB(XSMTCH);
    KALBRO_CHECK_DB(AIRGCB);
    KALBRO_CHECK_DB(AIVALD);
    KALBRO_CHECK_DB(DWDEVL);
    KALBRO_CHECK(db, PTDDEV);
    KALBRO_CHECK(db, PTADEV);
    KALBRO_CHECK(db, PTSDEV);
    KALBRO_CHECK(db, PTFDEV);
    KALBRO_CHECK(db, PTCDEV);
#undef KALBRO_CHECK_DB

    // The file layer's defaults answer as a toolkit that has not started: an entry still holding
    // its default counts as empty.
    const files::DhsServices& fl = files::Services();
    const files::DhsServices flDefault = files::DhsServicesDefaults();
#define KALBRO_CHECK_FL(field) check(fl.field == flDefault.field ? nullptr : fl.field, "fl." #field)
    KALBRO_CHECK_FL(VQFOPT);
    KALBRO_CHECK_FL(VQFSNO);
    KALBRO_CHECK_FL(DHSHOOK);
    KALBRO_CHECK_FL(TIRMAXD);
    KALBRO_CHECK_FL(data_group_entries);
    KALBRO_CHECK_FL(data_group_entry);
    KALBRO_CHECK_FL(current_selection_key);
    KALBRO_CHECK_FL(top_level_key);
    KALBRO_CHECK_FL(predefined_groups);
    KALBRO_CHECK_FL(print_level);
#undef KALBRO_CHECK_FL

    const fatigue::GeometryServices& geo = fatigue::Services();
    KALBRO_CHECK(geo, KBCTRD);
    KALBRO_CHECK(geo, KBSTMS);
    KALBRO_CHECK(geo, GNMSEG);
    KALBRO_CHECK(geo, LINE3);
    KALBRO_CHECK(geo, COTIND);
    KALBRO_CHECK(geo, MARKER);
    KALBRO_CHECK(geo, DWWGCO);

    const environment::ModelDirectoryServices& env = environment::Services();
    KALBRO_CHECK(env, SuperelementChanged);

    const environment::SpectralServices& spc = environment::SpectralServicesTable();
    KALBRO_CHECK(spc, WVFUNG);
    KALBRO_CHECK(spc, WVFUNN);
    KALBRO_CHECK(spc, WVSPRW);
    KALBRO_CHECK(spc, WVHDST);
    KALBRO_CHECK(spc, WVABSC);

    // Installed by the drawing module's entries (FillGraphicsEntries) before the start-up.
    const environment::DrawingServices& drw = environment::DrawingServicesTable();
    KALBRO_CHECK(drw, DWNDIS);
    KALBRO_CHECK(drw, DWIDIS);
    KALBRO_CHECK(drw, DWKCUR);
    KALBRO_CHECK(drw, DWKDAT);
    KALBRO_CHECK(drw, DWRSET);
    KALBRO_CHECK(drw, DWBDRW);
    KALBRO_CHECK(drw, DWBDIS);
    KALBRO_CHECK(drw, DWEDIS);
    KALBRO_CHECK(drw, DWEDRW);
    KALBRO_CHECK(drw, DWOGAD);
    KALBRO_CHECK(drw, DWOASP);
    KALBRO_CHECK(drw, DWOATI);
    KALBRO_CHECK(drw, DWOTIT);
    KALBRO_CHECK(drw, DWOPTX);
    KALBRO_CHECK(drw, DWOTYP);
    KALBRO_CHECK(drw, DWSDAT);
    KALBRO_CHECK(drw, DWSCRV);
    KALBRO_CHECK(drw, DWOCUR);
    KALBRO_CHECK(drw, DWSXYC);
    KALBRO_CHECK(drw, DWDGRA);

    const UpperFolderEntries& up = UpperEntries();
    KALBRO_CHECK(up, DWDEVL);
    KALBRO_CHECK(up, DWINIT);
    KALBRO_CHECK(up, DWNDIS);
    KALBRO_CHECK(up, DWEXIT);
    KALBRO_CHECK(up, LINE3);
    KALBRO_CHECK(up, COTIND);
    KALBRO_CHECK(up, MARKER);
    KALBRO_CHECK(up, DWWGCO);
    KALBRO_CHECK(up, GNMSEG);
    KALBRO_CHECK(up, RSDSUP);
    KALBRO_CHECK(up, RSDTAB);
    KALBRO_CHECK(up, RSKEYS);
    KALBRO_CHECK(up, KBDVTF);

    const fatigue::RunTableServices& run = fatigue::TheRunTableServices();
    KALBRO_CHECK(run, GCCTBD);
#undef KALBRO_CHECK
    return empty;
}

std::vector<std::string> StandInServiceEntries() {
    std::vector<std::string> names;
    for (const std::string& name : EmptyServiceEntries()) names.push_back(name);
    for (const std::string& name : PlaceholderServiceEntries()) names.push_back("up." + name);
    const UpperFolderEntries& up = UpperEntries();
    auto empty = [&names](auto entry, const char* name) {
        if (entry == nullptr) names.emplace_back(name);
    };
    empty(up.GNMNAM, "up.GNMNAM");
    empty(up.GCDFST, "up.GCDFST");
    empty(up.DWPKAT, "up.DWPKAT");
    empty(up.DWLALG, "up.DWLALG");
    empty(up.KBPRIF, "up.KBPRIF");
    empty(up.GSMSEC, "up.GSMSEC");
    empty(up.GSMLIN, "up.GSMLIN");
    empty(up.GSMWIN, "up.GSMWIN");
    empty(up.GSMPCK, "up.GSMPCK");
    empty(up.GSMDIS, "up.GSMDIS");
    empty(up.EFJSEL, "up.EFJSEL");
    empty(up.GSJNXT, "up.GSJNXT");
    empty(up.GSJEND, "up.GSJEND");
    const environment::FrameFamilyServices& family = environment::FrameFamilyServicesTable();
    const environment::FrameFamilyServices standIn = environment::FrameFamilyStandIns();
    auto same = [&names](auto entry, auto own, const char* name) {
        if (entry == own) names.emplace_back(name);
    };
    same(family.GCRUNT, standIn.GCRUNT, "family.GCRUNT");
    same(family.KBPOSD, standIn.KBPOSD, "family.KBPOSD");
    same(family.GNMNAM, standIn.GNMNAM, "family.GNMNAM");
    same(family.GCDFST, standIn.GCDFST, "family.GCDFST");
    same(family.DWPKAT, standIn.DWPKAT, "family.DWPKAT");
    same(family.DWLALG, standIn.DWLALG, "family.DWLALG");
    return names;
}

}  // namespace kalbro::application
