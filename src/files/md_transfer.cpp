// MD file reads and writes through the buffer pool or direct transfers.
#include "files/md_transfer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <vector>

#include "files/buffer_pool.h"
#include "files/cio.h"
#include "files/dhs_services.h"
#include "files/flush_trace.h"
#include "files/source_words.h"

namespace kalbro::files {

namespace {

DhsControl& C() { return dhs(); }

struct Failure {
    I8 code = 0;
    std::string text;
};

const char* failure_text(I8 code) {
    switch (code) {
        case -2:
            return "Error in input argument.";
        case -3:
            return "Attempt to read outside written data.";
        case -4:
            return "Attempt to write outside file limit.";
        case -5:
            return "Pointer is not a sector boundary on direct transfer.";
        case -6:
            return "Error status from direct transfer routine.";
        case -7:
            return "Unable to increase file size.";
        case -8:
            return "Error in file control information.";
        case -9:
            return "Unable to convert integer data.";
        default:
            return "";
    }
}

// Error report of the transfer routines.
void report(std::string_view routine, I8 code, std::string_view extra, I8 IFILE, I8 IPT, I8 NW, bool before) {
    DhsControl& c = C();
    if (code == -3 && IFILE >= 1 && IFILE <= c.NMDF) {
        // Kept for the caller's message: a file cut short is told by where it ends.
        const I8 width = routine == "MARS02" ? 1 : 2;
        LastReadPastEnd() = {IFILE, width * (IPT + NW - 1), 2 * c.W(packet_head(IFILE))};
    }
    if (c.IERR >= 0 || c.IERR != code) c.IERR = code;
    std::string specific = failure_text(code);
    if (!extra.empty()) specific = std::string(extra);
    if (before && !specific.empty()) dhs_line("     " + specific);
    dhs_line("     *** ERROR RETURN FROM " + std::string(routine) + " ***");
    dhs_line("     ERROR FLAG =" + fi(c.IERR, 6));
    dhs_line("     ENTERING " + std::string(routine) + " : IFILE=" + fi(IFILE, 6) + " IPT=" + fi(IPT, 12) +
             " NW=" + fi(NW, 10));
    if (!before && !specific.empty()) dhs_line("     " + specific);
    transfer_record().operation = 3;
    if (routine == "MAWS02" || c.IPSWMD != 0) IOTR02(0);
    Services().DHSHOOK();
}

bool valid_extension(I8 H, I8 link) {
    return link > 0 && link != H && link % kPacketLength == 0 && link / kPacketLength <= C().NMDF;
}

// Reads n file words from file word pos of file H (buffered), following the
// extension chain.  0 or a failure code.
I8 read_words(I8 H, I8 pos, I8 n, std::span<I8> out) {
    DhsControl& c = C();
    I8 idx = 0;
    int hops = 0;
    while (n > 0) {
        const I8 mrc = c.W(H);
        if (pos >= 1 && pos <= mrc) {
            const I8 k = std::min(n, mrc - pos + 1);
            if (IBRD02(H, k, out.subspan(static_cast<std::size_t>(idx)), pos) <= 0) return -1;
            pos += k;
            idx += k;
            n -= k;
            continue;
        }
        const I8 link = c.W(H - 10);
        if (!valid_extension(H, link) || ++hops > c.NMDF) return -3;
        pos = pos + c.NWR - std::abs(c.W(H - 4));
        H = link;
        if (pos < 1 || c.W(H - 5) <= 0) return -3;
    }
    return 0;
}

I8 write_words(I8 H, I8 pos, I8 n, std::span<const I8> in) {
    DhsControl& c = C();
    I8 idx = 0;
    int hops = 0;
    while (n > 0) {
        const I8 len = c.W(H - 4);
        if (len < 0) return -219;
        if (pos >= 1 && pos <= len) {
            const I8 k = std::min(n, len - pos + 1);
            if (IBWT02(H, k, in.subspan(static_cast<std::size_t>(idx)), pos) <= 0) return c.IERR == -7 ? -7 : -1;
            pos += k;
            idx += k;
            n -= k;
            continue;
        }
        const I8 link = c.W(H - 10);
        if (!valid_extension(H, link) || ++hops > c.NMDF) return len == 0 ? -218 : -4;
        pos = pos + c.NWR - len;
        H = link;
        if (pos < 1 || c.W(H - 5) <= 0) return -4;
    }
    return 0;
}

// Direct transfer loop over file words [pos, pos+n).  Returns 0 or a code;
// last receives the last file word moved.
I8 direct_words(I8 ifile, I8 H, bool write, I8 pos, I8 n, std::span<I8> buf, I8& last) {
    DhsControl& c = C();
    TransferRecord& tr = transfer_record();
    I8 idx = 0;
    while (n > 0) {
        I8& nwtr = c.W(H - 8);
        if (nwtr != 0 && !is_true(c.LMASY)) {
            const I8 st = ICHK00(c.W(H - 3), H - 18);
            if (st < 0) return -6;
            if (st != nwtr) {
                dhs_line(std::string("     *** WARNING FROM ") + (write ? "MAWS02" : "MARS02") + " ***");
                dhs_line("     Incomplete asynchronous transfer from MD-file");
                dhs_line("     FILE IDENTIFIER" + fi(ifile, 6));
                dhs_line("     STATUS=" + fi(st, 10));
                dhs_line("     NWTR=" + fi(nwtr, 10));
            }
            nwtr = 0;
        }
        nwtr = n;
        if (write) {
            const I8 len = c.W(H - 4);
            if (len == 0) {
                nwtr = 0;
                return -218;
            }
            if (pos + n - 1 > std::abs(len)) {
                nwtr = 0;
                return -4;
            }
        } else if (pos + n - 1 > c.W(H)) {
            nwtr = 0;
            return -3;
        }
        tr.operation = write ? 4 : 5;
        tr.INDX = H;
        tr.N = n;
        tr.IP = pos - 1;
        tr.IA = idx + 1;
        if (c.IPSWMD != 0) IOTR02(5);
        const auto part = buf.subspan(static_cast<std::size_t>(idx), static_cast<std::size_t>(n));
        const I8 got =
            write ? IOUT00(c.W(H - 3), n, part, pos - 1, H - 18) : IINP00(c.W(H - 3), n, part, pos - 1, H - 18);
        tr.IST = got;
        if (got <= 0) {
            nwtr = 0;
            dhs_line("     Error status from direct transfer routine." + fi(got, 10));
            return -6;
        }
        const I8 moved = std::min(got, n);
        last = pos + moved - 1;
        if (write && last > c.W(H)) c.W(H) = last;
        pos += moved;
        idx += moved;
        n -= moved;
        nwtr = 0;
    }
    return 0;
}

I8 next_sector(I8 last, I8 s) { return ((last - 1) / s + 1) * s + 1; }

bool swapped_handle(I8 H) {
    const I8 F = C().W(H - 3);
    return C().valid_index(F + 6) && CioGetSwap(static_cast<int>(C().W(F + 6))) != 0;
}

I8 exchange_halves(I8 w) {
    const std::uint64_t u = static_cast<std::uint64_t>(w);
    return static_cast<I8>((u << 32) | (u >> 32));
}

std::int32_t low_half(I8 w) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(w)); }
std::int32_t high_half(I8 w) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(w) >> 32));
}
I8 with_low(I8 w, std::int32_t v) {
    return static_cast<I8>((static_cast<std::uint64_t>(w) & 0xFFFFFFFF00000000ULL) | static_cast<std::uint32_t>(v));
}
I8 with_high(I8 w, std::int32_t v) {
    return static_cast<I8>((static_cast<std::uint64_t>(w) & 0xFFFFFFFFULL) |
                           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)) << 32));
}

