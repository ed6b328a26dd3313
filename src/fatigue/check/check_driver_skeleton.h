// The course that the element and the hotspot check drivers share: the set-up of the run, the
// loop over the objects to check (an element, or a point of a hotspot) with the room check of
// the result directories, the progress and the watch on the model file's writes, then the run
// summary, the end of the VTF output, the fatigue-results dump, the count of checked objects and
// the clean-up. Each driver hands in the steps of its own kind; the course keeps the order of
// the steps, their messages and the status of every one of them.
//
// Beside the course, the element data both drivers gather for the object being checked.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::fatigue {

// What became of one object of the loop.
enum class ObjectStep {
    Checked,  // its usage-factor record is written
    Passed,   // passed over without a record; it counts as done
    Failed,   // the run ends here (the step has reported why)
};

// The steps of one kind of check. Empty steps are left out.
struct CheckDriverSteps {
    // The run name for messages (8 characters).
    std::string_view runName;
    // Once before the loop: the files and work arrays of the kind. A nonzero status ends the run.
    std::function<void(std::int32_t& status)> setUp;
    // The next object, read as far as the room check: false at the end of the objects; else the
    // step says whether the object goes on to its check (Checked), is passed over or fails the run.
    std::function<bool(ObjectStep& step)> next;
    // The check of the object and its usage-factor record.
    std::function<ObjectStep()> check;
    // After an object checked or passed over: the progress of the loop.
    std::function<void()> done;
    // The end of the loop, whole (every object) or stopped by the room check; a nonzero status
    // fails the run.
    std::function<void(bool whole, std::int32_t& status)> loopEnd;
    // The run summary; a nonzero status fails the run.
    std::function<void(std::int32_t& status)> summary;
    // The end of the VTF output of the run (null for a kind without it); a nonzero status fails
    // the run. Called when the run writes a VTF file.
    std::function<void(std::int32_t& status)> vtfEnd;
    // After the VTF step: the VTF request of the run is used up.
    std::function<void()> vtfDone;
    // The dump print of the saved results; a positive status fails the run, -1 (nothing to
    // dump) does not.
    std::function<void(std::int32_t& status)> dumpSaved;
    // The room check of the result directories during the run; positive: no room left.
    void (*capacity)(std::int32_t& status) = nullptr;
    // Every end of the run, also a failure.
    std::function<void()> cleanUp;
};

// The course of a check driver. Status 0 completed, 1 failed (reported), 2 stopped by the room
// check (the summary is printed). A write of the model file that fails during the run fails it
// at the end of the object (the database has named the file and the reason). The run state's
// count of checked objects is the number of usage-factor records written.
void RunCheckDriver(const CheckDriverSteps& steps, std::int32_t& status);

// A text setting of the given length; a failure of the driver's own (the message, severity 2,
// status 1).
std::string DriverSetting(std::string_view key, std::size_t length);
void DriverFail(std::string_view text, std::int32_t& status);

// The governing check position of the object (GoverningPosition) among the first `positions`
// damages, with its damage, cycles and Weibull parameters (zero where the arrays are shorter).
// found: whether there was a position at all (else the values stay 0 and the position 1).
struct GoverningResult {
    std::int32_t position = 1;
    bool found = false;
    float damage = 0.0f;
    float cycles = 0.0f;
    std::array<float, 3> weibull{};
};
// False, with a message naming the element and the position, when the damage or the cycles are
// not finite numbers: the run must not go on with them.
bool TakeGoverning(std::span<const float> damages, std::span<const float> cycles, std::span<const float> weibull,
                   std::int32_t positions, std::string_view element, GoverningResult& result);

// ---- The element data of the object being checked --------------------------------------------

inline constexpr std::int32_t kObjectMaxPoints = 10;

struct ObjectElementData {
    std::vector<float> material = std::vector<float>(20 * kObjectMaxPoints);
    std::vector<float> parameters = std::vector<float>(10 * kObjectMaxPoints);
    std::vector<float> thickness = std::vector<float>(3 * kObjectMaxPoints);
    std::vector<std::int32_t> thicknessFlags = std::vector<std::int32_t>(kObjectMaxPoints);
    std::string curve = std::string(16, ' ');
    std::array<float, 3> kFactors{};
    std::array<float, kObjectMaxPoints> factors{};
};

// The routines that read them, as both drivers' services hold them: material values per point
// (KBTMRM "MAT", 20 per point; status nonzero when missing); SN curve name, ten parameters and
// three thickness values per point and the thickness flag of every point (KBSNCP; status nonzero
// when a curve is missing); the K-factors MEM.KFC of the member; the shell thickness at the ten
// element points (KBELTH2).
using MaterialRoutine = void (*)(std::int32_t record, std::string_view name, std::int32_t points,
                                 std::span<float> values, std::int32_t& status);
using SnCurveRoutine = void (*)(std::int32_t record, std::int32_t points, std::span<const float> material,
                                std::string& curve, std::span<float> parameters, std::span<float> thickness,
                                std::span<std::int32_t> thicknessFlags, std::int32_t& status);
using KFactorRoutine = void (*)(std::int32_t record, std::array<float, 3>& factors);
// The member's name and connectivity, the work arrays by number (KBALL1, 2, 4, 5, 6 and 8 with
// the routine's count argument) and the room check during the run (KBCAPA "run"; positive
// status: no room): the other routines both drivers' services hold.
using MemberNameRoutine = void (*)(std::int32_t record, std::span<char> name);
using ConnectivityRoutine = void (*)(std::int32_t record, std::int32_t& points, std::int32_t& type,
                                     std::span<std::int32_t> elements);
using AllocateRoutine = void (*)(std::int32_t which, std::int32_t count, std::int32_t& status);
using CapacityRoutine = void (*)(std::int32_t& status);
using ShellThicknessRoutine = void (*)(std::int32_t element, std::span<float, 10> thickness, std::int32_t& status);
// The routines of the object's element that both drivers' services hold.
struct ObjectDriverRoutines {
    MemberNameRoutine memberName = nullptr;
    ConnectivityRoutine memberConnectivity = nullptr;
    MaterialRoutine material = nullptr;
    SnCurveRoutine snCurves = nullptr;
    KFactorRoutine kFactors = nullptr;
    ShellThicknessRoutine shellThickness = nullptr;
    AllocateRoutine allocate = nullptr;
    CapacityRoutine capacity = nullptr;
};

// How the thickness correction of a shell element is taken: over how many points, and whether a
// positive status of the correction (no nominal thickness) gives the factor 1.0 or leaves the
// factor as the correction returned it.
struct ThicknessCorrection {
    std::int32_t points = 0;
    bool positiveGivesOne = false;
    // The element's name for the warning of a missing thickness (given once for the element,
    // which the run summary counts).
    std::string_view element;
};

// Material and SN curves of the element of record (name: the check-point name), its K-factors
// (the default shell factors when none is assigned; the all-equal switch set), the thick-plate
// exponent under large K-factors and the thickness-correction factor of every point (1.0 for an
// element that is not a shell, family 2). Status 1 when a callee failed (it has reported).
// The K-factors a stored model gives the element are usable; false after the message that names
// the element, the value and the rule.
bool KFactorsInRange(std::string_view memberName, std::span<const float, 3> kFactors);

void GatherObjectElementData(const ObjectDriverRoutines& routines, std::int32_t record, std::string_view name,
                             std::int32_t points, std::int32_t family, const ThicknessCorrection& correction,
                             ObjectElementData& data, std::int32_t& status);

}  // namespace kalbro::fatigue
