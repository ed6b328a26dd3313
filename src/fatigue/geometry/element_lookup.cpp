/*
 * Reads element data from the results file: numbers and types, geometry, thicknesses, the
 * superelement transformation and the extrapolation setup. The KBELCH lookups turn an external
 * number into an internal one, either by scanning the GELMNT1 records or through an
 * ElementNumberIndex that is filled on first use and then answers from memory. KBELTH2 builds on
 * them, while the geometry and location routines start from internal numbers and share
 * ReadCandidateElement. Results are mostly gathered in locals and handed over on success, and the
 * status tells the caller whether they count.
 */
#include "fatigue/geometry/element_lookup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/shapes/element_data.h"
#include "fatigue/geometry/elements/element_reports.h"
#include "fatigue/geometry/stresses/hotspot_stress.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/shapes/point_location.h"
#include "fatigue/geometry/shapes/shape_functions.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "interface_file/record_read.h"
#include "interface_file/toolkit.h"
#include "support/messages/element_types.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

// The order must match the values array in ReadCandidateElement's report: external number,
// internal number, type.
constexpr std::array<std::string_view, 3> kLabels = {"EXTERNAL ELEMENT NO.:", "INTERNAL ELEMENT NO.:", "ELEMENT TYPE:"};

// Word w (1-based) of a record as a finite value.
bool Value(const std::vector<float>& buf, int nw, int w, double& v) {
    // Both limits are needed: nw is the length the record store gives, which is tested apart from
    // the size of the buffer. On failure v keeps its old value.
    if (w < 1 || w > nw || static_cast<std::size_t>(w) > buf.size()) return false;
    const float f = buf[static_cast<std::size_t>(w - 1)];
    if (!std::isfinite(f)) return false;
    v = f;
    return true;
}

}  // namespace

