// The interface-file toolkit.
#include "interface_file/toolkit.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "files/dhs_control.h"
#include "files/dhs_open.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/scratch_timing.h"
#include "interface_file/services.h"
#include "interface_file/status_codes.h"
#include "numerics/matrix_library.h"
#include "support/messages/dates_host.h"
#include "support/messages/element_types.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/program_start.h"
#include "support/messages/system_error.h"
#include "support/messages/walkback.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::interface_file {

namespace {

// GESLST uses two entries for each level it goes down, so its walk can be 100 levels deep.
constexpr int kStackSize = 200;
constexpr int kToolkitBuffer = 1000;
constexpr int kGelrefBuffer = 420;

// State shared by the toolkit calls. The general buffer is overwritten by each read of GESLST,
// VQFHIE, VQFRHD and VQFDPT, so nothing in it may be expected to last from one call to the next.
// The GELREF1 record has its own buffer because VQFGF1 answers later questions from it.
struct Toolkit {
    int starts = 0;
    int option = 0;
    std::array<int, kStackSize> stack{};
    int count = 0;
    std::array<float, kToolkitBuffer> buffer{};
    std::array<float, kGelrefBuffer> gelref{};
    int gelref_words = 0;
    int element = 0;
    // Set once VQFGF1 has been called with an element number; until then a call with IELNO = 0 is
    // refused.
    bool asked = false;
    // 0 means that the node count of the current element has not been looked up yet.
    int node_count = 0;
};

// One instance serves the whole program and nothing locks it, so calls from several threads must
// be kept apart by the caller.
Toolkit& tk() {
    static Toolkit t;
    return t;
}

// Rounds a file word to an integer. The lower limit is INT_MIN + 1 so that the result can be
// negated without overflow.
int rnd(float v) { return static_cast<int>(std::clamp<I8>(nint(v), INT_MIN + 1, INT_MAX)); }

void issue(std::string_view text, int level) {
    support::MSGPUT(text);
    support::MSGUSE(level);
}

}  // namespace

// Clears the start count too, so the next VQFTOL goes through its whole start again.
void toolkit_reset() { tk() = Toolkit{}; }

void VQFSNI() { ++tk().starts; }
int VQFSNO() { return tk().starts; }
void VQFSOP(int VALUE) { tk().option = VALUE; }
int VQFOPT() { return tk().option; }

void VQFTOOLD(std::span<char> NAME, std::span<char> PURPOSE, std::span<char> VERSION, std::span<char> TEXT1,
              std::span<char> TEXT2, std::span<char> DATE) {
    support::PadBlankInto(NAME, "VQFTOOLD");
    support::PadBlankInto(PURPOSE, "Kalbro interface-file toolkit");
    support::PadBlankInto(VERSION, "4.1");
    support::PadBlankInto(TEXT1, "");
    support::PadBlankInto(TEXT2, "");
    static constexpr char kBuild[] = __DATE__;  // "Mmm dd yyyy"
    std::string month(kBuild, 3);
    support::UTUPCS(month);
    // __DATE__ pads a one-digit day with a blank, which becomes a zero here: " 7" gives "07". The
    // year starts at offset 7, and the joined date takes 11 characters.
    std::string day(kBuild + 4, 2);
    if (day[0] == ' ') day[0] = '0';
    support::PadBlankInto(DATE, day + "-" + month + "-" + std::string(kBuild + 7, 4));
}

