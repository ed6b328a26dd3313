/*
 * Builds small results files from records held in memory, writes them through the file layer, and
 * gives tests what they need to open, check and alter them. Callers fill a VqnBuilder with groups
 * of records by key, and its write lays down the records, then the pointer tables that address
 * them, then the superelement directories and the chain that leads to those. While writing it
 * marks what kind of data the words hold, and swapped_copy needs these marks to turn the bytes
 * into the other byte order. Printed lines and issued messages are collected in two process-wide
 * lists that reset_all empties. The file layer and toolkit keep global state, so reset_all comes
 * before start_toolkit and before a new scenario.
 */
#include "results_file_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/allocation.h"
#include "files/cd_array.h"
#include "files/cio.h"
#include "files/data_group_lookup.h"
#include "files/dhs_open.h"
#include "files/dhs_services.h"
#include "files/flush_trace.h"
#include "files/md_open.h"
#include "files/md_transfer.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/scratch_timing.h"
#include "interface_file/services.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::interface_file::test {

namespace {

void writer(I8, std::string_view line) { lines().push_back(std::string(line)); }
void message_entry(int, int, std::string_view text) { messages().push_back(std::string(text)); }

// Removes the scratch folders when the process ends. A forked child that exits normally runs this
// destructor too, so the process id is compared first; otherwise the child would delete folders
// its parent still uses. The error code keeps a failed removal from throwing out of a destructor.
struct Cleanup {
    std::vector<std::string> dirs;
    pid_t owner = ::getpid();
    ~Cleanup() {
        if (::getpid() != owner) return;
        for (const auto& d : dirs) {
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    }
};

Cleanup& cleanup() {
    static Cleanup c;
    return c;
}

// Packs up to four characters with the first in the lowest byte and blanks behind a short text:
// "AB" gives 0x20204241.
std::int32_t text_word_of(std::string_view four) {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i)
        w |= static_cast<std::uint32_t>(static_cast<unsigned char>(
                 i < static_cast<int>(four.size()) ? four[static_cast<std::size_t>(i)] : ' '))
             << (8 * i);
    return static_cast<std::int32_t>(w);
}

// Unit and address are taken by value, so the caller's variables stay as they are whatever the
// call does with its arguments.
void write_words(I8 f, I8 p, const std::vector<std::int32_t>& w) { files::MAWS02(f, p, static_cast<I8>(w.size()), w); }

// Gives one 8-word control record: a text head (3 words, 8 characters, so 3 + 256 * 8 = 2051), two
// name words and five body words. The callers put 5 first in the body, its length counting itself,
// so a reader steps 3 + 5 = 8 words to the next record.
std::vector<std::int32_t> control(std::string_view kind, std::array<std::int32_t, 5> body) {
    std::vector<std::int32_t> w = {static_cast<std::int32_t>(3 + 256 * 8), text_word_of(kind.substr(0, 4)),
                                   text_word_of(kind.size() > 4 ? kind.substr(4) : "    ")};
    for (std::int32_t v : body) w.push_back(v);
    return w;
}

}  // namespace

std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
}
std::vector<std::string>& messages() {
    static std::vector<std::string> m;
    return m;
}

// Counts lines, not places: a line that holds the text twice counts once.
int count_lines(std::string_view needle) {
    int n = 0;
    for (const auto& l : lines())
        if (l.find(needle) != std::string::npos) ++n;
    return n;
}
bool has_line(std::string_view needle) { return count_lines(needle) > 0; }
bool has_message(std::string_view needle) {
    for (const auto& l : messages())
        if (l.find(needle) != std::string::npos) return true;
    return false;
}
std::string dump() {
    std::ostringstream o;
    for (const auto& l : lines()) o << "[" << l << "]\n";
    for (const auto& l : messages()) o << "{" << l << "}\n";
    return o.str();
}

// mkdtemp writes the chosen name over the X characters, hence the writable, null-terminated copy.
// When it fails the result is "/tmp" itself, which is not registered, so the cleanup never removes
// it.
std::string temp_dir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalbro_vq_XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) return "/tmp";
    cleanup().dirs.push_back(buf.data());
    return buf.data();
}

