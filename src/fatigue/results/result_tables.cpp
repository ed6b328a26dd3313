/*
 * Registers the record layouts of the fatigue tables with the model database. The layouts are
 * constant data: each table has an array of field descriptions, and kTables joins name, text and
 * fields. The public routines mostly pass a fixed table name to Define, which looks it up with
 * FindResultTable, opens the definition with DSTAB and then adds the fields in array order. The
 * twenty component-moment tables are not in kTables; their names and texts are built from the
 * directory offset when KBTCMM is called. The code here keeps no changing state of its own, so the
 * lasting effect of a call is what the database calls record.
 */
#include "fatigue/results/result_tables.h"

#include <array>
#include <string>

#include "database/model_database.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

using namespace kalbro::database;

// In these rows the value after the kind is the array length and the next one the character
// length, with JNONE where it does not apply. MEM.JNT is an array of 20 without a character
// length, MEM.NAM a single text of 8 characters. The kind also decides in Define which database
// call makes the field, so changing it can change more than the data type.
constexpr ResultTableField kMemFields[] = {
    {"MEM.NAM", JCKEY, JNONE, 8, "Member external name (JCKEY)"},
    {"MEM.TXT", JCVAF, JNONE, 72, "Member description (JCVAF)"},
    {"MEM.TYP", JIVAR, JNONE, JNONE, "Member type (JIVAR)"},
    {"MEM.JNT", JAARF, 20, JNONE, "Address of joints connected to Member (JAARF)"},
    {"MEM.CON", JIARV, JNONE, JNONE, "Internal element numbers making the member (JIARV)"},
    {"MEM.SEC", JCAVF, JNONE, 8, "Section name referring to SEC table (JCAVF)"},
    {"MEM.LEN", JRARV, JNONE, JNONE, "Member segment length (JRARV)"},
    {"MEM.MAT", JCAVF, JNONE, 8, "Material name referring to MAT table (JCAVF)"},
    {"MEM.ECC", JIARF, 20, JNONE, "Eccentricity Vector Numbers (JIARF)"},
    {"MEM.LOC", JAVAR, JNONE, JNONE, "Address of transformation matrix (JAVAR)"},
    {"MEM.COS", JRARV, JNONE, JNONE, "Direction cosines (JRARV)"},
    {"MEM.KEY", JIVAR, JNONE, JNONE, "Member session index (JIVAR)"},
    {"MEM.FCK", JAVAR, JNONE, JNONE, "Member Fatigue check Positions record (JAVAR)"},
    {"MEM.CHK", JAVAR, JNONE, JNONE, "Member Code check Positions record (JAVAR)"},
    {"MEM.KFC", JRARF, 3, JNONE, "K-factors (SCFs)  (JRARF)"},
    {"MEM.NSP", JIVAR, JNONE, JNONE, "Number of element result points (JIVAR)"},
    {"MEM.WNL", JAVAR, JNONE, JNONE, "Address of weld normal line (JAVAR)"},
};
// The usage factor is held twice, as the real USE.REA and as the normalized integer USE.INT. Only
// the integer is of a key kind, and the sea state pair USE.SSU and USE.SSI is built the same way.
// Code that writes one of a pair must write the other too, or a lookup by key disagrees with the
// value shown.
constexpr ResultTableField kUseFields[] = {
    {"USE.JNT", JCVAF, JNONE, 8, "Joint name (JCVAF)"},
    {"USE.MEM", JCVAF, JNONE, 8, "Member name (JCVAF)"},
    {"USE.RES", JCVAF, JNONE, 8, "Result case name (JCVAF)"},
    {"USE.REA", JRVAR, JNONE, JNONE, "Real value of the usage factor (JRVAR)"},
    {"USE.INT", JIKEY, JNONE, JNONE, "Integer (normalized) value of the Usage factor (JIKEY)"},
    {"USE.REC", JIVAR, JNONE, JNONE, "Record address of worst result (JIVAR)"},
    {"USE.CYC", JRVAR, JNONE, JNONE, "Number of cycles related to the usage factor (JRVAR)"},
    {"USE.POS", JIVAR, JNONE, JNONE, "Element position related to the usage factor (JIVAR)"},
    {"USE.WBU", JRARF, 3, JNONE, "Parameters of Weibull distribution  (JRARF)"},
    {"USE.FCP", JCVAF, JNONE, 15, "Location of stress result points (JCVAF)"},
    {"USE.SRF", JIVAR, JNONE, JNONE, "Element surface location of fatigue check point (JIVAR)"},
    {"USE.RUN", JIVAR, JNONE, JNONE, "Record address of the run table (JIVAR)"},
    {"USE.HOT", JIKEY, JNONE, JNONE, "Record address of hotspot in hotspot table (JIKEY)"},
    {"USE.HTP", JIKEY, JNONE, JNONE, "Identifier of hotspot,integration points and hotspot number (JIKEY)"},
    {"USE.SNC", JCVAF, JNONE, 16, "SN curve name (JCVAF)"},
    {"USE.SCF", JRARF, 3, JNONE, "Axial-, bending- and shear stress K-factors (JRARF)"},
    {"USE.THC", JRARF, 10, JNONE, "Thickness correction factors (JRARF)"},
    {"USE.SSU", JRVAR, JNONE, JNONE, "Usage factor of worst Sea State (JRVAR)"},
    {"USE.SSC", JRVAR, JNONE, JNONE, "Number of cycles related to sea state usage factor (JRVAR)"},
    {"USE.SSI", JIKEY, JNONE, JNONE, "Integer value of worst Sea State usage factor (JIKEY)"},
    {"USE.SSM", JIVAR, JNONE, JNONE, "Sea State number of max sea state (JIVAR)"},
    {"USE.SSP", JIVAR, JNONE, JNONE, "Element position of worst Sea State (JIVAR)"},
};
constexpr ResultTableField kHotFields[] = {
    {"HOT.NME", JCKEY, JNONE, 15, "Hotspot external name (JCKEY)"},
    {"HOT.TXT", JCVAF, JNONE, 72, "Hotspot description (JCVAF)"},
    {"HOT.STA", JCVAF, JNONE, 15, "Status of hotspot (JCVAF)"},
    {"HOT.TRN", JIVAR, JNONE, JNONE, "Flag for transformation of stresses (JIVAR)"},
    {"HOT.REF", JCVAF, JNONE, 72, "Coordinate reference frame (JCVAF)"},
    {"HOT.NDH", JIVAR, JNONE, JNONE, "Node containing the hotspot (JIVAR)"},
    {"HOT.ELH", JCVAF, JNONE, 15, "External name (number) containing the hotspot (JCVAF)"},
    {"HOT.COH", JDARF, 3, JNONE, "Coordinates of the hotspot (JDARF)"},
    {"HOT.SUH", JIVAR, JNONE, JNONE, "Element surface index for hotspot (JIVAR)"},
    {"HOT.NDI", JIVAR, JNONE, JNONE, "Node containing interpolation point t/2 (JIVAR)"},
    {"HOT.ELI", JCVAF, JNONE, 15, "External name (number) containing interpolation point t/2 (JCVAF)"},
    {"HOT.COI", JDARF, 3, JNONE, "Coordinates of interpolation point t/2 (JDARF)"},
    {"HOT.SUI", JIVAR, JNONE, JNONE, "Surface index for interpolation point t/2 (JIVAR)"},
    {"HOT.NDJ", JIVAR, JNONE, JNONE, "Node containing interpolation point 3t/2 (JIVAR)"},
    {"HOT.ELJ", JCVAF, JNONE, 15, "External name (number) containing interpolation point 3t/2 (JCVAF)"},
    {"HOT.COJ", JDARF, 3, JNONE, "Coordinates of interpolation point 3t/2 (JDARF)"},
    {"HOT.SUJ", JIVAR, JNONE, JNONE, "Surface index for interpolation point 3t/2 (JIVAR)"},
    {"HOT.NDA", JIVAR, JNONE, JNONE, "Node containing auxiliary (JIVAR)"},
    {"HOT.COA", JDARF, 3, JNONE, "Coordinates of auxiliary point (JDARF)"},
    {"HOT.XIH", JDARF, 4, JNONE, "Neutral element coordinates of hotspot (JDARF)"},
    {"HOT.XII", JDARF, 4, JNONE, "Neutral element coordinates of int. point t/2 (JDARF)"},
    {"HOT.XIJ", JDARF, 4, JNONE, "Neutral element oordinates of int. point 3/2 (JDARF)"},
    {"HOT.WNL", JAVAR, JNONE, JNONE, "Address of weld normal line (JAVAR)"},
    {"HOT.ALT", JIARF, 4, JNONE, "Radio box options saved for restart purpose (JIARF)"},
    {"HOT.IAS", JCAFF, 6, 18, "IfAppState settings of hotspot points (JCAFF)"},
};
// WNL.CRD holds six reals in one array and WNL.COS three, both of fixed length. Records of MEM and
// HOT refer to this table by address, through MEM.WNL and HOT.WNL, not by the name in WNL.NME.
constexpr ResultTableField kWnlFields[] = {
    {"WNL.NME", JCKEY, JNONE, 15, "Weld Normal Line external name (JCKEY)"},
    {"WNL.TXT", JCVAF, JNONE, 132, "Weld Normal Line description (JCVAF)"},
    {"WNL.STA", JCVAF, JNONE, 15, "Status of Weld Normal Line (JCVAF)"},
    {"WNL.NOD", JIARF, 4, JNONE, "Node numbers of Weld Normal Line (JIARF)"},
    {"WNL.CRD", JRARF, 6, JNONE, "Coordinates of Weld Normal Line (JRARF)"},
    {"WNL.COS", JRARF, 3, JNONE, "Direction cosines of Weld Normal Line (JRARF)"},
    {"WNL.ANG", JRVAR, JNONE, JNONE, "Angle defining stress sector of Weld Normal Line(JRVAR)"},
    {"WNL.REF", JCVAF, JNONE, 72, "Coordinate reference frame (JCVAF)"},
    {"WNL.SET", JCVAF, JNONE, 15, "Element / Set name assigned to Weld Normal Line (JCVAF)"},
};
// No field here is of a key kind: even DMR.NAM is a plain text field, unlike LTD.NAM or RUN.NAM.
// Define therefore passes JNONE as the key argument for the fields it sends to DSFLD.
constexpr ResultTableField kDmrFields[] = {
    {"DMR.NAM", JCVAF, JNONE, 15, "SBM Damage results Name (JCVAF)"},
    {"DMR.TXT", JCVAF, JNONE, 72, "SBM Damage results Description (JCVAF)"},
    {"DMR.AC", JIARD, JNONE, JNONE, "Active components (JIARD)"},
    {"DMR.MET", JIVAR, JNONE, JNONE, "Damage calculation method (JIVAR)"},
};
// The key is one array of two integers, element number and position, so a lookup needs both. The
// two damage arrays are dynamic and go through DEDYFD, which is given no length.
constexpr ResultTableField kDmdFields[] = {
    {"DMD.KEY", JIAKY, 2, JNONE, "Keys: Element no, Position, (JIAKY)"},
    {"DMD.SBD", JRARD, JNONE, JNONE, "Damage per stress block and wave direction"},
    {"DMD.POS", JRARD, JNONE, JNONE, "Damage per stress block summed over wave directions"},
};
// The hotspot counterpart of DMD: one integer identifies the record, yet it stays an array kind
// (JIAKY with length 1), so the key is handled as an array in both tables.
constexpr ResultTableField kDmdhFields[] = {
    {"DMDH.KEY", JIAKY, 1, JNONE, "Key: Hotspot no. (JIAKY)"},
    {"DMDH.SBD", JRARD, JNONE, JNONE, "Damage per stress block and wave direction"},
    {"DMDH.HSP", JRARD, JNONE, JNONE, "Damage per stress block summed over wave directions"},
};
// The histogram is kept in two separate dynamic arrays, cycles in LTD.HCY and values in LTD.HHV.
// Neither has a length here, so nothing in the definition ties their sizes together.
constexpr ResultTableField kLtdFields[] = {
    {"LTD.NAM", JCKEY, JNONE, 15, "Long Term Distribution name is the key (JCKEY)"},
    {"LTD.TXT", JCVAF, JNONE, 72, "Long Term Distribution description (JCVAF)"},
    {"LTD.TYP", JCVAF, JNONE, 15, "Long Term Distribution type (JCVAF)"},
    {"LTD.WBH", JRVAR, JNONE, JNONE, "LTD Weibull shape parameter h (JRVAR)"},
    {"LTD.HCY", JRARD, JNONE, JNONE, "LTD Histogram number of cycles (JRARD)"},
    {"LTD.HHV", JRARD, JNONE, JNONE, "LTD Histogram values (JRARD)"},
};
// FLO.LTD points to a distribution by record address, held in a plain integer field, and not by
// the distribution's name.
constexpr ResultTableField kFloFields[] = {
    {"FLO.NAM", JCKEY, JNONE, 15, "Fatigue Load Name (JCKEY)"},
    {"FLO.ACF", JRVAR, JNONE, JNONE, "Acceleration factor (JRVAR)"},
    {"FLO.LTD", JIVAR, JNONE, JNONE, "DS Address of Long Term Distribution (JIVAR)"},
};
// LC_SBM.LN0 stores the base-10 logarithm and not the count itself: 8.0 means 100,000,000 cycles.
// LC_SBM.FLO has room for six fatigue loads per external load.
constexpr ResultTableField kLcsbmFields[] = {
    {"LC_SBM.NUM", JIKEY, JNONE, JNONE, "External Load Id (JIKEY)"},
    {"LC_SBM.LN0", JRVAR, JNONE, JNONE, "Logarithm_10 of number of cycles (JRVAR)"},
    {"LC_SBM.FLO", JIARF, 6, JNONE, "Fatigue Loads in the external load (JIARF)"},
};

