// Reservations and releases of file areas under the allocation accounts.
#include "files/allocation.h"

#include <algorithm>
#include <string>

#include "files/cd_array.h"
#include "files/dhs_open.h"
#include "files/dhs_services.h"
#include "files/md_transfer.h"
#include "files/support_links.h"

namespace kalbro::files {

namespace {

// Gives out and takes back word ranges of the MD files, keeping each file's account in CD array
// 10. A reservation tries the current free area or the chain of free areas, then the space above
// the high-water mark; a release joins the range with free neighbours where it can and lowers the
// mark when it reaches it. Routines change a copy of the account record, so the copy must be
// written before a helper that reads the record, and read again after it. A negative IERR on entry
// makes reservations and releases do nothing.
DhsControl& C() { return dhs(); }

// Elements 1 to 10 come before the account records: element 2 holds the block length, element 10
// the start of the pointer table used by IACD03. The record of file 1 therefore starts at element
// 11.
constexpr I8 kAccountArray = 10;

I8 get(I8 e) { return ICDR00(kAccountArray, e); }
void put(I8 e, I8 v) {
    I8 p = e;
    NCDW01(kAccountArray, p, 1, std::span<const I8>(&v, 1));
}

I8 block_length() { return get(2); }

bool& remaining_warned() {
    static bool warned = false;
    return warned;
}

I8 ceil_div(I8 a, I8 b) { return (a + b - 1) / b; }

enum class Kind { kValues, kHalfWords, kIntegers };

const char* routine_of(Kind k) {
    switch (k) {
        case Kind::kValues:
            return "IAMD03";
        case Kind::kHalfWords:
            return "IAMS03";
        case Kind::kIntegers:
            return "IAMI03";
    }
    return "";
}

// The size is in file words, rounded up to a multiple of t so that areas laid end to end keep the
// alignment release() tests. Half words go two to a file word: NW 5 with t 4 needs 3 words,
// rounded up to 4.
I8 size_of(Kind k, I8 nw, I8 t) {
    switch (k) {
        case Kind::kValues:
            return t * ceil_div(nw, t);
        case Kind::kHalfWords:
            return t * ceil_div(ceil_div(nw, 2), t);
        case Kind::kIntegers:
            return t * ceil_div(nw, t);
    }
    return 0;
}

// File word 3 holds half words 5 and 6, so start 3 becomes pointer 5. Half-word pointers are
// therefore odd, and release() turns them back with IP / 2 + 1.
I8 pointer_of(Kind k, I8 start) { return k == Kind::kHalfWords ? 2 * start - 1 : start; }

// Clears pair j of block b and trims the count past trailing empty pairs.
void clear_pair(I8 b, I8 j) {
    put(b + 2 * j, 0);
    put(b + 2 * j + 1, 0);
    I8 n = get(b + 1);
    // Clearing a middle pair leaves a hole, so later pairs stay in reach and ALFR03 can fill it.
    // With n = 4 and pair 3 already empty, clearing pair 4 brings n down to 2.
    if (j == n) {
        while (n > 0 && get(b + 2 * n) <= 0) --n;
        put(b + 1, n);
    }
}

// Walks the chain; f(b, j, start, end) returns true to stop.  False when the
// chain is damaged (a loop or a block outside the array).
template <typename F>
bool walk_chain(I8 first, F&& f) {
    const I8 B = block_length();
    I8 b = first;
    I8 guard = 0;
    while (b > 0 && C().IERR >= 0) {
        // A chain that links back to itself would never end, so the walk gives up after 100000
        // blocks.
        if (++guard > 100000) return false;
        // A block of B = 10 elements holds (10 - 2) / 2 = 4 pairs; the clamp keeps a bad count
        // from leading into the next block. n is read once, so f may clear pairs on the way.
        const I8 n = std::clamp<I8>(get(b + 1), 0, (B - 2) / 2);
        for (I8 j = 1; j <= n; ++j) {
            if (f(b, j, get(b + 2 * j), get(b + 2 * j + 1))) return true;
        }
        b = get(b);
    }
    return true;
}

void error_lines(std::string_view routine, I8 IFILE, I8 NW) {
    if (C().IPSWAL < 0) return;
    dhs_line(" *** ERROR RETURN FROM " + std::string(routine) + " ***");
    dhs_line("     ERROR FLAG =" + fi(C().IERR, 6) + "   IFILE=" + fi(IFILE, 6) + "   NW=" + fi(NW, 10));
    Services().DHSHOOK();
}

// DHSDMP refuses to read an account while IERR is negative, so the flag is set aside for the dump
// and put back afterwards.
void attempt_dump(I8 file, bool upper) {
    const I8 saved = C().IERR;
    dhs_line(
        std::string(upper ? "     DUMP OF ALLOCATION ACCOUNT OF FILE" : "     Dump of allocation account of file") +
        fi(file, 4) + (upper ? " IS ATTEMPTED" : " is attempted"));
    C().IERR = 0;
    DHSDMP(file);
    C().IERR = saved;
}

void limit_message(Kind kind, I8 IFILE, I8 NW, I8 F, I8 S) {
    DhsControl& c = C();
    if (c.IPSWAL < 0) return;
    const std::string routine = routine_of(kind);
    const I8 saved = c.IERR;
    c.IERR = 0;
    AccountRecord a = c.NCDA >= 10 ? read_account(F) : AccountRecord{};
    c.IERR = saved;
    std::vector<std::string> lines;
    lines.push_back(" *** ERROR RETURN FROM " + routine + " ***");
    lines.push_back("     ERROR FLAG =" + fi(-3, 6) + "   IFILE=" + fi(IFILE, 6) + "   NW=" + fi(NW, 10));
    lines.push_back("     Allocation not possible or space not available in file" + fi(F, 4));
    lines.push_back("");
    lines.push_back(" *** Error in DHS file area allocation.");
    if (a.IPLU > a.IPL2 - S || a.IPL1 > a.IPL2 - S)
        lines.push_back("     Previous allocation plus the present request will exceed");
    // Whole units of 2^30 words, times NBYIN. The + 1 lets a limit just short of a unit count as
    // full: 1073741823 / 1024 + 1 = 1048576, which gives 1.
    const I8 g = c.NBYIN * ((a.IPL2 / 1024 + 1) / 1024 / 1024);
    lines.push_back("     allocation limit" + fi(a.IPL2, 20) + " corresponding to" + fi(g, 8) +
                    (kind == Kind::kHalfWords ? "GByte file size." : "GB file size."));
    lines.push_back("     Largest integer pointer is" + fi(9223372036854775807LL, 20) +
                    (kind == Kind::kHalfWords ? " on the current version." : " on the current processor."));
    for (const auto& l : lines) {
        dhs_line(l);
        show_line(l);
    }
    attempt_dump(F, false);
}

// Search of steps 5.1 - 5.3 on one file; returns START or 0.  only_top limits
// the search to the high-water region.
I8 search(I8 F, I8 S, bool lowered, bool only_top, bool& protected_file) {
    DhsControl& c = C();
    AccountRecord a = read_account(F);
    if (c.IERR < 0) return 0;
    protected_file = a.flag == 3 || a.IPL2 < 0;
    if (a.flag <= 0 || a.flag == 3) return 0;
    if (c.IPSWAL >= 4) DHSDMP(F);
    // A request that may move to another file leaves about a fifth of this one free: 1001 becomes
    // 1001 / 10 * 8 = 800. This bounds growth at the high-water mark, not the use of free areas.
    const I8 limit = lowered ? a.IPL2 / 10 * 8 : a.IPL2;
    I8 start = 0;
    // S = 40 out of [101, 201) returns 101 and leaves [141, 201). When the area starts below IPLU,
    // the tail is used if it lies high enough, here returning 161 and leaving [101, 161).
    if (!only_top && a.IPSL1 > 0 && a.IPSL2 - a.IPSL1 >= S) {
        if (a.IPSL1 >= a.IPLU) {
            start = a.IPSL1;
            a.IPSL1 += S;
        } else if (a.IPSL2 - S >= a.IPLU) {
            a.IPSL2 -= S;
            start = a.IPSL2;
        }
        if (start > 0) {
            write_account(F, a);
            // The record must be written before this call, because ALPR03 reads it again and
            // replaces the used-up area with one from the chain.
            if (a.IPSL2 <= a.IPSL1) ALPR03(F);
            return start;
        }
    } else if (!only_top && a.IPSL1 > a.IPLU && a.IPRFI > 0) {
        // Takes the first chain area that fits, cut from the front or the tail by the same IPLU
        // rule. s and e are copies, so the changed end has to be stored through put().
        walk_chain(a.IPRFI, [&](I8 b, I8 j, I8 s, I8 e) {
            if (s <= 0 || e - S < s) return false;
            if (s >= a.IPLU) {
                start = s;
                s += S;
                put(b + 2 * j, s);
            } else if (e - S >= a.IPLU) {
                e -= S;
                start = e;
                put(b + 2 * j + 1, e);
            } else {
                return false;
            }
            if (s >= e) clear_pair(b, j);
            return true;
        });
        if (start > 0) return start;
    }
    // An exact fit passes: limit 1001, S 100 and IPL1 901 give the area [901, 1001).
    if (limit - S >= a.IPL1) {
        if (a.IPL1 >= a.IPLU) {
            start = a.IPL1;
            a.IPL1 += S;
            write_account(F, a);
            return start;
        }
        if (limit - S >= a.IPLU) {
            // IPL1 lies below IPLU here, so the reservation jumps to IPLU and the words skipped
            // become the current free area. The former one goes to the chain first. ALFR03 may set
            // IPRFI, and writing the old copy would lose that new block.
            if (a.IPSL1 > 0 && a.IPSL2 > a.IPSL1) {
                write_account(F, a);
                ALFR03(F, a.IPSL1, a.IPSL2);
                a = read_account(F);
            }
            a.IPSL1 = a.IPL1;
            a.IPSL2 = a.IPLU;
            start = a.IPLU;
            a.IPL1 = a.IPLU + S;
            write_account(F, a);
            return start;
        }
    }
    return 0;
}

// Tries the named file; for a negative IFILE then the later files with equal NWSI02 and MDPR02
// values, and last the named file up to its full limit. On success IFILE comes back positive as
// the file used, and the release must name that file.
I8 reserve(Kind kind, I8& IFILE, I8 NW) {
    DhsControl& c = C();
    if (c.IERR < 0) return 0;
    c.IERR = 0;
    const std::string routine = routine_of(kind);
    if (c.IPSWAL >= 3) dhs_line("     ENTERING " + routine + " : IFILE=" + fi(IFILE, 6) + " NW=" + fi(NW, 10));
    const I8 F = IFILE < 0 ? -IFILE : IFILE;
    if (F > c.NMDF || IFILE == 0 || NW <= 0) {
        c.IERR = -2;
        error_lines(routine, IFILE, NW);
        return 0;
    }
    const I8 t = NWSI02(F);
    I8 S = t > 0 ? size_of(kind, NW, t) : 0;
    I8 start = 0;
    I8 used = F;
    bool prot = false;
    if (c.NCDA >= 10 && t > 0) {
        start = search(F, S, IFILE < 0, false, prot);
        if (start == 0 && IFILE < 0 && c.IERR >= 0 && !prot) {
            for (I8 g = F + 1; g <= c.NMDF && start == 0 && c.IERR >= 0; ++g) {
                const I8 tg = NWSI02(g);
                if (tg != t || tg == 0 || MDPR02(g) != MDPR02(F)) continue;
                bool pg = false;
                start = search(g, size_of(kind, NW, tg), true, false, pg);
                if (start > 0) used = g;
            }
            if (start == 0 && c.IERR >= 0) {
                if (!remaining_warned()) {
                    remaining_warned() = true;
                    dhs_line("   * WARNING from " + routine + " *  Remaining space in MD-file" + fi(F, 4) +
                             " is small.");
                }
                bool pf = false;
                // The free areas gave nothing in the first search, so this one keeps to the
                // high-water mark, where the share held back before is now open.
                start = search(F, S, false, true, pf);
                if (start > 0) c.IERR = 3;
            }
        }
    }
    if (c.IERR < 0) {
        c.IERR = -1;
        error_lines(routine, IFILE, NW);
        attempt_dump(F, false);
        return 0;
    }
    if (start == 0) {
        if (prot) {
            c.IERR = -319;
            if (c.IPSWAL >= 0) dhs_line("     File is protected against writing. IFILE=" + fi(F, 6));
            error_lines(routine, IFILE, NW);
        } else {
            c.IERR = -3;
            limit_message(kind, IFILE, NW, F, S);
            Services().DHSHOOK();
        }
        return 0;
    }
    if (c.IPSWAL >= 4) DHSDMP(used);
    IFILE = used;
    const I8 p = pointer_of(kind, start);
    if (c.IPSWAL >= 3)
        dhs_line("     LEAVING " + routine + " : " + routine + "=" + fi(p, 14) + " IFILE=" + fi(used, 6));
    return p;
}

// Turns IP and NW back into [START, END) with the rounding used at reservation, so NW must round
// to the reserved size. The rest depends on whether the area lies below the current free area,
// starts at its end, or lies elsewhere. An area that was not reserved leaves the account
// unchanged.
void release(bool half_words, I8 IFILE, I8 IP, I8 NW) {
    DhsControl& c = C();
    if (c.IERR < 0) return;
    c.IERR = 0;
    const std::string routine = half_words ? "REMS03" : "REMI03";
    if (c.IPSWAL >= 3)
        dhs_line("     ENTERING " + routine + " : IFILE=" + fi(IFILE, 6) + " IP=" + fi(IP, 14) + " NW=" + fi(NW, 10));
    auto bad = [&](I8 code) {
        c.IERR = code;
        error_lines(routine, IFILE, NW);
        attempt_dump(IFILE >= 1 && IFILE <= c.NMDF ? IFILE : 1, true);
    };
    if (IFILE <= 0 || IFILE > c.NMDF) return bad(-2);
    const I8 t = NWSI02(IFILE);
    I8 START = half_words ? IP / 2 + 1 : IP;
    // START must be 1 plus a multiple of t: with t 4, words 1, 5 and 9 pass and word 3 does not.
    if (t <= 0 || START <= 0 || NW <= 0 || (START - 1) % t != 0 || (half_words && IP % 2 == 0)) return bad(-2);
    I8 END = START + (half_words ? t * ceil_div(ceil_div(NW, 2), t) : t * ceil_div(NW, t));
    if (c.NCDA < 10) return bad(-2);
    AccountRecord a = read_account(IFILE);
    if (c.IERR < 0) return bad(-1);
    if (a.flag <= 0) return bad(-2);
    if (c.IPSWAL >= 4) DHSDMP(IFILE);
    auto not_reserved = [&]() {
        c.IERR = 1;
        if (c.IPSWAL >= 0) {
            dhs_line(" *** WARNING FROM " + routine + " *** Attempt to release area that was not allocated.");
            dhs_line("     ERROR FLAG =" + fi(c.IERR, 6));
        }
        attempt_dump(IFILE, true);
    };
    // An area that overlaps free space or reaches beyond the high-water mark
    // was not reserved.
    bool overlap = END > a.IPL1 || START < std::min(a.IPLU, a.IPL1);
    if (a.IPSL1 > 0 && START < a.IPSL2 && END > a.IPSL1) overlap = true;
    walk_chain(a.IPRFI, [&](I8, I8, I8 s, I8 e) {
        if (s > 0 && START < e && END > s) overlap = true;
        return overlap;
    });
    if (overlap) return not_reserved();
    if (a.IPSL1 > 0 && START < a.IPSL1) {
        // A stands apart from the current area and goes to the chain; B touches it and extends it;
        // C reaches the high-water mark once joined, so IPL1 drops to START.
        char kase = 'A';
        if (END == a.IPSL1) {
            if (a.IPSL2 > END) END = a.IPSL2;
            kase = 'B';
            if (a.IPSL2 < END && END >= a.IPL1) kase = 'C';
        }
        I8 below = 0;
        // With current [201, 301) and chain area [101, 151), releasing [151, 201) has already
        // stretched END to 301. The walk then moves START to 101 and clears the pair, and case B
        // stores [101, 301).
        walk_chain(a.IPRFI, [&](I8 b, I8 j, I8 s, I8 e) {
            if (s <= 0) return false;
            if (e == START) {
                START = s;
                clear_pair(b, j);
            } else if (s == END) {
                END = e;
                clear_pair(b, j);
            } else if (e < START) {
                ++below;
            }
            return false;
        });
        // Joining a chain area may have moved END up to the high-water mark.
        if (kase == 'B' && END >= a.IPL1) kase = 'C';
        if (kase == 'A') {
            write_account(IFILE, a);
            ALFR03(IFILE, START, END);
        } else if (kase == 'B') {
            a.IPSL1 = START;
            a.IPSL2 = END;
            write_account(IFILE, a);
        } else {
            a.IPL1 = START;
            a.IPSL1 = a.IPSL2 = 0;
            write_account(IFILE, a);
            if (below > 0) ALPR03(IFILE);
        }
    } else if (a.IPSL1 > 0 && START == a.IPSL2) {
        if (END < a.IPL1) {
            a.IPSL2 = END;
            write_account(IFILE, a);
        } else {
            // With current [201, 251) and IPL1 301, releasing [251, 301) leaves nothing reserved
            // from 201 on, so IPL1 drops to 201 and the chain supplies the next current area.
            a.IPL1 = a.IPSL1;
            a.IPSL1 = a.IPSL2 = 0;
            write_account(IFILE, a);
            ALPR03(IFILE);
        }
    } else {
        if (END == a.IPL1) {
            a.IPL1 = START;
            write_account(IFILE, a);
        } else {
            // The released area becomes the current one and the former goes to the chain. Reading
            // the record again keeps a block that ALFR03 may have linked to it.
            if (a.IPSL1 > 0 && a.IPSL2 > a.IPSL1) {
                write_account(IFILE, a);
                ALFR03(IFILE, a.IPSL1, a.IPSL2);
                a = read_account(IFILE);
            }
            a.IPSL1 = START;
            a.IPSL2 = END;
            write_account(IFILE, a);
        }
    }
    if (c.IERR < 0) return bad(-1);
    if (c.IPSWAL >= 4) DHSDMP(IFILE);
    if (c.IPSWAL >= 3) dhs_line("     LEAVING " + routine);
}

}  // namespace

AccountRecord read_account(I8 IFILE) {
    I8 e[10] = {};
    I8 p = 10 * IFILE + 1;
    NCDR01(kAccountArray, p, 10, e);
    return AccountRecord{e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9]};
}

