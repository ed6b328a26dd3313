/*
 * Turns VTF text into blocks in one pass, then checks them in further passes that each lean on an
 * earlier one. Node ids are gathered before element lines are checked, and element lines are
 * counted before result blocks are compared with those counts. Problems become strings and the
 * reading goes on, so one bad line can cause several entries. Callers pass the returned contents
 * to the two helpers at the end, one joining the errors into a single text, the other turning a
 * block's data lines into numbers.
 */
#include "application/display/vtf_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "common/program_run.h"

namespace kalbro::application::program_test {

// Order matters: DEMOSEA and COS2 are created before the ASSIGN commands name them. The sea state
// probabilities add up to 0.3 + 0.2 + 0.2 + 0.3 = 1, and the two directions to 0.5 + 0.5 = 1; keep
// both sums when editing. The extern declaration in the header gives this const external linkage.
const std::string kVtfDemoSetUp =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "CREATE WAVE-STATISTICS NAME DEMOSEA DESCRIPTION 'Demo sea' TYPE SCATTER-DIAGRAM INPUT PROBABILITY "
    "SEA-STATES ( 2 6 0.3 2 8 0.2 4 6 0.2 4 8 0.3 ) ;\n"
    "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME DEMOSEA ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 90 NAME DEMOSEA ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 0.5 ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 90 PROBABILITY 0.5 ;\n"
    "ASSIGN WAVE-SPECTRUM-SHAPE NAME DEMOSEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 "
    "SEA-STATES ALL ;\n"
    "ASSIGN WAVE-SPREADING-FUNCTION NAME DEMOSEA SPREADING-FUNCTION COS2 SEA-STATES ALL ;\n"
    "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n"
    "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
    "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 "
    "KANGULAR 1.0 KLATERAL 1.0 ;\n";

namespace {

// Empty text and signs are refused, so "-1" is not a number here.
bool AllDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}
// The id of a "#n" reference in an option line ("%NODES #1"), -1 when malformed.
int Reference(const std::string& option) {
    // The digits must run to the end of the line: "%NODES #12" gives 12, "%NODES #12 x" gives -1.
    // Ids made of digits are not negative, so -1 matches none of them and the caller reports a
    // missing block.
    const std::size_t h = option.find('#');
    if (h == std::string::npos || !AllDigits(option.substr(h + 1))) return -1;
    return std::atoi(option.c_str() + h + 1);
}

// Node counts of the element kind keywords of the format.
const std::map<std::string, int> kKindNodes = {
    {"%HEXAHEDRONS_20", 20},  {"%HEXAHEDRONS", 8},      {"%QUADS", 4},
    {"%TRIANGLES", 3},        {"%TRIANGLES_6", 6},      {"%QUADS_8", 8},
    {"%PENTAHEDRONS_15", 15}, {"%TETRAHEDRONS_10", 10}, {"%PENTAHEDRONS", 6},
    {"%TETRAHEDRONS", 4},
};

}  // namespace

