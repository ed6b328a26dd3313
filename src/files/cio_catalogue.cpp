// CIO catalogue: opening files on catalogue entries, byte-order detection,
// renames to ".bak", close and commit, and the low-level file operations.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "files/cio.h"
#include "files/dhs_services.h"
#include "files/support_links.h"
#include "support/text_handling.h"

namespace kalbro::files {

namespace {

// What is known of a descriptor between CioOpen and CioClose. While owner is 0 the handle belongs
// to no entry, and cio_close_all leaves it open.
struct HandleInfo {
    int swap = 0;
    I8 owner = 0;          // catalogue entry that opened the handle (0: none yet)
    bool unnamed = false;  // a scratch file whose name was removed when it was opened
};

std::map<int, HandleInfo>& handles() {
    static std::map<int, HandleInfo> table;
    return table;
}

// One mode per IO packet, 1 to 100, with slot 0 unused. All start at -2, so detection is on until
// SWAPMD stores something else.
std::array<I8, 101>& swap_modes() {
    static std::array<I8, 101> modes = [] {
        std::array<I8, 101> m{};
        m.fill(-2);
        return m;
    }();
    return modes;
}

void report_line(std::string_view text) {
    std::string line = fa(text, 131);
    CMSG00(support::TrimBlankRight(line));
    show_line(support::TrimBlankRight(line));
}

std::string upper(std::string_view s) {
    std::string u(s);
    // The cast to unsigned char is needed because toupper is not defined for negative character
    // values.
    for (char& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return u;
}

// Packs text as a little-endian word holds it, the first character in the lowest byte and blanks
// after the end: "A" gives 0x2020202020202041.
I8 text_word8(std::string_view text) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        unsigned char ch = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        v |= static_cast<std::uint64_t>(ch) << (8 * i);
    }
    return static_cast<I8>(v);
}

}  // namespace

// ---- low level ------------------------------------------------------------------

namespace {

// A new file without a name in the folder of `path`, for a `path` not taken; -1 when the system
// does not offer it there or the name is taken (the caller then opens by the name).
int OpenUnnamed(const std::string& path) {
#if defined(O_TMPFILE)
    // Only a plainly missing name goes on. An existing one, or one that cannot be looked up for
    // another reason, is left to the open by name, which reports the error.
    if (::access(path.c_str(), F_OK) == 0 || errno != ENOENT) return -1;
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept so that "/x" gives "/" and not an empty folder; a bare name means the
    // current folder.
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
#else
    static_cast<void>(path);
    return -1;
#endif
}

}  // namespace

// A negative handle means failure. With error_number 0 the name was empty or too long or the mode
// unknown, and nothing was opened; otherwise it is the errno of the failed call.
void CioOpen(I8 mode, int& error_number, int& handle, I8& size_words, std::string_view name) {
    error_number = 0;
    handle = -1;
    size_words = 0;
    std::string path(support::TrimBlankRight(name));
    if (static_cast<I8>(path.size()) > kMaxNameLength || path.empty()) return;
    int flags = O_RDWR | O_CLOEXEC;
    switch (mode) {
        case 1:
            // O_EXCL makes NEW fail on an existing file instead of opening it, so an old file must
            // be renamed first.
            flags |= O_CREAT | O_EXCL;
            break;
        case 2:
            // Without O_CREAT the file has to exist.
            break;
        case 3:
            flags |= O_CREAT;
            break;
        case 5:
            flags |= O_CREAT | O_EXCL;
            break;
        case 6:
            // Replaces the flags, so a file without write permission can still be opened.
            flags = O_RDONLY | O_CLOEXEC;
            break;
        default:
            return;
    }
    // Nothing of a scratch file is left behind after a crash: it is made without a name in the
    // folder it names, where the system offers that, else made and its name removed at once. A
    // name already there is refused as before.
    int fd = mode == 5 ? OpenUnnamed(path) : -1;
    const bool madeUnnamed = fd >= 0;
    if (fd < 0) fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        error_number = errno;
        return;
    }
    // If the name could not be removed the file counts as named, and CioCommit then forces it to
    // disk like any other.
    const bool unnamed = madeUnnamed || (mode == 5 && ::unlink(path.c_str()) == 0);
    off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0) {
        error_number = errno;
        ::close(fd);
        return;
    }
    // Whole words only: 20 bytes count as 2 words.
    size_words = static_cast<I8>(end / 8);
    handle = fd;
    // Overwrites whatever the number held before. The owner stays 0 until ICAT00 has filled its
    // entry.
    handles()[fd] = HandleInfo{.unnamed = unnamed};
}

