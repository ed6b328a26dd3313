// Import of the scatter diagrams (WSCATTER, WDRESREF, TDSCATTE) of a results interface file.
#include "response_statistics/import/scatter_diagram_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/settings_store.h"
#include "environment/definitions/commands/wave_statistics.h"
#include "interface_file/record_read.h"
#include "interface_file/text_groups.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

// This equals kHeaderWords + 3 * kMostScatterCells, 8 + 3 * 625 = 1883. The number is not derived
// from kMostScatterCells, so the two have to be changed together.
constexpr int kBufferWords = 1883;
constexpr int kHeaderWords = 8;

// The heading of the last direction-specific diagram (radians); it outlives a call.
struct ScatterImportState {
    float heading = 0.0F;
};
// The state is built on first use and shared by all later calls of RSSCAT, so a heading can carry
// over from one import to the next.
ScatterImportState& ImportState() {
    static ScatterImportState state;
    return state;
}

// The records hold counts and codes as floats. Rounding makes 2.9999998 a 3, where a plain cast
// would give 2.
int Nearest(double x) { return static_cast<int>(std::lround(x)); }

// Counts values that differ by more than 0.001 from each value kept so far. With 1.0, 1.0005 and
// 1.002, the second falls to 1.0 and the third is kept, so the result is 2. The cells list each Hs
// and Tz repeatedly, and this recovers the number of rows and columns of the grid.
std::int32_t DistinctCount(const std::vector<float>& values) {
    std::vector<float> distinct;
    for (float v : values) {
        const bool known =
            std::any_of(distinct.begin(), distinct.end(), [&](float d) { return std::fabs(v - d) <= 0.001F; });
        if (!known) distinct.push_back(v);
    }
    return static_cast<std::int32_t>(distinct.size());
}

// The argument why goes on with the sentence begun in the first line, so callers pass text that
// starts with "file ...".
void Refused(std::string_view name, std::string_view why) {
    support::MSGPUT("The scatter diagram $$$$$$$$ read from the interface");
    support::MSGITX(name);
    support::MSGPUT(why);
    support::MSGPUT("The scatter diagram is not imported.");
    support::MSGUSE(2);
}

// Writes the WST record of a diagram; false when the database refuses it (reported there).
bool WriteDiagram(const environment::WaveStatisticsFields& w, const std::string& name, const std::string& text,
                  const std::vector<float>& hs, const std::vector<float>& tz, const std::vector<float>& p,
                  float total) {
    // The record is created with room for three values in PAR, which are filled further down with
    // the distinct Hs count, the distinct Tz count and the total.
    const std::array<std::int32_t, 1> sizes{3};
    const std::array<std::int32_t, 1> fields{w.par};
    std::int32_t status = 0, record = JNOADR;
    DEDYRV(w.table, 1, sizes, fields, record, status);
    if (status != 0 || record == JNOADR) return false;
    std::string t = support::PadBlank(name, 8);
    std::int32_t length = 8;
    DSCHR1(JPUT, w.table, record, w.nam, t, length);
    t = support::PadBlank(text, 72);
    length = 72;
    DSCHR1(JPUT, w.table, record, w.txt, t, length);
    t = support::PadBlank("SCATTER", 16);
    length = 16;
    DSCHR1(JPUT, w.table, record, w.typ, t, length);
    std::array<float, 3> par{static_cast<float>(DistinctCount(hs)), static_cast<float>(DistinctCount(tz)), total};
    std::int32_t stored = 3;
    DSRAR1(JPUT, w.table, record, w.par, par, 3, stored);
    const std::int32_t n = static_cast<std::int32_t>(hs.size());
    // The lists go through one mutable copy and the count is set again before each call, so no
    // call depends on what the one before left in either.
    std::vector<float> values = hs;
    std::int32_t k = n;
    DEDYAR(JPUT, w.table, record, w.hsi, 1, k, values);
    values = tz;
    k = n;
    DEDYAR(JPUT, w.table, record, w.tzi, 1, k, values);
    values = p;
    k = n;
    DEDYAR(JPUT, w.table, record, w.prb, 1, k, values);
    std::string spc = support::PadBlank("PDPM1", 8), spr = support::PadBlank("NONE", 8);
    for (std::int32_t i = 0; i < n; ++i) {
        // The first cell puts the list and the later ones append to it, which gives SPC and SPR
        // one entry per cell, in step with HSI, TZI and PRB.
        const std::int32_t direction = i == 0 ? JPUT : JAPP;
        std::int32_t one = 1;
        DEDYAC(direction, w.table, record, w.spc, 1, one, TextArray{spc, 8});
        one = 1;
        DEDYAC(direction, w.table, record, w.spr, 1, one, TextArray{spr, 8});
    }
    return true;
}

