// A small frame model for the frame display and the member selection: joints, members with
// sections (one only in the second-section list), a deleted member, a section table with a
// hidden section, sets and a check-position table, in superelement directory 2; and a results
// file with a shell, three beams, their nodes, the displacements of one load case and the forces
// of two load cases on beam element 2, which every member of the fixture is made of. The member
// table has eccentricity numbers (MEM.ECC). The drawing module is started with the recording
// device as the current device.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame_model_support.h"

namespace kalbro::frame::testing {

inline constexpr int kDisplayFile = 4;

struct JointSpec {
    std::string name;
    std::array<float, 3> xyz;
};

struct MemberSpec {
    std::string name;
    std::string end1, end2;
    std::vector<std::string> sections;
    std::vector<std::string> seconds;  // MEM.SE2 (blank entries: none)
    std::int32_t key = 0;              // negative: deleted
    std::vector<float> lengths = {1.0F};
};

struct FrameModelOptions {
    bool secondSections = true;  // MEM has MEM.SE2
    bool results = true;         // the results file with elements
};

class FrameDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { Build(FrameModelOptions{}); }
    void TearDown() override;
    void Build(const FrameModelOptions& options);

    std::int32_t Joint(const std::string& name) const;
    std::int32_t Member(const std::string& name) const;
    std::int32_t AddJoint(const JointSpec& joint);
    std::int32_t AddMember(const MemberSpec& member);
    std::int32_t AddSection(const std::string& name, const std::string& type, const std::vector<float>& geometry,
                            std::int32_t visibility = 0);
    // A POS record with the relative positions, made the member's check positions.
    std::int32_t GiveCheckPositions(const std::string& member, const std::vector<float>& positions);
    // A new empty set of members named so; its address.
    std::int32_t NewMemberSet(const std::string& name);
    std::vector<std::string> SetNames(std::int32_t set) const;
    // The members in creation order (the fixture's six).
    std::vector<std::string> memberNames;
    std::int32_t memTable = 0, jntTable = 0, loadCase = -1;
    ScratchFolder folder_;
};

// Name right-adjusted in 8 characters.
std::string Key8(const std::string& name);

// Restarts the kernel and the drawing module with the recording device as device 0.
void RestartDrawing();
// Begins drawing into the 3-D display "FRAME" (window -10..10 in x, y and z) on the recording
// device; EndFrameDisplay ends the display and the drawing.
void BeginFrameDisplay();
void EndFrameDisplay();
// The recorded moves and draws.
std::vector<std::string> RecordedStrokes();

}  // namespace kalbro::frame::testing