void CioClose(int handle, int& error_number, int& result) {
    error_number = 0;
    result = 0;
    // The record goes first, even if the close fails, so the number cannot pass for the old
    // entry's file when the system gives it out again.
    handles().erase(handle);
    if (::close(handle) != 0) {
        error_number = errno;
        result = -1;
    }
}

void CioRename(std::string_view old_name, std::string_view new_name, int& error_number, int& status) {
    error_number = 0;
    std::string o(support::TrimBlankRight(old_name)), n(support::TrimBlankRight(new_name));
    if (static_cast<I8>(o.size()) > kMaxNameLength || static_cast<I8>(n.size()) > kMaxNameLength) {
        status = -17;
        return;
    }
    // Status 1 means there was nothing to rename; DAOP00 takes it as success.
    if (::access(o.c_str(), F_OK) != 0) {
        status = 1;
        return;
    }
    if (::access(o.c_str(), W_OK) != 0) {
        error_number = errno;
        status = -18;
        return;
    }
    // An earlier file under the new name is removed first, so only one ".bak" of a name is kept.
    if (::access(n.c_str(), F_OK) == 0 && ::unlink(n.c_str()) != 0) {
        error_number = errno;
        status = -16;
        return;
    }
    if (::rename(o.c_str(), n.c_str()) != 0) {
        error_number = errno;
        status = -1;
        return;
    }
    status = 0;
}

void CioCommit(int handle, int& error_number, int& result) {
    error_number = 0;
    result = 0;
    // A scratch file without a name is read back only by this session, from what the system
    // holds of it: after a crash nothing can open it, so forcing it onto the disk buys nothing
    // (its writes were checked as they were made). Every named file is made durable.
    const auto it = handles().find(handle);
    if (it != handles().end() && it->second.unnamed) return;
    if (::fsync(handle) != 0) {
        error_number = errno;
        result = -1;
    }
}

void CioSetSwap(int handle, int flag) {
    auto it = handles().find(handle);
    // An unknown handle is ignored here, and CioGetSwap answers 0 for it.
    if (it != handles().end()) it->second.swap = flag;
}

int CioGetSwap(int handle) {
    auto it = handles().find(handle);
    return it == handles().end() ? 0 : it->second.swap;
}

// ---- catalogue ------------------------------------------------------------------

I8 SWAPMD(I8 MODE, I8 IUNIT) {
    if (IUNIT < 1) return 0;
    // Rounds up to the packet number: indices 1 to kPacketLength give 1, the next one gives 2.
    // Outside 1 to 100 nothing is stored and 0 comes back.
    I8 k = (IUNIT + kPacketLength - 1) / kPacketLength;
    if (k < 1 || k > 100) return 0;
    if (MODE == 0) return swap_modes()[static_cast<std::size_t>(k)];
    swap_modes()[static_cast<std::size_t>(k)] = MODE;
    return MODE;
}

bool cio_entry_open(I8 INDU) {
    DhsControl& c = dhs();
    // The first and the last word used must both lie in the buffer area before any of them is
    // read.
    if (!c.valid_index(INDU) || !c.valid_index(INDU + 6)) return false;
    I8 org = c.W(INDU + 4);
    I8 h = c.W(INDU + 6);
    if (org == 1) return seq_is_open(h);
    if (org == 2) {
        auto it = handles().find(static_cast<int>(h));
        // The number alone is not enough: after a close the system may give it to another file.
        // Only a handle whose owner is this entry counts as open.
        return h > 0 && it != handles().end() && it->second.owner == INDU;
    }
    return false;
}

