// Member forces at member positions.
#include "frame/member_forces.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "frame/element_loads.h"
#include "frame/member_geometry.h"
#include "frame/node_results.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/status_codes.h"
#include "numerics/matrix_library.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::frame {

using namespace kalbro::database;
namespace vq = kalbro::interface_file;

namespace {

constexpr std::int32_t kRecordDoesNotFit = -9;
// Capacities in words handed to GRES73 as buffer sizes. Counts read back are held to these limits,
// or checked against them, before they bound an access.
constexpr int kForceRoom = 100, kSmallRoom = 50, kCoordinateRoom = 20;
// Absolute tolerance in the internal coordinate. A position closer than this to a stored point
// takes that point's values unchanged instead of interpolated ones.
constexpr float kMatch = 0.001f;

// What the last calls read, kept between calls so that neighbouring positions on one element cost
// one read. INT_MIN in a key means nothing valid is held. The failure paths put it back, so that
// half-loaded data is not taken for a hit on the next call.
struct ForceState {
    // FWMFLC
    std::int32_t member = INT_MIN;
    // Transpose of the first nine cosines of the member, held column by column; it belongs to the
    // member number above.
    std::array<float, 9> matrix{};
    bool cosResolved = false;
    std::int32_t memTable = 0, cos = -1;
    // FWGBLC, results-file case
    std::int32_t selectedFile = INT_MIN, resultCase = INT_MIN, caseComplex = 0, element = INT_MIN;
    std::int32_t distribution = INT_MIN, coordinateNumber = INT_MIN, definition = INT_MIN;
    std::array<float, kForceRoom> forces{};
    int forceWords = 0;
    std::array<float, kSmallRoom> points{};
    // a, b and c are the grid counts unpacked from word 7 of the point record and t is its count
    // of matrices. matrixStart is the one-based word where the first matrix begins.
    int pointWords = 0, a = 0, b = 0, c = 0, t = 0, matrixStart = 0;
    std::vector<float> coordinates;
    std::array<float, 9> transform{};
    bool transformMade = false;
    int components = 0;
    // For each of the six output components, its one-based place among the components of a point
    // in the force record, or 0 when the record does not hold it.
    std::array<int, 6> places{};
    // The element loads of the case on the element.
    bool loadsAvailable = false;
    // Filled by FWELLD together with the two lists below and handed on to FWELFR; they have
    // meaning only while loadsAvailable is true.
    float nodeLength = 0.0f, endLength = 0.0f;
    std::vector<float> lumped, pieces;
    // FWGBLC, database-held case
    std::int32_t dbCase = INT_MIN, dbComplex = 0, dbElement = INT_MIN, dbRecord = JNOADR;
    bool dbResResolved = false, dbFrcResolved = false;
    std::int32_t dbRes = 0, dbIrs = -1, dbCal = -1, dbCpx = -1, dbFrc = 0, dbKey = -1, dbPos = -1, dbVec = -1;
    std::vector<float> dbPoints, dbValues;
};

// One instance serves all calls in the process, so results depend on what earlier calls left here
// until ResetMemberForces clears it.
ForceState& State() {
    static ForceState state;
    return state;
}

// Words are counted from 1, as in the record layouts, and integers are stored as floats, hence the
// rounding to the nearest instead of a cut.
std::int32_t Word(std::span<const float> buffer, int w) {
    return static_cast<std::int32_t>(vq::nint(static_cast<double>(buffer[static_cast<std::size_t>(w - 1)])));
}

struct Where {
    std::int32_t element = 0, position = 0, fileIndex = 0, resultCase = 0;
};

// Besides its arguments the report prints three keys from the shared state. A key that is unset,
// or was reset just before the call, appears as 0.
void ErrorReport(std::string_view line, std::int32_t libraryStatus, const Where& where) {
    const ForceState& s = State();
    support::MSGPUT(line);
    std::array<char, 72> text{};
    vq::reported_status_text(libraryStatus, text);
    support::MSGPUT(support::TrimBlankRight(std::string_view(text.data(), text.size())));
    support::MSGUSE(3);
    support::MSGPUT("Element $$$$$$$$ ");
    support::MSGIIN(where.element);
    support::MSGPUT("Position $$ ");
    support::MSGIIN(where.position);
    support::MSGPUT("Result file $$$$$$$$$.");
    support::MSGIIN(where.fileIndex);
    support::MSGPUT("Result case $$$$$$$$$.");
    support::MSGIIN(where.resultCase);
    support::MSGUSE(0);
    auto known = [](std::int32_t v) { return v == INT_MIN ? 0 : v; };
    support::MSGPUT("Force component definition $$$$$$$$$.");
    support::MSGIIN(known(s.definition));
    support::MSGPUT("Result point distribution $$$$$$$$$.");
    support::MSGIIN(known(s.distribution));
    support::MSGPUT("Internal coordinate $$$$$$$$$.");
    support::MSGIIN(known(s.coordinateNumber));
    support::MSGUSE(0);
}

void ReportRefused(std::int32_t element, std::int32_t position, float xi) {
    support::MSGPUT("FWGBLC Result point not matching.");
    support::MSGPUT("Element $$$$$$$$ Position $$$$ coordinate $$$$$F$$$");
    support::MSGIIN(element);
    support::MSGIIN(position);
    support::MSGIRE(xi);
    support::MSGUSE(1);
}

// T = transpose(member x r).
void MakeTransform(std::span<const float, 9> member, std::span<const float> r, std::array<float, 9>& t) {
    // The product goes to its own array before it is copied and transposed in place. Only the
    // first nine entries of r count, which lets the twelve values from GNELAX be passed as they
    // are.
    std::array<float, 9> product{};
    numerics::MXMULT(member, r.first(9), product, 3, 3, 3);
    t = product;
    numerics::MXTRNS(t, 3);
}

// Value of component k (0..5) at result point j (1..c): part 0 real, 1 imaginary.
float PointValue(const ForceState& s, int j, int k, int part) {
    const int p = s.places[static_cast<std::size_t>(k)];
    // A component absent from the force definition reads as zero and is not an error.
    if (p == 0) return 0.0f;
    const int s1 = s.components;
    // Five header words come first, then the points one after another; complex values are stored
    // as real and imaginary pairs. With six components, point 2 and place 3, the real layout gives
    // word 5 + 6 + 3 = 14, and the complex one 4 + 12 + 6 = 22 for the real part and 23 for the
    // imaginary part.
    const int w = s.caseComplex == 1 ? 4 + 2 * s1 * (j - 1) + 2 * p + part : 5 + s1 * (j - 1) + p;
    return s.forces[static_cast<std::size_t>(w - 1)];
}

// Values (6 or 12, per component and part) at the coordinate, picked, interpolated or refused.
bool ValuesAt(const ForceState& s, float xi, std::array<float, 12>& values, int& matched) {
    const int parts = s.caseComplex == 1 ? 2 : 1;
    values.fill(0.0f);
    matched = 0;
    const int c = s.c;
    // An exact hit is looked for first, because it needs no fit and tells the caller through
    // matched which point's matrix applies.
    for (int j = 1; j <= c; ++j) {
        if (std::fabs(s.coordinates[static_cast<std::size_t>(j - 1)] - xi) < kMatch) {
            matched = j;
            break;
        }
    }
    if (matched > 0) {
        for (int part = 0; part < parts; ++part)
            for (int k = 0; k < 6; ++k)
                values[static_cast<std::size_t>(6 * part + k)] = PointValue(s, matched, k, part);
        return true;
    }
    if (c < 1) return false;
    const auto near = [&](int j, float v) {
        return std::fabs(s.coordinates[static_cast<std::size_t>(j - 1)] - v) < kMatch;
    };
    // The usual layout of ends and middle has a closed form, the quadratic through three points.
    // At xi = 0.5 the weights are -0.125, 0.75 and 0.375, which add up to 1.
    if (c == 3 && near(1, -1.0f) && near(2, 0.0f) && near(3, 1.0f)) {
        // With a matrix for each point the three values may refer to different axes, so they are
        // not blended and the position is refused.
        if (s.t > 1) return false;
        const float w1 = (xi - 1.0f) * xi / 2.0f, w2 = 1.0f - xi * xi, w3 = (1.0f + xi) * xi / 2.0f;
        for (int part = 0; part < parts; ++part)
            for (int k = 0; k < 6; ++k)
                values[static_cast<std::size_t>(6 * part + k)] =
                    w1 * PointValue(s, 1, k, part) + w2 * PointValue(s, 2, k, part) + w3 * PointValue(s, 3, k, part);
        return true;
    }
    // Any other layout gets a polynomial through all its points, fitted anew for each component. A
    // single point gives degree 0, so its value then holds for every position.
    std::array<float, 8> y{}, coefficients{}, one{};
    const std::array<float, 1> at = {xi};
    for (int part = 0; part < parts; ++part) {
        for (int k = 0; k < 6; ++k) {
            // Keeps the copy inside y. FWPFIT is stricter still and takes at most six points, so
            // seven or eight pass here and are refused by the fit.
            if (c > static_cast<int>(y.size())) return false;
            for (int j = 1; j <= c; ++j) y[static_cast<std::size_t>(j - 1)] = PointValue(s, j, k, part);
            std::int32_t st = 0;
            FWPFIT(c - 1, s.coordinates, y, coefficients, st);
            // Components fitted so far stay in values; the caller must drop the array when the
            // result is false.
            if (st != 0) return false;
            FWPEVL(c - 1, coefficients, 1, at, one);
            values[static_cast<std::size_t>(6 * part + k)] = one[0];
        }
    }
    return true;
}

// Multiplies one triple by a matrix stored column by column. The output is written while the input
// is still being read, so the two must not overlap.
void Turn(const std::array<float, 9>& t, const float* in, float* out) {
    for (int i = 0; i < 3; ++i) {
        float sum = 0.0f;
        for (int j = 0; j < 3; ++j) sum += t[static_cast<std::size_t>(i + 3 * j)] * in[j];
        out[i] = sum;
    }
}

// The result point records of the element; false with the status of the failure.
bool ReadPointDefinition(ForceState& s, std::int32_t element, const Where& where, std::int32_t& status) {
    // The force record must already be in s.forces, as its word 4 names the point distribution.
    // The record is keyed by distribution and element, so both have to agree before the held one
    // is used again.
    const std::int32_t distribution = Word(s.forces, 4);
    if (distribution == s.distribution && element == s.element) return true;
    const std::array<int, 2> keys = {distribution, element};
    int st = 0, words = 0;
    vq::GRES73("RDPOINTS", words, keys, 2, s.points, kSmallRoom, st);
    words = std::clamp(words, 0, kSmallRoom);
    int a = 0, b = 0, c = 0, t = 0, start = 0;
    if (st == 0) {
        if (words < 9) st = kRecordDoesNotFit;
    }
    if (st == 0) {
        // Three counts are packed in one number: 10103 gives a = 1, b = 1 and c = 3.
        const std::int32_t counts = Word(s.points, 7);
        a = counts / 10000;
        b = (counts / 100) % 100;
        c = counts % 100;
        t = Word(s.points, 8);
        if (counts < 0 || a < 0 || b < 0 || c < 0) st = kRecordDoesNotFit;
        // One entry per grid position from word 10, four words each; an entry of -1 takes one.
        start = 10;
        const long entries = static_cast<long>(a) * b * c;
        for (long e = 0; st == 0 && e < entries; ++e) {
            // The length of an entry is known only from its first word, so that word must lie
            // inside the record before it is read.
            if (start > words) {
                st = kRecordDoesNotFit;
                break;
            }
            start += Word(s.points, start) == -1 ? 1 : 4;
        }
        // start now stands one past the last entry, and that entry may have run over the end of
        // the record.
        if (st == 0 && start - 1 > words) st = kRecordDoesNotFit;
        // Either one matrix serves all points, or each of the c points has its own; for any other
        // t none is expected. With three full entries start is 10 + 12 = 22, and three matrices
        // then need 21 + 27 = 48 words.
        const int matrices = t == 1 ? 1 : (t == c && t > 1 ? c : 0);
        if (st == 0 && start - 1 + 9 * matrices > words) st = kRecordDoesNotFit;
    }
    if (st != 0) {
        // Forgetting the key makes the next call read the record again instead of trusting
        // s.points, which the failed read may have overwritten.
        s.distribution = INT_MIN;
        ErrorReport("Error reading Result point definition.", st, where);
        status = st;
        return false;
    }
    s.pointWords = words;
    s.a = a;
    s.b = b;
    s.c = c;
    s.t = t;
    s.matrixStart = start;
    s.distribution = distribution;
    const std::int32_t coordinateNumber = Word(s.points, 4);
    // The number of coordinates is compared as well, since c comes from the point record and
    // decides which part of the coordinate record is kept.
    if (coordinateNumber != s.coordinateNumber || static_cast<int>(s.coordinates.size()) != c) {
        std::array<float, kCoordinateRoom> buffer{};
        const std::array<int, 1> key = {coordinateNumber};
        int w = 0;
        st = 0;
        vq::GRES73("RDIELCOR", w, key, 1, buffer, kCoordinateRoom, st);
        w = std::clamp(w, 0, kCoordinateRoom);
        // The record has three leading words, then a, b and c coordinates in turn; only the last
        // group is used. With a = 1, b = 1 and c = 3 these are words 6 to 8.
        if (st == 0 && 3 + a + b + c > w) st = kRecordDoesNotFit;
        if (st != 0) {
            s.coordinateNumber = INT_MIN;
            // The distribution was marked as held a few lines above. Without this reset a later
            // call would return early with coordinates that do not belong to it.
            s.distribution = INT_MIN;
            ErrorReport("Error reading Internal coordinates", st, where);
            status = st;
            return false;
        }
        s.coordinates.assign(buffer.begin() + (3 + a + b), buffer.begin() + (3 + a + b + c));
        s.coordinateNumber = coordinateNumber;
    }
    return true;
}

// Serves each position from the cached records, reading only what changed. A position without data
// is counted and left at zero, while an unreadable record ends the call at once. The final status
// is 0 when every position was found, 1 when some were missing and 2 when all were, which includes
// n = 0.
void ResultsFileCase(std::int32_t n, std::span<const std::int32_t> elements, std::span<const float> coordinates,
                     std::span<const float, 9> matrix, std::int32_t fileIndex, std::int32_t resultCase,
                     std::span<float> real, std::span<float> complex, std::int32_t& status) {
    ForceState& s = State();
    status = 0;
    std::int32_t elementLoads = 0;
    // An undefined setting leaves the value 0, and the element load branch below stays off.
    if (IntegerSettingDefined("ELEMENT LOADS EXIST")) DAGEIC("ELEMENT LOADS EXIST", elementLoads);
    Where where{0, 0, fileIndex, resultCase};
    // The file is selected again when another reader selected one since; what was read from
    // it stays valid.
    const int selected = SelectResultsFile(fileIndex);
    if (selected != 0) {
        s.selectedFile = INT_MIN;
        ErrorReport(" Error changing Loadset.", selected, where);
        status = selected;
        return;
    }
    // Every cached key is a number inside one results file, so a change of file makes them all
    // meaningless at once.
    if (fileIndex != s.selectedFile) {
        s.selectedFile = fileIndex;
        s.resultCase = INT_MIN;
        s.element = INT_MIN;
        s.distribution = INT_MIN;
        s.coordinateNumber = INT_MIN;
        s.definition = INT_MIN;
    }
    std::int32_t missing = 0;
    for (std::int32_t d = 0; d < n; ++d) {
        const std::int32_t element = elements[static_cast<std::size_t>(d)];
        const float xi = coordinates[static_cast<std::size_t>(d)];
        where.element = element;
        where.position = d + 1;
        // Each position owns 6 real and 12 complex places. Both are cleared first, so a skipped
        // position or the form not in use reads as zero.
        float* re = real.data() + 6 * d;
        float* im = complex.data() + 12 * d;
        std::fill(re, re + 6, 0.0f);
        std::fill(im, im + 12, 0.0f);
        // Positions of one element share a single read when they follow each other; a list that
        // alternates between elements reads again at every change.
        if (element != s.element || resultCase != s.resultCase) {
            const std::array<int, 2> keys = {resultCase, element};
            int st = 0;
            s.forceWords = 0;
            vq::GRES73("RVFORCES", s.forceWords, keys, 2, s.forces, kForceRoom, st);
            // A positive status counts as no record for this element and the loop goes on; a
            // negative one is a failure. The element key is cleared in both cases, because the
            // force buffer no longer matches it.
            if (st > 0) {
                ++missing;
                s.element = INT_MIN;
                continue;
            }
            if (st == 0 && s.forceWords < 5) st = kRecordDoesNotFit;
            if (st != 0) {
                s.element = INT_MIN;
                ErrorReport(" Error reading Element forces.", st, where);
                status = st;
                return;
            }
            s.forceWords = std::min(s.forceWords, kForceRoom);
            // Must come before the element loads and the length check, which both depend on
            // whether the case is complex.
            if (resultCase != s.resultCase) {
                std::array<float, kSmallRoom> buffer{};
                const std::array<int, 1> key = {resultCase};
                int w = 0;
                vq::GRES73("RDRESREF", w, key, 1, buffer, kSmallRoom, st);
                if (st == 0 && w < 6) st = kRecordDoesNotFit;
                if (st != 0) {
                    s.element = INT_MIN;
                    ErrorReport("Error reading Result case information.", st, where);
                    status = st;
                    return;
                }
                s.caseComplex = Word(buffer, 6);
                s.resultCase = resultCase;
            }
            // The element loads of a combination of the results file.
            {
                constexpr int kCombinationRoom = 2000, kListRoom = 2000;
                std::vector<float> combination(kCombinationRoom, 0.0f);
                const std::array<int, 1> key = {resultCase};
                int w = 0, cst = 0;
                vq::GRES73("RBLODCMB", w, key, 1, combination, kCombinationRoom, cst);
                s.loadsAvailable = false;
                // A result case without a combination record is normal and only leaves
                // loadsAvailable false.
                if (cst == 0) {
                    combination.resize(static_cast<std::size_t>(std::clamp(w, 0, kCombinationRoom)));
                    s.lumped.assign(kListRoom, 0.0f);
                    s.pieces.assign(kListRoom, 0.0f);
                    std::array<float, 9> axes{};
                    std::array<std::int32_t, 2> largest{};
                    std::int32_t lst = 0;
                    FWELLD(element, combination, s.caseComplex, 1, kListRoom, kListRoom, s.nodeLength, s.endLength,
                           axes, s.lumped, s.pieces, largest, lst);
                    s.loadsAvailable = lst == 0;
                }
            }
            // s.element still holds the previous element here, and ReadPointDefinition compares
            // against it. Setting the new number earlier would make it keep the old element's
            // points whenever both share a distribution.
            if (!ReadPointDefinition(s, element, where, status)) {
                s.element = INT_MIN;
                return;
            }
            s.element = element;
            // The transformation of the element's result points.
            s.transformMade = false;
            // The cached transform is made only when one matrix fits the whole element: the
            // record's single matrix, or the element axes when the record has none. With a matrix
            // for each point it stays unset and is built for each position further down.
            if (s.t == 1) {
                MakeTransform(matrix,
                              std::span<const float>(s.points).subspan(static_cast<std::size_t>(s.matrixStart - 1), 9),
                              s.transform);
                s.transformMade = true;
            } else if (s.t == 0) {
                std::array<float, 12> axes{};
                std::int32_t ast = 0;
                GNELAX(element, axes, ast);
                if (ast != 0) {
                    support::MSGPUT("Result transformation not defined.");
                    support::MSGADD(1, "Using element transformation failed.");
                    support::MSGUSE(3);
                    if (ast < 0) ErrorReport(" Error reading Element forces.", ast, where);
                    status = ast;
                    s.element = INT_MIN;
                    return;
                }
                MakeTransform(matrix, axes, s.transform);
                s.transformMade = true;
            } else if (s.t != s.c) {
                support::MSGPUT("FWGBLC Result points has different transformations.");
                support::MSGUSE(1);
            }
            const std::int32_t definition = Word(s.forces, 5);
            if (definition != s.definition) {
                std::array<float, kSmallRoom> buffer{};
                const std::array<int, 1> key = {definition};
                int w = 0;
                vq::GRES73("RDFORCES", w, key, 1, buffer, kSmallRoom, st);
                w = std::clamp(w, 0, kSmallRoom);
                std::int32_t count = 0;
                if (st == 0) {
                    // Word 3 holds the number of components and their codes follow from word 4. A
                    // record too short to hold the count gets -1 and fails the same test as an
                    // impossible count.
                    count = w >= 3 ? Word(buffer, 3) : -1;
                    if (count < 0 || count > w - 3) st = kRecordDoesNotFit;
                }
                if (st != 0) {
                    s.definition = INT_MIN;
                    s.element = INT_MIN;
                    ErrorReport("Error reading Force component definition.", st, where);
                    status = st;
                    return;
                }
                s.components = count;
                s.places.fill(0);
                // Codes 1 to 3 fill places 0 to 2 and codes 10 to 12 fill places 3 to 5, so code
                // 11 goes to 4. Other codes are passed over but still take up room in each point,
                // which is why s.components keeps the full count.
                for (int p = 1; p <= std::min(count, 6); ++p) {
                    const std::int32_t code = Word(buffer, 3 + p);
                    if (code >= 1 && code <= 3) s.places[static_cast<std::size_t>(code - 1)] = p;
                    if (code >= 10 && code <= 12) s.places[static_cast<std::size_t>(code - 7)] = p;
                }
                s.definition = definition;
            }
            // Every word of the points' values must lie inside the record read.
            const long needed = 5L + (s.caseComplex == 1 ? 2L : 1L) * s.components * s.c;
            if (needed > s.forceWords) {
                s.element = INT_MIN;
                ErrorReport(" Error reading Element forces.", kRecordDoesNotFit, where);
                status = kRecordDoesNotFit;
                return;
            }
        }
        const bool ownMatrices = s.t == s.c && s.t > 1;
        const bool refusedTransform = !s.transformMade && !ownMatrices;
        std::array<float, 12> values{};
        int matched = 0;
        bool found = false;
        // With element loads in force only a value at a stored point is taken from ValuesAt. An
        // interpolated one is discarded, and FWELFR works out the forces from the end lengths and
        // the load lists instead.
        if (!refusedTransform && s.c == 3 && s.loadsAvailable && elementLoads == 1) {
            found = ValuesAt(s, xi, values, matched) && matched > 0;
            if (!found) {
                std::array<float, 6> loadReal{};
                std::array<float, 12> loadComplex{};
                std::int32_t fst = 0;
                FWELFR(s.caseComplex, s.components, s.places, xi, s.nodeLength, s.endLength,
                       std::span<const float>(s.forces).first(static_cast<std::size_t>(s.forceWords)), s.lumped,
                       s.pieces, loadReal, loadComplex, fst);
                values.fill(0.0f);
                if (s.caseComplex == 1) {
                    std::copy(loadComplex.begin(), loadComplex.end(), values.begin());
                } else {
                    std::copy(loadReal.begin(), loadReal.end(), values.begin());
                }
                found = true;
            }
        }
        if (!found && (refusedTransform || !ValuesAt(s, xi, values, matched))) {
            // Only a coordinate that could not be served is reported here; an unusable
            // transformation gave its message when the element was loaded.
            if (!refusedTransform && s.c > 0) ReportRefused(element, d + 1, xi);
            ++missing;
            continue;
        }
        // A copy, because the matrix may be replaced or altered for this position, while the
        // cached one must stay as made for the next position on the element.
        std::array<float, 9> t = s.transform;
        if (ownMatrices) {
            int j = matched;
            if (j == 0) {
                // Between the points: the matrix of the nearest one.
                float best = 1e30f;
                for (int k = 1; k <= s.c; ++k) {
                    const float dist = std::fabs(s.coordinates[static_cast<std::size_t>(k - 1)] - xi);
                    // The strict comparison lets the lower-numbered point win when two are equally
                    // near.
                    if (dist < best) {
                        best = dist;
                        j = k;
                    }
                }
            }
            // Matrices follow each other nine words apart. With matrixStart = 22, the one of point
            // 2 starts at offset 30, which is word 31.
            MakeTransform(
                matrix,
                std::span<const float>(s.points).subspan(static_cast<std::size_t>(s.matrixStart - 1 + 9 * (j - 1)), 9),
                t);
        }
        if (t[0] < -0.99f) {
            t[0] = -t[0];
            t[4] = -t[4];
            t[8] = -t[8];
        }
        // Forces and moments are turned as separate triples. A real case fills only the 6 places,
        // a complex one only the 12, in the order real forces, real moments, imaginary forces,
        // imaginary moments.
        if (s.caseComplex == 0) {
            Turn(t, values.data(), re);
            Turn(t, values.data() + 3, re + 3);
        } else if (s.caseComplex == 1) {
            for (int part = 0; part < 4; ++part) Turn(t, values.data() + 3 * part, im + 3 * part);
        }
    }
    status = missing >= n ? 2 : (missing > 0 ? 1 : 0);
}

// Reads forces held in the database and hands them on as stored, without any turning, so it takes
// no member matrix. Missing positions and the final status are counted as in ResultsFileCase.
void DatabaseCase(std::int32_t n, std::span<const std::int32_t> elements, std::span<const float> coordinates,
                  std::int32_t fileIndex, std::int32_t resultCase, std::span<float> real, std::span<float> complex,
                  std::int32_t& status) {
    ForceState& s = State();
    status = 0;
    std::int32_t previous = 1, st = 0;
    GETDIR(previous);
    // The lookups below change the current directory, which is shared with the rest of the
    // program, so every way out from here on has to put the previous one back.
    auto restore = [&] {
        std::int32_t rst = 0;
        SETDIR(previous, rst);
    };
    // The load case table is read from directory 1, and only when the case changes; what is kept
    // from it is whether the case is complex.
    if (resultCase != s.dbCase) {
        SETDIR(1, st);
        if (!s.dbResResolved) {
            std::int32_t kd = 0;
            DSIDNM("RES.IRS", s.dbRes, s.dbIrs, kd, st);
            if (st == 0) DSIDNM("RES.CAL", s.dbRes, s.dbCal, kd, st);
            if (st == 0) DSIDNM("RES.CPX", s.dbRes, s.dbCpx, kd, st);
            if (st != 0) {
                support::MSGPUT("Error getting DS Identifier, Status $$$$$$$$ ");
                support::MSGIIN(st);
                support::MSGUSE(3);
                restore();
                status = st;
                return;
            }
            s.dbResResolved = true;
        }
        std::int32_t at = 0, record = JNOADR;
        DSKEYI(s.dbRes, s.dbIrs, resultCase, at, record);
        if (record == JNOADR) {
            ErrorReport("Error reading Loadcase information.", -1, Where{0, 0, fileIndex, resultCase});
            restore();
            status = -1;
            return;
        }
        DSINT1(JGET, s.dbRes, record, s.dbCpx, s.dbComplex);
        s.dbCase = resultCase;
        // Force records are keyed by case and element together, so the element held from the
        // previous case no longer counts.
        s.dbElement = INT_MIN;
    }
    // A negative file index marks data held in the database, and its absolute value is the
    // directory: -3 selects directory 3.
    SETDIR(std::abs(fileIndex), st);
    if (st != 0) {
        support::MSGPUT("Error setting DS Directory, Status $$$$$$$$ ");
        support::MSGIIN(st);
        support::MSGUSE(3);
        restore();
        status = st;
        return;
    }
    if (!s.dbFrcResolved) {
        if (LookUpFields({{"FRC.KEY", &s.dbKey}, {"FRC.POS", &s.dbPos}, {"FRC.VEC", &s.dbVec}}, s.dbFrc) != 0) {
            support::MSGPUT("Error getting DS Identifier, Status $$$$$$$$ ");
            support::MSGIIN(-1);
            support::MSGUSE(3);
            restore();
            status = -1;
            return;
        }
        s.dbFrcResolved = true;
    }
    // Number of values stored for each point, and also the step between points in dbValues.
    const int width = s.dbComplex == 1 ? 12 : 6;
    std::int32_t missing = 0;
    for (std::int32_t d = 0; d < n; ++d) {
        const std::int32_t element = elements[static_cast<std::size_t>(d)];
        const float xi = coordinates[static_cast<std::size_t>(d)];
        float* out = s.dbComplex == 1 ? complex.data() + 12 * d : real.data() + 6 * d;
        std::fill(real.data() + 6 * d, real.data() + 6 * d + 6, 0.0f);
        std::fill(complex.data() + 12 * d, complex.data() + 12 * d + 12, 0.0f);
        if (element != s.dbElement) {
            // Noted before the search, so that a failed search is remembered as well; the test of
            // dbRecord below then skips the element's other positions.
            s.dbElement = element;
            const std::array<std::int32_t, 2> key = {resultCase, element};
            std::int32_t at = 0;
            s.dbRecord = JNOADR;
            DSKIA1(s.dbFrc, s.dbKey, JNONE, key, 2, at, s.dbRecord);
            if (s.dbRecord != JNOADR) {
                // Read with room for 150 points.
                std::int32_t m = 0, stored = 0;
                s.dbPoints.assign(150, 0.0f);
                DSRAR1(JGET, s.dbFrc, s.dbRecord, s.dbPos, s.dbPoints, 150, m);
                m = std::clamp(m, 0, 150);
                s.dbPoints.resize(static_cast<std::size_t>(m));
                s.dbValues.assign(static_cast<std::size_t>(150 * 12), 0.0f);
                DSRAR1(JGET, s.dbFrc, s.dbRecord, s.dbVec, s.dbValues, static_cast<std::int32_t>(s.dbValues.size()),
                       stored);
                stored = std::clamp(stored, 0, static_cast<std::int32_t>(s.dbValues.size()));
                // Points whose values are not all stored are left out.
                s.dbPoints.resize(std::min(s.dbPoints.size(), static_cast<std::size_t>(stored / width)));
            }
        }
        const std::int32_t m = static_cast<std::int32_t>(s.dbPoints.size());
        if (s.dbRecord == JNOADR || m == 0) {
            ++missing;
            continue;
        }
        // One-based point whose values are copied whole; 0 means that interpolation is needed.
        int j = 0;
        for (int k = 0; k < m; ++k) {
            if (std::fabs(s.dbPoints[static_cast<std::size_t>(k)] - xi) < kMatch) {
                j = k + 1;
                break;
            }
        }
        // Interpolation is done only when the points reach close to both ends. Otherwise the last
        // point serves: with points at -0.577 and 0.577, position 0 takes the values at 0.577, and
        // a single point serves every position.
        if (j == 0 && !(m > 1 && s.dbPoints.front() < -0.9f && s.dbPoints.back() > 0.9f)) j = m;
        if (j > 0) {
            std::copy_n(s.dbValues.begin() + width * (j - 1), width, out);
            continue;
        }
        // Guards the copy into y, which has eight places. Seven points get past this test but are
        // refused by FWPFIT, whose limit is six.
        if (m > 7) {
            ReportRefused(element, d + 1, xi);
            ++missing;
            continue;
        }
        std::array<float, 8> y{}, coefficients{}, one{};
        const std::array<float, 1> at = {xi};
        bool refused = false;
        // Each column of values is fitted separately. Results go straight to the output, so a
        // refusal partway has to clear the whole position again afterwards.
        for (int k = 0; k < width && !refused; ++k) {
            for (int p = 0; p < m; ++p)
                y[static_cast<std::size_t>(p)] = s.dbValues[static_cast<std::size_t>(width * p + k)];
            std::int32_t fst = 0;
            FWPFIT(m - 1, s.dbPoints, y, coefficients, fst);
            if (fst != 0) {
                refused = true;
                break;
            }
            FWPEVL(m - 1, coefficients, 1, at, one);
            out[k] = one[0];
        }
        if (refused) {
            std::fill(out, out + width, 0.0f);
            ReportRefused(element, d + 1, xi);
            ++missing;
        }
    }
    restore();
    status = missing >= n ? 2 : (missing > 0 ? 1 : 0);
}

// The number of positions the spans can hold.
std::int32_t Positions(std::int32_t n, std::span<const std::int32_t> elements, std::span<const float> coordinates,
                       std::span<float> real, std::span<float> complex) {
    // The shortest span decides: room for 30 real and 48 complex values gives 5 and 4 positions,
    // so 4 are served. A negative n becomes 0.
    const std::size_t room = std::min({elements.size(), coordinates.size(), real.size() / 6, complex.size() / 12});
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, static_cast<std::int64_t>(room)));
}

}  // namespace