bool check_args(I8 IFILE, I8 IPT, I8 NW, std::size_t size) {
    const DhsControl& c = C();
    return IFILE >= 1 && IFILE <= c.NMDF && NW >= 0 && IPT >= 1 && static_cast<I8>(size) >= NW;
}

// The start of MARS02 and MAWS02: false when the routine does nothing (a failure pending, no
// words to move, or arguments refused, reported as the routine's).
bool transfer_start(std::string_view routine, I8 IFILE, I8 IPT, I8 NW, std::size_t size, bool before) {
    DhsControl& c = C();
    if (c.IERR < 0) return false;
    if (c.IPSWMD > 0)
        dhs_line("     ENTERING " + std::string(routine) + " : IFILE=" + fi(IFILE, 6) + " IPT=" + fi(IPT, 12) +
                 " NW=" + fi(NW, 10));
    if (NW == 0 && IFILE >= 1 && IFILE <= c.NMDF) return false;
    if (!check_args(IFILE, IPT, NW, size)) {
        report(routine, -2, "", IFILE, IPT, NW, before);
        return false;
    }
    return true;
}

// The file words from `first` of the transfer from value pointer IPT moved between `words` and
// MD file IFILE (packet head H): through the buffer pool, or direct in whole sectors from an odd
// pointer at a sector start. next: the pointer after the transfer, moved to the next sector by a
// direct one. 0 or a failure code; `closed` when the file is not open.
I8 move_file_words(I8 IFILE, I8 H, bool write, I8 IPT, I8 first, std::span<I8> words, I8 closed, I8& next) {
    const I8 s = C().W(H - 5);
    const I8 span = static_cast<I8>(words.size());
    if (s > 0) return write ? write_words(H, first, span, words) : read_words(H, first, span, words);
    if (s == 0) return closed;
    const I8 sp = -s;
    if (IPT % 2 == 0 || (first - 1) % sp != 0) return -5;
    I8 last = 0;
    const I8 code = direct_words(IFILE, H, write, first, span, words, last);
    if (code == 0) next = 2 * next_sector(last, sp) - 1;
    return code;
}

