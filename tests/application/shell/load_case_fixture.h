// A small results interface file for the load-case and wave-data transfer tests: one four-node
// shell on one material, and the result reference records (RDRESREF, WDRESREF, RDRESCMB) that
// a test lays out. Written with the project's own results-file writer into the current folder.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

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
    using namespace kalbro::interface_file;
    // The results file an earlier test left connected is closed first.
    int closed = 0;
    CLOS73(0, closed);
    chunk_table_reset();
    std::string status = "NEW";
    OPEN73(1, "", stem, ".VQN", status);
    if (status == "ERROR") return -1;
    int result = 0;
    auto put = [&](std::string_view name, std::vector<float> r) {
        if (result < 0) return;
        int maxw = static_cast<int>(r.size()), st = 0;
        PRES73(name, static_cast<int>(r.size()), r, maxw, st);
        if (st < 0) result = st;
    };
    auto declare = [&](std::string_view name, std::vector<int> dims, int code) {
        if (result < 0) return;
        int st = 0;
        PTAB73(name, dims, code, st);
        if (st < 0) result = st;
    };
    put("IDENT", {4, 1, 1, 3});
    put("HIERARCH", {8, 1, 0, 0, 1, 0, 0, 0});
    if (file.units) put("UNITS", {6, 1, 0.001F, 1.0F, 1.0F, 1.0F});
    put("MISOSEL", {7, 1, 2.1e5F, 0.3F, 7.85e-9F, 0.0F, 1.2e-5F});
    declare("GNODE", {4}, 31);
    declare("GCOORD", {4}, 21);
    const float xy[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int n = 1; n <= 4; ++n) put("GNODE", {4, static_cast<float>(n), static_cast<float>(n), 6});
    for (int n = 1; n <= 4; ++n) put("GCOORD", {5, static_cast<float>(n), xy[n - 1][0], xy[n - 1][1], 0});
    declare("GELMNT1", {1}, 31);
    declare("GELREF1", {1}, 21);
    put("GELMNT1", {9, 1, 1, 24, 0, 1, 2, 3, 4});
    put("GELREF1", {13, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    put("GELTH", {3, 1, 12.0F});
    declare("RDSTRESS", {24}, 1);
    put("RDSTRESS", {6, 24, 3, 1, 2, 4});
    declare("RDIELCOR", {1}, 1);
    put("RDIELCOR", {9, 1, 6, -1, 1, -1, 1, -1, 1});
    declare("RDPOINTS", {1, 1}, 2);
    {
        std::vector<float> r = {0, 1, 1, 1, 24, 8, 20202, 1, 0};
        int point = 0;
        for (int ci : {-1, 1})
            for (int cj : {-1, 1})
                for (int ck : {-1, 1})
                    r.insert(r.end(), {static_cast<float>(++point), static_cast<float>(ck), static_cast<float>(cj),
                                       static_cast<float>(ci)});
        for (float a : {1, 0, 0, 0, 1, 0, 0, 0, 1}) r.push_back(a);
        r[0] = static_cast<float>(r.size());
        put("RDPOINTS", r);
    }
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
    int ps = 0;
    if (result >= 0) PSEL73(1, ps);
    if (ps < 0) result = ps;
    int cs = 0;
    CLOS73(0, cs);
    chunk_table_reset();
    return result < 0 ? result : cs;
}

}  // namespace kalbro::application::fixture