void cio_close_all() {
    // The handles are collected first because CioClose erases from the table, which would upset a
    // loop running over it.
    std::vector<int> open;
    for (const auto& [h, info] : handles())
        if (info.owner != 0) open.push_back(h);
    for (int h : open) {
        int e = 0, r = 0;
        CioClose(h, e, r);
    }
}

I8 CIOCLS(I8 INDU) {
    DhsControl& c = dhs();
    // An entry with nothing open is no error, so closing twice does no harm. The words still hold
    // the old handle after a close, but its record is gone and the entry tests as closed.
    if (!cio_entry_open(INDU)) return 0;
    I8 org = c.W(INDU + 4);
    I8 h = c.W(INDU + 6);
    if (org == 1) {
        seq_close(h);
    } else {
        int e = 0, r = 0;
        CioClose(static_cast<int>(h), e, r);
    }
    return 0;
}

I8 ICOM00(I8 INDU) {
    DhsControl& c = dhs();
    // Sequential entries have nothing to commit here and count as done; a direct entry without its
    // file gives -1.
    if (!c.valid_index(INDU + 6) || c.W(INDU + 4) != 2) return 0;
    if (!cio_entry_open(INDU)) return -1;
    int e = 0, r = 0;
    CioCommit(static_cast<int>(c.W(INDU + 6)), e, r);
    return r;
}

// ICAT00 makes no such rename for direct files, and its NEW open refuses an existing name, so for
// those this has to run before it.
I8 DAOP00(std::string_view CNAME, I8 ISTAT) {
    if (ISTAT != 1 || support::TrimBlankRight(CNAME).empty()) return 0;
    int e = 0, st = 0;
    std::string target = std::string(support::TrimBlankRight(CNAME)) + ".bak";
    CioRename(CNAME, target, e, st);
    if (st == 0 || st == 1) return 0;
    report_line(" *** ERROR ***, DAOP00 has detected CIO Rename  error:");
    report_line("     " + errno_text(e, 126));
    return -205;
}

