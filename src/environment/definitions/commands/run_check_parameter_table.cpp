// The rows of the run and check parameter dialogs: item, setting and the maps between the
// integer codes of the settings and the labels of the dialogs' alternatives.
#include "environment/definitions/commands/run_check_parameters.h"

namespace kalbro::environment {

namespace {

using I = ParameterItem;
using S = ParameterSetting;
using Rule = ParameterRule;
using L = ParameterLabel;

// A row for one real number kept under its own key. The element, length and label maps stay empty
// because the moves for this kind do not look at them.
constexpr ParameterRow Real(std::string_view action, std::string_view item, std::string_view key,
                            Rule rule = Rule::Plain) {
    return {action, item, I::Real, key, S::Real, 0, 0, {}, {}, {}, 0, kKeepStored, false, rule};
}
// A row for one value of a real array that several items share by key. Elements count from 1:
// MSopb has element 3 of "MINIMUM SCF", which is index 2 in memory. On accept, the rows with the
// same action and key are gathered and the array is written once.
constexpr ParameterRow Element(std::string_view action, std::string_view item, std::string_view key,
                               std::int32_t element, Rule rule = Rule::Plain) {
    return {action, item, I::Real, key, S::RealArray, element, 0, {}, {}, {}, 0, kKeepStored, false, rule};
}
// A row for a whole number shown as it is stored, without labels.
constexpr ParameterRow Integer(std::string_view action, std::string_view item, std::string_view key) {
    return {action, item, I::Integer, key, S::Integer, 0, 0, {}, {}, {}, 0, kKeepStored, false, Rule::Plain};
}
// A row for a switch kept as an integer: accept writes 1 or 0, and fill shows a stored value other
// than 0 as true.
constexpr ParameterRow Logical(std::string_view action, std::string_view item, std::string_view key) {
    return {action, item, I::Logical, key, S::Integer, 0, 0, {}, {}, {}, 0, kKeepStored, false, Rule::Plain};
}
// A row for free text. The length is both the number of characters shown on fill and the size of
// the buffer read on accept, so a longer entry needs a larger length here.
constexpr ParameterRow Text(std::string_view action, std::string_view item, std::string_view key, std::int32_t length,
                            Rule rule = Rule::Plain) {
    return {action, item, I::Text, key, S::Text, 0, length, {}, {}, {}, 0, kKeepStored, false, rule};
}
// A row for a choice among labels, stored as an integer. Fill and accept have separate maps
// because the dialog may show a full label while accept compares a few letters. The "other" label
// and the "other" value serve what the maps do not list. A prefix of 0 compares whole labels.
constexpr ParameterRow Choice(std::string_view action, std::string_view item, std::string_view key,
                              std::span<const L> fill, std::string_view other, std::span<const L> accept,
                              std::int32_t acceptOther, std::int32_t prefix = 0, bool anyCase = false,
                              Rule rule = Rule::Plain) {
    // The row holds prefix before acceptOther, the reverse of the parameter order above. Both are
    // 32-bit integers, so swapping them would compile and quietly change the stored codes.
    return {action, item,  I::Alternative, key,    S::Integer,  0,       30,
            fill,   other, accept,         prefix, acceptOther, anyCase, rule};
}

// Fill maps (value to label) and accept maps (label to value) shared by several rows.
constexpr L kOffFill[] = {{"Off", 0}};          // 0 "Off", any other "On"
// The map holds just the listed pair; the "else" value comes from the row, as in RSumOpt, where
// the 1 after the map is what "On" stores.
constexpr L kOffAccept[] = {{"Off", 0}};        // "Off" 0, else 1
// The rows that use this map set anyCase. The dialog is filled with "Off", and an exact comparison
// with "OFF" would miss it and store 1.
constexpr L kOffUpper[] = {{"OFF", 0}};         // "OFF" 0, else 1
// The label for other values differs by row: SadPar shows "Overrule", SadCro and CBSepar show
// "Off".
constexpr L kOnFill[] = {{"On", 0}};            // 0 "On", any other
// The code runs against the usual sense: 0 is on and 1 is off, so test the stored value with care.
constexpr L kOnAccept[] = {{"On", 0}};          // "On" 0, else 1
// Two-way choice: a stored 2 shows "Limits" just as 1 does. The three-way choice below names the 1
// itself.
constexpr L kActualFill[] = {{"Actual", 0}};    // 0 "Actual", any other "Limits"
constexpr L kActualAccept[] = {{"Actual", 0}};  // "Actual" 0, else 1
// Serves RNGLim in both directions. The third choice, "Neglect" with value 2, stands in the row
// and not in the map.
constexpr L kActualLimitsFill[] = {{"Actual", 0}, {"Limits", 1}};
// Shared by the phase angle rows of the stress, force and reaction tables.
constexpr L kMaxFill[] = {{"Max", 0}};  // 0 "Max", any other "All"
// Used by the force and reaction tables, where the row stores 1 for a label other than "Max". The
// stress table has a stricter map of its own.
constexpr L kMaxAccept[] = {{"Max", 0}};
constexpr L kDefaultFill[] = {{"Default", 0}};  // 0 "Default", any other "Optional"
// ThkEffe and SpriFor give 1 for a label that is not "Default", which is the code that fill shows
// as "Optional".
constexpr L kDefaultAccept[] = {{"Default", 0}};
// Here 1 means off and 0 means on, the reverse of kOffFill. A stored 1 in LocalB therefore shows
// "OFF".
constexpr L kOneOffFill[] = {{"OFF", 1}};                               // 1 "OFF", any other "ON"
// Goes with kOneOffFill: the rows give 0 for "ON". Pairing that fill with kOffAccept would turn
// the switch round on each accept.
constexpr L kOneOffAccept[] = {{"OFF", 1}};                             // "OFF" 1, else 0
constexpr L kNonCriticalFill[] = {{"NON CRITICAL", 0}};                 // 0 "NON CRITICAL", any other "CRITICAL"
// Needs the prefix of 3 that JCrit and ISOJI pass. Compared as a whole, "NON CRITICAL" would not
// equal "NON" and would be stored as 1.
constexpr L kNonAccept[] = {{"NON", 0}};                                // first three letters "NON" 0, else 1
constexpr L kGroutFill[] = {{"NOT GROUTED", 0}, {"FULLY GROUTED", 1}};  // any other "DOUBLE SKIN"
// "NOT GROUTED" is not listed and gets 0 from the row. A stored 2 shows "DOUBLE SKIN", whose first
// three letters "DOU" lead back to 2.
constexpr L kGroutAccept[] = {{"DOU", 2}, {"FUL", 1}};                  // else 0

// The value 2 is left out because the row shows "0.15ts" for values not listed; 2 is also the
// default that InstallRunCheckDefaults defines.
constexpr L kFabFill[] = {{"0.10ts", 1}, {"0.30ts", 3}, {"Manual", 4}};
// Lists the four labels in full, 2 included, because its row uses kKeepStored: a label that is not
// found leaves the setting unchanged instead of choosing a fallback.
constexpr L kFabAccept[] = {{"0.10ts", 1}, {"0.15ts", 2}, {"0.30ts", 3}, {"Manual", 4}};
// The value 1 shows the row's other label, "HWQRL-RPC203-2014", which is also the installed
// default.
constexpr L kConeFill[] = {{"NORSOK-N004-1998", 2}, {"Global Axial SCF", 3}};
// Complete for the same reason as kFabAccept: its row keeps the stored value when the label is
// unknown.
constexpr L kConeAccept[] = {{"HWQRL-RPC203-2014", 1}, {"NORSOK-N004-1998", 2}, {"Global Axial SCF", 3}};
// A stored 0 is "Global", which is the installed default; other values show "Local".
constexpr L kFixityFill[] = {{"Global", 0}};
constexpr L kFixityAccept[] = {{"Global", 0}};

// Method A is 0; the row supplies "B" for fill and 1 for accept.
constexpr L kHydroFill[] = {{"A", 0}};
constexpr L kHydroAccept[] = {{"A", 0}};
// Used for both directions, so label and value stay in step. Zero is "ON" and 1 is "OFF"; "ONLY"
// with value 2 comes from the row.
constexpr L kVonMisesFill[] = {{"ON", 0}, {"OFF", 1}};
// As in kVonMisesFill, 0 means on. The row adds "COMBINED" with value 3, so a stored 7 would show
// "COMBINED" as well.
constexpr L kSectionFill[] = {{"ON", 0}, {"OFF", 1}, {"SHEAR", 2}};
// The same two pairs as kVonMisesFill, but the third choice is "AUTO" with value 2.
constexpr L kStabilityFill[] = {{"ON", 0}, {"OFF", 1}};
constexpr L kElasticFill[] = {{"OFF", 0}};
// Lists "ON" and lets the row give 0 for the rest. An unknown label thus turns the option off,
// whereas the rows with kOffAccept would store 1.
constexpr L kElasticAccept[] = {{"ON", 1}};
constexpr L kSplitStructureFill[] = {{"NONE", 0}, {"CAN REINFORCED", 1}};
// Compared on three letters: "CAN REINFORCED" gives 1, and "ALL JOINTS" matches neither entry and
// gets 2 from the row.
constexpr L kSplitStructureAccept[] = {{"NON", 0}, {"CAN", 1}};
// A stored 0 shows "ALL"; the row shows "PIPE ONLY" for other values and stores 1 for it.
constexpr L kSplitSectionFill[] = {{"ALL", 0}};
constexpr L kSplitSectionAccept[] = {{"ALL", 0}};

// In this row "CRITICAL" is 1 and "YIELD" is 0. It has nothing to do with the critical joint maps,
// which use the opposite label for 0.
constexpr L kCriticalFill[] = {{"CRITICAL", 1}};
// Three letters decide, so "CRITICAL" gives 1; "YIELD" does not match and gets 0.
constexpr L kCriticalAccept[] = {{"CRI", 1}};
constexpr L kIncludeFill[] = {{"INCLUDE", 1}};
// Used with a prefix of 3 by SectH2; "EXCLUDE" falls through to 0.
constexpr L kIncludeAccept[] = {{"INC", 1}};
// One map for both directions: "2007" is 1, and the row supplies "2002" with 0. A further version
// needs its own pair here, or it would be shown and stored as the older one.
constexpr L kApiFill[] = {{"2007", 1}};
// Works as kApiFill does, with "1999" as the label for 0.
constexpr L kAiscFill[] = {{"2010", 1}};
// Works as kApiFill does, with "2004" as the label for 0.
constexpr L kN004Fill[] = {{"2013", 1}};
// Here 1 is on and 0 is off, unlike the capacity check switches above.
constexpr L kExtremeFill[] = {{"ON", 1}};
// Codes 0 to 2 are listed; "External Result Id" with 3 is the row's fallback, also for a label
// that is not recognised.
constexpr L kNameConventionFill[] = {{"Internal Result Id", 0}, {"Load Case Name", 1}, {"Result Case Name", 2}};
// An unrecognised label stores 3, which is "ALL", not "NONE".
constexpr L kNamedSetFill[] = {{"NONE", 0}, {"JOINTS ONLY", 1}, {"ELEMENTS ONLY", 2}};
// A stored 1 means "NO" and 0 means "YES", so the number cannot be read as a plain yes/no flag.
constexpr L kNoFill[] = {{"NO", 1}};
constexpr L kInclFill[] = {{"INCLUDE", 1}};
// Used with a prefix of 4. A label shorter than the prefix does not match, so "INC" would give 0
// here although it gives 1 for SectH2.
constexpr L kInclAccept[] = {{"INCL", 1}};
constexpr L kOmaeFill[] = {{"OMAE", 1}};
// Accept tests for the label that fill leaves to the row. "ISO" gives 0; "OMAE", like other text,
// gives 1.
constexpr L kIsoAccept[] = {{"ISO", 0}};  // first three letters not "ISO" 1, else 0

// The same pairs as kActualLimitsFill, but its row calls the third choice "Maximum".
constexpr L kScfLimitsFill[] = {{"Actual", 0}, {"Limits", 1}};
// The codes run against the alphabet: C is 0, B is 1, and A is 2 through the row.
constexpr L kInfluenceFill[] = {{"C", 0}, {"B", 1}};

// The fifth choice, "MaxCompression" with value 4, stands in the row.
constexpr L kComponentFill[] = {{"Hotspot", 0}, {"Section", 1}, {"Active", 2}, {"MaxTension", 3}};
// "All" has to be listed here because the row uses kKeepStored: without the pair, choosing "All"
// would leave the old value in place.
constexpr L kStressPhaseAccept[] = {{"Max", 0}, {"All", 1}};
// A stored 2 shows "All Load Cases", the row's fallback.
constexpr L kSumFill[] = {{"Off", 0}, {"Each Load Case", 1}};
// Codes start at 1, and "MZ" with 6 is the fallback. A stored 0 therefore shows "MZ".
constexpr L kForceFill[] = {{"PX", 1}, {"QY", 2}, {"QZ", 3}, {"MX", 4}, {"MY", 5}};
// The fifth choice, "Envelop" with value 5, comes from the row.
constexpr L kSearchFill[] = {{"Absolute Maximum", 1}, {"Minimum", 2}, {"Maximum", 3}, {"Max and Min", 4}};
// The same codes as kForceFill under other names, so the two maps cannot be exchanged: a label
// such as "PX" would not be found here and would be stored as 6.
constexpr L kReactionFill[] = {{"FX", 1}, {"FY", 2}, {"FZ", 3}, {"MX", 4}, {"MY", 5}};
// Shorter than kSearchFill: the row ends the list with "Maximum" and 3, and there is no combined
// search.
constexpr L kReactionSearchFill[] = {{"Absolute Maximum", 1}, {"Minimum", 2}};
constexpr L kFullFill[] = {{"FULL", 0}};
constexpr L kAllFill[] = {{"All", 0}};
// A stored 2 shows "Max per Element", which the row supplies.
constexpr L kResultSumFill[] = {{"Off", 0}, {"All Positions", 1}};
// A stored 2 shows "Total", which the row supplies.
constexpr L kDisplacementFill[] = {{"Off", 0}, {"Maxcomp", 1}};
constexpr L kSupportFill[] = {{"Loadcasewise", 0}};
// Four letters decide: "Loadcasewise" gives 0 and "Jointwise" gives 1.
constexpr L kSupportAccept[] = {{"Load", 0}};
constexpr L kLoadcaseNameFill[] = {{"Off", 0}, {"On", 1}};
// In capitals because its row sets anyCase; the filled "On" is then found as "ON". "Split" matches
// neither and gets 2.
constexpr L kLoadcaseNameAccept[] = {{"OFF", 0}, {"ON", 1}};
// Codes start at 1; "LOWER RIGHT" with 3 is the fallback and is also shown for a stored 0.
constexpr L kLegendFill[] = {{"UPPER LEFT", 1}, {"LOWER LEFT", 2}};

constexpr L kRestoreFill[] = {{"On", 0}};
// On is 0 and off is 1. The row gives 0 for labels other than "Off", so an unknown label leaves
// the option on.
constexpr L kRestoreAccept[] = {{"Off", 1}};

// The table that drives fill and accept. An action is written without its "+Upd" or "+Acc", and
// rows are handled in this order, so moving one changes what is stored before a failing row stops
// the accept. GMROpt is written out by hand because Choice makes integer settings and this one is
// text.
constexpr ParameterRow kRows[] = {
    // General frame parameters (the phase angles Phi are the command's own).
    Real("Def+Def", "MFac", "MATERIAL FACTOR"),
    Real("Def+Def", "Gra", "GRAVITY"),
    Real("Def+Def", "Ang", "BRACE TOLERANCE", Rule::Degrees),

    // Fatigue constants.
    Real("Def+Fat", "Fat", "FATIGUE LIFE", Rule::Step1),
    Real("Def+Fat", "FatExp", "FATIGUE EXPOSURE", Rule::Step1),
    Real("Def+Fat", "FatSF", "DEFAULT FATIGUE SF", Rule::Step1),
    Real("Def+Fat", "FPDUni", "GLOBAL FPD", Rule::Step1),
    Real("Def+Fat", "FGFab", "GLOBAL FAB TOL", Rule::Step1),
    Choice("Def+Fat", "FABOPT", "GLOBAL FAB TOL OPT", kFabFill, "0.15ts", kFabAccept, kKeepStored, 0, false,
           Rule::Step1),
    Choice("Def+Fat", "BCSEqn", "BUTTWELD CONE SCF EQN", kConeFill, "HWQRL-RPC203-2014", kConeAccept, kKeepStored, 0,
           false, Rule::Step1),
    Real("Def+Fat", "FatSplUPZ", "FAT SPLASH UP", Rule::Step1),
    Real("Def+Fat", "FatSplLOWZ", "FAT SPLASH LOW", Rule::Step1),
    Text("Def+Fat", "FatAcc", "ACCUMULATE FATIGUE RUN", 8, Rule::AccumulateRun),
    Text("Def+Fat", "SNCHelp", "DEFAULT SN CURVE", 16, Rule::DefaultCurve),
    Real("Def+Fat", "Mar", "MARSHALL FACTOR", Rule::Step4),
    Real("Def+Fat", "Scfp", "SHORT CHORD FIXITY PARAMETER", Rule::Step4),
    Choice("Def+Fat", "Scfo", "SHORT CHORD FIXITY OPTION", kFixityFill, "Local", kFixityAccept, 1, 0, false,
           Rule::Step4),
    Element("Def+Fat", "BSFipb", "BENDING SCF FAC", 1, Rule::Step4),
    Element("Def+Fat", "BSFopb", "BENDING SCF FAC", 2, Rule::Step4),
    Element("Def+Fat", "Mpa", "MINIMUM SCF", 1, Rule::Step4),
    Element("Def+Fat", "MSipb", "MINIMUM SCF", 2, Rule::Step4),
    Element("Def+Fat", "MSopb", "MINIMUM SCF", 3, Rule::Step4),
    Real("Def+Fat", "MSbwcn", "MIN BUTT CN SCF", Rule::Step4),
    Element("Def+Fat", "GSax", "GLOBAL SCF", 1, Rule::Step4),
    Element("Def+Fat", "GSipb", "GLOBAL SCF", 2, Rule::Step4),
    Element("Def+Fat", "GSopb", "GLOBAL SCF", 3, Rule::Step4),

    // Joint, chord and member parameters (in the order of the accept).
    Real("Def+JPm", "MFCan", "FREE CAN LENGTH"),
    Real("Def+JPm", "MFStb", "FREE STUB LENGTH"),
    Real("Def+JPm", "SFrac", "STUB FRACTION"),
    Real("Def+JPm", "CFrac", "CAN FRACTION"),
    Real("Def+JPm", "MFrac", "MERGE FRACTION"),
    Real("Def+JPm", "MinGap", "MINIMUM GAP LENGTH"),
    {"Def+JPm",
     "GMROpt",
     I::Alternative,
     "MIN. GAP CONTROL",
     S::Text,
     0,
     4,
     {},
     {},
     {},
     0,
     kKeepStored,
     false,
     Rule::InitialCase},
    Choice("Def+JPm", "JCrit", "CRITICAL JOINT", kNonCriticalFill, "CRITICAL", kNonAccept, 1, 3),
    Choice("Def+JPm", "JGrout", "GROUTED JOINT", kGroutFill, "DOUBLE SKIN", kGroutAccept, 0, 3),
    Real("Def+JPm", "InnTP", "INNER THK TP"),
    Real("Def+CPm", "FTole", "CONE FAB TOLER"),
    Real("Def+MPm", "UniLF", "UNIT LEN FACTOR"),
    Real("Def+MPm", "RefEksi", "REF EMOD KSI"),
    Real("Def+MPm", "RefEMPa", "REF EMOD MPA"),
    Choice("Def+MPm", "CalcM", "CALC HYDRO METHOD", kHydroFill, "B", kHydroAccept, 1),
    Choice("Def+MPm", "CvMise", "INCL VMIS CHECK", kVonMisesFill, "ONLY", kVonMisesFill, 2),
    Choice("Def+MPm", "SectCC", "SECT CAPA CHECK", kSectionFill, "COMBINED", kSectionFill, 3),
    Choice("Def+MPm", "StabCC", "STABIL CAP CHECK", kStabilityFill, "AUTO", kStabilityFill, 2),
    Choice("Def+MPm", "ElClass", "ELAST CAPA ONLY", kElasticFill, "ON", kElasticAccept, 0),
    Choice("Def+BSp", "BspStru", "BEAM SPLIT STUCT", kSplitStructureFill, "ALL JOINTS", kSplitStructureAccept, 2, 3),
    Choice("Def+BSp", "BspSct", "BEAM SPLIT SECTION", kSplitSectionFill, "PIPE ONLY", kSplitSectionAccept, 1),

    // Code versions and code options (the arrays of an action before its integer options).
    Choice("Def+LYC", "CmpStre", "LRFD USE FC", kCriticalFill, "YIELD", kCriticalAccept, 0, 3),
    Choice("Def+LYC", "SectH2", "LRFD SCT H2", kIncludeFill, "EXCLUDE", kIncludeAccept, 0, 3),
    Choice("Def+STDVER", "APIopt", "API RP2A VERSION", kApiFill, "2002", kApiFill, 0),
    Choice("Def+STDVER", "AISCopt", "AISC VERSION", kAiscFill, "1999", kAiscFill, 0),
    Choice("Def+STDVER", "N004opt", "N004 VERSION", kN004Fill, "2004", kN004Fill, 0),
    Choice("Def+HEOL", "ExtrLoc", "EXTREME FIBRE", kExtremeFill, "OFF", kExtremeFill, 0),
    Choice("Def+FaPa", "ThkEffe", "SN THICKNESS EFFECT", kDefaultFill, "Optional", kDefaultAccept, 1),
    Choice("Def+LNC", "NamCon", "LOAD NAME CONV", kNameConventionFill, "External Result Id", kNameConventionFill, 3),
    Choice("Def+RNS", "RNamSet", "NAMED SET READ", kNamedSetFill, "ALL", kNamedSetFill, 3),
    Logical("Def+Sov", "SOve", "SECTION OVERWRITE"),
    Logical("Def+GVR", "GVR", "GEOMETRY VALIDITY"),
    Logical("Def+JTV", "JTV", "JOINT TYPE VER"),
    Logical("Def+RCO", "RCO", "CONCEPT READ"),
    Logical("Def+NCR", "NChord", "NEAR CHORD"),
    Logical("Def+PBS", "PBsd", "POSITION BOTHSIDE"),
    Logical("Def+Ecc", "Ecc", "ECCENTRICITY USED"),
    Logical("Def+FSF", "FSF", "DAMAGE FACTORS OPTION"),

    // Resistance and safety factors.
    Element("Def+RFL", "PTens", "LRFD RES FACTORS", 1),
    Element("Def+RFL", "PComp", "LRFD RES FACTORS", 2),
    Element("Def+RFL", "PBend", "LRFD RES FACTORS", 3),
    Element("Def+RFL", "PShea", "LRFD RES FACTORS", 4),
    Element("Def+RFL", "PHydr", "LRFD RES FACTORS", 5),
    Element("Def+RFL", "NTens", "LRFD RES FACTORS", 6),
    Element("Def+RFL", "NComp", "LRFD RES FACTORS", 7),
    Element("Def+RFL", "NBend", "LRFD RES FACTORS", 8),
    Element("Def+RFL", "NShea", "LRFD RES FACTORS", 9),
    Element("Def+RFL", "PYiel", "LRFD RES FACTORS", 10),
    Element("Def+RFL", "PWeld", "LRFD RES FACTORS", 11),
    Element("Def+RFL", "PKTens", "LRFD RES FACTORS", 12),
    Element("Def+RFL", "PKComp", "LRFD RES FACTORS", 13),
    Element("Def+RFL", "PKipb", "LRFD RES FACTORS", 14),
    Element("Def+RFL", "PKopb", "LRFD RES FACTORS", 15),
    Element("Def+RFL", "PTYTens", "LRFD RES FACTORS", 16),
    Element("Def+RFL", "PTYComp", "LRFD RES FACTORS", 17),
    Element("Def+RFL", "PTYipb", "LRFD RES FACTORS", 18),
    Element("Def+RFL", "PTYopb", "LRFD RES FACTORS", 19),
    Element("Def+RFL", "PXTens", "LRFD RES FACTORS", 20),
    Element("Def+RFL", "PXComp", "LRFD RES FACTORS", 21),
    Element("Def+RFL", "PXipb", "LRFD RES FACTORS", 22),
    Element("Def+RFL", "PXopb", "LRFD RES FACTORS", 23),
    Element("Def+AIS", "ASDT", "AISC 2010 FACTORS", 1),
    Element("Def+AIS", "ASDC", "AISC 2010 FACTORS", 2),
    Element("Def+AIS", "ASDB", "AISC 2010 FACTORS", 3),
    Element("Def+AIS", "ASDS", "AISC 2010 FACTORS", 4),
    Element("Def+AIS", "ASDO", "AISC 2010 FACTORS", 5),
    Element("Def+AIS", "LRFDT", "AISC 2010 FACTORS", 6),
    Element("Def+AIS", "LRFDC", "AISC 2010 FACTORS", 7),
    Element("Def+AIS", "LRFDB", "AISC 2010 FACTORS", 8),
    Element("Def+AIS", "LRFDS", "AISC 2010 FACTORS", 9),
    Element("Def+AIS", "LRFDO", "AISC 2010 FACTORS", 10),
    Choice("Def+AIS", "F12_1", "AISC USE F12_1", kNoFill, "YES", kNoFill, 0),
    Choice("Def+AIS", "TorsG", "AISC USE G", kInclFill, "EXCLUDE", kInclAccept, 0, 4),
    Choice("Def+AIS", "LocalB", "AISC USE LOCALMOM", kOneOffFill, "ON", kOneOffAccept, 0),
    Choice("Def+N004", "N004GJ", "N004 GROUTED JOINT", kGroutFill, "DOUBLE SKIN", kGroutAccept, 0, 3),
    Real("Def+N004", "N004TP", "WALL THK TP N004"),
    Choice("Def+N004", "N004LBM", "N004 USE LOCALMOM", kOneOffFill, "ON", kOneOffAccept, 0),
    Choice("Def+N004", "N004CIF", "N004 USE CONEFORCE", kOneOffFill, "ON", kOneOffAccept, 0),
    Element("Def+ISO", "ISOMT", "ISO RES FACTORS", 1),
    Element("Def+ISO", "ISOMC", "ISO RES FACTORS", 2),
    Element("Def+ISO", "ISOMB", "ISO RES FACTORS", 3),
    Element("Def+ISO", "ISOMS", "ISO RES FACTORS", 4),
    Element("Def+ISO", "ISOMH", "ISO RES FACTORS", 5),
    Element("Def+ISO", "ISOTJ", "ISO RES FACTORS", 6),
    Element("Def+ISO", "ISOYS", "ISO RES FACTORS", 7),
    Element("Def+ISO", "ISOBM", "ISO RES FACTORS", 8),
    Element("Def+ISO", "ISOYC1", "ISO RES FACTORS", 9),
    Element("Def+ISO", "ISOXC1", "ISO RES FACTORS", 10),
    Element("Def+ISO", "ISOKC1", "ISO RES FACTORS", 11),
    Element("Def+ISO", "ISOMC1", "ISO RES FACTORS", 12),
    Element("Def+ISO", "ISOYC2", "ISO RES FACTORS", 13),
    Element("Def+ISO", "ISOXC2", "ISO RES FACTORS", 14),
    Element("Def+ISO", "ISOKC2", "ISO RES FACTORS", 15),
    Element("Def+ISO", "ISOMC2", "ISO RES FACTORS", 16),
    Choice("Def+ISO", "ISOQU", "ISO XJOINT OMAE", kOmaeFill, "ISO", kIsoAccept, 1, 3),
    Choice("Def+ISO", "ISOJI", "ISO CRITICAL JOINT", kNonCriticalFill, "CRITICAL", kNonAccept, 1, 3),
    Real("Def+ISO", "ISOUB", "UB FACTOR ISO"),
    Choice("Def+ISO", "ISOLBM", "ISO USE LOCALMOM", kOneOffFill, "ON", kOneOffAccept, 0),

    // Parametric stress-concentration options.
    Choice("Def+PSl", "SCFLim", "PARAM SCF LIMITS", kScfLimitsFill, "Maximum", kScfLimitsFill, 2),
    Choice("Def+PSl", "RNGLim", "RING STIFF EFF", kActualLimitsFill, "Neglect", kActualLimitsFill, 2),
    Choice("Def+PSl", "RNGPar", "RNG STIFF PAR", kActualFill, "Limits", kActualAccept, 1),
    Real("Def+PSl", "ActBF", "ACTIVE BRACE FOOT"),
    Choice("Def+PSl", "SadPar", "UNSTIFF SADDLE", kOnFill, "Overrule", kOnAccept, 1),
    Choice("Def+PSl", "SadCro", "SADDLE CROWN MAX", kOnFill, "Off", kOnAccept, 1),
    Choice("Def+PSl", "CBSepar", "SCF CHORD BRACE", kOnFill, "Off", kOnAccept, 1),
    Element("Def+PSl", "CBSCAC", "MIN SCF SEPARATE", 1),
    Element("Def+PSl", "CBSCAS", "MIN SCF SEPARATE", 2),
    Element("Def+PSl", "CBSCIC", "MIN SCF SEPARATE", 3),
    Element("Def+PSl", "CBSCOS", "MIN SCF SEPARATE", 4),
    Element("Def+PSl", "CBSBAC", "MIN SCF SEPARATE", 5),
    Element("Def+PSl", "CBSBAS", "MIN SCF SEPARATE", 6),
    Element("Def+PSl", "CBSBIC", "MIN SCF SEPARATE", 7),
    Element("Def+PSl", "CBSBOS", "MIN SCF SEPARATE", 8),
    Choice("Def+PSl", "IFMethod", "SCF INFLUENCE METHOD", kInfluenceFill, "A", kInfluenceFill, 2),
    Choice("Def+PSl", "AbsSCFs", "ABS SCFs INFLUENCE METHOD", kOffFill, "On", kOffAccept, 1),
    Choice("Def+PSl", "LimBraFrcRat", "LIMIT FORCE AND MOMENT RATIOS", kActualFill, "Limits", kActualAccept, 1, 0,
           false, Rule::RatioLimit),
    Real("Def+PSl", "FxbFxa", "FORCE RATIO LIMIT", Rule::RatioLimit),
    Real("Def+PSl", "MobMoa", "MOMENT RATIO LIMIT", Rule::RatioLimit),

    // Print and presentation options.
    Choice("Def+Pre+Str", "PhaAng", "STRESS TABLE PHA", kMaxFill, "All", kStressPhaseAccept, kKeepStored),
    Choice("Def+Pre+Str", "Comp", "STRESS TABLE COM", kComponentFill, "MaxCompression", kComponentFill, 4),
    Choice("Def+Pre+Str", "SpriFor", "STRESS TBL FORMAT", kDefaultFill, "Optional", kDefaultAccept, 1),
    Choice("Def+Pre+For", "SumOpt", "RESULT SUM OPTION", kSumFill, "All Load Cases", kSumFill, 2),
    Choice("Def+Pre+For", "ForCom", "RESULT FORCE COMP", kForceFill, "MZ", kForceFill, 6),
    Choice("Def+Pre+For", "SeaOpt", "RESULT FORCE SEARCH", kSearchFill, "Envelop", kSearchFill, 5),
    Choice("Def+Pre+For", "FPhaAng", "FORCE TABLE PHA", kMaxFill, "All", kMaxAccept, 1),
    Integer("Def+Pre+For", "DiaSP", "DIAGRAM SPLIT"),
    Choice("Def+Pre+Rea", "RSumOpt", "REACTION SUM OPTION", kOffFill, "On", kOffAccept, 1),
    Choice("Def+Pre+Rea", "RForCom", "REACTION FORCE COMP", kReactionFill, "MZ", kReactionFill, 6),
    Choice("Def+Pre+Rea", "RSeaOpt", "REACTION FORCE SEARCH", kReactionSearchFill, "Maximum", kReactionSearchFill, 3),
    Choice("Def+Pre+Rea", "RPhaAng", "REACTION TABLE PHA", kMaxFill, "All", kMaxAccept, 1),
    Choice("Def+Pre+Prt", "PrtSimp", "PRINT ALTERNATIVE", kOffFill, "On", kOffUpper, 1, 0, true),
    Choice("Def+Pre+Prt", "PunDat", "PUNCH CHK DATA", kFullFill, "BRIEF", kFullFill, 1),
    Choice("Def+Pre+Res", "ResPre", "RESULT MEMB PRES", kAllFill, "Selected", kAllFill, 1),
    Choice("Def+Pre+Res", "ResSum", "RESULT PRINT SUM", kResultSumFill, "Max per Element", kResultSumFill, 2),
    Choice("Def+Pre+Res", "EleNum", "RESULT ELEMENT PRINT", kOffFill, "On", kOffAccept, 1),
    Choice("Def+Pre+Res", "LoaCon", "RESULT CND PRINT", kOffFill, "On", kOffAccept, 1),
    Choice("Def+Pre+Res", "DisPre", "RESULT DISPL PRES", kDisplacementFill, "Total", kDisplacementFill, 2),
    Real("Def+Pre+Res", "PhaJR", "JOINT REAC PHASE"),
    Choice("Def+Pre+Res", "SupRea", "SUPPORT REACTION PRINT", kSupportFill, "Jointwise", kSupportAccept, 1, 4),
    // Colour coding: the four switches, then the colour levels (the command's own), then these.
    Choice("Def+Pre+CCP", "TnsLab", "TENSION LABEL", kOffFill, "On", kOffUpper, 1, 0, true),
    Choice("Def+Pre+CCP", "Lc_Nam", "LOADCASE NAME", kLoadcaseNameFill, "Split", kLoadcaseNameAccept, 2, 0, true),
    Choice("Def+Pre+CCP", "LabAlig", "LABEL ALIGNMENT", kOffFill, "On", kOffUpper, 1, 0, true),
    Choice("Def+Pre+CCP", "Col_Cod", "COLOR CODING", kOffFill, "On", kOffUpper, 1, 0, true),
    Text("Def+Pre+CCP", "NinLev", "COLOR NINE", 30),
    Integer("Def+Pre+CCP", "ColLev", "COLCOD NOFLEV"),
    Real("Def+Pre+CCP", "ColWid", "CCLINE WIDTH"),
    Choice("Def+Pre+CCP", "Shw_Val", "COLCOD VALUE", kOffFill, "On", kOffUpper, 1, 0, true),
    Choice("Def+Pre+CCP", "Legend", "COLCOD LEGEND", kLegendFill, "LOWER RIGHT", kLegendFill, 3),

    // Member redesign (the section table is the command's own).
    Choice("Def+MRe+Opt", "RedMod", "MEMBER REDESIGN", kOffFill, "On", kOffAccept, 1),
    Choice("Def+MRe+Opt", "LocTyp", "MEMBER RED STYP", kOffFill, "On", kOffAccept, 1),
    Choice("Def+MRe+Opt", "AllOpt", "MEMBER RED OPTIMIZE", kOffFill, "On", kOffAccept, 1),
    Choice("Def+MRe+Opt", "AssSec", "MEMBER RED RESTORE", kRestoreFill, "Off", kRestoreAccept, 0),
    Real("Def+MRe+Opt", "TarUF", "MEMBER RED TARGET"),
};

}  // namespace

// The span points at a table that lives as long as the program, so callers may keep references to
// its rows.
std::span<const ParameterRow> RunCheckParameterRows() { return kRows; }

}  // namespace kalbro::environment
