/*
 * Moves the run state and parts of the application state to and from four vectors of a RUN record:
 * integers, reals, logicals and texts. One slot table drives both directions; an entry gives the
 * vector, the first slot from 1, the count and an accessor to the live variable, or none for a
 * constant or computed word. A full write builds the vectors anew, a read checks the stored sizes
 * and fills copies, and a partial write changes items inside the stored vectors. Slot numbers are
 * the stored layout, so moving an item changes what existing records mean.
 */
#include "fatigue/results/run_state_slots.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/results/record_lookup.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;
using V = SavedVector;
using RS = RunState;
using AS = ApplicationState;

// The node-order rows are saved as one run of 200 integers.
static_assert(sizeof(RunState::KindNodeOrders) == 200 * sizeof(std::int32_t));

// clang-format off
constexpr SavedSlot kSlots[] = {
    {V::Integer, 1, 1, "Weibull-parameter option", [](RS& r, AS&) -> SavedItem { return &r.WeibullOption; }, 0},
    {V::Integer, 2, 1, "checked objects of the run", nullptr, 0},
    {V::Integer, 3, 1, "long-term component count", [](RS& r, AS&) -> SavedItem { return &r.LongTermComponentCount; }, 0},
    {V::Integer, 4, 1, "state layout mark", nullptr, 418},
    // 0 in a run stored before the switch was kept.
    {V::Integer, 5, 1, "weld-normal-line switch of the run", [](RS& r, AS&) -> SavedItem { return &r.WeldNormalLinesOfRun; }, 0},
    {V::Integer, 6, 4, "zero words", nullptr, 0},
    // 0 in a run stored before the count was kept.
    {V::Integer, 10, 1, "points the check wrote records for", [](RS& r, AS&) -> SavedItem { return &r.CheckedObjectCount; }, 0},
    {V::Integer, 11, 1, "WNL sector-angle option", [](RS& r, AS&) -> SavedItem { return &r.WnlSectorOption; }, 0},
    {V::Integer, 12, 8, "result directories", [](RS&, AS& a) -> SavedItem { return a.resultDirectories.data(); }, 0},
    {V::Integer, 20, 1, "long-term directory", [](RS&, AS& a) -> SavedItem { return &a.longTermBase; }, 0},
    {V::Integer, 21, 1, "checked elements", [](RS& r, AS&) -> SavedItem { return &r.RunElementCount; }, 0},
    {V::Integer, 22, 1, "checked hotspots", [](RS& r, AS&) -> SavedItem { return &r.RunHotspotCount; }, 0},
    {V::Integer, 23, 1, "blocks of the run", [](RS& r, AS&) -> SavedItem { return &r.RunBlockCount; }, 0},
    {V::Integer, 24, 1, "objects with space", [](RS& r, AS&) -> SavedItem { return &r.RunObjectCapacity; }, 0},
    {V::Integer, 25, 1, "Weibull-parameter option", [](RS& r, AS&) -> SavedItem { return &r.WeibullOption; }, 0},
    {V::Integer, 26, 1, "probability exponent count", [](RS& r, AS&) -> SavedItem { return &r.ExponentCount; }, 0},
    {V::Integer, 27, 1, "probability exponents active", [](RS& r, AS&) -> SavedItem { return &r.ExponentsActive; }, 0},
    {V::Integer, 28, 5, "probability exponents", [](RS& r, AS&) -> SavedItem { return r.Exponents.data(); }, 0},
    {V::Integer, 33, 1, "element-kind blocks", [](RS& r, AS&) -> SavedItem { return &r.ElementKindCount; }, 0},
    {V::Integer, 44, 10, "element type of each kind block", [](RS& r, AS&) -> SavedItem { return r.KindTypes.data(); }, 0},
    {V::Integer, 54, 10, "node-order row of each kind block", [](RS& r, AS&) -> SavedItem { return r.KindSlots.data(); }, 0},
    // The ten rows of 20 lie one after the other.
    {V::Integer, 97, 200, "node-order rows", [](RS& r, AS&) -> SavedItem { return r.KindNodeOrders[0].data(); }, 0},
    {V::Integer, 297, 10, "elements of each kind block", [](RS& r, AS&) -> SavedItem { return r.KindCounts.data(); }, 0},
    {V::Integer, 340, 7, "VTF export numbers", [](RS&, AS& a) -> SavedItem { return a.vtfSaved.numbers.data(); }, 0},
    {V::Integer, 347, 11, "VTF long-term parameter codes", [](RS&, AS& a) -> SavedItem { return a.vtfSaved.codes.data(); }, 0},
    {V::Integer, 382, 1, "RUN record address", [](RS& r, AS&) -> SavedItem { return &r.RunRecordAddress; }, 0},
    {V::Integer, 383, 1, "stress transfer origin", [](RS& r, AS&) -> SavedItem { return &r.StfOrigin; }, 0},
    {V::Integer, 384, 1, "stress transfer element", [](RS& r, AS&) -> SavedItem { return &r.StfElementExternal; }, 0},
    {V::Integer, 385, 1, "stress transfer internal element", [](RS& r, AS&) -> SavedItem { return &r.StfElementInternal; }, 0},
    {V::Integer, 386, 1, "stress transfer element type", [](RS& r, AS&) -> SavedItem { return &r.StfElementType; }, 0},
    {V::Integer, 387, 1, "stress transfer stress points", [](RS& r, AS&) -> SavedItem { return &r.StfStressPoints; }, 0},
    {V::Integer, 388, 1, "stress transfer frame", [](RS& r, AS&) -> SavedItem { return &r.StfFrame; }, 0},
    {V::Integer, 389, 1, "stress transfer component kind", [](RS& r, AS&) -> SavedItem { return &r.StfComponentKind; }, 0},
    {V::Integer, 400, 17, "dump options", [](RS& r, AS&) -> SavedItem { return r.Dump.words.data(); }, 0},
    {V::Integer, 419, 10, "long-term settings", [](RS& r, AS&) -> SavedItem { return r.LongTermSettings.data(); }, 0},
    {V::Integer, 429, 1, "return period count", [](RS& r, AS&) -> SavedItem { return &r.ReturnPeriodCount; }, 0},
    {V::Integer, 430, 1, "long-term exceedance levels", [](RS& r, AS&) -> SavedItem { return &r.LongTermExceedanceLevels; }, 0},
    {V::Integer, 431, 1, "static method", [](RS& r, AS&) -> SavedItem { return &r.StaticMethod; }, 0},
    {V::Integer, 432, 1, "static load case", [](RS& r, AS&) -> SavedItem { return &r.StaticLoadCase; }, 0},
    {V::Real, 1, 1, "fatigue life", [](RS& r, AS&) -> SavedItem { return &r.FatigueLife; }, 0},
    {V::Real, 2, 1, "static load factor", [](RS& r, AS&) -> SavedItem { return &r.StaticLoadFactor; }, 0},
    {V::Real, 3, 2, "start of the run", [](RS& r, AS&) -> SavedItem { return &r.RunStartTime; }, 0},
    {V::Real, 5, 1, "static limit in compression", [](RS& r, AS&) -> SavedItem { return &r.StaticLimitCompression; }, 0},
    {V::Real, 6, 1, "static limit in tension", [](RS& r, AS&) -> SavedItem { return &r.StaticLimitTension; }, 0},
    {V::Real, 7, 5, "return periods", [](RS& r, AS&) -> SavedItem { return r.ReturnPeriods.data(); }, 0},
    {V::Real, 30, 5, "VTF export reals", [](RS&, AS& a) -> SavedItem { return a.vtfSaved.reals.data(); }, 0},
    {V::Real, 43, 1, "long-term run value", [](RS& r, AS&) -> SavedItem { return &r.LongTermRunValue; }, 0},
    {V::Logical, 10, 1, "part results saved", [](RS& r, AS&) -> SavedItem { return &r.SaveResultsFlag; }, 0},
    {V::Logical, 11, 1, "long-term probability option", [](RS& r, AS&) -> SavedItem { return &r.LongTermProbabilityOption; }, 0},
    {V::Logical, 12, 1, "long-term return-period option", [](RS& r, AS&) -> SavedItem { return &r.LongTermReturnOption; }, 0},
    {V::Logical, 13, 1, "long-term response requested", [](RS& r, AS&) -> SavedItem { return &r.LongTermRequested; }, 0},
    {V::Logical, 14, 1, "last long-term definition", [](RS& r, AS&) -> SavedItem { return &r.LastLongTermDefinition; }, 0},
    {V::Logical, 15, 1, "probability Weibull fit", [](RS& r, AS&) -> SavedItem { return &r.ProbabilityFitWeibull; }, 0},
    {V::Logical, 16, 1, "return-period Weibull fit", [](RS& r, AS&) -> SavedItem { return &r.ReturnPeriodFitWeibull; }, 0},
    {V::Logical, 17, 1, "long-term stresses", [](RS& r, AS&) -> SavedItem { return &r.LongTermStressesOn; }, 0},
    {V::Logical, 18, 1, "long-term stresses with K-factors", [](RS& r, AS&) -> SavedItem { return &r.LongTermWithScf; }, 0},
    {V::Logical, 19, 1, "long-term stresses global", [](RS& r, AS&) -> SavedItem { return &r.LongTermGlobal; }, 0},
    {V::Logical, 20, 1, "long-term stresses with statics", [](RS& r, AS&) -> SavedItem { return &r.LongTermStressStatic; }, 0},
    {V::Logical, 21, 1, "long-term amplitude over all directions", [](RS& r, AS&) -> SavedItem { return &r.LongTermAmplitudeAllDirections; }, 0},
    {V::Logical, 22, 1, "wide-band correction", [](RS& r, AS&) -> SavedItem { return &r.WideBandCorrection; }, 0},
    {V::Logical, 23, 1, "static load case", [](RS& r, AS&) -> SavedItem { return &r.StaticLoadCaseOption; }, 0},
    {V::Logical, 24, 1, "static load case of the print", [](RS& r, AS&) -> SavedItem { return &r.StaticLoadCasePrint; }, 0},
    {V::Logical, 31, 1, "dump file is new", [](RS& r, AS&) -> SavedItem { return &r.DumpNewFile; }, 0},
    {V::Logical, 32, 1, "dump flag", [](RS& r, AS&) -> SavedItem { return &r.DumpFlag; }, 0},
    {V::Logical, 50, 1, "VTF defined", [](RS&, AS& a) -> SavedItem { return &a.vtfSaved.defined; }, 0},
    {V::Logical, 51, 11, "VTF export switches", [](RS&, AS& a) -> SavedItem { return a.vtfSaved.switches.data(); }, 0},
    {V::Logical, 79, 1, "shell-fatigue option", [](RS&, AS& a) -> SavedItem { return &a.shellFatigueOption; }, 0},
    {V::Logical, 81, 1, "long-term run flag", [](RS& r, AS&) -> SavedItem { return &r.LongTermRunFlag; }, 0},
    {V::Logical, 91, 1, "holds long-term results", [](RS& r, AS&) -> SavedItem { return &r.HoldsLongTermResults; }, 0},
    {V::Text, 1, 1, "check kind", [](RS& r, AS&) -> SavedItem { return &r.CheckKind; }, 0},
    {V::Text, 2, 1, "run name", [](RS& r, AS&) -> SavedItem { return &r.RunName; }, 0},
    {V::Text, 3, 1, "check side", [](RS& r, AS&) -> SavedItem { return &r.CheckSide; }, 0},
    {V::Text, 4, 1, "chosen component", [](RS& r, AS&) -> SavedItem { return &r.ChosenComponent; }, 0},
    {V::Text, 7, 10, "keyword of each kind block", [](RS& r, AS&) -> SavedItem { return r.KindKeywords.data(); }, 0},
    {V::Text, 40, 1, "VTF file name", [](RS&, AS& a) -> SavedItem { return &a.vtfSaved.fileName; }, 0},
    {V::Text, 41, 1, "VTF stress component", [](RS&, AS& a) -> SavedItem { return &a.vtfSaved.stressComponent; }, 0},
    {V::Text, 42, 1, "VTF wave direction", [](RS&, AS& a) -> SavedItem { return &a.vtfSaved.waveDirection; }, 0},
    {V::Text, 43, 1, "VTF long-term components", [](RS&, AS& a) -> SavedItem { return &a.vtfSaved.components; }, 0},
    {V::Text, 68, 10, "component names", [](RS& r, AS&) -> SavedItem { return r.ComponentNames.data(); }, 0},
    {V::Text, 78, 1, "dump file name", [](RS& r, AS&) -> SavedItem { return &r.DumpFileName; }, 0},
    {V::Text, 79, 1, "exceedance file name", [](RS& r, AS&) -> SavedItem { return &r.ExceedanceFileName; }, 0},
};
// clang-format on