// Files are closed first, while the control data that describes them is still in place; only then
// is that data replaced.
void reset_all() {
    files::cio_close_all();
    files::dhs() = files::DhsControl{};
    files::InstallDhsServices(files::DhsServicesDefaults());
    files::transfer_record() = files::TransferRecord{};
    files::cd_reset(0, 0);
    files::FDGR73_forget();
    // The second argument runs 1, 20, 39 and so on up to 1882: 100 starts, 19 apart.
    for (I8 k = 1; k <= 100; ++k) files::SWAPMD(-2, 19 * (k - 1) + 1);
    record_store_reset();
    toolkit_reset();
    timing_reset();
    // One scratch folder serves the whole process; it is made on the first reset, and later resets
    // point TMPDIR at the same one.
    static std::string scratch = temp_dir();
    ::setenv("TMPDIR", scratch.c_str(), 1);
    // The support services are installed once per process. Messages go to message_entry from then
    // on, so has_message finds them without further setup.
    static bool once = [] {
        support::SupportServices s = support::LineModeServices();
        s.AIMSGS = &message_entry;
        s.WINDUP = &WINDUP;
        support::InstallSupportServices(s);
        support::MSGINI(6, 5, 2);
        return true;
    }();
    (void)once;
    // Emptied after the steps above, so that anything those steps printed or issued is not taken
    // for output of the test.
    lines().clear();
    messages().clear();
    files::set_dhs_line_writer(&writer);
}

int start_toolkit() {
    std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
    int host = 0, lc = 0;
    support::UTHOST(inst, proc, os, host, lc);
    int ncda = 10;
    const std::int64_t ctrl[2] = {10, 11};
    std::int64_t units[4] = {12, 13, 14, 15};
    // The status variable carries the host code into VQFTOL and the toolkit's answer out of it.
    int st = host;
    VQFTOL(6, -1, ncda, ctrl, 4, units, st);
    // Set again after the start, so the lines are captured whatever writer the start left
    // installed.
    files::set_dhs_line_writer(&writer);
    return st;
}

// Gives the bit patterns of single-precision values. With length set, the first value is
// overwritten by the word count, so callers pass 0 there: {0, 1, 1.5} becomes 3.0, 1.0, 1.5.
std::vector<std::uint32_t> words(std::vector<float> v, bool length) {
    if (length && !v.empty()) v[0] = static_cast<float>(v.size());
    std::vector<std::uint32_t> w;
    for (float f : v) w.push_back(std::bit_cast<std::uint32_t>(f));
    return w;
}

// The head word holds the group's word count, itself included, in its low byte and the character
// count above it. For 72 characters that is 75 / 4 + 1 = 19 words and a head of 19 + 256 * 72 =
// 18451. The count must stay below 256 to fit the low byte.
std::vector<std::uint32_t> text_words(std::string_view text) {
    const std::uint32_t chars = static_cast<std::uint32_t>(text.size());
    const std::uint32_t nw = (chars + 3) / 4 + 1;
    std::vector<std::uint32_t> w = {nw + 256 * chars};
    std::string t(text);
    t.resize(4 * (nw - 1), ' ');
    for (std::size_t i = 0; i < t.size(); i += 4)
        w.push_back(static_cast<std::uint32_t>(text_word_of(std::string_view(t).substr(i, 4))));
    return w;
}

// The name is padded or cut to 8 characters. The last digit of the code is the number of keys: 221
// has one, 22 has two and 40 has none. The groups are held by pointer, so the returned reference
// stays good while more groups are added.
Group& VqnBuilder::group(std::string name, int code, std::array<I8, 3> dims, std::array<I8, 3> highest, bool expanded) {
    auto g = std::make_unique<Group>();
    g->name = name;
    g->name.resize(8, ' ');
    g->code = code;
    g->keys = code % 10;
    g->dims = dims;
    g->highest = highest;
    g->expanded = expanded;
    groups.push_back(std::move(g));
    return *groups.back();
}

// Records under the same keys are kept in the order added; the first one becomes the head of the
// chain when the group is linked. Key places beyond the group's key count are not used for the
// table position.
void VqnBuilder::add(Group& g, std::array<int, 3> keys, std::vector<std::uint32_t> record) {
    g.bits[keys].push_back(std::move(record));
}

// The first value is overwritten with the count, so the record must hold at least one value.
void VqnBuilder::add8(Group& g, std::array<int, 3> keys, std::vector<double> record) {
    record[0] = static_cast<double>(record.size());
    g.values[keys].push_back(std::move(record));
}

// The groups must belong to this builder, because write takes their header addresses for the
// directory. The 0 is the directory address until write sets it.
void VqnBuilder::superelement(int reference, std::vector<Group*> list) {
    superelements.push_back({reference, list, 0});
}

