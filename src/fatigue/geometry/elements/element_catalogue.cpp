/*
 * Answers questions about the checkable element types from the constant table kElementTypes, keeps
 * the shared numeric constants and the hotspot ident texts, and builds the framed status report.
 * The constants and idents are the only state held here; both are filled on first use and keep the
 * same values afterwards, so references and views handed out stay usable. KBHIDS works on the
 * ident views that HotspotDialogIdents hands out, while KBSTRP writes to the message buffer in a
 * fixed order: text first, then the values for its fields, then the issue.
 */
#include "fatigue/geometry/elements/element_catalogue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

GeometryConstants g_constants;

constexpr std::array<std::string_view, 3> kIdentPrefixes = {"Hot-", "1t2-", "3t2-"};
constexpr std::array<std::string_view, 14> kIdentSuffixes = {"NoKalbroEle", "Quadri", "Triang", "Tetra",  "FQUS24",
                                                             "FTRS25",      "SCTS26", "SCQS28", "IHEX20", "LHEX21",
                                                             "IPRI30",      "ITET31", "TPRI32", "TETR33"};

// The 42 idents are stored once as whole texts so that views into them stay valid.
struct IdentStore {
    std::array<std::string, 42> texts;
    IdentStore() {
        std::size_t n = 0;
        // The prefix loop is the outer one, so an ident stands at 14 * prefix + suffix: index 0 is
        // "Hot-NoKalbroEle" and index 14 is "1t2-NoKalbroEle". Another prefix or suffix also
        // changes the 42 of the array and of HotspotDialogIdents.
        for (auto prefix : kIdentPrefixes)
            for (auto suffix : kIdentSuffixes) texts[n++] = std::string(prefix) + std::string(suffix);
    }
};
const IdentStore& Idents() {
    static const IdentStore store;
    return store;
}

// As wide as "*** ERROR *** " and "** WARNING ** ", so the lines of KBSTRP that start with it
// align under the text of the first line.
constexpr std::string_view kFourteen = "              ";

}  // namespace

const ElementTypeEntry* ElementTypeFind(int32_t type) {
    for (const auto& entry : kElementTypes)
        if (entry.type == type) return &entry;
    return nullptr;
}

bool KindCopiesElementPoints(std::string_view kind, int32_t type) {
    return support::SameText(kind, "STRS-PNT") || support::SameText(kind, "MID-PLAN") ||
           support::SameText(kind, "MEMBRANE") || (support::SameText(kind, "SURF-PNT") && IsTetrahedron(type));
}

int32_t ElementPointCount(int32_t type, int32_t dimension, int32_t nodes) {
    // This 8 stands for surface node counts not listed below and for dimensions other than 2 and
    // 3. For the ten catalogue types the result equals element_points in kElementTypes, such as 10
    // for FQUS24 with 4 nodes, so the two change together.
    int32_t points = 8;
    if (dimension == 2) {
        if (nodes == 4)
            points = 10;
        else if (nodes == 6)
            points = 6;
        else if (nodes == 3 || nodes == 8)
            points = 8;
    } else if (dimension == 3) {
        points = IsTetrahedron(type) ? 4 : 8;
    }
    return points;
}

std::array<int32_t, kSupportedTypeEntries> DefaultSupportedTypes() {
    std::array<int32_t, kSupportedTypeEntries> entries{};
    // Type t goes to index t - 1, type 20 to index 19 for example, so catalogue types must stay
    // within 1 to 200.
    for (const auto& e : kElementTypes) entries[static_cast<std::size_t>(e.type - 1)] = e.type;
    return entries;
}

bool TypeIsSupported(std::span<const int32_t> setting, int32_t type) {
    if (type < 1 || type > kSupportedTypeEntries) return false;
    // A setting shorter than 200 entries counts as not supporting the types beyond its end, and
    // the index below stays inside the span.
    if (static_cast<std::size_t>(type) > setting.size()) return false;
    return setting[static_cast<std::size_t>(type - 1)] == type;
}

void KBGCON() {
    g_constants.zero = 0.0;
    g_constants.one = 1.0;
    g_constants.two = 2.0;
    g_constants.half = 0.5;
    g_constants.third = 1.0 / 3.0;
    g_constants.quarter = 0.25;
    g_constants.tol5 = 0.00001;
    g_constants.tol6 = 0.000001;
    g_constants.filled = true;
}

const GeometryConstants& GeometryConstantBlock() {
    // Before KBGCON has run the members are all zero, so a direct read of g_constants could give 0
    // for a divisor or tolerance.
    if (!g_constants.filled) KBGCON();
    return g_constants;
}

std::array<std::string_view, 42> HotspotDialogIdents() {
    std::array<std::string_view, 42> out{};
    for (std::size_t i = 0; i < 42; ++i) out[i] = Idents().texts[i];
    return out;
}

