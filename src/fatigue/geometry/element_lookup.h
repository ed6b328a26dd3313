// Elements of the current results file: the global position of natural coordinates in an
// element read from its records (node coordinates, shell thicknesses and eccentricities).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fatigue/geometry/elements/element_catalogue.h"

namespace kalbro::fatigue {

/// The results-file element with the external number: its internal number, type, family,
/// node count, dimension and element points (outputs written as they become known).
/// Status 0 found and supported; -1 no superelement in the model or a number below 1;
/// 7200 type not in "KALBRO ELEMENTS"; 7210 not found; 7220 the record store failed.
int32_t KBELCH(int32_t external_number, int32_t& external_read, int32_t& internal, int32_t& type, int32_t& family,
               int32_t& nodes, int32_t& dimension, int32_t& element_points);

/// The element records (GELMNT1) of the results file read once for many lookups: the words of
/// the first record of each external number, and the status a scan meets at the first record
/// that cannot be read (0: none). Its owner keeps it while the results file and the model stay
/// the same (a run of the check, a print): the records are counted and read, and the superelement
/// and the supported types checked, only when it is built.
struct ElementNumberIndex {
    struct Words {
        float internal = 0.0f;
        float type = 0.0f;
    };
    bool built = false;
    int records = 0;
    int32_t failure = 0;
    std::unordered_map<int32_t, Words> numbers;
    // The supported types ("KALBRO ELEMENTS") read with the superelement check when it was built.
    std::array<int32_t, kSupportedTypeEntries> supported{};
    // The thickness (GELTH) of each geometry number read whole through the index, for the
    // elements that share it.
    std::unordered_map<int32_t, float> geometryThicknesses;
    // The words of the GELMNT1 records the build read whole, by key (the internal number, from
    // 1): record k's words are elementWords[elementStart[k - 1] .. elementStart[k]).
    std::vector<std::size_t> elementStart;
    std::vector<float> elementWords;
};

/// The words of the GELMNT1 record of the internal element as the index's build read them;
/// empty when the build did not read it whole (not built, past a failed record).
std::span<const float> KeptElementRecord(const ElementNumberIndex& index, int32_t internal_element);

/// KBELCH through the index (built on its first use): the same status, outputs and reports
/// as the scan of the records, without reading them again.
int32_t KBELCH(ElementNumberIndex& index, int32_t external_number, int32_t& internal, int32_t& type, int32_t& family,
               int32_t& nodes, int32_t& dimension, int32_t& element_points);

/// Global coordinates of the natural coordinates (four doubles, the order of the element's
/// kind) in the element with the internal number.  Status 0, or 1 after a failed record
/// read, a missing thickness or eccentricity, a damaged record, an element type without a
/// mapping or a failed shell mapping (each reported); the result is written only on success
/// and after a failed shell mapping.
int32_t KBHXYZ(int32_t internal_element, std::span<const double, 4> natural, std::span<double, 3> global);

/// The hotspot commands' entry to the same evaluation: the point in the current
/// superelement's system.
void KBELCO(int32_t internal_element, std::span<const double, 4> natural, std::span<double, 3> xyz, int32_t& status);

struct CandidateElement;
struct LocationResult;

/// Reads an element of the results file as a location candidate: its record, node
/// coordinates and, for shells, nodal thicknesses with the eccentricities added to the
/// nodes.  Status 0, or 1 after a reported failure (the reports name `caller`).
int32_t ReadCandidateElement(int32_t internal_element, std::string_view caller, CandidateElement& candidate);

/// Locates a point among the given elements of the results file (the element of the
/// hotspot commands, or the elements of the member walk) with the locator's tolerance and
/// face code.  An element of a type that is not supported is skipped (with the message of
/// a given element when `given` is set); status 0, or -1 when an element record cannot be
/// read.  `superelement` is the index of the current superelement, shown in the reports;
/// `option` < 0 inverts every candidate even when the point lies outside its box.
int32_t LocateInElements(std::span<const int32_t> internal_elements, bool given, std::span<const double, 3> point,
                         double tolerance, int32_t face, std::string_view ident, LocationResult& result,
                         int32_t superelement = 0, int32_t option = 0);

/// Thicknesses of a shell element at its element points from the results file (its
/// geometry numbers and their GELTH records) and the average nodal thickness.  Status 0;
/// 1 (with the thickness report, nothing written) when the geometry numbers or a thickness
/// record are missing or the element is not a shell.
/// `kept`: the thicknesses of the geometry numbers read before (read and added when missing).
int32_t ElementThicknessesFromFile(int32_t internal_element, int32_t external_element, int32_t type,
                                   std::span<float, 10> thicknesses, float& average,
                                   std::unordered_map<int32_t, float>* kept = nullptr);

/// The one reader of the superelement transformation of the results file (RSUPTRAN, key 1):
/// the matrix (the sixteen values from word 3, entries below 1e-10 set to 0) and its inverse,
/// 4 x 4 column-major.  Both are the identity with status 0 when the file has no such record
/// (the count answers 7309 or 7331, or reports no record or no positive reference key).  When
/// the record exists, a failed count or read returns the record store's status without a
/// message (both the identity); a damaged record gives a level-2 message naming `routine` and
/// -1 (both the identity); a failed inversion gives its message at `inversion_level` and the
/// inversion status, with the matrix as read and the identity as its inverse.
int32_t ReadSuperelementTransformation(std::string_view routine, int32_t inversion_level, std::span<float, 16> matrix,
                                       std::span<float, 16> inverse);

/// The superelement transformation of the results file and its inverse, as read by
/// `ReadSuperelementTransformation` with the inversion reported at level 2.
int32_t KBCTRN(std::span<float, 16> matrix, std::span<float, 16> inverse);

/// Thicknesses of a shell element (by external number) at its ten element points and its
/// average nodal thickness.  Status 0; the lookup's status (with its report) or 1 for
/// missing thicknesses; nothing is written unless the status is 0.
void KBELTH2(int32_t external_element, std::span<float, 10> thicknesses, float& average, int32_t& status);
/// The same through an element number index.
void KBELTH2(ElementNumberIndex& index, int32_t external_element, std::span<float, 10> thicknesses, float& average,
             int32_t& status);

struct StressPointDefinition;
struct ExtrapolationSetup;

/// Reads the stress-point definition of an element (RDPOINTS, keys alternative and internal
/// element) and the first and last grid coordinates of its coordinate system (RDIELCOR), and
/// builds the extrapolation setup of its type unless `setup` already serves it.  Status 0;
/// the record store's status of a failed read (with its report); -1 or -2 for a damaged
/// or inconsistent record.
int32_t ReadElementExtrapolation(int32_t internal_element, int32_t alternative, int32_t check_face,
                                 StressPointDefinition& definition, ExtrapolationSetup& setup);

}  // namespace kalbro::fatigue
