/*
 * Turns one stress record into the element's main and long-term arrays by decoding its leading
 * words, finding the hotspot thickness coordinate where the kind asks for it, and handing the
 * arithmetic to ElementStressArray. The stress-point definition is fetched only when both first
 * flags are 1 and then stays with the caller, so that call must come before the element's other
 * cases and frequencies.
 */
#include "fatigue/geometry/stress_record_read.h"

#include <algorithm>
#include <array>
#include <vector>

#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/hotspot_points.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "interface_file/record_read.h"
#include "support/messages/element_types.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

// Word 1 of a filled array holds its total length in words, so 0 there means no data. The later
// words keep whatever they held.
void MarkEmpty(std::span<float> main, std::span<float> long_term) {
    if (!main.empty()) main[0] = 0.0f;
    if (!long_term.empty()) long_term[0] = 0.0f;
}

void ReportDefinitionRead(int32_t element, int32_t type, int32_t status) {
    using namespace kalbro::support;
    MSGPUT("ERROR IN S/R KBGLB WHEN READING STRESS POINT DEF.");
    MSGPUT("INTERNAL ELEMENT NO : $$$$$$ ");
    MSGIIN(element);
    MSGPUT("ELEMENT TYPE        : $$$$$$ ");
    MSGIIN(type);
    MSGPUT("ERROR STATUS        : $$$$$$ ");
    MSGIIN(status);
    MSGUSE(2);
}

}  // namespace

int32_t KBGLB(const StressRecordCall& call, std::span<const float> record, int32_t words_read, std::span<float> main,
              std::span<float> long_term, StressPointDefinition& definition, int32_t& element_type) {
    const int32_t available = std::min<int32_t>(words_read, static_cast<int32_t>(record.size()));
    int32_t element = 0, alternative = 0, type = 0;
    // The length test comes first so that words 3 to 5 are indexed only when present; a shorter
    // record is reported with element and type still 0.
    if (available < 5 || !WordToInteger(record[2], element) || !WordToInteger(record[3], alternative) ||
        !WordToInteger(record[4], type)) {
        ReportDefinitionRead(element, type, -1);
        MarkEmpty(main, long_term);
        return -1;
    }
    // The thickness coordinate of the hotspot point.
    double zeta = 0.0;
    if (support::SameText(call.kind, "HOTSPOTS")) {
        std::array<double, 4> natural{};
        if (HotspotNaturalCoordinates(call.hotspot_record, call.selector, natural) != 0) {
            MarkEmpty(main, long_term);
            return -2;
        }
        zeta = natural[2];
    }
    if (call.first_case == 1 && call.first_frequency == 1) {
        std::vector<float> buf(static_cast<std::size_t>(kRecordBufferWords));
        int nw = 0, st = 0;
        const int keys[2] = {alternative, element};
        kalbro::interface_file::GRES73("RDPOINTS", nw, keys, 2, buf, kRecordBufferWords, st);
        if (st != 0) {
            ReportDefinitionRead(element, type, st);
            // Clearing the caller's copy keeps the previous element's points from being applied
            // when later cases reuse the definition.
            definition = StressPointDefinition{};
            MarkEmpty(main, long_term);
            return st;
        }
        StressPointDefinition d;
        const int32_t status = ReadStressPointDefinition(buf, nw, element, d, alternative);
        if (status != 0) {
            definition = StressPointDefinition{};
            MarkEmpty(main, long_term);
            return status < 0 ? status : -1;
        }
        definition = std::move(d);
    }
    // A definition of another element is never applied to this record.
    if (definition.stress_points < 1) {
        ReportDefinitionRead(element, type, -1);
        MarkEmpty(main, long_term);
        return -1;
    }
    element_type = definition.element_type;
    int32_t family = 0, st = 0;
    kalbro::support::ELTKND(definition.element_type, family, st);
    StressRecordInput input;
    input.kind = call.kind;
    // An unknown type becomes family 0, which ElementStressArray treats as neither solid (5) nor
    // layered (2): values are placed by component slot and scaled by the first factor alone.
    input.family = st == 0 ? family : 0;
    input.components = call.components;
    input.parts_minus_1 = call.parts_minus_1;
    input.slots = call.slots;
    input.record = record;
    input.words_read = available;
    input.scale = call.scale;
    input.scf = call.scf;
    input.hotspot_zeta = zeta;
    input.long_term = call.long_term;
    return ElementStressArray(input, definition, main, long_term);
}

}  // namespace kalbro::fatigue
