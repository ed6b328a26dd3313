/*
 * Loads the stored wave data of a model back into the shared application state. KBDIRM switches to
 * directory 1, resolves the FWD fields, lets Read walk the records and then restores the caller's
 * directory. The array sizes come from the record count and from the first record alone, and the
 * two counts in the state are set after the last record has been read.
 */
#include "application/shell/transfer/wave_data.h"

#include <algorithm>
#include <new>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/results/application_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application {

namespace {

using database::JALLNX;
using database::JNOADR;

struct FwdFields {
    std::int32_t table = 0, dir = 0, ang = 0, omg = 0, res = 0;
};

bool LookUp(FwdFields& f) {
    return database::LookUpFields({{"FWD.DIR", &f.dir}, {"FWD.ANG", &f.ang}, {"FWD.OMG", &f.omg}, {"FWD.RES", &f.res}},
                                  f.table) == 0;
}

// Stored length of a variable array field of a record.
std::int32_t StoredLength(const FwdFields& f, std::int32_t record, std::int32_t field) {
    std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
    database::DSFLDL(f.table, record, field, n1, n2, l1, l2);
    return n1;
}

std::int32_t Read(FwdFields& f) {
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    std::int32_t count = 0;
    database::DSNREC(f.table, count);
    // This cursor serves just to reach the first record for its OMG length; the loop below starts
    // a cursor of its own at JNOADR and so meets that record again.
    std::int32_t first = JNOADR;
    database::DSADAD(f.table, JALLNX, first);
    if (count <= 0 || first == JNOADR) return 1;
    const std::int32_t omgLength = StoredLength(f, first, f.omg);
    // OMG holds two values per frequency, the angular frequencies in its first half: a length of
    // 24 means 12 frequencies, and entries 0 to 11 are the ones copied below.
    const std::int32_t frequencies = omgLength / 2;
    // Sizes read from the model are checked before anything is allocated.
    if (frequencies <= 0 || frequencies > kMaxWaveFrequencies || count > kMaxWaveDirections) return 1;
    try {
        if (count != app.waveDirections || frequencies != app.waveFrequencies) {
            app.resultCases.assign(static_cast<std::size_t>(frequencies) * static_cast<std::size_t>(count), 0);
            app.directionAngles.assign(static_cast<std::size_t>(count), 0.0f);
            app.frequencies.assign(static_cast<std::size_t>(frequencies), 0.0f);
        }
        std::vector<float> omg(static_cast<std::size_t>(omgLength), 0.0f);
        std::vector<std::int32_t> res(static_cast<std::size_t>(frequencies), 0);
        std::int32_t record = JNOADR;
        for (std::int32_t j = 0; j < count; ++j) {
            database::DSADAD(f.table, JALLNX, record);
            if (record == JNOADR) return 1;
            float angle = 0.0f;
            database::DSREA1(0, f.table, record, f.ang, angle);
            app.directionAngles[static_cast<std::size_t>(j)] = angle;
            // Cleared for each direction, so that a record with a shorter RES array leaves zeros
            // and not the references of the direction before it.
            std::fill(res.begin(), res.end(), 0);
            std::int32_t n2 = 0;
            database::DSIAR1(0, f.table, record, f.res, res, frequencies, n2);
            // One row per direction: with 12 frequencies the row of j = 2 starts at entry 24. The
            // transfer fills resultCases in the same layout.
            std::copy(res.begin(), res.end(), app.resultCases.begin() + static_cast<std::ptrdiff_t>(j) * frequencies);
            // The frequencies are taken from the first record and hold for all directions.
            if (j == 0) {
                database::DSRAR1(0, f.table, record, f.omg, omg, omgLength, n2);
                std::copy_n(omg.begin(), frequencies, app.frequencies.begin());
            }
        }
    } catch (const std::bad_alloc&) {
        support::MSGPUT("/KBDIRM/ ERROR IN MEMORY ALLOCATION");
        support::MSGPUT(" ");
        support::MSGUSE(2);
        return -6;
    }
    app.waveDirections = count;
    app.waveFrequencies = frequencies;
    return 0;
}

}  // namespace

void KBDIRM(std::int32_t& status) {
    std::int32_t saved = 0, st = 0;
    database::GETDIR(saved);
    database::SETDIR(1, st);
    FwdFields f;
    status = LookUp(f) ? Read(f) : 1;
    if (saved > 0) database::SETDIR(saved, st);
    if (status != 0) {
        support::MSGPUT("Reading OLD file. No Wave Data found.");
        support::MSGADD(1, "You may NOT perform a fatigue analysis");
        support::MSGUSE(1);
    }
}

}  // namespace kalbro::application
