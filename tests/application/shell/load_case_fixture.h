// A small results interface file for the load-case and wave-data transfer tests: one four-node
// shell on one material, and the result reference records (RDRESREF, WDRESREF, RDRESCMB) that
// a test lays out. Written with the project's own results-file writer into the current folder.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/one_shell_file.h"
#include "files/md_transfer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"

namespace kalbro::application::fixture {

using Triple = std::array<float, 3>;

// One RDRESREF record: words 2, 4, 5, 6, the attribute triples; `declared` replaces the count
// of word 7 when set (a damaged record), `countWord` replaces it by any word.
struct ResultCase {
    int irs = 0, ers = 0, cal = 2, cpx = 1;
    std::vector<Triple> attributes;
    int declared = -1;
    float countWord = 0.0f;
    bool useCountWord = false;
};
// WDRESREF and RDRESCMB records: key, triples, and a count word that may differ.
struct Entries {
    int irs = 0;
    std::vector<Triple> triples;
    int declared = -1;
};

// A TDRESREF record: the case's name (8 characters) and one text line.
struct CaseText {
    int irs = 0;
    std::string name, text;
};

struct ResultsFile {
    std::vector<ResultCase> cases;
    std::vector<CaseText> texts;
    std::vector<Entries> wdresref;
    std::vector<Entries> combinations;
    bool units = true;
};

// A complex wave case: direction (radians) and angular frequency.
inline ResultCase Wave(int irs, float direction, float omega, int cpx = 1) {
    ResultCase c;
    c.irs = irs;
    c.ers = irs;
    c.cpx = cpx;
    c.attributes = {{5, 1, direction}, {7, 1, omega}};
    return c;
}

// The words of a text of `length` characters as the file stores them.
inline std::vector<float> TextWords(std::string_view text, std::size_t length) {
    std::string t(text);
    t.resize(length, ' ');
    std::vector<std::int32_t> w(24);
    kalbro::files::I8 nw = 0;
    kalbro::files::TXCV73(t, static_cast<kalbro::files::I8>(length), w, nw, 1);
    std::vector<float> out;
    for (kalbro::files::I8 i = 0; i < nw; ++i) out.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(i)]));
    return out;
}

// Writes STEM.VQN in the current folder; 0 or the writer's failing status.
inline int Write(const std::string& stem, const ResultsFile& file) {
    kalbro::test::ResultsFileWriter writer(stem);
    auto put = [&](std::string_view name, std::vector<float> r) { writer.Put(name, std::move(r)); };
    auto declare = [&](std::string_view name, std::vector<int> dims, int code) {
        writer.Declare(name, std::move(dims), code);
    };
    kalbro::test::PutOneShell(writer, false, file.units);
    int highest = 1;
    for (const ResultCase& c : file.cases) highest = std::max(highest, c.irs);
    if (!file.cases.empty()) declare("RDRESREF", {highest}, 1);
    for (const ResultCase& c : file.cases) {
        const int n = c.declared >= 0 ? c.declared : static_cast<int>(c.attributes.size());
        std::vector<float> r = {0,
                                static_cast<float>(c.irs),
                                0,
                                static_cast<float>(c.ers),
                                static_cast<float>(c.cal),
                                static_cast<float>(c.cpx),
                                c.useCountWord ? c.countWord : static_cast<float>(n)};
        for (const Triple& t : c.attributes) r.insert(r.end(), t.begin(), t.end());
        r[0] = static_cast<float>(r.size());
        put("RDRESREF", r);
    }
    for (auto [name, list] : {std::pair{"WDRESREF", &file.wdresref}, std::pair{"RDRESCMB", &file.combinations}}) {
        if (list->empty()) continue;
        declare(name, {highest}, 1);
        for (const Entries& e : *list) {
            const int m = e.declared >= 0 ? e.declared : static_cast<int>(e.triples.size());
            std::vector<float> r = {0, static_cast<float>(e.irs), 0, static_cast<float>(m)};
            for (const Triple& t : e.triples) r.insert(r.end(), t.begin(), t.end());
            r[0] = static_cast<float>(r.size());
            put(name, r);
        }
    }
    if (!file.texts.empty()) declare("TDRESREF", {highest}, 1);
    for (const CaseText& t : file.texts) {
        std::vector<float> r = {0, static_cast<float>(t.irs), 108, 172};
        for (float w : TextWords(t.name, 8)) r.push_back(w);
        for (float w : TextWords(t.text, 72)) r.push_back(w);
        r[0] = static_cast<float>(r.size());
        put("TDRESREF", r);
    }
    return writer.Close();
}

}  // namespace kalbro::application::fixture
