// Opening a results file of any kind for the application.  A direct-access
// file is opened for reading as it is; a formatted or unformatted sequential
// file is copied record by record into a scratch direct-access file, which
// then stands for it.
#include "interface_file/any_kind_open.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "files/dhs_control.h"
#include "files/md_transfer.h"
#include "files/source_words.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/sequential_read.h"
#include "interface_file/status_codes.h"
#include "interface_file/superelement_output.h"
#include "interface_file/writer_common.h"
#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::interface_file {

using files::dhs;

namespace {

constexpr std::size_t kCopyBuffer = 200000;

std::string upper_trimmed(std::string_view s) {
    std::string t(support::TrimBlankRight(s));
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return t;
}

int free_unit() {
    for (int u = 90; u >= 20; --u)
        if (!support::UnitIsConnected(u)) return u;
    return 0;
}

// Superelement references listed by the hierarchy records, depth first in
// preorder from reference 1 (a record's word 5 = 1 lists it; words 9 ...
// 8 + N are its children).
std::vector<int> hierarchy_list(const std::map<int, std::vector<float>>& h) {
    std::vector<int> list;
    if (h.empty()) return list;
    if (h.size() == 1) return {1};
    std::vector<int> stack{1};
    std::vector<char> seen(1, 0);
    std::map<int, bool> visited;
    while (!stack.empty() && list.size() < 100000) {
        const int ref = stack.back();
        stack.pop_back();
        if (visited[ref]) continue;
        visited[ref] = true;
        auto it = h.find(ref);
        if (it == h.end()) continue;
        const std::vector<float>& r = it->second;
        auto word = [&](std::size_t w) { return w >= 1 && w <= r.size() ? static_cast<int>(nint(r[w - 1])) : 0; };
        if (word(5) == 1) list.push_back(ref);
        const int n = std::clamp(word(8), 0, static_cast<int>(r.size()));
        for (int k = n; k >= 1; --k) {
            const int child = word(static_cast<std::size_t>(8 + k));
            if (child != 0) stack.push_back(child);
        }
    }
    return list;
}

std::string& failure_cause() {
    static std::string cause;
    return cause;
}

}  // namespace

const std::string& any_kind_failure() { return failure_cause(); }

std::string read_failure_cause(std::string_view path, int status) {
    // Words kept in the sequential file itself that it no longer gives as at the open.
    if (!files::LastSourceFailure().empty()) return files::LastSourceFailure();
    const files::ReadPastEnd& past = files::LastReadPastEnd();
    if (past.file != 0) {
        std::error_code ec;
        const std::uintmax_t bytes = std::filesystem::file_size(std::string(path), ec);
        const I8 ends = ec ? past.written : static_cast<I8>(bytes / 4);
        if (past.to > ends) {
            const std::string& record = failed_record();
            const std::string needs = record.empty() ? "its records need" : "record " + record + " needs";
            return "ends at word " + support::GroupedDigits(ends) + "; " + needs + " words to " +
                   support::GroupedDigits(past.to) + ": the file is truncated or damaged.";
        }
    }
    if (status == 0) return "cannot be read: the file is damaged.";
    return "cannot be read: " + std::string(support::TrimBlankRight(status_text(status))) + " The file is damaged.";
}

void forget_read_failure() {
    files::LastReadPastEnd() = files::ReadPastEnd{};
    files::LastSourceFailure().clear();
    forget_failed_record();
}

bool read_past_end_met() { return files::LastReadPastEnd().file != 0; }

