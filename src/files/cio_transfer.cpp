// CIO transfers: sector-aligned direct transfers of 8-byte words, one-record
// sequential transfers and the transfer-word bookkeeping.
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

#include "files/cio.h"
#include "files/md_transfer.h"
#include "files/support_links.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::files {

namespace {

// At 8 bytes a word this is 2147450880 bytes, just below 2^31. CioTransfer cuts longer requests to
// it.
constexpr I8 kMaxTransferWords = 268431360;  // hexadecimal FFFF000

// Sends the trailer first, then the message twice: plain to CMSG00 and marked to show_line. The
// mark overwrites the first five characters, so a message must begin with five blanks or lose
// text.
void report(std::string_view line, std::string_view trailer) {
    std::string text = fa(line, 131);
    dhs_line(trailer);
    CMSG00(support::TrimBlankRight(text));
    text.replace(0, 5, " *** ");
    show_line(support::TrimBlankRight(text));
}

void report_second(std::string_view line) {
    std::string text = fa(line, 131);
    CMSG00(support::TrimBlankRight(text));
    text.replace(0, 5, " *** ");
    show_line(support::TrimBlankRight(text));
}

// Common path of IOUT00 and IINP00. INDU is the start of a block in the control table: word 0
// holds the end of data, word 3 the sector length in words, word 6 the file handle. IADR counts
// words from 0. Returns the words moved, padding included, 0 for an empty request, or a negative
// code.
I8 direct(I8 INDU, bool write, I8 N, std::span<I8> BUF, I8 IADR, I8 ITS) {
    DhsControl& c = dhs();
    const char* trailer_arg =
        write ? " ** ERROR ** : Error detected in IOUT00 " : " ** ERROR ** : Error detected in IOUT00( module IINP00) ";
    const char* trailer_io = write ? " *** ERROR ***  Error detected in IOUT00 "
                                   : " *** ERROR ***  Error detected in IOUT00( module IINP00) ";
    if (INDU == 0 || !c.valid_index(INDU) || !c.valid_index(INDU + 6)) {
        report("     INDU equal 0 " + fi(INDU, 10), trailer_arg);
        return -1;
    }
    const I8 nws = c.W(INDU + 3);
    // The sector length is tested first so that the remainder never divides by zero. With 512-word
    // sectors, address 1024 passes and 1000 is refused.
    if (nws <= 0 || IADR < 0 || IADR % nws != 0) {
        report("     Transfer address not at start of sector : " + fi(IADR, 10), trailer_arg);
        return -1;
    }
    if (N <= 0) {
        report("     Warning: Called with zero words", trailer_arg);
        return 0;
    }
    if (static_cast<I8>(BUF.size()) < N) {
        report("     Buffer shorter than the transfer count " + fi(N, 10), trailer_arg);
        return -1;
    }
    I8 count = N;
    std::vector<I8> bounce;
    std::span<I8> data = BUF.subspan(0, static_cast<std::size_t>(N));
    // A reference into the table, so the assignments at the end update it. A value of 0 or more is
    // a known end that bounds reads; a negative one is minus the furthest word reached and bounds
    // nothing.
    I8& eod = c.W(INDU);
    if (write) {
        // With 512-word sectors, N = 700 gives a count of 1024: 700 words are copied to the bounce
        // buffer and 324 zeros follow. Whole sectors go out straight from BUF.
        if (N % nws != 0) {
            // The last sector is padded with zeros; nothing beyond N words is read.
            count = (N / nws) * nws + nws;
            try {
                bounce.assign(static_cast<std::size_t>(count), 0);
            } catch (const std::bad_alloc&) {
                report("     Not enough memory for the transfer", trailer_io);
                return -1;
            }
            std::copy(data.begin(), data.end(), bounce.begin());
            data = bounce;
        }
    } else if (eod >= 0 && IADR + N > eod) {
        // The words past the end come back as zeros; where the file ends is kept for the
        // message of a reader that finds them.
        LastReadPastEnd() = {-1, 2 * (IADR + N), 2 * eod};
        // With the end at 1000, a read of 512 words at 512 is cut to 488. A start exactly at the
        // end returns -3 without a message; a start beyond it reports first.
        count = eod - IADR;
        if (count < 0) {
            report("     Error status from direct access CIO read:" + fi(-3, 5) + " File" + fi(c.W(INDU + 6), 5) +
                       " Pointer" + fi(IADR, 15) + " Length" + fi(N, 10) + " Errno:" + fi(0, 10),
                   trailer_io);
            return -3;
        }
        if (count == 0) return -3;
        data = data.subspan(0, static_cast<std::size_t>(count));
    }
    int e = 0;
    I8 done = 0;
    CioTransfer(static_cast<int>(c.W(INDU + 6)), write ? 1 : 2, IADR, count, data, e, done);
    if (!write && done >= 0 && done < count) LastReadPastEnd() = {-1, 2 * (IADR + N), 2 * (IADR + done)};
    if (!write) {
        if (done == 0) return -3;
        if (done < 0) {
            report("     Error status from direct access CIO read:" + fi(done, 5) + " File" + fi(c.W(INDU + 6), 5) +
                       " Pointer" + fi(IADR, 15) + " Length" + fi(count, 10) + " Errno:" + fi(e, 10),
                   trailer_io);
            report_second("     " + errno_text(e, 126));
            // For this one error number IERR is set as well and -7 replaces the result; other
            // failures return done unchanged.
            if (e == 28) {
                c.IERR = -7;
                return -7;
            }
            return done;
        }
    } else if (done <= 0) {
        report("     Error status from direct access CIO write:" + fi(done, 5) + " File" + fi(c.W(INDU + 6), 10) +
                   " Pointer" + fi(IADR, 15) + " Length" + fi(count, 10) + " Errno:" + fi(e, 10),
               trailer_io);
        // A negative result is an error with text to add; zero means that not even one whole word
        // was written and becomes -100.
        if (done < 0) {
            report_second("     " + errno_text(e, 126));
            if (e == 28) {
                c.IERR = -7;
                return -7;
            }
            return done;
        }
        return -100;
    }
    // A counter below 0 is switched off, as IWAT00 leaves it. Otherwise the words add up until
    // ICLR00, ICHK00 or ICLE00 resets it.
    if (c.valid_index(ITS + 5) && c.W(ITS + 5) >= 0) c.W(ITS + 5) += done;
    // Only a write can move a known end. A negative one grows either way: -1000 becomes -1536
    // after 512 words at 1024.
    if (eod >= 0) {
        if (write && IADR + done > eod) eod = IADR + done;
    } else if (IADR + done > -eod) {
        eod = -(IADR + done);
    }
    return done;
}

}  // namespace

