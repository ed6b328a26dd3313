/*
 * Gives the database tests a recorded message log, a private working directory, word access to
 * file images and a reset kernel. Once FreshKernel has installed the sink, the message entry calls
 * SinkAimsgs, which appends to one static list that the MessageSink queries read. That list is
 * shared by the whole process, so a test clears it to judge just its own messages.
 */
#include "database_test_support.h"

#include <fstream>
#include <random>
#include <unistd.h>

#include "database/database_kernel.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::database::testing {

namespace {
std::vector<std::string>& Store() {
    static std::vector<std::string> lines;
    return lines;
}

// Keeps text sent with code -1 and drops the rest. The first character is cut, so "*ABC  " is
// stored as "ABC"; a text of one character or none becomes an empty line.
void SinkAimsgs(int code, int /*kind*/, std::string_view text) {
    if (code != -1) return;
    std::string line(text.size() > 1 ? text.substr(1) : std::string_view{});
    while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) line.pop_back();
    Store().push_back(line);
}
}  // namespace

void MessageSink::Install() {
    support::SupportServices services = support::LineModeServices();
    services.AIMSGS = &SinkAimsgs;
    support::InstallSupportServices(services);
}

void MessageSink::Clear() { Store().clear(); }

const std::vector<std::string>& MessageSink::Lines() { return Store(); }

std::string MessageSink::Text() {
    std::string all;
    for (const std::string& l : Store()) all += l + "\n";
    return all;
}

bool MessageSink::Has(const std::string& line) {
    for (const std::string& l : Store()) {
        if (l == line) return true;
    }
    return false;
}

TempDir::TempDir() {
    // Static, so directories made by one process take successive draws, while the process id
    // separates parallel runs.
    static std::mt19937_64 random{static_cast<std::uint64_t>(::getpid()) * 7919u + 17u};
    previous_ = std::filesystem::current_path();
    path_ = std::filesystem::temp_directory_path() /
            ("kalbro_db_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Leave the directory before deleting it. The error_code overloads keep a failed clean-up from
    // throwing out of the destructor.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

std::vector<unsigned char> ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::int32_t FileWord(const std::vector<unsigned char>& bytes, std::int64_t word) {
    // Word 28 starts at byte 108, lowest byte first. A word not wholly inside the image reads as
    // 0.
    const std::size_t at = static_cast<std::size_t>(4 * (word - 1));
    if (at + 4 > bytes.size()) return 0;
    const std::uint32_t v =
        bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    return static_cast<std::int32_t>(v);
}

void SetFileWord(std::vector<unsigned char>& bytes, std::int64_t word, std::int32_t value) {
    // The word must already lie inside the vector, which is not extended here.
    const std::size_t at = static_cast<std::size_t>(4 * (word - 1));
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

void FreshKernel() {
    support::UnitLayerReset();
    DatabaseReset();
    MessageSink::Install();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    // Last, so that lines shown by the set-up calls above do not count as the test's own.
    MessageSink::Clear();
}

}  // namespace kalbro::database::testing
