// Data buffers: named lists of keyed, typed values.
//
// Every value that passes between the environment and the application routines travels in a
// data buffer (above all the exchange buffer "KovaXi", exchange_buffer.h). A buffer holds entries
// of eight types; keys are unique within a buffer and keep the order in which they were first
// put. One buffer is current; the first operation of any kind creates the buffer "DEFAULT" when
// none is current.
//
// Failures: each failing operation returns its data-buffer status, records it with severity 2
// in the interface status word (module "DATABUF") and leaves one message in the message buffer,
// which the caller then issues or drops (KxAiStatus does this for the exchange buffer).
//   0 ok, -1 key not found, -2 entry holds another type, -3 index outside the vector,
//   -4 text cut to the caller's field, -5 vector texts cut, -11 file not writable,
//   -99 out of memory.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::ui {

// Entry type codes.
inline constexpr int kBfInt = 1;  // INT: one 32-bit integer
inline constexpr int kBfIvc = 2;  // IVC: vector of 32-bit integers
inline constexpr int kBfRea = 3;  // REA: one 32-bit float
inline constexpr int kBfRvc = 4;  // RVC: vector of 32-bit floats
inline constexpr int kBfDbl = 5;  // DBL: one 64-bit float
inline constexpr int kBfDvc = 6;  // DVC: vector of 64-bit floats
inline constexpr int kBfTxt = 7;  // TXT: one text (may be absent)
inline constexpr int kBfTvc = 8;  // TVC: vector of texts (elements may be absent)

// Data-buffer statuses.
inline constexpr int kBfOk = 0;
inline constexpr int kBfNotFound = -1;
inline constexpr int kBfWrongType = -2;
inline constexpr int kBfBadIndex = -3;
inline constexpr int kBfTextCut = -4;
inline constexpr int kBfVectorTextsCut = -5;
inline constexpr int kBfNoWrite = -11;
inline constexpr int kBfNoMemory = -99;

// A text value that may be absent.
using BfText = std::optional<std::string>;

struct BfEntry {
    std::string key;
    int type = 0;
    int count = 0;  // 1 for a scalar holding a value, n for a vector, 0 for an emptied vector
    std::int32_t intValue = 0;
    float reaValue = 0.0f;
    double dblValue = 0.0;
    BfText text;
    std::vector<std::int32_t> ints;
    std::vector<float> reals;
    std::vector<double> doubles;
    std::vector<BfText> texts;
};

struct BfBuffer {
    std::string name;
    std::list<BfEntry> entries;  // list: entry addresses stay valid while others come and go
    std::list<BfEntry>::iterator cursor;
    bool cursorValid = false;
    bool caseSensitive = false;
};

// State block of the data buffers.
struct DataBufferState {
    std::list<BfBuffer> buffers;  // creation order
    BfBuffer* current = nullptr;
    // Date (DD-MMM-YYYY) and time (HH:MM:SS) written into the exchange format; empty uses the
    // clock of the support library. Tests set them to get a fixed header.
    std::string fixedDate;
    std::string fixedTime;
};
DataBufferState& DataBuffers();

// Buffers.
BfBuffer* BfAppendBuffer(std::string_view name);
void BfSelectBuffer(std::string_view name);
void BfSetCaseSensitive(int flag);
void BfClearBuffer();
// The current buffer (created as "DEFAULT" when none is current).
BfBuffer* BfCurrentBuffer();

// Entries of the current buffer.
BfEntry* BfFindEntry(std::string_view key);
BfEntry* BfAppendEntry(std::string_view key, int type);
void BfDeleteEntry(BfEntry* entry);
void BfDelete(std::string_view key);
int BfGetCount(std::string_view key);
int BfGetTextLen(std::string_view key);
std::optional<std::string> BfGetTypeText(std::string_view key);
std::optional<std::string> BfTypeText(int code);
// Walk of the current buffer; false at the end.
bool BfFirstEntry(std::string_view& key, int& type);
bool BfNextEntry(std::string_view& key, int& type);

// Typed access; each returns the data-buffer status.
int BfGetInt(std::string_view key, std::int32_t& value);
int BfGetRea(std::string_view key, float& value);
int BfGetDbl(std::string_view key, double& value);
int BfGetTxt(std::string_view key, BfText& text);
// Vector reads from the zero-based first index, at most max values when max is positive.
int BfGetIvc(std::string_view key, int max, int first, int& count, std::vector<std::int32_t>& values);
int BfGetRvc(std::string_view key, int max, int first, int& count, std::vector<float>& values);
int BfGetDvc(std::string_view key, int max, int first, int& count, std::vector<double>& values);
int BfGetTvc(std::string_view key, int max, int first, int& count, std::vector<BfText>& texts);
int BfGetTv1(std::string_view key, int index, BfText& text);

int BfPutInt(std::string_view key, std::int32_t value);
int BfPutRea(std::string_view key, float value);
int BfPutDbl(std::string_view key, double value);
int BfPutTxt(std::string_view key, const BfText& text);
int BfPutIvc(std::string_view key, int n, std::span<const std::int32_t> values);
int BfPutRvc(std::string_view key, int n, std::span<const float> values);
int BfPutDvc(std::string_view key, int n, std::span<const double> values);
int BfPutTvc(std::string_view key, int n, std::span<const BfText> texts);

// Text output of the current buffer: the exchange format (file created anew) and the listing
// format (appended when append is nonzero). No path writes to standard output. Status 0 or -11.
int BfBufWrite(const std::string* path);
int BfBufDump(const std::string* path, int append);

// Application entries: keys and texts are blank-padded fields, vector indexes count from 1.
// Each returns the data-buffer status it recorded (0 when none).
int BFGNVL(std::string_view key, std::int32_t& count);
int BFGTLN(std::string_view key, std::int32_t& length);
int BFGTXT(std::string_view key, std::span<char> text);
int BFGTV1(std::string_view key, std::int32_t index, std::span<char> text);
// texts: max elements of elementLength characters each, one after the other.
int BFGTVC(std::string_view key, std::int32_t max, std::int32_t first, std::int32_t& count, std::span<char> texts,
           int elementLength);
int BFPTXT(std::string_view key, std::string_view text);
int BFPTVC(std::string_view key, std::int32_t n, std::span<const char> texts, int elementLength);
int BFGINT(std::string_view key, std::int32_t& value);
int BFGREA(std::string_view key, float& value);
int BFGDBL(std::string_view key, double& value);
int BFGIVC(std::string_view key, std::int32_t max, std::int32_t first, std::int32_t& count,
           std::span<std::int32_t> values);
int BFGRVC(std::string_view key, std::int32_t max, std::int32_t first, std::int32_t& count, std::span<float> values);
int BFPINT(std::string_view key, std::int32_t value);
int BFPREA(std::string_view key, float value);
int BFPDBL(std::string_view key, double value);
int BFPIVC(std::string_view key, std::int32_t n, std::span<const std::int32_t> values);
int BFPRVC(std::string_view key, std::int32_t n, std::span<const float> values);

}  // namespace kalbro::ui
