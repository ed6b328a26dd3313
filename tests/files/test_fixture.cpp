/*
 * Gives the file-layer tests one process-wide list of captured lines, a reset of the global state,
 * temporary folders and byte builders. Two hooks append to the list, one for DHS lines and one for
 * message text, and the line queries read it. A test calls reset_system before
 * open_toolkit_system, because the reset replaces the control block and with it the switches the
 * opening sets.
 */
#include "test_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "files/cd_array.h"
#include "files/cio.h"
#include "files/data_group_lookup.h"
#include "files/dhs_open.h"
#include "files/dhs_services.h"
#include "files/flush_trace.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"

namespace kalbro::files::test {

namespace {

void writer(I8 unit, std::string_view line) { captured().push_back({unit, std::string(line)}); }

// Lines shown through the message module come in as unit -1.
void message_entry(int, int, std::string_view text) { captured().push_back({-1, std::string(text)}); }

struct Cleanup {
    std::vector<std::string> dirs;
    ~Cleanup() {
        // A forked child inherits this object; without the check its exit would delete folders the
        // parent still uses.
        if (::getpid() != owner) return;
        for (const auto& d : dirs) {
            // The error_code form keeps a failed removal from throwing out of the destructor,
            // which would end the process.
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    }
    pid_t owner = ::getpid();
};

std::vector<std::string>& dirs() {
    static Cleanup c;
    return c.dirs;
}

}  // namespace

std::vector<CapturedLine>& captured() {
    static std::vector<CapturedLine> lines;
    return lines;
}

void capture_lines() {
    captured().clear();
    set_dhs_line_writer(&writer);
}

std::vector<std::string> lines_on(I8 unit) {
    std::vector<std::string> out;
    for (const auto& l : captured())
        if (l.unit == unit) out.push_back(l.text);
    return out;
}

bool has_line(std::string_view needle) { return count_lines(needle) > 0; }

// Counts lines, not occurrences: a line holding the needle twice adds one, and an empty needle
// matches each line.
int count_lines(std::string_view needle) {
    int n = 0;
    for (const auto& l : captured())
        if (l.text.find(needle) != std::string::npos) ++n;
    return n;
}

void dump_lines() {
    for (const auto& l : captured()) std::cerr << "[" << l.unit << "] " << l.text << "\n";
}

std::string temp_dir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalbro_files_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer that ends in a
    // null.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    // The fallback is not registered for cleanup, so the shared folder is never removed at exit.
    if (!::mkdtemp(buf.data())) return "/tmp";
    dirs().push_back(buf.data());
    return buf.data();
}

void reset_system() {
    cio_close_all();
    dhs() = DhsControl{};
    InstallDhsServices(DhsServicesDefaults());
    transfer_record() = TransferRecord{};
    cd_reset(0, 0);
    FDGR73_forget();
    // The second argument runs 1, 20, 39 and so on to 1882, in steps of 19.
    for (I8 k = 1; k <= 100; ++k) SWAPMD(-2, 19 * (k - 1) + 1);
    // Made once per process and kept across resets. Later temp_dir calls follow TMPDIR and so nest
    // inside it.
    static std::string scratch = temp_dir();
    ::setenv("TMPDIR", scratch.c_str(), 1);
    static bool messages = [] {
        support::SupportServices s = support::LineModeServices();
        s.AIMSGS = &message_entry;
        support::InstallSupportServices(s);
        support::MSGINI(6, 5, 2);
        return true;
    }();
    (void)messages;
    // Comes last, so lines captured during the steps above are dropped.
    capture_lines();
}

void open_toolkit_system(bool quiet) {
    // Set before OPEN00 so that the opening itself runs with these switches.
    if (quiet) {
        dhs().IPSWCD = dhs().IPSWMD = dhs().IPSWAL = dhs().IPSWSA = -1;
    }
    I8 nwr = 0;
    std::vector<I8> mnwsr;
    const std::vector<I8> mnws = {1, 1, 1, 1};
    const std::vector<I8> mcdfu = {10, 11};
    const std::vector<I8> mmdfu = {12, 13, 14, 15};
    const std::vector<I8> msfu;
    OPEN00(30, 4, 0, nwr, mnwsr, mnws, mcdfu, mmdfu, msfu);
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<unsigned char> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void put_le32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void put_be32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Appends exactly four bytes: "AB" gets two trailing blanks, and text past the fourth character is
// dropped.
void put_text(std::vector<unsigned char>& out, std::string_view four) {
    for (std::size_t i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(i < four.size() ? four[i] : ' '));
}

}  // namespace kalbro::files::test
