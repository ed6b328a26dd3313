// The package state of the graphics kernel: the entry state of the frame (cleared by ZOPL), and
// one block of state per group of routines (report settings, attributes, transformations,
// segments, devices), all reset by the first-call initialisation. One instance of each; the
// kernel runs on one thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kalbro::graphics::kernel {

// 4 x 4 matrix stored by columns: element (i, j) at position (j - 1) * 4 + i - 1.
using Matrix = std::array<float, 16>;
using Point4 = std::array<float, 4>;
// Error record: error number, routine, argument, severity, call number, value, version.
using ErrorRecord = std::array<std::int32_t, 7>;

inline constexpr std::int32_t kVersion = 9408;
inline constexpr std::int32_t kMessageFileUnit = 12;

// The levels of the diagram and surface routines active at the moment (read and written by the
// diagram level through this header): depth 0 to 5, their routine numbers, and the call number of
// the outermost one.
struct LevelStack {
    std::int32_t depth = 0;
    std::array<std::int32_t, 5> routines{};
    std::int32_t outermostCall = 0;
};

struct EntryState {
    std::int32_t initialised = 0;
    std::int32_t callCounter = 0;
    std::int32_t routine = 0;
    std::int32_t argument = 0;
    std::int32_t lastError = 0;
    LevelStack levels;
};
EntryState& Entry();

struct ReportState {
    std::int32_t form = 0;      // 0 short, 1 long
    std::int32_t userFile = 0;  // user message file switch
    std::string userFileName;
    std::int32_t messageUnit = kMessageFileUnit;
    std::int32_t userReportUnit = 0;
    ErrorRecord record{};
    bool closingDown = false;
};

struct AttributeState {
    std::array<float, 3> userPosition{};
    Point4 position{0.0f, 0.0f, 0.0f, 1.0f};  // homogeneous, after the modelling transformation
    bool resendPosition = true;
    std::int32_t lastLineCode = 1;
    std::int32_t lineWidth = 10;  // tenths
    std::int32_t colourIndex = 1;
    float markerSize = 0.0f;
    bool markerSizePending = false;
    std::int32_t escape = 42;
    float charWidth = 0.0125f, charHeight = 0.025f;
    std::int32_t sizesSet = 0;
    float proportionX = 0.7f, proportionY = 0.5f;
    float angle = 0.0f, sine = 0.0f, cosine = 1.0f;
    float justifyX = 0.0f, justifyY = 0.0f;
    bool justifyPending = false, proportionPending = false, fontPending = false;
    std::int32_t softwareChars = 1;
    std::int32_t font = 0, fontType = 0;
    std::int32_t clipping = 0;
    std::array<std::int32_t, 20> options1{}, options2{};
    std::array<std::string, 10> deviceTexts;
    std::int64_t parentWindow = 0;
    std::array<std::int32_t, 128> charCodes{};
};

struct TransformState {
    Matrix m{};
    std::int32_t active = 0;
    std::int32_t mode = 0;
    Matrix work{};
    std::int32_t depth = 0;
    std::array<Matrix, 10> stack{};
    std::array<std::int32_t, 10> stackActive{};
    std::int32_t packedModes = 0;
    std::int32_t windowDimension = 0;
    std::array<float, 3> windowMin{0, 0, 0}, windowMax{1, 1, 1}, windowSize{1, 1, 1}, windowCentre{0.5f, 0.5f, 0.5f};
    float epsilon = 1.0e-6f;
    std::int32_t viewportAxes = 0;
    std::array<float, 3> viewportSize{1, 1, 1}, viewportCentre{0.5f, 0.5f, 0.5f};
    Matrix inverse{};
    bool inverseKept = false;
};

struct SegmentState {
    std::int32_t openId = 0;
    std::int32_t noPictureReported = -1;  // -1 not yet reported
    std::int32_t retain = 0;
    std::int32_t pickDepth = 0;
    std::int32_t storageMode = 0;
    std::int32_t chainHead = 0;      // buffer handle
    std::int32_t currentBuffer = 0;  // buffer handle
    std::int32_t openRecord = 0;     // position in the current buffer
    std::int32_t openRoom = 0;       // words that still fit
    bool send = true, storeOnly = false, storeAndSend = false;
};

struct DeviceRecord {
    std::int32_t kind = 0;
    std::int32_t second = 0;
    std::int32_t flags = 0;
    std::int32_t patternLimit = 0;
    std::int32_t hatchLimit = 0;
    std::int32_t window = 1;
    std::array<std::int32_t, 8> penMap{};
    std::array<std::int32_t, 8> hatchDefined{}, patternDefined{};
};

struct DeviceState {
    std::array<std::int32_t, 4> entries{};  // driver slot of each open device, 0 free
    std::array<DeviceRecord, 4> records{};
    std::int32_t currentEntry = 0;  // 0 none (not reported), -1 none (reported)
    std::int32_t currentType = -1;
    std::int32_t background = -1;
};

ReportState& Report();
AttributeState& Attributes();
TransformState& Transform();
SegmentState& Segments();
DeviceState& Devices();

// The record of the current device (a record of zeros when none is current).
DeviceRecord& CurrentRecord();

// Resets every block but the entry state to its first-call values.
void ResetPackageState();
// Sets m to the identity.
void GIDMAT(std::span<float, 16> m);

}  // namespace kalbro::graphics::kernel
