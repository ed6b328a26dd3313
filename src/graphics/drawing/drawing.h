// The drawing module: every picture of the program is drawn between DWBDRW and DWEDRW into named
// displays of three types (GRAPH, 2D, 3D), each with its viewport, window and view matrix, and
// sent to the current device: the display device or the plot file of a hardcopy device. The
// routines check the module's state on entry (DWWCHK) and return without effect, after a
// "Programming error" message, when they are called in the wrong one.
//
// DWINIT runs at every model initiation and restarts the display table each time: a caller that
// creates a display once must create it again after a new DWINIT (DWNDIS answers 6 when the name
// exists, which such callers take as success).
//
// Texts come in as std::string_view and are used blank-padded to the lengths the routines name;
// statuses are 0 on success.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::graphics::drawing {

// ---- States and life cycle ---------------------------------------------------------------------

// True when the truth of `state` (one of the twelve state names, abbreviable) equals `wrong`; with
// `report` the programming error is printed, naming `routine` when it is not blank. An unknown
// state name is reported and answers true.
bool DWWCHK(std::string_view state, bool wrong, bool report, std::string_view routine);
// Starts the module: program name (50), version (50), margin keywords (60) and the plot file unit
// (1..99). Status 0, or -1 for an illegal unit.
void DWINIT(std::string_view program, std::string_view version, std::string_view keywords, std::int32_t plotUnit,
            std::int32_t& status);
// Begins a drawing on the current device: status 0 or -2.
void DWBDRW(std::int32_t& status);
// Ends the drawing with the head band: 0, -1 (not drawing) or -2 (a display is still open).
void DWEDRW(std::int32_t& status);
// Closes the plot files and releases the devices used.
void DWEXIT();
// The module's banner: "PLOTRA", blank, version, blank, blank, build date DD-MMM-YYYY.
void VERSION_2(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
               std::span<char> remarks, std::span<char> date);

// ---- Named displays ----------------------------------------------------------------------------
// The type name is "GRAPH", "2D" or "3D"; the display name holds 40 characters.

// Creates a display: 0; 6 the name exists in that type; 1 no free slot; 4 illegal type.
void DWNDIS(std::string_view type, std::string_view name, std::int32_t& status);
// Puts a display back to its defaults: 0; 2 unknown name; 4 illegal type.
void DWIDIS(std::string_view type, std::string_view name, std::int32_t& status);
// Selects a display: 0; 2; 4; 3 another display is being drawn.
void DWSDIS(std::string_view type, std::string_view name, std::int32_t& status);
// Begins drawing into a display: 0; 2; 4; 3 the state checks failed.
void DWBDIS(std::string_view type, std::string_view name, std::int32_t& status);
// Ends the display being drawn: 0, or 1 when none is.
void DWEDIS(std::int32_t& status);
// Sets the window of a display (X1, X2, Y1, Y2, Z1, Z2, each pair in any order): 0; 2; 4; 3 the
// display is the selected one.
void DWSWIN(std::string_view type, std::string_view name, std::span<const float, 6> window, std::int32_t& status);
// Sets the viewport (Xlo, Xhi, Ylo, Yhi) of a display: 0; 2; 4; 3 being drawn; 5 illegal.
void DWSVPT(std::string_view type, std::string_view name, std::span<const float, 4> viewport, std::int32_t& status);
// Gets or puts the frame or temporary window of the selected display: "PUTframe", "GETframe",
// "PUTtemp", "GETtemp" (abbreviable).
void DWWIND(std::string_view option, std::span<float, 6> window);
// Widens `window` so that it fits `viewport` with equal scales; an empty or inverted window or
// viewport stops the program.
void DWWSWI(std::span<const float, 4> viewport, std::span<float, 6> window);

// ---- View centre, view changes, character size -------------------------------------------------