// Takes the position in the list, from 0, not the superelement's reference number. The map's names
// are the padded ones, and of two groups with one name the later stays.
std::map<std::string, Group*> VqnBuilder::by_name(int se_index) const {
    std::map<std::string, Group*> m;
    for (Group* g : superelements[static_cast<std::size_t>(se_index)].groups) m[g->name] = g;
    return m;
}

namespace {

// A group without keys is sized as one with a single key, by its first dimension.
I8 table_size(const Group& g) {
    if (g.keys <= 1) return g.dims[0];
    if (g.keys == 2) return g.dims[0] * g.dims[1];
    return g.dims[0] * g.dims[1] * g.dims[2];
}

// Positions count from 1 and the last key runs fastest. With dimensions 3 x 5 the keys (2, 3) give
// (2 - 1) * 5 + 3 = 8; with 2 x 2 x 3 the keys (2, 1, 3) give (1 * 2 + 0) * 3 + 3 = 9.
I8 entry_index(const Group& g, const std::array<int, 3>& k) {
    if (g.keys <= 1) return k[0];
    if (g.keys == 2) return (k[0] - 1) * g.dims[1] + k[1];
    return ((k[0] - 1) * g.dims[1] + (k[1] - 1)) * g.dims[2] + k[2];
}

// Writes a pointer-table header record with its table; returns its address.
I8 write_header_record(I8 f, Group& g, const std::vector<std::pair<I8, I8>>& entries, I8 word0, VqnBuilder& b) {
    // The number of header words after the name, this one included: 5 when the limits fit one word
    // each, plus a further pair for the second and the third key when they are stored expanded.
    const I8 H = g.keys <= 1 || !g.expanded ? 5 : (g.keys == 2 ? 7 : 9);
    const I8 size = table_size(g);
    I8 file = f;
    // Three name words, the header words, the word before the table and the table, all as 8-byte
    // words.
    const I8 addr = files::IAMI03(file, 3 + 1 + H + size);
    std::vector<I8> w;
    const auto name = text_words(g.name);
    for (std::uint32_t v : name) w.push_back(static_cast<std::int32_t>(v));
    I8 packed_high = g.highest[0], packed_dims = g.dims[0];
    if (g.keys == 2 && !g.expanded) {
        // Two keys share one word: highest keys 3 and 4 give 300004. The second must stay below
        // 100000 or it would run into the first.
        packed_high = g.highest[0] * 100000 + g.highest[1];
        packed_dims = g.dims[0] * 100000 + g.dims[1];
    } else if (g.keys == 3 && !g.expanded) {
        // Three keys share one word in steps of 1000: 2, 2, 3 gives 2002003, so the second and
        // third must stay below 1000.
        packed_high = g.highest[0] * 1000000 + g.highest[1] * 1000 + g.highest[2];
        packed_dims = g.dims[0] * 1000000 + g.dims[1] * 1000 + g.dims[2];
    }
    // This addresses the word just before the table, so the entry at position n lies at B + n
    // without a correction.
    const I8 B = addr + 3 + H;
    w.insert(w.end(), {H, static_cast<I8>(g.code), B, packed_high, packed_dims});
    if (H >= 7) w.insert(w.end(), {g.highest[1], g.dims[1]});
    if (H == 9) w.insert(w.end(), {g.highest[2], g.dims[2]});
    w.push_back(word0);
    // Keys without a record keep the address 0.
    std::vector<I8> table(static_cast<std::size_t>(size), 0);
    for (const auto& [idx, a] : entries) table[static_cast<std::size_t>(idx - 1)] = a;
    w.insert(w.end(), table.begin(), table.end());
    I8 p = addr;
    files::MAWI02(f, p, static_cast<I8>(w.size()), w);
    // Addresses here count 8-byte words while the kinds count 4-byte words, both from 1: 8-byte
    // word 5 begins at 4-byte word 9. The two words with the name's characters get a kind of their
    // own, since a plain 8-byte reversal would turn the characters round.
    for (std::size_t i = 0; i < w.size(); ++i)
        b.set_kind(2 * (addr + static_cast<I8>(i)) - 1, (i >= 1 && i < name.size()) ? 'T' : 'D');
    g.header_address = addr;
    g.base = B;
    return addr;
}

}  // namespace

