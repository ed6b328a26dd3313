/*
 * Input for the fatigue constants is checked here and then written to the settings store. Phase
 * angles and the accumulated run are read from the exchange buffer by key, while the default curve
 * comes in as a name. For the curve, the check and the store are separate calls, and the store
 * does not repeat the check. A refused run resets its setting to NONE, whereas refused angles
 * leave theirs alone.
 */
#include "environment/definitions/commands/fatigue_constant_checks.h"

#include <algorithm>
#include <array>
#include <string>

#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/frame_family_services.h"
#include "environment/definitions/tables/record_lookups.h"
#include "environment/definitions/tables/table_accessors.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

constexpr std::string_view kPhaseAngles = "PHASE ANGLES";
constexpr std::string_view kAccumulateRun = "ACCUMULATE FATIGUE RUN";
constexpr std::string_view kDefaultCurve = "DEFAULT SN CURVE";
constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kCut = 253;  // the binding's "fewer values delivered than stored"

void StoreRun(std::string_view value) {
    std::int32_t st = 0;
    database::DADETC(kAccumulateRun, value, " ", st);
    database::DACHTC(kAccumulateRun, value);
}

// An empty type selects the text for a run that does not exist, so an existing run must come with
// at least a blank as its type.
void RefuseRun(std::string_view name, std::string_view type) {
    support::MSGPUT(" ");
    support::MSGPUT("The Run Name:");
    support::MSGADD(1, support::TrimBlank(name));
    support::MSGPUT("you have defined to be added to the");
    if (type.empty()) {
        support::MSGPUT("total accumulated fatigue, does not");
        support::MSGPUT("exist. Accumulate fatigue run is");
        support::MSGPUT("reset to NONE.  Please try again.");
    } else {
        support::MSGPUT("total accumulated fatigue, is a");
        support::MSGADD(1, type);
        support::MSGPUT("run, not a FATIGUE run. Accumulate");
        support::MSGPUT("fatigue run is reset to NONE.");
        support::MSGADD(2, "Please try again.");
    }
    support::MSGPUT(" ");
    support::MSGUSE(1);
}

}  // namespace

std::vector<float> KeptPhaseAngles(std::span<const float> degrees) {
    std::vector<float> values(degrees.begin(), degrees.end());
    std::vector<float> kept;
    if (values.empty()) return kept;
    std::vector<std::int32_t> index(values.size(), 0);
    EFISRT(1, static_cast<std::int32_t>(values.size()), values, index);
    // Each value is compared with its sorted neighbour, not with the last one kept: 10.000, 10.008
    // and 10.016 leave only 10.000, although the third lies 0.016 above it.
    kept.push_back(values[0]);
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] - values[i - 1] > 0.01f) kept.push_back(values[i]);
    // Converted last, so that the limit of 0.01 applies to degrees; 90 becomes about 1.5708.
    for (float& v : kept) v *= kDegreesToRadians;
    return kept;
}

void StorePhaseAngles(std::string_view key, std::int32_t maxCount, int& status) {
    status = 0;
    // A maximum of 0 or less reads nothing and ends like an empty entry.
    const std::int32_t room = std::max<std::int32_t>(0, maxCount);
    std::vector<float> read(static_cast<std::size_t>(room), 0.0f);
    int n = 0, st = 0;
    if (room > 0) ui::XSGRVC(key, read, room, n, st);
    // A longer vector is cut at the maximum (the binding warns); any other failure reads nothing.
    if (st != 0 && st != kCut) n = 0;
    // Keeps the count within the buffer, since the span below is built from it.
    n = std::clamp(n, 0, room);
    if (n == 0) {
        support::MSGPUT("No phase angles given; the stored angles are kept.");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    const std::vector<float> kept = KeptPhaseAngles(std::span<const float>(read.data(), static_cast<std::size_t>(n)));
    // The old angles go only when new ones are at hand; kept is never empty here, because the
    // first value always stays.
    database::DADLRA(kPhaseAngles);
    std::int32_t stored = 0;
    database::DACHRA(kPhaseAngles, static_cast<std::int32_t>(kept.size()), kept, 1, stored);
    if (stored != 0) status = 1;
}

void CheckAccumulateRun(std::string_view key, int& status) {
    status = 0;
    std::array<char, 8> text{};
    text.fill(' ');
    int st = 0;
    EFGTRJ(key, text, st);
    const std::string name(text.data(), text.size());
    const std::string_view trimmed = support::TrimBlank(name);
    if (st != 0 || trimmed.empty() || trimmed == "NONE") {
        StoreRun("NONE");
        return;
    }
    // Just these two spellings skip the run lookup; any other is treated as the name of a run.
    if (trimmed == "Userspec" || trimmed == "USERSPEC") {
        StoreRun(name);
        return;
    }
    std::string runName = name, description(72, ' '), code(20, ' '), type(16, ' '), loadset(16, ' ');
    float minimumUsage = 0.0f;
    // Preset to a negative address, which after the call means that no such run was found.
    std::int32_t address = -1;
    FrameFamilyServicesTable().GCRUNT("GET", runName, description, code, type, loadset, minimumUsage, address);
    if (address < 0) {
        RefuseRun(name, {});
        StoreRun("NONE");
        status = 1;
        return;
    }
    const std::string_view runType = support::TrimBlank(type);
    if (runType != "FATIGUE") {
        // A run without a type is passed on as a blank, otherwise the message would say that it
        // does not exist.
        RefuseRun(name, runType.empty() ? std::string_view(" ") : runType);
        StoreRun("NONE");
        status = 1;
        return;
    }
    StoreRun(name);
}

void CheckDefaultCurve(std::string_view name, int& status) {
    std::int32_t directory = 0, record = -1, found = 0;
    EFCADR("SNC", name, directory, record, found);
    // Zero or more means the curve is there, -1 that it was deleted, and any other negative value
    // that it is unknown.
    if (found >= 0) {
        status = 0;
        return;
    }
    support::MSGPUT("SN curve");
    support::MSGADD(1, support::TrimBlank(name));
    support::MSGADD(1, found == -1 ? "has been deleted." : "does not exist.");
    support::MSGUSE(1);
    status = 1;
}

void StoreDefaultCurve(std::string_view name, bool& changed, int& status) {
    status = 0;
    std::array<char, 80> before{};
    before.fill(' ');
    // Read before the store below, as afterwards the old name could no longer be compared.
    database::DAGETC(kDefaultCurve, before);
    const std::string value = support::PadBlank(support::TrimBlankRight(name), 16);
    changed = !support::SameText(std::string_view(before.data(), before.size()), value);
    std::int32_t st = 0;
    database::DADETC(kDefaultCurve, value, " ", st);
    database::DACHTC(kDefaultCurve, value);
    // The setting is written in either case, but the check positions are worked out again only for
    // a different name.
    if (!changed) return;
    std::int32_t positions = 0;
    FrameFamilyServicesTable().KBPOSD(positions);
    if (positions != 0) status = 1;
}

}  // namespace kalbro::environment