namespace {

// The checks of an element lookup before the records are scanned: the superelement, the
// supported types and the number; then, when `count` is set, the count of GELMNT1 records.
// Status 0 or the lookup's.
int32_t LookupStart(int32_t external_number, std::array<int32_t, kSupportedTypeEntries>& supported, bool count,
                    int& nrec) {
    int32_t noted = 0, st = 0, flag = 0;
    // The current directory is noted so that it can be made current again after the superelement
    // check.
    kalbro::database::GETDIR(noted);
    // Directory 2 is made current only when the model holds it (making a directory current
    // that does not exist is a fatal database error); otherwise the current directory is
    // judged as it is.
    bool has_two = false;
    // The slots are searched for a directory 2 on the model database's own unit; one on another
    // unit does not count. An empty slot ends the search only beyond slot 64, so gaps before that
    // are passed over: an empty slot 10 is skipped, an empty slot 65 stops the loop.
    for (int32_t slot = 1; slot <= 4096 && !has_two; ++slot) {
        int32_t unit = 0, dir = 0;
        std::array<char, 20> name{};
        kalbro::database::DSDIRN(slot, unit, dir, name);
        if (unit == 0 && dir == 0 && slot > 64) break;
        has_two = dir == 2 && unit == kalbro::database::ModelDatabaseUnit();
    }
    if (has_two) kalbro::database::SETDIR(2, st);
    kalbro::environment::EFCKSE(flag);
    // The noted directory is restored before the flag is judged, so the early return below does
    // not leave the caller in directory 2.
    if (has_two) kalbro::database::SETDIR(noted, st);
    if (flag != 0) {
        ReportElementLookup(ElementLookupFailure::kNoSuperelement, external_number);
        return -1;
    }
    int32_t entries = kSupportedTypeEntries;
    kalbro::database::DAGEIA("KALBRO ELEMENTS", kSupportedTypeEntries, 1, entries, supported, st);
    // The number is judged after the superelement, so a model without one is reported as such even
    // when the number is also illegal.
    if (external_number < 1) {
        ReportElementLookup(ElementLookupFailure::kIllegalNumber, external_number);
        return -1;
    }
    if (!count) return 0;
    int nref = 0, rs = 0;
    std::array<int, 3> nmax{};
    // Whatever nonzero status the count gives, the caller sees 7220.
    kalbro::interface_file::GNRC73("GELMNT1", nrec, nmax, nref, rs);
    if (rs != 0) {
        ReportElementLookup(ElementLookupFailure::kStatus, external_number);
        return 7220;
    }
    return 0;
}

// Reads GELMNT1 record k: 0 with its external number and its internal-number and type words;
// 7210 when the record store answers 7306, 7220 for any other failure or a damaged record.
int32_t ScanRecord(int k, std::vector<float>& buf, int32_t& number, float& internal_word, float& type_word, int& nw) {
    nw = 0;
    int rs = 0;
    const int key[1] = {k};
    kalbro::interface_file::GRES73("GELMNT1", nw, key, 1, buf, kRecordBufferWords, rs);
    // 7306 is kept apart from the other failures because it becomes the "not found" status 7210,
    // although the scan stops here just as it does for them.
    if (rs == 7306) return 7210;
    // Words 2, 3 and 4 hold the external number, internal number and type, so a record shorter
    // than four words counts as damaged. The last two stay floats here and are converted only for
    // the element that is asked for, so a bad value in another record does not stop the scan.
    if (rs != 0 || nw < 4 || !WordToInteger(buf[1], number)) return 7220;
    internal_word = buf[2];
    type_word = buf[3];
    return 0;
}

// The element found: its internal number and type from the record words, the type checked
// against the supported ones and the element's counts.
int32_t LookupFinish(int32_t external_number, const std::array<int32_t, kSupportedTypeEntries>& supported,
                     float internal_word, float type_word, int32_t& internal, int32_t& type, int32_t& family,
                     int32_t& nodes, int32_t& dimension, int32_t& element_points) {
    // The internal number and type go straight into the caller's variables, so they are already
    // set when the type proves unsupported and 7200 is returned.
    if (!WordToInteger(internal_word, internal) || !WordToInteger(type_word, type)) {
        ReportElementLookup(ElementLookupFailure::kStatus, external_number);
        return 7220;
    }
    if (!TypeIsSupported(supported, type)) {
        ReportElementLookup(ElementLookupFailure::kStatus, external_number);
        return 7200;
    }
    int32_t st = 0;
    element_points = 8;
    kalbro::support::ELNNOD(type, nodes, st);
    kalbro::support::ELTDIM(type, dimension, st);
    kalbro::support::ELTKND(type, family, st);
    element_points = ElementPointCount(type, dimension, nodes);
    return 0;
}

}  // namespace

// Scans the records in key order and stops at the first with the wanted number. Records after the
// match are not read, so damage there goes unnoticed, while an unreadable record before it ends
// the lookup with that failure. external_read holds the number of the last record read, also when
// nothing matched.
int32_t KBELCH(int32_t external_number, int32_t& external_read, int32_t& internal, int32_t& type, int32_t& family,
               int32_t& nodes, int32_t& dimension, int32_t& element_points) {
    std::array<int32_t, kSupportedTypeEntries> supported{};
    int nrec = 0;
    if (const int32_t status = LookupStart(external_number, supported, true, nrec); status != 0) return status;
    std::vector<float> buf(static_cast<std::size_t>(kRecordBufferWords));
    for (int k = 1; k <= nrec; ++k) {
        int32_t number = 0;
        float internal_word = 0.0f, type_word = 0.0f;
        int nw = 0;
        if (const int32_t rs = ScanRecord(k, buf, number, internal_word, type_word, nw); rs != 0) {
            ReportElementLookup(ElementLookupFailure::kStatus, external_number);
            return rs;
        }
        external_read = number;
        if (number != external_number) continue;
        return LookupFinish(external_number, supported, internal_word, type_word, internal, type, family, nodes,
                            dimension, element_points);
    }
    // The scan reached the end without a match; unlike the failures above, this returns without a
    // report.
    return 7210;
}

