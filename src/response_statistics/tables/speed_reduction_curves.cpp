/*
 * Stores and reads speed-reduction curves and the wave directions of curve sets, and creates a
 * curve from dialog input. RSCSPR checks the two lists of the dialog and hands them to RSSPDA,
 * which does the database work for curves. RSSPCG joins the directions of a set with the curve of
 * the same name, whereas RSSPCP writes the directions only, so a set becomes readable once both
 * records exist. The three database functions select the common directory before resolving their
 * handles, and the two that write add a record when the name is not found.
 */
#include "response_statistics/tables/speed_reduction_curves.h"

#include <algorithm>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

// One routine serves both transfers: "GET" after trimming reads, and anything else writes.
void RSSPDA(std::string_view operation, std::string_view name, std::array<std::string, 3>& text, std::int32_t& n,
            std::vector<float>& hs, std::vector<float>& froude, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    DirectoryGuard::Common();
    static FieldHandles h{"SPD.NAM", "SPD.TXT", "SPD.HS", "SPD.FRO"};
    const bool get = support::TrimBlank(operation) == "GET";
    if (!h.Resolve()) {
        status = -1;
        return;
    }
    const std::int32_t table = h.Table(0);
    std::int32_t record = FindNamedRecord(table, h.Field(0), name, 8);
    if (record == JNOADR) {
        if (get) {
            support::MSGPUT("Speed-reduction curve named $$$$$$$$ does not exist");
            support::MSGITX(FixedText(name, 8));
            support::MSGPUT("No speed reduction data returned");
            support::MSGUSE(2);
            status = -1;
            return;
        }
    }
    // The copy further down takes n values from each list, so both must hold at least that many: n
    // = 4 with three Froude numbers gives -3. Testing before the record is added keeps a refused
    // write from leaving an empty curve behind.
    if (!get && (n < 0 || static_cast<std::size_t>(n) > hs.size() || static_cast<std::size_t>(n) > froude.size())) {
        status = -3;
        return;
    }
    if (record == JNOADR) {
        std::int32_t st = 0;
        DEDYRN(table, record, st);
        if (st != 0 || record == JNOADR) {
            status = -1;
            return;
        }
        std::string key = FixedText(name, 8);
        std::int32_t len = 8;
        DSCHR1(JPUT, table, record, h.Field(0), key, len);
    }
    // The three text lines travel as one block of 216 characters, line i starting at i * 72, that
    // is at 0, 72 and 144. A write fills the block first; a read receives it and cuts it at the
    // same offsets.
    std::string lines(3 * 72, ' ');
    if (!get)
        for (std::size_t i = 0; i < 3; ++i) lines.replace(i * 72, 72, FixedText(text[i], 72));
    std::int32_t stored = 3, lineLength = 72;
    DSCAR1(get ? JGET : JPUT, table, record, h.Field(1), TextArray{lines, 72}, 3, stored, lineLength);
    if (get) {
        for (std::size_t i = 0; i < 3; ++i) text[i] = lines.substr(i * 72, 72);
        hs = DynamicValues<float>(table, record, h.Field(2));
        froude = DynamicValues<float>(table, record, h.Field(3));
        // The wave heights decide the length, so that n holds for both lists: with 5 heights and 3
        // Froude numbers stored, two zeros are appended, and surplus Froude numbers are dropped.
        froude.resize(hs.size(), 0.0f);
        n = static_cast<std::int32_t>(hs.size());
        return;
    }
    // A write with n = 0 has by now stored the text, and leaves the stored pairs alone.
    if (n == 0) return;
    // The first n values are replaced and any further stored values kept; the whole array is
    // written again.
    for (auto [field, given] : {std::pair{h.Field(2), &hs}, std::pair{h.Field(3), &froude}}) {
        std::vector<float> values = DynamicValues<float>(table, record, field);
        // With 6 values stored and n = 4, the first four are overwritten and the last two stay, so
        // 6 are written back. With 2 stored, the list first grows to 4.
        if (values.size() < static_cast<std::size_t>(n)) values.resize(static_cast<std::size_t>(n), 0.0f);
        std::copy_n(given->begin(), n, values.begin());
        std::int32_t stored = 0;
        DEDYNE(table, record, field, stored);
        std::int32_t count = static_cast<std::int32_t>(values.size());
        // The count fetched just before selects the mode: replace when the field already holds
        // values, a plain put when it holds none.
        DEDYAR(stored > 0 ? kReplaceDirection : JPUT, table, record, field, 1, count, values);
    }
}