// Writes the diagram's name into the first FWD record (in key order) of the direction code;
// says so when there is none.
void AssignToDirection(const std::string& name, int code) {
    std::int32_t table = 0, dir = 0, sta = 0;
    // Without the FWD fields there is nothing to assign to, and the function returns with no
    // message; the diagram itself is already stored.
    if (LookUpFields({{"FWD.DIR", &dir}, {"FWD.STA", &sta}}, table) != 0) return;
    std::int32_t n = 0;
    DSNREC(table, n);
    for (std::int32_t i = 1; i <= n; ++i) {
        std::int32_t record = JNOADR;
        DSADIX(table, dir, JNONE, i, record);
        if (record <= 0) continue;
        std::int32_t value = 0;
        DSINT1(JGET, table, record, dir, value);
        if (value != code) continue;
        std::string t = support::PadBlank(name, 8);
        std::int32_t length = 8;
        DSCHR1(JPUT, table, record, sta, t, length);
        // Stopping here leaves further records of the same code untouched.
        return;
    }
    support::MSGPUT("No wave direction of code $$$$$$$$ for the scatter diagram $$$$$$$$:");
    support::MSGIIN(code);
    support::MSGITX(name);
    support::MSGPUT("the diagram is not assigned to a wave direction.");
    support::MSGUSE(1);
}

}  // namespace

