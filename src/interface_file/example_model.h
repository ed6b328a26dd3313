// A synthetic stiffened plate panel written as a results interface file: the
// example model that the program ships and the test and benchmark model.
//
// The panel lies in the XY plane: NX x NY four-node shells of
// type 24 for the plate, and STIFFENERS flat-bar webs along X, each NH shells
// high, standing on plate grid lines.  One superelement, reference 1.  The
// result cases are DIRECTIONS x FREQUENCIES wave cases (heading outer,
// frequency inner) with complex stresses at ten stress points per element
// (the four corners and the centre of both surfaces, points 1 to 5 on the
// bottom) in the components SIGXX, SIGYY and TAUXY.
//
// With eight-node shells (shell_nodes 8) every element is a type 28 shell with a midside node
// on each edge, and its eight stress points are the four corners of both surfaces (points 1
// to 4 on the bottom, each surface's corners in the order of a 2 x 2 grid).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalbro::interface_file {

// The unit system of the written model.
enum class PanelUnits { kMillimetre, kMetre };

struct PanelParameters {
    int nx = 12;         // plate elements along X
    int ny = 8;          // plate elements along Y (a multiple of stiffeners + 1)
    int stiffeners = 3;  // webs along X
    int nh = 2;          // web elements over the height
    PanelUnits units = PanelUnits::kMillimetre;
    double length = 2400.0;  // panel length along X (in the length unit of UNITS)
    double width = 1600.0;   // panel width along Y
    double height = 300.0;   // web height
    int directions = 4;      // wave headings, equally spaced from 0
    int frequencies = 8;     // angular frequencies, equally spaced
    int number_width = 16;   // number width of the formatted file: 16 or 24
    // Static result cases of external load 1 (attribute code 11, calculation kind 0, no
    // stresses) written before the wave cases with the internal numbers 1 ...; the wave cases
    // follow them (0: none, the shipped example).
    int external_load_cases = 0;
    // Bad input for tests: the first stress word of every stress record of this element is
    // written as not a number (0: none).
    int not_a_number_element = 0;
    // Nodes of every shell: 4 (type 24, the shipped example) or 8 (type 28, midside nodes).
    int shell_nodes = 4;
};

// Counts the generator writes for the parameters.
struct PanelCounts {
    int nodes = 0;
    int plate_elements = 0;
    int web_elements = 0;
    int elements = 0;
    int cases = 0;
};
PanelCounts panel_counts(const PanelParameters& p);
// The parameters of the shipped example: the default panel in metres.
PanelParameters shipped_panel();
// The length unit of the parameters in metres: 0.001 or 1.
double panel_length_unit(const PanelParameters& p);
// False (with a reason) when the parameters cannot make a panel.
bool panel_parameters_valid(const PanelParameters& p, std::string& reason);

// Heading (radians) and angular frequency (rad/s) of result case CASE (1 ...).
double panel_heading(const PanelParameters& p, int case_number);
double panel_frequency(const PanelParameters& p, int case_number);
// The complex stress of component COMP (1 SIGXX, 2 SIGYY, 3 TAUXY) at stress
// point POINT (1 ... 10, or 1 ... 8 for eight-node shells) of element ELEMENT (1 ...) in result case CASE, in
// the model's stress unit (N/mm2 or N/m2), rounded to 4-byte reals as stored.
void panel_stress(const PanelParameters& p, int case_number, int element, int point, int comp, float& re, float& im);

// Which files to write.
enum PanelKinds : unsigned { kPanelVqn = 1, kPanelVqf = 2, kPanelVqu = 4 };

// Writes DIRECTORY/STEM.VQN (.VQF, .VQU as asked).  The toolkit must be
// started; data file IFILE is used for the direct-access file.  An existing
// file is left alone (status 1) unless OVERWRITE is set.  Returns 0 or a
// non-zero status (negative: a record-library failure).
int write_panel(const PanelParameters& p, std::string_view directory, std::string_view stem, unsigned kinds,
                bool overwrite, int IFILE = 1);

}  // namespace kalbro::interface_file