// False when the file does not open, when the layer's own records do not lead to an "IEND" within
// ten steps, or when the layer reports an error by the end, closing included.
bool VqnBuilder::write(I8 f, const std::string& path) {
    I8 nws = 1;
    std::string status = "NEW";
    files::MAOP02(f, nws, 12, path, status);
    if (files::dhs().IERR < 0) return false;
    // The number of 4-byte words a chain link takes; with 2 the upper half of the address is
    // stored as well.
    const I8 width = files::MDIP02(f);
    std::map<Group*, std::vector<std::pair<I8, I8>>> entries;
    for (auto& up : groups) {
        Group& g = *up;
        if (g.header_address != 0) continue;
        auto& e = entries[&g];
        for (auto& [k, recs] : g.bits) {
            // A link of 0 ends the chain, so the last record of a key, written first, gets it.
            I8 next = 0;
            // Chains are written last record first, so each link is known.
            for (auto it = recs.rbegin(); it != recs.rend(); ++it) {
                const bool linked = g.record_type() == 5;
                const I8 extra = linked ? width : 0;
                I8 file = f;
                const I8 p = files::IAMS03(file, extra + static_cast<I8>(it->size()));
                std::vector<std::int32_t> w;
                if (linked) {
                    w.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(next)));
                    if (width == 2) w.push_back(static_cast<std::int32_t>(static_cast<std::uint64_t>(next) >> 32));
                }
                for (std::uint32_t v : *it) w.push_back(static_cast<std::int32_t>(v));
                write_words(f, p, w);
                // All words count as numbers at first; the characters are marked over this below.
                for (I8 i = 0; i < static_cast<I8>(w.size()); ++i) set_kind(p + i, 'n');
                // Characters of text records: line groups from word 6 (TEXT, DATE) or 5 (TD groups).
                const I8 from = (g.name == "TEXT    " || g.name == "DATE    ") ? 6 : (g.code == 41 ? 5 : 0);
                for (I8 q = from; from > 0 && q <= static_cast<I8>(it->size());) {
                    const I8 n = (*it)[static_cast<std::size_t>(q - 1)] & 0xFF;
                    for (I8 j = 1; j < n; ++j) set_kind(p + extra + q - 1 + j, 't');
                    // Steps to the next head word: in a TEXT record from word 6 by 19 to word 25.
                    // At least one word is stepped, so a head of 0 cannot hold the loop in place.
                    q += std::max<I8>(n, 1);
                }
                // Links and table entries address the first data word, behind the record's own
                // link. After the loop this is the address of the key's first record.
                next = p + extra;
            }
            e.push_back({entry_index(g, k), next});
            g.address[k] = next;
        }
        for (auto& [k, recs] : g.values) {
            for (auto& r : recs) {
                I8 file = f;
                // The address counts 8-byte words, unlike those of the 4-byte records above, and
                // goes into the table in that unit.
                const I8 v = files::IAMD03(file, static_cast<I8>(r.size()));
                I8 p = v;
                files::MAWD02(f, p, static_cast<I8>(r.size()), r);
                for (I8 i = 0; i < static_cast<I8>(r.size()); ++i) set_kind(2 * (v + i) - 1, 'D');
                e.push_back({entry_index(g, k), v});
                g.address[k] = v;
            }
        }
    }
    // Only now are all record addresses known. A group without records still gets a table, filled
    // with zeros.
    for (auto& up : groups)
        if (up->header_address == 0) write_header_record(f, *up, entries[up.get()], 0, *this);
    for (auto& se : superelements) {
        // The directory is itself a one-key table: entry i is the header address of the i-th
        // group, and the word before the table holds the superelement's reference number.
        Group dir;
        dir.name = "PTAB    ";
        dir.code = 1;
        dir.keys = 1;
        const I8 n = static_cast<I8>(se.groups.size());
        dir.dims = {n, 1, 1};
        dir.highest = {n, 0, 0};
        std::vector<std::pair<I8, I8>> e;
        for (I8 i = 0; i < n; ++i) e.push_back({i + 1, se.groups[static_cast<std::size_t>(i)]->header_address});
        se.directory = write_header_record(f, dir, e, se.reference, *this);
    }
    // The chain: the layer's "IEND" becomes an "IEXT" to the first area, which
    // holds the first superelement and an "IEXT" to the second area.
    I8 pos = 1;
    files::HeaderRecord rec;
    for (int i = 0; i < 10; ++i) {
        const I8 st = files::read_header_record(f, pos, rec);
        // The name is tested before the status, so the end record is accepted even when it is read
        // with a status. The position then stays on it, and the first "IEXT" is written over it.
        if (rec.name == "IEND") break;
        if (st != 0) return false;
        pos += rec.n + rec.lc;
    }
    if (rec.name != "IEND") return false;
    I8 file = f;
    const I8 area1 = files::IAMS03(file, 512);
    file = f;
    // The second area takes the remaining superelements and the "IEND" at 8 words each, so 512
    // words hold up to 64 superelements in all.
    const I8 area2 = files::IAMS03(file, 512);
    iext_area = area1;
    auto mark_control = [&](I8 at, std::size_t n) {
        // In each 8-word record the second and third words are the name's characters.
        for (std::size_t i = 0; i < n; ++i) set_kind(at + static_cast<I8>(i), (i % 8 == 1 || i % 8 == 2) ? 't' : 'n');
    };
    write_words(f, pos, control("IEXT    ", {5, 0, static_cast<std::int32_t>(area1), 0, 0}));
    mark_control(pos, 8);
    std::vector<std::int32_t> a1;
    for (std::size_t i = 0; i < superelements.size(); ++i) {
        const auto& se = superelements[i];
        auto r = control("RESULTS ", {5, se.reference, static_cast<std::int32_t>(se.directory), 0, 0});
        // The way on to the second area is written together with the first superelement, so the
        // list must hold at least one.
        if (i == 0) {
            a1.insert(a1.end(), r.begin(), r.end());
            auto x = control("IEXT    ", {5, 0, static_cast<std::int32_t>(area2), 0, 0});
            a1.insert(a1.end(), x.begin(), x.end());
            write_words(f, area1, a1);
            mark_control(area1, a1.size());
            a1.clear();
        } else {
            a1.insert(a1.end(), r.begin(), r.end());
        }
    }
    auto end = control("IEND    ", {5, 0, 0, 0, 0});
    a1.insert(a1.end(), end.begin(), end.end());
    write_words(f, area2, a1);
    mark_control(area2, a1.size());
    if (files::dhs().IERR < 0) return false;
    MACL02(f);
    return files::dhs().IERR >= 0;
}

