/*
 * Holds one function-local table whose entries start empty; an install replaces it whole, so
 * entries left empty in the new set do not keep their earlier routines.
 */
#include "environment/definitions/tables/drawing_services.h"

#include "support/messages/support_services.h"

namespace kalbro::environment {

namespace {

DrawingServices& Table() {
    static DrawingServices table;
    return table;
}

}  // namespace

const DrawingServices& DrawingServicesTable() { return Table(); }

void InstallDrawingServices(const DrawingServices& services) { Table() = services; }

void DrawingEntryMissing(std::string_view name) { support::ServiceEntryMissing("drawing", name, name); }

}  // namespace kalbro::environment
