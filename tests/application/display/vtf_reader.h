// An independent reader of the VTF files the exports write: the file parsed into blocks, the
// grammar checked (keyword, option and data lines, "#" comments), unique ids, every "#n"
// reference to an existing block, element line lengths per kind, one value line per element (or
// one per element node), the views' result blocks and the geometry tail (ids 1..n, ten a line,
// no last comma). Every problem found is one entry of `errors`.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace kalbro::application::program_test {

// The commands of the shipped example up to a fatigue check run: the model transferred, a sea
// of two directions, SN curves and K-factors assigned to every element.
extern const std::string kVtfDemoSetUp;

struct Block {
    std::string keyword;  // "*ELEMENTS"
    int id = 0;           // the integer after the keyword (0 when none)
    std::vector<std::string> options;
    std::vector<std::string> data;
    // *ELEMENTS: element ids in order and their node counts; kind keyword of each element.
    std::vector<int> elementIds;
    std::vector<int> elementNodes;
};

struct VtfContents {
    std::vector<Block> blocks;
    std::vector<std::string> errors;
    int Count(const std::string& keyword) const {
        return static_cast<int>(
            std::count_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.keyword == keyword; }));
    }
    const Block* Find(const std::string& keyword, int id) const {
        for (const Block& b : blocks)
            if (b.keyword == keyword && b.id == id) return &b;
        return nullptr;
    }
};

VtfContents ReadVtf(const std::string& text);
std::string Errors(const VtfContents& f);
// The values of the data lines of a block.
std::vector<double> Values(const VtfContents& f, const std::string& keyword, int id);

}  // namespace kalbro::application::program_test