// The groups cover the storage forms one by one: gaps in the keys, packed and expanded limits, one
// to three keys, chained records, 8-byte values, text, and a name used in two superelements.
bool build_standard(StandardFixture& fx, const std::string& path) {
    fx.path = path;
    VqnBuilder& b = fx.b;
    Group& gcoord = b.group("GCOORD", 21, {10, 1, 1}, {10, 0, 0});
    // Keys 3 and 7 have no record, so their table entries stay 0.
    for (int k = 1; k <= 10; ++k)
        if (k != 3 && k != 7) b.add(gcoord, {k, 0, 0}, words({0, float(k), 1.5F * k, -float(k), 0.25F}));
    Group& gelmnt = b.group("GELMNT1", 31, {3, 1, 1}, {3, 0, 0});
    for (int k = 1; k <= 3; ++k) b.add(gelmnt, {k, 0, 0}, words({0, float(100 + k), float(k), 24, 1, 2, 3, 4}));
    Group& gelref = b.group("GELREF1", 21, {3, 1, 1}, {2, 0, 0});
    b.add(gelref, {1, 0, 0}, words({0, 1, 7, 0, 0, 0, 0, 0, 0, -1, 0, -1, 5, 21, 22, 23, 24, 31, 32, 33, 34}));
    b.add(gelref, {2, 0, 0}, words({0, 2, 8, 1, 2, 3, 4, 5, 6, 3, 0, 0, 0}));
    Group& rvstress = b.group("RVSTRESS", 22, {3, 5, 1}, {3, 4, 0});
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j)
            if (!(i == 2 && j == 3))
                b.add(rvstress, {i, j, 0}, words({0, float(i), float(j), 10.0F * i + j, -0.5F * j, 1e-3F * i}));
    // The last record sits at the very end of the table: (21474 - 1) * 10 + 10 = 214740, which is
    // also its size.
    Group& rvforces = b.group("RVFORCES", 22, {21474, 10, 1}, {21474, 10, 0}, true);
    for (auto k : {std::array<int, 3>{1, 1, 0}, {2, 5, 0}, {21474, 10, 0}})
        b.add(rvforces, k, words({0, float(k[0]), float(k[1]), 3.25F}));
    Group& rvstrain = b.group("RVSTRAIN", 23, {2, 2, 3}, {2, 2, 3});
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            for (int k = 1; k <= 3; ++k)
                if (!(i == 1 && j == 2 && k == 2))
                    b.add(rvstrain, {i, j, k}, words({0, float(i), float(j), float(k), 0.125F * k}));
    Group& bnload = b.group("BNLOAD", 52, {2, 2, 1}, {2, 2, 0});
    // Three records under the keys (1, 1) form a chain, while (2, 1) has a single record whose
    // link is 0.
    for (int c = 1; c <= 3; ++c) b.add(bnload, {1, 1, 0}, words({0, 1, float(c), 2, 3, 1, 4}));
    b.add(bnload, {2, 1, 0}, words({0, 2, 9, 8, 7, 1, 6}));
    Group& noddis = b.group("RVNODDIS", 221, {2, 1, 1}, {2, 0, 0});
    {
        std::vector<double> big(1500);
        big[1] = 1;
        // Values that single precision cannot hold exactly, so a reader has to round them;
        // verify_records rounds its expected values the same way.
        for (std::size_t i = 2; i < big.size(); ++i) big[i] = 0.1 * static_cast<double>(i) + 1e-9;
        b.add8(noddis, {1, 0, 0}, big);
        b.add8(noddis, {2, 0, 0}, {0, 2, 1.0 / 3.0, -2.5, 7});
    }
    Group& text = b.group("TEXT", 40, {1, 1, 1}, {1, 0, 0});
    {
        std::vector<std::uint32_t> r = words({0, 0, 0, 2, 72}, false);
        std::string l1 = "Kalbro fixture text line one";
        std::string l2 = "second line";
        l1.resize(72, ' ');
        l2.resize(72, ' ');
        for (auto& l : {l1, l2}) {
            auto t = text_words(l);
            r.insert(r.end(), t.begin(), t.end());
        }
        // The length is set last, when the lines are in: 5 + 2 * 19 = 43 words.
        r[0] = std::bit_cast<std::uint32_t>(static_cast<float>(r.size()));
        b.add(text, {1, 0, 0}, r);
    }
    Group& td = b.group("TDNODE", 41, {5, 1, 1}, {5, 0, 0});
    {
        std::vector<std::uint32_t> r = words({0, 4, 108, 372}, false);
        for (std::string l : {std::string("NODE-004"), std::string("first text line of the node"),
                              std::string("second"), std::string("third")}) {
            if (l != "NODE-004") l.resize(72, ' ');
            auto t = text_words(l);
            r.insert(r.end(), t.begin(), t.end());
        }
        r[0] = std::bit_cast<std::uint32_t>(static_cast<float>(r.size()));
        b.add(td, {4, 0, 0}, r);
    }
    Group& hier = b.group("HIERARCH", 1, {4, 1, 1}, {4, 0, 0});
    b.add(hier, {1, 0, 0}, words({0, 1, 0, 0, 1, 0, 0, 3, 2, 0, 3}));
    b.add(hier, {2, 0, 0}, words({0, 2, 0, 0, 1, 0, 1, 1, 4}));
    b.add(hier, {3, 0, 0}, words({0, 3, 0, 0, 0, 0, 1, 0}));
    b.add(hier, {4, 0, 0}, words({0, 4, 0, 0, 1, 0, 2, 0}));
    Group& hsuptran = b.group("HSUPTRAN", 1, {1, 1, 1}, {1, 0, 0});
    b.add(hsuptran, {1, 0, 0}, words({0, 1, 1, 0, 0}));
    Group& hsupstat = b.group("HSUPSTAT", 1, {1, 1, 1}, {1, 0, 0});
    b.add(hsupstat, {1, 0, 0}, words({0, 1, 1}));
    Group& rdstress = b.group("RDSTRESS", 1, {2, 1, 1}, {2, 0, 0});
    b.add(rdstress, {1, 0, 0}, words({0, 1, 3, 1, 2, 7}));
    b.add(rdstress, {2, 0, 0}, words({0, 2, 2, 4, 5}));
    Group& rdpoints = b.group("RDPOINTS", 2, {2, 3, 1}, {2, 3, 0});
    for (int e = 1; e <= 2; ++e) {
        std::vector<float> r = {0, 1, float(e), 11, 12, 13, e == 1 ? 10304.0F : 10504.0F, 0, 14};
        const int positions = e == 1 ? 12 : 20;
        int point = 0;
        for (int p = 0; p < positions; ++p) {
            // Every third position, from the second on, is a lone -1; the others take four words.
            // Of 12 positions 4 are empty, which gives 9 + 4 + 8 * 4 = 45 words; of 20, 7 are
            // empty, which gives 9 + 7 + 13 * 4 = 68.
            if (p % 3 == 1) {
                r.push_back(-1);
            } else {
                ++point;
                r.insert(r.end(), {float(point), 0.1F * point, 0.2F * point, -0.3F * point});
            }
        }
        b.add(rdpoints, {1, e, 0}, words(r));
    }
    Group& bndof = b.group("BNDOF", 21, {3, 1, 1}, {3, 0, 0});
    b.add(bndof, {1, 0, 0}, words({0, 1, 1}));
    b.add(bndof, {2, 0, 0}, words({0, 2, 0}));
    Group& bntrcos = b.group("BNTRCOS", 21, {1, 1, 1}, {1, 0, 0});
    {
        std::vector<float> r = {0, 1};
        r.insert(r.end(), kRotationZ.begin(), kRotationZ.end());
        b.add(bntrcos, {1, 0, 0}, words(r));
    }
    // Collected before the second GCOORD is made, so that group belongs to superelement 2 alone.
    std::vector<Group*> first;
    for (auto& g : b.groups) first.push_back(g.get());
    Group& gcoord2 = b.group("GCOORD", 21, {2, 1, 1}, {2, 0, 0});
    b.add(gcoord2, {1, 0, 0}, words({0, 1, 100, 200, 300}));
    b.add(gcoord2, {2, 0, 0}, words({0, 2, 101, 201, 301}));
    b.superelement(1, first);
    b.superelement(2, {&gcoord2});
    return b.write(4, path);
}

