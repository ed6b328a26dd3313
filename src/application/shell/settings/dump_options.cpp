/*
 * Serves the fatigue dump dialog in two directions. KBDUMP checks the model and then calls Update,
 * which puts the stored options into the exchange buffer, or Accept, which reads the user's
 * choices back. The fatigue check type from the settings store steers both: it sets the
 * application states and decides which group of options is handled. Accept works on copies and
 * writes the run state in one block at the end, once every read has succeeded, while the settings
 * store is written as the reads go on.
 */
#include "application/shell/settings/dump_options.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "application/shell/settings/command_start.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "fatigue/results/run_state.h"
#include "support/messages/callback_messages.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::application {

namespace {

namespace db = kalbro::database;
using fatigue::DumpOptions;

// Width of the dump name in the dialog and of the composed file names; both are blank filled to
// this length.
constexpr std::size_t kNameLength = 72;
// The order is tied to StatesOf, whose four flags are matched to these names by position.
constexpr std::array<std::string_view, 4> kStates = {"StocFatigue", "DetFatigue", "SBMFat", "TimFatigue"};

// The buffer is blank filled before the call, so a text shorter than 80 characters leaves only
// blanks behind it, and these are trimmed away.
std::string Setting(std::string_view key) {
    std::array<char, 80> text{};
    text.fill(' ');
    db::DAGETC(key, text);
    return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
}

std::string CheckType() { return Setting("FATIGUE CHECK"); }

// The states the check type sets; the others of the four are cleared.
std::array<bool, 4> StatesOf(std::string_view check) {
    // The comparison is exact, including the underscore of SBM_DETERMINISTIC, which is the one
    // type that turns on two states, DetFatigue and SBMFat. Other texts, such as the default AUTO,
    // clear all four.
    if (check == "STOCHASTIC") return {true, false, false, false};
    if (check == "WAVE DETERMINISTIC") return {false, true, false, false};
    if (check == "SBM_DETERMINISTIC") return {false, true, true, false};
    if (check == "TIME HISTORY") return {false, false, false, true};
    return {false, false, false, false};
}

// Every name is either set or cleared, so a state left from an earlier check type cannot survive.
// Flag and state are changed together to keep them equal.
void PutStates(std::string_view check) {
    const std::array<bool, 4> on = StatesOf(check);
    for (std::size_t k = 0; k < kStates.size(); ++k) {
        // The environment compares state names whole, without their padding.
        const std::string_view name = kStates[k];
        if (on[k]) {
            ui::KxAiSetAppFlag(name);
            ui::KxAiSetAppState(name);
        } else {
            ui::KxAiClrAppFlag(name);
            ui::KxAiClrAppState(name);
        }
    }
}

// Reads of the dialog's values; a negative status is kept as the first failure.
struct Reader {
    // A positive status means no usable value but no failure either, so the caller gets a default
    // and goes on. Accept tests this field between its groups of reads.
    int failure = 0;
    void Keep(int st) {
        if (st < 0 && failure == 0) failure = st;
    }
    // The optional flag tells a choice that was really read from a missing one, which the returned
    // text alone cannot show.
    std::string Alternative(std::string_view key, bool* found = nullptr) {
        std::array<char, 80> text{};
        text.fill(' ');
        int st = 0;
        ui::XSGALT(key, text, st);
        Keep(st);
        if (found != nullptr) *found = st == 0;
        return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
    }
    // A switch that cannot be read counts as off.
    bool Logical(std::string_view key) {
        bool value = false;
        int st = 0;
        ui::XSGLOG(key, value, st);
        Keep(st);
        return st == 0 && value;
    }
    // The fallback is returned for a non-zero status even if the call has altered the value.
    std::int32_t Integer(std::string_view key, std::int32_t fallback) {
        std::int32_t value = fallback;
        int st = 0;
        ui::XSGINT(key, value, st);
        Keep(st);
        return st == 0 ? value : fallback;
    }
};

// The dump name the dialog shows for the dump file's setting: the name without its "Dmp" ending.
std::string DumpName(const std::string& file) {
    // Undoes the ending that Accept adds: the default KalbroDmp is shown as Kalbro, and typing
    // Kalbro stores KalbroDmp again. Without the cut the ending would grow with each round through
    // the dialog.
    if (file.size() >= 3 && file.compare(file.size() - 3, 3, "Dmp") == 0) return file.substr(0, file.size() - 3);
    return file;
}

void Update(int& status) {
    fatigue::RunState& rs = fatigue::TheRunState();
    DumpOptions& d = rs.Dump;
    const std::string check = CheckType();
    PutStates(check);
    int st = 0;
    if (check == "STOCHASTIC") {
        // A choice not yet made in this session starts from the stored options.
        bool found = false;
        // This reader serves only for its found flag; a failed read is treated like a choice not
        // yet made and takes the stored option.
        Reader r;
        std::string exceedance = r.Alternative("DefProExc", &found);
        if (!found) exceedance = d.On(fatigue::kDumpExceedance) ? "On" : "Off";
        std::string ranges = r.Alternative("DefStrRan", &found);
        if (!found) ranges = d.On(fatigue::kDumpStressRanges) ? "On" : "Off";
        // The options are held by reference here, so the level count from the store goes straight
        // into the run state, not just into the dialog.
        db::DAGEIC("EXCEEDENCE LEVELS", d.Word(fatigue::kDumpLevels));
        // Both fields show the same number because the options have a single word for the level
        // count.
        ui::XSPINT("DefExcLev", d.Word(fatigue::kDumpLevels), st);
        ui::XSPINT("DefStrLev", d.Word(fatigue::kDumpLevels), st);
        if (exceedance != "On") exceedance = "Off";
        if (ranges != "On") ranges = "Off";
        ui::XSPALT("DefProExc", exceedance, st);
        ui::XSPALT("DefStrRan", ranges, st);
        // The flag goes with at least one distribution being on, the same condition under which
        // Accept keeps the Weibull option.
        if (exceedance != "Off" || ranges != "Off")
            ui::KxAiSetAppFlag("DefDmpWbl");
        else
            ui::KxAiClrAppFlag("DefDmpWbl");
    }
    // The switches show the options stored (line mode asks for a switch without a value).
    if (check == "STOCHASTIC") {
        struct Switch {
            std::string_view ident;
            int word;
        };
        // Accept reads the same idents back one by one, so a switch added here needs its read
        // there too.
        static constexpr Switch kSwitches[] = {{"DefWblPar", fatigue::kDumpWeibull},
                                               {"DefHSTF", fatigue::kDumpTransferFunction},
                                               {"DefMRS", fatigue::kDumpMoments},
                                               {"DefDamSea", fatigue::kDumpSeaStateDamage},
                                               {"DefDamHot", fatigue::kDumpHotspotDamage},
                                               {"DefDamDir", fatigue::kDumpDirectionDamage},
                                               {"DefHSR", fatigue::kDumpHsr},
                                               {"DefDamD", fatigue::kDumpDamD},
                                               {"DefDamH", fatigue::kDumpDamH},
                                               {"DefSRD", fatigue::kDumpSrd}};
        for (const Switch& s : kSwitches) ui::XSPLOG(s.ident, d.On(s.word), st);
    } else if (check == "TIME HISTORY") {
        std::int32_t all = 1, sorted = 1, blocks = 0;
        db::DAGEIC("DUMP TIME STRESS ALL", all);
        db::DAGEIC("STRESS RANGE SORTED", sorted);
        db::DAGEIC("STRESS RANGE BLOCKS", blocks);
        ui::XSPLOG("DefTimDam", d.On(fatigue::kDumpTimeDamage), st);
        // One dialog field shows two stored items: the dump option decides between Off and the
        // rest, and the setting then picks the hotspots. With the option on and the setting 0 it
        // reads Worst Hotspot.
        ui::XSPALT("DefTimStr",
                   !d.On(fatigue::kDumpTimeStresses) ? "Off" : (all == 0 ? "Worst Hotspot" : "All Hotspots"), st);
        ui::XSPALT("TimRng", !d.On(fatigue::kDumpTimeRanges) ? "Off" : (sorted == 0 ? "Unsorted" : "Sorted"), st);
        // For a time history the level word is used differently: non-zero means that stress range
        // blocks are on.
        ui::XSPALT("StrRngBlck", d.Word(fatigue::kDumpLevels) != 0 ? "On" : "Off", st);
        ui::XSPINT("NumRngBlck", blocks, st);
    }
    ui::XSPTXT("DefDumpNam", support::PadBlank(DumpName(Setting("DMP FIL NAME")), kNameLength), st);
    ui::XSPALT("DefDmpFil", rs.DumpNewFile ? "New" : "Old", st);
    status = 0;
}

// An empty extension adds no dot, while lis becomes .lis. The result keeps all 72 characters
// without trimming.
std::string FileName(std::string_view name, std::string_view extension) {
    std::array<char, kNameLength> full{};
    full.fill(' ');
    const std::string ext = extension.empty() ? std::string() : "." + std::string(extension);
    support::UTFNAM(" ", name, ext, full);
    return std::string(full.data(), full.size());
}

void Accept(int& status) {
    fatigue::RunState& rs = fatigue::TheRunState();
    DumpOptions d = rs.Dump;
    Reader r;
    std::array<char, kNameLength> text{};
    text.fill(' ');
    int st = 0;
    ui::XSGTXT("DefDumpNam", text, st);
    r.Keep(st);
    const std::string name(support::TrimBlank(std::string_view(text.data(), text.size())));
    std::string dumpFile = rs.DumpFileName, exceedanceFile = rs.ExceedanceFileName;
    bool newFile = rs.DumpNewFile;
    if (r.failure == 0) {
        // The dialog supplies only the name, and the extensions are written back as they were.
        // With the default extensions the name Run gives RunDmp.lis for the dump and RunPex.lis
        // for the probabilities of exceedance.
        const std::string dmpExt = Setting("DMP FIL EXT"), pexExt = Setting("PEX FIL EXT");
        db::DACHTC("DMP FIL PRFX", " ");
        db::DACHTC("DMP FIL NAME", name + "Dmp");
        db::DACHTC("DMP FIL EXT ", dmpExt);
        db::DACHTC("PEX FIL PRFX", " ");
        db::DACHTC("PEX FIL NAME", name + "Pex");
        db::DACHTC("PEX FIL EXT ", pexExt);
        dumpFile = FileName(name + "Dmp", dmpExt);
        exceedanceFile = FileName(name + "Pex", pexExt);

        // Any answer but New, a missing one included, means the old file.
        newFile = r.Alternative("DefDmpFil") == "New";
        d.Set(fatigue::kDumpExceedance, r.Alternative("DefProExc") == "On");
        d.Set(fatigue::kDumpStressRanges, r.Alternative("DefStrRan") == "On");
        const std::int32_t exceedanceLevels = d.On(fatigue::kDumpExceedance)
                                                  ? r.Integer("DefExcLev", d.Word(fatigue::kDumpLevels))
                                                  : d.Word(fatigue::kDumpLevels);
        if (d.On(fatigue::kDumpExceedance)) d.Word(fatigue::kDumpLevels) = exceedanceLevels;
        if (d.On(fatigue::kDumpStressRanges)) {
            const std::int32_t stressLevels = r.Integer("DefStrLev", d.Word(fatigue::kDumpLevels));
            // One word has to serve both distributions, so the larger count wins when both are on:
            // 50 exceedance levels and 100 stress levels store 100. With stress ranges alone their
            // own count is taken.
            d.Word(fatigue::kDumpLevels) =
                d.On(fatigue::kDumpExceedance) ? std::max(exceedanceLevels, stressLevels) : stressLevels;
        }
    }
    if (r.failure == 0) {
        db::DACHIC("EXCEEDENCE LEVELS", d.Word(fatigue::kDumpLevels));
        const bool anyDistribution = d.On(fatigue::kDumpExceedance) || d.On(fatigue::kDumpStressRanges);
        // The read stands first in the condition so that it takes place, and its failure is noted,
        // even when no distribution is on.
        d.Set(fatigue::kDumpWeibull, r.Logical("DefWblPar") && anyDistribution);
        d.Set(fatigue::kDumpTransferFunction, r.Logical("DefHSTF"));
        d.Set(fatigue::kDumpMoments, r.Logical("DefMRS"));
        d.Set(fatigue::kDumpSeaStateDamage, r.Logical("DefDamSea"));
        d.Set(fatigue::kDumpDirectionDamage, r.Logical("DefDamDir"));
        d.Set(fatigue::kDumpHotspotDamage, r.Logical("DefDamHot"));
        d.Set(fatigue::kDumpHsr, r.Logical("DefHSR"));
        d.Set(fatigue::kDumpDamD, r.Logical("DefDamD"));
        d.Set(fatigue::kDumpDamH, r.Logical("DefDamH"));
        d.Set(fatigue::kDumpSrd, r.Logical("DefSRD"));
    }
    if (r.failure == 0 && CheckType() == "TIME HISTORY") {
        d.Set(fatigue::kDumpTimeDamage, r.Logical("DefTimDam"));
        const std::string stress = r.Alternative("DefTimStr");
        std::int32_t all = 1;
        // A text that is none of the three leaves the stress option as it was, and the setting
        // becomes 1.
        if (stress == "Off") {
            d.Set(fatigue::kDumpTimeStresses, false);
        } else if (stress == "Worst Hotspot") {
            d.Set(fatigue::kDumpTimeStresses, true);
            all = 0;
        } else if (stress == "All Hotspots") {
            d.Set(fatigue::kDumpTimeStresses, true);
        }
        db::DACHIC("DUMP TIME STRESS ALL", all);
        const std::string ranges = r.Alternative("TimRng");
        d.Set(fatigue::kDumpTimeRanges, ranges == "Sorted" || ranges == "Unsorted");
        db::DACHIC("STRESS RANGE SORTED", ranges == "Unsorted" ? 0 : 1);
        // From here the level word carries the block count, replacing what the distributions
        // stored in it; 0 means no blocks.
        d.Word(fatigue::kDumpLevels) = 0;
        if (r.Alternative("StrRngBlck") == "On") {
            d.Word(fatigue::kDumpLevels) = -1;
            // Blocks switched on without a readable count give -1, which Update still shows as On;
            // the count in the store is then left alone, since only positive numbers go there.
            const std::int32_t blocks = r.Integer("NumRngBlck", -1);
            d.Word(fatigue::kDumpLevels) = blocks;
            if (blocks > 0) db::DACHIC("STRESS RANGE BLOCKS", blocks);
        }
    }
    if (r.failure != 0) {
        support::MSGPUT("KBDUMP Error from Kovaxi  STATUS: $$$$$$$$");
        support::MSGIIN(r.failure);
        support::MSGUSE(2);
        status = 1;
        return;
    }
    bool any = d.On(fatigue::kDumpWeibull);
    // The loop relies on these option words being numbered consecutively. Weibull is tested on its
    // own before it, and an option numbered outside the range would need the same.
    for (int w = fatigue::kDumpTransferFunction; w <= fatigue::kDumpStressRanges; ++w) any = any || d.On(w);
    d.Set(fatigue::kDumpAny, any);
    rs.Dump = d;
    rs.DumpFileName = dumpFile;
    rs.ExceedanceFileName = exceedanceFile;
    rs.DumpNewFile = newFile;
    // The exceedance probabilities alone are written during the run as well.
    if (any || d.On(fatigue::kDumpExceedance)) rs.DumpFlag = true;
    status = 0;
}

}  // namespace

void KBDUMP(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    const bool update = action == "Def+Dmp+Upd", accept = action == "Def+Dmp+Acc";
    if (!SuperelementDirectoryOpen()) {
        support::KBCBMS(2, action, "");
        status = 1;
        return;
    }
    std::int32_t noted = 0, st = 0, check = 0;
    // The superelement check runs in directory 2, so the directory in use is noted first and put
    // back before the result is tested; both outcomes then leave it as it was. A noted value of 0
    // or less is not put back.
    db::GETDIR(noted);
    db::SETDIR(2, st);
    environment::EFCKSE(check);
    if (noted > 0) db::SETDIR(noted, st);
    if (check != 0) {
        status = check;
        return;
    }
    if (update) {
        Update(status);
    } else if (accept) {
        Accept(status);
    } else {
        support::MSGPUT("Callback to KBDUMP is illegal. Action code:");
        support::MSGPUT(action);
        support::MSGUSE(3);
        status = 1;
    }
}

}  // namespace kalbro::application
