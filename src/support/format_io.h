// The format engine: records written and read through formats parsed at run time, and
// list-directed records, on units (support/unit_io.h) or on text buffers (internal files).
//
// Format texts are a parenthesised list, upper or lower case, of:
// - data descriptors Iw, Fw.d, Ew.d, Ew.dEe, Gw.d, Gw.dEe, A and Aw;
// - the scale factor kP (for example 1P, 0P, or 1PE12.5);
// - nX, quoted literals ('...' or "..." with a doubled quote for a quote), "/" (next record);
// - repeat counts on descriptors and on parenthesised groups, nested groups.
// When the items outlast the format, output goes on in a new record from the last top-level
// group (format reversion). Output stops at the first data descriptor that finds no item, so
// literals, X and "/" after the last item are still written (a trailing "/" writes an empty
// record).
//
// Output rules: a field that does not fit is all asterisks; Aw of a shorter text puts it at the
// right, of a longer one takes its first w characters; Ew.d gives 0.ddd form, 1P one digit
// before the point; an exponent beyond +-99 drops its letter; a zero goes before the point only
// when there is room; digits are rounded to nearest from the exact binary value with exact ties
// rounded away from zero.
//
// Input rules: Iw, Fw.d, Ew.d and Gw.d read any number written in the field; blanks are
// ignored; an exponent may be written with E or D, or as a bare signed exponent; a number
// without a point takes d decimals (Fw.d); a value outside the item's range is 64. A record
// shorter than the format asks for reads as if padded with blanks.
//
// Statuses are those of support/unit_io.h (0, -1 end of file, 61, 62, 64, 59, 66, ...).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::support {

// One output item: a value or an array of values, held by reference (the item must not
// outlive what it refers to). Arrays count as their elements in order.
struct WriteItem {
    enum class Kind { kInt, kFloat, kDouble, kText, kIntArray, kFloatArray, kDoubleArray };
    Kind kind = Kind::kInt;
    std::int64_t int_value = 0;
    float float_value = 0.0F;
    double double_value = 0.0;
    std::string_view text;
    std::span<const std::int32_t> ints;
    std::span<const float> floats;
    std::span<const double> doubles;

    WriteItem(std::int32_t value) : kind(Kind::kInt), int_value(value) {}
    WriteItem(std::int64_t value) : kind(Kind::kInt), int_value(value) {}
    WriteItem(float value) : kind(Kind::kFloat), float_value(value) {}
    WriteItem(double value) : kind(Kind::kDouble), double_value(value) {}
    WriteItem(std::string_view value) : kind(Kind::kText), text(value) {}
    WriteItem(const char* value) : kind(Kind::kText), text(value) {}
    WriteItem(const std::string& value) : kind(Kind::kText), text(value) {}
    WriteItem(std::span<const std::int32_t> values) : kind(Kind::kIntArray), ints(values) {}
    WriteItem(std::span<const float> values) : kind(Kind::kFloatArray), floats(values) {}
    WriteItem(std::span<const double> values) : kind(Kind::kDoubleArray), doubles(values) {}
    WriteItem(const std::vector<std::int32_t>& values) : WriteItem(std::span<const std::int32_t>(values)) {}
    WriteItem(const std::vector<float>& values) : WriteItem(std::span<const float>(values)) {}
    WriteItem(const std::vector<double>& values) : WriteItem(std::span<const double>(values)) {}
};

// One input item: where a value goes. A text target is a fixed-length, blank-padded field
// (std::span<char>); Aw reads into it by Fortran's rules (a shorter field is left-justified and
// blank-padded, a longer one gives its rightmost characters). Arrays count as their elements.
struct ReadItem {
    enum class Kind { kInt, kFloat, kDouble, kText, kIntArray, kFloatArray, kDoubleArray };
    Kind kind = Kind::kInt;
    std::int32_t* int_target = nullptr;
    float* float_target = nullptr;
    double* double_target = nullptr;
    std::span<char> text;
    std::span<std::int32_t> ints;
    std::span<float> floats;
    std::span<double> doubles;

    ReadItem(std::int32_t& target) : kind(Kind::kInt), int_target(&target) {}
    ReadItem(float& target) : kind(Kind::kFloat), float_target(&target) {}
    ReadItem(double& target) : kind(Kind::kDouble), double_target(&target) {}
    ReadItem(std::span<char> target) : kind(Kind::kText), text(target) {}
    ReadItem(std::string& target) : kind(Kind::kText), text(target.data(), target.size()) {}
    ReadItem(std::span<std::int32_t> targets) : kind(Kind::kIntArray), ints(targets) {}
    ReadItem(std::span<float> targets) : kind(Kind::kFloatArray), floats(targets) {}
    ReadItem(std::span<double> targets) : kind(Kind::kDoubleArray), doubles(targets) {}
};

// Checks a format text: 0 when it parses, 62 otherwise.
int CheckFormat(std::string_view format);

