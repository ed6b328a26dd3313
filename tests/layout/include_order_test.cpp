// The folders of src/ depend on each other one way: a file may include headers of its own folder
// and of the folders listed before it in the build's folder order, never of one after it. This
// test reads every #include "..." line of src/ and fails on one that names a later folder, on an
// include that leaves src/, and on a source file that belongs to no folder of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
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

// The include circles among the files of each folder: a file and its header count as one unit
// (x.cpp and x.h), and a unit includes another when one of its files includes the other's header
// by its path. Each circle is given as "folder: unit unit ..." with its units sorted.
std::vector<std::string> FolderCircles(const std::vector<SourceFile>& files) {
    std::map<std::string, std::map<std::string, std::set<std::string>>> graphs;  // folder -> unit -> includes
    for (const SourceFile& file : files) {
        const fs::path path(file.path);
        const std::string folder = path.parent_path().generic_string();
        const std::string unit = path.stem().string();
        auto& graph = graphs[folder];
        graph[unit];
        for (const std::string& included : QuotedIncludes(file.text)) {
            const fs::path target(included);
            if (target.parent_path().generic_string() != folder || target.extension() != ".h") continue;
            if (target.stem().string() != unit) graph[unit].insert(target.stem().string());
        }
    }
    std::vector<std::string> out;
    for (const auto& [folder, graph] : graphs) {
        // Tarjan's strongly connected components; one of more than one unit is a circle.
        std::map<std::string, int> index, low;
        std::vector<std::string> stack;
        std::set<std::string> onStack;
        int next = 0;
        std::function<void(const std::string&)> visit = [&](const std::string& v) {
            index[v] = low[v] = next++;
            stack.push_back(v);
            onStack.insert(v);
            const auto edges = graph.find(v);
            if (edges != graph.end())
                for (const std::string& w : edges->second) {
                    if (!index.count(w)) {
                        visit(w);
                        low[v] = std::min(low[v], low[w]);
                    } else if (onStack.count(w)) {
                        low[v] = std::min(low[v], index[w]);
                    }
                }
            if (low[v] != index[v]) return;
            std::vector<std::string> component;
            for (std::string w; w != v;) {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                component.push_back(w);
            }
            if (component.size() < 2) return;
            std::sort(component.begin(), component.end());
            std::string line = folder + ":";
            for (const std::string& u : component) line += " " + u;
            out.push_back(line);
        };
        for (const auto& [unit, edges] : graph)
            if (!index.count(unit)) visit(unit);
    }
    std::sort(out.begin(), out.end());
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
    // numerics follows support and its sub-folders.
    const auto numerics = std::find_if(Order().begin(), Order().end(), [](const std::string& folder) {
        return folder != "support" && folder.compare(0, 8, "support/") != 0;
    });
    ASSERT_NE(numerics, Order().end());
    EXPECT_EQ(*numerics, "numerics");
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
        {"fatigue/results/planted.cpp", "#include \"fatigue/spectral/spectra/wave_spectra.h\"\n", true},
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

// The circles that remain inside folders. None may be added: a new circle, or a knot that grows,
// fails; one that is untied is taken off this list.
const std::set<std::string>& KnownCircles() {
    static const std::set<std::string> known = {
        "application/shell: model_initiation registration",
        "database: database_records field_access record_internals",
        "fatigue/check: check_driver_skeleton element_check",
        "fatigue/geometry/shapes: shape_functions shell_inverse_mapping",
        "files: allocation buffer_pool cd_array dhs_open flush_trace md_open md_transfer source_words",
        "files: dhs_control support_links",
        "graphics/kernel: devices error_report kernel_services kernel_state picture_buffer picture_code "
        "request_dispatch segment_store",
        "graphics/window: screen_driver screen_state",
        "interface_file: chain_walk pointer_tables record_delete record_read record_store record_writer "
        "sequential_read sequential_writer services toolkit writer_common",
        "response_statistics/tables: command_frame name_lookups table_access transfer_function_access",
        "ui/command_loop: callback_dispatch debug_menu item_input journal line_mode program_entry start_step",
        "ui/item_tree: define_lists item_conditions item_values menu_item",
        "ui/line_input: program_builtins program_machine program_parser program_scanner program_symbols",
        "ui/window: browse_step choice_widgets command_panel control_helpers dialog_placement dialog_window "
        "list_widgets main_window menu_entries start_dialog",
    };
    return known;
}

TEST(IncludeCircles, NoFolderHoldsANewIncludeCircle) {
    const std::vector<SourceFile> files = ReadTree(fs::path(KALBRO_SOURCE_DIR) / "src");
    ASSERT_GT(files.size(), 100u);
    std::string added;
    for (const std::string& circle : FolderCircles(files))
        if (!KnownCircles().count(circle)) added += circle + "\n";
    EXPECT_TRUE(added.empty()) << "include circles not on the list:\n" << added;
}

// The text routines and the unit I/O layer, and the graphics area and the main window, are in
// no circle, not even one of the known ones.
TEST(IncludeCircles, TheTextRoutinesAndTheGraphicsAreaAreInNoCircle) {
    const std::vector<SourceFile> files = ReadTree(fs::path(KALBRO_SOURCE_DIR) / "src");
    for (const std::string& circle : FolderCircles(files)) {
        const std::string units = circle + " ";
        for (const char* unit : {" text_handling ", " format_io ", " blank_fields ", " graphics_area "})
            EXPECT_EQ(units.find(unit), std::string::npos) << circle;
    }
}

// The folders of support form layers: none holds a circle, and none may be put on the list of
// known ones.
TEST(IncludeCircles, NoFolderOfSupportHoldsACircle) {
    const std::vector<SourceFile> files = ReadTree(fs::path(KALBRO_SOURCE_DIR) / "src");
    for (const std::string& circle : FolderCircles(files))
        EXPECT_FALSE(circle.compare(0, 8, "support:") == 0 || circle.compare(0, 8, "support/") == 0) << circle;
    for (const std::string& known : KnownCircles())
        EXPECT_FALSE(known.compare(0, 8, "support:") == 0 || known.compare(0, 8, "support/") == 0) << known;
}

TEST(IncludeCircles, NoFileOfGraphicsIncludesTheApplication) {
    const std::vector<SourceFile> files = ReadTree(fs::path(KALBRO_SOURCE_DIR) / "src");
    for (const SourceFile& file : files) {
        if (file.path.compare(0, 9, "graphics/") != 0) continue;
        for (const std::string& included : QuotedIncludes(file.text))
            EXPECT_NE(included.compare(0, 12, "application/"), 0) << file.path << " includes " << included;
    }
}

// Planted trees: a circle of two and of three units is found, one-way includes and a header
// that includes its own unit's name are not a circle.
TEST(IncludeCircles, PlantedCirclesAreFound) {
    const std::vector<SourceFile> two = {{"support/a.cpp", "#include \"support/a.h\"\n#include \"support/b.h\"\n"},
                                         {"support/a.h", ""},
                                         {"support/b.cpp", "#include \"support/a.h\"\n"},
                                         {"support/b.h", ""}};
    EXPECT_EQ(FolderCircles(two), std::vector<std::string>{"support: a b"});
    const std::vector<SourceFile> three = {{"ui/window/a.h", "#include \"ui/window/b.h\"\n"},
                                           {"ui/window/b.cpp", "#include \"ui/window/c.h\"\n"},
                                           {"ui/window/c.cpp", "#include \"ui/window/a.h\"\n"},
                                           {"ui/window/d.cpp", "#include \"ui/window/a.h\"\n"}};
    EXPECT_EQ(FolderCircles(three), std::vector<std::string>{"ui/window: a b c"});
    const std::vector<SourceFile> none = {{"support/a.cpp", "#include \"support/a.h\"\n#include \"support/b.h\"\n"},
                                          {"support/b.cpp", "#include \"support/b.h\"\n#include \"numerics/a.h\"\n"},
                                          {"numerics/a.cpp", "#include \"support/a.h\"\n"}};
    EXPECT_TRUE(FolderCircles(none).empty());
}

}  // namespace