// ISTAT is read as well as set: on entry it is compared with the host number to choose how much of
// the program start is done here. NCDA and MDUNITS are changed for the caller too.
void VQFTOL(int IPRINT, int IDHSPR, int& NCDA, std::span<const std::int64_t> ICTRL, int NMD,
            std::span<std::int64_t> MDUNITS, int& ISTAT) {
    Toolkit& t = tk();
    auto report = [&] {
        if (ISTAT == 0) return;
        support::MSGPUT("ERROR RETURN FROM VQFTOL, ERROR FLAG = $$$$$$ ");
        support::MSGIIN(ISTAT);
        support::MSGUSE(2);
    };
    // With the lowest option bit set, a repeated call goes through the whole start again instead
    // of returning here.
    if ((t.option & 1) == 0 && t.starts >= 1) {
        // Already started: nothing to do.
        ISTAT = 0;
        return;
    }
    VQFSNI();
    int in = 5, out = IPRINT;
    support::UTUNIT(1, in, out);
    std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
    int host = 0, lcase = 0;
    support::UTHOST(inst, proc, os, host, lcase);
    std::string name(7, ' '), purpose(100, ' '), version(10, ' '), t1(10, ' '), t2(100, ' '), date(11, ' ');
    VQFTOOLD(name, purpose, version, t1, t2, date);
    // With host number 3, an ISTAT of 0 runs the full program start, -3 only opens the log and the
    // messages, and 3 does neither because the caller has already done both.
    if (std::abs(static_cast<long>(ISTAT)) != std::abs(static_cast<long>(host))) {
        int done = 0;
        support::UTSTRT(name, purpose, version, t1, t2, date, "NONE", done);
        support::MSGINI(IPRINT, 5, 2);
    } else if (ISTAT < 0) {
        support::UTOMLG(name, IPRINT);
        support::MSGINI(IPRINT, 5, 2);
    }
    if (IDHSPR != -1) {
        support::MSGPUT("Vqftool    version $$$$$$$$ $$$$$$$$$$$");
        support::MSGITX(support::TrimBlankRight(version));
        support::MSGITX(date);
        support::MSGUSE(0);
        issue(" ", 0);
    }
    // Refused before any file or scratch set-up; 99 units pass, 100 do not.
    if (NMD > 99) {
        support::MSGPUT("*****    VQFTOOL ACCESS IS REFUSED      *****");
        support::MSGPUT("*****   TOO MANY MD-FILES SPECIFIED     *****");
        support::MSGPUT("*****      NMD= $$$$$$$, MAX= $$$$$     *****");
        support::MSGIIN(NMD);
        support::MSGIIN(99);
        support::MSGUSE(0);
        ISTAT = -1;
        return report();
    }
    ISTAT = 0;
    auto& c = files::dhs();
    c.IW = IDHSPR;
    // -1 is a request for silence and not a unit, so the print unit is used instead and the four
    // switches are set to -1.
    if (IDHSPR == -1) {
        c.IW = IPRINT;
        c.IPSWCD = c.IPSWMD = c.IPSWAL = c.IPSWSA = -1;
    }
    if (NCDA == 10) NCDA = 30;
    scratch_setup(NCDA);
    store().scratch_arrays = NCDA;
    const int nmd = std::clamp(NMD, 0, static_cast<int>(MDUNITS.size()));
    std::vector<files::I8> list(static_cast<std::size_t>(nmd)), flags(static_cast<std::size_t>(nmd), 1);
    // Negative unit numbers go to OPEN00 as 0, but are registered below by their absolute value:
    // -21 is passed as 0 and later stands in MDUNITS as 21.
    for (int i = 0; i < nmd; ++i)
        list[static_cast<std::size_t>(i)] = std::max<files::I8>(MDUNITS[static_cast<std::size_t>(i)], 0);
    std::vector<files::I8> ctrl(ICTRL.begin(), ICTRL.end());
    files::I8 nwr = 0;
    std::vector<files::I8> mnwsr;
    const std::vector<files::I8> msfu;
    // Installed ahead of OPEN00 so that the services are in place when the files are opened.
    install_file_layer_services();
    files::OPEN00(NCDA, nmd, 0, nwr, mnwsr, flags, ctrl, list, msfu);
    // IDHSPR is the file layer's print unit only while the files are opened; from here on it is
    // IPRINT.
    c.IW = IPRINT;
    for (int i = 0; i < nmd; ++i) MDUNITS[static_cast<std::size_t>(i)] = std::abs(MDUNITS[static_cast<std::size_t>(i)]);
    set_configured_md_units(std::span<const std::int64_t>(MDUNITS.data(), static_cast<std::size_t>(nmd)));
    if (c.IERR < 0) {
        support::MSGPUT("*****    VQFTOOL ACCESS IS REFUSED      *****");
        support::MSGPUT("*****    CANNOT INITIATE I/O SYSTEM     *****");
        support::MSGPUT("*****        (  TIRMAX/DHS  )           *****");
        support::MSGUSE(0);
        ISTAT = static_cast<int>(c.IERR);
    }
    report();
}

void WINDUP() {
    int in = 0, out = 0;
    support::UTUNIT(2, in, out);
    support::UnitWriteLine(out, " ***** WINDUP ROUTINE FOR VQFTOOL CALLED");
    int guard = 0;
    support::UTWDGG(guard);
    // With the guard set, the program stops here and CLOS73 is not called, so saving is not tried
    // again.
    if (guard != 0) {
        support::UnitWriteLine(out, " ***** ERROR WHEN SAVING MODEL FILE");
        support::UnitWriteLine(out, "       Terminated by Vqftool:WINDUP");
        support::UTSTOP("VQFTOOL");
        support::UTABRT(1);
    }
    support::UTWDGS();
    int st = 0;
    CLOS73(0, st);
    support::UnitWriteLine(out, " Vqftool files saved by \"Vqftool:WINDUP\"");
}