int32_t KBELCH(ElementNumberIndex& index, int32_t external_number, int32_t& internal, int32_t& type, int32_t& family,
               int32_t& nodes, int32_t& dimension, int32_t& element_points) {
    // A built index skips LookupStart, so the number check made there is repeated here to give the
    // same report and status.
    if (index.built && external_number < 1) {
        ReportElementLookup(ElementLookupFailure::kIllegalNumber, external_number);
        return -1;
    }
    // This refers to the index's own array, which LookupStart fills below on the first call, so it
    // is valid on both paths.
    const std::array<int32_t, kSupportedTypeEntries>& supported = index.supported;
    int nrec = 0;
    if (!index.built) {
        // If the start fails, `built` stays false and the next lookup goes through all the checks
        // again.
        if (const int32_t status = LookupStart(external_number, index.supported, true, nrec); status != 0)
            return status;
        // One pass over the records up to the first that cannot be read: the first record of
        // each number, and the failure a scan past them meets.
        index.numbers.clear();
        index.records = nrec;
        index.failure = 0;
        // The leading 0 makes record k run from entry k - 1 to entry k. Records of 5 and 7 words
        // give starts 0, 5 and 12, so record 2 covers words 5 to 11.
        index.elementStart.assign(1, 0);
        index.elementWords.clear();
        std::vector<float> buf(static_cast<std::size_t>(kRecordBufferWords));
        for (int k = 1; k <= nrec; ++k) {
            int32_t number = 0;
            float internal_word = 0.0f, type_word = 0.0f;
            int nw = 0;
            index.failure = ScanRecord(k, buf, number, internal_word, type_word, nw);
            if (index.failure != 0) break;
            // try_emplace keeps the words already stored for a repeated number, so the first
            // record wins as it does in the plain scan.
            index.numbers.try_emplace(number, ElementNumberIndex::Words{internal_word, type_word});
            // The length is held within the buffer, so the copy cannot run past its end whatever
            // nw says.
            const auto words = static_cast<std::size_t>(std::clamp(nw, 0, kRecordBufferWords));
            index.elementWords.insert(index.elementWords.end(), buf.begin(),
                                      buf.begin() + static_cast<std::ptrdiff_t>(words));
            index.elementStart.push_back(index.elementWords.size());
        }
        // The index counts as built even when the pass stopped at a bad record. The failure is
        // kept in it, and the records are not tried again through this index.
        index.built = true;
    }
    const auto found = index.numbers.find(external_number);
    if (found == index.numbers.end()) {
        // A number missing from a complete pass is simply not found. After an interrupted pass it
        // may lie beyond the bad record, so the stored failure is reported and returned, as a scan
        // would do.
        if (index.failure == 0) return 7210;
        ReportElementLookup(ElementLookupFailure::kStatus, external_number);
        return index.failure;
    }
    return LookupFinish(external_number, supported, found->second.internal, found->second.type, internal, type, family,
                        nodes, dimension, element_points);
}

// elementStart has one entry more than the records read, so with two records its size is 3, and
// element 2 is accepted while 3 gives an empty span. The span points into the index's own words
// and is valid only while the index lives and is not rebuilt.
std::span<const float> KeptElementRecord(const ElementNumberIndex& index, int32_t internal_element) {
    if (!index.built || internal_element < 1 || static_cast<std::size_t>(internal_element) >= index.elementStart.size())
        return {};
    const std::size_t from = index.elementStart[static_cast<std::size_t>(internal_element - 1)];
    const std::size_t to = index.elementStart[static_cast<std::size_t>(internal_element)];
    return std::span<const float>(index.elementWords).subspan(from, to - from);
}

