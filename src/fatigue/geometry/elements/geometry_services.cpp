/*
 * Holds the installed service table and the application units as file-local state. Installing
 * copies the whole table, so null entries in the new one also replace those set before.
 */
#include "fatigue/geometry/elements/geometry_services.h"

#include "support/messages/support_services.h"

namespace kalbro::fatigue {

namespace {
GeometryServices g_services;
ApplicationUnits g_units;
}  // namespace

const GeometryServices& Services() { return g_services; }

void InstallGeometryServices(const GeometryServices& services) { g_services = services; }

void GeometryServiceMissing(std::string_view entry) {
    kalbro::support::ServiceEntryMissing("geometry", entry, "GEOSRV");
}

ApplicationUnits& ApplicationUnitsState() { return g_units; }

}  // namespace kalbro::fatigue
