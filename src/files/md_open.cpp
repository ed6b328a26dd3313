// MAOP02: opening one MD file and reading or writing its header chain.
#include "files/md_open.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "files/allocation.h"
#include "files/cio.h"
#include "files/dhs_open.h"
#include "files/dhs_services.h"
#include "files/flush_trace.h"
#include "files/md_transfer.h"
#include "files/source_words.h"
#include "files/support_links.h"
#include "support/text_handling.h"

namespace kalbro::files {

namespace {

DhsControl& C() { return dhs(); }

// This is the IERR value for a header chain that opened but cannot be followed; damaged() sets it,
// which keeps it apart from the negative statuses ICAT00 returns for a failed open.
constexpr I8 kDamagedChain = -210;

// Drops blanks anywhere in the keyword, not just at the ends, and raises the rest to upper case,
// so " old " and "O LD" both give "OLD".
std::string keyword_of(std::string_view s) {
    std::string k;
    for (char ch : s)
        if (ch != ' ') k += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return k;
}

// RESTART and EXTEND open as OLD does and differ only in how MAOP02 walks the chain later. 0 marks
// a keyword that MAOP02 refuses with -2; "EMPTY" falls there too, as it is a returned status and a
// record name, not an opening keyword.
I8 istat_of(const std::string& k) {
    if (k == "NEW") return 1;
    if (k == "OLD" || k == "RESTART" || k == "EXTEND") return 2;
    if (k == "ANY" || k == "UNKNOWN") return 3;
    if (k == "SCRATCH") return 5;
    if (k == "READ") return 6;
    return 0;
}

bool is_ident_name(const std::string& n) { return n == "TIRMAX" || n == "SCRATCH" || n == "UNKNOWN" || n == "EMPTY"; }

// A name missing from this list ends the chain instead of damaging it. "IEND" is left out for that
// reason: it is how a walk stops normally.
bool known_name(const std::string& n) {
    return is_ident_name(n) || n == "FILENAME" || n == "ALLOCATE" || n == "EXTEND" || n == "RESULTS" || n == "IEXT";
}

// One text shared by nested opens. Only the outermost MAOP02 clears it, so a refusal written while
// an extension file is being opened is still there when the main file's open returns.
std::string& refusal() {
    static std::string text;
    return text;
}

// Sets IERR and the two messages but does not end the open: the caller still has to set STATUS and
// call error_end().
void damaged(I8 ifile, I8 pos, std::string_view what) {
    DhsControl& c = C();
    c.IERR = kDamagedChain;
    refusal() = "its header chain is damaged at word " + std::to_string(pos) + ": " + std::string(what);
    dhs_line(" *** Header chain of MD-FILE" + fi(ifile, 4) + " is damaged at word" + fi(pos, 12) + ": " +
             std::string(what));
}

}  // namespace

const std::string& header_refusal() { return refusal(); }

std::string_view open_failure_line(I8 s) {
    switch (s) {
        case -7:
            return "     File space not available.";
        case -10:
            return "     File locked by another user.";
        case -11:
            return "     File not found.";
        case -12:
            return "     File already exist.";
        case -13:
            return "     File could not be created.";
        case -14:
            return "     File specification in error.";
        case -15:
            return "     File protection violation.";
        case -16:
            return "     File rename failed.";
        case -17:
            return "     File name too long.";
        case -18:
            return "     File is protected or read only.";
        default:
            return {};
    }
}

namespace {

// The extension's name comes out of the file and is appended to the main file's directory, so it
// must be a single path component: "run1.ext" passes, while "a/b", ".." and "C:x" do not.
bool plain_name(std::string_view n) {
    if (n.empty() || n == "." || n == "..") return false;
    return n.find('/') == std::string_view::npos && n.find('\\') == std::string_view::npos &&
           n.find(':') == std::string_view::npos;
}

void error_end() {
    dhs_error_banner("MAOP02");
    Services().DHSHOOK();
}

// Rewrites positions 4-5 of the identification record with the last word
// written.
void write_last_written(I8 ifile, I8 ident_pos, I8 n) {
    // Packet word H counts 8-byte file words, and the record keeps it as two 4-byte words, low
    // half first. It is read after the chain has been written, so it already covers the chain.
    const I8 mrc = C().W(packet_head(ifile));
    const std::int32_t w[2] = {
        static_cast<std::int32_t>(static_cast<std::uint32_t>(mrc)),
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(mrc) >> 32))};
    // Position k of the data lies k words after the Lc word. With the record at 1 and a name of 3
    // words, Lc is at 4, so positions 4-5 are words 8 and 9.
    I8 p = ident_pos + n + 4;
    MAWS02(ifile, p, 2, w);
}