// The MD file's own words, for the words that a source file keeps (source_words.h).
bool read_own_words(I8 IFILE, I8 IPT, I8 NW, std::span<std::int32_t> A) {
    I8 p = IPT;
    MARS02(IFILE, p, NW, A);
    return C().IERR >= 0;
}

bool write_own_words(I8 IFILE, I8 IPT, I8 NW, std::span<const std::int32_t> A) {
    I8 p = IPT;
    MAWS02(IFILE, p, NW, A);
    return C().IERR >= 0;
}

// Before a transfer of 8-byte values from value pointer IPT: the kept words among them are put
// into the file first. False when that failed.
bool own_values(I8 IFILE, I8 IPT, I8 NW) {
    if (!SourceWordsHeld() || NW <= 0 || !WordsInSource(IFILE, 2 * IPT - 1, 2 * (IPT + NW - 1))) return true;
    return PutSourceWordsIntoFile(IFILE, 2 * IPT - 1, 2 * (IPT + NW - 1), write_own_words);
}

struct DirectionReset {
    ~DirectionReset() { dhs().direction = 2; }
};

// Reads NW 8-byte words at value pointer IPT (shared by MARD02 and MARI02).
bool read_values(std::string_view routine, I8 IFILE, I8& IPT, I8 NW, std::span<I8> out) {
    DhsControl& c = C();
    if (!own_values(IFILE, IPT, NW)) return false;
    const I8 H = packet_head(IFILE);
    const I8 s = c.W(H - 5);
    I8 code = 0;
    I8 next = IPT + NW;
    if (s > 0) {
        code = read_words(H, IPT, NW, out);
    } else if (s < 0) {
        const I8 sp = -s;
        if ((IPT - 1) % sp != 0) {
            code = -5;
        } else {
            I8 last = 0;
            code = direct_words(IFILE, H, false, IPT, NW, out, last);
            if (code == 0) next = next_sector(last, sp);
        }
    } else {
        code = -3;
    }
    if (code != 0) {
        report(routine, code, "", IFILE, IPT, NW, routine == "MARS02");
        return false;
    }
    if (swapped_handle(H))
        for (I8 i = 0; i < NW; ++i)
            out[static_cast<std::size_t>(i)] = exchange_halves(out[static_cast<std::size_t>(i)]);
    IPT = next;
    return true;
}

bool write_values(std::string_view routine, I8 IFILE, I8& IPT, I8 NW, std::span<const I8> in) {
    DhsControl& c = C();
    if (!own_values(IFILE, IPT, NW)) return false;
    const I8 H = packet_head(IFILE);
    if (c.W(H - 4) < 0) {
        report(routine, -219, "File is protected against writing. IFILE=" + fi(IFILE, 6), IFILE, IPT, NW, false);
        return false;
    }
    const I8 s = c.W(H - 5);
    I8 code = 0;
    I8 next = IPT + NW;
    if (s > 0) {
        code = write_words(H, IPT, NW, in);
    } else if (s < 0) {
        const I8 sp = -s;
        if ((IPT - 1) % sp != 0) {
            code = -5;
        } else {
            std::vector<I8> copy(in.begin(), in.begin() + NW);
            I8 last = 0;
            code = direct_words(IFILE, H, true, IPT, NW, copy, last);
            if (code == 0) next = next_sector(last, sp);
        }
    } else {
        code = -218;
    }
    if (code != 0) {
        std::string extra;
        if (code == -218) extra = "File is not open. IFILE" + fi(IFILE, 6);
        if (code == -219) extra = "File is protected against writing. IFILE=" + fi(IFILE, 6);
        if (code == -7)
            extra = "Unable to increase file size. IST=" + fi(code, 6) + " INDF=" + fi(H, 6) +
                    " MRC=" + fi(c.W(H), 12) + " KMAX=" + fi(c.W(H - 4), 14);
        report(routine, code, extra, IFILE, IPT, NW, false);
        return false;
    }
    IPT = next;
    return true;
}

