// The text files of one WAMIT run: opening a file of the run, reading its lines of numbers,
// and the three-line transfer messages of the readers.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kalbro::response_statistics::wamit {

// Longest full file name (prefix, run name and extension) the conversion opens; a longer one
// is refused rather than cut, so that no other file is opened in its place.
inline constexpr std::size_t kLongestFileName = 72;

// Full name of a file of the run: prefix + name + extension, blanks trimmed.
std::string RunFileName(std::string_view prefix, std::string_view name, std::string_view extension);

// Opens a file of the run on the unit ("OLD", "FORMATTED"). False when it does not open, or
// when its full name is longer than kLongestFileName (then a level-2 message names the file).
bool OpenRunFile(int unit, std::string_view prefix, std::string_view name, std::string_view extension);
// Closes the unit when it is connected.
void CloseRunFile(int unit);

// Reading status of one line of numbers.
enum class LineRead { kRead, kEnd, kShort, kBad };

// Reads the next line that is not blank and takes the first values.size() numbers of it,
// list-directed (blanks or commas between values; further values on the line are passed
// over). kEnd at the end of the file, kShort when the line holds fewer numbers (`found` then
// tells how many were read), kBad when a value is not a number.
LineRead ReadNumbers(int unit, std::span<double> values, int* found = nullptr);

// Mode number of a value read as a number: the nearest integer; false when the value is not
// a whole number.
bool ModeNumber(double value, int& mode);

// Highest mode number the readers take (50 bodies of six modes).
inline constexpr int kHighestMode = 300;

// What every reader is handed besides its files: the two matching tolerances (radians and
// rad/s), the gravity and the current velocity.
struct ReaderSettings {
    float headingTolerance = 0.0F;
    float frequencyTolerance = 0.0F;
    float gravity = 9.81F;
    float currentX = 0.0F;
    float currentY = 0.0F;
};

// Stores a record on the current output file; the store status.
int StoreRecord(std::string_view name, std::span<float> record);
// Deletes the record of the keys on the current output file, if there is one.
void DeleteRecord(std::string_view name, std::span<const int> keys);

// Issues at level 2 the lines "Error detected when transferring", the given middle lines and
// "The operation has been aborted.".
void TransferAborted(std::initializer_list<std::string_view> middle);

}  // namespace kalbro::response_statistics::wamit