// Counts the differences between the builder's records and those read through GRES73, which is not
// told the superelement: the one at this position must be selected beforehand. Only the first
// record of a chain is compared. A wrong status or length counts once and skips the record's
// words; otherwise each differing word counts.
int verify_records(const VqnBuilder& b, int se) {
    int bad = 0;
    std::vector<float> buf(2000);
    for (const auto& [name, g] : b.by_name(se)) {
        for (const auto& [k, recs] : g->bits) {
            std::vector<int> keys(k.begin(), k.begin() + std::max(g->keys, 1));
            int nw = 0, st = 0;
            GRES73(name, nw, keys, static_cast<int>(keys.size()), buf, 2000, st);
            if ((st != 0 && st != 7351 && st != 7352) || nw != static_cast<int>(recs.front().size())) {
                ++bad;
                continue;
            }
            for (std::size_t i = 0; i < recs.front().size(); ++i)
                if (std::bit_cast<std::uint32_t>(buf[i]) != recs.front()[i]) ++bad;
        }
        for (const auto& [k, recs] : g->values) {
            std::vector<int> keys(k.begin(), k.begin() + std::max(g->keys, 1));
            int nw = 0, st = 0;
            GRES73(name, nw, keys, static_cast<int>(keys.size()), buf, 2000, st);
            if (st != 0 || nw != static_cast<int>(recs.front().size())) {
                ++bad;
                continue;
            }
            for (std::size_t i = 0; i < recs.front().size(); ++i)
                if (buf[i] != static_cast<float>(recs.front()[i])) ++bad;
        }
    }
    return bad;
}