void write_account(I8 IFILE, const AccountRecord& a) {
    const I8 e[10] = {a.flag, a.ISAV, a.IPSL1, a.IPSL2, a.IPL1, a.IPL2, a.IPLU, a.IPRFI, a.e9, a.e10};
    I8 p = 10 * IFILE + 1;
    NCDW01(kAccountArray, p, 10, e);
}

std::vector<std::pair<I8, I8>> account_chain(I8 IFILE) {
    std::vector<std::pair<I8, I8>> pairs;
    const AccountRecord a = read_account(IFILE);
    walk_chain(a.IPRFI, [&](I8, I8, I8 s, I8 e) {
        if (s > 0) pairs.emplace_back(s, e);
        return false;
    });
    return pairs;
}

I8 IAMD03(I8& IFILE, I8 NW) { return reserve(Kind::kValues, IFILE, NW); }
I8 IAMS03(I8& IFILE, I8 NW) { return reserve(Kind::kHalfWords, IFILE, NW); }
// Where MDIP02 is 1, integers are reserved as 4-byte words and the pointer is in half-word units.
// REMI03 makes the same switch; the two must agree, or the release would work out a different
// area.
I8 IAMI03(I8& IFILE, I8 NW) {
    const I8 F = IFILE < 0 ? -IFILE : IFILE;
    if (C().IERR >= 0 && F >= 1 && F <= C().NMDF && MDIP02(F) == 1) return IAMS03(IFILE, NW);
    return reserve(Kind::kIntegers, IFILE, NW);
}