struct RunFields {
    // The RUN table and field ids of one call. The entry points go on only with a positive table,
    // irs and irz; hot is tested where it is used.
    std::int32_t table = 0, nam = 0, irs = 0, rrs = 0, lrs = 0, trs = 0, irz = 0, hot = 0;
};

// Looks the ids up afresh on each call. The table id is kept from the first lookup; t only takes
// the same output of the others, since all the fields belong to RUN.
RunFields Fields() {
    RunFields f;
    std::int32_t t = 0;
    f.nam = db::LookUpFieldId("RUN.NAM", f.table);
    f.irs = db::LookUpFieldId("RUN.IRS", t);
    f.rrs = db::LookUpFieldId("RUN.RRS", t);
    f.lrs = db::LookUpFieldId("RUN.LRS", t);
    f.trs = db::LookUpFieldId("RUN.TRS", t);
    f.irz = db::LookUpFieldId("RUN.IRZ", t);
    f.hot = db::LookUpFieldId("RUN.HOT", t);
    return f;
}

// A text blank-padded or cut to the slot length.
std::string Slot(const std::string& text) {
    // Both steps are needed for an exact length: the cut handles longer texts, the resize below
    // pads shorter ones with blanks.
    std::string s = text.substr(0, std::min<std::size_t>(text.size(), kSavedTextLength));
    s.resize(kSavedTextLength, ' ');
    return s;
}

