// Helpers of the print unit and table printer tests: a temporary working
// folder, reading back written files, and a recording print window.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::support::print_test {

// Runs each test in a fresh temporary folder and restores the services.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "kalbro_print_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::current_path(folder_);
        UnitLayerReset();
        LineModeOptionsClear();
        InstallSupportServices(LineModeServices());
    }
    void TearDown() override {
        UnitLayerReset();
        LineModeOptionsClear();
        InstallSupportServices(LineModeServices());
        std::filesystem::current_path(previous_);
        if (std::getenv("KALBRO_PRINT_TEST_KEEP") != nullptr) {
            std::fprintf(stderr, "kept %s\n", folder_.c_str());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

inline std::vector<std::string> read_lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Recording print window and scripted page-end viewer.
struct PrintWindow {
    static std::vector<std::string>& lines() {
        static std::vector<std::string> collected;
        return collected;
    }
    static std::vector<int>& answers() {
        static std::vector<int> scripted;
        return scripted;
    }
    static int& asked() {
        static int count = 0;
        return count;
    }
    static void install() {
        lines().clear();
        answers().clear();
        asked() = 0;
        SupportServices services = LineModeServices();
        services.AIPRLN = [](std::string_view text) {
            std::size_t n = text.size();
            while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
            lines().emplace_back(text.substr(0, n));
        };
        services.KxPrintView = []() -> int {
            const int call = asked()++;
            return call < static_cast<int>(answers().size()) ? answers()[static_cast<std::size_t>(call)] : 1;
        };
        InstallSupportServices(services);
    }
};

// Runs a statement with standard output sent to standard error, so that a
// death test can match what it writes on standard output.
#define KALBRO_STDOUT_TO_STDERR(statement) \
    do {                                   \
        fflush(stdout);                    \
        dup2(2, 1);                        \
        statement;                         \
    } while (0)

}  // namespace kalbro::support::print_test