// The stack is last in, first out, with count as the next free place. Flag -2 reports a full stack
// and -1 a count that has gone below zero.
void IPUSH(int VALUE) {
    Toolkit& t = tk();
    if (t.count >= kStackSize || t.count < 0) {
        const int flag = t.count < 0 ? -1 : -2;
        support::MSGPUT("ERROR RETURN FROM IPUSH, ERROR FLAG= $$$$$");
        support::MSGIIN(flag);
        support::MSGUSE(2);
        support::MSGSYS("IPUSH");
    }
    t.stack[static_cast<std::size_t>(t.count)] = VALUE;
    ++t.count;
}

void IPOP(int& VALUE) {
    Toolkit& t = tk();
    // An empty stack gives flag -1 and a count beyond the stack -2, the reverse of the order
    // tested in IPUSH.
    if (t.count > kStackSize || t.count <= 0) {
        const int flag = t.count > kStackSize ? -2 : -1;
        support::MSGPUT("ERROR RETURN FROM IPOP, ERROR FLAG= $$$$$ ");
        support::MSGIIN(flag);
        support::MSGUSE(2);
        support::MSGSYS("IPOP");
    }
    VALUE = t.stack[static_cast<std::size_t>(t.count - 1)];
    --t.count;
}

// Only the count is reset; the old values stay in the array but can no longer be popped.
void ICLEAR() { tk().count = 0; }
bool IEMPTY() { return tk().count <= 0; }

namespace {

// Reads the HIERARCH record of a superelement into the toolkit buffer.
int read_hierarch(int ref, int& nw) {
    int st = 0;
    const int key[1] = {ref};
    // Each read replaces the record in the shared buffer, so a caller that has moved to another
    // superelement must read the first one again before using its words.
    GRES73("HIERARCH", nw, key, 1, tk().buffer, kToolkitBuffer, st);
    return st;
}

// Children of the record in the buffer: N (word 8), bounded by what was read.
int child_count(int nw) {
    if (nw < 8) return 0;
    const int n = rnd(tk().buffer[7]);
    // The child references start at word 9, so a record of 12 words can hold 4 of them, even if
    // its word 8 says 6.
    return std::clamp(n, 0, std::max(0, std::min(nw, kToolkitBuffer) - 8));
}

}  // namespace

// Lists the superelements at and below IREF whose HIERARCH record has 1 in word 5, each parent
// ahead of its children. A superelement that is reached by two branches is listed twice.
void GESLST(int IREF, std::span<int> LIST, int& NLIST, int& ISTAT) {
    NLIST = 0;
    ISTAT = 0;
    int nrec = 0, nref = 0;
    std::array<int, 3> nmax{};
    int st = 0;
    GNRC73("HIERARCH", nrec, nmax, nref, st);
    if (st != 0) return;
    // With no more than one record there is no tree to walk, so the answer is superelement 1 and
    // no record is read.
    if (nrec <= 1) {
        NLIST = nrec;
        if (!LIST.empty()) LIST[0] = 1;
        return;
    }
    // Sets NLIST to 0, so entries already written to LIST do not count after a failure.
    auto fail = [&](int ref, int status) {
        support::MSGPUT("ERROR RETURN FROM GESLST, IHA = $$$$$$$ ");
        support::MSGIIN(ref);
        support::MSGUSE(2);
        ISTAT = status;
        NLIST = 0;
    };
    ICLEAR();
    // Preorder walk; the stack holds (child number, parent) per level.
    int node = IREF;
    int next_child = 1;
    int nw = 0;
    std::vector<int> path;  // references on the way down, to catch cycles
    st = read_hierarch(node, nw);
    if (st != 0) return fail(node, st);
    if (nw >= 5 && rnd(tk().buffer[4]) == 1) {
        // NLIST goes on counting when LIST is full; only the writing stops, and the count is cut
        // to the size of LIST at the end.
        if (NLIST < static_cast<int>(LIST.size())) LIST[static_cast<std::size_t>(NLIST)] = node;
        ++NLIST;
    }
    path.push_back(node);
    for (;;) {
        const int n = child_count(nw);
        int child = 0;
        // A child reference of 0 is an unused place and is passed over.
        while (next_child <= n) {
            child = rnd(tk().buffer[static_cast<std::size_t>(7 + next_child)]);
            if (child != 0) break;
            ++next_child;
        }
        if (next_child <= n && child != 0) {
            // Only the ancestors of the current node are compared: 1 to 3 and back to 1 fails,
            // while 3 under two different parents is allowed. The second test keeps room for the
            // two pushes below, so that IPUSH is not called on a full stack.
            if (std::find(path.begin(), path.end(), child) != path.end() || tk().count + 2 > kStackSize)
                return fail(child, -1);
            // The child number goes in first and the parent second, so they must be popped in the
            // opposite order.
            IPUSH(next_child);
            IPUSH(node);
            node = child;
            next_child = 1;
            st = read_hierarch(node, nw);
            if (st != 0) return fail(node, st);
            if (nw >= 5 && rnd(tk().buffer[4]) == 1) {
                if (NLIST < static_cast<int>(LIST.size())) LIST[static_cast<std::size_t>(NLIST)] = node;
                ++NLIST;
            }
            path.push_back(node);
            continue;
        }
        if (IEMPTY()) break;
        int k = 0;
        IPOP(node);
        IPOP(k);
        path.pop_back();
        // Goes on with the child after the one just finished. If 1 has children 2 and 3, coming
        // back from 2 pops parent 1 and child number 1, and the search resumes at number 2, which
        // is 3. The parent's record must be read again because the child's has replaced it.
        next_child = k + 1;
        st = read_hierarch(node, nw);
        if (st != 0) return fail(node, st);
    }
    NLIST = std::min<int>(NLIST, static_cast<int>(LIST.size()));
}

