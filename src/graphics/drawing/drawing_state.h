// The drawing module's state block: the life-cycle state, the display table, the view centre
// accumulator, the settings copied from the model, the device catalogue and the devices used, the
// plot file, the colour table, and the stores of the hidden display and picking. One block owns
// them all (Module()); the graph records live in graph_record.h.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::graphics::drawing {

inline constexpr std::int32_t kGraphType = 1;
inline constexpr std::int32_t k2DType = 2;
inline constexpr std::int32_t k3DType = 3;
inline constexpr std::array<std::int32_t, 4> kDisplaySlotLimit{0, 6, 4, 4};  // by type number
inline constexpr std::int32_t kMostSlots = 6;
inline constexpr int kDisplayNameLength = 40;
inline constexpr std::string_view kReservedDisplay = "PLOTRA RESERVED";

// Object kinds (colour per display).
inline constexpr std::int32_t kPoint = 1;
inline constexpr std::int32_t kLine = 2;
inline constexpr std::int32_t kPolygonSurface = 3;
inline constexpr std::int32_t kPolygonEdge = 4;
inline constexpr std::int32_t kElementCentroid = 5;
inline constexpr std::int32_t kElementNode = 6;
inline constexpr std::int32_t kElementEdge = 7;
inline constexpr std::int32_t kText = 8;
inline constexpr std::int32_t kPolygonEdges = 10;
// Primitives of the primitive-to-object map (POINT, LINE, POLYGON-SURFACE, POLYGON-EDGE, TEXT);
// a map entry is an object kind number, 0 meaning the primitive's own kind.
inline constexpr int kPrimitives = 5;

