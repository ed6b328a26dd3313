// State block of the table printer, shared by its definition, output, status
// and dump routines (internal to the support library).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalbro::support::table_printer_detail {

inline constexpr int kDevices = 5;
inline constexpr int kTables = 5;
inline constexpr int kTitles = 10;
inline constexpr int kRecordLines = 8;
inline constexpr int kFieldsPerLine = 36;
inline constexpr int kFieldSlots = 200;
inline constexpr int kAttributes = 23;
inline constexpr int kTextSlots = 600;
inline constexpr int kTextLength = 1310;
inline constexpr int kTextPiece = 131;
inline constexpr int kNameSlots = 220;
inline constexpr int kNameLength = 60;
inline constexpr int kIdentLines = 6;
inline constexpr int kIdentLength = 60;
inline constexpr int kOutputLines = 16;
inline constexpr int kHeadingBuffers = 19;
// Every line buffer holds the widest device line.
inline constexpr int kLineBuffer = 1310;
inline constexpr int kMaxLineLength = 1310;

// Field attributes (1-based numbers of the 23 attributes of a field slot).
enum FieldAttribute : int {
    kAttrName = 1,
    kAttrExplanation = 2,
    kAttrType = 3,
    kAttrWidth = 4,
    kAttrRealForm = 5,
    kAttrDecimals = 6,
    kAttrExponent = 7,
    kAttrValueStart = 8,
    kAttrFieldStart = 9,   // first column of the field's place on its line
    kAttrFieldWidth = 10,  // the field's width on its line (name or value, whichever is wider)
    kAttrGroup = 12,
    kAttrRelation = 19,
    kAttrRefSequence = 20,
    kAttrRefLine = 21,
};

struct PrintDevice {
    std::string name;  // 10 characters
    std::int32_t unit = 0;
    std::int32_t type = 0;
    std::int32_t line_length = 0;
    std::int32_t page_length = 0;
    std::int32_t state = 0;
    std::string directory;  // 80 characters
    std::string file;       // 80 characters
    std::string extension;  // 4 characters
};

struct PrintTable {
    std::string name;  // 10 characters, blank = free slot
    std::int32_t kind = 0;
    std::int32_t layout_mode = 0;
    std::int32_t title_count = 0;
    std::array<std::int32_t, kTitles> titles{};
    std::int32_t line_count = 0;
    std::array<std::int32_t, kRecordLines> line_mode{};
    std::array<std::int32_t, kRecordLines> field_count{};
    std::array<std::array<std::int32_t, kFieldsPerLine>, kRecordLines> fields{};
    std::array<std::int32_t, 4> predefined{};  // field slots of the predefined I, real, A, double fields
    std::int32_t width = 0;
    std::array<std::int32_t, 3> options{-1, -1, -1};
};

struct OutputField {
    std::int32_t slot = 0;
    std::int32_t width = 0;  // data width
    std::int32_t start = 0;  // first column of the data
    std::int32_t column_start = 0;
    std::int32_t column_width = 0;
};

struct OutputLine {
    std::int32_t record_line = 0;
    std::int32_t count = 0;
    std::array<OutputField, kFieldsPerLine> fields{};
    std::int32_t end_column = 0;
};

struct ActiveTable {
    std::int32_t table = 0;
    std::int32_t device = 0;
    bool page_started = false;
    std::int32_t line_count = 0;
    std::array<OutputLine, kOutputLines> lines{};
    std::array<std::string, kOutputLines> buffers;      // kLineBuffer characters each
    std::array<std::string, kHeadingBuffers> headings;  // kLineBuffer characters each
    std::int32_t heading_count = 0;
};

struct TablePrinterState {
    // Identification.
    std::array<std::string, kIdentLines> ident;  // 60 characters each
    std::int32_t ident_count = 0;
    std::string system_name, program_name, purpose, version, item5, item6, date;
    // Devices and tables.
    std::array<PrintDevice, kDevices> devices;
    std::int32_t device_count = 0;
    std::array<PrintTable, kTables> tables;
    std::int32_t tables_used = 0;
    std::int32_t last_replaced = 0;
    // Field, text and name slots (index 0 unused).
    std::array<std::array<std::int32_t, kAttributes + 1>, kFieldSlots + 1> field{};
    std::array<std::string, kTextSlots + 1> text;  // pieces of kTextPiece characters
    std::array<std::int32_t, kTextSlots + 1> text_next{};
    std::array<std::string, kNameSlots + 1> names;  // kNameLength characters each
    std::int32_t fields_high = 0, texts_high = 0, names_high = 0;
    // Module state.
    bool defining_table = false;
    bool defining_record = false;
    bool output_active = false;     // a table in change status (no routine sets it)
    std::int32_t opening_mode = 0;  // read by the next activation (PTSOMD)
    std::int32_t current_table = 0;
    std::int32_t current_device = 0;
    bool begun = false;
    bool sub_heading_restart = false;
    std::int32_t dump_unit = 0;
    // Output side.
    ActiveTable active;
    bool stop_requested = false;
    bool output_suppressed = false;
    bool stop_pending = false;
};

TablePrinterState& state();

// Helpers shared by the table printer's files.
// Joins the pieces of a text chain starting at slot `first`.
std::string chain_text(std::int32_t first);
// Field attribute with the table's predefined field standing in for a 0.
std::int32_t field_attribute(std::int32_t table, std::int32_t slot, std::int32_t attribute);

}  // namespace kalbro::support::table_printer_detail