// Op 1 writes, other values read. done gets the whole 8-byte words moved, possibly fewer than
// count, or -1 with the errno value in error_number. Data goes through pread and pwrite, so the
// handle's own position plays no part.
void CioTransfer(int handle, I8 op, I8 address, I8 count, std::span<I8> buffer, int& error_number, I8& done) {
    error_number = 0;
    count = std::min(count, kMaxTransferWords);
    count = std::min<I8>(count, static_cast<I8>(buffer.size()));
    if (count < 0) count = 0;
    // The transfer is made at its place in one call each way; one of no words still checks the
    // handle and the place as a seek does.
    const off_t place = static_cast<off_t>(8 * address);
    const std::size_t bytes = static_cast<std::size_t>(8 * count);
    if (address < 0 || (bytes == 0 && ::lseek(handle, place, SEEK_SET) < 0)) {
        error_number = address < 0 ? EINVAL : errno;
        done = -1;
        return;
    }
    // The bytes in file order: a buffer kept from transfer to transfer for the transfers of a
    // block or a few (bytes past those read are never used), a buffer of its own for a longer
    // one. A little-endian machine writes from the words.
    constexpr std::size_t kKeptBytes = std::size_t{1} << 21;
    static std::vector<unsigned char> kept;
    std::vector<unsigned char> own;
    std::vector<unsigned char>& bytesOf = bytes <= kKeptBytes ? kept : own;
    auto file_bytes = [&] {
        bytesOf.resize(bytes);
        return std::span<unsigned char>(bytesOf.data(), bytes);
    };
    if (op == 1) {
        const unsigned char* from = nullptr;
        if constexpr (std::endian::native == std::endian::little) {
            from = reinterpret_cast<const unsigned char*>(buffer.data());  // the file order already
        } else {
            const std::span<unsigned char> raw = file_bytes();
            from = raw.data();
            for (I8 i = 0; i < count; ++i) {
                std::uint64_t v = static_cast<std::uint64_t>(buffer[static_cast<std::size_t>(i)]);
                for (int b = 0; b < 8; ++b)
                    raw[static_cast<std::size_t>(8 * i + b)] = static_cast<unsigned char>(v >> (8 * b));
            }
        }
        std::size_t off = 0;
        // One call may write less than asked, so the loop goes on from off. An error midway gives
        // -1 even if earlier bytes have reached the file.
        while (off < bytes) {
            ssize_t w = ::pwrite(handle, from + off, bytes - off, place + static_cast<off_t>(off));
            if (w < 0) {
                error_number = errno;
                done = -1;
                return;
            }
            if (w == 0) break;
            off += static_cast<std::size_t>(w);
        }
        done = static_cast<I8>(off / 8);
        return;
    }
    const std::span<unsigned char> raw = file_bytes();
    std::size_t off = 0;
    while (off < bytes) {
        ssize_t r = ::pread(handle, raw.data() + off, bytes - off, place + static_cast<off_t>(off));
        if (r < 0) {
            error_number = errno;
            done = -1;
            return;
        }
        // Zero bytes mean the end of the file: the read is short, not failed, and a partial last
        // word is not counted.
        if (r == 0) break;
        off += static_cast<std::size_t>(r);
    }
    // Reverses the bytes inside each group of four, 1 2 3 4 to 4 3 2 1, and must run before the
    // words are assembled. Rounding the last group up stays inside raw, whose size is a multiple
    // of 8.
    if (CioGetSwap(handle) != 0) {
        for (std::size_t g = 0; g + 4 <= ((off + 3) / 4) * 4 && g < raw.size(); g += 4) {
            std::swap(raw[g], raw[g + 3]);
            std::swap(raw[g + 1], raw[g + 2]);
        }
    }
    const I8 words = static_cast<I8>(off / 8);
    if constexpr (std::endian::native == std::endian::little) {
        if (words > 0) std::memcpy(buffer.data(), raw.data(), static_cast<std::size_t>(8 * words));
    } else {
        for (I8 i = 0; i < words; ++i) {
            std::uint64_t v = 0;
            for (int b = 0; b < 8; ++b)
                v |= static_cast<std::uint64_t>(raw[static_cast<std::size_t>(8 * i + b)]) << (8 * b);
            buffer[static_cast<std::size_t>(i)] = static_cast<I8>(v);
        }
    }
    done = words;
}