void KBHIDS(std::span<const std::string_view> idents_to_set, std::span<char> idents_to_clear, int32_t m,
            int32_t length) {
    if (m < 0 || length < 1) return;
    const std::size_t len = static_cast<std::size_t>(length);
    // Limits the entries to those that fit whole in the buffer: 100 characters at length 16 give 6
    // entries even when m is 42.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(m), idents_to_clear.size() / len);
    const auto idents = HotspotDialogIdents();
    for (std::size_t i = 0; i < count; ++i) {
        auto entry = idents_to_clear.subspan(i * len, len);
        std::fill(entry.begin(), entry.end(), ' ');
        if (i < idents.size()) {
            // An ident longer than an entry is cut: at length 12, "Hot-NoKalbroEle" becomes
            // "Hot-NoKalbro". Entries past the 42nd stay blank.
            const auto text = idents[i].substr(0, std::min(len, idents[i].size()));
            std::copy(text.begin(), text.end(), entry.begin());
        }
    }
    for (std::string_view ident : idents_to_set) {
        // The ident to set is cut to the same length as the stored entries, otherwise a long one
        // would not match its own shortened text. Blank idents are skipped because they would
        // match entries that are already blank.
        const auto trimmed = support::TrimBlankRight(ident.substr(0, std::min(ident.size(), len)));
        if (trimmed.empty()) continue;
        for (std::size_t i = 0; i < count; ++i) {
            auto entry = idents_to_clear.subspan(i * len, len);
            if (support::TrimBlankRight(std::string_view(entry.data(), len)) == trimmed) {
                std::fill(entry.begin(), entry.end(), ' ');
                break;
            }
        }
    }
}

void KBSTRP(std::string_view called, std::string_view caller, std::string_view first_line, std::string_view second_line,
            std::span<const std::string_view> labels, std::span<const int32_t> values, int32_t label_count,
            int32_t status) {
    using namespace kalbro::support;
    if (status == 0) return;
    const bool error = status < 0;
    MSGPUT(kFourteen);
    MSGUSE(0);

    // Outside texts (routine names) enter only through MSGITX fields.
    MSGPUT(std::string(error ? "*** ERROR *** " : "** WARNING ** ") + std::string(first_line));
    MSGPUT(std::string(kFourteen) + std::string(second_line));
    MSGUSE(0);

    // The smallest of the four limits keeps both spans in range when label_count is too large; a
    // negative label_count makes n negative and the block is skipped.
    const int32_t n =
        std::min<int32_t>({label_count, 6, static_cast<int32_t>(labels.size()), static_cast<int32_t>(values.size())});
    if (label_count != 0 && n > 0) {
        for (int32_t i = 0; i < n; ++i) {
            MSGPUT(std::string(kFourteen) + std::string(support::TrimBlankRight(labels[static_cast<std::size_t>(i)])) +
                   "$$$$$$$$");
            MSGIIN(values[static_cast<std::size_t>(i)]);
        }
        MSGUSE(0);
    }

    if (!support::TrimBlankRight(called).empty()) {
        if (error) {
            MSGPUT(std::string(kFourteen) + "ERROR STATUS RETURNED FROM ROUTINE $$$$$$$$$$$$$$$,");
        } else {
            MSGPUT(std::string(kFourteen) + "WARNING STATUS RETURNED FROM ROUTINE $$$$$$$$$$$$$$$,");
        }
        MSGITX(support::TrimBlankRight(called));
        // The fields are filled from left to right, so the caller's name must be given before the
        // status.
        MSGPUT(std::string(kFourteen) + "CALLED FROM $$$$$$$$$$$$$$ . STATUS FLAG = $$$$$$$$");
        MSGITX(support::TrimBlankRight(caller));
        MSGIIN(status);
    } else {
        MSGPUT(std::string(kFourteen) + (error ? "ERROR IN ROUTINE $$$$$$$$$$$$$$ . STATUS FLAG = $$$$$$$$"
                                               : "WARNING IN ROUTINE $$$$$$$$$$$$$$ . STATUS FLAG = $$$$$$$$"));
        MSGITX(support::TrimBlankRight(caller));
        MSGIIN(status);
    }
    MSGPUT(kFourteen);
    MSGUSE(0);
}

bool WordToInteger(float word, int32_t& value) {
    if (!std::isfinite(word)) return false;
    // The limits are compared in double because 2147483647 has no exact float; as a float it would
    // become 2147483648 and let that value through to the cast. For example, 2.5 gives 3 and -2.5
    // gives -3.
    const double rounded = std::round(static_cast<double>(word));  // halves away from zero
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return false;
    value = static_cast<int32_t>(rounded);
    return true;
}

}  // namespace kalbro::fatigue
