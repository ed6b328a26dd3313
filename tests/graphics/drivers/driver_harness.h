// The drivers' unit-test entry: a driver entry called directly with hand-built request words in
// the kernel's request area, its output written to a file of the test's own and read back; the
// clock of the header fixed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/plot_readers.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/request_dispatch.h"

namespace kalbro::graphics::drivers::testing {

using Entry = kernel::DriverEntry;

// A word of a request: an integer or a real.
struct W {
    std::int32_t word;
    W(int v) : word(v) {}                      // NOLINT(google-explicit-constructor)
    W(float v);                                // NOLINT(google-explicit-constructor)
    W(double v) : W(static_cast<float>(v)) {}  // NOLINT(google-explicit-constructor)
};

// A fresh temporary folder of the test program (removed at exit).
std::string TempFolder();
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
bool Exists(const std::string& path);

// Works in a folder for its lifetime (device texts hold 40 characters: names relative to it).
class InFolder {
public:
    explicit InFolder(const std::string& folder);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::string was_;
};

// Fixes the clock of the header at Sun Dec 27 04:55:06 2026 (local time is UTC in the tests).
void FixClock();

class Driver {
public:
    // A driver with its output in a fresh file (option word 1 = its descriptor, unless
    // useDescriptor is false) and the other option words as given (words 2 to 10).
    Driver(Entry entry, std::string name, std::vector<std::int32_t> options = {}, bool useDescriptor = true,
           std::vector<std::string> texts = {});
    ~Driver();
    // Opens the device: inquiry code 0 with the set-up words of a device of the type.
    void Open(std::int32_t type);
    // One drawing request: the operation word and the words after it.
    void Request(std::int32_t cls, std::int32_t function, std::int32_t parameter, std::initializer_list<W> words = {});
    // A request with its operation word as given (class 10 and class 12 function 1 read it whole).
    void RawRequest(std::int32_t word, std::vector<std::int32_t> words = {});
    // An inquiry: code and inquiry words 1 ...; the area afterwards.
    kernel::RequestArea& Inquiry(std::int32_t code, std::initializer_list<std::int32_t> words = {});
    // Text of characters two to a word.
    void Text(std::string_view text);
    void MoveTo(float x, float y) { Request(5, 1, 0, {x, y}); }
    void LineTo(float x, float y) { Request(5, 3, 0, {x, y}); }
    void Point5(float x, float y) { Request(5, 5, 0, {x, y}); }
    void Point9(float x, float y) { Request(5, 9, 0, {x, y}); }
    // Picture (group) begin and end.
    void Begin(std::int32_t id = 1) { RawRequest(10 + 16 * id); }
    void End() { RawRequest(10); }
    std::int32_t Status();
    // The output so far (the file's bytes).
    std::string Output() const;
    const std::string& Path() const { return path_; }
    std::int32_t Descriptor() const { return descriptor_; }

private:
    Entry entry_;
    std::string path_;
    int descriptor_ = -1;
    std::vector<std::int32_t> options_;
    std::vector<std::string> texts_;
};

// The lines of a text.
std::vector<std::string> Lines(const std::string& text);
// The part of a text after the first line that starts with the marker (the marker's line
// included), up to the end.
std::string From(const std::string& text, std::string_view marker);
// The body of a PostScript page: the lines after "%%Page: ? n" and its two set-up lines, up to
// the next "PgEnd".
std::string PageBody(const std::string& text, int page = 1);

// Golden files of the drivers: tests/data/graphics/drivers/<name>; KALBRO_WRITE_GOLDEN=1 writes
// them anew.
void ExpectGolden(const std::string& name, const std::string& text);

// The independent readers (tests/common/plot_readers.h).
using testing_support::ExpectGhostscriptReads;
using testing_support::ExpectSvgReaders;
using testing_support::HaveTool;
using testing_support::RunTool;
using testing_support::ToolRun;

}  // namespace kalbro::graphics::drivers::testing