// MAWS02's values written straight into the pool's buffer when the file words they fall in lie in one
// block the pool holds (a buffered file, within its limit, no extension): the bytes of the values
// replace those of the buffer, so a partly written end word keeps its other half, which is 0 beyond
// the written end, as the general path's reading of that word leaves it. The buffer is fetched,
// stamped and traced as that path's reads of the end words and its write would. False (nothing
// done) when the general path must do it.
bool write_halves_in_pool(I8 H, I8 IPT, I8 NW, std::span<const std::int32_t> A) {
    if constexpr (std::endian::native != std::endian::little) return false;
    DhsControl& c = C();
    if (NW <= 0 || c.W(H - 5) <= 0 || std::abs(c.IPSWMD) > 1 || std::abs(c.IPSWCD) > 1) return false;
    const I8 first = (IPT - 1) / 2 + 1;
    const I8 span = (IPT + NW) / 2 - (IPT - 1) / 2;
    const I8 last_word = first + span - 1;
    if (last_word > c.W(H - 4)) return false;
    const I8 lad = held_block(H, first - 1, span);
    if (lad <= 0) return false;
    const I8 written = c.W(H);
    const bool head_half = IPT % 2 == 0;
    const bool tail_half = (IPT + NW - 1) % 2 == 1 && !(span == 1 && IPT % 2 == 0);
    TransferRecord& tr = transfer_record();
    // The reads of the partly written end words that lie within the written end.
    auto fetched = [&](I8 word) {
        tr.operation = 2;
        tr.INDX = H;
        tr.N = 1;
        tr.IP = word - 1;
        if (c.IPSWMD != 0) IOTR02(0);
        c.W(lad + 2) = c.clock++;
    };
    if (head_half && first <= written) fetched(first);
    if (tail_half && last_word <= written) fetched(last_word);
    tr.operation = 1;
    tr.INDX = H;
    tr.N = span;
    tr.IP = first - 1;
    if (c.IPSWMD != 0) IOTR02(0);
    const std::span<I8> data =
        slot_data(lad).subspan(static_cast<std::size_t>((first - 1) % c.NWR), static_cast<std::size_t>(span));
    auto* bytes = reinterpret_cast<unsigned char*>(data.data());
    std::memcpy(bytes + (head_half ? 4 : 0), A.data(), static_cast<std::size_t>(NW) * sizeof(std::int32_t));
    if (head_half && first > written) std::memset(bytes, 0, 4);
    if (tail_half && last_word > written) std::memset(bytes + 8 * (span - 1) + 4, 0, 4);
    c.W(lad + 1) = H;
    c.W(lad + 2) = c.clock++;
    if (last_word > written) c.W(H) = last_word;
    return true;
}

// The buffer word of value pointer IPT of MD file IFILE for read_held_value / write_held_value, with
// the trace record, count, stamp and written end of MARI02 / MAWI02 moving that one word through the
// buffer; nullptr when those routines must move it.
I8* held_value(I8 IFILE, I8 IPT, bool write) {
    DhsControl& c = C();
    if (c.IERR < 0 || std::abs(c.IPSWMD) > 1 || std::abs(c.IPSWCD) > 1 || IFILE < 1 || IFILE > c.NMDF || IPT < 1)
        return nullptr;
    // Words a source file keeps are not in the pool: MARI02 / MAWI02 put them into the file first.
    if (SourceWordsHeld() && WordsInSource(IFILE, 2 * IPT - 1, 2 * IPT)) return nullptr;
    const I8 H = packet_head(IFILE);
    if (c.W(H - 6) / 1000 == 1 || c.W(H - 5) <= 0) return nullptr;
    if (write ? (c.W(H - 6) % 1000 <= 0 || IPT > c.W(H - 4)) : (IPT > c.W(H) || swapped_handle(H))) return nullptr;
    const I8 lad = held_block(H, IPT - 1, 1);
    if (lad <= 0) return nullptr;
    TransferRecord& tr = transfer_record();
    tr.operation = write ? 1 : 2;
    tr.INDX = H;
    tr.N = 1;
    tr.IP = IPT - 1;
    if (c.IPSWMD != 0) IOTR02(0);
    c.direction = 2;
    if (write) c.W(lad + 1) = H;
    c.W(lad + 2) = c.clock++;
    if (write && IPT > c.W(H)) c.W(H) = IPT;
    return &slot_data(lad)[static_cast<std::size_t>((IPT - 1) % c.NWR)];
}

}  // namespace

std::int32_t text_word(std::string_view four) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const unsigned char ch = i < four.size() ? static_cast<unsigned char>(four[i]) : ' ';
        v |= static_cast<std::uint32_t>(ch) << (8 * i);
    }
    return static_cast<std::int32_t>(v);
}

