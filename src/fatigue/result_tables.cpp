/*
 * Holds the layouts of the fatigue result tables as constant data and registers them with the
 * model database. Each KBT routine passes one or two table names to Define, which finds the layout
 * in kTables, creates the table with DSTAB and then adds its fields one by one in array order. The
 * kind code of a field decides which database call it takes and whether it is set up as a key. The
 * data is constant and shared by the lookup functions and the KBT routines, so a layout is changed
 * in its array alone.
 */
#include "fatigue/result_tables.h"

#include <string>

#include "database/model_database.h"

namespace kalbro::fatigue {

namespace {

using namespace kalbro::database;

// In these rows the first number is an array length and the second a character length, with JNONE
// where one does not apply: MEM.KFC holds 3 factors, MEM.NAM 8 characters. Both reach DSFLD
// unchanged.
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
// Four fields here have the key kind JIKEY: USE.INT, USE.HOT, USE.HTP and USE.SSI. The usage
// factor is stored both as a real (USE.REA) and as a normalized integer (USE.INT), and it is the
// integer that serves as key.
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
// None of these kinds counts as a key in KeyKind, so the table is defined without a key field.
// DMR.AC is a dynamic array and goes through DEDYFD.
constexpr ResultTableField kDmrFields[] = {
    {"DMR.NAM", JCVAF, JNONE, 15, "SBM Damage results Name (JCVAF)"},
    {"DMR.TXT", JCVAF, JNONE, 72, "SBM Damage results Description (JCVAF)"},
    {"DMR.AC", JIARD, JNONE, JNONE, "Active components (JIARD)"},
    {"DMR.MET", JIVAR, JNONE, JNONE, "Damage calculation method (JIVAR)"},
};
constexpr ResultTableField kDmdFields[] = {
    {"DMD.KEY", JIAKY, 2, JNONE, "Keys: Element no, Position, (JIAKY)"},
    {"DMD.SBD", JRARD, JNONE, JNONE, "Damage per stress block and wave direction"},
    {"DMD.POS", JRARD, JNONE, JNONE, "Damage per stress block summed over wave directions"},
};
// Same shape as the DMD table except for the key, which is one integer (the hotspot number)
// instead of two (element and position).
constexpr ResultTableField kDmdhFields[] = {
    {"DMDH.KEY", JIAKY, 1, JNONE, "Key: Hotspot no. (JIAKY)"},
    {"DMDH.SBD", JRARD, JNONE, JNONE, "Damage per stress block and wave direction"},
    {"DMDH.HSP", JRARD, JNONE, JNONE, "Damage per stress block summed over wave directions"},
};
// The histogram is held as two dynamic arrays, cycles and values, so its number of blocks is not
// fixed by the layout.
constexpr ResultTableField kLtdFields[] = {
    {"LTD.NAM", JCKEY, JNONE, 15, "Long Term Distribution name is the key (JCKEY)"},
    {"LTD.TXT", JCVAF, JNONE, 72, "Long Term Distribution description (JCVAF)"},
    {"LTD.TYP", JCVAF, JNONE, 15, "Long Term Distribution type (JCVAF)"},
    {"LTD.WBH", JRVAR, JNONE, JNONE, "LTD Weibull shape parameter h (JRVAR)"},
    {"LTD.HCY", JRARD, JNONE, JNONE, "LTD Histogram number of cycles (JRARD)"},
    {"LTD.HHV", JRARD, JNONE, JNONE, "LTD Histogram values (JRARD)"},
};
constexpr ResultTableField kFloFields[] = {
    {"FLO.NAM", JCKEY, JNONE, 15, "Fatigue Load Name (JCKEY)"},
    {"FLO.ACF", JRVAR, JNONE, JNONE, "Acceleration factor (JRVAR)"},
    {"FLO.LTD", JIVAR, JNONE, JNONE, "DS Address of Long Term Distribution (JIVAR)"},
};
// By their descriptions the fields form a chain: an external load lists up to 6 fatigue loads, and
// each FLO row holds the address of its long term distribution. LC_SBM.LN0 is a base-10 logarithm,
// so 6.0 stands for 1,000,000 cycles.
constexpr ResultTableField kLcsbmFields[] = {
    {"LC_SBM.NUM", JIKEY, JNONE, JNONE, "External Load Id (JIKEY)"},
    {"LC_SBM.LN0", JRVAR, JNONE, JNONE, "Logarithm_10 of number of cycles (JRVAR)"},
    {"LC_SBM.FLO", JIARF, 6, JNONE, "Fatigue Loads in the external load (JIARF)"},
};

// Lookup goes by the first string; the second is only passed to DSTAB as the table text. A new
// layout must be entered here, or FindResultTable will not find it and Define will do nothing.
constexpr ResultTable kTables[] = {
    {"MEM", "Member table name is MEM", kMemFields},
    {"USE", "Usage factor table name is USE", kUseFields},
    {"HOT", "Hotspot table name is HOT", kHotFields},
    {"WNL", "Weld Normal Line table name is HWNL", kWnlFields},
    {"DMR", "SBM Damage results main table is DMR", kDmrFields},
    {"DMD", "SBM Damage results data table is DMD", kDmdFields},
    {"DMDH", "SBM Damage results data table is DMDH", kDmdhFields},
    {"LTD", "Long Term Distribution TABLE name is LTD", kLtdFields},
    {"FLO", "Fatigue Load Table name is FLO", kFloFields},
    {"LC_SBM", "External Load Info for SBMLC_SBM", kLcsbmFields},
};

// A kind left out of this list is registered as an ordinary field, with JNONE for both key
// arguments of DSFLD.
bool KeyKind(std::int32_t kind)
{
    return kind == JIKEY || kind == JIAKY || kind == JIAK2 || kind == JAKEY || kind == JAAKY || kind == JAAK2 ||
           kind == JCKEY;
}

// JIARV and JRARV are not in this list, so fields such as MEM.CON and MEM.COS go through DSFLD
// with JNONE lengths.
bool DynamicKind(std::int32_t kind) { return kind == JIARD || kind == JRARD || kind == JDARD || kind == JCARD || kind == JAARD; }

// Cuts or fills the text to exactly the given length: "MEM.NAM" gets 9 blanks to reach 16, while a
// description longer than 72 characters loses its end without notice.
std::string Padded(std::string_view text, std::size_t length)
{
    std::string s(text.substr(0, std::min(text.size(), length)));
    s.resize(length, ' ');
    return s;
}

// DSTAB in mode JINIT, then DSFLD (or DEDYFD for a dynamic array) per field, the field name
// in 16 and the description in 72 blank-padded characters.
void Define(std::string_view name)
{
    const ResultTable* table = FindResultTable(name);
    // An unknown name returns silently with nothing defined, so the literals in the KBT routines
    // must match the names in kTables.
    if (table == nullptr) return;
    std::int32_t idtab = 0;
    // The table is created before its fields. The value returned in idtab is not handed on to the
    // field calls; the table appears there only as the prefix of the field name, as in "MEM.NAM".
    DSTAB(idtab, table->name, JINIT, table->text);
    for (const ResultTableField& f : table->fields) {
        const std::string fieldName = Padded(f.name, 16);
        const std::string text = Padded(f.text, 72);
        std::int32_t idfld = 0;
        // DEDYFD takes no lengths, so any given in the layout of a dynamic field would be dropped
        // here; the present ones all have JNONE for both.
        if (DynamicKind(f.kind)) {
            DEDYFD(idfld, fieldName, f.kind, text);
            continue;
        }
        const bool key = KeyKind(f.kind);
        // Declared inside the loop because DSFLD takes a variable here, so each field starts
        // afresh from 0 for a key or JNONE otherwise. USE.INT, for example, passes 0 and 1000, and
        // USE.REA passes JNONE twice.
        std::int32_t iktab = key ? 0 : JNONE;
        DSFLD(idfld, fieldName, f.kind, iktab, key ? 1000 : JNONE, f.lafld, f.lsfld, text);
    }
}

}  // namespace

// The span refers to constant data with static storage, so it stays valid for the whole run, as do
// the pointers from FindResultTable.
std::span<const ResultTable> ResultTables() { return kTables; }

// The match is exact, including case and blanks: "MEM" is found, but a name padded to "MEM " gives
// a null pointer, which the caller has to check.
const ResultTable* FindResultTable(std::string_view name)
{
    for (const ResultTable& t : kTables)
        if (t.name == name) return &t;
    return nullptr;
}

// The status is 0 on every normal return, here and in the other KBT routines that have one,
// because Define reports no result.
void KBTMEM(std::int32_t& status)
{
    status = 0;
    Define("MEM");
}

void KBTUSE(std::int32_t& status)
{
    status = 0;
    Define("USE");
}

// Hotspots and weld normal lines are defined together; HOT.WNL holds the address of a weld normal
// line.
void KBTHOT(std::int32_t& status)
{
    status = 0;
    Define("HOT");
    Define("WNL");
}

void KBTDMR() { Define("DMR"); }

// Defines both damage data tables, by element position and by hotspot; the main table DMR needs
// its own call to KBTDMR.
void KBTDMD()
{
    Define("DMD");
    Define("DMDH");
}

void KBTLTD(std::int32_t& status)
{
    status = 0;
    Define("LTD");
}

void KBTFLO(std::int32_t& status)
{
    status = 0;
    Define("FLO");
}

void KBTLCS(std::int32_t& status)
{
    status = 0;
    Define("LC_SBM");
}

}  // namespace kalbro::fatigue
