// Lookups on the finite-element type tables.
#include "support/messages/element_types.h"

#include <algorithm>
#include <bit>
#include <string>

#include "support/element_type_tables.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/system_error.h"

namespace kalbro::support {
namespace {

using element_data::type_row;

constexpr int kFirstVariable = 100;
constexpr int kLastVariable = 163;

bool is_variable_solid(std::int32_t type) { return type >= kFirstVariable && type <= kLastVariable; }

// Node count of a variable-node solid: 21 plus the optional nodes present.
std::int32_t variable_node_count(std::int32_t type) {
    return 21 + std::popcount(static_cast<unsigned>(type - kFirstVariable));
}

void copy_blank_padded(std::string_view text, std::span<char> out) {
    std::fill(out.begin(), out.end(), ' ');
    std::copy_n(text.begin(), std::min(text.size(), out.size()), out.begin());
}

}  // namespace

void ELTIDX(std::int32_t type, std::int32_t& index, std::int32_t& status) {
    if (type >= 1 && type <= 70) {
        index = type;
        status = type_row(type).defined ? 0 : -1;
    } else if (is_variable_solid(type)) {
        index = element_data::kVariableSolidRow;
        status = 0;
    } else {
        status = -1;
    }
}

void ELTCHK(std::int32_t type, std::int32_t& status) {
    std::int32_t index = 0;
    ELTIDX(type, index, status);
}

void ELTKND(std::int32_t type, std::int32_t& family, std::int32_t& status) {
    std::int32_t index = 0;
    ELTIDX(type, index, status);
    family = status == -1 ? 0 : type_row(index).family;
    if (status != -1) status = 0;
}

void ELNNOD(std::int32_t type, std::int32_t& count, std::int32_t& status) {
    std::int32_t index = 0;
    ELTIDX(type, index, status);
    if (status == -1) {
        count = 0;
        return;
    }
    status = 0;
    count = type_row(index).nodes;
    if (count == -2) count = variable_node_count(type);
}

void ELTDIM(std::int32_t type, std::int32_t& dimension, std::int32_t& status) {
    std::int32_t index = 0;
    ELTIDX(type, index, status);
    dimension = status == -1 ? 0 : type_row(index).dimension;
    if (status != -1) status = 0;
}

void ELTCNT(std::int32_t type, std::int32_t& count, std::int32_t& status) {
    std::int32_t index = 0;
    ELTIDX(type, index, status);
    if (status == -1) {
        count = 0;
        return;
    }
    count = type_row(index).line_count;
    status = count <= 0 ? -2 : 0;
}

void ELNMAP(std::int32_t type, std::span<const std::int32_t> source, std::int32_t n, std::span<std::int32_t> target,
            std::int32_t& count) {
    const std::size_t available = std::min(source.size(), target.size());
    const std::size_t wanted = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (!is_variable_solid(type)) {
        // Plain types: the numbers are copied (count = n even when n is not positive).
        std::copy_n(source.begin(), std::min(wanted, available), target.begin());
        count = n;
        return;
    }
    // Map of the 27 node numbers: 1-20 and 27 to themselves, optional node 21+k to
    // 0 when absent; the present ones among 21-27 are renumbered from 21.
    std::int32_t map[28] = {};
    for (int node = 1; node <= 20; ++node) map[node] = node;
    const unsigned bits = static_cast<unsigned>(type - kFirstVariable);
    std::int32_t next = 21;
    for (int k = 0; k < 6; ++k) {
        if (bits & (1u << k)) map[21 + k] = next++;
    }
    map[27] = next;
    count = 0;
    for (std::size_t i = 0; i < std::min(wanted, source.size()); ++i) {
        const std::int32_t s = source[i];
        const std::int32_t mapped = (s >= 1 && s <= 27) ? map[s] : 0;
        if (mapped == 0) continue;
        if (static_cast<std::size_t>(count) >= target.size()) break;
        target[static_cast<std::size_t>(count++)] = mapped;
    }
}

void ELLNOD(std::int32_t type, std::int32_t line, std::int32_t& count, std::int32_t& status) {
    std::int32_t index = 0;
    ELTIDX(type, index, status);
    if (status == -1) return;
    const auto& row = type_row(index);
    status = 0;
    if (row.longest_line == 0) {
        count = 0;
        status = -2;
        return;
    }
    if (line < 1 || line > static_cast<std::int32_t>(row.lines.size())) {
        count = 0;
        status = -3;
        return;
    }
    const auto& entry = row.lines[static_cast<std::size_t>(line - 1)];
    count = entry.count;
    if (entry.optional != 0 && is_variable_solid(type)) {
        const int k = entry.optional - 21;
        if (!(static_cast<unsigned>(type - kFirstVariable) & (1u << k))) --count;
    }
}

void ELLINE(std::int32_t type, std::int32_t line, std::int32_t& count, std::span<std::int32_t> nodes,
            std::int32_t& status) {
    std::int32_t index = 0;
    ELTIDX(type, index, status);
    if (status == -1) return;
    const auto& row = type_row(index);
    status = 0;
    if (row.longest_line == 0) {
        count = 0;
        status = -2;
        return;
    }
    if (line < 1 || line > static_cast<std::int32_t>(row.lines.size())) {
        count = 0;
        status = -3;
        return;
    }
    const auto& entry = row.lines[static_cast<std::size_t>(line - 1)];
    std::int32_t source[3] = {entry.nodes[0], entry.nodes[1], entry.nodes[2]};
    ELNMAP(type, source, entry.count, nodes, count);
}

void ELDRWT(std::int32_t type, std::int32_t& drawing_class, std::int32_t& status) {
    status = 0;
    switch (type) {
        case 20:
        case 21:
            drawing_class = 6;
            return;
        case 30:
            drawing_class = 5;
            return;
        case 31:
            drawing_class = 4;
            return;
        case 32:
            drawing_class = 5;
            return;
        case 33:
            drawing_class = 4;
            return;
        default:
            break;
    }
    if (is_variable_solid(type)) {
        drawing_class = 6;
        return;
    }
    drawing_class = 0;
    status = -2;
}

void ELDRWK(std::int32_t type, std::int32_t& drawing_class) {
    drawing_class = 0;
    std::int32_t status = 0;
    ELTCHK(type, status);
    if (status != 0) return;
    std::int32_t dimension = 0;
    ELTDIM(type, dimension, status);
    if (dimension <= 1) return;
    if (dimension == 2) {
        drawing_class = (type >= 56 && type <= 58) ? 2 : 1;
        return;
    }
    switch (type) {
        case 36:
            drawing_class = 6;
            return;
        case 37:
            drawing_class = 5;
            return;
        case 38:
            drawing_class = 4;
            return;
        default:
            break;
    }
    ELDRWT(type, drawing_class, status);
    if (status == -2) drawing_class = 0;
}

void ELTBAS(std::int32_t type, std::int32_t& base) { base = is_variable_solid(type) ? kFirstVariable : type; }

void ELBNSD(std::int32_t type, std::int32_t side, std::int32_t& count, std::span<std::int32_t> nodes,
            std::int32_t& status) {
    std::int32_t base = 0;
    ELTBAS(type, base);
    std::int32_t dimension = 0;
    ELTDIM(base, dimension, status);
    if (status == -1) return;
    status = 0;
    count = 0;
    if (base == 70) return;
    auto put = [&nodes](std::int32_t i, std::int32_t value) {
        if (i >= 0 && static_cast<std::size_t>(i) < nodes.size()) nodes[static_cast<std::size_t>(i)] = value;
    };
    if (dimension == 3) {
        const auto faces = element_data::faces_of(base);
        if (side < 1 || side > static_cast<std::int32_t>(faces.size())) {
            MSGPUT("SORBEL INCONSISTENT - ELEMENT TYPE $$$$$$");
            MSGIIN(type);
            MSGSYS("ELBNSD");
        }
        const auto& face = faces[static_cast<std::size_t>(side - 1)];
        count = face.count;
        for (std::int32_t i = 0; i < face.count; ++i) put(i, face.nodes[static_cast<std::size_t>(i)]);
        return;
    }
    std::int32_t nodes_of_type = 0;
    std::int32_t ignored = 0;
    ELNNOD(base, nodes_of_type, ignored);
    count = nodes_of_type - (base == 61 ? 1 : 0);
    switch (base) {
        case 3:
        case 9:
        case 24:
        case 25:
        case 28:
        case 29:
        case 35:
        case 41:
        case 42:
        case 59:
        case 60:
        case 61:
            for (std::int32_t i = 0; i < count; ++i) put(i, i + 1);
            return;
        case 6:
        case 8:
        case 26:
        case 27:
        case 34:
        case 43:
        case 44: {
            const std::int32_t h = count / 2;
            for (std::int32_t i = 0; i < h; ++i) {
                put(2 * i, i + 1);
                put(2 * i + 1, h + i + 1);
            }
            return;
        }
        case 56:
        case 57:
        case 58: {
            const std::int32_t h = count / 2;
            count = base == 58 ? h - 1 : h;
            const std::int32_t first = side == 1 ? 1 : h + 1;
            for (std::int32_t i = 0; i < count; ++i) put(i, first + i);
            return;
        }
        default:
            status = 1;
            return;
    }
}

void CMPNAM(std::int32_t result_type, std::int32_t n, std::span<const std::int32_t> components, std::span<char> names,
            std::int32_t name_length, std::int32_t& status) {
    status = 0;
    const auto table = element_data::component_names(result_type);
    if (table.empty()) {
        MSGPUT("SPECIFIED RESULT TYPE: $$$$$$$$ IS UNKNOWN,");
        MSGPUT("IT SHOULD BE IN THE REGION [1,$].");
        MSGPUT("REPORTED BY ROUTINE \"CMPNAM\".");
        MSGIIN(result_type);
        MSGIIN(7);
        MSGUSE(3);
        status = -1;
        return;
    }
    const std::size_t length = name_length > 0 ? static_cast<std::size_t>(name_length) : 0;
    const std::int32_t largest = static_cast<std::int32_t>(table.size());
    for (std::int32_t i = 0; i < n && static_cast<std::size_t>(i) < components.size(); ++i) {
        const std::size_t offset = static_cast<std::size_t>(i) * length;
        std::span<char> name;
        if (offset + length <= names.size()) name = names.subspan(offset, length);
        const std::int32_t c = components[static_cast<std::size_t>(i)];
        if (c >= 1 && c <= largest) {
            copy_blank_padded(table[static_cast<std::size_t>(c - 1)], name);
            continue;
        }
        const std::string dummy = "COMP" + std::to_string(c);
        copy_blank_padded(dummy, name);
        MSGPUT("SORBEL::CMPNAM WARNING: Comp. ");
        MSGAIN(1, c);
        MSGADD(0, ", result type");
        MSGAIN(1, result_type);
        MSGADD(1, "is out of range [1,");
        MSGAIN(0, largest);
        MSGADD(0, "].");
        MSGPUT("Dummy component name generated:");
        MSGADD(1, dummy);
        MSGUSE(1);
        status = -2;
        return;
    }
}

}  // namespace kalbro::support

#include "support/messages/module_banners.h"

namespace kalbro::support {

void SORBEL(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date) {
    BannerFill("SORBEL", "Element data definitions", "4.1-01", __DATE__, name, subtitle, version, update, remarks,
               date);
}

}  // namespace kalbro::support