// Builds the element in a local and moves it into `candidate` at the very end, so a failure leaves
// the caller's object as it was. The one buffer serves all the reads, so each record's values must
// be taken out before the next read.
int32_t ReadCandidateElement(int32_t internal_element, std::string_view caller, CandidateElement& candidate) {
    std::vector<float> buf(static_cast<std::size_t>(kRecordBufferWords));
    int nw = 0, st = 0;
    const int key[1] = {internal_element};
    const std::array<std::string_view, 3> labels = kLabels;
    auto report = [&](std::string_view called, std::string_view first, std::string_view second, int32_t external,
                      int32_t type, int32_t status) {
        const std::array<int32_t, 3> values = {external, internal_element, type};
        // A status of 0 is reported as 1, because a failure can also be found in the data after a
        // read that succeeded, such as a thickness that is not finite.
        KBSTRP(called, caller, first, second, labels, values, 3, status == 0 ? 1 : status);
    };
    kalbro::interface_file::GRES73("GELMNT1", nw, key, 1, buf, kRecordBufferWords, st);
    ElementRecord record;
    if (st != 0) {
        // The external number and type are given as 0 because they come from the very record that
        // could not be read.
        report("GRES73", "Could not find element among the GELMNT1 records", "", 0, 0, st);
        return 1;
    }
    if (ReadElementRecord(buf, nw, record) != 0) return 1;
    CandidateElement c;
    c.internal = internal_element;
    c.external = record.external;
    c.type = record.type;
    int32_t status = 0;
    kalbro::support::ELTKND(record.type, c.family, status);
    const std::size_t n = record.nodes.size();
    c.x.assign(n, 0.0);
    c.y.assign(n, 0.0);
    c.z.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const int node[1] = {record.nodes[i]};
        kalbro::interface_file::GRES73("GCOORD", nw, node, 1, buf, kRecordBufferWords, st);
        // Words 3 to 5 hold x, y and z. One bad coordinate rejects the whole element.
        if (st != 0 || !Value(buf, nw, 3, c.x[i]) || !Value(buf, nw, 4, c.y[i]) || !Value(buf, nw, 5, c.z[i])) return 1;
    }
    if (c.family == 2) {
        std::array<int, 8> numbers{};
        int count = 0;
        kalbro::interface_file::VQFGF1("GEONO", internal_element, 8, count, numbers, st);
        auto thickness_report = [&](int32_t s) {
            report("VQFGF1", "Could not find nodal thicknesses for shell element in", "global model.", record.external,
                   record.type, s);
            return 1;
        };
        if (st != 0 || count < 1) return thickness_report(st);
        c.thickness.assign(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            // When the count equals the node count, each node has its own geometry number.
            // Otherwise the first number serves all nodes and its thickness is copied on: with
            // four nodes and a count of 1, GELTH is read once.
            if (static_cast<std::size_t>(count) != n && i > 0) {
                c.thickness[i] = c.thickness[0];
                continue;
            }
            const int geo[1] = {numbers[static_cast<std::size_t>(count) == n ? i : 0]};
            kalbro::interface_file::GRES73("GELTH", nw, geo, 1, buf, kRecordBufferWords, st);
            if (st != 0 || !Value(buf, nw, 3, c.thickness[i])) return thickness_report(st);
        }
        count = 0;
        kalbro::interface_file::VQFGF1("ECCNO", 0, 8, count, numbers, st);
        if (st != 0) {
            report("VQFGF1", "Program / Result Interface File problems when trying to",
                   "find possible nodal eccentricities in global model.", record.external, record.type, st);
            return 1;
        }
        // A count of 0 is no failure: the shell has no eccentricities and its nodes stay where
        // they are.
        if (count > 0) {
            std::vector<std::array<double, 3>> e(n);
            for (std::size_t i = 0; i < n; ++i) {
                if (static_cast<std::size_t>(count) != n && i > 0) {
                    e[i] = e[0];
                    continue;
                }
                const int ecc[1] = {numbers[static_cast<std::size_t>(count) == n ? i : 0]};
                kalbro::interface_file::GRES73("GECCEN", nw, ecc, 1, buf, kRecordBufferWords, st);
                if (st != 0 || !Value(buf, nw, 3, e[i][0]) || !Value(buf, nw, 4, e[i][1]) ||
                    !Value(buf, nw, 5, e[i][2])) {
                    report("GRES73", "Could not find nodal eccentricities for shell element in", "global model.",
                           record.external, record.type, st);
                    return 1;
                }
            }
            // The offsets are added after all of them have been read. A node at x = 10 with an x
            // offset of 0.5 ends at 10.5, so the candidate describes the shifted shell and not the
            // nodes of the file.
            for (std::size_t i = 0; i < n; ++i) {
                c.x[i] += e[i][0];
                c.y[i] += e[i][1];
                c.z[i] += e[i][2];
            }
        }
    }
    candidate = std::move(c);
    return 0;
}