// Number of extension opens now in progress. It tells the outermost MAOP02 from a nested one and
// stops links that lead from packet to packet in a circle.
I8 open_depth = 0;

}  // namespace

I8 read_header_record(I8 IFILE, I8 pos, HeaderRecord& rec) {
    DhsControl& c = C();
    const I8 H = packet_head(IFILE);
    // Header pointers count 4-byte words while the packet counts 8-byte ones, hence the factor 2.
    // During an open the packet word may still be the provisional NWR set by MAOP02.
    const I8 limit = 2 * c.W(H);  // last 4-byte word written
    rec = HeaderRecord{};
    rec.pos = pos;
    if (pos < 1 || pos > limit) return -1;
    std::int32_t head[24] = {};
    I8 p = pos;
    // MARS02 moves p past what it read, so the next two reads continue from there while pos stays
    // at the start of the record.
    MARS02(IFILE, p, 1, std::span<std::int32_t>(head, 1));
    if (c.IERR < 0) return -1;
    // The low byte holds the words and the rest the characters. "TIRMAX  " has 8 characters in 3
    // words, so its first word is 3 + 256 x 8 = 2051. A word that cannot be such a head counts as
    // the end of the chain, not as damage.
    const I8 n = head[0] & 0xFF;
    const I8 chars = head[0] >> 8;
    if (n < 2 || n > 21 || chars < 1 || chars > 4 * (n - 1)) return 1;
    if (pos + n - 1 > limit) return -1;
    MARS02(IFILE, p, n - 1, std::span<std::int32_t>(head + 1, static_cast<std::size_t>(n - 1)));
    if (c.IERR < 0) return -1;
    // On a byte-swapped file the characters inside each text word are reversed. They must be put
    // right before TXCV73 builds the name, or no name would be recognised and the chain would seem
    // to end here.
    SWPI73(H - 18, std::span<std::int32_t>(head, static_cast<std::size_t>(n)));
    std::string text;
    I8 nw = 0;
    TXCV73(text, 0, std::span<std::int32_t>(head, static_cast<std::size_t>(n)), nw, 2);
    rec.name = std::string(support::TrimBlankRight(text));
    rec.n = n;
    if (!known_name(rec.name)) return 1;
    if (pos + n > limit) return -1;
    std::int32_t lc = 0;
    MARS02(IFILE, p, 1, std::span<std::int32_t>(&lc, 1));
    if (c.IERR < 0) return -1;
    if (rec.name == "FILENAME") {
        // The data of FILENAME are themselves a text record, so their first word is not a plain
        // count. A name of 10 characters takes 4 words and stores 4 + 2560 = 2564, whose low byte
        // gives back 4.
        const I8 tn = lc & 0xFF;
        if (tn < 2 || tn > 21) return -2;
        rec.lc = tn;
    } else {
        if (lc < 1 || lc > 99) return -2;
        rec.lc = lc;
    }
    if (pos + n + rec.lc - 1 > limit) return -1;
    return 0;
}