// View centre accumulator: "ADD", "RESET", "SET" (n points of x, y, z), "CENTER" (flag 1, the
// centre in x[0], y[0], z[0]), "FRAME" (flag 2, the window in x[0..1], y[0..1], z[0..1]),
// "DISABLE", "ENABLE".
void DWWCTR(std::string_view option, std::int32_t& n, std::span<float> x, std::span<float> y, std::span<float> z);
// Pans the selected display by the drag from (fromX, fromY) to (toX, toY), in normalised device
// coordinates.
void DWWPAN(float fromX, float fromY, float toX, float toY);
// Frames the selected display: shows all of what it drew last.
void DWWFRA();
// Zooms the selected display in (1) or out (2) by the rectangle of two corners (NDC).
void DWWZOM(std::int32_t option, float x1, float y1, float x2, float y2);
// Rotates the selected display: 0 about the model axes, 1 about the screen axes, 2 reset; angles
// in degrees about x, y and z.
void DWWROT(std::int32_t option, float ax, float ay, float az);
// Positions the view: 1 by rotation angles, 2 along a view direction.
void DWSPOS(std::int32_t option, float a, float b, float c);
// One rotation step (option 1..8) by `angle` degrees.
void DWSROT(std::int32_t option, float angle);
// Character size of the display being drawn: "ABSOLUTE" (stores the factor) or "RELATIVE".
void DWSCHS(std::string_view option, float factor);

// ---- Settings ----------------------------------------------------------------------------------

// Copies the drawing settings of the model; status 1 when the device or the workstation window
// was refused, otherwise left as passed.
void DWRSET(std::int32_t& status);

// ---- Devices and plot file ---------------------------------------------------------------------

// Device catalogue: "DISPLAY-LIST", "HARDCOPY-LIST", "DISPLAY-DEFAULT", "HARDCOPY-DEFAULT",
// "DEVICE-NAME"; any other request status -99. Names are fields of nameLength characters.
void DWDEVL(std::string_view request, std::span<char> names, int nameLength, std::span<std::int32_t> numbers,
            std::int32_t size, std::int32_t& count, std::int32_t& status);
// Makes `device` the current device: 0, or -2 when not initialised or drawing.
void DWSDEV(std::int32_t device, std::int32_t& status);
// "PUTini" / "GETini": the initialised mark of the current device.
void DWWDEV(std::string_view option, bool& initialised);
// Opens ("O") or closes ("C") the plot file of the current device; 1 for a device without one.
void DWOFIL(std::string_view option, std::int32_t& status);
// The current device number.
std::int32_t CurrentDrawingDevice();

// ---- Device options, page and colour table -----------------------------------------------------

// Workstation window (left, right, bottom, top): "G"et / "P"ut; status 0 or -1..-6.
void DWOWWS(std::string_view option, std::span<std::int32_t, 4> window, std::int32_t& status);
// Plot page size 1..5: "G"et / "P"ut (0 puts 4).
void DWOPSC(std::string_view option, std::int32_t& size);
// Text escape character: "G"et / "P"ut.
void DWOESC(std::string_view option, char& character);
// Device option words of `device`, at most n; count out.
void DWWOPT(std::int32_t device, std::int32_t n, std::span<std::int32_t> words, std::int32_t& count);
// Device area (x low, x high, y low, y high, NDC) of `device`.
void DWWDAR(std::int32_t device, std::span<float, 4> area);
// Fills the colour table: "Default", "Mono-<tint>" (n shades), "Specified" (n names and n
// hue, lightness, saturation triples).
void DWSCTB(std::string_view table, std::int32_t n, std::span<const std::string_view> names,
            std::span<const float> hls);
// Sends the colour table to the current device.
void DWWCTB();

// ---- Hidden display and picking ----------------------------------------------------------------

// "ON" with a light factor switches the hidden display on; anything else off. Status 0, 1
// (picking is on), -1 (no memory).
void DWSHID(std::string_view option, float light, std::int32_t& status);
// Sorts and draws the stored lines and polygons, then the element labels kept.
void DWBHID();
// "ON" switches picking on; anything else off.
void DWSPCK(std::string_view option, std::int32_t& status);
// Records the store as a pick picture (each polygon filled and edged in depth order), then draws
// the element labels kept over it.
void DWBPCK();
// True while the hidden display is on (picking is then refused).
bool HiddenDisplayOn();
// Asks for a point in the graphics window. "None": the point (x, y) in NDC, status 0, -1 when
// cancelled; the other object types: the identity of the picked object.
void DWGPCK(std::string_view objectType, std::int32_t& identity, float& x, float& y, std::int32_t& status);

// ---- Lines, polygons and texts -----------------------------------------------------------------

// A 3-D line of the display being drawn; line code 0 is the display's. Status 0 or -1.
void DWDLIN(std::int32_t identity, std::span<const float, 2> x, std::span<const float, 2> y,
            std::span<const float, 2> z, std::int32_t lineCode, std::int32_t& status);
