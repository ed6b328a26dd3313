// Layouts of the environment and results tables: per table its name, description text and
// fields in the order in which they are defined (the order of the fields in the records).
#include "environment/table_schemas.h"

#include "database/model_database.h"

namespace kalbro::environment {

using namespace kalbro::database;

namespace {
// In these rows the third value is the element count of a fixed-size array, such as 10 for
// SNC.PAR, and the fourth the length of a text; JNONE stands where neither applies. This table has
// two key fields, the file index and the loadset name.
constexpr FieldSchema kRIFFields[] = {
    {"RIF.IDX", JIKEY, JNONE, JNONE, "Results file index (JIKEY)"},
    {"RIF.LSN", JCKEY, JNONE, 16, "Loadset name (JCKEY)"},
    {"RIF.PRF", JCVAF, JNONE, 80, "Results Interface File prefix (JCVAF)"},
    {"RIF.NAM", JCVAF, JNONE, 80, "Results Interface File name (JCVAF)"},
    {"RIF.DAT", JCVAF, JNONE, 72, "Results Interface File date (JCVAF)"},
};
// LST.REC refers to loadcases by record address, not by name, so the list must be updated if a
// loadcase record ever moves to another address.
constexpr FieldSchema kLSTFields[] = {
    {"LST.NAM", JCKEY, JNONE, 16, "Loadset name (JCKEY)"},
    {"LST.TXT", JCVAF, JNONE, 72, "Loadset text (JCVAF)"},
    {"LST.TYP", JIVAR, JNONE, JNONE, "Loadset type (JIVAR)"},
    {"LST.CMP", JIVAR, JNONE, JNONE, "Loadset complex flag (JIVAR)"},
    {"LST.REC", JIARD, JNONE, JNONE, "Record addresses of loadcases within loadset JIARD"},
    {"LST.USE", JIVAR, JNONE, JNONE, "Loadset usability flag (JIVAR)"},
    {"LST.UTS", JIVAR, JNONE, JNONE, "Loadset units (JIVAR)"},
};
// The attribute fields ATR, IDR and REF belong together, and so do the combination fields CNM, CFC
// and CPH, whose number of basic loadcases is in CNB. A change to one array of a group has to be
// matched in the others.
constexpr FieldSchema kRESFields[] = {
    {"RES.NAM", JCKEY, JNONE, 8, "Loadcase name (JCKEY)"},
    {"RES.TXT", JCVAF, JNONE, 72, "Loadcase text (JCVAF)"},
    {"RES.RIF", JIVAR, JNONE, JNONE, "Results Interface File Index (JIVAR)"},
    {"RES.IRS", JIKEY, JNONE, JNONE, "QUELM Internal loadcase number (JIKEY)"},
    {"RES.ERS", JIVAR, JNONE, JNONE, "QUELM External loadcase identification number (JIVAR)"},
    {"RES.CAL", JIVAR, JNONE, JNONE, "Loadcase type (JIVAR)"},
    {"RES.CPX", JIVAR, JNONE, JNONE, "Loadcase complex flag (JIVAR)"},
    {"RES.TAG", JIVAR, JNONE, JNONE, "Loadcase tag (JIVAR)"},
    {"RES.LIM", JCVAF, JNONE, 6, "Loadcase factors name (JCVAF)"},
    {"RES.FAC", JRVAR, JNONE, JNONE, "Loadcase factor (JRVAR)"},
    {"RES.ATR", JIARV, JNONE, JNONE, "Loadcase attributes (JIARV)"},
    {"RES.IDR", JIARV, JNONE, JNONE, "Loadcase attribute Identifications (JIARV)"},
    {"RES.REF", JRARV, JNONE, JNONE, "Loadcase attribute reference values (JRARV)"},
    {"RES.CNB", JIVAR, JNONE, JNONE, "Combination: Number of basic loadcases (JIVAR)"},
    {"RES.CNM", JIARD, JNONE, JNONE, "Combination: Basic loadcase names"},
    {"RES.CFC", JRARD, JNONE, JNONE, "Combination: Basic loadcase factors"},
    {"RES.CPH", JRARD, JNONE, JNONE, "Combination: Basic loadcase phase angles"},
};
// FRQ and AMP hold the abscissa and ordinate of the same points and must keep equal lengths. The
// name has 8 characters, the same length as the fields of other tables that name a function, such
// as EQD.DMP and EQD.SPC.
constexpr FieldSchema kFUNFields[] = {
    {"FUN.NAM", JCKEY, JNONE, 8, "Function name (JCKEY)"},
    {"FUN.TXT", JCAFF, 3, 72, "Function text (JCAFF)"},
    {"FUN.TYP", JCVAF, JNONE, 16, "Function type (JCVAF)"},
    {"FUN.SCL", JIARF, 2, JNONE, "Axes scale (JIARF)"},
    {"FUN.PAR", JRARV, JNONE, JNONE, "Function parameters (JRARV)"},
    {"FUN.FRQ", JRARD, JNONE, JNONE, "Function abscissa values (JRARD)"},
    {"FUN.AMP", JRARD, JNONE, JNONE, "Function ordinate values (JRARD)"},
};
// HGT, PER, OCC, NST and DAF run in parallel, one entry per wave height. OCC is cumulative: 100
// for the first height and 130 for the second mean 30 waves between the two. RES is a single list,
// and the counts in NST tell how many of its cases belong to each height.
constexpr FieldSchema kDWDFields[] = {
    {"DWD.DIR", JIKEY, JNONE, JNONE, "Deterministic wave direction as integer (JIKEY)"},
    {"DWD.TXT", JCVAF, JNONE, 72, "Deterministic wave direction TEXT (JCVAF)"},
    {"DWD.ANG", JRVAR, JNONE, JNONE, "Deterministic wave direction angle (JRVAR)"},
    {"DWD.DIS", JCVAF, JNONE, 72, "Type of distribution of wave heights (JCVAF)"},
    {"DWD.HGT", JRARV, JNONE, JNONE, "Deterministic wave height(s) (JRARV)"},
    {"DWD.PER", JRARV, JNONE, JNONE, "Deterministic wave period(s) (JRARV)"},
    {"DWD.OCC", JRARV, JNONE, JNONE, "Occurrences <= each wave height (JRARV)"},
    {"DWD.NST", JIARV, JNONE, JNONE, "Number of result cases for each wave height (JIARV)"},
    {"DWD.RES", JIARV, JNONE, JNONE, "List of result cases (JIARV)"},
    {"DWD.DAF", JRARV, JNONE, JNONE, "DAF for each wave height (JRARV)"},
    {"DWD.TIM", JRARF, 15, JNONE, "Time series key data (JRARF)"},
    {"DWD.OMG", JRARV, JNONE, JNONE, "List of angular frequencies (JRARV)"},
};
// The key is the direction as an integer, while the angle itself is a separate real value, so a
// lookup does not depend on comparing reals. STA is as long as WST.NAM, the name of the wave
// statistics it refers to; PRB weights the direction.
constexpr FieldSchema kFWDFields[] = {
    {"FWD.DIR", JIKEY, JNONE, JNONE, "Frequency wave direction (JIKEY)"},
    {"FWD.TXT", JCVAF, JNONE, 72, "Frequency wave direction text (JCVAF)"},
    {"FWD.ANG", JRVAR, JNONE, JNONE, "Frequency wave direction angle (JRVAR)"},
    {"FWD.PRB", JRVAR, JNONE, JNONE, "Frequency wave direction probability (JRVAR)"},
    {"FWD.STA", JCVAF, JNONE, 8, "Wave statistics (JCVAF)"},
    {"FWD.OMG", JRARV, JNONE, JNONE, "List of angular frequencies (JRARV)"},
    {"FWD.RES", JIARV, JNONE, JNONE, "List of result cases (JIARV)"},
};
// LookUpSnCurveFields fails when one of the first seven fields is missing, and the library
// installers then end with status -1. SLK is the exception: a table without it still works, with
// the deviation taken as 0. The element counts 2, 10 and 3 are repeated as literals in ReadSnCurve
// and WriteSnCurve, so they must be changed together. The option lines are 72 wide here, though
// those functions use 20 characters of each.
constexpr FieldSchema kSNCFields[] = {
    {"SNC.NAM", JCKEY, JNONE, 16, "S-N curve name (JCKEY)"},
    {"SNC.TXT", JCVAF, JNONE, 72, "S-N curve text (JCVAF)"},
    {"SNC.TYP", JCVAF, JNONE, 72, "S-N curve type (JCVAF)"},
    {"SNC.OPT", JCAFF, 2, 72, "S-N curve options (JCAFF)"},
    {"SNC.PAR", JRARF, 10, JNONE, "S-N curve parameters (JRARF)"},
    {"SNC.THI", JRARF, 3, JNONE, "S-N thickness correction parameters (JRARF)"},
    {"SNC.UTS", JIVAR, JNONE, JNONE, "S-N curve units index (JIVAR)"},
    {"SNC.SLK", JRVAR, JNONE, JNONE, "Standard deviation of log(K0) (JRVAR)"},
};
// HSI, TZI, PRB, SPC and SPR are parallel arrays with one entry per sea state, not a grid. A
// diagram of 3 Hs rows and 4 Tz columns with 5 filled cells therefore needs 5 entries in each, not
// 12.
constexpr FieldSchema kWSTFields[] = {
    {"WST.NAM", JCKEY, JNONE, 8, "Wave statistics name (JCKEY)"},
    {"WST.TXT", JCVAF, JNONE, 72, "Wave statistics text (JCVAF)"},
    {"WST.TYP", JCVAF, JNONE, 72, "Wave statistics type (JCVAF)"},
    {"WST.PAR", JRARV, JNONE, JNONE, "Wave statistics parameters (JRARV)"},
    {"WST.HSI", JRARD, JNONE, JNONE, "Hs value (JRARD)"},
    {"WST.TZI", JRARD, JNONE, JNONE, "Tz value (JRARD)"},
    {"WST.PRB", JRARD, JNONE, JNONE, "Probability of occurence of ith seastate (JRARD)"},
    {"WST.SPC", JCARD, JNONE, JNONE, "Spectrum shape of ith seastate (JCARD)"},
    {"WST.SPR", JCARD, JNONE, JNONE, "Spreading function of ith seastate (JCARD)"},
    {"WST.ASP", JCVAF, JNONE, 72, "Spectrum of all parameter scatter (JCVAF)"},
    {"WST.INP", JCVAF, JNONE, 72, "Input type of scatter (JCVAF)"},
};
// A material has two key fields, its name and its index. MAT.KEY is a plain integer in spite of
// its name, and so is JNT.KEY in the joint table.
constexpr FieldSchema kMATFields[] = {
    {"MAT.NAM", JCKEY, JNONE, 8, "Material name (JCKEY)"},
    {"MAT.IDX", JIKEY, JNONE, JNONE, "Material index (JIKEY)"},
    {"MAT.TXT", JCVAF, JNONE, 72, "Material text (JCVAF)"},
    {"MAT.TYP", JCVAF, JNONE, 72, "Material type (JCVAF)"},
    {"MAT.PRO", JRARV, JNONE, JNONE, "Material properties (JRARV)"},
    {"MAT.VIS", JIVAR, JNONE, JNONE, "Material visibility (JIVAR)"},
    {"MAT.KEY", JIVAR, JNONE, JNONE, "Material session index (JIVAR)"},
    {"MAT.UTS", JIVAR, JNONE, JNONE, "Material units index (JIVAR)"},
};
// TRA, MEM and ME2 have address types, but the chord and aligned member addresses in CHO and CH2
// are declared as integer arrays. Code that picks out addresses by field type has to treat these
// two separately. Both are pairs with the chord first.
constexpr FieldSchema kJNTFields[] = {
    {"JNT.NAM", JCKEY, JNONE, 8, "Joint external name (JCKEY)"},
    {"JNT.INT", JIKEY, JNONE, JNONE, "Joint internal number (JIKEY)"},
    {"JNT.TXT", JCVAF, JNONE, 72, "Joint text (JCVAF)"},
    {"JNT.TYP", JIVAR, JNONE, JNONE, "Joint type (JIVAR)"},
    {"JNT.XYZ", JRARF, 3, JNONE, "Joint coordinates (JRARF)"},
    {"JNT.BCO", JRARF, 6, JNONE, "Boundary conditions (JRARF)"},
    {"JNT.TRA", JAVAR, JNONE, JNONE, "Record address of transformation matrix (JAVAR)"},
    {"JNT.MEM", JAARV, JNONE, JNONE, "Address of members connected to joint (JAARV)"},
    {"JNT.ME2", JAARV, JNONE, JNONE, "Address of basic memb connected to joint (JAARV)"},
    {"JNT.CHO", JIARF, 2, JNONE, "Address of Chord & Aligned member (JIARF)"},
    {"JNT.CH2", JIARF, 2, JNONE, "Address of Chord & Aligned member (JIARF)"},
    {"JNT.KEY", JIVAR, JNONE, JNONE, "Joint session index (JIVAR)"},
};
// The one table of this list without a key field, so its records are reached by address and not by
// a name or number. The curve is kept by name, with the 16 characters of SNC.NAM, whereas SCF and
// FPD keep record addresses.
constexpr FieldSchema kPOSFields[] = {
    {"POS.VAL", JRARV, JNONE, JNONE, "Position values (JRARV)"},
    {"POS.TXT", JCAVF, JNONE, 16, "Position text array. (JCAVF)"},
    {"POS.COD", JCAVF, JNONE, 4, "Position code flag. (JCAVF)"},
    {"POS.SNC", JCAVF, JNONE, 16, "SN Curve Name array. (JCAVF)"},
    {"POS.SCF", JAARV, JNONE, JNONE, "Stress Concentration Factor record adresses. (JAARV)"},
    {"POS.FPD", JAARV, JNONE, JNONE, "Fatigue Part Damage record adresses. (JAARV)"},
    {"POS.FSF", JRARV, JNONE, JNONE, "Position values of Fatigue Safety Factors (JRARV)"},
};
}  // namespace

// Kept out of ModelTableSchemas, so a caller that defines the tables of that list does not get
// this one and must ask for it here. It returns the fields alone, without a table name or
// description.
std::span<const FieldSchema> EarthquakeDirectionFields() {
    static constexpr FieldSchema kFields[] = {
        {"EQD.NAM", JCKEY, JNONE, 8, "Earthquake global direction (JCKEY)"},
        {"EQD.DMP", JCVAF, JNONE, 8, "Earthquake damping function name (JCVAF)"},
        {"EQD.SPC", JCVAF, JNONE, 8, "Earthquake spectrum name (JCVAF)"},
        {"EQD.SCL", JRVAR, JNONE, JNONE, "Earthquake spectrum scale factor (JRVAR)"},
    };
    // The array is static, so the returned span stays valid after the call; the same holds for the
    // functions below.
    return kFields;
}

// The field arrays above are local to this source, so a new table becomes visible to callers only
// through an entry here. Each entry refers to its array without copying it, and the array's length
// travels with the span.
std::span<const TableSchema> ModelTableSchemas() {
    static constexpr TableSchema kTables[] = {
        {"RIF", "Results Interface file table name is RIF", kRIFFields},
        {"LST", "Loadset table name is LST", kLSTFields},
        {"RES", "Loadcase table name is RES", kRESFields},
        {"FUN", "Function table name is FUN", kFUNFields},
        {"DWD", "Deterministic wave direction table name is DWD", kDWDFields},
        {"FWD", "Frequency wave direction table name is FWD", kFWDFields},
        {"SNC", "S-N curve table name is SNC", kSNCFields},
        {"WST", "Wave statistics table name is WST", kWSTFields},
        {"MAT", "Material table name is MAT", kMATFields},
        {"JNT", "Joint table name is JNT", kJNTFields},
        {"POS", "Position table name is POS", kPOSFields},
    };
    return kTables;
}

// These names fit easily in the 72 characters of WST.TYP.
std::span<const std::string_view> WaveStatisticsTypes() {
    static constexpr std::string_view kTypes[] = {"SCATTER", "ISSC-SCATTER", "HSTP-SCATTER", "ALL-PARAM-SCATTER",
                                                  "NORDENSTROM"};
    return kTypes;
}

// FUN.TYP holds 16 characters, and the longest names here, such as WAV-SPC-OCHIHUBB and
// RES-VAR-VELOCITY, use all of them. A longer name would not fit the field.
std::span<const std::string_view> FunctionTypes() {
    static constexpr std::string_view kTypes[] = {
        "WAV-SHA-PM",    "WAV-SHA-JONSWAP",  "WAV-SHA-GAMMA", "WAV-SHA-ISSC",     "WAV-SHA-TORS",  "WAV-SHA-OCHIHUBB",
        "WAV-SPR-COS",   "WAV-SPR-USER",     "WAV-SPC-PM",    "WAV-SPC-JONSWAP",  "WAV-SPC-GAMMA", "WAV-SPC-ISSC",
        "WAV-SPC-TH",    "WAV-SPC-OCHIHUBB", "WAV-SPC-USER",  "WAV-SPC-US2D",     "EQU-DMP-CON",   "RES-SPC-AUTO",
        "RES-SPC-CROSS", "RES-SPC-QUADR",    "RES-VAR-DISP",  "RES-VAR-VELOCITY", "RES-VAR-ACCEL", "RES-VAR-USER-FWS",
    };
    return kTypes;
}

}  // namespace kalbro::environment
