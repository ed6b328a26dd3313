/*
 * Keeps one table of function pointers through which a fatigue run calls routines bound at
 * start-up, and fills each null entry with a placeholder. The table is a function-local static, so
 * its first use, by a reader or an installer, builds it from the defaults. Installing assigns over
 * the whole table in place, so a reference already taken from TheCheckServices shows the new
 * entries.
 */
#include "fatigue/check/check_services.h"

#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

void PlaceholderSelection(std::string_view, std::int32_t& status) {
    support::KBCBMS(1, "KBSELR", "");
    status = 1;
}

void PlaceholderDeletion(std::string_view, std::int32_t& status) {
    support::KBCBMS(1, "KBDRUN", "");
    status = 1;
}

// Answers kCheckFailed, so a caller sees a missing driver as a failed check and not as a capacity
// stop.
void DriverMissing(std::string_view what, std::int32_t& status) {
    support::MSGPUT("The");
    support::MSGADD(1, what);
    support::MSGADD(1, "is not available in this program.");
    support::MSGUSE(1);
    status = kCheckFailed;
}

void PlaceholderElementDriver(std::int32_t& status) { DriverMissing("element fatigue check", status); }
void PlaceholderHotspotDriver(std::int32_t& status) { DriverMissing("hotspot fatigue check", status); }
void PlaceholderDump(std::string_view, std::int32_t, std::int32_t& status) {
    DriverMissing("fatigue results dump", status);
}
void PlaceholderSavedDump(std::int32_t& status) { DriverMissing("fatigue results dump", status); }

CheckServices& Installed() {
    static CheckServices services = CheckServicesDefaults();
    return services;
}

}  // namespace

CheckServices CheckServicesDefaults() {
    CheckServices s;
    s.KBSELR = &PlaceholderSelection;
    s.KBDRUN = &PlaceholderDeletion;
    s.KBFATC = &PlaceholderElementDriver;
    s.SHLFRAH = &PlaceholderHotspotDriver;
    s.KBDMPR = &PlaceholderDump;
    s.KBPDMP = &PlaceholderSavedDump;
    return s;
}

const CheckServices& TheCheckServices() { return Installed(); }

void InstallCheckServices(const CheckServices& services) {
    const CheckServices d = CheckServicesDefaults();
    CheckServices s = services;
    // A null entry falls back to the default, not to what was installed before: a table with only
    // KBFATC set turns the other five into placeholders.
    if (s.KBSELR == nullptr) s.KBSELR = d.KBSELR;
    if (s.KBDRUN == nullptr) s.KBDRUN = d.KBDRUN;
    if (s.KBFATC == nullptr) s.KBFATC = d.KBFATC;
    if (s.SHLFRAH == nullptr) s.SHLFRAH = d.SHLFRAH;
    if (s.KBDMPR == nullptr) s.KBDMPR = d.KBDMPR;
    if (s.KBPDMP == nullptr) s.KBPDMP = d.KBPDMP;
    Installed() = s;
}

}  // namespace kalbro::fatigue