// Besides the description of the run, the record carries saved settings. Logicals are stored as
// integers 0 or 1 in RUN.LRS. The fixed arrays set the limits for what can be saved: 50 reals, 150
// logicals and 100 strings of 72 characters. RUN.IRS has no fixed length in its definition.
// RUN.MEM and RUN.HOT are dynamic lists of record addresses.
constexpr ResultTableField kRunFields[] = {
    {"RUN.NAM", JCKEY, JNONE, 8, "RUN name (JCKEY)"},
    {"RUN.TXT", JCVAF, JNONE, 72, "Run description (JCVAF)"},
    {"RUN.COD", JCVAF, JNONE, 20, "Code of practice used (JCVAF)"},
    {"RUN.TYP", JCVAF, JNONE, 16, "Type of check performed (JCVAF)"},
    {"RUN.LSN", JCVAF, JNONE, 16, "Name of Loadset used during run (JCVAF)"},
    {"RUN.RWS", JIARD, JNONE, JNONE, "Rec adr. of Worst member/joint in CHK/PCH table (JIARD)"},
    {"RUN.WST", JIARD, JNONE, JNONE, "Rec adr. of members in the CHK/PCH table (JIARD)"},
    {"RUN.BWS", JIARD, JNONE, JNONE, "Rec adr. of Worst brace /joint in CHK/PCH table (JIARD)"},
    {"RUN.WSB", JIARD, JNONE, JNONE, "Rec adr. of braces  in the CHK/PCH table (JIARD)"},
    {"RUN.RES", JIARD, JNONE, JNONE, "Run record addresses in CHK/PCH table (JIARD)"},
    {"RUN.NFL", JIVAR, JNONE, JNONE, "Number of members/joints failed (JIVAR)"},
    {"RUN.STR", JRVAR, JNONE, JNONE, "Minimum usage factor to store Results (JRVAR)"},
    {"RUN.KEY", JIVAR, JNONE, JNONE, "Session index (JIVAR)"},
    {"RUN.MSG", JCARD, JNONE, JNONE, "Message array for members not checked (JCARD)"},
    {"RUN.LCS", JIARD, JNONE, JNONE, "Rec adr. of loadcases checked (JIARD)"},
    {"RUN.MEM", JIARD, JNONE, JNONE, "Record adr. of members checked (JIARD)"},
    {"RUN.HOT", JIARD, JNONE, JNONE, "Record adr. of hotspots checked (JIARD)"},
    {"RUN.FCM", JCVAF, JNONE, 20, "Fatigue calculation method used (JCVAF)"},
    {"RUN.WSP", JCAFF, 6, 20, "Wave spectra used (JCAFF)"},
    {"RUN.WBL", JIVAR, JNONE, JNONE, "Option for calculation of Weibull parameters (JIVAR)"},
    {"RUN.DFL", JRVAR, JNONE, JNONE, "Design fatigue life (JRVAR)"},
    {"RUN.CRS", JCVAF, JNONE, 72, "Coordinate reference system (JCVAF)"},
    {"RUN.FLV", JRVAR, JNONE, JNONE, "Damage level of *FAIL* status in print table (JRVAR)"},
    {"RUN.CHK", JCVAF, JNONE, 8, "Fatigue check case of the run (JCVAF)"},
    {"RUN.FCP", JCVAF, JNONE, 15, "Fatigue check position of the run (JCVAF)"},
    {"RUN.IRS", JIARV, JNONE, JNONE, "Integers of kbresv, kbunit (JIARV)"},
    {"RUN.RRS", JRARF, 50, JNONE, "Real data of kbresu, kbunit (JRARF)"},
    {"RUN.LRS", JIARF, 150, JNONE, "Logicals of kbresv, kbunit saved as integer 0/1 (JIARF)"},
    {"RUN.TRS", JCAFF, 100, 72, "Character strings of kbresv, kbunit (JCAFF)"},
    {"RUN.IRZ", JIARF, 4, JNONE, "Size values of save arrays of kbresu data (JIARF)"},
    {"RUN.FCS", JCVAF, JNONE, 8, "Fatigue check side of shell elements (JCVAF)"},
    {"RUN.SPE", JIARF, 5, JNONE, "Stress range Probability Exponents (JIARF)"},
    {"RUN.WNO", JIVAR, JNONE, JNONE, "Option for Weld Normal Line Sector Angle (JIVAR)"},
};

