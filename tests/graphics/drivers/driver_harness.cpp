/*
 * Calls a driver entry directly, with the kernel's request area as the channel in both directions.
 * Open and Inquiry fill the exchange words and the command and call the entry with kind 4;
 * RawRequest fills the operation words and the count and calls it with kind 2. Request and Text
 * only build words for RawRequest, and Status is an Inquiry. The request area, the attributes and
 * the clock hook are shared by the whole process, so a reply has to be read before the next call.
 * The output lands in a per-process temporary folder, from which it is read back and cut into
 * parts or compared with golden files.
 */
#include "driver_harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "files/byte_stream.h"
#include "graphics/kernel/kernel_state.h"

namespace kalbro::graphics::drivers::testing {

namespace fs = std::filesystem;

// Keeps the bit pattern and doesn't convert the value: 1.0f becomes 0x3F800000, not 1.
W::W(float v) : word(std::bit_cast<std::int32_t>(v)) {}

namespace {

// The process id in the name keeps test programs running at the same time apart. The constructor
// clears what an earlier process with the same id may have left. The destructor uses the
// error_code overload because an exception there would end the program; setting KALBRO_KEEP_PLOTS
// keeps the folder for inspection.
struct Folder {
    std::string path;
    Folder() {
        path = (fs::temp_directory_path() / ("kalbro_drivers_" + std::to_string(::getpid()))).string();
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        if (std::getenv("KALBRO_KEEP_PLOTS") == nullptr) fs::remove_all(path, ignored);
    }
};

// tm_year counts from 1900 and tm_mon from 0, so 11 is December. timegm reads the fields as UTC
// whatever the local zone is.
std::time_t FixedClock() {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 27;
    tm.tm_hour = 4;
    tm.tm_min = 55;
    tm.tm_sec = 6;
    return ::timegm(&tm);
}

}  // namespace

std::string TempFolder() {
    // Created on the first call and removed when the program's static objects are destroyed.
    static Folder folder;
    return folder.path;
}

// A file that can't be opened gives an empty string, not an error, so a test that must tell the
// two apart needs Exists.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

bool Exists(const std::string& path) { return fs::exists(path); }

// The old folder is stored before the change. The current folder belongs to the whole process, so
// nested objects must end in reverse order.
InFolder::InFolder(const std::string& folder) : was_(fs::current_path().string()) { fs::current_path(folder); }
InFolder::~InFolder() { fs::current_path(was_); }

void FixClock() {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    files::byte_stream_hooks().clock = &FixedClock;
}

Driver::Driver(Entry entry, std::string name, std::vector<std::int32_t> options, bool useDescriptor,
               std::vector<std::string> texts)
    : entry_(entry), path_(TempFolder() + "/" + name), options_(std::move(options)), texts_(std::move(texts)) {
    FixClock();
    // Open reads ten option words by index, so a shorter list is padded with zeros here.
    options_.resize(10, 0);
    if (useDescriptor) {
        // The path is passed as one integer per character. The descriptor that comes back replaces
        // whatever the caller gave as option word 1.
        std::vector<std::int32_t> chars(path_.begin(), path_.end());
        descriptor_ = files::CioOpenPath(chars, static_cast<std::int64_t>(chars.size()));
        options_[0] = descriptor_;
    }
}

Driver::~Driver() {
    if (descriptor_ >= 0) files::CioCloseFd(descriptor_);
}

// Sets up the area as for a device of the given type: type 8 gives 8 * 256 + 2 = 2050 in word 3.
// The command 16 * 256 + 64 carries inquiry code 0. The option words go both to exchange words 7
// to 16 and to the kernel's attributes, and device texts left by an earlier Driver are cleared
// first.
void Driver::Open(std::int32_t type) {
    kernel::RequestArea& a = kernel::Requests();
    a.exchange.fill(0);
    a.Exchange(1) = 0;
    a.Exchange(3) = type * 256 + 2;
    for (int i = 0; i < 10; ++i) a.Exchange(7 + i) = options_[static_cast<std::size_t>(i)];
    kernel::AttributeState& at = kernel::Attributes();
    at.deviceTexts = {};
    for (std::size_t i = 0; i < texts_.size() && i < at.deviceTexts.size(); ++i) at.deviceTexts[i] = texts_[i];
    std::copy_n(options_.begin(), 10, at.options1.begin());
    a.command = 16 * 256 + 64;
    std::int32_t kind = 4;
    entry_(kind);
}

void Driver::RawRequest(std::int32_t word, std::vector<std::int32_t> words) {
    kernel::RequestArea& a = kernel::Requests();
    // Zeroed before the call so that a status seen afterwards belongs to this request.
    a.status = 0;
    a.Word(1) = word;
    for (std::size_t i = 0; i < words.size() && i < 119; ++i) a.words[i + 1] = words[i];
    // The count includes the operation word, hence the 1.
    a.count = static_cast<std::int32_t>(words.size()) + 1;
    std::int32_t kind = 2;
    entry_(kind);
}

void Driver::Request(std::int32_t cls, std::int32_t function, std::int32_t parameter, std::initializer_list<W> words) {
    std::vector<std::int32_t> w;
    for (const W& x : words) w.push_back(x.word);
    RawRequest(kernel::RequestWord(cls, function, parameter), w);
}

// Returns the shared area itself, not a copy, so the next inquiry overwrites the replies. Clearing
// the exchange words first means a word the driver doesn't answer reads as 0, unless the caller
// set it.
kernel::RequestArea& Driver::Inquiry(std::int32_t code, std::initializer_list<std::int32_t> words) {
    kernel::RequestArea& a = kernel::Requests();
    a.exchange.fill(0);
    int i = 1;
    for (const std::int32_t w : words) a.Exchange(i++) = w;
    a.command = 256 + 64 + code;
    std::int32_t kind = 4;
    entry_(kind);
    return a;
}

// The first character of a pair goes in the high byte: "AB" is 65 * 256 + 66 = 16706. An odd last
// character gets a zero low byte, and the request's parameter still gives the true number of
// characters.
void Driver::Text(std::string_view text) {
    std::vector<std::int32_t> words;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::int32_t first = static_cast<unsigned char>(text[i]);
        const std::int32_t second = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        words.push_back(first * 256 + second);
    }
    RawRequest(kernel::RequestWord(7, 1, static_cast<std::int32_t>(text.size())), words);
}