std::string word_text(std::int32_t word) {
    std::string s(4, ' ');
    const std::uint32_t v = static_cast<std::uint32_t>(word);
    for (std::size_t i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

ReadPastEnd& LastReadPastEnd() {
    static ReadPastEnd last;
    return last;
}

void MARS02(I8 IFILE, I8& IPT, I8 NW, std::span<std::int32_t> A) {
    DhsControl& c = C();
    DirectionReset reset;
    if (!transfer_start("MARS02", IFILE, IPT, NW, A.size(), true)) return;
    if (SourceWordsHeld() && WordsInSource(IFILE, IPT, IPT + NW - 1)) [[unlikely]] {
        if (!ReadSourceWords(IFILE, IPT, NW, A, read_own_words)) return;
        IPT += NW;
        if (c.IPSWMD > 0) dhs_line("     LEAVING MARS02 : IPT=" + fi(IPT, 12));
        return;
    }
    const I8 H = packet_head(IFILE);
    const I8 first = (IPT - 1) / 2 + 1;
    const I8 span = (IPT + NW) / 2 - (IPT - 1) / 2;
    // A short read (the common one: a record head, a stress record) needs no allocation.
    std::array<I8, 128> few;
    std::vector<I8> many;
    if (span > static_cast<I8>(few.size()))
        many.resize(static_cast<std::size_t>(span));
    else
        std::fill_n(few.begin(), span, I8{0});
    const std::span<I8> words =
        many.empty() ? std::span<I8>(few.data(), static_cast<std::size_t>(span)) : std::span<I8>(many);
    I8 next = IPT + NW;
    const I8 code = move_file_words(IFILE, H, false, IPT, first, words, -3, next);
    if (code != 0) {
        report("MARS02", code, "", IFILE, IPT, NW, true);
        return;
    }
    // Word p (from 1) is the low half of 8-byte word (p + 1) div 2 when odd, else its high half:
    // on a little-endian machine the halves lie in memory in the order of the pointers.
    std::size_t at = static_cast<std::size_t>((IPT + 1) / 2 - first);
    bool low = IPT % 2 == 1;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(A.data(), reinterpret_cast<const char*>(words.data() + at) + (low ? 0 : 4),
                    static_cast<std::size_t>(NW) * sizeof(std::int32_t));
    } else {
        for (I8 t = 0; t < NW; ++t) {
            const I8 w = words[at];
            A[static_cast<std::size_t>(t)] = low ? low_half(w) : high_half(w);
            if (!low) ++at;
            low = !low;
        }
    }
    IPT = next;
    if (c.IPSWMD > 0) dhs_line("     LEAVING MARS02 : IPT=" + fi(IPT, 12));
}

namespace {

// Whether a read of buffered MD file IFILE may take words from the pool's buffers straight: no
// failure pending, the transfers not traced, no asynchronous write-behind, a sound IFILE. Words of
// IFILE kept in the file it was read from are not in the pool (MARS02 reads them): the callers leave
// those to the general path.
bool plain_read(I8 IFILE) {
    DhsControl& c = C();
    return c.IERR >= 0 && c.IPSWMD <= 0 && std::abs(c.IPSWMD) <= 1 && std::abs(c.IPSWCD) <= 1 && !is_true(c.LASY) &&
           IFILE >= 1 && IFILE <= c.NMDF && c.W(packet_head(IFILE) - 5) > 0;
}

// The `span` file words from file word `first` of MD file IFILE as IBRD02 gives them from a buffer
// of the pool, its bookkeeping done (see held_block_words); nullptr (nothing changed) when the read
// takes the general path: traced transfers, asynchronous write-behind, reads past a file's written
// words or across buffers, a block not held, a failure pending, arguments the general path refuses.
const I8* held_file_words(I8 IFILE, I8 first, I8 span, I8 IPT, I8 NW, std::size_t room) {
    DhsControl& c = C();
    if (NW < 1 || !plain_read(IFILE) || !check_args(IFILE, IPT, NW, room)) return nullptr;
    const I8 H = packet_head(IFILE);
    if (first < 1 || first + span - 1 > c.W(H)) return nullptr;
    if (SourceWordsHeld() && WordsInSource(IFILE, 2 * first - 1, 2 * (first + span - 1))) return nullptr;
    const I8* words = held_block_words(H, first - 1, span);
    if (words != nullptr) c.direction = 2;
    return words;
}

// MARS02 of NW 4-byte words (as bytes into `out`) held in one buffer of the pool: see MARS02Held.
bool held_words(I8 IFILE, I8 IPT, I8 NW, std::size_t room, void* out) {
    HeldWords held;
    if (NW < 1 || room < static_cast<std::size_t>(NW) || !held.find(IFILE, IPT, NW) || NW > held.words) return false;
    std::memcpy(out, held.bytes, static_cast<std::size_t>(NW) * sizeof(std::int32_t));
    held.take(NW);
    return true;
}

}  // namespace

bool HeldWords::find(I8 file, I8 pointer, I8 most) {
    DhsControl& c = C();
    words = 0;
    kept = false;
    if (pointer < 1 || most < 1 || !plain_read(file)) return false;
    if (SourceWordsHeld() && WordsInSource(file, pointer, pointer)) {
        // Words the source keeps: those of the record from its blocks held.
        I8 n = 0;
        const std::int32_t* from = HeldSourceWords(file, pointer, most, n);
        if (from == nullptr) return false;
        IPT = pointer;
        bytes = reinterpret_cast<const char*>(from);
        words = n;
        kept = true;
        return true;
    }
    const I8 H = packet_head(file);
    const I8 first = (pointer - 1) / 2 + 1;
    if (first > c.W(H) || !block.find(H, first - 1)) return false;
    return from_buffer(file, pointer, most);
}

bool HeldWords::find_after(const HeldWords& last, I8 IFILE, I8 pointer, I8 most) {
    DhsControl& c = C();
    // The checks of find that a take cannot change were made for `last` (plain_read: a take of a
    // plain read only counts the transfer); words a source file keeps take find itself.
    if (last.words < 1 || last.kept || last.owner != IFILE || SourceWordsHeld() || pointer < 1 || most < 1)
        return find(IFILE, pointer, most);
    words = 0;
    kept = false;
    const I8 H = packet_head(IFILE);
    const I8 first = (pointer - 1) / 2 + 1;
    if (first > c.W(H)) return false;
    if (!block.find_in(last.block, first - 1)) return find(IFILE, pointer, most);
    return from_buffer(IFILE, pointer, most);
}

bool HeldWords::from_buffer(I8 file, I8 pointer, I8 most) {
    DhsControl& c = C();
    const I8 H = packet_head(file);
    const I8 first = (pointer - 1) / 2 + 1;
    const bool low = pointer % 2 == 1;
    const I8 file_words = std::min(block.words, c.W(H) - first + 1);
    if constexpr (std::endian::native != std::endian::little) return false;
    I8 here = 2 * file_words - (low ? 0 : 1);
    // Up to the first word a source file keeps.
    if (SourceWordsHeld() && HasWordSource(file)) here = UnkeptWords(file, pointer, std::min(here, most));
    if (here <= 0) return false;
    owner = file;
    IPT = pointer;
    bytes = reinterpret_cast<const char*>(block.data) + (low ? 0 : 4);
    words = here;
    return true;
}

void HeldWords::take(I8 NW) const {
    if (!kept) block.take((IPT + NW) / 2 - (IPT - 1) / 2);
    dhs().direction = 2;
}

bool MARS02Held(I8 IFILE, I8 IPT, I8 NW, std::span<std::int32_t> A) {
    return held_words(IFILE, IPT, NW, A.size(), A.data());
}

bool MARS02Held(I8 IFILE, I8 IPT, I8 NW, std::span<float> A) { return held_words(IFILE, IPT, NW, A.size(), A.data()); }

bool HeldValues::read(I8 IPT, I8& value) {
    DhsControl& c = C();
    if (state == 0) {
        // MARI02Held's checks of the file, in its order, at the first read.
        state = 1;
        if (c.IERR >= 0 && file >= 1 && file <= c.NMDF && MDIP02(file) != 1 && plain_read(file) && !SourceWordsHeld()) {
            head = packet_head(file);
            swapped = swapped_handle(head);
            state = 2;
        }
    }
    if (state == 1 || IPT < 1 || IPT > c.W(head)) return MARI02Held(file, IPT, 1, std::span<I8>(&value, 1));
    HeldBlock held;
    if (!held.find_in(last, IPT - 1) && !held.find(head, IPT - 1)) return false;
    held.take(1);
    last = held;
    c.direction = 2;
    value = swapped ? exchange_halves(*held.data) : *held.data;
    return true;
}

bool MARI02Held(I8 IFILE, I8 IPT, I8 NW, std::span<I8> IA) {
    DhsControl& c = C();
    if (c.IERR < 0 || IFILE < 1 || IFILE > c.NMDF || NW < 1 || static_cast<I8>(IA.size()) < NW) return false;
    // Width 2: the 8-byte values at value pointer IPT, as read_values takes them (width 1 reads
    // through MARS02).
    if (MDIP02(IFILE) == 1) return false;
    const I8* words = held_file_words(IFILE, IPT, NW, IPT, NW, IA.size());
    if (words == nullptr) return false;
    std::copy_n(words, NW, IA.begin());
    if (swapped_handle(packet_head(IFILE)))
        for (I8 i = 0; i < NW; ++i) IA[static_cast<std::size_t>(i)] = exchange_halves(IA[static_cast<std::size_t>(i)]);
    return true;
}

void MAWS02(I8 IFILE, I8& IPT, I8 NW, std::span<const std::int32_t> A) {
    DhsControl& c = C();
    DirectionReset reset;
    if (!transfer_start("MAWS02", IFILE, IPT, NW, A.size(), false)) return;
    const I8 H = packet_head(IFILE);
    if (c.W(H - 4) < 0) {
        report("MAWS02", -219, "File is protected against writing. IFILE=" + fi(IFILE, 6), IFILE, IPT, NW, false);
        return;
    }
    // Words kept in a source file are put into the file before they are written over.
    if (SourceWordsHeld() && WordsInSource(IFILE, IPT, IPT + NW - 1) &&
        !PutSourceWordsIntoFile(IFILE, IPT, IPT + NW - 1, write_own_words)) [[unlikely]]
        return;
    const I8 first = (IPT - 1) / 2 + 1;
    const I8 span = (IPT + NW) / 2 - (IPT - 1) / 2;
    if (write_halves_in_pool(H, IPT, NW, A)) {
        IPT += NW;
        if (c.IPSWMD > 0) dhs_line("     LEAVING MAWS02 : IPT=" + fi(IPT, 12));
        return;
    }
    // The file words of the transfer, kept from call to call (records are written by the million).
    static std::vector<I8> words;
    words.resize(static_cast<std::size_t>(span));
    words.front() = 0;
    words.back() = 0;
    const I8 s = c.W(H - 5);
    I8 code = 0;
    I8 next = IPT + NW;
    const I8 last_ptr = IPT + NW - 1;
    if (s > 0) {
        // The partly written end words keep their other half.
        const I8 last_word = first + span - 1;
        auto fetch = [&](I8 word, std::size_t slot) {
            if (word > c.W(H)) return static_cast<I8>(0);
            I8 one = 0;
            I8 st = read_words(H, word, 1, std::span<I8>(&one, 1));
            if (st != 0) return st;
            words[slot] = one;
            return static_cast<I8>(0);
        };
        if (IPT % 2 == 0) code = fetch(first, 0);
        if (code == 0 && last_ptr % 2 == 1 && !(span == 1 && IPT % 2 == 0)) code = fetch(last_word, words.size() - 1);
    }
    if (code == 0) {
        // Pointer p goes to the low half of file word (p + 1) div 2 when odd, to the high half
        // when even: an even start fills the high half of the first word, whole words follow two
        // values at a time, and an odd value left over fills the low half of the last word.
        I8 t = 0;
        std::size_t w = 0;
        if (IPT % 2 == 0) {
            words[0] = with_high(words[0], A[0]);
            t = 1;
            w = 1;
        }
        if constexpr (std::endian::native == std::endian::little) {
            const I8 pairs = (NW - t) / 2;
            std::memcpy(words.data() + w, A.data() + t, static_cast<std::size_t>(pairs) * sizeof(I8));
            t += 2 * pairs;
            w += static_cast<std::size_t>(pairs);
        } else {
            for (; t + 1 < NW; t += 2, ++w)
                words[w] = static_cast<I8>(
                    static_cast<std::uint64_t>(static_cast<std::uint32_t>(A[static_cast<std::size_t>(t)])) |
                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(A[static_cast<std::size_t>(t + 1)])) << 32));
        }
        if (t < NW) words[w] = with_low(words[w], A[static_cast<std::size_t>(t)]);
        code = move_file_words(IFILE, H, true, IPT, first, words, -218, next);
    }
    if (code != 0) {
        std::string extra;
        if (code == -218) extra = "File is not open. IFILE" + fi(IFILE, 6);
        report("MAWS02", code, extra, IFILE, IPT, NW, false);
        return;
    }
    IPT = next;
    if (c.IPSWMD > 0) dhs_line("     LEAVING MAWS02 : IPT=" + fi(IPT, 12));
}

