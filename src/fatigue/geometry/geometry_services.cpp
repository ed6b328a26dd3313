/*
 * Keeps the installed service table and the application units, and reads integer settings through
 * the table. Start-up must install an IntegerSetting entry before the first setting is read, as an
 * empty one leads to the system-error stop.
 */
#include "fatigue/geometry/geometry_services.h"

#include <string>

#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/system_error.h"

namespace kalbro::fatigue {

namespace {
GeometryServices g_services;
ApplicationUnits g_units;
}  // namespace

const GeometryServices& GeometryServicesTable() { return g_services; }

void GeometryServicesInstall(const GeometryServices& services) { g_services = services; }

void GeometryServiceMissing(std::string_view entry) {
    kalbro::support::MSGPUT("Programming error: the geometry service $$$$$$$$$$$$$$$$$$$$ is not");
    kalbro::support::MSGITX(entry);
    kalbro::support::MSGPUT("installed.");
    kalbro::support::MSGUSE(0);
    kalbro::support::MSGSYS("GEOSRV");
}

int32_t GeometryIntegerSetting(std::string_view key) {
    // GeometryServiceMissing does not return, so the call below is reached only with a non-null
    // pointer.
    if (g_services.IntegerSetting == nullptr) GeometryServiceMissing("IntegerSetting");
    return g_services.IntegerSetting(key);
}

ApplicationUnits& ApplicationUnitsState() { return g_units; }

}  // namespace kalbro::fatigue