// Works in stages: check the arguments, free what the packet still holds, open through ICAT00,
// fill the packet, then walk the chain (OLD, EXTEND, READ, RESTART), leave it alone (ANY) or write
// it (NEW, SCRATCH, UNKNOWN). It does nothing while IERR is already negative, and calls itself for
// an extension file.
void MAOP02(I8 IFILE, I8& NWS, I8 IU, std::string_view CNAME, std::string& STATUS) {
    DhsControl& c = C();
    if (c.IERR < 0) return;
    if (open_depth == 0) refusal().clear();
    const I8 nws_in = NWS;
    const I8 i = IFILE % 1073741824;
    if (i < 1 || i > c.NMDF) {
        c.IERR = -202;
        dhs_line(" *** FILE NUMBER IS WRONG" + fi(i, 8) + " MAXIMUM" + fi(c.NMDF, 8));
        return error_end();
    }
    // H is the last word of the packet; the other packet words are addressed backwards from it,
    // down to H - 18, the index handed to ICAT00.
    const I8 H = i * kPacketLength;
    const std::string kw = keyword_of(STATUS);
    const I8 istat_in = istat_of(kw);
    if (istat_in == 0) {
        c.IERR = -2;
        dhs_line("     UNKNOWN FILE STATUS KEYWORD: " + std::string(support::TrimBlankRight(STATUS)));
        return error_end();
    }
    if (c.W(H) != 0 && c.W(H - 4) != 0) {
        c.IERR = -208;
        dhs_line(" *** File is open, IFILE:" + fi(i, 8));
        return error_end();
    }
    // Words a source file kept for an earlier file of this number are not this file's.
    DetachWordSource(i);
    if (NWS == 0) {
        c.IERR = -206;
        dhs_line("     *** NWS=0 I=" + fi(i, 8) + " ILLEGAL FOR STANDARD VERSION ***");
        return error_end();
    }
    if (kw == "NEW") {
        const I8 r = DAOP00(CNAME, 1);
        if (r < 0) {
            c.IERR = -205;
            show_line("     RENAME failed, IER = " + fi(r, 8));
            return error_end();
        }
    }
    // A file still held under this number (a work file of the opening) leaves
    // the pool before the packet is reused.
    if (cio_entry_open(H - 18)) {
        if (pool_drop_file(H) < 0) return error_end();
    }
    const I8 sector = NWS == 1 ? c.NWR : (NWS < 0 ? -NWS : NWS);
    const I8 unit = IU < 0 ? -IU : IU;
    I8 limit = 0;
    // istat goes in as the wanted status and is tested again after the call: a 6 coming back means
    // read access, even when OLD was asked for.
    I8 istat = istat_in;
    const I8 s = ICAT00(H - 18, sector, limit, unit, CNAME, istat, 2);
    if (s < 0) {
        c.IERR = s;
        if (c.IPSWMD != -1) {
            dhs_line(" *** MD-FILE" + fi(i, 8) + " NOT OPENED. UNIT" + fi(unit, 8) + " INDEX" + fi(H - 18, 8) +
                     " STATUS:" + fi(s, 8));
            dhs_line(std::string(17, ' ') + " NAME   " + std::string(support::TrimBlankRight(CNAME)));
            dhs_line(std::string(17, ' ') + " STATUS " + std::string(support::TrimBlankRight(STATUS)));
            if (const auto l = open_failure_line(s); !l.empty()) dhs_line(l);
        }
        STATUS = "ERROR";
        // Zeroing these words makes the packet read as closed: the transfer routines take a 0 in H
        // - 5 as a file that is not open.
        for (I8 w = H - 6; w <= H; ++w) c.W(w) = 0;
        c.W(H - 2) = H;  // an empty buffer chain
        c.W(H - 1) = H;
        return error_end();
    }
    if (c.IPSWMD >= 0) {
        dhs_line("     MD-FILE" + fi(i, 3) + " OPENED ON UNIT" + fi(unit, 4) + " WITH INDEX" + fi(H - 18, 8) +
                 " MAX LENGTH=" + fi(limit, 14) + " WORDS AND BLOCKSIZE=" + fi(sector, 6));
        dhs_line(std::string(17, ' ') + " NAME   " + std::string(support::TrimBlankRight(CNAME)));
        dhs_line(std::string(17, ' ') + " STATUS " + std::string(support::TrimBlankRight(STATUS)));
    }
    NWS = NWS < 0 ? -sector : sector;
    c.W(H - 8) = 0;
    if (c.W(H - 6) == 0) c.W(H - 6) = c.NIPRL;
    c.W(H - 2) = H;
    c.W(H - 1) = H;
    // The sign selects the transfer path: positive goes through the buffer pool, negative moves
    // whole sectors directly. It is taken from nws_in because NWS has just been overwritten, and a
    // request of 1 is stored as 1, not as the sector length.
    c.W(H - 5) = nws_in < 0 ? -sector : (nws_in == 1 ? 1 : sector);
    c.W(H - 4) = limit;
    c.W(H - 3) = H - 18;
    c.W(H) = 0;
    if (limit == kSequentialFileLimit) {
        c.IERR = -203;
        dhs_line(" *** ADDRESSABLE FILE ON MAGNETIC TAPE ILLEGAL FOR STANDARD VERSION ***");
        return error_end();
    }
    const bool swapped = istat == 6;
    // A negative length marks the file as protected: MAWS02 and write_values refuse it with -219.
    // Code that needs the length itself must therefore take the absolute value.
    if (kw == "READ" || swapped) c.W(H - 4) = -limit;
    if (swapped && kw == "OLD") issue_warning("Only Reading is allowed from existing file ");
    if (c.W(H - 5) < 0) return;  // direct-transfer files carry no header chain

    const bool has_account = unit != 0 && c.NCDA >= 10;
    if (kw == "OLD" || kw == "EXTEND" || kw == "READ" || kw == "RESTART") {
        // Reads past the written end fail, and the true end is itself stored in the chain. The
        // first NWR words are therefore taken as written until the identification record supplies
        // the real number.
        c.W(H) = c.NWR;
        I8 pos = 1;
        bool empty = false;
        bool results = false;
        bool saw_allocate = false;
        bool saw_ident = false;
        // Each accepted record moves pos on by at least 3 words (a name of 2, data of 1); the
        // count bounds the walk on top of that.
        for (int count = 0; count < 1000; ++count) {
            HeaderRecord rec;
            const I8 st = read_header_record(i, pos, rec);
            if (st == 1) break;
            if (st < 0) {
                // IERR is still clear when the reader's own checks failed, and -3 when MARS02 ran
                // past the written end; both are reported as a damaged chain. Other codes keep
                // their value.
                if (c.IERR >= 0 || c.IERR == -3) {
                    c.IERR = 0;
                    damaged(i, pos, st == -2 ? "record length outside 1 ... 99" : "record runs past the written data");
                }
                dhs_line("     NAME   " + std::string(support::TrimBlankRight(CNAME)));
                STATUS = "ERROR";
                return error_end();
            }
            const I8 data = pos + rec.n;
            if (is_ident_name(rec.name)) {
                saw_ident = true;
                std::array<std::int32_t, 7> d{};
                I8 p = data;
                const I8 k = std::min<I8>(rec.lc, 7);
                MARS02(i, p, k, std::span<std::int32_t>(d.data(), static_cast<std::size_t>(k)));
                if (c.IERR < 0) return error_end();
                I8 width = 1, prec = 1;
                // d[0] is Lc, so d[2] and d[3] are positions 2 and 3 and exist only when Lc
                // exceeds 3. Shorter records count as width 1 and precision 1.
                if (rec.lc > 3) {
                    width = d[2];
                    prec = d[3];
                }
                if (width < 1 || width > 2 || prec < 1 || prec > 2) {
                    c.IERR = -204;
                    refusal() = "its first record gives an integer width of " + std::to_string(width) +
                                " and a real precision of " + std::to_string(prec) + " (1 or 2 each)";
                    dhs_line(" *** Integer data type in file:" + fi(width, 6) +
                             " cannot be processed by this library version.");
                    STATUS = "ERROR";
                    return error_end();
                }
                // Width 2 with precision 2 gives 2002; MDIP02 divides by 1000 to get the width,
                // and MAWI02 takes the remainder as the precision.
                c.W(H - 6) = 1000 * width + prec;
                if (rec.lc >= 6) {
                    const I8 last =
                        static_cast<I8>(static_cast<std::uint32_t>(d[4]) |
                                        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(d[5])) << 32));
                    if (last < 0 || last > std::abs(c.W(H - 4))) {
                        damaged(i, data + 4, "last word written outside the file");
                        STATUS = "ERROR";
                        return error_end();
                    }
                    c.W(H) = last;
                    if (kw == "OLD" && (last < (data + rec.lc) / 2 || last < c.NWR)) empty = true;
                }
            } else if (rec.name == "ALLOCATE") {
                saw_allocate = true;
                if (has_account) {
                    I8 len = std::abs(c.W(H - 4));
                    // ALMD03 gets a copy of the pointer because the loop moves on by the record's
                    // own length.
                    I8 p = pos;
                    ALMD03(i, c.NWR, unit, len, kw, p);
                    if (c.IERR < 0) return error_end();
                    if (kw == "READ") c.W(H - 4) = -len;
                }
            } else if (rec.name == "EXTEND") {
                std::vector<std::int32_t> d(static_cast<std::size_t>(rec.lc));
                I8 p = data;
                MARS02(i, p, rec.lc, d);
                if (c.IERR < 0) return error_end();
                std::string ext;
                I8 nw = 0;
                // The name follows Lc and the two length words, and a text record needs at least 2
                // words, so 5 is the smallest Lc that can hold one. Otherwise nw stays 0 and the
                // name is refused.
                if (rec.lc >= 5) TXCV73(ext, 0, std::span<std::int32_t>(d).subspan(3), nw, 2);
                ext = std::string(support::TrimBlankRight(ext));
                const I8 stored =
                    rec.lc >= 3 ? static_cast<I8>(static_cast<std::uint32_t>(d[1]) |
                                                  (static_cast<std::uint64_t>(static_cast<std::uint32_t>(d[2])) << 32))
                                : 0;
                if (!plain_name(ext) || nw == 0) {
                    c.IERR = -7;
                    dhs_line("     Extension file name refused: " + ext);
                    dhs_line("     Unable to open Extension file:" + ext);
                    STATUS = "ERROR";
                    return error_end();
                }
                // The packet for the extension must have been linked here before the open. The
                // link is the head of another packet, hence a multiple of kPacketLength, within
                // NMDF and not this file's own.
                const I8 link = c.W(H - 10);
                if (link <= 0 || link % kPacketLength != 0 || link / kPacketLength > c.NMDF || link == H ||
                    open_depth >= c.NMDF) {
                    c.IERR = -7;
                    dhs_line("     Extension file control packet not defined.");
                    dhs_line("     Unable to open Extension file:" + ext);
                    STATUS = "ERROR";
                    return error_end();
                }
                // Words beyond this length are looked up in the extension, after its first NWR
                // words. With a length of 1000 and NWR = 512, word 1001 becomes word 1001 + 512 -
                // 1000 = 513 there.
                if (stored > 0) c.W(H - 4) = (kw == "READ" || swapped) ? -stored : stored;
                std::string dir(support::TrimBlankRight(CNAME));
                const std::size_t slash = dir.rfind('/');
                const std::string path = slash == std::string::npos ? ext : dir.substr(0, slash + 1) + ext;
                // Copies, so that the nested open cannot change the caller's STATUS or sector
                // length.
                std::string st2 = kw;
                I8 nws2 = NWS;
                ++open_depth;
                MAOP02(link / kPacketLength, nws2, IU, path, st2);
                --open_depth;
                if (c.IERR < 0) {
                    STATUS = "ERROR";
                    return error_end();
                }
            } else if (rec.name == "RESULTS") {
                results = true;
                if (c.IPSWMD >= 0) dhs_line("     MD-FILE" + fi(i, 3) + " Is Tirmax direct access Results file.");
            }
            pos = data + rec.lc;
            // A restart needs nothing after the account, so records behind it, an EXTEND among
            // them, are not looked at.
            if (kw == "RESTART" && rec.name == "ALLOCATE") break;
        }
        // Without an identification record the data end where the file ends.
        if (!saw_ident) c.W(H) = std::abs(c.W(H - 18));
        if (has_account && !saw_allocate && kw != "RESTART") {
            // No saved account: an old file takes no reservations, a file opened for
            // reading is protected against them.
            AccountRecord a;
            if (kw == "READ") a.flag = 3;
            write_account(i, a);
            if (c.IERR < 0) return error_end();
        }
        // RESULTS wins over EMPTY; with neither, STATUS keeps the caller's keyword.
        if (results)
            STATUS = "RESULTS";
        else if (empty)
            STATUS = "EMPTY";
        return;
    }
    if (kw == "ANY") return;
    // NEW, SCRATCH, UNKNOWN (and EMPTY): the chain is written.
    const I8 prec = c.W(H - 6) % 1000 > 0 ? c.W(H - 6) % 1000 : c.NIPRL % 1000;
    c.W(H - 6) = 2000 + prec;
    I8 pos = 1;
    const std::string first = kw == "NEW" ? "TIRMAX  " : fa(kw, 8);
    // The last word written goes in as 0, since it is not known until the rest of the chain has
    // been written.
    write_header_record(i, pos, first, ident_words(2, prec, 0));
    const I8 name_words = 3;
    if (kw == "NEW") {
        std::string name(support::TrimBlankRight(CNAME));
        std::int32_t text[24] = {};
        I8 nw = 0;
        // TXCV73 cuts the name at 80 characters, which makes at most 21 words: within text and
        // within the limit read_header_record accepts.
        TXCV73(name, static_cast<I8>(name.size()), text, nw, 1);
        write_header_record(i, pos, "FILENAME", std::span<const std::int32_t>(text, static_cast<std::size_t>(nw)));
    }
    if (has_account) {
        I8 len = limit;
        ALMD03(i, c.NWR, unit, len, kw, pos);
    }
    // This name is unknown to known_name, so a later walk ends here without reading these five
    // words.
    const std::int32_t iend[5] = {5, 0, 0, 0, 0};
    write_header_record(i, pos, "IEND    ", iend);
    // Has to come last: a record added after it would lie beyond the saved end of the data.
    write_last_written(i, 1, name_words);
    if (c.IERR < 0) {
        STATUS = "ERROR";
        return error_end();
    }
    STATUS = "EMPTY";
}

}  // namespace kalbro::files
