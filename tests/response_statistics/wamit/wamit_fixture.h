// Shared set-up of the WAMIT conversion tests: the record toolkit, a model holding the settings
// the import reads, a folder for the run's files, and reading records back from the scratch
// results interface file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace kalbro::response_statistics::wamit::testing {

class WamitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file of the run "RUN" in the test's folder.
    void WriteRunFile(std::string_view extension, const std::vector<std::string>& lines) const;
    std::string Prefix() const { return folder_ + "/"; }
    // Opens a fresh scratch results file as file 1, input and output (as the import does).
    void OpenScratch() const;
    // Record of a data group by its keys; empty when there is none.
    std::vector<float> Record(std::string_view group, std::vector<int> keys) const;
    // Records of a data group with one key, in key order.
    int RecordCount(std::string_view group) const;
    // Issued message lines, and whether one holds the text.
    const std::vector<std::string>& Messages() const;
    bool HasMessage(std::string_view text) const;
    int CountMessages(std::string_view text) const;
    void ClearMessages() const;

    std::string folder_;
};

// A line of a force or motion file: period, heading, mode, modulus, phase, Re, Im.
std::string BodyLine(double period, double heading, int mode, double re, double im);

}  // namespace kalbro::response_statistics::wamit::testing
