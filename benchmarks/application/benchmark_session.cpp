/*
 * Starts the application once for a benchmark run, generates shell panels and transfers them into
 * models through the same command entries as the dialogs. Input goes by the exchange buffers: the
 * XSP calls store named values, then KBINIT or KBRESF is called with an action text. TheSession()
 * must come first, since it creates the working folder and installs the services that the other
 * functions rely on. TransferredModel drives the rest in order: session, panel file, new model,
 * transfer. Progress is kept in function-local statics, so the order of calls matters. Failures
 * travel as text, with the latest kept messages appended.
 */
#include "benchmark_session.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "application/display/graphics_entries.h"
#include "application/shell/application_start.h"
#include "application/shell/model_initiation.h"
#include "application/shell/registration.h"
#include "application/shell/transfer/results_file_command.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "frame/check_positions.h"
#include "frame/member_geometry.h"
#include "graphics/drivers/driver_entries.h"
#include "interface_file/example_model.h"
#include "interface_file/record_store.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/tables/library_tables.h"
#include "response_statistics/commands/print_command.h"
#include "response_statistics/tables/superelement_table.h"
#include "support/messages/support_services.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application::bench {

namespace app = kalbro::application;
namespace itf = kalbro::interface_file;

// The division drops any remainder: 20 100 shells give nx = 100 and thus a panel of 20 000, and
// fewer than 200 give nx = 0. The length grows with nx while the width stays, so a shell of the
// plate keeps its 200 by 100 size at every panel size.
itf::PanelParameters BenchmarkPanel(int shells) {
    itf::PanelParameters p;
    p.nx = shells / 200;
    p.ny = 180;
    p.stiffeners = 4;
    p.nh = 5;
    p.length = 200.0 * p.nx;
    p.width = 18000.0;
    p.height = 1000.0;
    p.directions = 4;
    p.frequencies = 25;
    return p;
}

namespace {

// The messages of the session are kept, not shown: the last ones explain a failure.
std::vector<std::string>& Messages() {
    static std::vector<std::string> lines;
    return lines;
}
// Only code -1 is kept. The list stays bounded at 201 lines: a message arriving at 201 first drops
// the oldest 100, leaving 102 with the new one.
void KeepMessage(int code, int, std::string_view text) {
    if (code != -1) return;
    if (Messages().size() > 200) Messages().erase(Messages().begin(), Messages().begin() + 100);
    Messages().emplace_back(text);
}

}  // namespace

void ClearMessages() { Messages().clear(); }
std::string LastMessages() {
    std::string all;
    // The test comes before the subtraction because the sizes are unsigned: 5 - 12 would wrap to a
    // huge index. With 30 lines the text starts at index 18.
    const std::size_t from = Messages().size() > 12 ? Messages().size() - 12 : 0;
    for (std::size_t i = from; i < Messages().size(); ++i) all += Messages()[i] + "\n";
    return all;
}

int Command(std::string_view action) {
    std::string text(action);
    // Starts non-zero, so a status the routine leaves untouched reads as a failure.
    int status = -9;
    app::KBRESF(text, status);
    return status;
}

bool NewModel(const std::string& name) { return InitiateModel(name, "New"); }

// The values must be in the exchange buffers before KBINIT is called. The statuses of the single
// XSP calls are not looked at; only the status of the initiation decides the result.
bool InitiateModel(const std::string& name, std::string_view status) {
    int st = 0;
    kalbro::ui::XSPTXT("Prefix", " ", st);
    kalbro::ui::XSPTXT("Model", name, st);
    kalbro::ui::XSPALT("Status", status, st);
    kalbro::ui::XSPTXT("Device", "DUMMY", st);
    std::string text = "Initiate+Acc";
    int initiated = 0;
    app::KBINIT(text, initiated);
    return initiated == 0;
}

// The folder of the run, once made.
std::filesystem::path& RunFolder() {
    static std::filesystem::path folder;
    return folder;
}

// Asks RunFolder() and not TheSession(), which would start the whole application just to clean up
// when no benchmark needed it. The process leaves the folder before deleting it, as it is the
// working folder. The error codes keep both steps from throwing.
void RemoveRunFolder() {
    const std::filesystem::path folder = RunFolder();
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(folder, ec);
}