void MARD02(I8 IFILE, I8& IPT, I8 NW, std::span<double> A) {
    DhsControl& c = C();
    DirectionReset reset;
    if (c.IERR < 0) return;
    if (NW == 0 && IFILE >= 1 && IFILE <= c.NMDF) return;
    if (!check_args(IFILE, IPT, NW, A.size())) {
        report("MARD02", -2, "", IFILE, IPT, NW, false);
        return;
    }
    std::vector<I8> words(static_cast<std::size_t>(NW));
    if (!read_values("MARD02", IFILE, IPT, NW, words)) return;
    for (I8 i = 0; i < NW; ++i)
        A[static_cast<std::size_t>(i)] = std::bit_cast<double>(words[static_cast<std::size_t>(i)]);
}

void MAWD02(I8 IFILE, I8& IPT, I8 NW, std::span<const double> A) {
    DhsControl& c = C();
    DirectionReset reset;
    if (c.IERR < 0) return;
    if (NW == 0 && IFILE >= 1 && IFILE <= c.NMDF) return;
    if (!check_args(IFILE, IPT, NW, A.size())) {
        report("MAWD02", -2, "", IFILE, IPT, NW, false);
        return;
    }
    std::vector<I8> words(static_cast<std::size_t>(NW));
    for (I8 i = 0; i < NW; ++i) words[static_cast<std::size_t>(i)] = std::bit_cast<I8>(A[static_cast<std::size_t>(i)]);
    write_values("MAWD02", IFILE, IPT, NW, words);
}

