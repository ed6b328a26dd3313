// Shared helpers of the interface-file tests: a fresh library and file
// layer, captured print lines and messages, and a results-file builder that
// lays a direct-access file out word by word.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/dhs_control.h"

namespace kalbro::interface_file::test {

using I8 = std::int64_t;

// Print lines of the data handling system and issued message lines.
std::vector<std::string>& lines();
std::vector<std::string>& messages();
bool has_line(std::string_view needle);
int count_lines(std::string_view needle);
bool has_message(std::string_view needle);
std::string dump();

std::string temp_dir();

// Closes everything and returns every state block to its start; installs the
// test's own matrix product for the toolkit.
void reset_all();
// The toolkit start of the model initiation: print unit 6, data-handling
// print unit -1, 10 CD arrays, control words 10 and 11, MD units 12-15.
int start_toolkit();

// One data group of a built file.
struct Group {
    std::string name;
    int code = 0;  // stored code (precision x 100 + type x 10 + keys; precision 1 as below 100)
    int keys = 0;
    std::array<I8, 3> dims{1, 1, 1};
    std::array<I8, 3> highest{0, 0, 0};
    bool expanded = false;
    // Records by key values (unused keys 0); several under one key form a type-5 chain.
    std::map<std::array<int, 3>, std::vector<std::vector<std::uint32_t>>> bits;  // precision 1
    std::map<std::array<int, 3>, std::vector<std::vector<double>>> values;       // precision 2
    bool double_precision() const { return code >= 200; }
    int record_type() const { return (code % 100) / 10; }
    std::map<std::array<int, 3>, I8> address;  // record addresses (first of a chain), set by the builder
    I8 header_address = 0;                     // set by the builder
    I8 base = 0;
};

// Record words from floats (word 1 set to the length when `length` is true).
std::vector<std::uint32_t> words(std::vector<float> v, bool length = true);
// A text line as encoded words (256 x characters + words, then 4 characters a word).
std::vector<std::uint32_t> text_words(std::string_view text);

struct Superelement {
    int reference = 0;
    std::vector<Group*> groups;
    I8 directory = 0;
};

// Builds a direct-access results file with the file layer's own header
// chain, then the records, pointer tables, header records, directories and
// the "RESULTS"/"IEXT"/"IEND" chain.
class VqnBuilder {
public:
    Group& group(std::string name, int code, std::array<I8, 3> dims, std::array<I8, 3> highest, bool expanded = false);
    void add(Group& g, std::array<int, 3> keys, std::vector<std::uint32_t> record);
    void add8(Group& g, std::array<int, 3> keys, std::vector<double> record);
    void superelement(int reference, std::vector<Group*> groups);
    // Writes the file on data file IFILE (opened NEW) and closes it.
    bool write(I8 ifile, const std::string& path);

    std::map<std::string, Group*> by_name(int se_index) const;
    std::vector<std::unique_ptr<Group>> groups;
    std::vector<Superelement> superelements;
    I8 iext_area = 0;
    // What each 4-byte word written holds, by 4-byte pointer: 'n' a 4-byte
    // number, 't' four characters, 'D' an 8-byte value or integer starting
    // here, 'T' an 8-byte integer that holds four characters.
    std::vector<char> kinds;  // index: 4-byte pointer; 0 = not written by the builder
    void set_kind(I8 p, char k) {
        if (p >= static_cast<I8>(kinds.size())) kinds.resize(static_cast<std::size_t>(p + 1) * 2, 0);
        kinds[static_cast<std::size_t>(p)] = k;
    }
};

// The file as a machine of the other byte order writes it: 4-byte numbers and
// 8-byte values byte-reversed, characters in their order.
std::vector<unsigned char> swapped_copy(const std::vector<unsigned char>& bytes, const VqnBuilder& b);

// The standard fixture of the tests (two superelements).
struct StandardFixture {
    VqnBuilder b;
    std::string path;
};
// Builds it at `path`; the builder stays available for the expected values.
bool build_standard(StandardFixture& f, const std::string& path);
// The standard fixture built once per test program (with a fresh library
// before and after); copy its file before changing it.
const StandardFixture& shared_standard();
// Copies the shared fixture's file to PATH.
void copy_standard(const std::string& path);
// Opens BASE + ".VQN" for reading on unit 1 and selects its first superelement; false (with
// the lines printed) unless the file opens as results and the selection succeeds.
bool open_and_select(const std::string& base);
// Opens the sequential file PATH (formatted or not) for reading on UNIT and makes it the input of
// the library (GSEL73); the status of the first step that failed, else 0.
int designate_sequential_input(int unit, const std::string& path, bool formatted);

// A 90-degree rotation about z, not symmetric: M = [[0,-1,0],[1,0,0],[0,0,1]].
inline constexpr std::array<float, 9> kRotationZ = {0, -1, 0, 1, 0, 0, 0, 0, 1};

// Reads every record of superelement SE_INDEX of the builder through GRES73
// on the current input file; returns the number of mismatches.
int verify_records(const VqnBuilder& b, int se_index);

std::vector<unsigned char> file_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace kalbro::interface_file::test