// Climbs from IREF towards superelement 1 and then reverses the steps found. If 9 is the first
// child of 4 and 4 the second child of 1, IREF = 9 gives 2, 1 with IOPT = 0 and 4, 9 otherwise.
// Superelement 1 is the top and has an empty route.
void VQFHIE(int IREF, int IPARENT, int IOPT, std::span<int> ROUTE, int& NROUTE, int& ISTAT) {
    NROUTE = 0;
    ISTAT = 0;
    if (IREF == 1) return;
    int nw = 0;
    int parent = IPARENT;
    // A given IPARENT is used for the first step only; without one, the parent comes from word 7
    // of IREF's own record.
    if (parent == 0) {
        ISTAT = read_hierarch(IREF, nw);
        if (ISTAT != 0) return;
        parent = nw >= 7 ? rnd(tk().buffer[6]) : 0;
    }
    int current = IREF;
    std::vector<int> route;
    // The limit on levels ends the climb when parent references run in a circle.
    for (int level = 0; level < kToolkitBuffer; ++level) {
        ISTAT = read_hierarch(parent, nw);
        if (ISTAT != 0) {
            NROUTE = 0;
            return;
        }
        const int n = child_count(nw);
        int k = 0;
        for (int i = 1; i <= n && k == 0; ++i)
            if (rnd(tk().buffer[static_cast<std::size_t>(7 + i)]) == current) k = i;
        // The parent does not list this child, so the climb ends and the steps found so far are
        // returned.
        if (k == 0) break;
        route.push_back(IOPT == 0 ? k : current);
        if (parent == 1) break;
        current = parent;
        // The buffer still holds the parent's record, so its word 7 is the next parent up and no
        // extra read is needed.
        parent = nw >= 7 ? rnd(tk().buffer[6]) : 0;
    }
    std::reverse(route.begin(), route.end());
    // If ROUTE is too short, the entries nearest the top are kept and the lower ones are dropped.
    NROUTE = static_cast<int>(std::min(route.size(), ROUTE.size()));
    for (int i = 0; i < NROUTE; ++i) ROUTE[static_cast<std::size_t>(i)] = route[static_cast<std::size_t>(i)];
}

