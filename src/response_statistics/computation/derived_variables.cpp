/*
 * Builds new first-order transfer functions, either from stored ones or from a table typed by the
 * user, and stores them under a new name. RSRVD1 and RSRVD2 share Derivative, which scales the
 * source by its encounter frequencies, while RSRVGC keeps its running sum in the database and
 * reads it back for each further variable. RSUSRV reads the user's columns, sorts the rows and
 * stores one entry per run of equal Froude number and direction. In all of them the control data
 * goes in before the values, and a failure there ends the call with status 1.
 */
#include "response_statistics/computation/derived_variables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

namespace {

// Type and texts are new, while the complex flag and the depth come from source, so a derived
// variable keeps those of the variable it was made from. The outcome is left in st for the caller
// to test.
void WriteControl(std::string_view name, std::string_view type, std::string_view text, std::string_view frequencyLine,
                  const TransferControl& source, std::int32_t& st) {
    TransferControl made;
    made.type = std::string(type);
    made.text = {std::string(text), std::string(frequencyLine), "Amplitude"};
    made.complex = source.complex;
    made.depth = source.depth;
    RSTRCC("PUT", name, made, st);
}

// Stores the values of one direction and Froude number. The count is the shortest of the three
// lists: 30 frequencies, 30 real and 28 imaginary parts give a count of 28.
void Write(std::string_view name, float direction, float froude, const TransferValues& v) {
    std::int32_t count = static_cast<std::int32_t>(std::min({v.frequency.size(), v.real.size(), v.imaginary.size()}));
    std::int32_t st = 0;
    RSTRDP(name, direction, froude, count, v.frequency, v.real, v.imaginary, st);
}

// Derivative of the given order of source, stored as name.
void Derivative(std::int32_t order, std::string_view name, std::string_view text, std::string_view source,
                std::int32_t& status) {
    status = 0;
    TransferControl control;
    std::vector<float> directions, froude;
    std::int32_t st = 0;
    RSTRCC("GET", FixedText(source, 8), control, st);
    // The lists are read only if the control data was found. Both are needed, and a failure of
    // either returns status 1 before anything is stored.
    if (st == 0) RSTRDF(FixedText(source, 8), directions, froude, st);
    if (st != 0) {
        status = 1;
        return;
    }
    WriteControl(name, order == 1 ? "RES-VAR-FIR-DER" : "RES-VAR-SEC-DER", text,
                 order == 1 ? "Angular frequency (rad/s)" : "Angular Frequency (rad/s)", control, st);
    if (st != 0) {
        status = 1;
        return;
    }
    for (const float fn : froude) {
        for (const float direction : directions) {
            TransferValues v;
            RSTRDG(FixedText(source, 8), direction, fn, v, st);
            // A pair of direction and Froude number that cannot be fetched is left out, and status
            // stays 0.
            if (st != 0) continue;
            const std::size_t n = std::min({v.frequency.size(), v.real.size(), v.imaginary.size()});
            // A copy, so that RSENCF can turn it into encounter frequencies while v.frequency
            // keeps the wave frequencies the result is stored under.
            std::vector<float> we(v.frequency.begin(), v.frequency.begin() + static_cast<std::ptrdiff_t>(n));
            RSENCF(fn, direction * kRadiansPerDegree, we);
            for (std::size_t j = 0; j < n; ++j) {
                // Both old parts are saved first, because in the first derivative each new part is
                // formed from the other old one.
                const float re = v.real[j], im = v.imaginary[j];
                if (order == 1) {
                    // i we (re + i im) has the real part -im we and the imaginary part re we: re
                    // 2, im 3 and we 0.5 give -1.5 and 1.
                    v.real[j] = -im * we[j];
                    v.imaginary[j] = re * we[j];
                } else {
                    // The factor -we^2 is real, so the parts do not mix: re 2, im 3 and we 0.5
                    // give -0.5 and -0.75.
                    v.real[j] = -re * we[j] * we[j];
                    v.imaginary[j] = -im * we[j] * we[j];
                }
            }
            Write(name, direction, fn, v);
        }
    }
}

// The values are inserted in the order of the $ fields in the texts: the count, the variable name,
// then the count it was compared with. A change to the texts must keep this order.
void CountMessage(std::string_view first, std::size_t count, std::string_view variable, std::size_t reference) {
    support::MSGPUT(first);
    support::MSGPUT("is different from the rest of variables: $$$");
    support::MSGPUT("The variable is not included in the combination");
    support::MSGIIN(static_cast<int>(count));
    support::MSGITX(FixedText(variable, 8));
    support::MSGIIN(static_cast<int>(reference));
    support::MSGUSE(2);
}

}  // namespace

