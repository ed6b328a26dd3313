// The default binding of the hotspot driver: the walk, the element data routines of the element
// driver's binding, the work arrays, the usage-factor records, the run's hotspot list, the
// stochastic loop and the dump of the saved results at the end of a run.
#include <cstdint>
#include <span>

#include "database/database_records.h"
#include "database/field_access.h"
#include "fatigue/check/hotspot_check.h"
#include "fatigue/check/run_members.h"
#include "fatigue/check/usage_records.h"
#include "fatigue/geometry/member_tables.h"

namespace kalbro::fatigue {

namespace {

// The field MEM.TYP, resolved once per run.
struct TypeField {
    bool resolved = false;
    std::int32_t table = 0, field = 0;
};
TypeField& Typ() {
    static TypeField f;
    return f;
}

void RunStart() { Typ() = {}; }

void MemberType(std::int32_t record, std::int32_t& type) {
    type = 0;
    TypeField& f = Typ();
    if (!f.resolved) {
        f.table = 0;
        f.field = database::LookUpFieldId("MEM.TYP", f.table);
        f.resolved = true;
    }
    if (f.field > 0 && record > 0) database::DSINT1(database::JGET, f.table, record, f.field, type);
}

}  // namespace

HotspotDriverServices DefaultHotspotDriverServices() {
    const ElementDriverServices element = DefaultElementDriverServices();
    HotspotDriverServices s;
    s.runStart = &RunStart;
    s.walk = &KBHACT;
    s.memberName = &KBMNAM;
    s.memberType = &MemberType;
    s.memberConnectivity = element.memberConnectivity;
    s.material = element.material;
    s.snCurves = element.snCurves;
    s.kFactors = element.kFactors;
    s.shellThickness = element.shellThickness;
    s.allocate = element.allocate;
    s.capacity = element.capacity;
    s.usageRecord = &KBUSEW;
    s.runSummary = &KBRSUM;
    s.hotspotList = &KBRSUB;
    s.progress = element.progress;
    s.stochastic = &KBHSTO;
    s.dumpSaved = element.dumpSaved;
    s.thToFileOpen = element.thToFileOpen;
    s.thToFileClose = element.thToFileClose;
    return s;
}

}  // namespace kalbro::fatigue