// The table definition of a run's results (one record per run stored with "PUT").
constexpr ResultTableField kCtbFields[] = {
    {"CTB.NAM", JCKEY, JNONE, 8, "Run name (JCKEY)"},
    {"CTB.HDG", JCAVF, JNONE, 72, "Heading lines of the result table (JCAVF)"},
    {"CTB.FFR", JCAVF, JNONE, 1, "Value format of each column (JCAVF)"},
    {"CTB.FNM", JCAVF, JNONE, 10, "Column names (JCAVF)"},
    {"CTB.FTX", JCAVF, JNONE, 72, "Column texts (JCAVF)"},
    {"CTB.MFL", JIVAR, JNONE, JNONE, "Fields per printed line (JIVAR)"},
    {"CTB.FUL", JIARV, JNONE, JNONE, "Columns of the full listing (JIARV)"},
    {"CTB.SUM", JIARV, JNONE, JNONE, "Columns of the summary listing (JIARV)"},
    {"CTB.MED", JIARV, JNONE, JNONE, "Columns of the medium listing (JIARV)"},
    {"CTB.BRF", JIARV, JNONE, JNONE, "Columns of the brief listing (JIARV)"},
};

// The tables of the 29 result directories: common head, then the data fields.
#define KALBRO_HEAD(T, IDTLEN, IDTTEXT)                                                                                \
    {T ".IDT", JIAKY, IDTLEN, JNONE, IDTTEXT}, {T ".FCC", JCVAF, JNONE, 8, "Fatigue check case of the run (JCVAF)"}, { \
        T ".NSZ", JIARF, 1, JNONE, "Array dimensions parameters (JIARF)"                                               \
    }
