// The assignments of the long-term sea: the wave statistics and the probability of a wave
// direction (FWD.STA, FWD.PRB), and the spectrum shape and the spreading function of the sea
// states of a wave statistics (WST.SPC, WST.SPR).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/definitions/commands/value_lists.h"
#include "environment/definitions/tables/wave_direction_key.h"
#include "environment/definitions/commands/wave_statistics.h"
#include "environment/definitions/tables/workers.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

using database::JGET;
using database::JNOADR;
using database::JPUT;
using database::TextArray;

namespace {

// The comparison is strict and absolute for each parameter, whatever its size: with 3.3 stored, a
// wanted 3.300005 reuses the function, while 3.30002 leads to a new one.
constexpr float kParameterTolerance = 1.0e-5f;

// ---- Wave directions -------------------------------------------------------------------------

struct DirectionFields {
    // LookUpFields fills the table along with the two field numbers, so none of them can be used
    // before FindDirection has returned true.
    std::int32_t table = 0, sta = 0, prb = 0;
};

// The FWD record of the dialog's direction. False (status 1) when the value cannot be read or the
// direction does not exist; the angle read is given back.
bool FindDirection(DirectionFields& d, float& angle, int& status) {
    // Only the angle is read and the field numbers are resolved here. Whether a direction with
    // that angle is stored is settled by the caller, which passes the angle to DirectionRecord and
    // compares the result with JNOADR.
    int st = 0;
    ui::XSGREA("WavDir", angle, st);
    if (st != 0 || database::LookUpFields({{"FWD.STA", &d.sta}, {"FWD.PRB", &d.prb}}, d.table) != 0) {
        status = 1;
        return false;
    }
    return true;
}

// The record starts as JNOADR, the value both callers test for a missing direction. The angle is
// the key, so the lookup is by value and not by a position in the dialog's list.
std::int32_t DirectionRecord(float angle) {
    std::int32_t record = JNOADR;
    WaveDirectionRecord("FWD", angle, record);
    return record;
}

// Shared ending for EFAWST and EFAWDP: it issues the message and sets the status, so the caller
// has only to return.
void NoDirection(float angle, int& status) {
    support::MSGPUT("Wave direction $$$$$$$F$$ does not exist");
    support::MSGIRE(angle);
    support::MSGUSE(2);
    status = 1;
}

// ---- Sea-state selection ---------------------------------------------------------------------

struct Selection {
    // The four bounds have a meaning only when all is false; with all set they stay 0 and are
    // never compared.
    bool all = true;
    float lowHs = 0, uppHs = 0, lowTz = 0, uppTz = 0;
};

// TXABBR counts from 1 and gives 0 or less for no match, so "All" is 1 and "Part" is 2. The
// function returns false for an unreadable item as well as for an unknown word, and it issues no
// message itself.
bool ReadSelection(Selection& s) {
    std::string item(20, ' ');
    int st = 0;
    ui::XSGALT("SeaSta", item, st);
    const int k = st == 0 ? support::TXABBR(support::TrimBlankRight(item), {"All", "Part"}, 2) : 0;
    if (k <= 0) return false;
    s.all = k == 1;
    // Leaving here keeps the bounds unread, so empty LowHs, UppHs, LowTz or UppTz items cannot
    // make an "All" selection fail. With "Part", one unreadable bound fails the whole selection.
    if (s.all) return true;
    ui::XSGREA("LowHs", s.lowHs, st);
    if (st == 0) ui::XSGREA("UppHs", s.uppHs, st);
    if (st == 0) ui::XSGREA("LowTz", s.lowTz, st);
    if (st == 0) ui::XSGREA("UppTz", s.uppTz, st);
    return st == 0;
}

// Writes the name into the selected sea states of the cell field (WST.SPC or WST.SPR).
void WriteSelected(const WaveStatisticsFields& w, std::int32_t record, std::int32_t field, const Selection& s,
                   std::string_view name) {
    // The whole column is read, changed in memory and put back in one piece, so states outside the
    // selection keep the names they had. A record with no entries in the field is left untouched.
    std::int32_t n = 0;
    database::DEDYNE(w.table, record, field, n);
    if (n <= 0) return;
    // The names lie packed without separators, 8 characters each: state i (from 0) starts at
    // character 8 * i, so the third state takes characters 16 to 23.
    std::vector<char> names(std::size_t(n) * 8, ' ');
    std::int32_t got = n;
    database::DEDYAC(JGET, w.table, record, field, 1, got, TextArray{names, 8});
    std::vector<float> hs(static_cast<std::size_t>(n)), tz(static_cast<std::size_t>(n));
    // For "All" the two vectors keep their zeros, which does no harm because the test in the loop
    // is decided by s.all before Hs or Tz is compared.
    if (!s.all) {
        got = n;
        database::DEDYAR(JGET, w.table, record, w.hsi, 1, got, hs);
        got = n;
        database::DEDYAR(JGET, w.table, record, w.tzi, 1, got, tz);
    }
    // The name has to fill its 8 character slot, since the copy below would otherwise leave the
    // tail of a longer old name behind: "PDIS" over "PDPM1" would read "PDIS1".
    const std::string padded = support::PadBlank(name, 8);
    for (std::int32_t i = 0; i < n; ++i) {
        const float h = hs[std::size_t(i)], t = tz[std::size_t(i)];
        // Both ends of each range belong to it and no tolerance is applied. With Hs 1 to 3 and Tz
        // 5 to 8, the state (3, 8) is taken and (3, 8.5) is not. A lower bound above its upper
        // bound selects no state.
        if (s.all || (s.lowHs <= h && h <= s.uppHs && s.lowTz <= t && t <= s.uppTz))
            std::copy(padded.begin(), padded.end(), names.begin() + std::ptrdiff_t(i) * 8);
    }
    std::int32_t put = n;
    database::DEDYAC(JPUT, w.table, record, field, 1, put, TextArray{names, 8});
}

// The message is built from two texts before it is issued. Status is set here, so callers return
// at once and nothing of the assignment is written.
void StatisticsNotFound(std::string_view name, int& status) {
    support::MSGPUT("Wave statistics $$$$$$$$$$$$ does not exist");
    support::MSGITX(support::TrimBlankRight(name));
    support::MSGPUT("It may have been deleted by another command");
    support::MSGUSE(2);
    ui::AINTRY(1);
    status = 1;
}

// "Part" on a Nordenstrom model: the model stores no sea states with bounds to compare.
bool PartRefused(const WaveStatisticsFields& w, std::int32_t record, const Selection& s, std::string_view name) {
    // With "All" the type is not even read. True means that the message has been issued, so the
    // caller only sets its status; it must ask before it writes, because WriteSelected does not
    // look at the type.
    if (s.all || RecordText(w.table, record, w.typ, 17) != "NORDENSTROM") return false;
    support::MSGPUT("Sea-state bounds cannot be used with the Nordenstrom model");
    support::MSGADD(1, support::TrimBlankRight(name));
    support::MSGADD(0, "; use All.");
    support::MSGUSE(1);
    return true;
}

// Fills a dialog item with the stored statistics names; EFAWSS and EFAWSF share it. The buffer
// holds 1000 names of 8 characters, and the same 1000 is passed as the limit, so the two must
// change together.
void StatisticsNames(std::string_view key, int& status) {
    std::string names(std::size_t(kValueListCapacity) * 8, ' ');
    std::int32_t count = 0;
    EFFLNA("WST.NAM", "", kValueListCapacity, count, names, 8);
    int stored = 0, st = 0;
    ui::XSPTVC(key, names, 8, count, stored, st);
    if (st != 0) status = 1;
}

// ---- Spectrum shapes -------------------------------------------------------------------------

constexpr std::array<std::string_view, 5> kShapes = {"Pierson Moskowitz", "Jonswap", "General Gamma", "ISSC",
                                                     "Torsethaugen"};

// The Jonswap or general gamma function of the parameters: an existing one within the tolerance,
// else a new one numbered one past the largest.
std::string SerialShape(std::string_view type, std::string_view prefix, std::span<const float> wanted) {
    // An empty string is the failure result, for unknown fields as well as for a function that
    // could not be made. AssignShape tests for it before it touches the wave statistics.
    std::int32_t table = 0, nam = 0, par = 0;
    if (database::LookUpFields({{"FUN.NAM", &nam}, {"FUN.PAR", &par}}, table) != 0) return "";
    std::vector<std::string> names;
    std::int32_t count = 0;
    EFFLNA("FUN.NAM", type, count, names, 8);
    // Element 0 of FUN.PAR holds the function's own number and the shape parameters follow it. The
    // size is therefore 4 for Jonswap (number, gamma, two sigmas) and 3 for general gamma; the
    // arrays of 4 allow no more than three wanted parameters.
    const std::int32_t size = static_cast<std::int32_t>(wanted.size()) + 1;
    std::int32_t largest = 0;
    for (const std::string& n : names) {
        std::int32_t position = 0, record = JNOADR;
        database::DSKEYC(table, nam, support::PadBlank(n, 8), position, record);
        if (record == JNOADR) continue;
        std::array<float, 4> values{};
        std::int32_t held = 0;
        database::DSRAR1(JGET, table, record, par, std::span<float>(values).first(std::size_t(size)), size, held);
        // A function holding fewer parameters than needed can never match, so the zeros that fill
        // the rest of values are not mistaken for stored parameters.
        bool same = held >= size;
        for (std::size_t i = 0; same && i < wanted.size(); ++i)
            same = std::fabs(values[i + 1] - wanted[i]) < kParameterTolerance;
        if (same) return std::string(support::TrimBlankRight(n));
        // The number comes from the parameters and not from the name. Gaps are not filled: if the
        // functions numbered 1 and 3 both differ from the wanted one, the new Jonswap function is
        // PDJO4.
        largest = std::max(largest, static_cast<std::int32_t>(std::lround(values[0])));
    }
    const std::int32_t k = largest + 1;
    const std::string name = std::string(prefix) + std::to_string(k);
    const std::int32_t record = EnsureShapeFunction(name, type, size);
    if (record == JNOADR) return "";
    // EnsureShapeFunction makes the record with its name and type only, so the number and the
    // parameters have to be written here; without the number in element 0 the next search could
    // not count past this function.
    std::array<float, 4> values{static_cast<float>(k)};
    for (std::size_t i = 0; i < wanted.size(); ++i) values[i + 1] = wanted[i];
    std::int32_t held = size;
    database::DSRAR1(JPUT, table, record, par, std::span<float>(values).first(std::size_t(size)), size, held);
    return name;
}

// Each put runs only if the ones before it succeeded, so the first failure ends the chain and
// gives status 1. A Jonswap assignment accepted with these values unchanged asks SerialShape for
// 3.3, 0.07 and 0.09.
void ShapeDefaults(int& status) {
    int st = 0;
    ui::XSPALT("SpcTyp", "Pierson Moskowitz", st);
    if (st == 0) ui::XSPALT("SeaSta", "All", st);
    if (st == 0) ui::XSPREA("Gamma", 3.3f, st);
    if (st == 0) ui::XSPREA("SigmaA", 0.07f, st);
    if (st == 0) ui::XSPREA("SigmaB", 0.09f, st);
    if (st == 0) ui::XSPREA("LFac", 5.0f, st);
    if (st == 0) ui::XSPREA("NFac", 4.0f, st);
    if (st == 0) ui::XSPALT("Version", "FULL", st);
    status = st != 0 ? 1 : 0;
}

// Everything is read and every refusal is decided before a shape function is made, and the wave
// statistics is written last. A refused assignment thus leaves neither a new function nor a
// half-changed record. New checks belong before the choice of function.
void AssignShape(int& status) {
    std::string name(8, ' '), shapeText(20, ' '), version(10, ' ');
    float gamma = 0, sigmaA = 0, sigmaB = 0, lFactor = 0, nFactor = 0;
    int st = 0;
    ui::XSGTXT("StaNam", name, st);
    if (st == 0) ui::XSGALT("SpcTyp", shapeText, st);
    // The value is the place in kShapes counted from 1, and the branches below test these numbers:
    // 1 Pierson Moskowitz, 2 Jonswap, 3 General Gamma, 4 ISSC, 5 Torsethaugen. Reordering the list
    // would change their meaning.
    const int shape = st == 0 ? support::TXABBR(support::TrimBlankRight(shapeText), kShapes, 5) : 0;
    Selection s;
    if (shape <= 0 || !ReadSelection(s)) {
        status = 1;
        return;
    }
    // The parameters of the chosen shape; the items of the other shapes are not read.
    int versionIndex = 1;
    if (shape == 2) {
        ui::XSGREA("Gamma", gamma, st);
        if (st == 0) ui::XSGREA("SigmaA", sigmaA, st);
        if (st == 0) ui::XSGREA("SigmaB", sigmaB, st);
    } else if (shape == 3) {
        ui::XSGREA("LFac", lFactor, st);
        if (st == 0) ui::XSGREA("NFac", nFactor, st);
    } else if (shape == 5) {
        ui::XSGALT("Version", version, st);
        // versionIndex starts at 1 so that shapes without a version pass the common test below;
        // only an unreadable or unknown version brings it to 0.
        versionIndex = st == 0 ? support::TXABBR(support::TrimBlankRight(version), {"Full", "Simplified"}, 2) : 0;
    }
    if (st != 0 || versionIndex <= 0) {
        status = 1;
        return;
    }
    WaveStatisticsFields w;
    if (!LookUpWaveStatistics(w)) {
        status = 1;
        return;
    }
    std::int32_t record = WaveStatisticsRecord(w, name);
    if (record == JNOADR) {
        StatisticsNotFound(name, status);
        return;
    }
    const std::string_view shown = support::TrimBlankRight(name);
    // Reading 16 characters cuts the 17 of "ALL-PARAM-SCATTER" to the text compared next. The
    // length and that literal belong together: with 17 the comparison would never be true.
    const std::string type = RecordText(w.table, record, w.typ, 16);
    if (type == "ALL-PARAM-SCATTE") {
        support::MSGPUT("Wave statistics $$$$$$$$ is of type ALL-PARAM-SCATTER,");
        support::MSGITX(shown);
        support::MSGPUT("hence a spectrum shape cannot be assigned.");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    const bool issc = type == "ISSC-SCATTER", hstp = type == "HSTP-SCATTER";
    // Shapes 1 to 3 index the three endings below. Together with the next two tests this leaves
    // ISSC-SCATTER with shape 4 alone, HSTP-SCATTER with 1, 2, 3 and 5, and the other types that
    // get here with 1 to 3.
    if (issc && shape <= 3) {
        const std::string_view what[] = {"assiged to Pierson Moskowitz spectrum.", "assiged to Jonswap spectrum.",
                                         "assiged to General Gamma spectrum."};
        WaveMessage({"Wave statistics", shown, "is of type ISSC-SCATTER and can not be", what[shape - 1]}, 1);
        status = 1;
        return;
    }
    if (shape == 4 && !issc) {
        WaveMessage({"Wave statistics", shown, "is not of type ISSC-SCATTER. Assign wave",
                     "statistics of correct type for the ISSC", "spectrum."},
                    1);
        status = 1;
        return;
    }
    if (shape == 5 && !hstp) {
        WaveMessage({"Wave statistics", shown, "is not of type HSTP-SCATTER. Assign wave",
                     "statistics of correct type for the", "Torsethaugen spectrum."},
                    1);
        status = 1;
        return;
    }
    if (PartRefused(w, record, s, name)) {
        status = 1;
        return;
    }
    // Shapes 1, 4 and 5 each use one function with a fixed name, made when first needed. Jonswap
    // and general gamma have one function per set of parameters. An empty name after this choice
    // means that no function is available.
    std::string function;
    if (shape == 1) {
        function = "PDPM1";
        if (EnsureShapeFunction(function, "WAV-SHA-PM", 4) == JNOADR) function.clear();
    } else if (shape == 4) {
        function = "PDIS";
        if (EnsureShapeFunction(function, "WAV-SHA-ISSC", 4) == JNOADR) function.clear();
    } else if (shape == 5) {
        function = "PDTS";
        // PDTS is a single function shared by the statistics that name it, so the version written
        // into its text applies to all of them and the last one accepted stands.
        const std::int32_t made = EnsureShapeFunction(function, "WAV-SHA-TORS", 4);
        if (made == JNOADR) {
            function.clear();
        } else {
            // The version in the list's own spelling, which the run compares with.
            std::int32_t table = 0;
            const std::int32_t txt = database::LookUpFieldId("FUN.TXT", table);
            std::string texts =
                support::PadBlank(versionIndex == 1 ? "Full" : "Simplified", 72) + std::string(144, ' ');
            // Three lines of 72 characters are put, the version in the first and blanks in the
            // other two, which clears any text held there before. That is why texts is 72 + 144
            // characters long.
            std::int32_t n2 = 3, len = 72;
            if (txt > 0) database::DSCAR1(JPUT, table, made, txt, TextArray{texts, 72}, 3, n2, len);
        }
    } else if (shape == 2) {
        const float wanted[] = {gamma, sigmaA, sigmaB};
        function = SerialShape("WAV-SHA-JONSWAP", "PDJO", wanted);
    } else {
        const float wanted[] = {lFactor, nFactor};
        function = SerialShape("WAV-SHA-GAMMA", "PDGM", wanted);
    }
    if (function.empty()) {
        status = 1;
        return;
    }
    // The record is looked up by name again after the function has been made, so the write below
    // uses a record number that is current at that moment.
    record = WaveStatisticsRecord(w, name);
    if (record == JNOADR) {
        StatisticsNotFound(name, status);
        return;
    }
    WriteSelected(w, record, w.spc, s, function);
    support::MSGPUT("SPECTRUM SHAPE UPDATED FOR WAVE STATISTICS $$$$$$$$$$$$ ");
    support::MSGITX(shown);
    support::MSGUSE(0);
    status = 0;
}

}  // namespace

// Loads or stores the statistics name of one wave direction. Both actions need an existing
// direction, so the lookup comes before they part; "Upd" then fills the dialog from the record and
// "Acc" writes the dialog's name into it.
void EFAWST(std::span<char> action, int& status) {
    status = 0;
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    const bool update = text == "Ass+WSt+Dir+Upd", accept = text == "Ass+WSt+Acc";
    if (!update && !accept) {
        support::KBCBMS(3, text, "EFAWST");
        status = 1;
        return;
    }
    DirectionFields d;
    float angle = 0.0f;
    if (!FindDirection(d, angle, status)) return;
    const std::int32_t record = DirectionRecord(angle);
    if (record == JNOADR) {
        NoDirection(angle, status);
        return;
    }
    int st = 0;
    if (update) {
        const std::string name = RecordText(d.table, record, d.sta, 8);
        // These two stored texts stand for a direction without statistics. The dialog item is made
        // undefined for them, so they are not offered as if they were names.
        if (name == "UNDEFINE" || name == "$NONE")
            ui::AIUNDF("StaNam", st);
        else
            ui::XSPTXT("StaNam", name, st);
        if (st != 0) status = 1;
        return;
    }
    std::string name(8, ' ');
    ui::XSGTXT("StaNam", name, st);
    if (st != 0) {
        status = 1;
        return;
    }
    std::int32_t len = 8;
    database::DSCHR1(JPUT, d.table, record, d.sta, name, len);
    support::MSGPUT("WAVE STATISTICS OF DIRECTION $$$$$$F$$ UPDATED");
    support::MSGIRE(angle);
    support::MSGUSE(0);
}

// Serves the direction list and the probability of one direction. The "Fil" request is answered
// first because it needs no chosen direction, while the other two fail without one.
void EFAWDP(std::span<char> action, int& status) {
    status = 0;
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    int st = 0;
    if (text == "Ass+WDP+Dir+Fil") {
        std::vector<float> angles(kValueListCapacity);
        std::int32_t count = 0, overflow = 0;
        EFLFWD(kValueListCapacity, count, angles, overflow);
        int stored = 0;
        ui::XSPRVC("WavDir", angles, count, stored, st);
        if (st != 0) status = 1;
        return;
    }
    const bool update = text == "Ass+WDP+Dir+Upd", accept = text == "Ass+WDP+Acc";
    if (!update && !accept) {
        support::KBCBMS(3, text, "EFAWDP");
        status = 1;
        return;
    }
    DirectionFields d;
    float angle = 0.0f;
    if (!FindDirection(d, angle, status)) return;
    const std::int32_t record = DirectionRecord(angle);
    if (record == JNOADR) {
        NoDirection(angle, status);
        return;
    }
    float probability = 0.0f;
    if (update) {
        // FWD.PRB is read only for the update; the accept takes its value from the dialog and
        // overwrites the field.
        database::DSREA1(JGET, d.table, record, d.prb, probability);
        ui::XSPREA("Prob", probability, st);
        if (st != 0) status = 1;
        return;
    }
    ui::XSGREA("Prob", probability, st);
    if (st != 0) {
        status = 1;
        return;
    }
    database::DSREA1(JPUT, d.table, record, d.prb, probability);
    support::MSGPUT("WAVE DIRECTION PROBABILITY OF $$$$$$$F$$ UPDATED");
    support::MSGIRE(angle);
    support::MSGUSE(0);
}

// Dispatches on the full action text once trailing blanks are gone. The helpers set the status
// themselves; StatisticsNames touches it only on failure and so relies on the 0 set here.
void EFAWSS(std::span<char> action, int& status) {
    status = 0;
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    if (text == "Ass+WSS+Nam+Fil")
        StatisticsNames("StaNam", status);
    else if (text == "Ass+WSS+Upd")
        ShapeDefaults(status);
    else if (text == "Ass+WSS+Acc")
        AssignShape(status);
    else {
        support::KBCBMS(3, text, "EFAWSS");
        status = 1;
    }
}

// Assigns a spreading function to sea states of a wave statistics. The two list requests return
// early, since they need no statistics; update and accept share the lookup of the record and then
// part.
void EFAWSF(std::span<char> action, int& status) {
    status = 0;
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    int st = 0;
    if (text == "Ass+WSF+Sta+Fil") {
        StatisticsNames("StaNam", status);
        return;
    }
    if (text == "Ass+WSF+Spr+Fil") {
        // One slot more than the limit is reserved, because NONE follows the last name: with 1000
        // names it goes to characters 8000 to 8007, which is exactly the end of the buffer.
        std::string names(std::size_t(kValueListCapacity + 1) * 8, ' ');
        std::int32_t count = 0;
        EFFLNA("FUN.NAM", "WAV-SPR", kValueListCapacity, count, names, 8);
        names.replace(std::size_t(count) * 8, 8, support::PadBlank("NONE", 8));
        int stored = 0;
        ui::XSPTVC("SprNam", names, 8, count + 1, stored, st);
        if (st != 0) status = 1;
        return;
    }
    const bool update = text == "Ass+WSF+Sta+Upd", accept = text == "Ass+WSF+Acc";
    if (!update && !accept) {
        support::KBCBMS(3, text, "EFAWSF");
        status = 1;
        return;
    }
    std::string name(8, ' '), spreading(8, ' ');
    ui::XSGTXT("StaNam", name, st);
    // The update reads StaNam alone, as SprNam is the item it is about to fill; requiring it there
    // would make the update fail while it is still empty.
    if (st == 0 && accept) ui::XSGTXT("SprNam", spreading, st);
    WaveStatisticsFields w;
    if (st != 0 || !LookUpWaveStatistics(w)) {
        status = 1;
        return;
    }
    const std::int32_t record = WaveStatisticsRecord(w, name);
    if (record == JNOADR) {
        StatisticsNotFound(name, status);
        return;
    }
    if (update) {
        // States may have different spreading functions, but the dialog has one item, so the first
        // state's name is shown. A statistics without entries gives a blank name.
        std::int32_t n = 0;
        database::DEDYNE(w.table, record, w.spr, n);
        std::string first(8, ' ');
        if (n > 0) {
            std::int32_t got = 1;
            database::DEDYAC(JGET, w.table, record, w.spr, 1, got, TextArray{first, 8});
        }
        ui::XSPTXT("SprNam", first, st);
        if (st != 0) status = 1;
        return;
    }
    Selection s;
    if (!ReadSelection(s)) {
        status = 1;
        return;
    }
    // This check must stay ahead of WriteSelected, which compares bounds for any record it is
    // given. On success the status remains the 0 set at the start.
    if (PartRefused(w, record, s, name)) {
        status = 1;
        return;
    }
    WriteSelected(w, record, w.spr, s, spreading);
}

}  // namespace kalbro::environment
