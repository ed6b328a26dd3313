// FILE READ of body results and RUN of the equation of motion.
#include <array>
#include <new>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "response_statistics/command_frame.h"
#include "support/text_handling.h"
#include "ui/exchange_binding.h"

namespace kalbro::response_statistics {

void TVREAD(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::string word = ActionWord(action);
    if (word == "Upd") {
        std::array<char, 72> prefix{};
        prefix.fill(' ');
        database::DAGETC("FIL RIF PRFX", prefix);
        int st = 0;
        ui::XSPTXT("Prefix", support::TrimBlankRight(std::string_view(prefix.data(), prefix.size())), st);
        if (st == 0) ui::XSPTXT("Name", "G1", st);
        status = st == 0 ? 0 : 1;
        return;
    }
    if (word == "Acc") {
        // The transfer of bodies from a results interface file is not part of this build.
        DirectoryGuard::Common();
        guard.Keep();
        NotBuiltYet(action, status);
        return;
    }
    IllegalAction("TVREAD", action, status);
}

void TVRUNF(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    int st = 0;
    try {
        if (action == "Run+Equ+Upd") {
            ui::AIUNDF("WavDir", st);
            if (st == 0) ui::XSPALT("AltFrq", "Specified Frequency", st);
            if (st == 0) ui::AIUNDF("Freq", st);
            status = st == 0 ? 0 : 1;
            return;
        }
        if (action == "Run+Equ+Dir+Fil") {
            const std::vector<float> directions = ModelWaveDirections();
            int stored = 0;
            ui::XSPRVC("WavDir", directions, static_cast<int>(directions.size()), stored, st);
            status = st == 0 ? 0 : 1;
            return;
        }
        if (action == "Run+Equ+Acc") {
            // The rigid-body equation of motion is not part of this build.
            NotBuiltYet(action, status);
            return;
        }
    } catch (const std::bad_alloc&) {
        status = 1;
        return;
    }
    IllegalAction("TVRUNF", action, status);
}

}  // namespace kalbro::response_statistics