// KALBRO_HEAD puts the three common fields first and pastes the table name before each field name,
// so "FS1" gives FS1.IDT, FS1.FCC and FS1.NSZ. The identification array is the key. The stress
// arrays have no length in the definition; FS1.NSZ is the place for the dimension parameters.
constexpr ResultTableField kFs1Fields[] = {
    KALBRO_HEAD("FS1", 3, "Stress vector identification array (JIAKY)"),
    {"FS1.SP1", JRARV, JNONE, JNONE, "Principal stress component P1 (JRARV)"},
    {"FS1.SP2", JRARV, JNONE, JNONE, "Principal stress component P2 (JRARV)"},
    {"FS1.SMX", JIARV, JNONE, JNONE, "Sea state of max stress amplitude indexes (JIARV)"},
};
// Continues the stress results of FS1 in a table of its own: the third principal component stands
// here, the first two there. Both use a key of three integers.
constexpr ResultTableField kFs2Fields[] = {
    KALBRO_HEAD("FS2", 3, "Stress vector identification array (JIAKY)"),
    {"FS2.SP3", JRARV, JNONE, JNONE, "Principal stress component P3 (JRARV)"},
    {"FS2.SPM", JRARV, JNONE, JNONE, "Principal stress component P1max (JRARV)"},
    {"FS2.WBP", JRARV, JNONE, JNONE, "Weibull Parameters (JRARV)"},
    {"FS2.STA", JRARV, JNONE, JNONE, "Static stress components (JRARV)"},
};
// The data field repeats the table name, here PCS.PCS. The component-moment tables built in KBTCMM
// follow the same naming.
constexpr ResultTableField kPcsFields[] = {
    KALBRO_HEAD("PCS", 3, "Fatigue Part Cycles identification array (JIAKY)"),
    {"PCS.PCS", JRARV, JNONE, JNONE, "Part Cycles Sea states (JRARV)"},
};
constexpr ResultTableField kPdsFields[] = {
    KALBRO_HEAD("PDS", 3, "Fatigue Part Damage identification array (JIAKY)"),
    {"PDS.PDS", JRARV, JNONE, JNONE, "Part Damage Sea states (JRARV)"},
};
constexpr ResultTableField kMm0Fields[] = {
    KALBRO_HEAD("MM0", 3, "Spectral moments M0,identification array (JIAKY)"),
    {"MM0.MM0", JRARV, JNONE, JNONE, "Response spectrum moment M0 (JRARV)"},
};
constexpr ResultTableField kMm1Fields[] = {
    KALBRO_HEAD("MM1", 3, "Spectral moments M1,identification array (JIAKY)"),
    {"MM1.MM1", JRARV, JNONE, JNONE, "Response spectrum moment M1 (JRARV)"},
};
constexpr ResultTableField kMm2Fields[] = {
    KALBRO_HEAD("MM2", 3, "Spectral moments M2,identification array (JIAKY)"),
    {"MM2.MM2", JRARV, JNONE, JNONE, "Response spectrum moment M2 (JRARV)"},
};
constexpr ResultTableField kMm4Fields[] = {
    KALBRO_HEAD("MM4", 3, "Spectral moments M4,identification array (JIAKY)"),
    {"MM4.MM4", JRARV, JNONE, JNONE, "Response spectrum moment M4 (JRARV)"},
};
// The identification array has four integers here, against three in the other tables that use the
// common head in this list. The component-moment tables also use four, so key-building code cannot
// assume one length.
constexpr ResultTableField kStaFields[] = {
    KALBRO_HEAD("STA", 4, "Static stress components,identification array (JIAKY)"),
    {"STA.STR", JRARV, JNONE, JNONE, "Static stress components (JRARV)"},
    {"STA.SMX", JIARV, JNONE, JNONE, "Sea state of max stress amplitude indexes (JIARV)"},
};
#undef KALBRO_HEAD

