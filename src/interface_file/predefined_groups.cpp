// Table of the predefined data groups.
#include "interface_file/predefined_groups.h"

#include <array>
#include <string>
#include <vector>

#include "support/text_handling.h"

namespace kalbro::interface_file {

namespace {

// One constant table feeds three read-only views of the predefined data groups. predefined_places
// spreads the entries over all numbered places and leaves the gaps visible, predefined_groups
// hands over the used entries alone, and predefined_code searches the table by name. The first two
// build their result on the first call and keep it for the rest of the program, so the spans they
// return stay valid. A new group therefore needs one new entry in the table and no other change
// here.
struct Used {
    int place;
    std::string_view name;
    int code;
};

// Entries stand in rising order of place, with gaps such as 44, 57 and 89 that predefined_places
// shows as unused. The code is read by digits: BNDISPL with 52 is record type 5 with two keys, and
// AMDSTIFF with 3 is record type 0 with three keys. Codes stay below 100, because the hundreds of
// a pointer table's code carry the precision.
constexpr Used kUsed[] = {
    {1, "IDENT", 20},      {2, "CPDATA", 0},      {3, "DATE", 40},       {4, "TEXT", 40},       {5, "GNODE", 31},
    {6, "GCOORD", 21},     {7, "GELMNT1", 31},    {8, "GELREF1", 21},    {9, "GELTH", 21},      {10, "GBEAMG", 20},
    {11, "GIORH", 20},     {12, "GUSYI", 20},     {13, "GCHAN", 20},     {14, "GBOX", 20},      {15, "GPIPE", 20},
    {16, "GBARM", 20},     {17, "GTONP", 20},     {18, "MISOSEL", 20},   {19, "MISOPL", 20},    {20, "MISOHL", 20},
    {21, "MISOHNL", 20},   {22, "MISOEML", 20},   {23, "MISOAL", 20},    {24, "MORSMEL", 20},   {25, "MORSSEL", 20},
    {26, "MAXSPR", 20},    {27, "MAXDMP", 20},    {28, "MGSPRNG", 20},   {29, "MGDAMP", 20},    {30, "ADDATA", 21},
    {31, "AMDSTIFF", 3},   {32, "AMDMASS", 3},    {33, "AMDDAMP", 3},    {34, "AMDLOAD", 3},    {35, "AME", 22},
    {36, "BNBCD", 21},     {37, "BLDEP", 51},     {38, "BQDP", 21},      {39, "BNDOF", 21},     {40, "BNTRCOS", 21},
    {41, "BNDISPL", 52},   {42, "BNLOAD", 52},    {43, "BEUSLO", 52},    {45, "BEUVLO", 52},    {46, "BELLO2", 52},
    {47, "BELOAD1", 52},   {48, "BNMASS", 51},    {49, "GELMNT2", 21},   {50, "GGELDES", 0},    {51, "BSELL", 22},
    {52, "CADATA", 0},     {53, "GELINT", 21},    {54, "GCROINT", 21},   {55, "GECCEN", 21},    {56, "GUNIVEC", 21},
    {58, "GLMASS", 20},    {59, "GELSTRP", 21},   {60, "ASTR", 0},       {61, "BGRAV", 51},     {62, "BROT", 20},
    {63, "BEISTE", 52},    {64, "BELFIX", 21},    {65, "BNTEMP", 52},    {66, "BNINCO", 52},    {67, "BNACCLO", 52},
    {68, "MORSSOL", 20},   {69, "MTRSOL", 21},    {70, "MTRMEL", 21},    {71, "MTRSEL", 21},    {72, "BNWALO", 22},
    {73, "BEWALO1", 22},   {74, "BEMASS1", 31},   {75, "ACFD", 20},      {76, "BELLAX", 52},    {77, "BNLOAX", 52},
    {78, "GDOBO", 20},     {79, "GLSEC", 20},     {80, "GIORHR", 20},    {81, "GCHANR", 20},    {82, "GLSECR", 20},
    {83, "MSHGLSP", 20},   {84, "MGLMASS", 20},   {85, "MGLDAMP", 20},   {86, "MGMASS", 20},    {87, "MCNT", 20},
    {88, "AMATRIX", 1},    {90, "GSETMEMB", 3},   {91, "TDNODE", 41},    {92, "TDELEM", 41},    {93, "TDRESREF", 41},
    {94, "TDSERIES", 41},  {95, "TDSUPNAM", 41},  {96, "TDSETNAM", 41},  {97, "TDLOAD", 41},    {98, "TDSECT", 41},
    {99, "TDMATER", 41},   {100, "TSLAYER", 41},  {101, "HIERARCH", 1},  {102, "HSUPTRAN", 1},  {103, "HSUPSTAT", 1},
    {104, "GSLAYER", 21},  {105, "GSLPLATE", 21}, {106, "GSLSTIFF", 21}, {107, "GSEPSPEC", 21}, {108, "GECC", 21},
    {109, "GSLSOLID", 21}, {110, "UNITS", 0},     {111, "BRIGDI", 21},   {112, "BRIGVE", 21},   {113, "BRIGAC", 51},
    {114, "BEDRAG1", 31},  {115, "BNIEQ", 51},    {116, "GPGDOW", 1},    {117, "GPGBOX", 1},    {121, "AMDDISP", 3},
    {122, "AMDACCL", 3},   {123, "AMDVELO", 3},   {124, "AMDFREQ", 1},   {131, "TDSCONC", 41},  {132, "SCONCEPT", 1},
    {133, "SCONMESH", 1},  {134, "SCONPLIS", 1},  {135, "SPROSELE", 1},  {136, "SPROSECT", 1},  {137, "SPROMATR", 1},
    {138, "SPROSEGM", 1},  {139, "SPROHYDR", 1},  {140, "SPROCODE", 1},  {141, "SPROORIE", 1},  {142, "SPROECCE", 1},
    {143, "SPROPILE", 1},  {144, "SPROSOIL", 1},  {151, "RSUMLOAD", 1},  {152, "RSUMREAC", 1},  {153, "RSUMMASS", 0},
    {161, "WDRESREF", 1},  {171, "W1PANPRE", 3},  {172, "W1PANEL", 2},   {173, "W1MOTION", 2},  {174, "W1VELOCI", 2},
    {175, "W1ACCELE", 2},  {181, "RVFATDAM", 2},  {182, "TDFATDAM", 41}, {190, "TSOILPRF", 41}, {191, "RDSOILDI", 2},
    {192, "RVSOILAY", 2},  {193, "RDSOIPRF", 1},  {194, "RVSOILPY", 3},  {195, "RVSOILQZ", 3},  {196, "RVSOILTZ", 3},
    {197, "RVSOILBM", 3},  {198, "RVSOILDM", 3},  {199, "RVSOILBS", 3},  {200, "RDSOIDSP", 1},
};

}  // namespace

// Filled in two passes: first every place gets its number and code 0, then the used entries
// overwrite theirs. Code 0 does not mark an unused place, since CPDATA at place 2 has code 0 as
// well.
std::span<const PredefinedPlace> predefined_places() {
    static const std::array<PredefinedPlace, kPredefinedPlaces> places = [] {
        std::array<PredefinedPlace, kPredefinedPlaces> p{};
        for (int i = 0; i < kPredefinedPlaces; ++i) p[static_cast<std::size_t>(i)] = {i + 1, "", 0};
        // A place must lie in 1 to kPredefinedPlaces, because the index place - 1 is not checked:
        // place 200 goes to the last element, index 199.
        for (const Used& u : kUsed) p[static_cast<std::size_t>(u.place - 1)] = {u.place, u.name, u.code};
        return p;
    }();
    return places;
}

// The order is that of kUsed and the gaps are dropped, so an index here is not a place number:
// BEUVLO has place 45 but index 43.
std::span<const files::PredefinedGroup> predefined_groups() {
    static const std::vector<files::PredefinedGroup> groups = [] {
        std::vector<files::PredefinedGroup> g;
        for (const Used& u : kUsed) g.push_back({u.name, u.code});
        return g;
    }();
    return groups;
}

// A linear search over names padded to 8 characters. Callers must test for a negative result and
// not for zero, because 0 is the code of groups such as UNITS.
int predefined_code(std::string_view name) {
    const std::string k = support::PadBlank(name, 8);
    // A blank name is refused before the search, so it cannot pass for a group.
    if (k == "        ") return -1;
    for (const Used& u : kUsed)
        if (support::PadBlank(u.name, 8) == k) return u.code;
    return -1;
}

}  // namespace kalbro::interface_file