// A call with an element number reads and keeps its GELREF1 record; calls with IELNO = 0 then ask
// for other columns of the same element without reading it again.
void VQFGF1(std::string_view OPTION, int IELNO, int MXVAL, int& NVAL, std::span<int> IVAL, int& ISTAT) {
    Toolkit& t = tk();
    NVAL = 0;
    ISTAT = 0;
    if (IELNO != 0) {
        t.asked = true;
        const int key[1] = {IELNO};
        int nw = 0, st = 0;
        GRES73("GELREF1", nw, key, 1, t.gelref, kGelrefBuffer, st);
        // A record longer than the buffer is accepted, and gelref_words then stops at the buffer
        // size, so later lookups stay within what was read.
        if (st != 0 && st != kGroupLongerThanBuffer) {
            ISTAT = -1;
            return;
        }
        t.gelref_words = std::clamp(nw, 0, kGelrefBuffer);
        t.element = IELNO;
        // The new element may have another number of nodes, so the old count must not be used for
        // it.
        t.node_count = 0;
    } else if (!t.asked) {
        support::MSGPUT("VQFGF1 called with IELNO = 0, but no data has");
        support::MSGADD(1, "been read. Call VQFGF1 with a positive element");
        support::MSGADD(1, "number first.");
        support::MSGUSE(5);
        ISTAT = -3;
        return;
    }
    // The order is part of the record layout: column k stands in word k + 2, so MATNO is word 3,
    // GEONO word 10 and TRANSNO word 13. Don't sort or insert names.
    static constexpr std::string_view kColumns[] = {"MATNO",    "ADDNO", "INTNO", "MINTNO", "STRANO", "STRENO",
                                                    "STREPONO", "GEONO", "FIXNO", "ECCNO",  "TRANSNO"};
    const int k = support::TXABBR(support::TrimBlankRight(OPTION), std::span<const std::string_view>(kColumns), 11);
    if (k <= 0) {
        support::MSGPUT("VQFGF1 called with illegal OPTION:");
        support::MSGADD(1, OPTION);
        support::MSGUSE(5);
        ISTAT = -2;
        return;
    }
    auto word = [&](int w) { return w <= t.gelref_words ? rnd(t.gelref[static_cast<std::size_t>(w - 1)]) : 0; };
    auto bad_max = [&] {
        support::MSGPUT("VQFGF1 called with illegal value of MXVAL: $$$$$$$");
        support::MSGIIN(MXVAL);
        support::MSGADD(0, ". The value must be positive.");
        support::MSGUSE(5);
        ISTAT = -6;
        NVAL = 0;
    };
    const int v = word(k + 2);
    // The first seven columns are always single values. From GEONO on, a positive word is one
    // value for the element, 0 means none, and a negative word means that there is one value for
    // each node, stored further on in the record.
    if (k <= 7 || v > 0) {
        if (MXVAL <= 0 || IVAL.empty()) return bad_max();
        IVAL[0] = v;
        NVAL = 1;
        return;
    }
    if (v == 0) return;
    if (MXVAL <= 0 || IVAL.empty()) return bad_max();
    // The node count is needed only for values per node, so it is looked up on first use and kept
    // until another element is read.
    if (t.node_count == 0) {
        const int key[1] = {t.element};
        float type = 0.0F;
        int nw = 0, st = 0;
        GREM73("GELMNT1", nw, key, 1, 4, std::span<float>(&type, 1), 1, st);
        // Only the element type is wanted, so the buffer is one word long and the status for a
        // longer group is no failure.
        if ((st != 0 && st != kGroupLongerThanBuffer) || nw < 1) {
            ISTAT = -4;
            return;
        }
        std::int32_t count = 0, est = 0;
        support::ELNNOD(rnd(type), count, est);
        if (est != 0 || count <= 0) {
            ISTAT = -5;
            return;
        }
        t.node_count = count;
    }
    // The node values start at word 14, one block for each negative column, in column order. With
    // 4 nodes, GEONO -1, FIXNO 2 and ECCNO -1, one block lies ahead of ECCNO's, which therefore
    // takes words 18 to 21.
    int before = 0;
    for (int c = 8; c < k; ++c)
        if (c <= 10 && word(c + 2) < 0) ++before;
    const int start = 14 + t.node_count * before;
    // The whole block must lie in the words that were read, even if the caller has room for only
    // part of it.
    if (start + t.node_count - 1 > t.gelref_words) {
        ISTAT = -1;
        return;
    }
    const int n = std::min({MXVAL, t.node_count, static_cast<int>(IVAL.size())});
    for (int i = 0; i < n; ++i) IVAL[static_cast<std::size_t>(i)] = word(start + i);
    NVAL = n;
    // Status 1 tells the caller that IVAL holds only the first n node values.
    if (n < t.node_count) ISTAT = 1;
}

void VQFRHD(std::string_view NAME, int& IREF, int IDUMMY, std::span<int> ICODES, int& NCOMP, int& ISTAT) {
    (void)IDUMMY;
    const std::string name = name8(NAME);
    if (name != "RDNODRES" && name != "RDSTRESS" && name != "RDSTRAIN" && name != "RDFORCES") {
        ISTAT = -1;
        return;
    }
    int nw = 0;
    auto& buf = tk().buffer;
    // A positive IREF selects the record by key. Otherwise the group is rewound, its next record
    // is read, and IREF is set from word 2 to tell the caller which one it was.
    if (IREF >= 1) {
        const int key[1] = {IREF};
        GRES73(name, nw, key, 1, buf, kToolkitBuffer, ISTAT);
    } else {
        RWDG73(name, 0, ISTAT);
        if (ISTAT != 0) return;
        std::string n = name;
        GREC73(n, nw, buf, kToolkitBuffer, ISTAT);
        if (ISTAT == 0 && nw >= 2) IREF = rnd(buf[1]);
    }
    if (ISTAT != 0) return;
    // Word 3 holds the number of codes and word 4 the first of them. The count is limited to the
    // words after the third: with 7 words read, a count of 6 becomes 4.
    const int ncomp = nw >= 3 ? std::clamp(rnd(buf[2]), 0, nw - 3) : 0;
    NCOMP = std::min<int>(ncomp, static_cast<int>(ICODES.size()));
    for (int i = 0; i < NCOMP; ++i) ICODES[static_cast<std::size_t>(i)] = rnd(buf[static_cast<std::size_t>(3 + i)]);
}