// Formatted write to a sequential formatted unit: one or more records.
int WriteFormatted(int unit, std::string_view format, std::span<const WriteItem> items);
int WriteFormatted(int unit, std::string_view format, std::initializer_list<WriteItem> items);
// Formatted read from a sequential formatted unit: reads one record, and more for "/" or
// reversion. End of file gives -1; values already read stay stored.
int ReadFormatted(int unit, std::string_view format, std::span<const ReadItem> items);
int ReadFormatted(int unit, std::string_view format, std::initializer_list<ReadItem> items);

// List-directed write: one record of one blank followed by the items separated by one blank.
// Integers are written in full, reals in the shortest form that reads back to the same value
// (at most 9 significant digits for single, 17 for double precision; exponent form below 0.1 or
// at 10^digits and above), texts as they are.
int WriteListDirected(int unit, std::span<const WriteItem> items);
int WriteListDirected(int unit, std::initializer_list<WriteItem> items);
// List-directed read: values separated by blanks, commas, or a "/" that ends the read (items
// not reached keep their values); r*c repeats c r times, r* leaves r items unchanged; texts
// quoted ('...' or "...") or bare (up to the next separator); two commas in a row leave an item
// unchanged. Goes on into further records while items remain. Bad syntax gives 59, a bad
// number 64, end of file -1.
int ReadListDirected(int unit, std::span<const ReadItem> items);
int ReadListDirected(int unit, std::initializer_list<ReadItem> items);

// Internal files. Writing into a fixed-length text: the text is one record, blank-padded;
// output beyond its length, or a second record, gives 66 (the text then holds what fitted).
int FormatToText(std::string_view format, std::span<const WriteItem> items, std::span<char> text);
int FormatToText(std::string_view format, std::initializer_list<WriteItem> items, std::span<char> text);
// Writing into records of unlimited length (each "/" or reversion starts a new record).
int FormatToRecords(std::string_view format, std::span<const WriteItem> items, std::vector<std::string>& records);
int FormatToRecords(std::string_view format, std::initializer_list<WriteItem> items, std::vector<std::string>& records);
// Reading from a text of one record: a read that needs a further record gives -1.
int ReadFromText(std::string_view format, std::string_view text, std::span<const ReadItem> items);
int ReadFromText(std::string_view format, std::string_view text, std::initializer_list<ReadItem> items);
// Reads values.size() reals edited Ew.0 from a text of one record, the first after `skip` columns:
// the values and the status of ReadFromText with the format "(skipX,nEw.0)" and double items,
// without the format's compilation and machinery (the cards of the formatted results files).
int ReadFixedReals(std::string_view text, std::size_t skip, int width, std::span<double> values);
// The out.size() (1 to 4) fields of 16 characters from `fields` as 4-byte reals, when each holds
// a number in the form the writers of the cards use: a blank, a sign or blank, d.ddddddddE and a
// signed exponent of two digits, from -14 to +30. Each is the float of the double ReadFixedReals
// gives the same field, bit for bit. False, with `out` unspecified, for any other text (ReadFixedReals
// then decides it).
bool PlainCardFloats(const char* fields, std::span<float> out);
// The same, field by field and without the processor's wide vector instructions: what a card
// of fewer than four fields, a card the wide form declines and a processor without them take.
bool PlainCardFloatsEachField(const char* fields, std::span<float> out);
// The four fields of 16 characters from `fields` as doubles, when each holds a number in that form
// with an exponent from -14 to +30: the doubles ReadFixedReals gives them, bit for bit. False, with
// `out` left as it was, for any other text (ReadFixedReals then decides it).
bool PlainCardDoubles(const char* fields, std::span<double, 4> out);
// The run of plain continuation cards at the start of `text`, at most `most` of them: lines of 72
// columns and their "\n", each with a blank name and four fields that PlainCardFloats takes, their
// floats into `out`, four a card. Returns how many; the first line that is not such a card (or is
// not whole in the text) ends the run.
inline constexpr std::size_t kPlainCardName = 8, kPlainCardField = 16;
inline constexpr std::size_t kPlainCardLine = kPlainCardName + 4 * kPlainCardField + 1;
std::size_t PlainCardRunFloats(std::string_view text, std::size_t most, float* out);
// The vector instructions the card conversions above use: the widest the processor has (512-bit,
// else 256-bit), the 256-bit ones even where it has wider, or none. Every form gives the same
// numbers; a narrower one is asked for only to compare the forms. Returns the form used before.
enum class CardForm { kWidest, kAtMost256, kFieldByField };
CardForm UseCardForm(CardForm form);
// Reading from several records (an internal file of more than one record).
int ReadFromRecords(std::string_view format, std::span<const std::string> records, std::span<const ReadItem> items);
int ReadFromRecords(std::string_view format, std::span<const std::string> records,
                    std::initializer_list<ReadItem> items);
// List-directed read from / write into a text of one record.
int ReadListFromText(std::string_view text, std::span<const ReadItem> items);
int ReadListFromText(std::string_view text, std::initializer_list<ReadItem> items);
int WriteListToText(std::span<const WriteItem> items, std::string& record);
int WriteListToText(std::initializer_list<WriteItem> items, std::string& record);

}  // namespace kalbro::support