// The result is gathered in a local set and moved out only at the end, so a failed read leaves the
// caller's set untouched.
void RSSPCG(std::string_view name, SpeedCurveSet& set, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    DirectoryGuard::Common();
    static FieldHandles h{"SPC.NAM", "SPC.DIR"};
    // An unresolved handle yields JNOADR just as an unknown name does, so both cases leave through
    // the same test; the curve lookup below works alike.
    const std::int32_t record = h.Resolve() ? FindNamedRecord(h.Table(0), h.Field(0), name, 8) : JNOADR;
    if (record == JNOADR) {
        status = -1;
        return;
    }
    SpeedCurveSet read;
    read.directions = DynamicValues<float>(h.Table(0), record, h.Field(1));
    // The curve of the set is the speed-reduction curve of the same name.
    static FieldHandles d{"SPD.NAM", "SPD.HS", "SPD.FRO"};
    const std::int32_t curve = d.Resolve() ? FindNamedRecord(d.Table(0), d.Field(0), name, 8) : JNOADR;
    if (curve == JNOADR) {
        status = -1;
        return;
    }
    read.hs = DynamicValues<float>(d.Table(0), curve, d.Field(1));
    read.froude = DynamicValues<float>(d.Table(0), curve, d.Field(2));
    read.froude.resize(read.hs.size(), 0.0f);
    set = std::move(read);
}

// Unlike the curve write in RSSPDA, the given directions are passed on as they are, without
// merging in stored ones. Whether a curve of this name exists is not checked.
void RSSPCP(std::string_view name, std::span<const float> directions, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    DirectoryGuard::Common();
    static FieldHandles h{"SPC.NAM", "SPC.DIR"};
    if (!h.Resolve()) {
        status = -1;
        return;
    }
    const std::int32_t table = h.Table(0);
    std::int32_t record = FindNamedRecord(table, h.Field(0), name, 8);
    if (record == JNOADR) {
        std::int32_t st = 0;
        DEDYRN(table, record, st);
        if (st != 0 || record == JNOADR) {
            status = -1;
            return;
        }
        std::string key = FixedText(name, 8);
        std::int32_t len = 8;
        DSCHR1(JPUT, table, record, h.Field(0), key, len);
    }
    std::vector<float> values(directions.begin(), directions.end());
    std::int32_t stored = 0;
    DEDYNE(table, record, h.Field(1), stored);
    std::int32_t count = static_cast<std::int32_t>(values.size());
    // With nothing given and nothing stored there is no array to write; a record added above
    // remains, with its name only.
    if (count == 0 && stored == 0) return;
    DEDYAR(stored > 0 ? kReplaceDirection : JPUT, table, record, h.Field(1), 1, count, values);
}

namespace {
// Used both in sizing the input lists and as the limit tested after reading, and printed in the
// refusal message.
constexpr int kMostCurvePairs = 10;
}  // namespace

// Every check comes before the call of RSSPDA, so a refused input writes nothing.
void RSCSPR(std::string_view name, std::string_view text, std::int32_t& status) {
    status = 0;
    std::array<std::string, 3> lines = {std::string(text), "Significant wave height", "Froude number"};
    // Room for every pair given, so that a list longer than a curve keeps is refused below rather
    // than read cut.
    int nh = 0, nf = 0, st = 0;
    static constexpr std::array<std::string_view, 2> kColumns = {"Hs", "Fro"};
    const int room = ui::XSROOM(kColumns, kMostCurvePairs);
    std::vector<float> hs(static_cast<std::size_t>(room), 0.0f), froude(static_cast<std::size_t>(room), 0.0f);
    ui::XSGRVC("Hs", hs, room, nh, st);
    // Status 1 from the list reader is taken as an empty list, not as a failure, which lets the
    // checks below give their own messages; other nonzero values end the command.
    if (st == 1)
        nh = 0;
    else if (st != 0) {
        status = 1;
        return;
    }
    ui::XSGRVC("Fro", froude, room, nf, st);
    if (st == 1)
        nf = 0;
    else if (st != 0) {
        status = 1;
        return;
    }
    if (nf > kMostCurvePairs || nh > kMostCurvePairs) {
        support::MSGPUT("At most $$ pairs make a speed-reduction curve.");
        support::MSGIIN(kMostCurvePairs);
        support::MSGPUT("The curve is not stored");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // The count of the last list read; a Froude number without its Hs is refused.
    std::int32_t n = nf;
    if (n < 1) {
        support::MSGPUT("No values for a user specifed Speed-reduction");
        support::MSGPUT("curve given. The curve is not stored");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // Surplus wave heights are accepted: 5 heights with 3 Froude numbers store the first 3 pairs,
    // while 2 heights with 3 Froude numbers are refused here.
    if (nh < n) {
        support::MSGPUT("Each Froude number needs its significant wave height.");
        support::MSGPUT("The curve is not stored");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // Both vectors still have their full room as size, so n alone tells how many values count. An
    // existing curve of this name is updated, not refused.
    RSSPDA("PUT", name, lines, n, hs, froude, status);
    // The negative codes of RSSPDA are turned into 1, so callers see only 0 or 1 from this
    // function.
    if (status != 0) {
        status = 1;
        return;
    }
    support::MSGPUT("Created speed-reduction curve: " + std::string(support::TrimBlank(name)));
    support::MSGUSE(0);
}

}  // namespace kalbro::response_statistics