// The initializer runs once, and its outcome is final: after a failure each later call returns the
// same session with the same text. Nothing called inside it may call TheSession(), as re-entering
// the initialization of a static is undefined.
Session& TheSession() {
    static Session s = [] {
        Session r;
        // The process id keeps runs going on at the same time in separate folders.
        r.folder = std::filesystem::temp_directory_path() / ("kalbro_transfer_bench_" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::create_directories(r.folder, ec);
        // Recorded before the folder is entered, so RemoveRunFolder can also clean up after a
        // failed start.
        RunFolder() = r.folder;
        // This call sets ec anew, so the test below covers the creation too: a folder that was not
        // made cannot be entered.
        std::filesystem::current_path(r.folder, ec);
        if (ec) {
            r.failure = "no temporary folder";
            return r;
        }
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
        app::KalbroStartServices(upper);
        app::KBRGCB();
        // A copy of the services with one entry replaced is installed, which leaves the others as
        // they were. It has to precede the first initiation, whose messages would otherwise be
        // lacking from the failure text.
        kalbro::support::SupportServices services = kalbro::support::Services();
        services.AIMSGS = &KeepMessage;
        kalbro::support::InstallSupportServices(services);
        // The toolkit is started by the model initiation; the panels are written when first used.
        if (!NewModel("GENERATE")) {
            r.failure = "the model initiation failed:\n" + LastMessages();
            return r;
        }
        app::KBCLOS();
        return r;
    }();
    return s;
}

// Remembers per size which kinds are written and writes only the new ones: with 1 written and 3
// asked, it writes 2. A failure leaves the record unchanged, so the next call tries again. It
// opens and closes a model of its own, and does so before it touches TheSession(); the session
// must therefore be started already, as TransferredModel sees to.
std::string PanelStem(int shells, unsigned kinds) {
    static std::map<int, unsigned> written;
    const std::string stem = "P" + std::to_string(shells);
    unsigned& have = written[shells];
    if ((have & kinds) == kinds) return stem;
    if (!NewModel("GEN" + std::to_string(shells))) return std::string();
    const int status =
        itf::write_panel(BenchmarkPanel(shells), TheSession().folder.string(), stem, kinds & ~have, true);
    app::KBCLOS();
    if (status != 0) return std::string();
    have |= kinds;
    return stem;
}

// The number of records of the table of a field, in the current directory.
std::int32_t Records(const char* field) {
    std::int32_t table = 0, id = 0, kind = 0, st = 0;
    kalbro::database::DSIDNM(field, table, id, kind, st);
    if (st != 0 || table <= 0) return -1;
    std::int32_t n = 0;
    kalbro::database::DSNREC(table, n);
    return n;
}

void RemoveModel(const std::string& name) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(TheSession().folder, ec)) {
        const std::string file = entry.path().filename().string();
        // The dot belongs to the prefix, so removing GEN2 leaves the files of GEN20000 alone.
        if (file.rfind(name + ".", 0) == 0) std::filesystem::remove(entry.path(), ec);
    }
}

// The panel of that many shells transferred into a model that stays open until a panel of another
// size is asked for. Empty when all went well, else what failed.
const std::string& TransferredModel(int shells) {
    // Zero means that no model has been asked for yet. The outcome is kept with the size, so a
    // failed size is not tried again until another one has been asked for. The returned reference
    // is to the static text, which the next change of size overwrites.
    static int open = 0;
    static std::string failure;
    if (open == shells) return failure;
    if (open != 0) {
        // The model of the other panel closed, and its results file with it.
        app::KBCLOS();
        int cs = 0;
        itf::CLOS73(0, cs);
    }
    // Set before the attempt, so that a change of size runs the closing calls after a failed
    // attempt too.
    open = shells;
    failure = [shells]() -> std::string {
        if (!TheSession().failure.empty()) return TheSession().failure;
        const std::string stem = PanelStem(shells, itf::kPanelVqn);
        if (stem.empty()) return "the panel could not be written:\n" + LastMessages();
        if (!NewModel("LISTS" + std::to_string(shells))) return "the model initiation failed:\n" + LastMessages();
        int st = 0, stored = 0;
        kalbro::ui::XSPTXT("Prefix", " ", st);
        kalbro::ui::XSPTXT("Name", stem, st);
        kalbro::ui::XSPALT("Format", "VQN Direct Access", st);
        // The commands build on each other and stop at the first failure. The test for an empty
        // list comes last, after the commands have run, and guards the offered[0] below.
        if (Command("Fil+Opn+Acc") != 0 || Command("Fil+Tra+Upd") != 0 || Command("Fil+Tra+Sup+Fil") != 0 ||
            app::TheResultsFileState().offered.empty())
            return "the panel could not be opened:\n" + LastMessages();
        const std::array<std::int32_t, 1> key{app::TheResultsFileState().offered[0]};
        kalbro::ui::XSPIVC("Super", key, 1, stored, st);
        kalbro::ui::XSPTXT("SupNam", "MODEL", st);
        kalbro::ui::XSPTXT("Text", "Benchmark panel", st);
        if (Command("Fil+Tra+Acc") != 0) return "the transfer failed:\n" + LastMessages();
        return std::string();
    }();
    return failure;
}

}  // namespace kalbro::application::bench