void REMS03(I8 IFILE, I8 IP, I8 NW) { release(true, IFILE, IP, NW); }
void REMI03(I8 IFILE, I8 IP, I8 NW) {
    if (C().IERR >= 0 && IFILE >= 1 && IFILE <= C().NMDF && MDIP02(IFILE) == 1) return REMS03(IFILE, IP, NW);
    release(false, IFILE, IP, NW);
}

// Fills the current place when it is empty, else the first empty pair or the end of a block with
// room, else a new block. Joining neighbours is left to release().
void ALFR03(I8 IFILE, I8 START, I8 END) {
    DhsControl& c = C();
    if (c.IERR < 0) return;
    AccountRecord a = read_account(IFILE);
    if (a.IPSL1 <= 0) {
        a.IPSL1 = START;
        a.IPSL2 = END;
        write_account(IFILE, a);
        return;
    }
    const I8 B = block_length();
    I8 b = a.IPRFI;
    I8 last = 0;
    I8 guard = 0;
    while (b > 0 && c.IERR >= 0 && ++guard < 100000) {
        const I8 n = get(b + 1);
        for (I8 j = 1; j <= n; ++j) {
            if (get(b + 2 * j) <= 0) {
                put(b + 2 * j, START);
                put(b + 2 * j + 1, END);
                return;
            }
        }
        // Pair n + 1 takes offsets 2n + 2 and 2n + 3 of the block: with B = 10, n = 3 still fits
        // at 8 and 9, while n = 4 does not.
        if (2 * n + 3 < B) {
            put(b + 1, n + 1);
            put(b + 2 * (n + 1), START);
            put(b + 2 * (n + 1) + 1, END);
            return;
        }
        last = b;
        b = get(b);
    }
    if (c.IERR < 0) return;
    const I8 nb = IACD03(kAccountArray, B);
    if (c.IERR < 0 || nb <= 0) return;
    I8 p = nb;
    // Clearing also zeroes the link to the next block, which ends the chain here. The pair is
    // filled in before the block is linked.
    CDAC01(kAccountArray, p, B, 0);
    put(nb + 1, 1);
    put(nb + 2, START);
    put(nb + 3, END);
    if (last > 0) {
        put(last, nb);
    } else {
        a.IPRFI = nb;
        write_account(IFILE, a);
    }
}