// The sign of IFILE picks the direction and its magnitude the table index: 40 writes, -40 reads.
// IINP00 takes the signs the other way round, and direct turns down 0 for both.
I8 IOUT00(I8 IFILE, I8 N, std::span<I8> BUF, I8 IADR, I8 ITS) {
    return direct(IFILE < 0 ? -IFILE : IFILE, IFILE > 0, N, BUF, IADR, ITS);
}

I8 IINP00(I8 IFILE, I8 N, std::span<I8> BUF, I8 IADR, I8 ITS) {
    return direct(IFILE < 0 ? -IFILE : IFILE, IFILE < 0, N, BUF, IADR, ITS);
}

namespace {

// Moves one record of a sector's length for ITPO00 and ITPI00. Word 1 of the block is the next
// position counted from 1, word 0 the end. Word 6 names the unit for seq_write and seq_read; word
// 2 appears only in messages. The table changes only after a successful transfer.
I8 sequential(I8 INDU, bool write, std::span<I8> BUF) {
    DhsControl& c = dhs();
    if (!c.valid_index(INDU) || !c.valid_index(INDU + 6)) return -1;
    const I8 unit = c.W(INDU + 2);
    I8 nws = std::max<I8>(0, c.W(INDU + 3));
    if (static_cast<I8>(BUF.size()) < nws) return -1;
    int ios = write ? seq_write(c.W(INDU + 6), BUF.subspan(0, static_cast<std::size_t>(nws)))
                    : seq_read(c.W(INDU + 6), BUF.subspan(0, static_cast<std::size_t>(nws)));
    if (ios != 0) {
        std::string line = write ? "     Error writing on unit : " + fi(unit, 10) + ". Status is :" + fi(ios, 10)
                                 : "     Error reading on unit:" + fi(unit, 10) + ". Status is:" + fi(ios, 10);
        report(line, write ? " *** ERROR ***  Error detected in ITPO00" : " *** ERROR ***  Error detected in ITPI00");
        report_second(std::string(support::TrimBlankRight("     " + io_status_text(ios, 126))));
        // Negated: an errno value becomes negative, while -1 from seq_read, for no further record,
        // becomes 1.
        return -ios;
    }
    if (c.W(INDU + 5) >= 0) c.W(INDU + 5) += nws;
    c.W(INDU + 1) += nws;
    // Writing 512 words at position 1 leaves the position at 513 and the end at 512. A write makes
    // its record the last, so the end can also move back, for example after ITPR00. A read only
    // extends an end stored as negative.
    if (write) {
        c.W(INDU) = c.W(INDU + 1) - 1;
    } else if (c.W(INDU) < 0 && c.W(INDU + 1) - 1 > -c.W(INDU)) {
        c.W(INDU) = -(c.W(INDU + 1) - 1);
    }
    return nws;
}

}  // namespace

I8 ITPO00(I8 IFILE, std::span<I8> BUF) { return sequential(IFILE < 0 ? -IFILE : IFILE, IFILE > 0, BUF); }
I8 ITPI00(I8 IFILE, std::span<I8> BUF) { return sequential(IFILE < 0 ? -IFILE : IFILE, IFILE < 0, BUF); }