// The file is built on the first call only. That call resets the layer before and after, which
// closes open files and empties the captured lines, so make it before a test sets up its own
// state. The path is empty when the build failed.
const StandardFixture& shared_standard() {
    static StandardFixture fx;
    static const bool built = [] {
        reset_all();
        start_toolkit();
        const bool ok = build_standard(fx, temp_dir() + "/standard.VQN");
        reset_all();
        return ok;
    }();
    if (!built) fx.path.clear();
    return fx;
}

// A test may change its copy while the shared file stays as built. After a failed build the copy
// is an empty file.
void copy_standard(const std::string& path) { write_bytes(path, file_bytes(shared_standard().path)); }

// OPEN73 takes the wanted access in the status and answers in the same variable; anything but
// "RESULTS" counts as not opened, and no superelement is selected then.
bool open_and_select(const std::string& base) {
    std::string status = "READ";
    interface_file::OPEN73(1, "", base, ".VQN", status);
    if (status != "RESULTS") return false;
    int ref = 0, st = -1;
    interface_file::CSEL73(ref, st);
    return st == 0;
}

// The unit is opened before GSEL73 is given its number; when that fails, the open status is
// returned and the input is not designated.
int designate_sequential_input(int unit, const std::string& path, bool formatted) {
    support::OpenSettings os;
    os.file = path;
    os.status = "OLD";
    os.form = formatted ? "FORMATTED" : "UNFORMATTED";
    os.read_only = true;
    if (const int opened = support::UnitOpen(unit, os); opened != 0) return opened;
    int in = unit, out = 0, st = -1;
    interface_file::GSEL73(in, os.form, out, "DEFAULT", 0, st);
    return st;
}