// Moves the chain area with the highest start into the current place, or zeroes the place when the
// chain has none. Whatever stood there is overwritten, so callers have used it up or merged it
// first.
void ALPR03(I8 IFILE) {
    DhsControl& c = C();
    if (c.IERR < 0) return;
    AccountRecord a = read_account(IFILE);
    I8 best_b = 0, best_j = 0, best_s = 0, best_e = 0;
    walk_chain(a.IPRFI, [&](I8 b, I8 j, I8 s, I8 e) {
        if (s > 0 && s > best_s) {
            best_b = b;
            best_j = j;
            best_s = s;
            best_e = e;
        }
        return false;
    });
    if (best_b > 0) clear_pair(best_b, best_j);
    a = read_account(IFILE);
    a.IPSL1 = best_s;
    a.IPSL2 = best_e;
    write_account(IFILE, a);
}

I8 CDSP03(I8 IARR, I8 IP) { return cd_room(IARR, IP); }

// Stored pointers only move up: with 41 stored, NW = 10 returns 41 and stores 51. NW = 0 asks for
// the next free element without reserving it.
I8 IACD03(I8 IARR, I8 NW) {
    DhsControl& c = C();
    if (c.IERR < 0) return 0;
    if (c.IPSWAL >= 3) dhs_line("     ENTERING IACD03 : IARR=" + fi(IARR, 6) + " NW=" + fi(NW, 10));
    if (IARR > c.NCDA || IARR <= 0 || NW < 0 || c.NCDA < 10) {
        c.IERR = -2;
        error_lines("IACD03", IARR, NW);
        return 0;
    }
    const I8 E = get(10);
    I8 P = get(E + IARR - 1);
    if (c.IERR < 0) return 0;
    if (NW == 0) return P;
    if (P <= 0) {
        dhs_line(" *** WARNING FROM IACD03 ***  FLAG =" + fi(2, 3) +
                 " ALLOCATION POINTER IS NEGATIVE. IP=" + fi(P, 10));
        P = 1;
        dhs_line("     LEAVING IACD03 : IP=" + fi(1, 10));
    }
    if (CDSP03(IARR, P) < NW) {
        c.IERR = -3;
        error_lines("IACD03", IARR, NW);
        return 0;
    }
    put(E + IARR - 1, P + NW);
    if (c.IERR < 0) return 0;
    if (c.IPSWAL >= 3) dhs_line("     LEAVING IACD03 : IP=" + fi(P, 10));
    return P;
}