void RSRVD1(std::string_view name, std::string_view text, std::string_view source, std::int32_t& status) {
    Derivative(1, name, text, source, status);
}

void RSRVD2(std::string_view name, std::string_view text, std::string_view source, std::int32_t& status) {
    Derivative(2, name, text, source, status);
}

void RSRVGC(std::string_view name, std::string_view text, const std::vector<std::string>& variables,
            std::span<const float> coefficients, std::int32_t& status) {
    status = 0;
    // Variables and coefficients are paired by position. A surplus in either list is ignored, and
    // no pair at all gives status 1.
    const std::size_t n = std::min(variables.size(), coefficients.size());
    if (n == 0) {
        status = 1;
        return;
    }
    const std::string first = FixedText(variables.front(), 8);
    TransferControl control;
    std::vector<float> directions0, froude0;
    std::int32_t st = 0;
    RSTRCC("GET", first, control, st);
    if (st == 0) RSTRDF(first, directions0, froude0, st);
    // Complex flag and depth are those of the first variable; the control data of the others is
    // not read.
    if (st == 0) WriteControl(name, "RES-VAR-GENERAL", text, "Angular Frequency (rad/s)", control, st);
    if (st != 0) {
        status = 1;
        return;
    }
    // The first term, scaled by its coefficient, is stored under the new name as the start of the
    // sum. The loop over k below needs it there to add to.
    for (const float fn : froude0) {
        for (const float direction : directions0) {
            TransferValues v;
            RSTRDG(first, direction, fn, v, st);
            if (st != 0) continue;
            for (float& x : v.real) x *= coefficients[0];
            for (float& x : v.imaginary) x *= coefficients[0];
            Write(name, direction, fn, v);
        }
    }
    for (std::size_t k = 1; k < n; ++k) {
        const std::string variable = FixedText(variables[k], 8);
        std::vector<float> directions, froude;
        RSTRDF(variable, directions, froude, st);
        // Unlike a differing count, a variable whose directions cannot be read ends the whole
        // call. Terms added before it remain stored.
        if (st != 0) {
            status = 1;
            return;
        }
        // Only the number of directions is compared here, not their values; a pair that cannot be
        // fetched is skipped further down.
        if (directions.size() != directions0.size()) {
            CountMessage("Number of wave direction: $$$ for variable $$$$$$$$", directions.size(), variable,
                         directions0.size());
            continue;
        }
        if (froude.size() != froude0.size()) {
            CountMessage("Number of Froude numbers: $$$ for variable $$$$$$$$", froude.size(), variable,
                         froude0.size());
            continue;
        }
        for (const float fn : froude) {
            for (const float direction : directions) {
                TransferValues sum, v;
                // Reads back the sum of the terms so far, which the Write below replaces with the
                // new sum.
                RSTRDG(name, direction, fn, sum, st);
                if (st != 0) continue;
                RSTRDG(variable, direction, fn, v, st);
                if (st != 0) continue;
                // Values are added index by index, so both lists must be equally long. A mismatch
                // drops the variable for this direction and Froude number only.
                if (v.frequency.size() != sum.frequency.size()) {
                    support::MSGPUT("Number of Frequencies: $$$ for variable $$$$$$$$");
                    support::MSGPUT("wave direction: $$$.$$ and Froude number: $$.$$$$$");
                    support::MSGPUT("is different from the rest of variables: $$$");
                    support::MSGPUT("The variable is not included in the combination");
                    support::MSGIIN(static_cast<int>(v.frequency.size()));
                    support::MSGITX(variable);
                    support::MSGIRE(direction);
                    support::MSGIRE(fn);
                    support::MSGIIN(static_cast<int>(sum.frequency.size()));
                    support::MSGUSE(2);
                    continue;
                }
                const std::size_t m =
                    std::min({sum.real.size(), sum.imaginary.size(), v.real.size(), v.imaginary.size()});
                for (std::size_t j = 0; j < m; ++j) {
                    // With coefficients 2 and -1 and real parts 3 and 4, the stored 6 becomes 2.
                    sum.real[j] += coefficients[k] * v.real[j];
                    sum.imaginary[j] += coefficients[k] * v.imaginary[j];
                }
                Write(name, direction, fn, sum);
            }
        }
    }
}

