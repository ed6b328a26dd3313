// Control chain of a direct-access results file: "TIRMAX"/"SCRATCH"
// identification, skipped records, "RESULTS" per superelement, "IEXT"
// continuation and "IEND".
#include "interface_file/chain_walk.h"

#include <array>
#include <span>
#include <vector>

#include "files/cio.h"
#include "files/dhs_control.h"
#include "files/md_transfer.h"
#include "interface_file/record_store.h"
#include "support/text_handling.h"
#include "interface_file/status_codes.h"

namespace kalbro::interface_file {

using files::dhs;

ChainResult walk_chain(I8 IFILE, I8 IREF, bool strict) {
    ChainResult r;
    const I8 H = files::packet_head(IFILE);
    const I8 limit = 2 * dhs().W(H);  // last 4-byte word written
    const I8 unit = 19 * (IFILE - 1) + 1;
    std::vector<I8> visited;
    I8 pos = 1;
    int others = 0;
    bool first = true;
    auto damaged = [&](int st) {
        r.status = strict ? kNoResultDatabase : st;
        return r;
    };
    for (;;) {
        r.last_pos = pos;
        if (pos < 1 || pos + 3 > limit) return damaged(-kResultNotFound);
        std::array<std::int32_t, 8> w{};
        I8 p = pos;
        files::MARS02(IFILE, p, 1, std::span<std::int32_t>(w.data(), 1));
        if (dhs().IERR < 0) return damaged(-kAddressableRead);
        const I8 nw = w[0] & 0xFF;
        const I8 chars = (w[0] >> 8) & 0xFFFFFF;
        std::string kind;
        if (nw >= 2 && nw <= 3 && chars >= 1 && chars <= 4 * (nw - 1)) {
            files::MARS02(IFILE, p, nw - 1, std::span<std::int32_t>(w.data() + 1, static_cast<std::size_t>(nw - 1)));
            if (dhs().IERR < 0) return damaged(-kAddressableRead);
            files::SWPI73(unit, std::span<std::int32_t>(w.data(), static_cast<std::size_t>(nw)));
            I8 got = 0;
            files::TXCV73(kind, 0, std::span<std::int32_t>(w.data(), static_cast<std::size_t>(nw)), got, 2);
            kind = std::string(support::TrimBlankRight(kind));
        } else {
            return damaged(-kResultNotFound);
        }
        r.last_kind = kind;
        std::int32_t lcw = 0;
        files::MARS02(IFILE, p, 1, std::span<std::int32_t>(&lcw, 1));
        if (dhs().IERR < 0) return damaged(-kAddressableRead);
        I8 lc = lcw;
        if (kind == "FILENAME") lc = lcw & 0xFF;  // the name is a text group
        if (lc < 1 || lc > 99) return damaged(-kResultNotFound);
        if (pos + nw + lc - 1 > limit) return damaged(-kResultNotFound);
        std::array<std::int32_t, 4> body{};
        const I8 nb = std::min<I8>(lc - 1, 4);
        if (nb > 0) {
            files::MARS02(IFILE, p, nb, std::span<std::int32_t>(body.data(), static_cast<std::size_t>(nb)));
            if (dhs().IERR < 0) return damaged(-kAddressableRead);
        }
        const bool known = kind == "TIRMAX" || kind == "SCRATCH" || kind == "ALLOCATE" || kind == "IEXT" ||
                           kind == "FILENAME" || kind == "EXTEND" || kind == "RESULTS" || kind == "IEND" ||
                           kind == "UNKNOWN";
        if (!strict && store().print_level > 2) {
            std::string line = "     CSEL73, Text: " + kind + " Record:";
            line += files::fi(lc, 8);
            for (I8 i = 0; i < std::min<I8>(nb, 4); ++i) line += files::fi(body[static_cast<std::size_t>(i)], 8);
            files::dhs_line(line);
        }
        if (strict && !known) return damaged(-kResultNotFound);
        if (first && (kind == "TIRMAX" || kind == "SCRATCH")) r.precision = lc > 3 ? body[2] : 1;
        first = false;
        if (r.precision != 2) r.precision = 1;
        if (kind == "IEND") {
            r.status = strict ? kNoResultDatabase : kReferenceNotFound;
            return r;
        }
        if (kind == "RESULTS") {
            const I8 ref = body[0];
            I8 addr = static_cast<std::uint32_t>(body[1]);
            if (r.precision == 2)
                addr = static_cast<I8>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(body[1])) |
                                       (static_cast<std::uint64_t>(static_cast<std::uint32_t>(body[2])) << 32));
            else
                addr = body[1];
            if (strict || IREF == 0 || ref == IREF) {
                r.status = 0;
                r.reference = ref;
                r.directory = addr;
                return r;
            }
            pos += nw + lc;
            continue;
        }
        if (kind == "IEXT") {
            const I8 next = body[1];
            for (I8 v : visited)
                if (v == next) return damaged(-kResultNotFound);
            if (next < 1 || next > limit) return damaged(-kResultNotFound);
            visited.push_back(next);
            pos = next;
            continue;
        }
        if (!known || kind == "UNKNOWN") {
            if (++others >= 1000) return damaged(-kResultNotFound);
        }
        pos += nw + lc;
    }
}

}  // namespace kalbro::interface_file