// The saved text back into a variable of the length it has (a variable without a length takes
// the text without its trailing blanks).
void Restore(std::string& variable, std::string_view saved) {
    // A variable that already has characters keeps its width: CheckKind with its 8 characters
    // takes the first 8 of the slot, trailing blanks included.
    if (!variable.empty()) {
        variable.assign(saved.substr(0, std::min(saved.size(), variable.size())));
        return;
    }
    // An all-blank slot gives an empty text. Once filled, the variable has a length, so a later
    // restore into it goes through the branch above.
    const auto end = saved.find_last_not_of(' ');
    variable.assign(end == std::string_view::npos ? std::string_view() : saved.substr(0, end + 1));
}

// The four vectors in memory. Reals and logicals have a fixed size, but integers and texts start
// empty and must be sized before an item is copied in or a record is read into them.
struct Vectors {
    std::vector<std::int32_t> integers;
    std::array<float, kSavedReals> reals{};
    std::array<std::int32_t, kSavedLogicals> logicals{};
    std::string texts;
};

// The words of one item of the state into the vectors.
void PutItem(const SavedSlot& s, RS& rs, AS& app, Vectors& v) {
    // Slots count from 1, vector positions from 0.
    const std::size_t at = static_cast<std::size_t>(s.slot - 1);
    // The accessor returns a pointer into the live state, and the pointer's type picks the copy
    // below. Entries without an accessor must be filtered out by the caller, as both callers do.
    const SavedItem item = s.item(rs, app);
    if (auto* i = std::get_if<std::int32_t*>(&item)) {
        std::copy_n(*i, s.count, v.integers.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (auto* r = std::get_if<float*>(&item)) {
        std::copy_n(*r, s.count, v.reals.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (auto* d = std::get_if<double*>(&item)) {
        // A double takes two neighbouring real slots as raw bytes, so it loses no precision; the
        // start of the run in slots 3 and 4 goes to reals[2] and reals[3]. Its table entry must
        // therefore have a count of 2.
        std::memcpy(&v.reals[at], *d, sizeof(double));
    } else if (auto* b = std::get_if<bool*>(&item)) {
        // Logicals are stored inverted: 0 means true and 1 means false.
        for (std::int32_t k = 0; k < s.count; ++k) v.logicals[at + static_cast<std::size_t>(k)] = (*b)[k] ? 0 : 1;
    } else if (auto* t = std::get_if<std::string*>(&item)) {
        // Each text fills exactly kSavedTextLength characters, so the replacement never shifts the
        // slots behind it. The ten kind keywords from slot 7 go to text positions 6 to 15, counted
        // from 0.
        for (std::int32_t k = 0; k < s.count; ++k)
            v.texts.replace((at + static_cast<std::size_t>(k)) * kSavedTextLength, kSavedTextLength, Slot((*t)[k]));
    }
}

// Fills all four vectors and puts them into the record. It also changes the live state:
// FatigueLife and SaveSizes are updated in rs. The integers must already be sized; the texts are
// sized here.
void Save(RS& rs, AS& app, const RunFields& f, std::int32_t address, Vectors& v) {
    float life = rs.FatigueLife;
    // A stored FATIGUE LIFE setting replaces the value in the state before the slots are filled,
    // so that real slot 1 carries it. Without the setting the state's own value is saved.
    if (db::DAEXIS("RC", "FATIGUE LIFE")) db::DAGERC("FATIGUE LIFE", life);
    rs.FatigueLife = life;
    // Logical slots that no entry covers read back as false, since 1 stands for false.
    v.logicals.fill(1);
    v.texts.assign(static_cast<std::size_t>(kSavedTexts) * kSavedTextLength, ' ');
    for (const SavedSlot& s : kSlots) {
        const std::size_t at = static_cast<std::size_t>(s.slot - 1);
        if (s.item == nullptr) {
            std::int32_t value = s.constant;
            // Slot 2 has no accessor because its meaning depends on the check kind: it holds the
            // number of checked objects, elements by default. Load puts it back into the matching
            // count.
            if (s.vector == V::Integer && s.slot == 2) {
                value = rs.RunElementCount;
                // For a hotspot run with a HOT field, KBDYNL receives the count variable for that
                // field of the record in place of the element count being final.
                if (rs.CheckKind.rfind("HOTSPOT", 0) == 0 && f.hot > 0) KBDYNL(f.table, address, f.hot, value);
            }
            for (std::int32_t k = 0; k < s.count; ++k) v.integers[at + static_cast<std::size_t>(k)] = value;
            continue;
        }
        PutItem(s, rs, app, v);
    }
    // On a put, n carries the number of elements to store, so it is set anew before each call.
    std::int32_t n = kSavedIntegers;
    db::DSIAR1(db::JPUT, f.table, address, f.irs, v.integers, kSavedIntegers, n);
    n = kSavedReals;
    db::DSRAR1(db::JPUT, f.table, address, f.rrs, v.reals, kSavedReals, n);
    n = kSavedLogicals;
    db::DSIAR1(db::JPUT, f.table, address, f.lrs, v.logicals, kSavedLogicals, n);
    // The text field is stored only up to the last slot in use, while the other three vectors are
    // stored at full size.
    const std::int32_t texts = MeaningfulTexts();
    std::int32_t len = kSavedTextLength;
    n = texts;
    db::DSCAR1(db::JPUT, f.table, address, f.trs, {std::span<char>(v.texts), kSavedTextLength}, kSavedTexts, n, len);
    // These sizes tell a later read how far each vector holds meaningful items. Their order
    // (integers, reals, logicals, texts) must stay the same as in SavedSizesValid and as the
    // numbering of SavedVector, which indexes them.
    rs.SaveSizes = {kMeaningfulIntegers, kMeaningfulReals, kMeaningfulLogicals, texts};
    std::array<std::int32_t, 4> sizes = rs.SaveSizes;
    n = 4;
    db::DSIAR1(db::JPUT, f.table, address, f.irz, sizes, 4, n);
}

// The stored elements of a field of the record.
std::int32_t Stored(const RunFields& f, std::int32_t address, std::int32_t field) {
    // DSFLDL gives four lengths; only the second is used, as the number of elements the field
    // holds.
    std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
    db::DSFLDL(f.table, address, field, n1, n2, l1, l2);
    return n2;
}

// The record's four saved sizes, each within its vector's room and within what its field holds;
// false when they are damaged.
bool SavedSizesValid(const RunFields& f, std::int32_t address, std::array<std::int32_t, 4>& sizes) {
    // All four sizes must be present, and one bad size refuses the record. With a saved text size
    // of 79, for example, a text field holding only 70 elements fails the check.
    std::int32_t n = 0;
    db::DSIAR1(db::JGET, f.table, address, f.irz, sizes, 4, n);
    // Capacities and fields are listed in the order of the saved sizes, so that one index k serves
    // all three arrays.
    const std::array<std::int32_t, 4> capacity{kSavedIntegers, kSavedReals, kSavedLogicals, kSavedTexts};
    const std::array<std::int32_t, 4> fields{f.irs, f.rrs, f.lrs, f.trs};
    if (n != 4) return false;
    for (std::size_t k = 0; k < 4; ++k)
        if (sizes[k] < 0 || sizes[k] > capacity[k] || Stored(f, address, fields[k]) < sizes[k]) return false;
    return true;
}

// Restores into copies of the state; false when the record's saved sizes are damaged.
bool Load(RS& rs, AS& app, const RunFields& f, std::int32_t address, Vectors& v) {
    std::array<std::int32_t, 4> sizes{};
    // The check comes before anything is changed, so a refused record leaves rs and app as they
    // were passed in.
    if (!SavedSizesValid(f, address, sizes)) return false;
    std::int32_t n = 0;
    std::int32_t len = kSavedTextLength;
    // The whole vectors are read, whatever the saved sizes say; the limit test in the loop decides
    // which items are taken from them.
    db::DSIAR1(db::JGET, f.table, address, f.irs, v.integers, kSavedIntegers, n);
    db::DSRAR1(db::JGET, f.table, address, f.rrs, v.reals, kSavedReals, n);
    db::DSIAR1(db::JGET, f.table, address, f.lrs, v.logicals, kSavedLogicals, n);
    db::DSCAR1(db::JGET, f.table, address, f.trs, {std::span<char>(v.texts), kSavedTextLength}, kSavedTexts, n, len);
    const std::array<std::int32_t, 4>& meaningful = sizes;
    // Stays -1 when slot 2 lies past the record's integer size, and the counts restored from their
    // own slots then stand.
    std::int32_t objects = -1;
    for (const SavedSlot& s : kSlots) {
        // An item is taken whole or not at all. The five return periods occupy real slots 7 to 11,
        // so a record with 10 meaningful reals leaves all five unchanged.
        const std::int32_t limit = meaningful[static_cast<std::size_t>(s.vector)];
        // Items past the meaningful count of the record keep their values.
        if (s.slot + s.count - 1 > limit) continue;
        const std::size_t at = static_cast<std::size_t>(s.slot - 1);
        // Constant words are skipped on reading; only the object count in slot 2 is kept for use
        // after the loop.
        if (s.item == nullptr) {
            if (s.vector == V::Integer && s.slot == 2) objects = v.integers[at];
            continue;
        }
        // The pointer leads into rs or app as passed in, so the copies below write straight into
        // those structs.
        const SavedItem item = s.item(rs, app);
        if (auto* i = std::get_if<std::int32_t*>(&item)) {
            std::copy_n(v.integers.begin() + static_cast<std::ptrdiff_t>(at), s.count, *i);
        } else if (auto* r = std::get_if<float*>(&item)) {
            std::copy_n(v.reals.begin() + static_cast<std::ptrdiff_t>(at), s.count, *r);
        } else if (auto* d = std::get_if<double*>(&item)) {
            // The reverse of the raw copy in PutItem: both real slots are put together into one
            // double again.
            std::memcpy(*d, &v.reals[at], sizeof(double));
        } else if (auto* b = std::get_if<bool*>(&item)) {
            // Any word other than 1 reads as true, not only the 0 that PutItem writes.
            for (std::int32_t k = 0; k < s.count; ++k) (*b)[k] = v.logicals[at + static_cast<std::size_t>(k)] != 1;
        } else if (auto* t = std::get_if<std::string*>(&item)) {
            // Restore looks at the present length of each variable, so the widths of the state
            // passed in decide how much of each slot is kept.
            for (std::int32_t k = 0; k < s.count; ++k)
                Restore((*t)[k], std::string_view(v.texts).substr((at + static_cast<std::size_t>(k)) * kSavedTextLength,
                                                                  kSavedTextLength));
        }
    }
    // This must wait until the loop has ended, because CheckKind is a text item and comes after
    // the integers in the table. The count from slot 2 replaces the one from slot 21 or 22: in a
    // hotspot run with 12 in slot 2 and 10 in slot 22, RunHotspotCount ends as 12.
    if (objects >= 0) {
        if (rs.CheckKind.rfind("HOTSPOT", 0) == 0)
            rs.RunHotspotCount = objects;
        else
            rs.RunElementCount = objects;
    }
    // The state takes over the sizes of the record it was read from, which may be smaller than
    // those a new save would write.
    rs.SaveSizes = sizes;
    return true;
}

}  // namespace

// The view refers to a constant table with static lifetime, so it stays valid for the whole run of
// the program.
std::span<const SavedSlot> SavedSlots() { return kSlots; }

// Finds the highest text slot any entry reaches, so the saved text size follows the table. The
// component names end at 68 + 10 - 1 = 77 and the exceedance file name sits in 79, which makes the
// result 79.
std::int32_t MeaningfulTexts() {
    std::int32_t last = 0;
    for (const SavedSlot& s : kSlots)
        if (s.vector == V::Text) last = std::max(last, s.slot + s.count - 1);
    return last;
}

// Writes the complete state into the RUN record at address, replacing all four vectors and the
// sizes. It returns without a sign when the needed ids are not found. Neither state is const,
// because the accessors need mutable references and Save updates the run.
void SavedRunStateWrite(std::int32_t address, RunState& run, ApplicationState& app) {
    const RunFields f = Fields();
    if (f.table <= 0 || f.irs <= 0 || f.irz <= 0) return;
    Vectors v;
    // Integer slots that no entry covers are stored as 0.
    v.integers.assign(kSavedIntegers, 0);
    Save(run, app, f, address, v);
}

// Replaces only the items whose table name begins with prefix and returns whether any was written.
// The prefix "static load" picks four items: the load case number, the load factor, the load case
// switch and its print copy. Renaming a table entry can therefore change what a call stores.
bool SavedRunStateWriteItems(std::int32_t address, RunState& run, ApplicationState& app, std::string_view prefix) {
    const RunFields f = Fields();
    if (f.table <= 0 || f.irs <= 0 || f.irz <= 0 || !db::DSRECQ(address, f.table)) return false;
    // A record with damaged sizes is refused before anything is read from it or put back.
    std::array<std::int32_t, 4> sizes{};
    if (!SavedSizesValid(f, address, sizes)) return false;
    Vectors v;
    // Defaults for places the reads below do not fill: 0, blank text and logical false.
    v.integers.assign(kSavedIntegers, 0);
    v.texts.assign(static_cast<std::size_t>(kSavedTexts) * kSavedTextLength, ' ');
    v.logicals.fill(1);
    std::int32_t len = kSavedTextLength;
    // The element counts found by the four reads are handed back to the puts, so each field is
    // stored again with the number of elements it had.
    std::array<std::int32_t, 4> read{};
    db::DSIAR1(db::JGET, f.table, address, f.irs, v.integers, kSavedIntegers, read[0]);
    db::DSRAR1(db::JGET, f.table, address, f.rrs, v.reals, kSavedReals, read[1]);
    db::DSIAR1(db::JGET, f.table, address, f.lrs, v.logicals, kSavedLogicals, read[2]);
    db::DSCAR1(db::JGET, f.table, address, f.trs, {std::span<char>(v.texts), kSavedTextLength}, kSavedTexts, read[3],
               len);
    bool written = false;
    for (const SavedSlot& s : kSlots) {
        // Words without an accessor, such as the object count in slot 2, keep their stored values
        // here.
        if (s.item == nullptr || !s.name.starts_with(prefix)) continue;
        // Items past what the record holds stay out of it.
        if (s.slot + s.count - 1 > sizes[static_cast<std::size_t>(s.vector)]) continue;
        // An item name may occur more than once: the Weibull-parameter option lies in integer
        // slots 1 and 25, and both are updated together. On a full read slot 25 is restored last
        // and so decides the value.
        PutItem(s, run, app, v);
        written = true;
    }
    // Without a matching item the record is not touched.
    if (!written) return false;
    // All four vectors go back, even if only one changed. The sizes in IRZ are not rewritten,
    // which is why items past them were skipped above.
    db::DSIAR1(db::JPUT, f.table, address, f.irs, v.integers, kSavedIntegers, read[0]);
    db::DSRAR1(db::JPUT, f.table, address, f.rrs, v.reals, kSavedReals, read[1]);
    db::DSIAR1(db::JPUT, f.table, address, f.lrs, v.logicals, kSavedLogicals, read[2]);
    db::DSCAR1(db::JPUT, f.table, address, f.trs, {std::span<char>(v.texts), kSavedTextLength}, kSavedTexts, read[3],
               len);
    return true;
}

// Restores both states from the RUN record at address, or returns false and leaves them unchanged.
// RunRecordAddress comes from integer slot 382 like any other item; it is not set from the address
// argument.
bool SavedRunStateRead(std::int32_t address, RunState& run, ApplicationState& app) {
    const RunFields f = Fields();
    if (f.table <= 0 || f.irs <= 0 || f.irz <= 0 || !db::DSRECQ(address, f.table)) return false;
    Vectors v;
    v.integers.assign(kSavedIntegers, 0);
    // The text buffer needs its full size before Load, which passes it to the read as a span.
    v.texts.assign(static_cast<std::size_t>(kSavedTexts) * kSavedTextLength, ' ');
    // The copies start from the present states, not from defaults: items the record does not cover
    // keep their values, and Restore finds the text widths in use.
    RunState r = run;
    ApplicationState a = app;
    if (!Load(r, a, f, address, v)) return false;
    // Both states are handed over only after a complete load, so the run and application parts
    // always come from the same record.
    run = std::move(r);
    app = std::move(a);
    return true;
}

}  // namespace kalbro::fatigue
