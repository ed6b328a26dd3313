// The independent readers of plot files: Ghostscript renders a PostScript file (exit 0, no
// "Error") and its per-page boxes lie in the trailer's %%BoundingBox with the page count of
// %%Pages; xmllint parses an SVG file and rsvg-convert renders it. A reader that is not installed
// skips the check (a test skip), except under CI, where it fails. Used by the drivers' tests and
// by the whole-program plot tests, which also measure how dark a rendered page is.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace kalbro::testing_support {

inline bool HaveTool(const char* tool) {
    const std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

struct ToolRun {
    int status = -1;
    std::string out, err;
};

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a shell command; its standard output and error are kept.
inline ToolRun RunTool(const std::string& command) {
    ToolRun run;
    const std::string base =
        (std::filesystem::temp_directory_path() / ("kalbro_tool_" + std::to_string(::getpid()))).string();
    const std::string full = command + " >" + base + ".out 2>" + base + ".err";
    const int status = std::system(full.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadWhole(base + ".out");
    run.err = ReadWhole(base + ".err");
    std::filesystem::remove(base + ".out");
    std::filesystem::remove(base + ".err");
    return run;
}

// True when the reader is there; otherwise a skip, or a failure under CI.
inline bool NeedReader(const char* tool) {
    if (HaveTool(tool)) return true;
    if (std::getenv("CI") != nullptr)
        ADD_FAILURE() << tool << " is not installed, and CI is set";
    else
        [tool]() { GTEST_SKIP() << tool << " is not installed here: the independent reader's check is skipped"; }();
    return false;
}

inline void ExpectGhostscriptReads(const std::string& path) {
    if (!NeedReader("gs")) return;
    const std::string text = ReadWhole(path);
    const ToolRun render = RunTool("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r100 -sOutputFile='" + path +
                                   "-page-%d.png' '" + path + "'");
    EXPECT_EQ(render.status, 0) << path << "\n" << render.err << render.out;
    EXPECT_EQ(render.err.find("Error"), std::string::npos) << path << "\n" << render.err;
    EXPECT_EQ(render.out.find("Error"), std::string::npos) << path << "\n" << render.out;
    const ToolRun box = RunTool("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + path + "'");
    EXPECT_EQ(box.status, 0) << box.err;
    static const std::regex kBox(R"(%%BoundingBox: (-?\d+) (-?\d+) (-?\d+) (-?\d+))");
    static const std::regex kPages(R"(%%Pages: (\d+)\n)");
    std::smatch trailer, pages;
    const std::size_t at = text.rfind("%%Trailer");
    const std::string tail = at == std::string::npos ? std::string() : text.substr(at);
    ASSERT_TRUE(std::regex_search(tail, trailer, kBox)) << "no trailer box in " << path;
    ASSERT_TRUE(std::regex_search(tail, pages, kPages)) << "no page count in " << path;
    // Ghostscript's exact boxes (its integer box rounds a box on a whole point outward by one).
    static const std::regex kHiRes(R"(%%HiResBoundingBox: (\S+) (\S+) (\S+) (\S+))");
    constexpr double kSlack = 0.01;
    int count = 0;
    for (auto it = std::sregex_iterator(box.err.begin(), box.err.end(), kHiRes); it != std::sregex_iterator(); ++it) {
        ++count;
        const std::smatch& m = *it;
        const double x0 = std::stod(m[1]), y0 = std::stod(m[2]), x1 = std::stod(m[3]), y1 = std::stod(m[4]);
        if (x1 <= x0 && y1 <= y0) continue;  // an empty page
        EXPECT_GE(x0 + kSlack, std::stoi(trailer[1])) << m.str() << " / " << trailer.str();
        EXPECT_GE(y0 + kSlack, std::stoi(trailer[2])) << m.str() << " / " << trailer.str();
        EXPECT_LE(x1 - kSlack, std::stoi(trailer[3])) << m.str() << " / " << trailer.str();
        EXPECT_LE(y1 - kSlack, std::stoi(trailer[4])) << m.str() << " / " << trailer.str();
    }
    EXPECT_EQ(count, std::stoi(pages[1])) << path;
}

inline void ExpectSvgReaders(const std::string& path) {
    if (!NeedReader("xmllint") || !NeedReader("rsvg-convert")) return;
    const ToolRun lint = RunTool("xmllint --noout '" + path + "'");
    EXPECT_EQ(lint.status, 0) << path << "\n" << lint.err;
    EXPECT_TRUE(lint.err.empty()) << path << "\n" << lint.err;
    const ToolRun render = RunTool("rsvg-convert -o '" + path + ".png' '" + path + "'");
    EXPECT_EQ(render.status, 0) << path << "\n" << render.err;
}

// The share of the pixels of the first page of a PostScript plot that are darker than grey 128
// when Ghostscript renders it at 60 dpi to 8-bit grey; -1 when it could not be rendered.
inline double DarkShare(const std::string& plot) {
    const std::string grey = plot + ".pgm";
    const ToolRun gs = RunTool(
        "gs -q -dSAFER -dBATCH -dNOPAUSE -dFirstPage=1 -dLastPage=1 -sDEVICE=pgmraw -r60 "
        "-sOutputFile='" +
        grey + "' '" + plot + "'");
    if (gs.status != 0) return -1.0;
    const std::string data = ReadWhole(grey);
    static const std::regex kHeader(R"(^P5\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+(\d+)\s)");
    std::smatch m;
    if (!std::regex_search(data, m, kHeader)) return -1.0;
    const std::size_t first = static_cast<std::size_t>(m.length(0));
    const std::size_t pixels = std::stoul(m[1]) * std::stoul(m[2]);
    if (data.size() < first + pixels || pixels == 0) return -1.0;
    std::size_t dark = 0;
    for (std::size_t i = first; i < first + pixels; ++i) dark += static_cast<unsigned char>(data[i]) < 128 ? 1 : 0;
    return static_cast<double>(dark) / static_cast<double>(pixels);
}

// A path of an SVG plot as the SVG driver writes it: its fill and stroke colours, its stroke
// width (the group's when the path gives none), whether it is dashed, the relative part of its
// path data (everything after the first move, blanks and line breaks made single blanks), and its
// points and drawn segments in the file's coordinates (M absolute; m, l, h and v relative).
struct SvgPathData {
    std::string fill = "none", stroke = "none";
    double width = 0.0;
    bool dashed = false;
    std::string shape;
    std::vector<std::array<double, 2>> points;
    std::vector<std::array<double, 4>> segments;
    // The box of the points: x0, y0, x1, y1.
    std::array<double, 4> Box() const {
        std::array<double, 4> b{1e300, 1e300, -1e300, -1e300};
        for (const auto& p : points) {
            b[0] = std::min(b[0], p[0]);
            b[1] = std::min(b[1], p[1]);
            b[2] = std::max(b[2], p[0]);
            b[3] = std::max(b[3], p[1]);
        }
        return b;
    }
};

inline std::vector<SvgPathData> ReadSvgPaths(const std::string& file) {
    const std::string text = ReadWhole(file);
    static const std::regex kElement(R"re(<(g|path)\s([^>]*)>)re"), kData(R"re(\bd="([^"]*)")re"),
        kFill(R"re(\bfill="([^"]*)")re"), kStroke(R"re(\bstroke="([^"]*)")re"),
        kWidth(R"re(\bstroke-width="([^"]*)")re"), kDash(R"re(\bstroke-dasharray=")re");
    std::vector<SvgPathData> paths;
    double groupWidth = 0.0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kElement); it != std::sregex_iterator(); ++it) {
        const std::string attributes = (*it)[2];
        std::smatch m;
        if ((*it)[1] == "g") {
            if (std::regex_search(attributes, m, kWidth)) groupWidth = std::stod(m[1]);
            continue;
        }
        SvgPathData p;
        if (std::regex_search(attributes, m, kFill)) p.fill = m[1];
        if (std::regex_search(attributes, m, kStroke)) p.stroke = m[1];
        p.width = std::regex_search(attributes, m, kWidth) ? std::stod(m[1]) : groupWidth;
        p.dashed = std::regex_search(attributes, kDash);
        if (!std::regex_search(attributes, m, kData)) continue;
        std::string d = m[1];
        for (char& c : d)
            if (c == '\n' || c == '\t') c = ' ';
        std::istringstream in(d);
        char command = 0;
        double x = 0, y = 0;
        bool first = true;
        std::size_t afterFirstMove = std::string::npos;
        while (in >> std::ws && !in.eof()) {
            const int next = in.peek();
            if (std::isalpha(next)) {
                command = static_cast<char>(in.get());
                continue;
            }
            double a = 0, b = 0;
            if (!(in >> a)) break;
            const bool pair = command == 'M' || command == 'm' || command == 'L' || command == 'l';
            if (pair && !(in >> b)) break;
            const double fromX = x, fromY = y;
            bool draw = true;
            switch (command) {
                case 'M':
                    x = a, y = b, draw = false;
                    break;
                case 'm':
                    x += a, y += b, draw = false;
                    break;
                case 'L':
                    x = a, y = b;
                    break;
                case 'l':
                    x += a, y += b;
                    break;
                case 'H':
                    x = a;
                    break;
                case 'h':
                    x += a;
                    break;
                case 'V':
                    y = a;
                    break;
                case 'v':
                    y += a;
                    break;
                default:
                    draw = false;
                    break;
            }
            if (!draw && (command == 'M' || command == 'm')) {
                // numbers after a move's pair draw on as lines (the path data's rule)
                command = command == 'M' ? 'L' : 'l';
                if (first) afterFirstMove = static_cast<std::size_t>(in.tellg());
                first = false;
            }
            p.points.push_back({x, y});
            if (draw) p.segments.push_back({fromX, fromY, x, y});
        }
        if (afterFirstMove != std::string::npos && afterFirstMove <= d.size()) {
            std::string shape;
            for (char c : d.substr(afterFirstMove)) {
                if (c == ' ' && (shape.empty() || shape.back() == ' ')) continue;
                if (std::isalpha(static_cast<unsigned char>(c)) && !shape.empty() && shape.back() == ' ')
                    shape.pop_back();
                shape += c;
            }
            while (!shape.empty() && shape.back() == ' ') shape.pop_back();
            p.shape = shape;
        }
        paths.push_back(std::move(p));
    }
    return paths;
}

}  // namespace kalbro::testing_support

#define KALBRO_NEED_TOOL(tool)                                                                            \
    do {                                                                                                  \
        if (!::kalbro::testing_support::HaveTool(tool)) {                                                 \
            if (std::getenv("CI") != nullptr) FAIL() << tool << " is not installed, and CI is set";       \
            GTEST_SKIP() << tool                                                                          \
                         << " is not installed here: the independent reader's check is skipped (install " \
                            "ghostscript, librsvg2-bin and libxml2-utils)";                               \
        }                                                                                                 \
    } while (false)