void RSUSRV(std::string_view name, std::string_view text, float depth, std::string_view speedOption,
            std::int32_t& status) {
    status = 0;
    // Result 2 stands for the second option; every other result is handled as zero speed.
    const bool speed = support::TXABBR(support::TrimBlank(speedOption), {"Zero-speed", "Speed-included"}, 2) == 2;
    constexpr int kMostRows = 21600;
    const std::array<std::string_view, 5> keys =
        speed ? std::array<std::string_view, 5>{"SFronu", "SUDir", "SUFreq", "SReal", "SImag"}
              : std::array<std::string_view, 5>{"", "UDir", "UFreq", "Real", "Imag"};
    std::array<std::vector<float>, 5> columns;
    int rows = 0;
    for (std::size_t c = 0; c < keys.size(); ++c) {
        if (keys[c].empty()) continue;
        columns[c].assign(kMostRows, 0.0f);
        int n = 0, xs = 0;
        ui::XSGRVC(keys[c], columns[c], kMostRows, n, xs);
        if (xs != 0) {
            status = 1;
            return;
        }
        rows = n;
    }
    if (rows <= 0) {
        support::MSGPUT("No values for a user specifed response");
        support::MSGPUT("variable given. The variable is not stored");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    const std::size_t nv = static_cast<std::size_t>(rows);
    // Zero speed has no Froude column, so it is filled with zeros and the sorting and grouping
    // below work for both tables.
    if (!speed) columns[0].assign(nv, 0.0f);
    for (std::vector<float>& c : columns) c.resize(nv, 0.0f);
    // Rows ordered by Froude number, direction and frequency (zero speed: then real part).
    std::vector<std::size_t> order(nv);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts row numbers instead of values, so the five columns can be rearranged by one order and
    // their rows stay together. Rows with equal keys keep the order they were typed in.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t c : {0U, 1U, 2U, 3U}) {
            if (c == 3 && speed) break;
            if (columns[c][a] != columns[c][b]) return columns[c][a] < columns[c][b];
        }
        return false;
    });
    std::array<std::vector<float>, 5> sorted;
    for (std::size_t c = 0; c < 5; ++c) {
        sorted[c].resize(nv);
        for (std::size_t i = 0; i < nv; ++i) sorted[c][i] = columns[c][order[i]];
    }
    TransferControl made;
    made.type = speed ? "RES-VAR-USER-FWS" : "RES-VAR-USER";
    made.text = {std::string(text), "Angular Frequency (rad/s)", "Amplitude"};
    made.complex = 1;
    made.depth = depth;
    std::int32_t st = 0;
    RSTRCC("PUT", name, made, st);
    if (st != 0) {
        status = 1;
        return;
    }
    std::int32_t speeds = 0;
    float lastFroude = 0.0f;
    for (std::size_t first = 0; first < nv;) {
        const float fn = sorted[0][first], direction = sorted[1][first];
        std::size_t end = first + 1;
        // Extends the run while Froude number and direction stay within 0.01 of its first row.
        // Rows with directions 0, 0 and 30 at one Froude number give a run of two and a run of
        // one.
        while (end < nv && std::fabs(sorted[0][end] - fn) <= 0.01f && std::fabs(sorted[1][end] - direction) <= 0.01f)
            ++end;
        const auto part = [&](std::size_t c) { return std::span<const float>(sorted[c]).subspan(first, end - first); };
        std::int32_t count = static_cast<std::int32_t>(end - first);
        RSTRDP(name, direction, fn, count, part(2), part(3), part(4), st);
        if (st == 0) {
            std::string oldText, oldStatistics;
            float oldProbability = 0.0f;
            std::int32_t ws = 0;
            // A direction already in the wave-direction table keeps its entry; a new one is
            // entered with probability 0 and the statistics name NONE.
            RSFWDA("GET", direction, oldText, oldProbability, oldStatistics, ws);
            if (ws != 0) {
                std::string blank = " ", none = "NONE";
                float probability = 0.0f;
                RSFWDA("PUT", direction, blank, probability, none, ws);
            }
        }
        // Rows are sorted by Froude number first, so a change from the previous run marks a new
        // speed: runs at 0, 0, 0.2 and 0.2 count as 2.
        if (first == 0 || std::fabs(fn - lastFroude) > 0.01f) ++speeds;
        lastFroude = fn;
        first = end;
    }
    if (speed) {
        std::int32_t d = 0;
        database::GETDIR(d);
        if (d >= 1) {
            const std::array<std::int32_t, 1> value = {speeds};
            database::DACHIA("FORWARD SPEED", 1, value, d, st);
        }
    }
}

}  // namespace kalbro::response_statistics