VtfContents ReadVtf(const std::string& text) {
    VtfContents f;
    auto error = [&](const std::string& e) { f.errors.push_back(e); };
    const std::vector<std::string> lines = Lines(text);
    // The header line also starts with '*', so the loop below stores it as a block of its own with
    // id 0.
    if (lines.empty() || lines[0] != "*VTF-1.00") error("the file does not start with *VTF-1.00");
    for (const std::string& line : lines) {
        if (!line.empty() && line.back() == ' ') error("trailing blank: " + line);
        if (line.empty()) {
            error("empty line");
        } else if (line[0] == '#') {
            continue;
        } else if (line[0] == '*') {
            Block b;
            const std::vector<std::string> w = Words(line);
            b.keyword = w[0];
            if (w.size() > 1) {
                // A malformed line is reported but still stored, which keeps one block per '*'
                // line for the element walk further down.
                if (!AllDigits(w[1]) || w.size() > 2) error("bad block line: " + line);
                b.id = std::atoi(w[1].c_str());
            }
            f.blocks.push_back(b);
        } else if (f.blocks.empty()) {
            error("data before the first block: " + line);
        } else if (line[0] == '%') {
            f.blocks.back().options.push_back(line);
        } else {
            f.blocks.back().data.push_back(line);
        }
    }
    // Unique ids per keyword.
    std::set<std::pair<std::string, int>> seen;
    for (const Block& b : f.blocks) {
        if (b.keyword == "*GLVIEWGEOMETRY") continue;
        // Blocks without a number have id 0, so two of them with the same keyword count as
        // duplicates.
        if (!seen.insert({b.keyword, b.id}).second) error("duplicate " + b.keyword + " " + std::to_string(b.id));
    }
    std::set<int> nodeIds;
    for (Block& b : f.blocks) {
        if (b.keyword == "*NODES") {
            for (const std::string& d : b.data) {
                const std::vector<std::string> w = Words(d);
                // Only well-formed lines add their id, so a bad node line can also bring missing
                // node errors from the elements that use it.
                if (d.size() != 59 || w.size() != 4)
                    error("bad node line: " + d);
                else
                    nodeIds.insert(std::atoi(w[0].c_str()));
            }
        }
    }
    for (Block& b : f.blocks) {
        if (b.keyword == "*ELEMENTS") {
            int nodes = -1;
            for (const std::string& o : b.options) {
                if (o.rfind("%NODES", 0) == 0 && f.Find("*NODES", Reference(o)) == nullptr)
                    error("element block refers to missing nodes: " + o);
            }
            // Kind keywords are options between data lines: walk the raw order again.
            (void)nodes;
        }
    }
    // Element lines per kind: walk the text again, since kind lines interleave with data.
    {
        Block* current = nullptr;
        std::size_t index = 0;
        int nodes = -1;
        for (const std::string& line : lines) {
            if (line.empty() || line[0] == '#') continue;
            if (line[0] == '*') {
                // Steps through the blocks in step with the '*' lines, which works because the
                // first pass stored exactly one block for each. The vector must not grow from here
                // on, or this pointer would dangle.
                current = &f.blocks[index++];
                // A kind does not carry over into the next block.
                nodes = -1;
                continue;
            }
            if (current == nullptr || current->keyword != "*ELEMENTS") continue;
            if (line[0] == '%') {
                const auto k = kKindNodes.find(line);
                // Other options, such as "%NODES #1", leave the current kind unchanged.
                if (k != kKindNodes.end()) nodes = k->second;
                continue;
            }
            const std::vector<std::string> w = Words(line);
            if (nodes < 0) error("element line before a kind line: " + line);
            // One id plus the nodes, nine characters each: a %QUADS line has 5 words and 45
            // characters. Fields that run together lower the word count and are caught too.
            if (static_cast<int>(w.size()) != nodes + 1 || line.size() != 9 * w.size())
                error("element line length: " + line);
            for (std::size_t i = 1; i < w.size(); ++i)
                if (!nodeIds.count(std::atoi(w[i].c_str()))) error("element refers to a missing node: " + line);
            // A line of blanks has no words, so w[0] must be guarded. Lines with errors are still
            // counted, by the nodes they really hold, for the result check below.
            if (!w.empty()) {
                current->elementIds.push_back(std::atoi(w[0].c_str()));
                current->elementNodes.push_back(static_cast<int>(w.size()) - 1);
            }
        }
    }
    for (const Block& b : f.blocks) {
        if (b.keyword == "*RESULTS") {
            const Block* elements = nullptr;
            bool perNode = false;
            for (const std::string& o : b.options) {
                // The " #" in the prefix keeps this test from matching %PER_ELEMENT_NODE.
                if (o.rfind("%PER_ELEMENT #", 0) == 0) elements = f.Find("*ELEMENTS", Reference(o));
                if (o.rfind("%PER_ELEMENT_NODE #", 0) == 0) {
                    elements = f.Find("*ELEMENTS", Reference(o));
                    perNode = true;
                }
            }
            std::size_t expected = 0;
            if (elements != nullptr) {
                expected = elements->elementIds.size();
                if (perNode) {
                    expected = 0;
                    // For one 20-node and two 4-node elements this gives 20 + 4 + 4 = 28 values,
                    // against 3 when there is one per element.
                    for (const int n : elements->elementNodes) expected += static_cast<std::size_t>(n);
                }
            }
            if (elements == nullptr)
                error("result block without its element block: " + std::to_string(b.id));
            else if (b.data.size() != expected)
                error("result block " + std::to_string(b.id) + " has not one value per element" +
                      (perNode ? " node" : ""));
            for (const std::string& d : b.data)
                if (d.size() != 12 && d.size() != 4) error("bad value line: " + d);
        } else if (b.keyword == "*GLVIEWSCALAR") {
            // The size test comes first so that data[0] exists when it is read.
            if (b.data.size() != 1 || f.Find("*RESULTS", std::atoi(b.data[0].c_str())) == nullptr)
                error("view without its result block: " + std::to_string(b.id));
        }
    }
    // The geometry tail: the last block, ids 1..n of the element blocks, ten per line.
    if (f.blocks.empty() || f.blocks.back().keyword != "*GLVIEWGEOMETRY" || f.Count("*GLVIEWGEOMETRY") != 1) {
        error("the file does not end with its one geometry block");
    } else {
        const Block& g = f.blocks.back();
        const int n = f.Count("*ELEMENTS");
        std::string expected;
        std::vector<std::string> want;
        for (int id = 1; id <= n; ++id) {
            char field[16];
            std::snprintf(field, sizeof field, "%5d%s", id, id < n ? "," : "");
            // With 12 element blocks the first line holds 1 to 10 and keeps its final comma, and
            // the second is "   11,   12". With none, the expected list is empty.
            expected += field;
            if (id % 10 == 0 || id == n) {
                want.push_back(expected);
                expected.clear();
            }
        }
        if (g.data != want) error("geometry list does not hold 1..n");
        // There are n element blocks, so finding each id from 1 to n also proves that no other id
        // is in use.
        for (int id = 1; id <= n; ++id)
            if (f.Find("*ELEMENTS", id) == nullptr) error("geometry refers to a missing element block");
    }
    return f;
}

// Gives an empty string when nothing was found, otherwise one problem per line.
std::string Errors(const VtfContents& f) {
    std::string all;
    for (const std::string& e : f.errors) all += e + "\n";
    return all;
}

std::vector<double> Values(const VtfContents& f, const std::string& keyword, int id) {
    std::vector<double> out;
    // An absent block gives an empty list, just like a block without data. Only the leading number
    // of a line is read, and text that is no number becomes 0.
    if (const Block* b = f.Find(keyword, id); b != nullptr)
        for (const std::string& d : b->data) out.push_back(std::strtod(d.c_str(), nullptr));
    return out;
}

}  // namespace kalbro::application::program_test
