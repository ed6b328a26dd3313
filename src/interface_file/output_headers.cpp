// Data-group lookup on the current output file and the pointer-table header
// records that the writers create and update.
#include <algorithm>
#include <array>
#include <vector>

#include "files/allocation.h"
#include "files/dhs_control.h"
#include "files/md_transfer.h"
#include "interface_file/predefined_groups.h"
#include "interface_file/record_store.h"
#include "interface_file/status_codes.h"
#include "support/text_handling.h"

namespace kalbro::interface_file {

using files::dhs;
using files::dhs_line;
using files::fi;

namespace {

// Tests the allocated dimensions (NWALL words), not the used counts, so the form chosen when the
// record is created still fits as the table fills up.
bool compatible_form(I8 idgr, I8 keys) {
    return header_record_length(keys, header(idgr, NWALL), header(idgr, NWALL2), header(idgr, NWALL3)) == 5;
}

void dump_eight(const std::string& name, I8 idgr) {
    dhs_line("     Pointer table is empty or corrupted, IDGR:" + name);
    const std::pair<const char*, int> rows[] = {{"IATAB", IATAB}, {"IPTAB", IPTAB}, {"NWTAB", NWTAB}, {"NWALL", NWALL},
                                                {"IDSEQ", IDSEQ}, {"IFTAB", IFTAB}, {"NRTAB", NRTAB}, {"IPSEQ", IPSEQ}};
    for (const auto& [label, w] : rows) dhs_line(std::string("         ") + label + fi(header(idgr, w), 10));
}

}  // namespace

// Returns the length H of the header record after the name words, counting H itself. In the 5-word
// form all dimensions share one word and all used counts another; the longer forms add a count and
// a dimension word for each further key.
I8 header_record_length(I8 keys, I8 d1, I8 d2, I8 d3) {
    // The limits keep the packed value inside a signed 32-bit integer: 21473 * 100000 + 99999 =
    // 2147399999 fits, while 21474 with the same second key would exceed 2147483647.
    if (keys == 2) return d1 <= 21473 && d2 <= 99999 ? 5 : 7;
    // Same bound with three digits for each of the two lower keys: 2146 * 1000000 + 999999 =
    // 2146999999 still fits.
    if (keys == 3) return d1 <= 2146 && d2 <= 999 && d3 <= 999 ? 5 : 9;
    return 5;
}

// Looks for NAME among the headers of the current output unit. ISTAT 0 means IDGR points at a
// header. With kNoPointerTable IDGR stays 0, but NREF and IREC are still filled in, so a caller
// can set up a new table from them; with kUnknownGroupType all three are 0.
void DGID73(std::string_view NAME, I8& IDGR, I8& NREF, I8& IREC, int& ISTAT) {
    RecordStore& s = store();
    IDGR = 0;
    ISTAT = 0;
    const std::string name = name8(NAME);
    const I8 unit = output_is_direct() ? output_file()->unit : -2;
    auto take = [&](int slot) {
        // IDGR is the 1-based position of the slot's first word, at 18 words a slot: slot 1 gives
        // 1, slot 2 gives 19.
        IDGR = 18 * slot - 17;
        // The last digit of the code is NREF and the tens digit IREC, so 123 gives NREF 3 and IREC
        // 2.
        const I8 code = s.headers[static_cast<std::size_t>(slot - 1)][NRTAB - 1];
        NREF = code % 10;
        IREC = (code % 100) / 10;
        s.dgid_last_slot = slot;
        if (s.print_level > 3)
            dhs_line("     Pointer table, IDGR: " + name + "  IND:" + fi(IDGR, 4) + "  NREF:" + fi(NREF, 2) +
                     "  IREC:" + fi(IREC, 2));
    };
    // Shortcut for repeated lookups of one group. The remembered slot is checked again for range,
    // name and unit, because the headers or the output file may have changed since.
    const int last = s.dgid_last_slot;
    if (last >= 1 && last <= s.headers_in_use && s.names[static_cast<std::size_t>(last - 1)] == name &&
        s.headers[static_cast<std::size_t>(last - 1)][IFTAB - 1] == unit && name != std::string(8, ' '))
        return take(last);
    // First slot with the same name on another unit; its code can describe the group although its
    // table belongs to a different file.
    int remembered = 0;
    for (int k = 1; k <= s.headers_in_use; ++k) {
        if (s.names[static_cast<std::size_t>(k - 1)] != name || name == std::string(8, ' ')) continue;
        if (s.headers[static_cast<std::size_t>(k - 1)][IFTAB - 1] == unit) return take(k);
        if (remembered == 0) remembered = k;
    }
    auto predefined = [&](I8 code) {
        NREF = code % 10;
        IREC = (code % 100) / 10;
        ISTAT = kNoPointerTable;
        if (s.print_level > 3)
            dhs_line("     Predefined data group, IDGR: " + name + "  NREF:" + fi(NREF, 2) + "  IREC:" + fi(IREC, 2));
    };
    // The predefined table takes precedence over a code remembered from another unit.
    const int code = predefined_code(name);
    if (code >= 0) return predefined(code);
    if (remembered > 0) return predefined(s.headers[static_cast<std::size_t>(remembered - 1)][NRTAB - 1]);
    if (name == std::string(8, ' ')) dhs_line("     Data group name is blank, IDGR: " + name);
    NREF = IREC = 0;
    ISTAT = kUnknownGroupType;
    if (s.print_level > 3) dhs_line("     Unknown data group type, IDGR: " + name);
}

// Brings the header record on file into line with the header in memory. Without a record (IHTAB 0)
// it allocates and writes one; with one it checks name and length first, then rewrites the used
// counts only if IATAB is 0. Failures come back as negated status codes.
void PHED73(std::string_view NAME, I8 IDGR, int NREF, int& ISTAT) {
    ISTAT = 0;
    const std::string name = name8(NAME);
    const int lvl = store().print_level;
    auto fail = [&](int st) {
        ISTAT = st;
        dhs_line(error_return_line("PHED73", st));
    };
    if (!output_is_direct()) {
        dhs_line("     Impossible file type.");
        return fail(-kImpossibleFileType);
    }
    const I8 ifile = header(IDGR, IFTAB);
    // NREF 0 and 1 are handled alike below, as a one-key table.
    const I8 keys = std::clamp(NREF, 0, 3);
    const I8 width = ifile > 0 ? files::MDIP02(ifile) : 1;
    (void)width;
    I8 H = 5;
    I8 name_count = 3;  // words of the name on the record
    std::vector<I8> name_words;
    if (header(IDGR, IHTAB) == 0) {
        if (name == std::string(8, ' ')) {
            dump_eight(name, IDGR);
            return fail(-kPointerTableCorrupted);
        }
        std::array<std::int32_t, 24> w{};
        I8 nw = 0;
        std::string text(support::TrimBlankRight(name));
        files::TXCV73(text, static_cast<I8>(text.size()), w, nw, 1);
        for (I8 i = 0; i < nw; ++i) name_words.push_back(w[static_cast<std::size_t>(i)]);
    } else if (ifile > 0) {
        std::array<I8, 4> start{};
        I8 p = header(IDGR, IHTAB);
        files::MARI02(ifile, p, 1, start);
        // The low byte of the first name word holds the number of name words. Clamping it to 1 to
        // 3 keeps the next read inside the four-word array even if the record is damaged.
        name_count = std::clamp<I8>(start[0] & 0xFF, 1, 3);
        // Fetches the remaining name words plus the one after them, which is H; with three name
        // words H lands in start[3].
        files::MARI02(ifile, p, name_count, std::span<I8>(start.data() + 1, static_cast<std::size_t>(name_count)));
        if (dhs().IERR < 0) {
            dhs_line("     Error reading from to pointer table.");
            dhs().IERR = 0;
            return fail(-kPointerTableRead);
        }
        std::array<std::int32_t, 3> w{};
        for (I8 i = 0; i < name_count; ++i)
            w[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(start[static_cast<std::size_t>(i)]);
        std::string text;
        I8 nw = 0;
        files::TXCV73(text, 0, std::span<std::int32_t>(w.data(), static_cast<std::size_t>(name_count)), nw, 2);
        text.resize(8, ' ');
        H = start[static_cast<std::size_t>(name_count)];
        // A record that does not carry the expected name is rejected before anything is written at
        // that address.
        if (nw == 0 || name8(text) != name || name8(text) == std::string(8, ' ')) {
            dump_eight(name, IDGR);
            return fail(-kPointerTableCorrupted);
        }
    }
    if (keys >= 2 && header(IDGR, NWALL) < 0) {
        dump_eight(name, IDGR);
        return fail(-kPointerTableCorrupted);
    }
    const I8 n1 = header(IDGR, NWTAB), n2 = header(IDGR, NWTAB2), n3 = header(IDGR, NWTAB3);
    if (header(IDGR, IHTAB) > 0 && header(IDGR, IATAB) == 0 && ifile > 0) {
        // Address of the H word. Code, table address, used count and dimension follow at +1 to +4,
        // and in the longer forms n2 is at +5 and n3 at +7.
        const I8 base = header(IDGR, IHTAB) + name_count;  // position NW + 1
        std::vector<std::pair<I8, I8>> writes;
        if (keys <= 1) {
            if (H != 5) {
                dhs_line("     Error in pointer table header on file.");
                return fail(-kUntextedFailure);
            }
            writes.push_back({base + 3, n1});
        } else if (keys == 2) {
            // The form follows the H read from the file, not a fresh calculation, so the update
            // matches the layout already there. Counts 12 and 34 are packed as 1200034.
            if (H == 5)
                writes.push_back({base + 3, n1 * 100000 + n2});
            else
                writes.insert(writes.end(), {{base + 3, n1}, {base + 5, n2}});
        } else {
            if (H == 5)
                writes.push_back({base + 3, n1 * 1000000 + n2 * 1000 + n3});
            else
                writes.insert(writes.end(), {{base + 3, n1}, {base + 5, n2}, {base + 7, n3}});
        }
        for (const auto& [pos, v] : writes) {
            I8 p = pos;
            const I8 value[1] = {v};
            files::MAWI02(ifile, p, 1, value);
        }
        if (dhs().IERR < 0) {
            const bool protect = dhs().IERR == -219;
            dhs_line(protect ? "     Writing is not allowed on this file." : "     Error writing to pointer table.");
            dhs().IERR = 0;
            return fail(protect ? -kWritingNotAllowed : -kPointerTableWrite);
        }
        return;
    }
    // An existing record with a nonzero IATAB has passed the checks and is left as it is, with
    // ISTAT 0.
    if (header(IDGR, IHTAB) != 0 || ifile <= 0) return;
    const bool compatible = compatible_form(IDGR, keys);
    H = keys <= 1 || compatible ? 5 : (keys == 2 ? 7 : 9);
    const I8 d1 = header(IDGR, NWALL), d2 = header(IDGR, NWALL2), d3 = header(IDGR, NWALL3);
    // Negative dimensions count as zero, so the product of the keys cannot turn negative.
    I8 size = std::max<I8>(d1, 0);
    if (keys >= 2) size *= std::max<I8>(d2, 0);
    if (keys == 3) size *= std::max<I8>(d3, 0);
    const I8 nw = static_cast<I8>(name_words.size());
    I8 file = ifile;
    // Header record and table are allocated as one block: nw name words, H header words, the table
    // itself and one word more.
    const I8 addr = files::IAMI03(file, nw + 1 + H + size);
    if (addr <= 0 || dhs().IERR < 0) {
        const bool protect = dhs().IERR == -319;
        dhs_line(" *** ERROR PHED73, FLAG=" + fi(-kPointerTableAllocation, 6) + " DHS ERROR FLAG=" + fi(dhs().IERR, 6));
        if (protect) {
            dhs_line("     Writing is not allowed on this file.");
        } else {
            dhs_line("     Error in allocation of pointer table." + fi(IDGR, 8) + fi(header(IDGR, IATAB), 8) +
                     fi(header(IDGR, IPTAB), 8) + fi(n1, 8));
        }
        dhs().IERR = 0;
        return fail(protect ? -kWritingNotAllowed : -kPointerTableAllocation);
    }
    header(IDGR, IHTAB) = addr;
    // The table starts directly behind the header record. With two or three keys an address
    // already set is kept.
    if (keys <= 1 || header(IDGR, IPTAB) == 0) header(IDGR, IPTAB) = addr + nw + H;
    // Codes 100 to 199 are stored without the hundred, so 123 goes to file as 23; the header in
    // memory keeps its value.
    I8 code = header(IDGR, NRTAB);
    if (code >= 100 && code < 200) code -= 100;
    std::vector<I8> w = name_words;
    I8 high = n1, dims = d1;
    if (keys == 2 && H == 5) {
        high = n1 * 100000 + n2;
        dims = d1 * 100000 + d2;
    } else if (keys == 3 && H == 5) {
        high = n1 * 1000000 + n2 * 1000 + n3;
        dims = d1 * 1000000 + d2 * 1000 + d3;
    }
    // This order fixes the offsets that the update branch above relies on; change both together.
    w.insert(w.end(), {H, code, header(IDGR, IPTAB), high, dims});
    if (H >= 7) w.insert(w.end(), {n2, d2});
    if (H == 9) w.insert(w.end(), {n3, d3});
    I8 p = addr;
    files::MAWI02(ifile, p, static_cast<I8>(w.size()), w);
    if (dhs().IERR < 0) {
        const bool protect = dhs().IERR == -219;
        dhs_line(protect ? "     Writing is not allowed on this file." : "     Error writing to pointer table.");
        dhs().IERR = 0;
        return fail(protect ? -kWritingNotAllowed : -kPointerTableWrite);
    }
    if (keys >= 2 && H == 5 && lvl > 0) dhs_line("     Pointer table for " + name + " in compatible form on file.");
    // For three keys the expanded form is reported even at print levels 0 and -1.
    if (keys >= 2 && H > 5 && (lvl > 0 || (keys == 3 && lvl >= -1)))
        dhs_line("     Pointer table for " + name + " in expanded format on file.");
}

}  // namespace kalbro::interface_file