// Tries the keys from 1 upwards and stops at the first record whose words from the second on equal
// IVAL, so the lowest matching key wins. NW and BUF then hold that record.
void VQFFND(std::string_view NAME, int& NW, std::span<const int> IVAL, int NVAL, std::span<float> BUF, int MAXW,
            int& IFOUND, int& ISTAT) {
    IFOUND = 0;
    NW = 0;
    int nrec = 0, nref = 0;
    std::array<int, 3> nmax{};
    GNRC73(NAME, nrec, nmax, nref, ISTAT);
    if (ISTAT != 0) return;
    const int highest = nmax[0];
    if (nrec <= 0 || highest <= 0) {
        ISTAT = kRecordEmpty;
        return;
    }
    const int nval = std::clamp(NVAL, 0, static_cast<int>(IVAL.size()));
    for (int key = 1; key <= highest; ++key) {
        const int k[1] = {key};
        GRES73(NAME, NW, k, 1, BUF, MAXW, ISTAT);
        // Keys may have gaps, so a missing record does not end the search.
        if (ISTAT == kReferenceOutsideTable || ISTAT == kRecordEmpty) continue;
        if (ISTAT != 0 && ISTAT != kGroupLongerThanBuffer) return;
        bool match = true;
        // IVAL = {5, 2} needs 5 in word 2 and 2 in word 3; a record too short for the comparison
        // does not match. With no values given, the first record present is taken.
        for (int i = 0; i < nval && match; ++i)
            match = i + 2 <= NW && rnd(BUF[static_cast<std::size_t>(i + 1)]) == IVAL[static_cast<std::size_t>(i)];
        if (match) {
            IFOUND = key;
            ISTAT = 0;
            return;
        }
    }
    NW = 0;
    ISTAT = kRecordEmpty;
}

// N1 and N2 are the first two dimensions of IDX on entry and the grid size found on return, so the
// caller must set them again before each call. D3 is the third dimension and is not changed.
void VQFDPT(int IELNO, int ISPALT, std::span<int> IWORDS, int& N1, int& N2, int& N3, std::span<int> IDX, int D3,
            std::span<float> XYZ, int& ISTAT) {
    auto& buf = tk().buffer;
    int nw = 0;
    const int keys[2] = {ISPALT, IELNO};
    GRES73("RDPOINTS", nw, keys, 2, buf, kToolkitBuffer, ISTAT);
    auto refuse = [&](int status) {
        support::MSGPUT("ERROR IN S/R VQFDPT WHEN READING STRESS POINT DEF.");
        support::MSGPUT("INTERNAL ELEMENT NO     : $$$$$$ ");
        support::MSGPUT("STRESS POINT ALTERNATIVE: $$$$$$ ");
        support::MSGPUT("ERROR STATUS            : $$$$$$ ");
        support::MSGIIN(IELNO);
        support::MSGIIN(ISPALT);
        support::MSGIIN(status);
        support::MSGUSE(2);
        ISTAT = status;
    };
    if (ISTAT < 0) return refuse(ISTAT);
    // A positive status with fewer than ten words is handed back as it is, without a message.
    if (ISTAT > 0 && nw < 10) return;  // nothing to decode
    auto word = [&](int w) { return w <= nw ? rnd(buf[static_cast<std::size_t>(w - 1)]) : 0; };
    const int outs[4] = {word(4), word(5), word(6), word(9)};
    for (std::size_t i = 0; i < 4 && i < IWORDS.size(); ++i) IWORDS[i] = outs[i];
    // The grid size is packed as 10000 * X + 100 * Y + Z: 40102 means 4 by 1 by 2.
    const int packed = word(7);
    const int X = packed / 10000, Y = (packed % 10000) / 100, Z = packed % 100;
    const int D1 = N1, D2 = N2;
    int c1 = X, c2 = Y;
    // A single row that is too wide for IDX is stored as a column: 1 by 4 becomes 4 by 1 when N2
    // is 1. The record can still be read straight through, as one of the two loops has only one
    // pass.
    if (Y > D2 && X == 1) {
        c1 = Y;
        c2 = 1;
    }
    // Must come before N1 and N2 are overwritten, and keeps every index computed below inside IDX.
    if (c1 < 0 || c2 < 0 || Z < 0 || c1 > D1 || c2 > D2 || Z > D3 || D1 < 0 || D2 < 0 || D3 < 0 ||
        static_cast<long long>(D1) * D2 * D3 > static_cast<long long>(IDX.size())) {
        support::MSGPUT("VQFDPT: stress point grid does not fit the caller's tables.");
        support::MSGUSE(2);
        ISTAT = -1;
        return;
    }
    N1 = c1;
    N2 = c2;
    N3 = Z;
    const std::size_t columns = XYZ.size() / 3;
    int pos = 10, count = 0;
    for (int i = 1; i <= c1; ++i)
        for (int j = 1; j <= c2; ++j)
            for (int k = 1; k <= Z; ++k) {
                if (pos > nw) {
                    ISTAT = -kRecordDestroyed;
                    support::MSGPUT("VQFDPT: stress point grid runs past its record.");
                    support::MSGUSE(2);
                    return;
                }
                const int e = word(pos);
                // The first index runs fastest, and the steps use the caller's dimensions, not the
                // grid size. With dimensions 4 and 2, point (2, 1, 2) goes to offset 1 + 4 * (0 +
                // 2 * 1) = 9.
                const std::size_t at =
                    static_cast<std::size_t>((i - 1) + D1 * ((j - 1) + static_cast<long long>(D2) * (k - 1)));
                IDX[at] = e;
                // A grid place without a point takes one word, -1, while a point takes four: its
                // number and three coordinates. XYZ gets no column for an empty place, so its
                // columns stay packed.
                if (e == -1) {
                    ++pos;
                    continue;
                }
                if (pos + 3 > nw || static_cast<std::size_t>(count) >= columns) {
                    ISTAT = -kRecordDestroyed;
                    support::MSGPUT("VQFDPT: stress point grid runs past its record.");
                    support::MSGUSE(2);
                    return;
                }
                for (int c = 0; c < 3; ++c)
                    XYZ[static_cast<std::size_t>(3 * count + c)] = buf[static_cast<std::size_t>(pos + c)];
                ++count;
                pos += 4;
            }
}