int32_t KBHXYZ(int32_t internal_element, std::span<const double, 4> natural, std::span<double, 3> global) {
    int in_unit = 0, iw = 6;
    kalbro::support::UTUNIT(2, in_unit, iw);
    CandidateElement c;
    if (ReadCandidateElement(internal_element, "KBHXYZ", c) != 0) return 1;
    // The thickness vector is empty for elements outside family 2. A failed element read has
    // returned before this, so `global` is then untouched.
    return ElementNaturalToGlobal(c.type, c.external, iw, c.x, c.y, c.z, c.thickness, natural, global);
}

// Reads all elements first and locates the point in one call afterwards. An unreadable element
// ends the whole search with -1, while an unsupported type just drops out of the candidates.
int32_t LocateInElements(std::span<const int32_t> internal_elements, bool given, std::span<const double, 3> point,
                         double tolerance, int32_t face, std::string_view ident, LocationResult& result,
                         int32_t superelement, int32_t option) {
    int in_unit = 0, iw = 6;
    kalbro::support::UTUNIT(2, in_unit, iw);
    std::vector<CandidateElement> candidates;
    for (int32_t element : internal_elements) {
        CandidateElement c;
        if (ReadCandidateElement(element, "KBSMEL", c) != 0) {
            using namespace kalbro::support;
            MSGPUT("ERROR: Could not find element definition");
            MSGPUT("       Superelement: $$$$$$, Ext.Element: $$$$$$");
            MSGIIN(superelement);
            MSGIIN(c.external);
            MSGPUT("       Internal Element no.: $$$$$$");
            MSGIIN(element);
            MSGUSE(2);
            return -1;
        }
        if (ElementTypeFind(c.type) == nullptr) {
            // The message is for an element named by the user; during a search, unsupported types
            // are passed over silently. Either way this element is not a candidate.
            if (given) {
                using namespace kalbro::support;
                MSGPUT("* Selected element is an element type not supported by KALBRO.");
                MSGPUT("  Element number: $$$$$,  Element type: $$$");
                MSGIIN(c.external);
                MSGIIN(c.type);
                MSGPUT("  A search for elements containing the point is started.");
                MSGUSE(0);
            }
            continue;
        }
        candidates.push_back(std::move(c));
    }
    // This call is made even when no candidate is left. Status 0 therefore means that the elements
    // could be read, not that the point was found; the outcome is in `result`.
    LocatePoint(candidates, point, tolerance, face, option, given, ident, iw, result);
    return 0;
}

int32_t ElementThicknessesFromFile(int32_t internal_element, int32_t external_element, int32_t type,
                                   std::span<float, 10> thicknesses, float& average,
                                   std::unordered_map<int32_t, float>* kept) {
    // The average is cleared at once, so it is 0 after a failure, while the thicknesses keep their
    // old values.
    average = 0.0f;
    int32_t nodes = 0, status = 0;
    kalbro::support::ELNNOD(type, nodes, status);
    std::array<int, 18> numbers{};
    int count = 0, st = 0;
    if (status == 0 && nodes >= 1 && nodes <= 18)
        kalbro::interface_file::VQFGF1("GEONO", internal_element, nodes, count, numbers, st);
    // The node count is tested again because an unsuitable one skips the read above and leaves st
    // at 0. The array holds 18 numbers, and the count must be 1 (one geometry for all nodes) or
    // match the nodes: for an 8-node element 1 and 8 pass, and 4 is reported as missing.
    if (status != 0 || nodes < 1 || nodes > 18 || st != 0 || count < 1 || (count != 1 && count != nodes)) {
        ReportMissingThickness(external_element, internal_element, type);
        return 1;
    }
    std::vector<float> buf;
    std::array<float, 18> nodal{};
    for (int32_t i = 0; i < nodes; ++i) {
        if (count == 1 && i > 0) {
            nodal[static_cast<std::size_t>(i)] = nodal[0];
            continue;
        }
        const int geo[1] = {numbers[static_cast<std::size_t>(count == 1 ? 0 : i)]};
        // Elements often share geometry numbers, so a thickness found in the map saves reading the
        // record again.
        if (kept != nullptr) {
            if (const auto found = kept->find(geo[0]); found != kept->end()) {
                nodal[static_cast<std::size_t>(i)] = found->second;
                continue;
            }
        }
        // The buffer is created at the first real read, so an element served wholly from the map
        // does not allocate it.
        if (buf.empty()) buf.resize(static_cast<std::size_t>(kRecordBufferWords));
        int nw = 0;
        kalbro::interface_file::GRES73("GELTH", nw, geo, 1, buf, kRecordBufferWords, st);
        double t = 0.0;
        if (st != 0 || !Value(buf, nw, 3, t)) {
            ReportMissingThickness(external_element, internal_element, type);
            return 1;
        }
        nodal[static_cast<std::size_t>(i)] = static_cast<float>(t);
        // Only thicknesses read without failure enter the map, so a missing record is looked for
        // again by the next element that refers to it.
        if (kept != nullptr) kept->emplace(geo[0], nodal[static_cast<std::size_t>(i)]);
    }
    std::array<float, 10> points{};
    float avg = 0.0f;
    if (!ElementPointThicknesses(type, count, nodes,
                                 std::span<const float>(nodal).first(static_cast<std::size_t>(nodes)), points, avg)) {
        ReportMissingThickness(external_element, internal_element, type);
        return 1;
    }
    std::copy(points.begin(), points.end(), thicknesses.begin());
    average = avg;
    return 0;
}

