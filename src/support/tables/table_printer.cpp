// Table printer: set-up, output devices and table definitions.
#include "support/tables/table_printer.h"

#include <algorithm>
#include <vector>

#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/messages/module_banners.h"
#include "support/messages/print_unit.h"
#include "support/messages/system_error.h"
#include "support/tables/table_printer_state.h"

namespace kalbro::support {
namespace table_printer_detail {

TablePrinterState& state() {
    static TablePrinterState block;
    return block;
}

std::string chain_text(std::int32_t first) {
    auto& s = state();
    std::string text;
    int guard = 0;
    for (std::int32_t slot = first; slot >= 1 && slot <= kTextSlots && guard < kTextSlots; ++guard) {
        text += s.text[static_cast<std::size_t>(slot)];
        slot = s.text_next[static_cast<std::size_t>(slot)];
    }
    std::replace(text.begin(), text.end(), '\0', ' ');  // the mark of a piece of blanks
    text.resize(TrimBlankRight(text).size());
    return text;
}

std::int32_t field_attribute(std::int32_t table, std::int32_t slot, std::int32_t attribute) {
    auto& s = state();
    if (slot < 1 || slot > kFieldSlots || attribute < 1 || attribute > kAttributes) return 0;
    const std::int32_t value = s.field[static_cast<std::size_t>(slot)][static_cast<std::size_t>(attribute)];
    if (value != 0 || table < 1 || table > kTables) return value;
    const std::int32_t type = s.field[static_cast<std::size_t>(slot)][kAttrType];
    if (type < 1 || type > 4) return value;
    const std::int32_t predefined =
        s.tables[static_cast<std::size_t>(table - 1)].predefined[static_cast<std::size_t>(type - 1)];
    if (predefined < 1 || predefined > kFieldSlots) return value;
    return s.field[static_cast<std::size_t>(predefined)][static_cast<std::size_t>(attribute)];
}

}  // namespace table_printer_detail

using namespace table_printer_detail;

namespace {

bool is_blank(std::string_view text) { return TrimBlankRight(text).empty(); }

PrintTable& table_at(std::int32_t table) { return state().tables[static_cast<std::size_t>(table - 1)]; }

// Checks of a device name: full length 0 is 92, a trimmed length above 10 is
// 93, a name without a non-blank character 94.
std::int32_t check_device_name(std::string_view name) {
    if (name.empty()) return 92;
    const std::size_t length = TrimBlankRight(name).size();
    if (length > 10) return 93;
    if (length == 0) return 94;
    return 0;
}

std::int32_t find_device(std::string_view name) {
    auto& s = state();
    const std::string key = PadBlank(TrimBlankRight(name), 10);
    for (std::int32_t d = 1; d <= s.device_count; ++d)
        if (s.devices[static_cast<std::size_t>(d - 1)].name == key) return d;
    return 0;
}

std::int32_t take_field_slot() {
    auto& s = state();
    for (std::int32_t i = 1; i <= s.fields_high; ++i)
        if (s.field[static_cast<std::size_t>(i)][kAttrName] == -1) {
            s.field[static_cast<std::size_t>(i)].fill(0);
            return i;
        }
    if (s.fields_high >= kFieldSlots) return 0;
    ++s.fields_high;
    s.field[static_cast<std::size_t>(s.fields_high)].fill(0);
    return s.fields_high;
}

std::int32_t take_text_slot() {
    auto& s = state();
    // A free text slot holds blanks only (a used piece of blanks carries a NUL mark).
    for (std::int32_t i = 1; i <= s.texts_high; ++i)
        if (s.text[static_cast<std::size_t>(i)].find_first_not_of(' ') == std::string::npos) return i;
    if (s.texts_high >= kTextSlots) return 0;
    return ++s.texts_high;
}

std::int32_t take_name_slot() {
    auto& s = state();
    for (std::int32_t i = 1; i <= s.names_high; ++i)
        if (is_blank(s.names[static_cast<std::size_t>(i)])) return i;
    if (s.names_high >= kNameSlots) return 0;
    return ++s.names_high;
}

// Stores a text (already trimmed, 1..1310 characters) as a chain of pieces;
// returns the first slot, or 0 when the text slots ran out (nothing kept).
std::int32_t store_chain(std::string_view text) {
    auto& s = state();
    std::int32_t first = 0, previous = 0;
    std::vector<std::int32_t> taken;
    for (std::size_t pos = 0; pos < text.size(); pos += kTextPiece) {
        const std::int32_t slot = take_text_slot();
        if (slot == 0) {
            for (std::int32_t t : taken) {
                s.text[static_cast<std::size_t>(t)] = std::string(kTextPiece, ' ');
                s.text_next[static_cast<std::size_t>(t)] = 0;
            }
            return 0;
        }
        s.text[static_cast<std::size_t>(slot)] = PadBlank(text.substr(pos, kTextPiece), kTextPiece);
        // A piece of blanks only would read as a free slot; keep it marked as used.
        if (is_blank(s.text[static_cast<std::size_t>(slot)]))
            s.text[static_cast<std::size_t>(slot)][kTextPiece - 1] = '\0';
        s.text_next[static_cast<std::size_t>(slot)] = 0;
        taken.push_back(slot);
        if (previous != 0) s.text_next[static_cast<std::size_t>(previous)] = slot;
        if (first == 0) first = slot;
        previous = slot;
    }
    return first;
}

void release_chain(std::int32_t first) {
    auto& s = state();
    int guard = 0;
    for (std::int32_t slot = first; slot >= 1 && slot <= kTextSlots && guard < kTextSlots; ++guard) {
        const std::int32_t next = s.text_next[static_cast<std::size_t>(slot)];
        s.text[static_cast<std::size_t>(slot)] = std::string(kTextPiece, ' ');
        s.text_next[static_cast<std::size_t>(slot)] = 0;
        slot = next;
    }
}

void release_field(std::int32_t slot) {
    auto& s = state();
    if (slot < 1 || slot > kFieldSlots) return;
    auto& f = s.field[static_cast<std::size_t>(slot)];
    if (f[kAttrName] > 0 && f[kAttrName] <= kNameSlots)
        s.names[static_cast<std::size_t>(f[kAttrName])] = std::string(kNameLength, ' ');
    if (f[kAttrExplanation] > 0) release_chain(f[kAttrExplanation]);
    f.fill(0);
    f[kAttrName] = -1;
}

// The common checks: a table definition under way (8) and the current table (17).
std::int32_t check_defining(std::int32_t table) {
    auto& s = state();
    if (!s.defining_table) return 8;
    if (table != s.current_table) return 17;
    return 0;
}

std::int32_t check_record(std::int32_t table) {
    if (const std::int32_t status = check_defining(table)) return status;
    if (!state().defining_record) return 35;
    return 0;
}

std::int32_t check_line(const PrintTable& t, std::int32_t line) {
    if (t.line_count < 1) return 38;
    if (line < 1 || line > t.line_count) return 39;
    return 0;
}

std::int32_t field_slot(const PrintTable& t, std::int32_t line, std::int32_t sequence) {
    return t.fields[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(sequence - 1)];
}

}  // namespace

void PTINIT(std::int32_t dump_unit, std::int32_t& status) {
    auto& s = state();
    status = 0;
    s = TablePrinterState{};
    s.dump_unit = dump_unit;
    for (auto& line : s.ident) line.assign(kIdentLength, ' ');
    s.system_name.assign(8, ' ');
    s.program_name.assign(9, ' ');
    s.purpose.assign(256, ' ');
    s.version.assign(8, ' ');
    s.item5.assign(8, ' ');
    s.item6.assign(131, ' ');
    s.date.assign(11, ' ');
    for (auto& d : s.devices) {
        d.name.assign(10, ' ');
        d.directory = PadBlank("[]", 80);
        d.file = PadBlank("TABLOX", 80);
        d.extension = ".LIS";
    }
    for (auto& t : s.tables) t.name.assign(10, ' ');
    for (auto& text : s.text) text.assign(kTextPiece, ' ');
    for (auto& name : s.names) name.assign(kNameLength, ' ');
    for (auto& buffer : s.active.buffers) buffer.assign(kLineBuffer, ' ');
    for (auto& heading : s.active.headings) heading.assign(kLineBuffer, ' ');
}

void PTPRID(std::string_view system_name, std::string_view program_name, std::string_view purpose,
            std::string_view version, std::string_view item5, std::string_view item6, std::string_view date,
            std::int32_t extra_count, std::span<const std::string_view> extra_lines, std::int32_t& status) {
    auto& s = state();
    status = 0;
    if (extra_count > 4) {
        status = 3;
        return;
    }
    s.system_name = PadBlank(system_name, 8);
    s.program_name = PadBlank(program_name, 9);
    s.purpose = PadBlank(purpose, 256);
    s.version = PadBlank(version, 8);
    s.item5 = PadBlank(item5, 8);
    s.item6 = PadBlank(item6, 131);
    s.date = PadBlank(date, 11);
    std::string line = PadBlank("PROGRAM: SSSSSSSS PPPPPPPPP VV.V-VV DD-MMM-YYYY", kIdentLength);
    line.replace(9, 8, PadBlank(system_name, 8));
    line.replace(18, 9, PadBlank(program_name, 9));
    line.replace(28, 7, PadBlank(version, 7));
    line.replace(36, 11, PadBlank(date, 11));
    for (auto& l : s.ident) l.assign(kIdentLength, ' ');
    s.ident[0] = line;
    const std::int32_t extra = std::max(extra_count, 0);
    for (std::int32_t i = 0; i < extra; ++i)
        s.ident[static_cast<std::size_t>(2 + i)] =
            PadBlank(static_cast<std::size_t>(i) < extra_lines.size() ? extra_lines[static_cast<std::size_t>(i)] : "",
                     kIdentLength);
    s.ident_count = 2 + extra;
}

void PTDDEV(std::string_view name, std::int32_t unit, std::int32_t type, std::int32_t& device, std::int32_t& status) {
    auto& s = state();
    status = check_device_name(name);
    if (status != 0) return;
    if (type < 0 || type > 2) {
        status = 62;
        return;
    }
    if (const std::int32_t existing = find_device(name)) {
        device = existing;
        status = 95;
        return;
    }
    if (s.device_count >= kDevices) {
        status = 1;
        return;
    }
    ++s.device_count;
    device = s.device_count;
    auto& d = s.devices[static_cast<std::size_t>(device - 1)];
    d.name = PadBlank(TrimBlankRight(name), 10);
    d.unit = unit;
    d.type = type;
    d.state = 0;
    if (type == kPrintDeviceScreen) {
        d.line_length = 79;
        int rows = 0;
        UTSCRH(rows);
        d.page_length = rows > 0 ? rows : 24;
    } else {
        d.line_length = 131;
        d.page_length = PSGPSZ();
    }
}

void PTADEV(std::string_view name, std::int32_t& device, std::int32_t& status) {
    status = check_device_name(name);
    if (status != 0) return;
    const std::int32_t found = find_device(name);
    if (found == 0) {
        status = 89;
        return;
    }
    state().current_device = found;
    device = found;
}

void PTSDEV(std::int32_t device, std::int32_t page_length, std::int32_t line_length, std::int32_t& status) {
    auto& s = state();
    status = 0;
    if (device < 1 || device > s.device_count) {
        status = 2;
        return;
    }
    auto& d = s.devices[static_cast<std::size_t>(device - 1)];
    if (line_length > 0) d.line_length = std::min(line_length, kMaxLineLength);
    if (page_length > 0) d.page_length = page_length;
}

void PTFDEV(std::string_view device_name, std::string_view directory, std::string_view file_name,
            std::int32_t& status) {
    auto& s = state();
    status = 0;
    const std::int32_t device = find_device(device_name);
    if (device == 0) {
        status = 89;
        return;
    }
    auto& d = s.devices[static_cast<std::size_t>(device - 1)];
    if (d.type == kPrintDeviceScreen) {
        status = 118;
        return;
    }
    if (is_blank(file_name)) {
        status = 117;
        return;
    }
    if (d.state == 1) {
        PTCDEV(0, device, status);
        if (status != 0) return;
    }
    auto from_first = [](std::string_view text) {
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string_view::npos ? std::string_view() : text.substr(first);
    };
    d.directory = PadBlank(from_first(directory), 80);
    d.file = PadBlank(from_first(file_name), 80);
    d.extension = d.type == kPrintDeviceCsv ? ".csv" : ".LIS";
    d.state = 0;
}

void PTQDEV(std::string_view device_name, std::int32_t& device, std::string& directory, std::string& file,
            std::int32_t& open_state, std::int32_t& status) {
    auto& s = state();
    status = 0;
    device = find_device(device_name);
    directory.clear();
    file.clear();
    open_state = 0;
    if (device == 0) {
        status = 89;
        return;
    }
    const auto& d = s.devices[static_cast<std::size_t>(device - 1)];
    directory = std::string(TrimBlank(d.directory));
    file = std::string(TrimBlank(d.file));
    open_state = d.state;
}

void PTCDEV(std::int32_t option, std::int32_t device, std::int32_t& status) {
    auto& s = state();
    status = 0;
    auto close = [&status](PrintDevice& d) {
        int close_status = 0;
        UTCLSU(d.unit, close_status);
        if (close_status != 0) status = 119;
        // The device's file is closed: the next print opens it anew.
        d.state = 0;
    };
    if (option == 0) {
        if (device < 1 || device > s.device_count) {
            status = 2;
            return;
        }
        close(s.devices[static_cast<std::size_t>(device - 1)]);
        return;
    }
    for (std::int32_t i = 0; i < s.device_count; ++i) {
        auto& d = s.devices[static_cast<std::size_t>(i)];
        if ((d.type == kPrintDeviceFile || d.type == kPrintDeviceCsv) && d.state == 1) close(d);
    }
}

void PTBEGN() {
    auto& s = state();
    PrintUnit& p = print_unit_state();
    if (s.current_device >= 1 && s.current_device <= s.device_count) {
        const auto& d = s.devices[static_cast<std::size_t>(s.current_device - 1)];
        if (d.type == kPrintDeviceScreen) p.current_line = 0;
        p.width_class = d.line_length < 81 ? 2 : (d.line_length <= 132 ? 1 : 3);
    }
    s.begun = true;
    s.sub_heading_restart = true;
}

void PTDELT(std::string_view name, std::int32_t& status) {
    auto& s = state();
    status = 0;
    const std::string key = PadBlank(name.substr(0, std::min<std::size_t>(TrimBlankRight(name).size(), 10)), 10);
    std::int32_t table = 0;
    if (!is_blank(key))
        for (std::int32_t i = 1; i <= kTables; ++i)
            if (s.tables[static_cast<std::size_t>(i - 1)].name == key) table = i;
    if (table == 0) {
        status = 121;
        return;
    }
    auto& t = table_at(table);
    t.name.assign(10, ' ');
    if (s.active.table == table) s.active.table = 0;
    for (std::int32_t i = 0; i < t.title_count; ++i) release_chain(t.titles[static_cast<std::size_t>(i)]);
    for (std::int32_t line = 0; line < kRecordLines; ++line)
        for (std::int32_t f = 0; f < t.field_count[static_cast<std::size_t>(line)]; ++f)
            release_field(t.fields[static_cast<std::size_t>(line)][static_cast<std::size_t>(f)]);
    for (std::int32_t slot : t.predefined) release_field(slot);
    const std::string blank_name = t.name;
    t = PrintTable{};
    t.name = blank_name;
    if (s.current_table == table && s.defining_table) {
        s.defining_table = false;
        s.defining_record = false;
    }
}

void PTDEFT(std::string_view name, std::int32_t kind, std::int32_t& table, std::int32_t& exists, std::int32_t& status) {
    auto& s = state();
    status = 0;
    if (s.defining_table) {
        status = 7;
        return;
    }
    if (s.output_active) {
        status = 12;
        return;
    }
    if (name.size() < 1 || name.size() > 10) {
        status = 4;
        return;
    }
    if (kind < 1 || kind > 4) {
        status = 5;
        return;
    }
    if (is_blank(name)) {
        status = 6;
        return;
    }
    const std::string key = PadBlank(name, 10);
    for (std::int32_t i = 1; i <= kTables; ++i)
        if (s.tables[static_cast<std::size_t>(i - 1)].name == key) {
            table = i;
            exists = -1;
            return;
        }
    std::int32_t slot = 0;
    for (std::int32_t i = 1; i <= s.tables_used && slot == 0; ++i)
        if (is_blank(s.tables[static_cast<std::size_t>(i - 1)].name)) slot = i;
    if (slot == 0 && s.tables_used < kTables) slot = ++s.tables_used;
    if (slot == 0) {
        slot = s.last_replaced % kTables + 1;
        s.last_replaced = slot;
        PTDELT(s.tables[static_cast<std::size_t>(slot - 1)].name, status);
        if (status != 0) return;
    }
    // Four predefined fields: I8, E10.3, A8 and DE10.3.
    struct Default {
        std::int32_t type, width, form, decimals, exponent;
    };
    constexpr Default defaults[4] = {{1, 8, 0, 0, 0}, {2, 10, 2, 3, 2}, {3, 8, 0, 0, 0}, {4, 10, 2, 3, 2}};
    std::array<std::int32_t, 4> predefined{};
    for (int i = 0; i < 4; ++i) {
        predefined[static_cast<std::size_t>(i)] = take_field_slot();
        if (predefined[static_cast<std::size_t>(i)] == 0) {
            for (int j = 0; j < i; ++j) release_field(predefined[static_cast<std::size_t>(j)]);
            status = 44;
            return;
        }
        auto& f = s.field[static_cast<std::size_t>(predefined[static_cast<std::size_t>(i)])];
        f[kAttrType] = defaults[i].type;
        f[kAttrWidth] = defaults[i].width;
        f[kAttrRealForm] = defaults[i].form;
        f[kAttrDecimals] = defaults[i].decimals;
        f[kAttrExponent] = defaults[i].exponent;
    }
    auto& t = table_at(slot);
    t = PrintTable{};
    t.name = key;
    t.kind = kind;
    t.layout_mode = 2;
    t.line_mode.fill(2);
    t.predefined = predefined;
    s.current_table = slot;
    s.defining_table = true;
    s.defining_record = false;
    table = slot;
    exists = 0;
}

void PTTITL(std::int32_t table, std::string_view text, std::int32_t& status) {
    status = check_defining(table);
    if (status != 0) return;
    auto& t = table_at(table);
    if (t.title_count >= kTitles) {
        status = 9;
        return;
    }
    if (text.empty()) {
        status = 6;
        return;
    }
    const std::size_t length = TrimBlankRight(text).size();
    if (length > static_cast<std::size_t>(kTextLength)) {
        status = 10;
        return;
    }
    if (length == 0) {
        status = 87;
        return;
    }
    const std::int32_t first = store_chain(text.substr(0, length));
    if (first == 0) {
        status = 16;
        return;
    }
    t.titles[static_cast<std::size_t>(t.title_count++)] = first;
}

void PTBREC(std::int32_t table, std::int32_t& status) {
    status = check_defining(table);
    if (status != 0) return;
    auto& t = table_at(table);
    if (state().defining_record) {
        status = 28;
        return;
    }
    if (t.line_count > 0) {
        status = 29;
        return;
    }
    t.line_count = 1;
    t.line_mode.fill(2);
    state().defining_record = true;
}

void PTRECL(std::int32_t table, std::int32_t line_count, std::int32_t& status) {
    status = check_record(table);
    if (status != 0) return;
    if (line_count < 1 || line_count > kRecordLines) {
        status = 30;
        return;
    }
    auto& t = table_at(table);
    t.line_count = line_count;
    t.line_mode.fill(2);
}

void PTLMOD(std::int32_t table, std::int32_t line, std::int32_t mode, std::int32_t& status) {
    status = check_record(table);
    if (status != 0) return;
    auto& t = table_at(table);
    if (mode != 1 && mode != 2) {
        status = 36;
        return;
    }
    if (line < 1 || line > t.line_count) {
        status = 37;
        return;
    }
    t.line_mode[static_cast<std::size_t>(line - 1)] = mode;
}

void PTDEFF(std::int32_t table, std::int32_t line, std::int32_t sequence, std::string_view name,
            std::string_view explanation, std::string_view type, std::int32_t& status) {
    auto& s = state();
    status = check_record(table);
    if (status != 0) return;
    auto& t = table_at(table);
    if ((status = check_line(t, line)) != 0) return;
    const std::int32_t count = t.field_count[static_cast<std::size_t>(line - 1)];
    if (sequence > kFieldsPerLine) {
        status = 40;
        return;
    }
    if (sequence < 1) {
        status = 41;
        return;
    }
    if (sequence < count) {
        status = 42;
        return;
    }
    if (sequence != count + 1) {
        status = 43;
        return;
    }
    const std::string_view code = TrimBlankRight(type);
    std::int32_t field_type = 0, form = 0;
    if (code == "I")
        field_type = 1;
    else if (code == "F")
        field_type = 2, form = 1;
    else if (code == "E")
        field_type = 2, form = 2;
    else if (code == "A")
        field_type = 3;
    else if (code == "DF")
        field_type = 4, form = 1;
    else if (code == "DE")
        field_type = 4, form = 2;
    if (field_type == 0) {
        status = 26;
        return;
    }
    const std::size_t name_length = TrimBlankRight(name).size();
    if (name_length > static_cast<std::size_t>(kNameLength)) {
        status = 47;
        return;
    }
    const std::size_t explanation_length = TrimBlankRight(explanation).size();
    if (explanation_length > static_cast<std::size_t>(kTextLength)) {
        status = 53;
        return;
    }
    const std::int32_t slot = take_field_slot();
    if (slot == 0) {
        status = 44;
        return;
    }
    std::int32_t name_slot = 0;
    if (name_length > 0) {
        name_slot = take_name_slot();
        if (name_slot == 0) {
            release_field(slot);
            status = 49;
            return;
        }
        s.names[static_cast<std::size_t>(name_slot)] = PadBlank(name.substr(0, name_length), kNameLength);
    }
    std::int32_t text_slot = 0;
    if (explanation_length > 0) {
        text_slot = store_chain(explanation.substr(0, explanation_length));
        if (text_slot == 0) {
            if (name_slot) s.names[static_cast<std::size_t>(name_slot)] = std::string(kNameLength, ' ');
            release_field(slot);
            status = 16;
            return;
        }
    }
    auto& f = s.field[static_cast<std::size_t>(slot)];
    f[kAttrName] = name_slot;
    f[kAttrExplanation] = text_slot;
    f[kAttrType] = field_type;
    f[kAttrRealForm] = form;
    t.fields[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(count)] = slot;
    t.field_count[static_cast<std::size_t>(line - 1)] = count + 1;
}

void PTFWID(std::int32_t table, std::int32_t line, std::int32_t sequence, std::int32_t width, std::int32_t decimals,
            std::int32_t& status) {
    auto& s = state();
    status = check_record(table);
    if (status != 0) return;
    auto& t = table_at(table);
    if ((status = check_line(t, line)) != 0) return;
    if (sequence < 1 || sequence > t.field_count[static_cast<std::size_t>(line - 1)]) {
        status = 45;
        return;
    }
    auto& f = s.field[static_cast<std::size_t>(field_slot(t, line, sequence))];
    switch (f[kAttrType]) {
        case 1:
            if (width < 1 || width > 20) status = 31;
            break;
        case 3:
            if (width < 1 || width > 72) status = 34;
            break;
        default:
            if (f[kAttrRealForm] == 1) {
                if (width < 3 || width > 20)
                    status = 33;
                else if (decimals + 1 >= width)
                    status = 67;
            } else if (width < 7 || width > 20) {
                status = 33;
            }
            break;
    }
    if (status != 0) return;
    f[kAttrWidth] = width;
    if (f[kAttrType] == 2 || f[kAttrType] == 4) {
        f[kAttrDecimals] = decimals;
        if (f[kAttrRealForm] == 2) f[kAttrExponent] = 2;
    }
}

void PTFREL(std::int32_t table, std::int32_t line, std::int32_t sequence, std::int32_t relation,
            std::int32_t reference_line, std::int32_t reference_sequence, std::int32_t& status) {
    auto& s = state();
    status = check_record(table);
    if (status != 0) return;
    auto& t = table_at(table);
    if (t.kind == 1) {
        status = 71;
        return;
    }
    if ((status = check_line(t, line)) != 0) return;
    const std::int32_t count = t.field_count[static_cast<std::size_t>(line - 1)];
    if (sequence < 1 || sequence > count) {
        status = 45;
        return;
    }
    if (line == 1 && sequence == 1) {
        status = 66;
        return;
    }
    if (relation < 1 || relation > 5) {
        status = 54;
        return;
    }
    if (relation == 4 || relation == 5) {
        const std::int32_t wanted = relation == 4 ? sequence + 1 : sequence - 1;
        if (reference_sequence != wanted) {
            status = relation == 4 ? 60 : 61;
            return;
        }
        if (reference_sequence < 1 || reference_sequence > count) {
            status = 45;
            return;
        }
        reference_line = line;
    } else {
        if (reference_line < 1 || reference_line > t.line_count) {
            status = 39;
            return;
        }
        if (reference_sequence < 1 ||
            reference_sequence > t.field_count[static_cast<std::size_t>(reference_line - 1)]) {
            status = 45;
            return;
        }
        if (reference_line == line) {
            status = 59;
            return;
        }
    }
    // Follow the referenced field's own relations; meeting this field is a cycle.
    const std::int32_t self = field_slot(t, line, sequence);
    std::int32_t ref_line = reference_line, ref_seq = reference_sequence;
    for (int steps = 0; steps <= kFieldSlots; ++steps) {
        const std::int32_t ref = field_slot(t, ref_line, ref_seq);
        if (ref == self) {
            status = 68;
            return;
        }
        const auto& rf = s.field[static_cast<std::size_t>(ref)];
        if (rf[kAttrRelation] == 0) break;
        ref_line = rf[kAttrRefLine];
        ref_seq = rf[kAttrRefSequence];
        if (ref_line < 1 || ref_line > t.line_count || ref_seq < 1 ||
            ref_seq > t.field_count[static_cast<std::size_t>(ref_line - 1)])
            break;
    }
    auto& f = s.field[static_cast<std::size_t>(self)];
    f[kAttrRelation] = relation;
    f[kAttrRefSequence] = reference_sequence;
    f[kAttrRefLine] = reference_line;
}

void PTSOPT(std::int32_t table, std::int32_t value, std::int32_t& status) {
    status = 0;
    if (table < 1 || table > kTables || is_blank(table_at(table).name)) {
        status = 15;
        return;
    }
    table_at(table).options[0] = value;
}

void PTSOMD(std::int32_t mode) { state().opening_mode = mode; }

std::int32_t PTGOMD() { return state().opening_mode; }

std::int32_t PTGOPT(std::int32_t table, std::int32_t option, std::int32_t& status) {
    status = 0;
    if (table < 1 || table > kTables || is_blank(table_at(table).name) || option < 1 || option > 3) {
        status = 15;
        return -1;
    }
    return table_at(table).options[static_cast<std::size_t>(option - 1)];
}

void PTEREC(std::int32_t table, std::int32_t& status) {
    auto& s = state();
    status = check_record(table);
    if (status != 0) return;
    auto& t = table_at(table);
    if (t.line_count < 1) {
        status = 38;
        return;
    }
    for (std::int32_t line = 0; line < t.line_count; ++line) {
        const std::int32_t count = t.field_count[static_cast<std::size_t>(line)];
        if (count < 0) {
            status = 123;
            return;
        }
        if (count == 0) {
            status = 55;
            return;
        }
    }
    if (t.kind < 1 || t.kind > 4) {
        status = 63;
        return;
    }
    // Width of each field: the larger of its value width and its name.
    auto field_of = [&](std::int32_t line, std::int32_t seq) -> std::array<std::int32_t, kAttributes + 1>& {
        return s
            .field[static_cast<std::size_t>(t.fields[static_cast<std::size_t>(line)][static_cast<std::size_t>(seq)])];
    };
    auto name_length = [&](const std::array<std::int32_t, kAttributes + 1>& f) -> std::int32_t {
        if (f[kAttrName] < 1) return 0;
        return static_cast<std::int32_t>(TrimBlankRight(s.names[static_cast<std::size_t>(f[kAttrName])]).size());
    };
    for (std::int32_t line = 0; line < t.line_count; ++line)
        for (std::int32_t seq = 0; seq < t.field_count[static_cast<std::size_t>(line)]; ++seq) {
            auto& f = field_of(line, seq);
            if (f[kAttrWidth] == 0) {
                const std::int32_t predefined = t.predefined[static_cast<std::size_t>(f[kAttrType] - 1)];
                f[kAttrWidth] = s.field[static_cast<std::size_t>(predefined)][kAttrWidth];
            }
            f[kAttrFieldWidth] = std::max(f[kAttrWidth], name_length(f));
        }
    std::int32_t width = 0;
    if (t.kind == 1) {
        for (std::int32_t line = 0; line < t.line_count; ++line) {
            std::int32_t previous_end = -1;
            for (std::int32_t seq = 0; seq < t.field_count[static_cast<std::size_t>(line)]; ++seq) {
                auto& f = field_of(line, seq);
                const std::int32_t start = f[kAttrValueStart];
                if (start < 1 || (previous_end >= 0 && start <= previous_end + 1)) {
                    status = 65;
                    return;
                }
                f[kAttrFieldStart] = start;
                previous_end = start + f[kAttrFieldWidth] - 1;
            }
            width = std::max(width, previous_end);
        }
    } else {
        // Grid of columns aligned at the right ends of the lines.
        std::int32_t columns = 0;
        for (std::int32_t line = 0; line < t.line_count; ++line)
            columns = std::max(columns, t.field_count[static_cast<std::size_t>(line)]);
        std::vector<std::int32_t> column_width(static_cast<std::size_t>(columns), 0);
        for (std::int32_t line = 0; line < t.line_count; ++line) {
            const std::int32_t count = t.field_count[static_cast<std::size_t>(line)];
            for (std::int32_t seq = 0; seq < count; ++seq) {
                auto& w = column_width[static_cast<std::size_t>(columns - count + seq)];
                w = std::max(w, field_of(line, seq)[kAttrFieldWidth]);
            }
        }
        std::vector<std::int32_t> column_start(static_cast<std::size_t>(columns), 1);
        for (std::int32_t c = 1; c < columns; ++c)
            column_start[static_cast<std::size_t>(c)] =
                column_start[static_cast<std::size_t>(c - 1)] + column_width[static_cast<std::size_t>(c - 1)] + 1;
        for (std::int32_t line = 0; line < t.line_count; ++line) {
            const std::int32_t count = t.field_count[static_cast<std::size_t>(line)];
            for (std::int32_t seq = 0; seq < count; ++seq) {
                auto& f = field_of(line, seq);
                const auto c = static_cast<std::size_t>(columns - count + seq);
                const std::int32_t spare = column_width[c] - f[kAttrFieldWidth];
                std::int32_t offset = spare / 2;
                if (f[kAttrRelation] == 1) offset = 0;
                if (f[kAttrRelation] == 3) offset = spare;
                f[kAttrFieldStart] = column_start[c] + offset;
            }
            const auto& last = field_of(line, count - 1);
            width = std::max(width, last[kAttrFieldStart] + last[kAttrFieldWidth] - 1);
        }
        for (std::int32_t line = 0; line < t.line_count; ++line)
            for (std::int32_t seq = 0; seq < t.field_count[static_cast<std::size_t>(line)]; ++seq) {
                auto& f = field_of(line, seq);
                const std::int32_t excess = f[kAttrFieldWidth] - f[kAttrWidth];
                f[kAttrValueStart] = f[kAttrFieldStart] + (f[kAttrRelation] == 2 ? excess / 2 : excess);
            }
    }
    t.width = width;
    s.defining_record = false;
}

void PTENDT(std::int32_t table, std::int32_t& status) {
    status = check_defining(table);
    if (status != 0) return;
    if (state().defining_record || table_at(table).line_count < 1) {
        status = 74;
        return;
    }
    state().defining_table = false;
}

std::int32_t PTGFPR(std::int32_t table, std::int32_t field_slot_number, std::int32_t attribute) {
    if (field_slot_number < 1 || field_slot_number > kFieldSlots || attribute < 1 || attribute > kAttributes) {
        PTDUMP();
        PSILLU("PTGFPR", "Pointer to ITFLD is out of range", field_slot_number);
    }
    return field_attribute(table, field_slot_number, attribute);
}

void TABLOX(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date) {
    BannerFill("TABLOX", "Extended print module for tables", "4.1-01", __DATE__, name, subtitle, version, update,
               remarks, date);
}

}  // namespace kalbro::support