// The builder must be the one that wrote these bytes, since its marks decide how words are turned.
// Starting from a full copy leaves the words marked 't' as they are, because characters keep their
// order on either machine.
std::vector<unsigned char> swapped_copy(const std::vector<unsigned char>& bytes, const VqnBuilder& b) {
    std::vector<unsigned char> out = bytes;
    const I8 words = static_cast<I8>(bytes.size() / 4);
    auto rev = [&](I8 p, int n) { std::reverse(out.begin() + (p - 1) * 4, out.begin() + (p - 1) * 4 + n); };
    auto w32 = [&](I8 p) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>((p - 1) * 4 + i)]) << (8 * i);
        return v;
    };
    std::vector<char> kinds = b.kinds;
    // Room for word numbers from 1 up to the last, so the lookups below stay inside the list.
    if (kinds.size() < static_cast<std::size_t>(words + 2)) kinds.resize(static_cast<std::size_t>(words + 2), 0);
    auto mark = [&](I8 p, char k) {
        if (p >= 0 && p < static_cast<I8>(kinds.size())) kinds[static_cast<std::size_t>(p)] = k;
    };
    // The file layer's own records before the first continuation: names, the
    // identification and account numbers, the file name.
    I8 pos = 1;
    // Stops at the first word the builder marked itself, which is the "IEXT" written over the
    // layer's end record.
    while (pos + 3 < words && kinds[static_cast<std::size_t>(pos)] == 0) {
        mark(pos, 'n');
        mark(pos + 1, 't');
        mark(pos + 2, 't');
        const std::string name =
            std::string(reinterpret_cast<const char*>(&bytes[static_cast<std::size_t>(pos * 4)]), 8);
        // For a file name this is a text head with the word count in its low byte; for the others
        // it is the body length, itself included.
        const I8 lc = w32(pos + 3);
        if (name == "FILENAME") {
            mark(pos + 3, 'n');
            for (I8 j = 1; j < (lc & 0xFF); ++j) mark(pos + 3 + j, 't');
            pos += 3 + (lc & 0xFF);
        } else {
            for (I8 j = 0; j < lc; ++j) mark(pos + 3 + j, 'n');
            pos += 3 + lc;
        }
    }
    // Words without a mark are turned as 4-byte numbers. The 8-byte kinds step over their second
    // word, which must not be turned again.
    for (I8 p = 1; p <= words; ++p) {
        const char k = kinds[static_cast<std::size_t>(p)] == 0 ? 'n' : kinds[static_cast<std::size_t>(p)];
        if (k == 'n') rev(p, 4);
        if (k == 'D') {
            if (p + 1 <= words) rev(p, 8);
            ++p;
        }
        if (k == 'T') {
            // The characters' 4-byte word as the other machine holds it, widened
            // to 8 bytes and stored in its byte order.
            const std::uint32_t w = w32(p);
            // For "GCOO" the stored bytes 47 43 4F 4F 00 00 00 00 become 00 00 00 00 47 43 4F 4F:
            // the characters move to the last four bytes but keep their order.
            const std::int64_t v = static_cast<std::int32_t>(__builtin_bswap32(w));
            for (int i = 0; i < 8; ++i)
                out[static_cast<std::size_t>((p - 1) * 4 + i)] =
                    static_cast<unsigned char>(static_cast<std::uint64_t>(v) >> (8 * (7 - i)));
            ++p;
        }
    }
    return out;
}

// Opened at its end, so that the position gives the size. A file that cannot be opened gives the
// same empty result as an empty file.
std::vector<unsigned char> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamsize n = in.tellg();
    std::vector<unsigned char> b(static_cast<std::size_t>(std::max<std::streamsize>(n, 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(b.data()), n);
    return b;
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kalbro::interface_file::test