// One display of the table.
struct Display {
    std::string name;  // kDisplayNameLength characters, blank-padded; empty when the slot is unused
    std::array<float, 16> viewMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<float, 4> viewport{0, 1, 0, 1};            // Xlo, Xhi, Ylo, Yhi (fractions of the page area)
    std::array<float, 6> frame{-1, 1, -1, 1, -1, 1};      // frame window
    std::array<float, 6> temporary{-1, 1, -1, 1, -1, 1};  // window used for drawing
    std::array<float, 3> centre{0, 0, 0};                 // view centre
    float characterFactor = 1.0F;
    std::int32_t font = 0;
    std::int32_t lineCode = 1;  // of lines
    std::int32_t edgeCode = 1;  // of polygon edges
    std::string polygonText;    // 40 characters
    // Colour index per object kind 1..8 (index 0 unused); -1 is the kind's default.
    std::array<std::int32_t, 9> colours{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::int32_t, kPolygonEdges> edgeColours{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    float shrink = 1.0F;       // 2D and 3D
    float labelFactor = 1.0F;  // 2D and 3D
    std::array<float, 3> eye{0.6F, -1.0F, 0.5F};
    bool positionPending = true;
};

// The view centre accumulator. Boxes are (x low, x high, y low, y high, z low, z high).
struct ViewCentre {
    bool enabled = true;
    std::int32_t count = -1;
    std::int32_t insideCount = -1;
    std::array<float, 6> all{};
    std::array<float, 6> inside{};
};

// A device of the catalogue.
struct CatalogueDevice {
    std::string name;  // 20 characters at most
    std::int32_t number = 0;
};

struct Catalogue {
    bool built = false;  // asked the kernel once
    std::vector<CatalogueDevice> displays;
    std::vector<CatalogueDevice> hardcopies;
    std::int32_t displayDefault = 72;
    std::int32_t hardcopyDefault = 13;
};

// The plot file of the current hardcopy device (one at a time).
struct PlotFile {
    std::string name;          // empty: none open
    std::int32_t owner = 0;    // device number that owns it
    bool writesFile = false;   // the kind writes a file
    bool runTimeUnit = false;  // written on the plot file unit
    std::int32_t handle = -1;  // the kernel's byte-stream handle
};

struct ColourEntry {
    std::string name;  // 20 characters at most, upper case
    float hue = 0.0F;
    float lightness = 0.0F;
    float saturation = 0.0F;
};

// The settings DWRSET copies (the graph ones go to the graph records).
struct DrawingSettings {
    std::int32_t displayDevice = 1;
    std::int32_t plotDevice = 13;
    std::int32_t destination = 1;
    std::int32_t softwareCharacters = 1;  // DRAW CHARACT
    std::int32_t fontSizeKind = 2;        // DRAW FONT SZ: 1 millimetres, other relative
    float fontFactor = 1.0F;              // DRAW FONT FA
    float fontMillimetres = 2.0F;         // DRAW FONT MM
    std::int32_t displayColour = 1;       // DISP COLOUR
    std::int32_t plotColour = 0;          // PLOT COLOUR
    std::int32_t frame = 0;               // DRAW FRAME
};

// Label lines of the element drawn next.
inline constexpr int kLabelSlots = 28;  // slot 0 the element, 1.. its nodes
struct ElementLabels {
    std::int32_t identity = 0;
    std::array<std::int32_t, kLabelSlots> lineCount{};
    std::array<std::array<std::string, 2>, kLabelSlots> lines{};  // 30 characters each
    // Labels given a rank are placed clear of each other, the larger rank first.
    std::array<bool, kLabelSlots> ranked{};
    std::array<float, kLabelSlots> rank{};
};

// The label lines of an element, kept from its drawing until the model is drawn, so that no
// element drawn later covers them: the point, the text colour taken when the element was drawn,
// the text angle (beam texts along the beam, centred) and the lines.
struct KeptLabel {
    std::array<float, 3> at{};
    std::int32_t colour = 1;
    float angle = 0.0F;
    bool centred = false;
    std::int32_t count = 0;
    std::array<std::string, 2> lines{};
    // A ranked label: placed clear of the labels placed before it (the larger rank first), moved
    // along its element's face (its outline and centre) when it is not, or left out; its text
    // contrasts with the face colour (-1: no face under it).
    bool ranked = false;
    float rank = 0.0F;
    std::int32_t face = -1;
    std::vector<std::array<float, 3>> outline;
    std::array<float, 3> centre{};
    // The box it was placed in (window coordinates x0, x1, y0, y1 and the depth), once placed.
    bool placed = false;
    std::array<float, 5> box{};
};

// The depth-keyed store of the hidden display and of picking. Records are runs of words in
// `words`; record i starts at addresses[i]. Line record: c*10000 + l*100 + 2, x1, y1, z1, x2,
// y2, z2, line width in tenths [, pick identity]. Polygon record: n*100 + 1, packed colour and
// edge flags, width in tenths * 1000 + edge line code, the edge colours, the vertices [, pick
// identity].
struct DepthStore {
    std::vector<std::int32_t> keys;       // 0..10 000 000
    std::vector<std::int32_t> addresses;  // first word of each record in `words`
    std::vector<float> words;
    std::int32_t count = 0;
};

inline constexpr std::int32_t kReserveWords = 50000;
inline constexpr std::int32_t kDepthRange = 10000000;

// An object of the pick picture as the device shows it: its identity and its outline (a polygon,
// or the two ends of a line) in normalised device coordinates.
struct PickArea {
    std::int32_t identity = 0;
    bool line = false;
    std::vector<float> x, y;
};

struct HiddenPick {
    std::int32_t hidden = 0;  // 0 off, 1 on, -1 switched off with records pending
    std::int32_t pick = 0;    // 0 off, 1 on, -1 finishing
    float lightRoot = 1.0F;   // square root of the light factor
    std::vector<float> reserve1;
    std::vector<float> reserve2;
    std::array<float, 6> frame{};  // frame window read at switching on
    DepthStore store;
    bool pickPicture = false;              // a retained pick picture of an earlier drawing exists
    std::vector<std::int32_t> pickBuffer;  // its picture buffer
    std::vector<std::int32_t> pickIndex;   // its index array
    std::vector<PickArea> pickAreas;       // its objects in drawing order
    bool lastHidden = false;               // the last model drawn with the store was a hidden display
    bool pickRefusalGiven = false;         // the warning that picking needs a picture without it
};

struct DrawingState {
    bool initialised = false;
    bool kernelStarted = false;     // ZOPL ran (the first DWINIT)
    std::int32_t drawing = -1;      // -1 not drawing; 0 drawing; 1..3 a display of that type open
    std::int32_t selectedType = 0;  // 0 none
    std::int32_t selectedSlot = 0;
    std::array<std::int32_t, 4> nextFree{0, 1, 1, 1};  // by type number
    std::int32_t reservedSlot = 1;
    // [type][slot], slots from 1; type 0 and slot 0 unused.
    std::array<std::array<Display, kMostSlots + 1>, 4> displays{};
    // Primitive-to-object map per slot number (shared by the types).
    std::array<std::array<std::int32_t, kPrimitives>, kMostSlots + 1> primitiveMap{};
    ViewCentre viewCentre;

    // Devices.
    Catalogue catalogue;
    std::int32_t currentDevice = 1;
    std::array<std::int32_t, 10> usedDevices{};
    std::array<bool, 10> usedInitialised{};
    std::int32_t usedCount = 0;
    bool hardcopy = false;
    std::int32_t plotUnit = 0;
    PlotFile plotFile;

    // Page.
    std::array<float, 4> deviceArea{0, 1, 0, 1};
    std::array<float, 4> currentViewport{0, 1, 0, 1};
    std::array<float, 6> currentWindow{0, 1, 0, 1, 0, 1};
    float marginX = 1.0F;
    float marginY = 0.97F;
    float characterWidth = 0.0F;
    float characterHeight = 0.0F;
    bool colourMode = true;
    // The edge style of the elements drawn now: line type (0 the display's edge code) and width in
    // tenths of the normal width (0 the normal width).
    std::int32_t edgeStyleType = 0;
    std::int32_t edgeStyleWidth = 0;
    std::array<std::int32_t, 4> workstationWindow{50, 120, 30, 100};
    std::int32_t pageSize = 4;
    char escape = '@';

    // Colour table.
    std::vector<ColourEntry> colours;
    std::int32_t colourCount = 0;
    std::int32_t extraIndex1 = 0;  // highlighting indices, 0 when none
    std::int32_t extraIndex2 = 0;

    // Texts.
    std::string programName;  // 50
    std::string version;      // 50
    std::string keywords;     // 60
    std::string companyName;  // 60
    std::string plotPrefix;   // 72
    std::string plotName;     // 72

    DrawingSettings settings;
    ElementLabels labels;
    std::vector<KeptLabel> keptLabels;
    // The ranked labels left out where they would overlap others, since the display began.
    std::int32_t labelsLeftOut = 0;
    HiddenPick hiddenPick;
};

// The module's one state block.
DrawingState& Module();

// The display of (type, slot); type 1..3, slot 1..its limit.
Display& DisplayAt(std::int32_t type, std::int32_t slot);
// The selected display, or nullptr when none is selected.
Display* SelectedDisplay();

// Display lookup: type number and slot of (type name, display name); status 0 found, 2 no such
// display, 4 illegal type name.
void FindDisplay(std::string_view type, std::string_view name, std::int32_t& typeNumber, std::int32_t& slot,
                 std::int32_t& status);

// Page sizes 1..5 (A1..A5), landscape, in millimetres; sizes outside 1..4 take size 4.
struct PageMillimetres {
    float width;
    float height;
};
PageMillimetres PageSizeWords(std::int32_t size);

// Colour index (table entry - 1) of a colour table name (upper or lower case), -1 when the table
// has no such name.
std::int32_t ColourIndexOf(std::string_view name);

// Azimuth and elevation (degrees) of the view along direction (dx, dy, dz), as DWSPOS option 2
// turns the view: A = atan2(dy, dx) (+360 when negative) + 90, 0 when dx = dy = 0; E =
// -atan2(dz, sqrt(dx^2 + dy^2)), 0 when the direction is zero.
void ViewDirectionAngles(float dx, float dy, float dz, float& azimuth, float& elevation);

// Puts the lines into the message buffer and issues them as one message at `level`.
void IssueLines(std::initializer_list<std::string_view> lines, int level);

// The type name ("GRAPH", "2D", "3D") of a type number.
std::string_view DisplayTypeName(std::int32_t type);

}  // namespace kalbro::graphics::drawing