void DHSDMP(I8 IFILE) {
    DhsControl& c = C();
    dhs_line("     Dump of allocation account of file" + fi(IFILE, 4));
    if (c.IERR < 0) {
        dhs_line("     Dump is prohibited by the error flag");
        return;
    }
    if (c.NCDA < 10 || IFILE < 1 || IFILE > c.NMDF) {
        dhs_line("     This is a Non-Allocation file");
        return;
    }
    const AccountRecord a = read_account(IFILE);
    if (a.flag <= 0) {
        dhs_line("     This is a Non-Allocation file");
        return;
    }
    dhs_line("     Main parameters: ISAV=" + fi(a.ISAV, 12) + " IPSL1=" + fi(a.IPSL1, 12) +
             " IPSL2=" + fi(a.IPSL2, 12) + " IPL1 =" + fi(a.IPL1, 12) + " IPL2 =" + fi(a.IPL2, 14) +
             " IPLU=" + fi(a.IPLU, 12) + " IPRFI=" + fi(a.IPRFI, 12));
    dhs_line("     Internal free areas:   START      LENGTH    DISTANCE");
    I8 total = 0;
    if (a.IPSL1 > 0 && a.IPSL2 > a.IPSL1) {
        dhs_line("                        " + fi(a.IPSL1, 12) + fi(a.IPSL2 - a.IPSL1, 12));
        total += a.IPSL2 - a.IPSL1;
    }
    I8 listed = 0, empty = 0, prev_end = 0, pairs = 0;
    walk_chain(a.IPRFI, [&](I8, I8, I8 s, I8 e) {
        ++pairs;
        if (s <= 0) {
            ++empty;
            return false;
        }
        ++listed;
        // The distance runs from the end of the area listed before; the chain is not sorted, so it
        // can be negative. Areas left out after 999 lines still count in the totals.
        if (listed <= 999 || c.IPSWAL >= 3)
            dhs_line("                        " + fi(s, 12) + fi(e - s, 12) + fi(prev_end == 0 ? 0 : s - prev_end, 12));
        prev_end = e;
        total += e - s;
        return false;
    });
    if (pairs == 0) {
        dhs_line("     None");
    } else {
        dhs_line("     Internal free areas total length:" + fi(total, 14));
        dhs_line("     Number of empty entries" + fi(empty, 10));
    }
}

}  // namespace kalbro::files