void RSSCAT(int& status) {
    status = 0;
    environment::WaveStatisticsFields w;
    // When the wave statistics fields cannot be looked up, nothing is read and status stays 0.
    if (!environment::LookUpWaveStatistics(w)) return;
    float orientation = 0.0F;
    DAGERC("STRUCT ORIENT", orientation);
    std::vector<float> buffer(kBufferWords);
    // Diagrams are numbered from 1 without gaps as far as this loop is concerned: the first number
    // whose part 1 cannot be read, or is shorter than the header, ends the import.
    for (int n = 1;; ++n) {
        int nw = 0, st = 0;
        const std::array<int, 2> first{n, 1};
        // Cleared for each diagram so that no cells of the previous one remain behind a shorter
        // record.
        std::fill(buffer.begin(), buffer.end(), 0.0F);
        interface_file::GREM73("WSCATTER", nw, first, 2, 1, buffer, kBufferWords, st);
        if (st != 0 || nw < kHeaderWords) return;
        const int r = Nearest(buffer[3]);
        const int kind = Nearest(buffer[4]);
        const int cells = Nearest(buffer[5]);
        const int inFirst = Nearest(buffer[6]);
        const int columns = Nearest(buffer[7]);

        // Heading of the diagram.
        float heading = 0.0F;
        // A reference below 1 marks an omnidirectional diagram: the heading stays 0, the
        // remembered heading is not touched and no wave direction is assigned at the end.
        if (r >= 1) {
            std::array<float, 20> ref{};
            int rw = 0, rs = 0;
            const std::array<int, 1> key{r};
            interface_file::GRES73("WDRESREF", rw, key, 1, ref, 20, rs);
            if (rs != 0) continue;
            const int m = Nearest(ref[3]);
            // Starts from the remembered heading, so a reference record without an entry of code 1
            // takes the heading of the directional diagram before it, or 0 if there was none.
            heading = ImportState().heading;
            for (int t = 0; t < m; ++t) {
                // Entries are triples from word 4 on, with the code first and the value third. The
                // 20 words hold five of them: t = 4 ends at word 18, while t = 5 would end at word
                // 21 and breaks the loop. If several entries have code 1, the last one counts.
                const std::size_t at = static_cast<std::size_t>(4 + 3 * t);
                if (at + 2 >= ref.size() || static_cast<int>(at + 2) >= rw) break;
                if (Nearest(ref[at]) == 1) heading = ref[at + 2];
            }
            ImportState().heading = heading;
        }
        // 0.7853982 is a quarter of pi, so this turns radians into degrees: 1.5707964 becomes 90.
        const float degrees = heading * 45.0F / 0.7853982F;

        // Name and text.
        std::array<char, 8> cname{};
        std::array<char, 72> line{};
        cname.fill(' ');
        line.fill(' ');
        int nname = 0, nlines = 0, ts = 0;
        const std::array<int, 1> tkey{n};
        interface_file::GTXT73("TDSCATTE", tkey, 1, cname, nname, 1, 72, line, nlines, ts);
        std::string name, text;
        if (ts == 0 && nname > 0) {
            name = std::string(support::TrimBlankRight(std::string_view(cname.data(), cname.size())));
            text = nlines > 0 ? std::string(support::TrimBlankRight(std::string_view(line.data(), line.size()))) : "";
        } else {
            // Diagrams without a name on the file get one from their number. Number 7 gives "SCAT7
            // ", and the trim below leaves "SCAT7".
            char number[12];
            std::snprintf(number, sizeof number, "%-4d", n);
            name = std::string("SCAT") + number;
            if (r < 1) {
                text = "Omnidirectional scatter diagram for";
            } else {
                char deg[8];
                std::snprintf(deg, sizeof deg, "%-4d", Nearest(degrees));
                text = support::PadBlank("Scatter diagram for global wave direction: ", 43) + deg;
            }
        }
        // Capitals come before the lookup, so that a name differing from a stored one just in case
        // is found as a duplicate.
        for (char& c : name)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        name = std::string(support::TrimBlankRight(name));

        // A record that exists already is kept as it is; the diagram from the file is skipped, not
        // merged. Padding to 8 matches the form in which WriteDiagram stores names.
        if (environment::WaveStatisticsRecord(w, support::PadBlank(name, 8)) != JNOADR) {
            support::MSGPUT("Wave statistics $$$$$$$$$$$$ already exists");
            support::MSGITX(name);
            support::MSGUSE(2);
            continue;
        }
        // Checked before any cell is read, because the unpacking below steps through the buffer
        // three words at a time.
        if (columns != 3) {
            support::MSGPUT("The scatter diagram $$$$$$$$ read from the interface");
            support::MSGITX(name);
            support::MSGPUT("file containts $$$ columns. It shall have 3 columns, ");
            support::MSGIIN(columns);
            support::MSGPUT("the first for Hs, second for Tz and third for");
            support::MSGPUT("probablities or occurencies");
            support::MSGUSE(2);
            continue;
        }
        // The limit on cells keeps all rows within the buffer, and the limit on inFirst keeps the
        // count of missing words from going negative.
        if (cells < 1 || cells > kMostScatterCells || inFirst < 0 || inFirst > cells) {
            Refused(name, "file holds more cells than the 625 a diagram can have.");
            continue;
        }
        // Continuation parts.
        int have = std::min(nw, kBufferWords);
        // Words still to come from the later parts: 625 cells with 300 in the first part leave 3 *
        // 325 = 975.
        int missing = columns * (cells - inFirst);
        bool complete = true;
        for (int p = 2; missing > 0; ++p) {
            const int room = kBufferWords - have;
            if (room <= 0) {
                complete = false;
                break;
            }
            int pw = 0, ps = 0;
            const std::array<int, 2> key{n, p};
            // Continuation parts are read from word 9 on, past their own header, and placed
            // straight behind the words already held, so the rows become contiguous.
            interface_file::GREM73("WSCATTER", pw, key, 2, kHeaderWords + 1,
                                   std::span<float>(buffer.data() + have, static_cast<std::size_t>(room)), room, ps);
            if (ps != 0 || pw <= 0) {
                complete = false;
                break;
            }
            // The clamp keeps have within the buffer whatever length is returned.
            pw = std::min(pw, room);
            have += pw;
            missing -= pw;
        }
        // The loop trusts the cell count in the header, while have counts words really received. A
        // first part shorter than its header says passes the loop and is caught here.
        if (!complete || have < kHeaderWords + 3 * cells) {
            Refused(name, "file lacks cells: a part of the diagram cannot be read.");
            continue;
        }
        std::vector<float> hs(static_cast<std::size_t>(cells)), tz(hs.size()), p(hs.size());
        for (int i = 0; i < cells; ++i) {
            hs[static_cast<std::size_t>(i)] = buffer[static_cast<std::size_t>(kHeaderWords + 3 * i)];
            tz[static_cast<std::size_t>(i)] = buffer[static_cast<std::size_t>(kHeaderWords + 3 * i + 1)];
            p[static_cast<std::size_t>(i)] = buffer[static_cast<std::size_t>(kHeaderWords + 3 * i + 2)];
        }
        float total = 0.0F;
        if (kind == 2) {
            long long counts = 0;
            for (float v : p) counts += Nearest(v);
            // Guards the division below; the counts are summed as integers, so the test for 0 is
            // exact.
            if (counts == 0) {
                Refused(name, "file holds no occurrences: its total count is 0.");
                continue;
            }
            support::MSGPUT("Total number occurencies in the scatter diagram: $$$$$$$$");
            support::MSGIIN(static_cast<int>(counts));
            support::MSGUSE(0);
            // Occurrences become probabilities: 3, 5 and 2 give 0.3, 0.5 and 0.2. The total is
            // summed again from the quotients and so comes out close to 1.
            for (float& v : p) {
                v = v / static_cast<float>(counts);
                total += v;
            }
        } else {
            // Values of other kinds are taken as probabilities and stored unscaled, even if their
            // total is not 1.
            for (float v : p) total += v;
            support::MSGPUT("Total probability of the scatter diagram: $$$$$$G$$$");
            support::MSGIRE(total);
            support::MSGUSE(0);
        }
        if (!WriteDiagram(w, name, text, hs, tz, p, total)) continue;
        environment::EnsureShapeFunction("PDPM1", "WAV-SHA-PM", 4);
        // The key is a whole number of hundredths of a degree, which lets AssignToDirection
        // compare exactly. Orientation 30 and heading 90 give (360 - 30 + 90) * 100 = 42000.
        if (r >= 1) AssignToDirection(name, Nearest((360.0F - orientation + degrees) * 100.0F));
    }
}

}  // namespace kalbro::response_statistics