I8 MDIP02(I8 IFILE) {
    DhsControl& c = C();
    if (c.IERR < 0) return 0;
    if (IFILE < 1 || IFILE > c.NMDF) {
        c.IERR = -1;
        dhs_line("     *** ERROR RETURN FROM MDIP02 ***");
        dhs_line("     ERROR FLAG =" + fi(-1, 6));
        return 0;
    }
    return c.W(packet_head(IFILE) - 6) / 1000;
}

void MARI02(I8 IFILE, I8& IPT, I8 NW, std::span<I8> IA) {
    DhsControl& c = C();
    DirectionReset reset;
    if (c.IERR < 0) return;
    if (NW == 0 && IFILE >= 1 && IFILE <= c.NMDF) return;
    if (!check_args(IFILE, IPT, NW, IA.size())) {
        report("MARI02", -2, "", IFILE, IPT, NW, false);
        return;
    }
    if (MDIP02(IFILE) == 1) {
        if (NW > 1024) {
            report("MARI02", -9, "", IFILE, IPT, NW, false);
            return;
        }
        std::int32_t scratch[1024];
        MARS02(IFILE, IPT, NW, std::span<std::int32_t>(scratch, static_cast<std::size_t>(NW)));
        if (c.IERR < 0) return;
        for (I8 i = 0; i < NW; ++i) IA[static_cast<std::size_t>(i)] = scratch[i];
        return;
    }
    read_values("MARI02", IFILE, IPT, NW, IA);
}