// Takes the node's transformation number from word 3 of its BNDOF record, reads that matrix from
// BNTRCOS and multiplies the components in VALUES by it in place. A node without a transformation
// keeps its values.
void TRNDIS(int INODE, int ICMPLX, std::span<const int> ICODES, int NCOMP, std::span<float> VALUES) {
    std::array<float, 30> rec{};
    int nw = 0, st = 0;
    const int key[1] = {INODE};
    GRES73("BNDOF", nw, key, 1, rec, 30, st);
    // No transformations on the file, or none for this node.
    if (st == kNoPointerTable || st == kReferenceOutsideTable || st == kRecordEmpty) return;
    if (st < 0 || (st != 0 && st != kGroupLongerThanBuffer)) {
        support::MSGPUT("TRNDIS: nodal transformation record not readable.");
        support::MSGSYS("TRNDIS");
    }
    const int tn = nw >= 3 ? rnd(rec[2]) : 0;
    if (tn == 0) return;
    const int tkey[1] = {tn};
    GRES73("BNTRCOS", nw, tkey, 1, rec, 30, st);
    // The nine matrix terms stand in words 3 to 11, so a shorter record cannot be used.
    if ((st != 0 && st != kGroupLongerThanBuffer) || nw < 11) {
        support::MSGPUT("TRNDIS: transformation matrix not found.");
        support::MSGSYS("TRNDIS");
    }
    // M(i, j) = word 3 + 3(i-1) + (j-1), handed over column by column.
    std::array<float, 9> m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[static_cast<std::size_t>(i + 3 * j)] = rec[static_cast<std::size_t>(2 + 3 * i + j)];
    const int n = std::clamp(NCOMP, 0, static_cast<int>(ICODES.size()));
    // With ICMPLX nonzero, each component has two neighbouring values, and the two parts are
    // transformed separately. The second part of the third component is at offset 2 * 2 + 1 = 5.
    const int per = ICMPLX == 0 ? 1 : 2;
    if (static_cast<std::size_t>(n * per) > VALUES.size()) return;
    for (int part = 0; part < per; ++part) {
        // Codes 1 to 3 and 4 to 6 form two separate vectors. A direction missing from ICODES
        // enters the product as 0, and a value with another code is left alone. The products go to
        // arrays of their own because each result needs all three old values.
        std::array<float, 3> a{}, b{}, ma{}, mb{};
        for (int c = 0; c < n; ++c) {
            const int code = ICODES[static_cast<std::size_t>(c)];
            const float v = VALUES[static_cast<std::size_t>(per * c + part)];
            if (code >= 1 && code <= 3) a[static_cast<std::size_t>(code - 1)] = v;
            if (code >= 4 && code <= 6) b[static_cast<std::size_t>(code - 4)] = v;
        }
        numerics::MXMULT(m, a, ma, 3, 3, 1);
        numerics::MXMULT(m, b, mb, 3, 3, 1);
        for (int c = 0; c < n; ++c) {
            const int code = ICODES[static_cast<std::size_t>(c)];
            float& v = VALUES[static_cast<std::size_t>(per * c + part)];
            if (code >= 1 && code <= 3) v = ma[static_cast<std::size_t>(code - 1)];
            if (code >= 4 && code <= 6) v = mb[static_cast<std::size_t>(code - 4)];
        }
    }
}