namespace {

void ThicknessesOf(int32_t external_element, ElementNumberIndex* index, std::span<float, 10> thicknesses,
                   float& average, int32_t& status) {
    average = 0.0f;
    int32_t ext = 0, internal = 0, type = 0, family = 0, nodes = 0, dim = 0, points = 0;
    // Both lookups give the same statuses; the scan also returns the number it read last, which is
    // not used here.
    status = index != nullptr ? KBELCH(*index, external_element, internal, type, family, nodes, dim, points)
                              : KBELCH(external_element, ext, internal, type, family, nodes, dim, points);
    if (status != 0) {
        // Every failed lookup ends here: an undefined element has no thicknesses.
        ReportThicknessLookup(status, internal);
        return;
    }
    std::array<float, 10> t{};
    float avg = 0.0f;
    // The map of thicknesses belongs to the index, so without an index each call reads its records
    // anew.
    status = ElementThicknessesFromFile(internal, external_element, type, t, avg,
                                        index != nullptr ? &index->geometryThicknesses : nullptr);
    if (status != 0) return;
    std::copy(t.begin(), t.end(), thicknesses.begin());
    average = avg;
}

}  // namespace

void KBELTH2(int32_t external_element, std::span<float, 10> thicknesses, float& average, int32_t& status) {
    ThicknessesOf(external_element, nullptr, thicknesses, average, status);
}

void KBELTH2(ElementNumberIndex& index, int32_t external_element, std::span<float, 10> thicknesses, float& average,
             int32_t& status) {
    ThicknessesOf(external_element, &index, thicknesses, average, status);
}