void MAWI02(I8 IFILE, I8& IPT, I8 NW, std::span<const I8> IA) {
    DhsControl& c = C();
    DirectionReset reset;
    if (c.IERR < 0) return;
    if (c.IPSWMD > 1)
        dhs_line("     ENTERING MAWI02: IFILE=" + fi(IFILE, 6) + " IPT=" + fi(IPT, 12) + " NW=" + fi(NW, 10));
    if (c.IPSWMD > 0 && NW > 9999) {
        dhs_line("     Large MD transfer: IFILE=" + fi(IFILE, 6) + " IPT=" + fi(IPT, 12) + " NW=" + fi(NW, 10));
        Services().DHSHOOK();
    }
    if (NW == 0 && IFILE >= 1 && IFILE <= c.NMDF) return;
    if (!check_args(IFILE, IPT, NW, IA.size())) {
        report("MAWI02", -2, "", IFILE, IPT, NW, false);
        return;
    }
    if (MDIP02(IFILE) == 1) {
        if (NW > 1024) {
            report("MAWI02", -9, "", IFILE, IPT, NW, false);
            return;
        }
        std::int32_t scratch[1024];
        for (I8 i = 0; i < NW; ++i) scratch[i] = low_half(IA[static_cast<std::size_t>(i)]);
        MAWS02(IFILE, IPT, NW, std::span<const std::int32_t>(scratch, static_cast<std::size_t>(NW)));
        return;
    }
    if (c.W(packet_head(IFILE) - 6) % 1000 <= 0) {
        report("MAWI02", -8, "", IFILE, IPT, NW, false);
        return;
    }
    write_values("MAWI02", IFILE, IPT, NW, IA);
    if (c.IPSWMD > 1 && c.IERR >= 0) dhs_line("     LEAVING MAWI02 : IPT=" + fi(IPT, 12));
}

bool read_held_value(I8 IFILE, I8 IPT, I8& value) {
    const I8* word = held_value(IFILE, IPT, false);
    if (word == nullptr) return false;
    value = *word;
    return true;
}

bool write_held_value(I8 IFILE, I8 IPT, I8 value) {
    I8* word = held_value(IFILE, IPT, true);
    if (word == nullptr) return false;
    *word = value;
    return true;
}

I8 SWPI73(I8 IUNIT, std::span<std::int32_t> REC) {
    if (SWAPMD(0, IUNIT) <= 0 || REC.empty()) return 0;
    const I8 n = std::min<I8>(REC[0] & 0xFF, static_cast<I8>(REC.size()));
    for (I8 i = 1; i < n; ++i) {
        std::string t = word_text(REC[static_cast<std::size_t>(i)]);
        std::reverse(t.begin(), t.end());
        REC[static_cast<std::size_t>(i)] = text_word(t);
    }
    return n;
}

void TXCV73(std::string& TEXT, I8 NCHAR, std::span<std::int32_t> REC, I8& NW, I8 MODE) {
    if (MODE == 1) {
        const I8 chars = std::clamp<I8>(NCHAR, 0, 80);
        NW = (chars - 1) / 4 + 2;
        if (static_cast<I8>(REC.size()) < NW) {
            NW = 0;
            return;
        }
        REC[0] = static_cast<std::int32_t>(NW + 256 * chars);
        std::string padded =
            TEXT.substr(0, static_cast<std::size_t>(std::min<I8>(chars, static_cast<I8>(TEXT.size()))));
        padded.resize(static_cast<std::size_t>(4 * (NW - 1)), ' ');
        for (I8 i = 1; i < NW; ++i)
            REC[static_cast<std::size_t>(i)] = text_word(padded.substr(static_cast<std::size_t>(4 * (i - 1)), 4));
        return;
    }
    if (MODE == 2) {
        if (REC.empty()) {
            TEXT.assign(132, ' ');
            NW = 0;
            return;
        }
        const I8 chars = REC[0] / 256;
        const I8 n = REC[0] % 256;
        if (n >= 2 && chars >= 1 && chars <= 4 * (n - 1) && n <= static_cast<I8>(REC.size())) {
            std::string t;
            for (I8 i = 1; i < n; ++i) t += word_text(REC[static_cast<std::size_t>(i)]);
            t.resize(132, ' ');
            TEXT = t;
            NW = n;
        } else {
            TEXT.assign(132, ' ');
            NW = 0;
        }
    }
}

void WCPY02(std::span<const I8> SRC, std::span<I8> DST, I8 N) {
    if (N <= 0) return;
    const std::size_t n = std::min({static_cast<std::size_t>(N), SRC.size(), DST.size()});
    std::copy_n(SRC.begin(), n, DST.begin());
}

}  // namespace kalbro::files
