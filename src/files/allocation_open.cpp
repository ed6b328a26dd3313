// ALMD03: the allocation account of an MD file at its opening.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "files/allocation.h"
#include "files/cd_array.h"
#include "files/dhs_open.h"
#include "files/md_open.h"
#include "files/md_transfer.h"

namespace kalbro::files {

namespace {

// Builds the allocation account of a file from its opening keyword and stores it in CD array 10,
// where reservations and releases find it. New and scratch files get a fresh account and an
// ALLOCATE record in the file; OLD, RESTART and READ look for a record already there. The account
// is written last, because the chain block of an earlier opening is looked up in the record it
// replaces.
DhsControl& C() { return dhs(); }

std::string keyword_of(std::string_view s) {
    std::string k;
    // Blanks and case do not count in STATUS. The cast is needed because toupper is undefined for
    // negative char values.
    for (char ch : s)
        if (ch != ' ') k += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return k;
}

// First block of a fresh free-area chain: the file's former first block when
// it has one, else a newly reserved block; cleared either way, so that no two
// files ever share a block.
I8 fresh_block(I8 IFILE) {
    const I8 B = ICDR00(10, 2);
    if (C().IERR < 0 || B <= 2) return 0;
    // Reuse keeps repeated openings from using up CD array 10, since IACD03 only moves its
    // pointers forward.
    I8 b = read_account(IFILE).IPRFI;
    if (C().IERR < 0) return 0;
    if (b <= 0) b = IACD03(10, B);
    if (C().IERR < 0 || b <= 0) return 0;
    I8 p = b;
    CDAC01(10, p, B, 0);
    return C().IERR < 0 ? 0 : b;
}

// Reads the ten stored elements of an "ALLOCATE" record whose header starts
// at IP.  False when there is no such record.
bool read_stored(I8 IFILE, I8& IP, std::array<I8, 10>& e, bool widen_only) {
    DhsControl& c = C();
    HeaderRecord rec;
    const I8 saved = c.IERR;
    const I8 st = read_header_record(IFILE, IP, rec);
    if (st != 0 || rec.name != "ALLOCATE") {
        // An unreadable record counts as absent: IERR gets its former value back and IP stays,
        // leaving the outcome to the keyword.
        if (c.IERR < 0) c.IERR = saved;
        return false;
    }
    I8 p = IP + rec.n + 1;
    const I8 q = MDIP02(IFILE);
    std::array<std::int32_t, 20> w{};
    const I8 count = q == 1 ? 10 : 20;
    if (p + count - 1 > 2 * c.W(packet_head(IFILE))) return false;
    MARS02(IFILE, p, count, std::span<std::int32_t>(w.data(), static_cast<std::size_t>(count)));
    if (c.IERR < 0) {
        c.IERR = saved;
        return false;
    }
    if (q == 1) {
        for (int k = 0; k < 10; ++k) e[static_cast<std::size_t>(k)] = w[static_cast<std::size_t>(k)];
        // Free areas shrink to whole 8-byte words, starts rounding up and ends down: [6, 12) in
        // 4-byte words becomes [4, 6), which covers 4-byte words 7 to 10. READ keeps the numbers
        // as stored.
        if (!widen_only) {
            // Stored as 4-byte word positions.
            e[2] = e[2] / 2 + 1;
            e[3] = (e[3] + 1) / 2;
            e[4] = e[4] / 2 + 1;
            e[6] = (e[6] + 1) / 2;
            e[5] = (e[5] - 1) / 2 + 1;
        }
    } else {
        // The low word comes first. Passing through uint32 stops a low word with its top bit set
        // from filling the high half with ones.
        for (int k = 0; k < 10; ++k)
            e[static_cast<std::size_t>(k)] = static_cast<I8>(
                static_cast<std::uint32_t>(w[static_cast<std::size_t>(2 * k)]) |
                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w[static_cast<std::size_t>(2 * k + 1)])) << 32));
    }
    IP = IP + rec.n + rec.lc;
    return true;
}

}  // namespace