// The cache compares only numbers, not contents. It has to be dropped whenever the data behind the
// same member, case or file number may have changed.
void ResetMemberForces() {
    State() = ForceState{};
    ForgetResultsFileSelection();
}

// Finds the polynomial of degree n through n + 1 points, with coefficients from the highest power
// down as FWPEVL expects. The status is -1 for a degree outside 0 to 5 or a span too short, and -2
// when the points do not determine a polynomial. The coefficients are written only on success.
void FWPFIT(std::int32_t n, std::span<const float> x, std::span<const float> y, std::span<float> coefficients,
            std::int32_t& status) {
    status = -1;
    if (n < 0 || n >= 6) return;
    const int size = n + 1;
    if (static_cast<int>(x.size()) < size || static_cast<int>(y.size()) < size ||
        static_cast<int>(coefficients.size()) < size)
        return;
    // Gaussian elimination with partial pivoting on [A | y] in double precision.
    std::array<std::array<double, 8>, 7> m{};
    for (int i = 0; i < size; ++i) {
        // Each row holds the powers x^n down to x^0. A coordinate of 0 is no trouble, as pow gives
        // 1 for 0 to the power 0.
        for (int j = 0; j < size; ++j) m[i][j] = std::pow(static_cast<double>(x[i]), n - j);
        m[i][size] = y[i];
    }
    for (int col = 0; col < size; ++col) {
        int pivot = col;
        for (int r = col + 1; r < size; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
        // Two equal coordinates make two equal rows and end in a zero pivot. The negated
        // comparison also catches a pivot that is not a number.
        if (!(std::fabs(m[pivot][col]) > 1e-30)) {
            status = -2;
            return;
        }
        std::swap(m[col], m[pivot]);
        // Every other row is cleared, not just those below, so no back substitution is needed and
        // each unknown is its right side over the diagonal. The points (-1, 1), (0, 0) and (1, 1)
        // give 1, 0, 0.
        for (int r = 0; r < size; ++r) {
            if (r == col) continue;
            const double f = m[r][col] / m[col][col];
            for (int j = col; j <= size; ++j) m[r][j] -= f * m[col][j];
        }
    }
    for (int i = 0; i < size; ++i) coefficients[i] = static_cast<float>(m[i][size] / m[i][i]);
    status = 0;
}

// Evaluates by Horner's scheme from the highest power down: coefficients 1, 0, 0 at x = 0.5 run
// through 1, 0.5 and 0.25. The smallest of count and the spans limits the number of results, and a
// negative n gives zeros.
void FWPEVL(std::int32_t n, std::span<const float> coefficients, std::int32_t count, std::span<const float> x,
            std::span<float> values) {
    const std::size_t c = std::min({static_cast<std::size_t>(std::max(count, 0)), x.size(), values.size()});
    const std::size_t terms = std::min(static_cast<std::size_t>(std::max(n + 1, 0)), coefficients.size());
    for (std::size_t i = 0; i < c; ++i) {
        double sum = 0.0;
        for (std::size_t j = 0; j < terms; ++j) sum = sum * x[i] + coefficients[j];
        values[i] = static_cast<float>(sum);
    }
}

// The sign of the file index picks the source: zero and above is a results file, below zero a
// database directory. The matrix is used only for the first; positions beyond the spans' room are
// dropped.
void FWGBLC(std::int32_t n, std::span<const std::int32_t> elements, std::span<const float> coordinates,
            std::span<const float, 9> matrix, std::int32_t fileIndex, std::int32_t resultCase, std::span<float> real,
            std::span<float> complex, std::int32_t& status) {
    n = Positions(n, elements, coordinates, real, complex);
    if (fileIndex >= 0) {
        ResultsFileCase(n, elements, coordinates, matrix, fileIndex, resultCase, real, complex, status);
    } else {
        DatabaseCase(n, elements, coordinates, fileIndex, resultCase, real, complex, status);
    }
}

// Gives the forces of a load case at positions along a member, either straight from FWGBLC or
// summed over the entries of a combination. The status is -1 for an unusable load case, -2 for a
// combination that cannot be formed and -3 for an earthquake case without forces; other values
// come from FWGBLC.
void FWMFLC(std::int32_t n, std::span<const std::int32_t> elements, std::span<const float> coordinates,
            std::int32_t member, std::int32_t loadCase, std::int32_t& type, std::int32_t& complexFlag,
            std::span<char> name, std::span<float> real, std::span<float> complex, std::int32_t& status) {
    ForceState& s = State();
    // The outputs are cleared over their full length before n is cut down, so places beyond the
    // served positions are zero too.
    std::fill(real.begin(), real.end(), 0.0f);
    std::fill(complex.begin(), complex.end(), 0.0f);
    n = Positions(n, elements, coordinates, real, complex);
    status = 0;
    if (loadCase == JNOADR) {
        status = -1;
        return;
    }
    LoadCaseRecord lc;
    if (!ReadLoadCase(loadCase, lc)) {
        status = -1;
        return;
    }
    // The name is padded with blanks or cut to the room given, and no terminating zero is written.
    std::fill(name.begin(), name.end(), ' ');
    const std::string_view trimmed = support::TrimBlank(lc.name);
    std::copy_n(trimmed.begin(), std::min(trimmed.size(), name.size()), name.begin());
    type = lc.type;
    complexFlag = lc.complexFlag;
    if (member != s.member) {
        if (!s.cosResolved) s.cosResolved = LookUpField("MEM.COS", s.memTable, s.cos);
        std::array<float, 12> cosines{};
        // Starts from the unit matrix, so a member without a record, or a database without the
        // field, has its forces left in the global directions.
        cosines[0] = cosines[4] = cosines[8] = 1.0f;
        if (s.cosResolved && DSRECQ(member, s.memTable)) {
            std::int32_t stored = 0;
            DSRAR1(JGET, s.memTable, member, s.cos, cosines, 12, stored);
        }
        std::copy_n(cosines.begin(), 9, s.matrix.begin());
        numerics::MXTRNS(s.matrix, 3);
        s.member = member;
    }
    const std::size_t count = static_cast<std::size_t>(n);
    if (lc.basicCount <= 0) {
        FWGBLC(n, elements, coordinates, s.matrix, lc.fileIndex, lc.resultCase, real, complex, status);
        // For an earthquake case even status 1, where only some positions lack forces, is turned
        // into -3; other types pass the status on unchanged.
        if (status != 0 && lc.type == kEarthquakeCase) {
            support::MSGPUT("No member forces found for earthquake loadcase $$$$$$$$$$$$");
            support::MSGITX(trimmed);
            support::MSGUSE(2);
            status = -3;
        }
        return;
    }
    // Holds one basic case at a time and is cleared for each entry, since FWGBLC can return before
    // it has touched the outputs.
    std::vector<float> basicReal(6 * count), basicComplex(12 * count);
    for (std::int32_t e = 1; e <= lc.basicCount; ++e) {
        std::fill(basicReal.begin(), basicReal.end(), 0.0f);
        std::fill(basicComplex.begin(), basicComplex.end(), 0.0f);
        std::int32_t basicAddress = JNOADR;
        float factor = 0.0f, phase = 0.0f;
        LoadCaseRecord basic;
        if (!ReadCombinationEntry(loadCase, e, basicAddress, factor, phase, basic)) {
            ReportIllegalCombination(lc, basic);
            status = -2;
            return;
        }
        std::int32_t st = 0;
        FWGBLC(n, elements, coordinates, s.matrix, basic.fileIndex, basic.resultCase, basicReal, basicComplex, st);
        if (st != 0 && basic.type == kEarthquakeCase) {
            support::MSGPUT("No member forces calculated for earthquake loadcase");
            support::MSGPUT("Load combination: $$$$$$$$$$$$");
            support::MSGITX(support::TrimBlank(lc.name));
            support::MSGPUT("Basic loadcase:   $$$$$$$$$$$$");
            support::MSGITX(support::TrimBlank(basic.name));
            support::MSGUSE(2);
            status = -3;
            return;
        }
        // Status 1 goes on, with zeros standing for the positions not found. On a stop, what
        // earlier entries have added stays in the outputs, so they are not to be used as a result.
        if (st < 0 || st == 2) {
            status = st;
            return;
        }
        for (std::size_t d = 0; d < count; ++d) {
            // Each position is combined separately through its own window: the third one, d = 2,
            // covers places 12 to 17 of the real and 24 to 35 of the complex values.
            const std::span<const float> br(basicReal.data() + 6 * d, 6), bc(basicComplex.data() + 12 * d, 12);
            if (AddBasicCase(lc, basic, factor, phase, br, bc, real.subspan(6 * d, 6), complex.subspan(12 * d, 12)) !=
                0) {
                ReportIllegalCombination(lc, basic);
                status = -2;
                return;
            }
        }
        status = st;
    }
}

}  // namespace kalbro::frame