// Checks the arguments, settles the name, opens the file, looks at its byte order and only then
// writes the entry. A failed open therefore leaves the entry words and any file they hold as they
// were.
I8 ICAT00(I8 INDU, I8 NWS, I8& MAXLEN, I8 IU, std::string_view CNAME, I8& ISTAT, I8 IORG) {
    DhsControl& c = dhs();
    std::string msg;
    I8 status = 0;
    if (INDU <= 0) {
        status = -1;
        msg = "     INDU less equal 0 " + fi(INDU, 10);
    } else if (NWS <= 0) {
        status = -2;
        msg = "     NWS less equal 0 " + fi(NWS, 10);
    } else if (ISTAT != 1 && ISTAT != 2 && ISTAT != 3 && ISTAT != 5 && ISTAT != 6) {
        status = -3;
        msg = "     Illegal ISTAT :" + fi(ISTAT, 10);
    } else if (IORG != 1 && IORG != 2) {
        status = -4;
        msg = "     Illegal IORG : " + fi(IORG, 10);
    } else if (IU < 0) {
        status = -5;
        msg = "     Negative unit number :" + fi(IU, 10);
    } else if (!c.valid_index(INDU) || !c.valid_index(INDU + 6)) {
        status = -1;
        msg = "     INDU outside the buffer area " + fi(INDU, 10);
    }
    if (status != 0) {
        dhs_line(" ** ERROR **, ICAT00 has detected an error ");
        report_line(msg);
        return status;
    }

    // Indexed by ISTAT, with empty places for 0 and 4, which the checks above refuse.
    static const char* const words[] = {"", "NEW", "OLD", "UNKNOWN", "", "SCRATCH", "READ"};
    std::string status_word = words[ISTAT];
    const bool scratch = ISTAT == 5;

    std::string given(support::TrimBlankRight(CNAME));
    if (static_cast<I8>(given.size()) > kMaxNameLength) {
        report_line("     File name too long.");
        return -17;
    }
    std::string name = given;
    if (name.empty()) {
        // A missing name is built from the last four digits of the unit: unit 7 gives DHS0007, or
        // SCR0007 for a scratch file, and unit 12345 gives DHS2345.
        std::string digits = std::to_string(IU % 10000);
        digits.insert(0, 4 - std::min<std::size_t>(4, digits.size()), '0');
        name = std::string(scratch ? "SCR" : "DHS") + digits;
    }
    // Any of the three separators counts as a place chosen by the caller, and a scratch file then
    // gets no temporary prefix.
    const bool has_dir = given.find('/') != std::string::npos || given.find('\\') != std::string::npos ||
                         given.find(':') != std::string::npos;
    if (scratch && !has_dir) {
        std::string prefix(support::TrimBlankRight(temp_file_prefix()));
        // With the lowest option bit set, the number from VQFSNO is added to the name as well.
        if ((Services().VQFOPT() & 1) != 0)
            name = prefix + name + std::to_string(Services().VQFSNO());
        else
            name = prefix + name;
    }
    // Tested again because the prefix and number may have made the name longer.
    if (static_cast<I8>(name.size()) > kMaxNameLength) {
        report_line("     File name too long.");
        return -17;
    }

    I8 end_of_data = 0;
    I8 handle = 0;
    if (IORG == 1) {
        handle = IU;
        int ios = 0;
        if (scratch) {
            ios = seq_open(IU, name, 5);
        } else if (ISTAT == 6) {
            ios = seq_open(IU, name, 6);
            // Treated as OLD from here on, so its end of data is marked unknown below.
            status_word = "OLD";
        } else {
            // Only a name the caller gave is kept as a backup; a name built from the unit number
            // is not renamed.
            if (ISTAT == 1 && !given.empty()) rename_file(name, name + ".bak");
            ios = seq_open(IU, name, ISTAT);
        }
        if (ios != 0) {
            dhs_line(" *** ERROR *** ICAT00 has detected Fortran I/O  error:");
            report_line("    Seq. FORTRAN OPEN failed, IOSTAT = " + fi(ios, 10));
            report_line("     " + io_status_text(ios, 126));
            // I/O statuses are positive, so the sign is turned to give the negative result that
            // callers test for.
            return -ios;
        }
        if (!scratch) ISTAT = 0;
        // An existing sequential file has an unknown length, so -1 is stored: end unknown, highest
        // word reached 1. The others start with no data.
        end_of_data = status_word == "OLD" ? -1 : 0;
        MAXLEN = kSequentialFileLimit;
        if (c.IPSWSA >= 0)
            dhs_line(" Sequential file opened (CNAME,IU,NWS,STATUS) : " + name + fi(IU, 10) + fi(NWS, 10) + " " +
                     status_word);
    } else {
        int e = 0, h = -1;
        I8 size = 0;
        CioOpen(ISTAT, e, h, size, name);
        if (h < 0) {
            dhs_line(" *** ERROR ***, ICAT00 has detected CIO I/O  error:");
            report_line("     Direct access CIO OPEN failed, IOSTAT = " + fi(h, 10));
            report_line("     " + errno_text(e, 126));
            return h;
        }
        // The byte-order test below must see the words as they lie in the file, so swapping stays
        // off until it has decided.
        CioSetSwap(h, 0);
        handle = h;
        end_of_data = size;
        if (!scratch) ISTAT = size > 0 ? 3 : 4;
        // An existing file without data is reported as 0 with its end unknown, replacing the 4
        // just set; NEW and UNKNOWN keep the 4.
        if ((status_word == "OLD" || status_word == "READ") && size == 0) {
            end_of_data = -1;
            ISTAT = 0;
        }
        MAXLEN = kDirectFileLimit;
        if (c.IPSWMD >= 0) {
            dhs_line(" Direct file opened: " + name);
            dhs_line(" (IUINP,NWS,IUIDNT,MXPHYS,STATUS) : " + fi(IU, 10) + fi(NWS, 10) + fi(h, 6) +
                     fi(end_of_data, 20) + "   " + status_word);
        }
    }

    // Byte order.
    if (SWAPMD(0, INDU) == 2) SWAPMD(-2, INDU);
    std::string up = upper(support::TrimBlankRight(name));
    // Detection runs only for existing direct files ending in .VQN, in either case, whose mode is
    // -2. A mode 2 from an earlier open was set back just above, so the new file is judged afresh,
    // while a forced mode skips the test.
    if ((status_word == "READ" || status_word == "OLD") && up.size() > 4 && up.ends_with(".VQN") &&
        SWAPMD(0, INDU) == -2 && IORG == 2) {
        std::array<I8, 2> head{};
        int e = 0;
        I8 done = 0;
        CioTransfer(static_cast<int>(handle), 2, 0, 2, head, e, done);
        bool swapped = false;
        // The text tag reads the same in both byte orders, but a number does not: 100 stored the
        // other way round reads as 0x6400000000000000, far above 65535.
        if (done >= 2 && head[1] == text_word8("TIRM    ") && head[0] > 65535) swapped = true;  // 8-byte form
        // In the 4-byte form the number fills the low half of the first word and the tag the high
        // half. 100 stored the other way round reads here as 0x64000000, or 1677721600.
        const I8 first4 = static_cast<std::int32_t>(static_cast<std::uint32_t>(head[0]));
        const I8 tag4 = text_word8("TIRM") & 0xFFFFFFFF;
        if (done >= 1 && ((head[0] >> 32) & 0xFFFFFFFF) == tag4 && first4 > 65535) swapped = true;  // 4-byte form
        if (swapped) {
            SWAPMD(2, INDU);
            CioSetSwap(static_cast<int>(handle), 1);
            // Opened as OLD the caller might expect to write, so ISTAT 6 tells it otherwise; a
            // file opened with READ keeps its status.
            if (status_word == "OLD") {
                ISTAT = 6;
                dhs_line(" File is swapped, only read access is allowed.");
            }
        }
    }
    if (c.IPSWMD >= 0) {
        I8 mode = SWAPMD(0, INDU);
        if (mode == 1) dhs_line(" File is swapped (forced)");
        if (mode == 2) dhs_line(" File is swapped (autodetect)");
        if (mode < 0) dhs_line(" File is native");
    }

    // A file still held by this entry is closed before the entry is rewritten.
    if (cio_entry_open(INDU) && !(c.W(INDU + 4) == IORG && c.W(INDU + 6) == handle)) CIOCLS(INDU);
    // Set after the entry's former file is closed; from here cio_entry_open accepts the handle and
    // cio_close_all will close it.
    if (IORG == 2) handles()[static_cast<int>(handle)].owner = INDU;
    c.W(INDU) = end_of_data;
    c.W(INDU + 1) = 1;
    c.W(INDU + 2) = IU;
    c.W(INDU + 3) = NWS;
    c.W(INDU + 4) = IORG;
    // Transfers are not counted until this word is cleared to a non-negative value.
    c.W(INDU + 5) = -1;
    c.W(INDU + 6) = handle;
    return 0;
}

I8 ISCR00(I8& IU, I8 NWS, I8& MAXLEN) {
    DhsControl& c = dhs();
    I8 org = IU < 0 ? 1 : 2;
    // The sign only chooses the organisation: IU = -12 opens a sequential scratch file on unit 12.
    I8 unit = IU < 0 ? -IU : IU;
    I8 istat = 5;
    I8 indu = c.NEXT;
    I8 st = ICAT00(indu, NWS, MAXLEN, unit, "", istat, org);
    // IU changes only on success, so after an error the caller still has its unit number. NEXT is
    // read but not moved on here.
    if (st == 0) IU = indu;
    return st;
}

}  // namespace kalbro::files