// A 3-D polygon of n (3..10) edges; colour -1 is the display's; edge line code 0 the display's,
// below 0 no edges, 1001..2001 each edge in the display's colour of its edge number (2001 also
// lifts the edge count check); surface 0 leaves the polygon hollow, any other value fills it.
// Status 0, or -1 (not drawing, a wrong edge count, no memory for the store).
void DWDPOL(std::int32_t identity, std::int32_t colour, std::int32_t n, std::span<const float> x,
            std::span<const float> y, std::span<const float> z, std::int32_t edgeLineCode, std::int32_t surface,
            std::int32_t& status);
// The same with a value per vertex: the surface takes the colour index nearest to the mean of
// the values.
void DWVPOL(std::int32_t identity, std::int32_t colour, std::int32_t n, std::span<const float> x,
            std::span<const float> y, std::span<const float> z, std::span<const float> values,
            std::int32_t edgeLineCode, std::int32_t surface, std::int32_t& status);
// n text lines (80 characters used) at the point (x, y, z); status -1 when n is not positive.
void DWDTXT(std::int32_t unused, float x, float y, float z, std::span<const std::string_view> texts, std::int32_t n,
            std::int32_t& status);
// A text at the current point, upright on the screen.
void DW2TXT(std::string_view text);
// A framed box of n text lines at the relative position (rx, ry) of the display being drawn.
void DWDMON(float rx, float ry, std::int32_t n, std::span<const std::string_view> texts, std::int32_t& status);
// Label lines (at most 2 of 30 characters kept) for label slot `slot` of element `identity`.
void DWSETX(std::int32_t identity, std::int32_t slot, std::int32_t n, std::span<const std::string_view> texts);
// The rank of the label of slot `slot` of the element `identity` (set by DWSETX before): the
// element's ranked labels are placed clear of the other ranked labels of the display, the larger
// rank first; a label that finds no free place along its element's face is left out.
void DWSETR(std::int32_t identity, std::int32_t slot, float rank);
// Draws the labels kept so far and answers how many ranked labels have been left out where they
// would overlap others since the display began.
void DWDLAB(std::int32_t& leftOut);
// The axis cross of a 2D or 3D display at the NDC point (x, y) with arm length `arm` (NDC).
void DrawAxisCross(float x, float y, float arm);

// ---- Margin, frame and logo --------------------------------------------------------------------

// The head band of the drawing into the reserved graph display (called by DWEDRW).
void DrawMargin();
// A frame round the current window.
void DWDFRM();
// The logo at a corner ("UL", "UR", "LL", "LR", "C") of the point (x, y), of size kind "W" or
// "H"; box out (x low, x high, y low, y high). Status 0 or -1.
void DWDHWQ(std::string_view corner, float x, float y, std::string_view kind, float size, std::span<float, 4> box,
            std::int32_t& status);
// The logo box for a corner and a size.
void HWQSIZ(std::string_view corner, float x, float y, std::string_view kind, float size, std::span<float, 4> box);

// ---- Object colours and styles -----------------------------------------------------------------

// "GET" gets (the name in upper case, "DEFAULT" for -1, blank when not found), anything else puts
// the colour of an object kind of the selected display; `index` is the polygon edge number or the
// curve id.
void DWOCOL(std::string_view option, std::string_view object, std::int32_t index, std::string& colour);
// Maps a primitive to the object kind whose colour it takes, in the selected display.
void DWWCIN(std::string_view primitive, std::string_view object);
// The colour index to draw object `object` in when colour index `colour` is asked for.
std::int32_t DWWGCO(std::int32_t object, std::int32_t colour);
// Shrink factor and node label factor of the selected display: "G"et / "P"ut (clamped to 0..1).
void DWOSRK(std::string_view option, float& factor);
void DWOSLP(std::string_view option, float& factor);
// The edge style of the polygons and lines drawn next: "GET" gets, anything else puts the kernel
// line type (0: the display's edge code) and the line width in tenths of the normal width (0: the
// normal width). A drawing begins with both 0.
void DWOEST(std::string_view option, std::int32_t& lineType, std::int32_t& widthTenths);
// True when the drawing now is made with colours (false: a line drawing in the foreground).
bool ColourDrawing();

}  // namespace kalbro::graphics::drawing