// The position returns to 1 only once the unit has been rewound, which keeps table and file in
// step. The end in word 0 stays.
I8 ITPR00(I8 INDU) {
    DhsControl& c = dhs();
    if (!c.valid_index(INDU + 6)) return -1;
    int ios = seq_rewind(c.W(INDU + 6));
    if (ios != 0) {
        report("     Error rewinding unit:" + fi(c.W(INDU + 2), 10) + ". Status is:" + fi(ios, 10),
               "  ** ERROR **   Error detected in ITPR00");
        report_second(std::string(support::TrimBlankRight("     " + io_status_text(ios, 126))));
        return -ios;
    }
    c.W(INDU + 1) = 1;
    return 0;
}

// seq_backspace steps by the count stored in the file, the table by the sector length; the two
// agree for records written by sequential under the same length.
I8 ITPB00(I8 INDU) {
    DhsControl& c = dhs();
    if (!c.valid_index(INDU + 6)) return -1;
    int ios = seq_backspace(c.W(INDU + 6));
    if (ios != 0) {
        report("     Error backspaceing unit:" + fi(c.W(INDU + 2), 10) + ". Status is:" + fi(ios, 10),
               "  ** ERROR **  Error detected in ITPB00");
        report_second(std::string(support::TrimBlankRight("     " + io_status_text(ios, 126))));
        return -ios;
    }
    c.W(INDU + 1) -= c.W(INDU + 3);
    if (c.W(INDU + 1) <= 0) c.W(INDU + 1) = 1;
    return 0;
}

I8 ICLR00(I8 INDX) {
    if (dhs().valid_index(INDX + 5)) dhs().W(INDX + 5) = 0;
    return 0;
}

// -1 switches counting off, since transfers add only to counters of 0 or more; ICLR00 switches it
// on again.
I8 IWAT00(I8 INDX) {
    if (dhs().valid_index(INDX + 5)) dhs().W(INDX + 5) = -1;
    return 0;
}

// Collects the count kept at INDT and resets it, so a second call without a transfer between
// returns 0. If counting is off for IFILE's block, it returns 0 and leaves INDT alone.
I8 ICHK00(I8 IFILE, I8 INDT) {
    DhsControl& c = dhs();
    I8 indu = IFILE < 0 ? -IFILE : IFILE;
    if (!c.valid_index(indu + 5) || c.W(indu + 5) < 0) return 0;
    if (!c.valid_index(INDT + 5)) return 0;
    I8 v = c.W(INDT + 5);
    c.W(INDT + 5) = 0;
    return v;
}

// A counter that is switched off stays off. The end comes back as a magnitude, so callers cannot
// see whether it was stored negative.
I8 ICLE00(I8 INDU) {
    DhsControl& c = dhs();
    if (!c.valid_index(INDU + 5)) return 0;
    if (c.W(INDU + 5) >= 0) c.W(INDU + 5) = 0;
    return c.W(INDU) < 0 ? -c.W(INDU) : c.W(INDU);
}

// Returns N, -999 for an unknown IOP, -1 for bad arguments, -3 for a read beyond the records,
// otherwise the negated status. BUF changes only after a successful read.
I8 IREC00(I8 IU, I8 IOP, I8 REC, I8 N, std::span<I8> BUF) {
    if (IOP != 1 && IOP != 2) return -999;
    if (N < 0 || static_cast<I8>(BUF.size()) < N || IU < support::kFirstUnit || IU > support::kLastUnit) return -1;
    std::vector<std::byte> bytes(static_cast<std::size_t>(8 * N));
    int st = 0;
    if (IOP == 1) {
        for (I8 i = 0; i < N; ++i)
            for (int b = 0; b < 8; ++b)
                bytes[static_cast<std::size_t>(8 * i + b)] =
                    static_cast<std::byte>(static_cast<std::uint64_t>(BUF[static_cast<std::size_t>(i)]) >> (8 * b));
        st = support::UnitWriteDirect(static_cast<int>(IU), REC, bytes);
    } else {
        st = support::UnitReadDirect(static_cast<int>(IU), REC, bytes);
        if (st == support::IoStatus::kNonExistentRecord || st == support::IoStatus::kEndOfFile) return -3;
        if (st == 0)
            for (I8 i = 0; i < N; ++i) {
                std::uint64_t v = 0;
                for (int b = 0; b < 8; ++b)
                    v |= static_cast<std::uint64_t>(bytes[static_cast<std::size_t>(8 * i + b)]) << (8 * b);
                BUF[static_cast<std::size_t>(i)] = static_cast<I8>(v);
            }
    }
    return st == 0 ? N : -static_cast<I8>(st);
}

// Reinterprets the bits and converts no value: the word 4607182418800017408 (hexadecimal
// 3FF0000000000000) gives 1.0.
double DBLV73(I8 word) { return std::bit_cast<double>(word); }

}  // namespace kalbro::files