// The one list that FindResultTable searches and ResultTables hands out. A field array not entered
// here is out of Define's reach. The names must be unique, because the search stops at the first
// match; the order otherwise matters only to code that walks the list.
constexpr ResultTable kTables[] = {
    {"MEM", "Member table name is MEM", kMemFields},
    {"USE", "Usage factor table name is USE", kUseFields},
    {"HOT", "Hotspot table name is HOT", kHotFields},
    {"WNL", "Weld Normal Line table name is HWNL", kWnlFields},
    {"RUN", "RUN table name is RUN", kRunFields},
    {"CTB", "Result table definitions of the runs is CTB", kCtbFields},
    {"DMR", "SBM Damage results main table is DMR", kDmrFields},
    {"DMD", "SBM Damage results data table is DMD", kDmdFields},
    {"DMDH", "SBM Damage results data table is DMDH", kDmdhFields},
    {"LTD", "Long Term Distribution TABLE name is LTD", kLtdFields},
    {"FLO", "Fatigue Load Table name is FLO", kFloFields},
    {"LC_SBM", "External Load Info for SBMLC_SBM", kLcsbmFields},
    {"FS1", "Fatigue Stress Results I table name is FS1", kFs1Fields},
    {"FS2", "Fatigue Stress Results II table name is FS2", kFs2Fields},
    {"PCS", "Fatigue Part Cycles of Sea States table name is PCS", kPcsFields},
    {"PDS", "Fatigue Part Damage of Sea Staes table name is PDS", kPdsFields},
    {"MM0", "Response spectral moments M0, table name is MM0", kMm0Fields},
    {"MM1", "Response spectral moments M1, table name is MM1", kMm1Fields},
    {"MM2", "Response spectral moments M2, table name is MM2", kMm2Fields},
    {"MM4", "Response spectral moments M4, table name is MM4", kMm4Fields},
    {"STA", "Static stress components, table name is STA", kStaFields},
};

