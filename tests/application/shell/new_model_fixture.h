// A new model for the transfer tests: the services started with the fakes of transfer_fakes.h in
// a folder of the test's own, the messages caught, a new model initiated; the steps that connect
// a results file and offer its superelement; and readers of the settings, records and texts a
// test checks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "application/shell/application_start.h"
#include "application/shell/model_initiation.h"
#include "application/shell/registration.h"
#include "application/shell/transfer/results_file_command.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/results/application_state.h"
#include "interface_file/record_store.h"
#include "support/messages/support_services.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

#include "transfer_fakes.h"

namespace kalbro::application {
namespace {

// The frame's default check positions: two POS records in the current directory.
inline void StoreTwoCheckPositions(std::int32_t& status) {
    std::int32_t table = 0, field = 0, kind = 0, st = 0;
    std::array<std::int32_t, 7> ids{};
    const char* names[] = {"POS.VAL", "POS.TXT", "POS.COD", "POS.SNC", "POS.SCF", "POS.FPD", "POS.FSF"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        database::DSIDNM(names[i], table, field, kind, st);
        ids[i] = field;
    }
    const std::array<std::int32_t, 7> sizes{1, 1, 1, 1, 1, 1, 1};
    status = 0;
    for (int i = 0; i < 2 && status == 0; ++i) {
        std::int32_t record = JNOADR;
        database::DSRECV(table, 7, sizes, ids, record, status);
    }
}

// A text setting without its trailing blanks.
inline std::string Setting(const char* key) {
    std::array<char, 72> text{};
    database::DAGETC(key, text);
    std::string t(text.data(), text.size());
    while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
    return t;
}

// The field of that name and its table; 0 for a name the directory does not know.
inline std::int32_t Field(const char* name, std::int32_t& table) {
    std::int32_t field = 0, kind = 0, st = 0;
    database::DSIDNM(name, table, field, kind, st);
    return st == 0 ? field : 0;
}

// The text of a field of a record, `length` characters.
inline std::string Text(std::int32_t table, std::int32_t record, std::int32_t field, std::size_t length) {
    std::string t(length, ' ');
    std::int32_t len = static_cast<std::int32_t>(length);
    database::DSCHR1(JGET, table, record, field, t, len);
    return t;
}

class NewModelTest : public ::testing::Test {
protected:
    // The folder kalbro_<folder>_<process> (made anew) made current, the services started with
    // the fakes and `positions` as the frame's check-position routine (none when null), the
    // messages caught and the application state reset.
    void StartServices(const std::string& folder, void (*positions)(std::int32_t&)) {
        dir_ = std::filesystem::temp_directory_path() / ("kalbro_" + folder + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        UpperFolderEntries upper;
        upper.DWDEVL = &TestDwdevl;
        upper.DWINIT = &TestDwinit;
        upper.DWNDIS = &TestDwndis;
        upper.DWEXIT = &TestDwexit;
        upper.RSDSUP = &TestRsdsup;
        upper.RSDTAB = &TestRsdtab;
        upper.RSKEYS = &TestRskeys;
        upper.GNPOSD = positions;
        KalbroStartServices(upper);
        KBRGCB();
        support::SupportServices s = support::Services();
        s.AIMSGS = &SinkAimsgs;
        support::InstallSupportServices(s);
        fatigue::ApplicationStateReset();
    }
    // A new model of that name in the folder.
    void InitiateNewModel(const char* model) {
        int st = 0;
        ui::XSPTXT("Prefix", " ", st);
        ui::XSPTXT("Model", model, st);
        ui::XSPALT("Status", "New", st);
        ui::XSPTXT("Device", "DUMMY", st);
        std::string text = "Initiate+Acc";
        int status = 0;
        KBINIT(text, status);
        ASSERT_EQ(status, 0);
    }
    // Connects the results file STEM of the folder in that format and reads what it offers.
    static void OpenResultsFile(const char* stem, const char* format) {
        int st = 0;
        ui::XSPTXT("Prefix", " ", st);
        ui::XSPTXT("Name", stem, st);
        ui::XSPALT("Format", format, st);
        ASSERT_EQ(Command("Fil+Opn+Acc"), 0);
        ASSERT_EQ(Command("Fil+Tra+Upd"), 0);
    }
    // Picks the one superelement the file offers and names it for the transfer.
    static void PickTheSuperelement(const char* name, const char* text) {
        ASSERT_EQ(Command("Fil+Tra+Sup+Fil"), 0);
        ASSERT_EQ(TheResultsFileState().offered.size(), 1u);
        const std::array<std::int32_t, 1> key{TheResultsFileState().offered[0]};
        int nstored = 0, st = 0;
        ui::XSPIVC("Super", key, 1, nstored, st);
        ui::XSPTXT("SupNam", name, st);
        ui::XSPTXT("Text", text, st);
    }
    // The example panel in millimetres copied into the folder and connected.
    void OpenThePanel() {
        std::filesystem::copy_file(std::string(KALBRO_MM_EXAMPLE), dir_ / "PANEL.VQN");
        OpenResultsFile("PANEL", "VQN Direct Access");
    }
    // Directory 2 with the model tables made current, as the transfer makes it before the model
    // is copied.
    static void MakeSuperelementDirectory() {
        using namespace kalbro::database;
        std::array<char, 80> description{};
        description.fill(' ');
        std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456, st = 0;
        DSDIRO(9, 2, JNEWRW, 0, JCOMON, description, mxtab, mxfld, msdir, st);
        ASSERT_EQ(st, 0);
        DEDIDT(st);
        DEDYDT(st);
        KBTABT(st);
        DSDIRU(9, 2, 0, " ", st);
        ASSERT_EQ(st, 0);
        DEDCID(st);
    }
    void TearDown() override {
        KBCLOS();
        // The results file stays connected after the model is closed; the next case connects a
        // file of the same name.
        int closed = 0;
        interface_file::CLOS73(0, closed);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    // The first line shown from `from` on that is `line`, or npos.
    static std::size_t Find(const std::string& line, std::size_t from = 0) {
        for (std::size_t i = from; i < Shown().size(); ++i)
            if (Shown()[i] == line) return i;
        return std::string::npos;
    }

    std::filesystem::path dir_, previous_;
};

}  // namespace
}  // namespace kalbro::application