void open_results_any_kind(int IFILE, std::string_view PREFIX, std::string_view NAME, std::string_view EXT,
                           std::string& STATUS) {
    const std::string ext = upper_trimmed(EXT);
    if (ext != ".VQU" && ext != ".VQF") {
        STATUS = "READ";
        OPEN73(IFILE, PREFIX, NAME, EXT, STATUS);
        return;
    }
    failure_cause().clear();
    const bool formatted = ext == ".VQF";
    const std::string kind = formatted ? "FORMATTED" : "UNFORMATTED";
    std::string path(512, ' ');
    support::UTFNAM(PREFIX, NAME, EXT, path);
    path = std::string(support::TrimBlankRight(path));

    const int unit = free_unit();
    if (unit == 0) {
        STATUS = "ERROR";
        return;
    }
    support::OpenSettings os;
    os.file = path;
    os.status = "OLD";
    os.form = formatted ? "FORMATTED" : "UNFORMATTED";
    os.read_only = true;
    if (support::UnitOpen(unit, os) != 0) {
        support::UnitClose(unit);
        STATUS = "ERROR";
        return;
    }
    std::string scratch = "SCRATCH";
    OPEN73(IFILE, "", "", "", scratch);
    if (scratch == "ERROR") {
        support::UnitClose(unit);
        STATUS = "ERROR";
        return;
    }
    int iu = unit, ou = IFILE, st = 0;
    GSEL73(iu, kind, ou, "TIRMAX", 0, st);
    auto release_sequential = [&] {
        int ru = -unit, none = 0, s2 = 0;
        GSEL73(ru, kind, none, "DEFAULT", 0, s2);
        support::UnitClose(unit);
    };
    auto failure = [&] {
        // The scratch file is given up: the entries it holds need not reach it.
        writer::drop_held_entries();
        release_sequential();
        // The scratch file goes with its headers and its file-table entry.
        RecordStore& s = store();
        for (int k = s.headers_in_use; k >= 1; --k)
            if (s.headers[static_cast<std::size_t>(k - 1)][IFTAB - 1] == IFILE) {
                s.headers[static_cast<std::size_t>(k - 1)].fill(0);
                s.names[static_cast<std::size_t>(k - 1)] = std::string(8, ' ');
            }
        while (s.headers_in_use > 0 && s.names[static_cast<std::size_t>(s.headers_in_use - 1)] == std::string(8, ' '))
            --s.headers_in_use;
        int none = 0, rf = -IFILE, s2 = 0;
        GSEL73(none, "DEFAULT", rf, "TIRMAX", 0, s2);
        dhs().IERR = 0;
        MACL02(IFILE);
        dhs().IERR = 0;
        chunk_table_reset();
        STATUS = "ERROR";
    };
    if (st < 0 || st == kUntextedFailure) return failure();
    // The words of an unformatted file's records stay in it: the scratch file keeps their areas
    // and pointer tables, and a read of the words takes them from the file (files/source_words.h).
    // The records whose words lie otherwise there are copied.
    // So do the numbers of a formatted file's records whose cards are plain cards of 72 columns
    // one after another: a read converts them from the cards as the open did.
    bool keeps_words = false;
    if (output_file() != nullptr && input_file() != nullptr) {
        const int fd = support::UnitDuplicateDescriptor(unit);
        keeps_words = formatted ? files::AttachCardSource(output_file()->unit, fd, path)
                                : files::AttachWordSource(output_file()->unit, fd, path, 4, 24 + 8);
    }
    // The pointer-table entries of the records are kept in memory while they are copied.
    if (output_file() != nullptr && output_is_direct()) writer::hold_entries(output_file()->unit);

    std::string last = "        ";  // the name of the last record copied
    auto failed = [&](const std::string& cause) {
        failure_cause() = cause;
        failure();
    };
    // The held pointer-table entries written to the scratch file (a superelement closed, the copy
    // done); false, with the failure said and its cause kept, when they cannot be.
    auto entries_written = [&](bool done) {
        const bool ok = done ? writer::release_held_entries() : writer::write_held_entries();
        if (!ok) {
            files::dhs_line("     Error writing to pointer table.");
            failure_cause() = "the scratch file that holds its pointer tables cannot be written";
        }
        return ok;
    };
    auto after = [&] {
        const std::string n(support::TrimBlankRight(last));
        return n.empty() ? std::string("before its first record") : "after record " + n;
    };
    std::vector<float> buf(kCopyBuffer);
    // The copy reads every record whole: none needs to stay for a partial read.
    if (FileEntry* in = input_file(); in != nullptr) in->seq.keeps_record = false;
    std::map<int, std::vector<float>> hierarchy;
    std::vector<int> refs;
    bool refs_fixed = false;
    int superelement = 0;
    bool pending = false;
    auto close_superelement = [&]() -> bool {
        if (!refs_fixed) {
            refs = hierarchy_list(hierarchy);
            refs_fixed = true;
        }
        ++superelement;
        const int ref = superelement <= static_cast<int>(refs.size()) ? refs[static_cast<std::size_t>(superelement - 1)]
                                                                      : superelement;
        int ps = 0;
        // The superelement's directory is written with its records' entries on the file.
        if (!entries_written(false)) return false;
        PSEL73(ref, ps);
        pending = false;
        return ps >= 0;
    };
    const bool runs_at_once = keeps_words && !formatted;
    for (long long guard = 0;; ++guard) {
        if (guard > 100000000) return failure();
        // A run of common records an unformatted input holds read ahead, read and stored at once.
        if (runs_at_once) {
            std::array<char, 8> run_name{};
            int rs = 0;
            const std::size_t run = copy_held_common_run(buf, run_name, rs, !refs_fixed);
            if (run > 0) {
                last.assign(run_name.data(), run_name.size());
                pending = true;
                guard += static_cast<long long>(run) - 1;
                if (rs < 0) return failure();
                continue;
            }
        }
        std::string name(8, ' ');
        int nw = 0, gs = 0;
        GREC73(name, nw, buf, static_cast<int>(buf.size()), gs);
        if (gs == kPrecisionChanged) continue;
        if (gs == kEndOfSuperelement) {
            if (!close_superelement()) return failure();
            continue;
        }
        if (gs == kEndOfFile) {
            if (pending && !close_superelement()) return failure();
            break;
        }
        // A physical end inside a superelement means the file was cut short:
        // its last records may be incomplete, so nothing of it is offered.
        if (gs == -kEndOfFile) {
            if (pending) return failed("it ends inside a superelement, " + after() + ": the file is truncated");
            break;
        }
        if (gs < 0)
            return failed("a card " + after() + " cannot be read (" +
                          std::string(support::TrimBlankRight(status_text(gs))) + ")");
        if (gs == kGroupLongerThanBuffer) return failed("record " + name8(name) + " is longer than any record");
        if (nw <= 0) continue;
        last = name;
        // The name's first eight characters, as name8 takes them, without a string per record.
        if (!refs_fixed && nw >= 2 && name.size() >= 8 && std::memcmp(name.data(), "HIERARCH", 8) == 0)
            hierarchy[static_cast<int>(nint(buf[1]))] = std::vector<float>(buf.begin(), buf.begin() + nw);
        int maxw = nw, ps = 0;
        const std::int64_t place = keeps_words ? input_file()->seq.place : -1;
        PRES73(name, nw, std::span<float>(buf.data(), static_cast<std::size_t>(nw)), maxw, place, ps);
        if (ps < 0) return failure();
        pending = true;
    }
    if (!entries_written(true)) return failure();
    release_sequential();
    int in = IFILE, out = IFILE, ds = 0;
    GSEL73(in, "TIRMAX", out, "TIRMAX", 0, ds);
    if (ds < 0 || ds == kUntextedFailure) return failure();
    STATUS = ds == 0 ? "RESULTS" : "EMPTY";
}

}  // namespace kalbro::interface_file