// Indexed by the same i as the two name arrays below, from 0 to 9. ComponentMomentTable uses this
// entry only for the description text, while the table name comes from the other arrays.
constexpr std::array<const char*, 10> kComponents = {"Sp1", "Seq", "Sxx", "Syy", "Szz",
                                                     "Sxy", "Szx", "Syz", "Sp2", "Sp3"};
// Names of the zeroth-moment tables, chosen for odd offsets. The position in the array fixes the
// directory a table belongs to, so inserting or reordering entries moves tables to other
// directories.
constexpr std::array<const char*, 10> kM0Tables = {"P10", "EQ0", "XX0", "YY0", "ZZ0",
                                                   "XY0", "YZ0", "ZX0", "P20", "P30"};
// Names of the second-moment tables, chosen for even offsets, with the same index as the M0 table
// one directory before: offset 1 gives P10 and offset 2 gives P12.
constexpr std::array<const char*, 10> kM2Tables = {"P12", "EQ2", "XX2", "YY2", "ZZ2",
                                                   "XY2", "YZ2", "ZX2", "P22", "P32"};

// True for the kinds that Define must register as keys. The field arrays here use JIKEY, JIAKY and
// JCKEY of these. A key kind left out of this test would be defined with the arguments of an
// ordinary field.
bool KeyKind(std::int32_t kind) {
    return kind == JIKEY || kind == JIAKY || kind == JIAK2 || kind == JAKEY || kind == JAAKY || kind == JAAK2 ||
           kind == JCKEY;
}