void ALMD03(I8 IFILE, I8 NWR, I8 NACC, I8& LEN, std::string_view STATUS, I8& IP) {
    DhsControl& c = C();
    if (c.IERR < 0) return;
    const std::string kw = keyword_of(STATUS);
    auto fail = [&](I8 code) {
        c.IERR = code;
        dhs_line(" *** ERROR RETURN FROM ALMD03 ***");
        dhs_line("     ERROR FLAG =" + fi(code, 6));
    };
    AccountRecord a;
    bool fresh = false;
    I8 flag = 0;
    if (kw == "SCRATCH" || kw == "UNKNOWN" || kw == "ANY") {
        fresh = true;
        flag = 2;
        if (IP == 1) {
            HeaderRecord rec;
            const I8 saved = c.IERR;
            if (read_header_record(IFILE, IP, rec) == 0 && (rec.name == "TIRMAX" || rec.name == "SCRATCH"))
                IP += rec.n + rec.lc;
            if (c.IERR < 0) c.IERR = saved;
        }
    } else if (kw == "NEW" || kw == "EMPTY") {
        fresh = true;
        flag = 1;
    } else if (kw == "OLD" || kw == "EXTEND") {
        std::array<I8, 10> e{};
        if (read_stored(IFILE, IP, e, false) && (e[0] == 1 || e[0] == 2)) {
            // The limit comes from LEN, 1000 giving 1001, and not from the record. The chain
            // starts empty, so of the free areas only the current one carries over.
            a = AccountRecord{e[0], e[1], e[2], e[3], e[4], std::abs(LEN) + 1, e[6], 0, 0, 0};
            a.IPRFI = fresh_block(IFILE);
            if (c.IERR < 0) return fail(-1);
        } else {
            a = AccountRecord{};
        }
    } else if (kw == "RESTART") {
        std::array<I8, 10> e{};
        if (read_stored(IFILE, IP, e, false)) {
            if (e[0] == 1 || e[0] == 2) {
                a = read_account(IFILE);
                // For stored flag 1 the account in CD array 10 stays and just its limit is
                // renewed; for flag 2 the stored values replace it, except for the chain.
                if (e[0] == 2) a = AccountRecord{e[0], e[1], e[2], e[3], e[4], e[5], e[6], a.IPRFI, 0, 0};
                a.IPL2 = std::abs(LEN) + 1;
                if (a.flag != 2) c.W(packet_head(IFILE)) = a.IPL1 - 1;
                if (c.IPSWAL >= 0) dhs_line("     MD-FILE" + fi(IFILE, 3) + " ALLOCATION ACCOUNT MODIFIED");
            } else {
                return;
            }
        } else {
            c.IERR = 0;
            return;
        }
    } else if (kw == "READ") {
        std::array<I8, 10> e{};
        if (read_stored(IFILE, IP, e, true)) {
            // Flag 3 makes search() report the file as protected. LEN returns the length, one less
            // than the stored limit.
            a = AccountRecord{3, e[1], e[2], e[3], e[4], e[5], e[6], 0, 0, 0};
            LEN = e[5] - 1;
        } else {
            // Without a saved account the file still takes no reservations.
            a = AccountRecord{};
            a.flag = 3;
        }
    } else {
        dhs_line("     UNKNOWN FILE STATUS KEYWORD:" + std::string(STATUS));
        return fail(-2);
    }
    if (fresh) {
        if (NACC > 0) {
            // NWR 64 and LEN 1000 give IPL1 = IPLU = 65 and IPL2 = 1001, so words 65 to 1000 can
            // be reserved. For flag 2, ISAV keeps the position where the record is about to be
            // written.
            a = AccountRecord{flag, flag == 2 ? IP : 0, 0, 0, NWR + 1, LEN + 1, NWR + 1, 0, 0, 0};
            const I8 e[10] = {a.flag, a.ISAV, a.IPSL1, a.IPSL2, a.IPL1, a.IPL2, a.IPLU, 0, 0, 0};
            write_header_record(IFILE, IP, "ALLOCATE", allocate_words(e));
            if (c.IERR < 0) return;
            a.IPRFI = fresh_block(IFILE);
            if (c.IERR < 0) return fail(-1);
        } else {
            a = AccountRecord{};
        }
    }
    write_account(IFILE, a);
    if (c.IERR < 0) return fail(-1);
    if (c.IPSWAL >= 0 && kw != "RESTART") dhs_line("     MD-FILE" + fi(IFILE, 3) + " ALLOCATION ACCOUNT OPENED");
}

}  // namespace kalbro::files
