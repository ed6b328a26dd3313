/*
 * Turns the stress array of one element into stresses at its check points. KBCPST takes the
 * element number, alternative and type from the array's header, brings the setup in
 * ExtrapolationCache up to date where needed, and hands setup and data words to
 * ElementPointStresses. For HOTSPOTS the element-point stresses then pass on to KBEXHO together
 * with the corners held in the setup. Because that setup outlives the call, a result can depend on
 * which element was handled before.
 */
#include "fatigue/geometry/check_point_kind_stresses.h"

#include <algorithm>
#include <array>
#include <string>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/hotspot_points.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

// The side of the centre kinds, blank when the model has no such setting (the extrapolation
// then keeps the centre count of its previous call).
std::string CheckSide() {
    static constexpr std::string_view kKey = "FATIGUE CHECK SIDE";
    if (database::ModelDatabaseUnit() <= 0 || !database::DAEXIS("TC", kKey)) return {};
    std::array<char, database::kSettingTextLength> text{};
    // Starts blank so that characters DAGETC leaves unwritten are trimmed off below.
    text.fill(' ');
    database::DAGETC(kKey, text);
    return std::string(support::TrimBlank({text.data(), text.size()}));
}

// Each line with a $ field is followed directly by the call that supplies its value, so the pairs
// must stay together and in order.
void ExtrapolationFailure(int32_t type, int32_t element, std::string_view kind, int32_t status) {
    using namespace kalbro::support;
    MSGPUT("ERROR IN");
    MSGADD(1, "KBEXCO");
    MSGADD(1, "WHEN EXTRAPOLATING STRESSES");
    MSGPUT("ELEMENT TYPE        : $$$$$$$$ ");
    MSGIIN(type);
    MSGPUT("ELEMENT NO.         : $$$$$$$$ ");
    MSGIIN(element);
    MSGPUT("FATIGUE CHECK POINTS: $$$$$$$$ ");
    MSGITX(kind);
    MSGPUT("ERROR STATUS        : $$$$$$$$ ");
    MSGIIN(status);
    MSGUSE(2);
}

}  // namespace

void KBCPST(int32_t /*element_record*/, int32_t first_case, int32_t first_frequency, int32_t words_per_point,
            int32_t parts_minus_1, std::string_view kind, int32_t hotspot_record, int32_t& check_face, int32_t selector,
            int32_t total_words, std::span<const float> stress_array, std::span<float> element_points,
            std::span<float> at_hotspot, int32_t& status) {
    status = 0;
    int32_t element = 0, type = 0, alternative = 0;
    // Words 3, 4 and 5 sit at indices 2, 3 and 4. A shorter array leaves the zeros, and the tests
    // for type and element >= 1 below then skip the setup.
    if (stress_array.size() >= 5) {
        (void)WordToInteger(stress_array[2], element);
        (void)WordToInteger(stress_array[3], alternative);
        (void)WordToInteger(stress_array[4], type);
    }
    // The array as far as the caller's total reaches.
    const std::size_t words = std::min(stress_array.size(), static_cast<std::size_t>(std::max(total_words, 0)));
    // A negative total counts as 0 and one past the end is cut: total 40 with 30 words gives 30.
    const auto array = stress_array.first(words);

    if (KindCopiesElementPoints(kind, type) && total_words <= 5) return;  // no data words, nothing to copy

    ExtrapolationSetup& setup = ExtrapolationCache();
    // The element number is not compared, so a second element with the same type and face uses the
    // kept setup unless first_case is 1.
    if (!KindCopiesElementPoints(kind, type) && type >= 1 && element >= 1 &&
        (first_case == 1 || !setup.valid || setup.type != type || setup.check_face != check_face)) {
        StressPointDefinition definition;
        status = ReadElementExtrapolation(element, alternative, check_face, definition, setup);
        if (status != 0) {
            ExtrapolationFailure(type, element, kind, status);
            return;
        }
    }

    // Only the centre kinds use the side; the other kinds do not read the setting.
    int32_t points = 0;
    const std::string side = IsCentreKind(kind) ? CheckSide() : std::string();
    status = ElementPointStresses(setup, kind, side, words_per_point, parts_minus_1, check_face, array, element_points,
                                  points);
    // Runs only after success, since it works from the element_points just filled.
    if (status == 0 && support::SameText(kind, "HOTSPOTS")) {
        KBEXHO(first_case, first_frequency, hotspot_record, selector, element, words_per_point, parts_minus_1,
               setup.corner_count, setup.corners, element_points, at_hotspot, check_face, status);
    }
    if (status != 0) ExtrapolationFailure(type, element, kind, status);
}

}  // namespace kalbro::fatigue
