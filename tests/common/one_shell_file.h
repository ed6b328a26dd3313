// A results interface file of one four-node shell (FQUS, type 24) on one material, written with
// the project's results-file writer from a child process: the shell spans x and y 0 .. 100 in the
// plane z = 0 (nodes 1 (0, 0), 2 (100, 0), 3 (100, 100), 4 (0, 100)), 12 thick, with the stress
// points of both surfaces: the four corners, or the corners and the centre. Every result case
// gives all points the same stresses SIGXX, SIGYY and TAUXY.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::test {

// A results interface file STEM.VQN written record by record with the project's writer into the
// current folder (the toolkit started; a file an earlier writer left connected is closed first).
// Put and Declare keep the first failing status; Close selects the first superelement, closes
// the file and gives 0 or that status.
class ResultsFileWriter {
public:
    explicit ResultsFileWriter(const std::string& stem);
    void Put(std::string_view name, std::vector<float> record);
    void Declare(std::string_view name, std::vector<int> dims, int code);
    int Close();

private:
    int result_ = 0;
};

// The model of the shell (the records before the result cases): its material, nodes, element,
// thickness, stress header and stress points (ten with `centres`, else eight); `units` adds the
// UNITS record.
void PutOneShell(ResultsFileWriter& writer, bool centres, bool units, float thickness = 12.0f);

struct ShellCase {
    // A wave case: its heading (radians) and angular frequency; a time step: its time (the
    // heading is 0); a deterministic wave: its height.
    float heading = 0.0f;
    float frequencyOrTime = 0.0f;
    // SIGXX, SIGYY, TAUXY: real parts, and the imaginary parts of a wave case.
    std::array<float, 3> real{}, imaginary{};
};

struct OneShellFile {
    // Wave cases (complex stresses) or time steps of one direction (real stresses).
    bool waves = true;
    // With `waves` false: the real cases are deterministic waves of the heights given (attribute
    // 6) in place of time steps.
    bool heights = false;
    // Ten stress points (the corners and the centre of each surface, as the element checks at
    // stress points need them) or eight (the corners).
    bool centres = true;
    std::vector<ShellCase> cases;
    // The shell's thickness (GELTH); 0: the shell has no nominal thickness.
    float thickness = 12.0f;
};

// A file of wave cases at `count` frequencies from `first` in steps of `step` rad/s, each with
// SIGXX and SIGYY in phase (the imaginary parts a third of the real ones).
OneShellFile InPhaseShell(float sxx, float syy, float first, float step, int count);

// A file of deterministic waves of one direction (heading 0) of the heights given, each with
// SIGXX ten times its height.
OneShellFile DeterministicWaves(const std::vector<float>& heights);

// Writes STEM.VQN into the folder (the toolkit is started in the child). 0 when written.
int WriteOneShellFile(const std::string& folder, const std::string& stem, const OneShellFile& file);

// The line-mode commands that open and transfer STEM.VQN of wave cases and give it a sea of two
// sea states in one wave direction, every element selected with its SN curve.
std::string OneShellSea(const std::string& stem);

// Runs `write` in a child process with the file layers' toolkit started, in `folder` when it is
// not empty: 0 when it returned 0, else a non-zero status.
int InToolkitChild(const std::string& folder, const std::function<int()>& write);

}  // namespace kalbro::test