// Only T is used. The terms are about 1.927 and -0.309, so each row adds up to 1 and four equal
// values come out unchanged.
void VQFTPT(int, int, int, int, std::span<float> T) {
    // The inverse of the 4-point rule matrix (a on the diagonal, b elsewhere):
    // (3 sqrt 5 + 1) / 4 on the diagonal, -(sqrt 5 - 1) / 4 off it.
    const float d = static_cast<float>((3.0 * std::sqrt(5.0) + 1.0) / 4.0);
    const float o = static_cast<float>(-(std::sqrt(5.0) - 1.0) / 4.0);
    // In a 4 by 4 matrix the diagonal offsets are 0, 5, 10 and 15. The matrix is symmetric, so it
    // reads the same by rows or by columns.
    for (std::size_t i = 0; i < 16 && i < T.size(); ++i) T[i] = (i % 5 == 0) ? d : o;
}

void VQFNMP(int UNIT) {
    auto line = [&](const std::string& s) { support::UnitWriteLine(UNIT, s); };
    // Nine significant digits are enough to tell any two float values apart.
    auto fmt = [](double v) {
        char b[64];
        std::snprintf(b, sizeof b, "%.9g", v);
        return std::string(b);
    };
    line("==== Default Real (single precision) ==== ");
    line("DIGITS(x)       : " + std::to_string(std::numeric_limits<float>::digits));
    line("EPSILON(x)      : " + fmt(std::numeric_limits<float>::epsilon()));
    line("HUGE(x)         : " + fmt(std::numeric_limits<float>::max()));
    line("TINY(x)         : " + fmt(std::numeric_limits<float>::min()));
    line("MAXEXPONENT(x)  : " + std::to_string(std::numeric_limits<float>::max_exponent));
    line("MINEXPONENT(x)  : " + std::to_string(std::numeric_limits<float>::min_exponent));
    line("PRECISION(x)    : " + std::to_string(std::numeric_limits<float>::digits10));
    line("RADIX(x)        : " + std::to_string(std::numeric_limits<float>::radix));
    line("RANGE(x)        : " + std::to_string(std::numeric_limits<float>::max_exponent10));
    line("KIND(x)         : 4");
    // Counts up until the next integer no longer survives the trip through float. With a 24-bit
    // mantissa this ends at 16777216, as 16777217 is rounded back to it, so the loop makes some
    // 16.8 million passes.
    long long exact = 1;
    while (exact < (1LL << 30) && static_cast<long long>(static_cast<float>(exact + 1)) == exact + 1) ++exact;
    line("Accurate int(real): " + std::to_string(exact));
    line("===== Double Precision ===== ");
    line("DIGITS(xd)      : " + std::to_string(std::numeric_limits<double>::digits));
    line("EPSILON(xd)     : " + fmt(std::numeric_limits<double>::epsilon()));
    line("HUGE(xd)        : " + fmt(std::numeric_limits<double>::max()));
    line("TINY(xd)        : " + fmt(std::numeric_limits<double>::min()));
    line("MAXEXPONENT(xd) : " + std::to_string(std::numeric_limits<double>::max_exponent));
    line("MINEXPONENT(xd) : " + std::to_string(std::numeric_limits<double>::min_exponent));
    line("PRECISION(xd)   : " + std::to_string(std::numeric_limits<double>::digits10));
    line("RADIX(xd)       : " + std::to_string(std::numeric_limits<double>::radix));
    line("RANGE(xd)       : " + std::to_string(std::numeric_limits<double>::max_exponent10));
    line("KIND(xd)        : 8");
    line("===== Single Integer ===== ");
    line("DIGITS(is)      : " + std::to_string(std::numeric_limits<std::int32_t>::digits));
    line("HUGE(is)        : " + std::to_string(std::numeric_limits<std::int32_t>::max()));
    line("RANGE(is)       : 9");
    line("KIND(is)        : 4");
    line("===== Default Integer ===== ");
    line("DIGITS(ik)      : " + std::to_string(std::numeric_limits<std::int32_t>::digits));
    line("HUGE(ik)        : " + std::to_string(std::numeric_limits<std::int32_t>::max()));
    line("RANGE(ik)       : 9");
    line("KIND(ik)        : 4");
    line("===== Large  Integer ===== ");
    line("DIGITS(id)      : " + std::to_string(std::numeric_limits<std::int64_t>::digits));
    line("HUGE(id)        : " + std::to_string(std::numeric_limits<std::int64_t>::max()));
    line("RANGE(id)       : 18");
    line("KIND(id)        : 8");
    long long p = 9;
    for (int j = 1; j <= 18; ++j) {
        line("VALUE 9*10**" + std::to_string(j) + " :" + std::to_string(p * 10));
        // The last factor is left out because p * 10 already reaches 9 * 10**18 at j = 18, just
        // below the 64-bit limit; one more step would prepare a value that does not fit.
        if (j < 18) p *= 10;
    }
}

}  // namespace kalbro::interface_file