// True for the array kinds that are defined through DEDYFD. That call takes neither an array
// length nor a character length, so both values in a field row are ignored for these kinds; the
// rows here hold JNONE for them.
bool DynamicKind(std::int32_t kind) {
    return kind == JIARD || kind == JRARD || kind == JDARD || kind == JCARD || kind == JAARD;
}

// DSTAB in mode JINIT, then DSFLD (or DEDYFD for a dynamic array) per field, the field name
// in 16 and the description in 72 blank-padded characters.
void Define(std::string_view name) {
    const ResultTable* table = FindResultTable(name);
    // An unknown name ends the call with no definition made and no signal to the caller, so a name
    // passed to Define has to match an entry of kTables exactly.
    if (table == nullptr) return;
    std::int32_t idtab = 0;
    // The table is opened before its fields. idtab is not handed to the field calls, so the fields
    // of one table should follow its own DSTAB without another table in between.
    DSTAB(idtab, table->name, JINIT, table->text);
    for (const ResultTableField& f : table->fields) {
        // The padding to fixed widths is done per field: MEM.NAM becomes its seven characters and
        // nine blanks. The table text above is passed as it stands in kTables.
        const std::string fieldName = support::PadBlank(f.name, 16);
        const std::string text = support::PadBlank(f.text, 72);
        // Declared inside the loop so that each field starts with number 0 and does not carry over
        // the number of the field before.
        std::int32_t idfld = 0;
        // Dynamic arrays are dealt with first and leave the loop pass here, so they do not reach
        // the key handling or DSFLD.
        if (DynamicKind(f.kind)) {
            DEDYFD(idfld, fieldName, f.kind, text);
            continue;
        }
        const bool key = KeyKind(f.kind);
        // A key field starts with 0 in iktab and passes 1000 as the following argument; other
        // fields pass JNONE for both. USE.INT gives 0 and 1000, USE.REA gives JNONE twice. Like
        // idfld, the variable is new for each field.
        std::int32_t iktab = key ? 0 : JNONE;
        DSFLD(idfld, fieldName, f.kind, iktab, key ? 1000 : JNONE, f.lafld, f.lsfld, text);
    }
}

}  // namespace

// A view of the constant list, not a copy; it stays valid for the whole program run. The
// component-moment tables are not in it, so code that walks all result tables must get those from
// ComponentMomentTable.
std::span<const ResultTable> ResultTables() { return kTables; }

// Linear search for the full name, so "DMD" does not match "DMDH". The pointer refers to constant
// data and must not be freed. Names such as "P10" give null, as the component-moment tables are
// not in the list.
const ResultTable* FindResultTable(std::string_view name) {
    for (const ResultTable& t : kTables)
        if (t.name == name) return &t;
    return nullptr;
}

// The status is set to 0 and not changed afterwards, since Define returns nothing. The other
// routines here that take a status and call Define work the same way.
void KBTMEM(std::int32_t& status) {
    status = 0;
    Define("MEM");
}

void KBTUSE(std::int32_t& status) {
    status = 0;
    Define("USE");
}

void KBTHOT(std::int32_t& status) {
    status = 0;
    Define("HOT");
    Define("WNL");
}

void KBTDMR() { Define("DMR"); }

// Defines the element and the hotspot form of the damage data together. The main table DMR has its
// own routine, KBTDMR, so a caller that needs the whole set calls both.
void KBTDMD() {
    Define("DMD");
    Define("DMDH");
}

void KBTLTD(std::int32_t& status) {
    status = 0;
    Define("LTD");
}

void KBTFLO(std::int32_t& status) {
    status = 0;
    Define("FLO");
}

// Defines only the run record itself. The column definitions of a run's printed results are in
// CTB, which KBTCTB defines separately.
void KBTRUN(std::int32_t& status) {
    status = 0;
    Define("RUN");
}

void KBTCTB(std::int32_t& status) {
    status = 0;
    Define("CTB");
}

