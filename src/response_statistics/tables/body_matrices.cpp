// Body matrices by frequency.
#include "response_statistics/tables/body_matrices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

// One set of handles is built on the first call and shared by the read and the store. The
// positions are used as plain numbers below: 0 to 2 are the MAC name, frequencies and MAD record
// addresses, 3 and 4 the MAD dimensions and values. A new name therefore belongs at the end.
// Resolve must come before Table or Field is used, as both callers do.
FieldHandles& Handles() {
    static FieldHandles h{"MAC.NAM", "MAC.FRQ", "MAC.MAD", "MAD.DIM", "MAD.MAT"};
    return h;
}

// Asks for the stored count first, sizes the vector to it and then reads. An empty field gives an
// empty vector without a read. Float elements go through DEDYAR, any other element type through
// DEDYIA. The allocation can throw, which the callers catch.
template <typename T>
std::vector<T> ReadAll(std::int32_t table, std::int32_t record, std::int32_t field) {
    std::int32_t count = 0;
    DEDYNE(table, record, field, count);
    std::vector<T> values(static_cast<std::size_t>(std::max(count, 0)));
    if (count <= 0) return values;
    std::int32_t n = count;
    if constexpr (std::is_same_v<T, float>) {
        DEDYAR(JGET, table, record, field, 1, n, values);
    } else {
        DEDYIA(JGET, table, record, field, 1, n, values);
    }
    // The count left by the read decides the final length, held between 0 and the room that was
    // allocated.
    values.resize(static_cast<std::size_t>(std::clamp(n, 0, count)));
    return values;
}

// The MAD record of the frequency, JNOADR when none lies within the tolerance.
std::int32_t FrequencyRecord(FieldHandles& h, std::int32_t control, float frequency) {
    float tolerance = 0.0f;
    DAGERC("TOLERANCE FR", tolerance);
    const std::vector<float> frequencies = ReadAll<float>(h.Table(0), control, h.Field(1));
    const std::vector<std::int32_t> records = ReadAll<std::int32_t>(h.Table(0), control, h.Field(2));
    // The frequencies and record addresses are parallel arrays, matched by position; the shorter
    // one limits the search.
    const std::size_t n = std::min(frequencies.size(), records.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The first entry within the tolerance is taken, not the nearest. With tolerance 0.01 and
        // stored frequencies 0.50 and 0.51, a request for 0.509 finds 0.50.
        if (std::fabs(frequencies[i] - frequency) > tolerance) continue;
        return DSRECQ(records[i], h.Table(3)) ? records[i] : JNOADR;
    }
    return JNOADR;
}

}  // namespace

