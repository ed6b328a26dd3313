// A results interface file of hydrodynamic results written by the tests: a new direct-access file
// whose response groups are declared, records put one by one, and the file closed with its tables
// completed so that it reads back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalbro::application::program_test {

// The record of a text group (DATE, TEXT) of the lines, each 72 characters.
std::vector<float> TextRecord(const std::vector<std::string>& lines);

class BodyResultsWriter {
public:
    // Starts the record toolkit afresh and opens PATH.VQN.
    explicit BodyResultsWriter(const std::string& path);
    // One record of the group; its first word becomes the record's length.
    void Put(std::string_view group, std::vector<float> record);
    // A text group (DATE, TEXT) of the lines, each 72 characters.
    void PutText(std::string_view group, const std::vector<std::string>& lines);
    // Closes the file; true when it and every record were written.
    bool Close();

private:
    bool ok_ = false;
};

// A results interface file of one body, heading 0 and the frequencies 0.1 .. 2.0: forces, the
// heave motion (the other modes 0) and the body mass. With `bodies` 2 a second body heaves half
// as much; with `secondSpeed` the first body also has results at Froude number 0.2, heaving 1.5
// times as much. `heading` (degrees) is the one wave heading of the results.
bool WriteHeaveResults(const std::string& path, int bodies = 1, bool secondSpeed = false, float heading = 0.0F);

// A results file of one body whose difference-frequency forces at heading 0 are a bump in heave
// (force 3, FRCDIF3 once read) over the pairs of the frequencies 0.2 .. 2.0.
bool WriteSecondOrderResults(const std::string& path);

// A results file of one heaving body, heading 0 and the frequencies 0.1 .. 2.0, with the sectional
// loads of its sections 1 .. `sections` (SECL<section><component> once read): each component is
// the heave response times a half sine along the body, 1e5 for the forces and 1e7 for the moments
// at its middle. With `secondSpeed` the body also has results at Froude number 0.2, 1.5 times as
// large.
bool WriteSectionResults(const std::string& path, int sections = 10, bool secondSpeed = false);

}  // namespace kalbro::application::program_test