// First of nine routines that each define one fixed result table, FS1 to STA. The other twenty
// result tables share the single routine KBTCMM instead, as they differ only in name and text.
void KBDFS1(std::int32_t& status) {
    status = 0;
    Define("FS1");
}
void KBDFS2(std::int32_t& status) {
    status = 0;
    Define("FS2");
}
void KBDPCS(std::int32_t& status) {
    status = 0;
    Define("PCS");
}
void KBDPDS(std::int32_t& status) {
    status = 0;
    Define("PDS");
}
void KBDMM0(std::int32_t& status) {
    status = 0;
    Define("MM0");
}
void KBDMM1(std::int32_t& status) {
    status = 0;
    Define("MM1");
}
void KBDMM2(std::int32_t& status) {
    status = 0;
    Define("MM2");
}
void KBDMM4(std::int32_t& status) {
    status = 0;
    Define("MM4");
}
void KBDSTA(std::int32_t& status) {
    status = 0;
    Define("STA");
}

// Turns an offset from 1 to 20 into table name, moment and component. Two neighbouring offsets
// share a component, the odd one for M0 and the even one for M2. Offset 4 gives index 1 and is
// even, so the result is EQ2, M2 and Seq; offset 20 gives index 9 and P32.
bool ComponentMomentTable(std::int32_t offset, std::string& name, std::string& moment, std::string& component) {
    // The range must be tested before the index is formed. Offset 0 would otherwise pass
    // unnoticed, since (0 - 1) / 2 is 0 in integer division, and 21 would give index 10, one past
    // the end. On false the three output strings are left as they were.
    if (offset < 1 || offset > 20) return false;
    const std::size_t i = static_cast<std::size_t>((offset - 1) / 2);
    const bool m0 = offset % 2 == 1;
    name = m0 ? kM0Tables[i] : kM2Tables[i];
    moment = m0 ? "M0" : "M2";
    component = kComponents[i];
    return true;
}

// Builds the definition in code instead of reading it from kTables. Its head fields IDT, FCC and
// NSZ repeat by hand what KALBRO_HEAD gives the other result tables, so a change to the common
// head has to be made in both places.
void KBTCMM(std::int32_t directory, std::int32_t longTerm, std::string_view table, std::int32_t& status) {
    status = 0;
    std::string name, moment, component;
    // The directories are counted from the long-term one: longTerm + 1 is P10 and longTerm + 20 is
    // P32. For any other directory nothing is defined and the status stays 0.
    if (!ComponentMomentTable(directory - longTerm, name, moment, component)) return;
    (void)table;  // the name follows from the directory; the caller's name is the same by position
    // For offset 1 this reads "Spectral moment M0 of stress component Sp1. Table P10". Unlike
    // Define, this routine pads the table text to 72 characters before DSTAB.
    const std::string text = "Spectral moment " + moment + " of stress component " + component + ". Table " + name;
    std::int32_t idtab = 0, idfld = 0;
    DSTAB(idtab, name, JINIT, support::PadBlank(text, 72));
    // Each definition gets a fresh field number from the database.
    std::int32_t iktab = 0;
    // The only key of the table, so iktab starts at 0 and 1000 follows, as in Define. The key has
    // four integers.
    DSFLD(idfld, support::PadBlank(name + ".IDT", 16), JIAKY, iktab, 1000, 4, JNONE,
          support::PadBlank("Spectral moment " + moment + ",identification array (JIAKY)", 72));
    // Both variables are set again before each later field: JNONE because the remaining fields are
    // not keys, and 0 so that the field number of the previous call is not passed in again.
    iktab = JNONE;
    idfld = 0;
    DSFLD(idfld, support::PadBlank(name + ".FCC", 16), JCVAF, iktab, JNONE, JNONE, 8,
          support::PadBlank("Fatigue check case of the run (JCVAF)", 72));
    iktab = JNONE;
    idfld = 0;
    DSFLD(idfld, support::PadBlank(name + ".NSZ", 16), JIARF, iktab, JNONE, 1, JNONE,
          support::PadBlank("Array dimensions parameters (JIARF)", 72));
    iktab = JNONE;
    idfld = 0;
    // The data field carries the table name twice, as in P10.P10. It is a real array with no
    // length given here, so its size is not fixed by the definition.
    DSFLD(idfld, support::PadBlank(name + "." + name, 16), JRARV, iktab, JNONE, JNONE, JNONE,
          support::PadBlank("Response spectrum moment " + moment + " (JRARV)", 72));
}

// The routine name and the table name differ: the entry to look up is "LC_SBM", with the
// underscore, which is also the prefix of its field names.
void KBTLCS(std::int32_t& status) {
    status = 0;
    Define("LC_SBM");
}

}  // namespace kalbro::fatigue