int32_t ReadSuperelementTransformation(std::string_view routine, int32_t inversion_level, std::span<float, 16> matrix,
                                       std::span<float, 16> inverse) {
    // Entries 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix. Setting the identity first means
    // that the early returns below leave both matrices usable.
    for (std::size_t i = 0; i < 16; ++i) matrix[i] = inverse[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    int nrec = 0, nref = 0, st = 0;
    std::array<int, 3> nmax{};
    kalbro::interface_file::GNRC73("RSUPTRAN", nrec, nmax, nref, st);
    // No record of the type, or none with a reference key: the model has no transformation.
    if (st == 7309 || st == 7331) return 0;
    if (st != 0) return st;
    if (nrec < 1 || nmax[0] < 1) return 0;
    // The record exists: any failure to read it is the caller's failure, never the identity.
    std::vector<float> buf(static_cast<std::size_t>(kRecordBufferWords));
    int nw = 0;
    const int key[1] = {1};
    kalbro::interface_file::GRES73("RSUPTRAN", nw, key, 1, buf, kRecordBufferWords, st);
    if (st != 0) return st;
    // The inversion level is passed on, so the caller decides how severely a matrix that cannot be
    // inverted is reported.
    return SuperelementTransformation(buf, nw, matrix, inverse, routine, inversion_level);
}

int32_t KBCTRN(std::span<float, 16> matrix, std::span<float, 16> inverse) {
    return ReadSuperelementTransformation("KBCTRN", 2, matrix, inverse);
}

namespace {
// The coordinate system reference is printed only for RDIELCOR, because it becomes known from the
// RDPOINTS record and does not exist yet when that read fails.
void ReadFailure(std::string_view record, int32_t element, int32_t alternative, int32_t reference, int32_t status,
                 bool with_reference) {
    using namespace kalbro::support;
    MSGPUT("ERROR READING $$$$$$$$ FAILED IN S/R KBEXTM.");
    MSGITX(record);
    MSGPUT("INTERNAL ELEMENT NUMBER              = $$$$$$ ");
    MSGIIN(element);
    MSGPUT("STRESS POINT ALTERNATIVE             = $$$$$$ ");
    MSGIIN(alternative);
    if (with_reference) {
        MSGPUT("INTERNAL COORD. SYSTEM REFERENCE     = $$$$$$ ");
        MSGIIN(reference);
    }
    MSGPUT("LEAVING S/R KBEXTM WITH ERROR STATUS = $$$$$$ ");
    MSGIIN(status);
    MSGUSE(2);
}
}  // namespace

int32_t ReadElementExtrapolation(int32_t internal_element, int32_t alternative, int32_t check_face,
                                 StressPointDefinition& definition, ExtrapolationSetup& setup) {
    std::vector<float> buf(static_cast<std::size_t>(kRecordBufferWords));
    int nw = 0, st = 0;
    const int keys[2] = {alternative, internal_element};
    kalbro::interface_file::GRES73("RDPOINTS", nw, keys, 2, buf, kRecordBufferWords, st);
    if (st != 0) {
        ReadFailure("RDPOINTS", internal_element, alternative, 0, st, false);
        return st;
    }
    // The definition is built in a local and replaces the caller's only after all steps have
    // succeeded.
    StressPointDefinition d;
    int32_t status = ReadStressPointDefinition(buf, nw, internal_element, d, alternative);
    if (status != 0) return status;
    // A setup that already fits is reused, which saves both the RDIELCOR read and the rebuild. A
    // caller going through many like elements should therefore pass the same `setup` object again.
    if (!SetupMatches(setup, d.element_type, d, check_face)) {
        const int ref[1] = {d.coordinate_reference};
        kalbro::interface_file::GRES73("RDIELCOR", nw, ref, 1, buf, kRecordBufferWords, st);
        if (st != 0) {
            ReadFailure("RDIELCOR", internal_element, alternative, d.coordinate_reference, st, true);
            return st;
        }
        const int32_t available = std::min<int32_t>(nw, kRecordBufferWords);
        if (available < 3 + d.nok + d.noj + d.noi) {
            ReadFailure("RDIELCOR", internal_element, alternative, d.coordinate_reference, -2, true);
            return -2;
        }
        auto at = [&](int32_t w) { return buf[static_cast<std::size_t>(w - 1)]; };
        GridCoordinates c;
        const int32_t k0 = 4, j0 = 4 + d.nok, i0 = 4 + d.nok + d.noj;
        c.k = {at(k0), at(k0 + d.nok - 1)};
        c.j = {at(j0), at(j0 + d.noj - 1)};
        c.i = {at(i0), at(i0 + d.noi - 1)};
        // The bits of a damaged record can form a NaN or an infinity, which would spread into the
        // extrapolation, so such a record is refused before the setup is built.
        for (float v : {c.k[0], c.k[1], c.j[0], c.j[1], c.i[0], c.i[1]})
            if (!std::isfinite(v)) {
                ReadFailure("RDIELCOR", internal_element, alternative, d.coordinate_reference, -2, true);
                return -2;
            }
        status = BuildExtrapolationSetup(d.element_type, check_face, internal_element, d, c, setup);
        if (status != 0) return status;
    }
    definition = std::move(d);
    return 0;
}

void KBELCO(int32_t internal_element, std::span<const double, 4> natural, std::span<double, 3> xyz, int32_t& status) {
    status = KBHXYZ(internal_element, natural, xyz);
}

}  // namespace kalbro::fatigue
