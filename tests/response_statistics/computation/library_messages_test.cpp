// Every message of the response-statistics toolkit once, as the message buffer issues it (fill-
// ins, blanks and spellings), against its golden file. To write the file anew after a deliberate
// change of a message, run this test with KALBRO_WRITE_GOLDEN=1 and review the difference.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "common/golden_files.h"
#include "common/program_run.h"
#include "response_statistics/computation/long_term_fits.h"
#include "response_statistics/computation/sea_state_probabilities.h"
#include "response_statistics/computation/short_term_distributions.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics {
namespace {

using environment::testing::Messages;

// The messages of all calls pile up in one text that is compared once at the end, so adding,
// moving or dropping a call changes what the golden file must hold. Parameters and status values
// that come back are not checked here.
TEST(LibraryMessages, EachMessageAsIssued) {
    Messages::Install();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    // Drops whatever the set-up calls left, so the golden text starts with the first routine
    // below.
    Messages::Clear();
    const auto env = std::make_unique<DirectionEnvironment>();
    std::array<float, 3> three{};
    std::array<float, 4> four{};
    std::array<float, 10> levels{};
    std::int32_t ierr = 0;
    float tz = 0.0f;
    // Short-term distributions.
    INIRSP(0, 0, 1, 5, 10, 9.81f, 1.0f, 1.0f, 1.0f, 0.0f, {}, *env, levels, ierr);
    STDPAR(0, 0, 1, 1, 5, 9.81f, 0.0f, 1.0f, 1.0f, {}, {}, *env, tz, three);
    // The five calls differ in the level, the parameters or the last argument: a negative level, a
    // zero first parameter under 1 and under 2, a negative second parameter, and 4 as the last
    // argument.
    CDFSTD(-2.5f, std::array<float, 3>{1, 0, 0}, 1);
    CDFSTD(1.0f, std::array<float, 3>{0, 0, 0}, 1);
    CDFSTD(1.0f, std::array<float, 3>{0, 1, 0}, 2);
    CDFSTD(1.0f, std::array<float, 3>{1, -0.5f, 0}, 2);
    CDFSTD(1.0f, std::array<float, 3>{1, 1, 0}, 4);
    // Long-term fits.
    const std::vector<float> x = {0.5f, 1.0f, 2.0f};
    // With the limit 0.75 of the second fit, level 0.5 lies below it and the zero probability at
    // level 1.0 has no finite logarithm, which leaves the single pair (2.0, 0.3).
    const std::vector<double> q = {0.5, 0.0, 0.3};
    FITLTD(x, q, 3, 0.0f, 3, four);
    FITLTD(x, q, 3, 0.75f, 1, four);
    // Four levels of 1.0 above a limit of 0 all have the abscissa ln 1 = 0, so the line fit meets
    // a zero divisor.
    FITLTD(std::vector<float>(4, 1.0f), std::vector<double>{0.5, 0.4, 0.3, 0.2}, 4, 0.0f, 1, four);
    float scale = 1.0f;
    bool flag = false;
    CHCKPR(x, std::vector<double>{0.5, 0.4, 0.3}, 3, 0.0f, 3, 0.01f, 0.02f, scale, flag, ierr);
    // The limit 5.0 lies above the highest level, 2.0, so no legal pair remains.
    CHCKPR(x, std::vector<double>{0.5, 0.4, 0.3}, 3, 5.0f, 1, 0.01f, 0.02f, scale, flag, ierr);
    CDFLTD(-1.0f, std::array<float, 4>{1, 1, 0, 0}, 1);
    CDFLTD(1.0f, std::array<float, 4>{0, 1, 0, 0}, 1);
    CDFLTD(1.0f, std::array<float, 4>{1, 0, 0, 0}, 1);
    CDFLTD(1.0f, std::array<float, 4>{1, 1, 0, 0}, 7);
    std::array<float, 10> rsp{};
    // Here the level switch is 5, where 1 means probability levels and 2 return periods; the next
    // call has a valid switch but distribution kind 6.
    GETRSP(std::array<float, 4>{1, 1, 0, 0}, std::array<float, 1>{8}, 1, std::array<float, 1>{-2}, 1, 5,
           std::array<std::int32_t, 1>{1}, 1.0f, rsp);
    GETRSP(std::array<float, 4>{1, 1, 0, 0}, std::array<float, 1>{8}, 1, std::array<float, 1>{-2}, 1, 1,
           std::array<std::int32_t, 1>{6}, 1.0f, rsp);
    // Sea-state probabilities and speed reduction.
    NordenstromCells model;
    model.iswsea = 3;
    PRSEAS(1, 1, model);
    PrseasInvalidate();
    ConditionalTable none{};
    model.iswsea = 1;
    // The model holds only the address of the table, so the table must outlive the PRSEAS call
    // below.
    model.ptztvw = &none;
    model.tzClasses = 1;
    PRSEAS(1, 1, model);
    PrseasInvalidate();
    std::array<float, 3> out{};
    float period = 0.0f;
    // The first five calls each put one of the five leading integers out of line (40, 80, 5, 0, 0)
    // with the others at 1; the last has all five at 1 and empty tables.
    REDSPD(40, 1, 1, 1, 1, {}, {}, 0, 0, out, period);
    REDSPD(1, 80, 1, 1, 1, {}, {}, 0, 0, out, period);
    REDSPD(1, 1, 5, 1, 1, {}, {}, 0, 0, out, period);
    REDSPD(1, 1, 1, 0, 1, {}, {}, 0, 0, out, period);
    REDSPD(1, 1, 1, 1, 0, {}, {}, 0, 0, out, period);
    REDSPD(1, 1, 1, 1, 1, {}, {}, 0, 0, out, period);
    application::program_test::ExpectGoldenText(
        std::string(KALBRO_TEST_DATA) + "/response_statistics/library_messages.golden", Messages::Text());
}

}  // namespace
}  // namespace kalbro::response_statistics
