// The number lines of the VTF files against an independent Fortran run time: a small program
// writes the node line (I8,3(1X,1PE16.8)), the value line (1P,E12.4) and the code-26 line (I4)
// of single-precision values (signed zeros, the largest and the smallest magnitudes, a
// subnormal); each of its records must equal the line the writer makes. Without gfortran the test is skipped, unless the
// environment variable CI is set, where it fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "application/display/vtf_file.h"

namespace kalbro::application {
namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path == nullptr ? "" : path);
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

TEST(VtfNumberFormats, EqualTheFortranRunTime) {
    if (!OnPath("gfortran")) {
        if (std::getenv("CI") != nullptr) FAIL() << "gfortran is missing";
        GTEST_SKIP() << "gfortran is not installed";
    }
    const std::vector<std::string> values = {"0.0",     "-0.0",    "1.25E2", "-0.31",  "1.0E-30",  "3.4E38",
                                             "1.0E-38", "1.0E-40", "0.5",    "-99.99", "12345.678"};
    const std::vector<std::string> points = {"3.9", "-3.9", "0.0", "125.0", "-0.31", "9999.0"};
    const fs::path dir = fs::temp_directory_path() / ("vtf_formats_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream program(dir / "formats.f90");
    program << "program formats\n  implicit none\n  real :: v\n";
    for (const std::string& v : values) {
        program << "  v = " << v << "\n";
        program << "  write (*, '(I8,3(1X,1PE16.8))') 7, v, -v, 0.5 * v\n";
        program << "  write (*, '(1P,E12.4)') v\n";
    }
    for (const std::string& v : points) program << "  v = " << v << "\n  write (*, '(I4)') int(v)\n";
    program << "end program formats\n";
    program.close();
    const std::string exe = (dir / "formats").string(), out = (dir / "out.txt").string();
    const std::string compile =
        "gfortran -o '" + exe + "' '" + (dir / "formats.f90").string() + "' > '" + out + ".log' 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
    ASSERT_EQ(std::system(("'" + exe + "' > '" + out + "'").c_str()), 0);
    std::ifstream in(out);
    std::vector<std::string> records;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        records.push_back(line);
    }
    ASSERT_EQ(records.size(), 2 * values.size() + points.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float v = std::strtof(values[i].c_str(), nullptr);
        EXPECT_EQ(VtfNodeLine(7, v, -v, 0.5f * v), records[2 * i]) << values[i];
        EXPECT_EQ(VtfValueLine(v, 1), records[2 * i + 1]) << values[i];
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(VtfValueLine(std::strtof(points[i].c_str(), nullptr), 26), records[2 * values.size() + i])
            << points[i];
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kalbro::application
