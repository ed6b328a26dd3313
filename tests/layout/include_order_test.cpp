// The folders of src/ depend on each other one way: a file may include headers of its own folder
// and of the folders listed before it in the build's folder order, never of one after it. This
// test reads every #include "..." line of src/ and fails on one that names a later folder, on an
// include that leaves src/, and on a source file that belongs to no folder of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SourceFile {
    std::string path;  // relative to src/, with "/" separators
    std::string text;
};

std::vector<std::string> SplitOrder(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

// Index in the order of the longest folder that holds the path, or -1.
int FolderOf(const std::vector<std::string>& order, const std::string& path) {
    int best = -1;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string prefix = order[i] + "/";
        if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() > bestLength) {
            best = static_cast<int>(i);
            bestLength = prefix.size();
        }
    }
    return best;
}

// The quoted includes of a text.
std::vector<std::string> QuotedIncludes(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::size_t p = line.find_first_not_of(" \t");
        if (p == std::string::npos || line[p] != '#') continue;
        p = line.find_first_not_of(" \t", p + 1);
        if (p == std::string::npos || line.compare(p, 7, "include") != 0) continue;
        const std::size_t open = line.find('"', p + 7);
        if (open == std::string::npos) continue;
        const std::size_t close = line.find('"', open + 1);
        if (close == std::string::npos) continue;
        out.push_back(line.substr(open + 1, close - open - 1));
    }
    return out;
}

// Files at the top of src/ that belong to no folder: the program entry.
bool IsProgramEntry(const std::string& path) { return path.find('/') == std::string::npos; }

// Every breach of the order among the files, one line each.
std::vector<std::string> OrderViolations(const std::vector<std::string>& order, const std::vector<SourceFile>& files) {
    std::vector<std::string> out;
    for (const SourceFile& file : files) {
        const int own = FolderOf(order, file.path);
        if (own < 0) {
            if (!IsProgramEntry(file.path)) out.push_back(file.path + ": belongs to no folder of the order");
            continue;
        }
        for (const std::string& included : QuotedIncludes(file.text)) {
            std::string target = included;
            if (included.compare(0, 1, ".") == 0) {
                target = (fs::path(file.path).parent_path() / included).lexically_normal().generic_string();
                if (target.compare(0, 2, "..") == 0) {
                    out.push_back(file.path + ": includes \"" + included + "\", outside src/");
                    continue;
                }
            }
            const int other = FolderOf(order, target);
            if (other < 0) {
                // A header beside the file, named without its folder.
                if (included.find('/') == std::string::npos) continue;
                out.push_back(file.path + ": includes \"" + included + "\", which is in no folder of the order");
            } else if (other > own) {
                out.push_back(file.path + " (" + order[static_cast<std::size_t>(own)] + ") includes \"" + included +
                              "\" of the later folder " + order[static_cast<std::size_t>(other)]);
            }
        }
    }
    return out;
}

std::vector<SourceFile> ReadTree(const fs::path& root) {
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".c") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        files.push_back({fs::relative(entry.path(), root).generic_string(), text.str()});
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

const std::vector<std::string>& Order() {
    static const std::vector<std::string> order = SplitOrder(KALBRO_FOLDER_ORDER);
    return order;
}

TEST(IncludeOrder, TheOrderNamesEveryFolderOnce) {
    std::vector<std::string> sorted = Order();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(Order().front(), "support");
    EXPECT_EQ(Order()[1], "numerics");
}

TEST(IncludeOrder, NoFileOfSrcIncludesALaterFolder) {
    const std::vector<SourceFile> files = ReadTree(fs::path(KALBRO_SOURCE_DIR) / "src");
    ASSERT_GT(files.size(), 100u);
    const std::vector<std::string> violations = OrderViolations(Order(), files);
    std::string all;
    for (const std::string& v : violations) all += v + "\n";
    EXPECT_TRUE(violations.empty()) << all;
}

// Planted files: each must be caught, and the allowed directions must pass.
TEST(IncludeOrder, PlantedIncludesAreJudgedByTheOrder) {
    struct Case {
        const char* path;
        const char* text;
        bool breach;
    };
    const Case cases[] = {
        {"fatigue/results/planted.cpp", "#include \"fatigue/spectral/wave_spectra.h\"\n", true},
        {"fatigue/spectral/planted.cpp", "  #  include \"fatigue/check/run_driver.h\"\n", true},
        {"application/display/planted.cpp", "#include \"response_statistics/wamit/x.h\"\n", true},
        {"response_statistics/wamit/planted.cpp", "#include \"response_statistics/tables/name_lookups.h\"\n", true},
        {"numerics/planted.cpp", "#include \"database/model_database.h\"\n", true},
        {"fatigue/results/planted.cpp", "#include \"../spectral/wave_spectra.h\"\n", true},
        {"support/planted.cpp", "#include \"../../tests/common/program_end.h\"\n", true},
        {"fatigue/planted.cpp", "#include \"support/unit_io.h\"\n", true},
        {"application/planted.cpp", "", true},
        {"fatigue/spectral/planted.cpp", "#include \"fatigue/results/application_state.h\"\n", false},
        {"application/display/planted.cpp", "#include \"frame/member_geometry.h\"\n", false},
        {"response_statistics/planted.cpp", "#include \"response_statistics/wamit/x.h\"\n", false},
        {"fatigue/check/planted.cpp", "#include <fatigue/check/later.h>\n#include \"local.h\"\n", false},
        {"main.cpp", "#include \"response_statistics/commands/print_command.h\"\n", false},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> v = OrderViolations(Order(), {{c.path, c.text}});
        EXPECT_EQ(!v.empty(), c.breach) << c.path << ": " << c.text;
    }
}

}  // namespace