// Goes from the key to the MAC control record, from there to the MAD record of the frequency, and
// checks the shape before copying. The caller's values are written only by the final copy, so
// every earlier return leaves them unchanged.
void RSMATG(std::string_view owner, std::string_view kind, float frequency, std::int32_t& rows, std::int32_t& columns,
            std::span<float> values, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    // A coupled pair is looked up in the common directory; the guard, made before the switch,
    // brings the entry directory back on every return.
    if (CoupledMatrixOwner(owner)) DirectoryGuard::Common();
    const std::string key = BodyMatrixKey(owner, kind);
    FieldHandles& h = Handles();
    try {
        const std::int32_t control = h.Resolve() ? FindNamedRecord(h.Table(0), h.Field(0), key, 8) : JNOADR;
        const std::string_view prefix = std::string_view(support::TrimBlank(kind)).substr(0, 3);
        if (control == JNOADR) {
            const std::string_view line = MissingMatrixMessage(prefix);
            if (!line.empty()) support::MSGPUT(line);
            support::MSGPUT("No matrix data returned");
            support::MSGUSE(2);
            status = -1;
            return;
        }
        const std::int32_t record = FrequencyRecord(h, control, frequency);
        if (record == JNOADR) {
            // A kind with another prefix leaves the line empty, and status -2 is then returned
            // without a message.
            std::string_view line;
            if (prefix == "ADD") line = "Added mass matrix for frequency $$$$G$$$ does not exist.";
            if (prefix == "DAM") line = "Total damping matrix for frequency $$$$G$$$ does not exist.";
            if (prefix == "POT") line = "Potential damping for frequency $$$$G$$$ does not exist.";
            if (!line.empty()) {
                support::MSGPUT(line);
                support::MSGIRE(frequency);
                support::MSGUSE(1);
            }
            status = -2;
            return;
        }
        std::array<std::int32_t, 2> dimension{};
        std::int32_t n = 0;
        DSIAR1(JGET, h.Table(3), record, h.Field(3), dimension, 2, n);
        if (dimension[0] != rows || dimension[1] != columns) {
            support::MSGPUT("Matrix $$$$$$$$, for frequency $$$$G$$$ has the dimension");
            support::MSGPUT("MATRIX($$,$$) stored. This does not match requested");
            support::MSGPUT("dimension MATRIX($$,$$). No matrix data returned");
            // The arguments follow the order of the placeholders in the three lines above: key,
            // frequency, stored dimensions, requested dimensions. Changing the text means changing
            // this order too.
            support::MSGITX(key);
            support::MSGIRE(frequency);
            support::MSGIIN(dimension[0]);
            support::MSGIIN(dimension[1]);
            support::MSGIIN(rows);
            support::MSGIIN(columns);
            support::MSGUSE(2);
            status = -3;
            return;
        }
        const std::vector<float> stored = ReadAll<float>(h.Table(3), record, h.Field(4));
        // Negative dimensions count as 0, and the factors are widened before multiplying so that
        // the product is not formed in 32-bit arithmetic.
        const std::size_t cells =
            static_cast<std::size_t>(std::max(rows, 0)) * static_cast<std::size_t>(std::max(columns, 0));
        if (stored.size() < cells || values.size() < cells) {
            status = -3;
            return;
        }
        std::copy_n(stored.begin(), cells, values.begin());
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

// Finds the control record and the frequency as RSMATG does, so both agree on which stored
// frequency a request means. It never creates a control record.
void RSMATP(std::string_view owner, std::string_view kind, float frequency, std::int32_t rows, std::int32_t columns,
            std::span<const float> values, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    if (CoupledMatrixOwner(owner)) DirectoryGuard::Common();
    const std::string key = BodyMatrixKey(owner, kind);
    FieldHandles& h = Handles();
    try {
        const std::int32_t control = h.Resolve() ? FindNamedRecord(h.Table(0), h.Field(0), key, 8) : JNOADR;
        if (control == JNOADR) {
            support::MSGPUT("Matrix named $$$$$$$$ does not exist");
            support::MSGPUT("No matrix data stored");
            support::MSGITX(key);
            support::MSGUSE(2);
            status = -1;
            return;
        }
        const std::size_t cells =
            static_cast<std::size_t>(std::max(rows, 0)) * static_cast<std::size_t>(std::max(columns, 0));
        // An empty matrix is refused along with a span that is too short, before anything is
        // written to the database.
        if (cells == 0 || values.size() < cells) {
            status = -3;
            return;
        }
        std::int32_t record = FrequencyRecord(h, control, frequency);
        const std::int32_t data = h.Table(3);
        if (record == JNOADR) {
            std::int32_t st = 0;
            // The MAD record has to exist before its address can be appended to the control
            // record.
            DEDYRN(data, record, st);
            if (st != 0 || record == JNOADR) {
                status = -1;
                return;
            }
            std::array<float, 1> f = {frequency};
            std::array<std::int32_t, 1> a = {record};
            std::int32_t one = 1;
            // Frequency and address are appended as a pair, because FrequencyRecord matches them
            // by position; an append to one array alone would shift the later pairs. The count is
            // set to 1 again before the second call, since the first may have changed it.
            DEDYAR(JAPP, h.Table(0), control, h.Field(1), 1, one, f);
            one = 1;
            DEDYIA(JAPP, h.Table(0), control, h.Field(2), 1, one, a);
            std::array<std::int32_t, 2> dimension = {rows, columns};
            std::int32_t n = 2;
            // The dimensions are written only with a new record; replacing values leaves the
            // stored dimensions as they are.
            DSIAR1(JPUT, data, record, h.Field(3), dimension, 2, n);
        }
        std::int32_t held = 0;
        DEDYNE(data, record, h.Field(4), held);
        // DEDYAR also fills its buffer when reading, so the constant input is copied into a
        // writable vector first.
        std::vector<float> v(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(cells));
        std::int32_t n = static_cast<std::int32_t>(cells);
        // The mode depends on whether the field already holds values: JPUT for an empty field, 5
        // for one that is being replaced.
        DEDYAR(held > 0 ? 5 : JPUT, data, record, h.Field(4), 1, n, v);
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

}  // namespace kalbro::response_statistics