std::int32_t Driver::Status() { return Inquiry(3).Exchange(1); }

std::string Driver::Output() const { return ReadFile(path_); }

// A last line gives the same result with or without its newline, so equal line lists don't prove
// equal texts.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string From(const std::string& text, std::string_view marker) {
    std::size_t at = 0;
    while (at < text.size()) {
        // Compared only at line starts; a marker in the middle of a line is passed over. No match
        // gives an empty string.
        if (text.compare(at, marker.size(), marker) == 0) return text.substr(at);
        const std::size_t next = text.find('\n', at);
        if (next == std::string::npos) break;
        at = next + 1;
    }
    return {};
}

std::string PageBody(const std::string& text, int page) {
    const std::string start = "%%Page: ? " + std::to_string(page) + "\n";
    std::size_t at = text.find(start);
    if (at == std::string::npos) return {};
    // Skips three line ends: the page comment's own and those of the two set-up lines.
    for (int i = 0; i < 3; ++i) at = text.find('\n', at) + 1;
    const std::size_t end = text.find("PgEnd\n", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

void ExpectGolden(const std::string& name, const std::string& text) {
    const std::string path = std::string(KALBRO_TEST_DATA) + "/graphics/drivers/" + name;
    // Writing comes before the comparison, so a run that renews the file also reads it back and
    // checks it.
    if (const char* w = std::getenv("KALBRO_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1")
        WriteFile(path, text);
    ASSERT_TRUE(Exists(path)) << "no golden file " << path;
    const std::string want = ReadFile(path);
    if (want == text) return;
    const auto a = Lines(want), b = Lines(text);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "<none>", y = i < b.size() ? b[i] : "<none>";
        ASSERT_EQ(y, x) << name << " line " << i + 1;
    }
    // Reached when the bytes differ but Lines gave equal lists, as with a missing final newline.
    FAIL() << name << ": the bytes differ (line ends or the last line)";
}

}  // namespace kalbro::graphics::drivers::testing
