// The joint selection walk, the joint counterpart of the member walk: EFJSEL names the joints
// (the current joint selection, all joints, one joint or a named set of joints), GSJNXT hands
// out one joint record after the other until -1, GSJEND ends the walk.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::frame {

// Kept for the program run; all zero at the start.
struct JointSelection {
    bool walkActive = false;
    std::int32_t selection = 0;  // above 0 a set of joints, 0 all joints
    std::int32_t cursor = 0;     // the single joint, or the position of the all-joints walk
};
JointSelection& JNTSEL();

// Starts the walk for the selection name (8 characters, right-adjusted): blank or " CURRENT"
// the last named set of joints, or the set " DEFAULT"; "     ALL" every joint; else a joint or a
// set of joints of that name. Status 0 a walk started, the record address of a single joint, -1
// nothing started (message issued).
void EFJSEL(std::string_view name, std::int32_t& status);
// The next joint record of the walk; -1 at the end, or -1 with a message when no selection is
// defined. A set walk goes in name order, the all-joints walk in creation order without the
// deleted joints.
void GSJNXT(std::int32_t& joint);
// Ends the walk (closes the set walked).
void GSJEND();

}  // namespace kalbro::frame
