// The declared range of every bounded number field of the built-in menu, held by the built
// program: the test walks every dialog of the menu (hidden ones through a menu file that offers
// them), and for every field whose entry in the range table has a bound it gives, through
// "kalbro -L" on a small panel of the tests' own, the dialog's command with a value just outside
// each bound (refused with the message naming the field, the value and the rule, exit status 1,
// nothing stored) and one just inside (accepted, exit status 0). Dialogs that need what the panel
// lacks are given on models of their own: a time history, deterministic waves, static result
// cases of external loads, hydrodynamic results read with FILE READ, and a run with long-term
// responses.
//
// The commands: one line per dialog below, a complete command the program accepts, written
// without the dialog's keyword path (the path is built from the menu tree). The test finds the
// field in it by the keywords of the choices that lead to the field and the field's own keyword
// (a Matrix column by the column's place in the first row) and puts its value there. A bounded
// field that no command of its dialog reaches fails the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/body_results_writer.h"
#include "common/one_shell_file.h"
#include "common/program_run.h"
#include "common/results_file_menu.h"
#include "common/time_history_file.h"
#include "environment/table_schemas.h"
#include "fatigue/results/result_tables.h"
#include "tree_test_support.h"
#include "ui/item_tree/builtin_menu.h"
#include "ui/item_tree/field_ranges.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/line_input/field_checks.h"

namespace kalbro::application::program_test {
namespace {

using namespace kalbro::ui;

// The model every session starts from: the small panel transferred, with the objects the
// commands below name.
const std::string kDefinitions =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Small panel' ;\n"
    "CREATE WAVE-STATISTICS NAME SEA TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 0.3 2 8 0.2 4 6 0.2 "
    "4 8 0.3 ) ;\n"
    "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n"
    // A diagram of each kind and input for the changes: the kind of the stored diagram picks the
    // matrix its change fills.
    "CREATE WAVE-STATISTICS NAME SP TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 0.5 2 8 0.5 ) ;\n"
    "CREATE WAVE-STATISTICS NAME SO TYPE SCATTER-DIAGRAM INPUT OCCURENCE SEA-STATES ( 2 6 3 2 8 5 ) ;\n"
    "CREATE WAVE-STATISTICS NAME IP TYPE ISSC-SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 0.5 2 8 0.5 ) ;\n"
    "CREATE WAVE-STATISTICS NAME IO TYPE ISSC-SCATTER-DIAGRAM INPUT OCCURENCE SEA-STATES ( 2 6 3 2 8 5 ) ;\n"
    "CREATE WAVE-STATISTICS NAME NO TYPE NORDENSTROM WEATHER-DATA ( 8 0.5 1 1 3 10 0.5 1 1 3 ) NUMBER-OF-TZ 5 "
    "NUMBER-OF-SD 5 NUMBER-OF-HS 5 MAXIMUM-HS 10 STEEPNESS 1 ;\n"
    "CREATE WAVE-STATISTICS NAME AP TYPE ALL-PARAM-SCATTER INPUT PROBABILITY SEA-STATES ( 2 6 1 2 6 1 0.5 2 8 1 2 8 1 "
    "0.5 ) ;\n"
    "CREATE WAVE-STATISTICS NAME AO TYPE ALL-PARAM-SCATTER INPUT OCCURENCE SEA-STATES ( 2 6 1 2 6 1 3 2 8 1 2 8 1 5 ) "
    ";\n"
    "CREATE SN-CURVE NAME C1 CURVE-TYPE LOGA DESCRIPTION 'c' M0 3 LOGA0 12 LOGN0 7.0 SECOND-SEGMENT "
    "ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME SEA ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 1 ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n"
    "SELECT SET ELEMENT-SET SELECTION-NAME S1 ONLY ALL ;\n"
    "CREATE WAVE-SPECTRUM NAME G1 DESCRIPTION 'd' SPECTRUM-TYPE GENERAL-GAMMA RANGE SINGLE HS 3 TZ 7 L 5 N 4 ;\n"
    "CREATE WAVE-SPECTRUM NAME J1 DESCRIPTION 'd' SPECTRUM-TYPE JONSWAP RANGE SINGLE PARAMETERS HS-TZ HS 4 TZ 8 "
    "GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 ;\n"
    "CREATE WAVE-SPECTRUM NAME P1 DESCRIPTION 'd' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE HS 4 TZ 8 ;\n"
    "CREATE WAVE-SPECTRUM NAME U1 DESCRIPTION 'd' SPECTRUM-TYPE USER-SPECIFIED PAIRS ( 1.0 2.0 0.5 1.0 ) ;\n"
    "CREATE WAVE-SPECTRUM NAME T1 DESCRIPTION 'd' SPECTRUM-TYPE TORSETHAUGEN VERSION FULL RANGE SINGLE HS 4 TP 10 ;\n"
    "CREATE WAVE-SPECTRUM NAME O1 DESCRIPTION 'd' SPECTRUM-TYPE OCHI-HUBBLE RANGE SINGLE HS-SWELL 2 TP-SWELL 12 "
    "SHAPE-SWELL 3 HS-WIND 3 TP-WIND 8 SHAPE-WIND 2 ;\n"
    "CREATE WAVE-SPECTRUM NAME I1 DESCRIPTION 'd' SPECTRUM-TYPE ISSC RANGE SINGLE HS 4 T1 9 ;\n"
    "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n"
    "ASSIGN WAVE-SPREADING-FUNCTION NAME SEA SPREADING-FUNCTION COS2 SEA-STATES ALL ;\n"
    "ASSIGN WAVE-SPECTRUM-SHAPE NAME SEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 SEA-STATES ALL ;\n"
    "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
    // A hotspot run for the added hotspot results, before the element run R1 that stays the last.
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME H0 TEXT 'h' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT NODE NODE 1 "
    "ELEMENT 1 NODE NODE 2 ELEMENT 1 NODE NODE 3 ELEMENT 2 ENTER NODE NODE 7 INCLUDE ;\n"
    "RUN FATIGUE-CHECK NAME HR TEXT 'hotspots' EXECUTE HOTSPOT-FATIGUE-CHECK ;\n"
    "RUN FATIGUE-CHECK NAME R1 TEXT 'check' EXECUTE ELEMENT-FATIGUE-CHECK ;\n";

// The other models, each for the dialogs that need what the panel model M lacks: the commands
// that make it, the menu file they need, the command every session on it starts with (in the
// session that stores nothing as well) and the files a session needs.
struct OtherModel {
    std::string commands;
    std::string menu;  // the menu file of the set-up and of every session; empty: the built-in menu
    std::string start;
    std::vector<std::string> files;
};

// The hydrodynamic results are read as the data set BODY2 (the panel's superelement is the first);
// a model opened again has the panel's data set as its current one.
const std::map<std::string, OtherModel> kOtherModels = {
    // A time-history model: one shell whose steps are a series of ten sine periods.
    {"TH",
     {"FILE OPEN NAME TH FORMAT VQN-DIRECT-ACCESS ;\n"
      "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Time history' ;\n",
      "",
      "",
      {"TH.VQN"}}},
    // Deterministic wave directions: one shell whose real cases are waves of three heights.
    {"DW",
     {"FILE OPEN NAME DW FORMAT VQN-DIRECT-ACCESS ;\n"
      "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Wave heights' ;\n",
      "menu.txt",
      "",
      {"DW.VQN"}}},
    // Static result cases of external load 1 before the wave cases, and a distribution to assign.
    {"EL",
     {"FILE OPEN NAME EXT FORMAT VQN-DIRECT-ACCESS ;\n"
      "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'External loads' ;\n"
      "CREATE LONG-TERM-DISTRIBUTION NAME WB1 TEXT 'w' DISTRIBUTION-TYPE WEIBULL SHAPE-PARAMETER 1.1 ;\n",
      "menu.txt",
      "",
      {"EXT.VQN"}}},
    // A heaving body with the sectional loads of ten sections, a scatter diagram of heading 0, wave
    // spectra SEA1 ... SEA4, the long-term responses of heave and of the sections' forces along X
    // (1), their torsional moments (4) and their moments about Z (6), and the long-term slamming
    // in P1 (P2 has none).
    {"HY",
     {"FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
      "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Small panel' ;\n"
      "CREATE WAVE-STATISTICS NAME NS DESCRIPTION 'North Sea' TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES "
      "( 2 6 0.5 4 8 0.5 ) ;\n"
      "FILE READ PREFIX './' NAME G5 FORMAT VQN-DIRECT-ACCESS ;\n"
      "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME NS ;\n"
      "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 1 ;\n"
      "CREATE SPECIFIC-POINT NAME P1 DESCRIPTION 'Deck' X-COORDINATE 1 Y-COORDINATE 2 Z-COORDINATE 3 ;\n"
      "CREATE SPECIFIC-POINT NAME P2 DESCRIPTION 'Bow' X-COORDINATE 10 Y-COORDINATE 0 Z-COORDINATE 3 ;\n"
      "CREATE WAVE-SPECTRUM NAME SEA DESCRIPTION 'North Sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE FULL-RANGE "
      "MINIMUM-TZ 4 MAXIMUM-TZ 5 INCREMENT 0.4 ;\n"
      "CREATE LONG-TERM-RESPONSE TYPE NO-WEIBULL-FIT VARIABLES ( HEAVE SECL11 SECL14 SECL16 ) WAVE-DIRECTION ( 0 ) "
      ";\n"
      "CREATE LONG-TERM-RESPONSE TYPE SLAMMING POINT P1 SLAMMING-COEFFICIENT 1 THRESHOLD-VELOCITY 0.5 "
      "WAVE-DIRECTION ( 0 ) ;\n",
      "read.mnu",
      "SELECT DATA-SET NAME BODY2 ;\n",
      {"PANEL.VQN", "PANEL.VQU", "PANEL.VQF", "G5.VQN"}}},
    // A heaving body with its exciting forces in all six modes and its body mass.
    {"EM",
     {"FILE READ PREFIX './' NAME G1 FORMAT VQN-DIRECT-ACCESS ;\n",
      "read.mnu",
      "SELECT DATA-SET NAME BODY1 ;\n",
      {"G1.VQN"}}},
    // A run with the long-term responses of two elements' stresses.
    {"LT",
     {"FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
      "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Small panel' ;\n"
      "CREATE WAVE-STATISTICS NAME SEA TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 0.5 4 8 0.5 ) ;\n"
      "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME SEA ;\n"
      "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 1 ;\n"
      "ASSIGN WAVE-SPECTRUM-SHAPE NAME SEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 SEA-STATES ALL "
      ";\n"
      "SELECT ELEMENTS ONLY ALL ;\n"
      "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
      "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
      "SELECT ELEMENTS ONLY GROUP 1 2 1 ;\n"
      "DEFINE LONG-TERM-PROBABILITY ON WEIBULL-FIT 10 ( 2 4 8 ) ;\n"
      "DEFINE LONG-TERM-RETURN-PERIODS ON WEIBULL-FIT ( 100 ) ;\n"
      "DEFINE LONG-TERM-STRESS ON SCF-NO LOCAL STATIC-NO ( SP1 SXX ) ;\n"
      "RUN FATIGUE-CHECK NAME R1 TEXT 'long term' ;\n",
      "",
      "",
      {"PANEL.VQN", "PANEL.VQU", "PANEL.VQF"}}},
};

// The dialogs (or a field of one, by its keyword, or by its choice's and its own) given on
// another model than M, and that model.
const std::map<std::string, std::string> kOnOtherModel = {
    {"DEFINE TIME-DOMAIN-FATIGUE", "TH"},                    // offered for a time-history model only
    {"DEFINE FATIGUE-RESULTS-DUMP NUMBER-OF-BLOCKS", "TH"},  // the range blocks of a time-domain run
    {"ASSIGN INDIVIDUAL-WAVE", "DW"},
    {"ASSIGN LONG-TERM-DISTRIBUTION", "EL"},
    {"CHANGE LONG-TERM-RESPONSE", "HY"},
    {"CHANGE RESPONSE-VARIABLE", "HY"},
    {"CREATE LONG-TERM-RESPONSE", "HY"},
    {"CREATE RESPONSE-VARIABLE", "HY"},
    {"CREATE SHORT-TERM-RESPONSE", "HY"},
    {"CREATE WORKABILITY-ANALYSIS", "HY"},
    {"DISPLAY LONG-TERM-RESPONSE", "HY"},
    {"DISPLAY LONG-TERM-SECTIONAL-FORCE", "HY"},
    {"DISPLAY LONG-TERM-SLAMMING", "HY"},
    {"DISPLAY SECTIONAL-FORCE-DIAGRAM", "HY"},
    {"RUN EQUATION-OF-MOTION", "EM"},
    {"DEFINE FATIGUE-RESULTS-VTF-FILE RETURN-PERIOD YEARS", "LT"},
    {"PRINT FATIGUE-RESULTS-VTF-FILE RETURN-PERIOD YEARS", "LT"},
};

// Dialogs whose command makes an object of a name the command gives (not "{n}"), so that each
// value just inside is given in a session of its own.
const std::map<std::string, std::string> kInsideAlone = {
    {"CREATE LONG-TERM-RESPONSE", "the long-term slamming of point P2: a second one is refused"},
};

// The commands of the dialogs, by the dialog's keyword path. "{n}" stands for a name new to the
// model (each command that creates an object gets its own; a full range of spectra adds its
// numbers to it).
const std::map<std::string, std::vector<std::string>> kCommands = {
    {"ASSIGN EARTHQUAKE-SPECTRUM", {"DIRECTION Z NAME EQS1 SCALE 1.5 ;"}},
    {"ASSIGN FATIGUE-ELEMENT K-FACTORS",
     {"ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 KANGULAR 1.0 KLATERAL 1.0 ;"}},
    {"ASSIGN FATIGUE-ELEMENT STRESS-TYPE-K-FACTORS",
     {"ELEMENT-NAME ALL AXIAL-KGEOMETRIC 1 AXIAL-KWELD 1 AXIAL-KECCENTRICITY 1 AXIAL-KANGULAR 1 AXIAL-KLATERAL 1 "
      "BENDING-KGEOMETRIC 1 BENDING-KWELD 1 BENDING-KECCENTRICITY 1 BENDING-KANGULAR 1 BENDING-KLATERAL 1 "
      "SHEAR-KGEOMETRIC 1 SHEAR-KWELD 1 SHEAR-KECCENTRICITY 1 SHEAR-KANGULAR 1 SHEAR-KLATERAL 1 ;"}},
    {"ASSIGN THICKNESS-CORRECTION",
     {"NAME C1 CORRECTION STANDARD-T-CURVE REFERENCE-THICKNESS 25 ;",
      "NAME C1 CORRECTION ARBITRARY REFERENCE-THICKNESS 25 CUTOFF-THICKNESS 25 EXPONENT 0.25 ;"}},
    {"ASSIGN WAVE-DIRECTION-PROBABILITY", {"DIRECTION 0 PROBABILITY 1 ;"}},
    {"ASSIGN WAVE-SPECTRUM-SHAPE",
     {"NAME SEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 SEA-STATES ALL ;",
      "NAME SEA SPECTRUM-TYPE GENERAL-GAMMA L-FACTOR 5 N-FACTOR 4 SEA-STATES ALL ;"}},
    {"CHANGE WAVE-SPREADING-FUNCTION",
     {"NAME COS2 TYPE COSINE-POWER POWER 4 ;", "NAME COS2 TYPE USER-DEFINED FUNCTION ( -45 0.5 0 1 45 0.5 ) ;"}},
    {"CREATE SN-CURVE",
     {"NAME {n} CURVE-TYPE USER DESCRIPTION 'c' M0 3 S0 100 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND LOGN1 30 ;",
      "NAME {n} CURVE-TYPE USER DESCRIPTION 'c' M0 3 S0 100 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT HORISONTAL-TAIL LOGN1 8 ;",
      "NAME {n} CURVE-TYPE USER DESCRIPTION 'c' M0 3 S0 100 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ARBITRARY-TAIL LOGN1 8 M2 5 ;",
      "NAME {n} CURVE-TYPE LOGA DESCRIPTION 'c' M0 3 LOGA0 12 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND LOGN1 30 ;",
      "NAME {n} CURVE-TYPE LOGA DESCRIPTION 'c' M0 3 LOGA0 12 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT HORISONTAL-TAIL LOGN1 8 ;",
      "NAME {n} CURVE-TYPE LOGA DESCRIPTION 'c' M0 3 LOGA0 12 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ARBITRARY-TAIL LOGN1 8 M2 5 ;",
      "NAME {n} CURVE-TYPE STOCHASTIC DESCRIPTION 'c' M0 3 LOGK0 12 SD-LOGK0 0.2 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND LOGN1 30 ;",
      "NAME {n} CURVE-TYPE STOCHASTIC DESCRIPTION 'c' M0 3 LOGK0 12 SD-LOGK0 0.2 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT HORISONTAL-TAIL LOGN1 8 ;",
      "NAME {n} CURVE-TYPE STOCHASTIC DESCRIPTION 'c' M0 3 LOGK0 12 SD-LOGK0 0.2 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ARBITRARY-TAIL LOGN1 8 M2 5 ;"}},
    {"CHANGE SN-CURVE",
     {"NAME C1 CURVE-TYPE USER DESCRIPTION 'c' M0 3 S0 100 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND LOGN1 30 ;",
      "NAME C1 CURVE-TYPE USER DESCRIPTION 'c' M0 3 S0 100 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT HORISONTAL-TAIL LOGN1 8 ;",
      "NAME C1 CURVE-TYPE USER DESCRIPTION 'c' M0 3 S0 100 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ARBITRARY-TAIL LOGN1 8 M2 5 ;",
      "NAME C1 CURVE-TYPE LOGA DESCRIPTION 'c' M0 3 LOGA0 12 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND LOGN1 30 ;",
      "NAME C1 CURVE-TYPE LOGA DESCRIPTION 'c' M0 3 LOGA0 12 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT HORISONTAL-TAIL LOGN1 8 ;",
      "NAME C1 CURVE-TYPE LOGA DESCRIPTION 'c' M0 3 LOGA0 12 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ARBITRARY-TAIL LOGN1 8 M2 5 ;",
      "NAME C1 CURVE-TYPE STOCHASTIC DESCRIPTION 'c' M0 3 LOGK0 12 SD-LOGK0 0.2 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND LOGN1 30 ;",
      "NAME C1 CURVE-TYPE STOCHASTIC DESCRIPTION 'c' M0 3 LOGK0 12 SD-LOGK0 0.2 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT HORISONTAL-TAIL LOGN1 8 ;",
      "NAME C1 CURVE-TYPE STOCHASTIC DESCRIPTION 'c' M0 3 LOGK0 12 SD-LOGK0 0.2 LOGN0 7 "
      "SECOND-SEGMENT ARBITRARY-TAIL M1 5 THIRD-SEGMENT ARBITRARY-TAIL LOGN1 8 M2 5 ;"}},
    {"CREATE WAVE-STATISTICS",
     {"NAME {n} TYPE NORDENSTROM WEATHER-DATA ( 8 0.5 1 1 3 10 0.5 1 1 3 ) NUMBER-OF-TZ 5 NUMBER-OF-SD 5 "
      "NUMBER-OF-HS 5 MAXIMUM-HS 10 STEEPNESS 1 ;",
      "NAME {n} TYPE SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 0.5 2 8 0.5 ) ;",
      "NAME {n} TYPE SCATTER-DIAGRAM INPUT OCCURENCE SEA-STATES ( 2 6 3 2 8 5 ) ;",
      "NAME {n} TYPE ISSC-SCATTER-DIAGRAM INPUT PROBABILITY SEA-STATES ( 2 6 0.5 2 8 0.5 ) ;",
      "NAME {n} TYPE ISSC-SCATTER-DIAGRAM INPUT OCCURENCE SEA-STATES ( 2 6 3 2 8 5 ) ;",
      "NAME {n} TYPE HS-TP-SCATTER INPUT PROBABILITY SEA-STATES ( 2 6 0.5 2 8 0.5 ) ;",
      "NAME {n} TYPE HS-TP-SCATTER INPUT OCCURENCE SEA-STATES ( 2 6 3 2 8 5 ) ;",
      "NAME {n} TYPE ALL-PARAM-SCATTER INPUT PROBABILITY SEA-STATES ( 2 6 1 2 6 1 0.5 2 8 1 2 8 1 0.5 ) ;",
      "NAME {n} TYPE ALL-PARAM-SCATTER INPUT OCCURENCE SEA-STATES ( 2 6 1 2 6 1 3 2 8 1 2 8 1 5 ) ;"}},
    {"CHANGE WAVE-STATISTICS",
     {"NAME SP [SCATTER-DIAGRAM] SEA-STATES ( 2 6 0.5 2 8 0.5 ) ;",
      "NAME SO [SCATTER-DIAGRAM] [SEA-STATES] SEA-STATES ( 2 6 3 2 8 5 ) ;",
      "NAME IP [ISSC-SCATTER-DIAGRAM] SEA-STATES ( 2 6 0.5 2 8 0.5 ) ;",
      "NAME IO [ISSC-SCATTER-DIAGRAM] [SEA-STATES] SEA-STATES ( 2 6 3 2 8 5 ) ;",
      "NAME NO [NORDENSTROM] WEATHER-DATA ( 8 0.5 1 1 3 ) NUMBER-OF-TZ 5 NUMBER-OF-SD 5 NUMBER-OF-HS 5 MAXIMUM-HS 10 STEEPNESS 1 ;",
      "NAME AP [ALL-PARAM-SCATTER] SEA-STATES ( 2 6 1 2 6 1 0.5 2 8 1 2 8 1 0.5 ) ;",
      "NAME AO [ALL-PARAM-SCATTER] [SEA-STATES] SEA-STATES ( 2 6 1 2 6 1 3 2 8 1 2 8 1 5 ) ;"}},
    {"CREATE WAVE-SPREADING-FUNCTION",
     {"NAME {n} TYPE COSINE-POWER POWER 2 ;", "NAME {n} TYPE USER-DEFINED FUNCTION ( -45 0.5 0 1 45 0.5 ) ;"}},
    {"CREATE WELD-NORMAL-LINE",
     {"NAME {n} TEXT 'w' POINTS NODES NODE-ONE 2 NODE-TWO 3 SECTOR-ANGLE 30 INCLUDE ;",
      "NAME {n} TEXT 'w' POINTS COORDINATES POINT-ONE-X 0 POINT-ONE-Y 0 POINT-ONE-Z 0 POINT-TWO-X 0.6 POINT-TWO-Y 0 "
      "POINT-TWO-Z 0 REFERENCE-SYSTEM CURRENT-SUPERELEMENT SECTOR-ANGLE 30 INCLUDE ;"}},
    {"CREATE WAVE-SPECTRUM",
     {"NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE GENERAL-GAMMA RANGE FULL-RANGE MINIMUM-TZ 4 MAXIMUM-TZ 4 INCREMENT 0.5 L 5 N 4 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE GENERAL-GAMMA RANGE SCATTER-DIAGRAM WAVE-STATISTICS SEA L 5 N 4 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE GENERAL-GAMMA RANGE SINGLE HS 3 TZ 7 L 5 N 4 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE JONSWAP RANGE FULL-RANGE PARAMETERS HS-TZ MINIMUM-TZ 4 MAXIMUM-TZ 4 INCREMENT 0.5 GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE JONSWAP RANGE FULL-RANGE PARAMETERS ALPHA-OMEGAP MINIMUM-OMEGAP 0.5 MAXIMUM-OMEGAP 0.5 INCREMENT 0.5 GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE JONSWAP RANGE SCATTER-DIAGRAM WAVE-STATISTICS SEA GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE JONSWAP RANGE SINGLE PARAMETERS HS-TZ HS 4 TZ 8 GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE JONSWAP RANGE SINGLE PARAMETERS ALPHA-OMEGAP ALPHA 0.01 OMEGAP 0.8 GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE FULL-RANGE MINIMUM-TZ 4 MAXIMUM-TZ 4 INCREMENT 0.5 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE HS 4 TZ 8 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE USER-SPECIFIED PAIRS ( 1.0 2.0 0.5 1.0 ) ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE 2D-USER-SPECIFIED ROWS ( 90 1.0 2.0 0 1.0 2.0 0 0.5 1.0 90 0.5 1.0 ) ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE TORSETHAUGEN VERSION FULL RANGE FULL-RANGE MINIMUM-TP 8 MAXIMUM-TP 8 INCREMENT 1 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE TORSETHAUGEN VERSION FULL RANGE SINGLE HS 4 TP 10 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE OCHI-HUBBLE RANGE SINGLE HS-SWELL 2 TP-SWELL 12 SHAPE-SWELL 3 HS-WIND 3 TP-WIND 8 SHAPE-WIND 2 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE ISSC RANGE FULL-RANGE MINIMUM-T1 8 MAXIMUM-T1 8 INCREMENT 1 ;",
      "NAME {n} DESCRIPTION 'd' SPECTRUM-TYPE ISSC RANGE SINGLE HS 4 T1 9 ;"}},
    {"CHANGE WAVE-SPECTRUM",
     {"NAME G1 DESCRIPTION 'e' SPECTRUM-TYPE GENERAL-GAMMA HS 3 TZ 7 L 5 N 4 ;",
      "NAME J1 DESCRIPTION 'e' SPECTRUM-TYPE JONSWAP HS 4 TZ 8 GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 ALPHA 0.01 OMEGAP 0.8 GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 ;",
      "NAME P1 DESCRIPTION 'e' SPECTRUM-TYPE PIERSON-MOSKOWITZ HS 4 TZ 8 ;",
      "NAME U1 DESCRIPTION 'e' SPECTRUM-TYPE USER-SPECIFIED PAIRS ( 1.0 2.0 0.5 1.0 ) ;",
      "NAME T1 DESCRIPTION 'e' SPECTRUM-TYPE TORSETHAUGEN HS 4 TP 10 ;",
      "NAME O1 DESCRIPTION 'e' SPECTRUM-TYPE OCHI-HUBBLE HS-SWELL 2 TP-SWELL 12 SHAPE-SWELL 3 HS-WIND 3 TP-WIND 8 SHAPE-WIND 2 ;",
      "NAME I1 DESCRIPTION 'e' SPECTRUM-TYPE ISSC HS 4 T1 9 ;"}},
    {"CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK",
     {"NAME {n} TEXT 'h' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT NODE NODE 1 ELEMENT 1 [INTERPOLATION-POINT-T/2] NODE NODE 2 ELEMENT 1 "
      "[INTERPOLATION-POINT-3T/2] NODE NODE 3 ELEMENT 2 [AUXILIARY-POINT] ENTER [INPUT] NODE NODE 7 INCLUDE ;",
      "NAME {n} TEXT 'h' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT COORDINATES ELEMENT 1 X 0.1 Y 0.2 Z 0 [INTERPOLATION-POINT-T/2] COORDINATES ELEMENT 1 "
      "X 0.2 Y 0.2 Z 0 [INTERPOLATION-POINT-3T/2] COORDINATES ELEMENT 1 X 0.3 Y 0.2 Z 0 SKIP INCLUDE ;",
      "NAME {n} TEXT 'h' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT ELEMENT-COORDINATES ELEMENT 1 XI 0 ETA 0 ZETA 0 [INTERPOLATION-POINT-T/2] "
      "ELEMENT-COORDINATES ELEMENT 1 XI 0.1 ETA 0 ZETA 0 [INTERPOLATION-POINT-3T/2] ELEMENT-COORDINATES ELEMENT 1 "
      "XI 0.2 ETA 0 ZETA 0 SKIP INCLUDE ;"}},
    {"CREATE EARTHQUAKE-DAMPING-FUNCTION",
     {"NAME {n} TYPE CONSTANT COEFFICIENT 0.05 ;", "NAME {n} TYPE FREQUENCY-DEPENDENT FUNCTION ( 1 0.05 2 0.06 ) ;"}},
    {"CREATE EARTHQUAKE-SPECTRUM", {"NAME {n} TYPE ACCELERATION SPECTRUM ( 1 0.5 2 0.7 ) ;"}},
    {"CREATE LONG-TERM-DISTRIBUTION",
     {"NAME {n} TEXT 'w' DISTRIBUTION-TYPE WEIBULL SHAPE-PARAMETER 1.1 ;",
      "NAME {n} TEXT 'h' DISTRIBUTION-TYPE HISTOGRAM HISTOGRAM ( 0 1 2 0.8 6 0.2 ) ;"}},
    {"CREATE SPEED-REDUCTION-CURVE", {"NAME {n} DESCRIPTION 'd' PAIRS ( 1 0.1 3 0.2 ) ;"}},
    {"SET GRAPH LINE-OPTIONS",
     {"MARKER MARKER-SIZE 1 LINE-NUMBER 1 LINE-TYPE SOLID MARKER-LINE-NUMBER 1 MARKER-TYPE STAR ;"}},
    {"DISPLAY PRESENTATION", {"RESOLUTION 1 ;"}},
    {"SET GRAPH HISTOGRAM", {"COLOUR 1 HOLLOW ;"}},
    {"SET PRINT", {"SCREEN LANDSCAPE [LINES-PER-PAGE] 60 [LINES-PER-SCREEN] 24 '/tmp/' 'RUN1' ;"}},
    {"DEFINE FATIGUE-RESULTS-VTF-FILE",
     {"VTF-FILE YES FILE-NAME 'v.vtf' FILE-STATUS NEW RESULTS ELEMENT-FATIGUE-POINT-RESULTS POINT-RESULTS ACCUMULATED-DAMAGE ACCUMULATED-DAMAGE-PARAMETER FATIGUE-LIFE POINT-LIFE-UPPER-LEVEL 100 ELEMENT-PARAMETER FATIGUE-LIFE LIFE-UPPER-LEVEL 100 ;",
      "VTF-FILE YES FILE-NAME 'v.vtf' FILE-STATUS NEW RESULTS ELEMENT-FATIGUE-POINT-RESULTS POINT-RESULTS PART-DAMAGE PART-DAMAGE-OF WAVE-DIRECTION DIRECTION 0 DIRECTION-PARAMETER PRINCIPAL-STRESS FREQUENCY 0.5 ELEMENT-PARAMETER MAX-USAGE-FACTOR ;",
      "VTF-FILE YES FILE-NAME 'v.vtf' FILE-STATUS NEW RESULTS ELEMENT-FATIGUE-POINT-RESULTS POINT-RESULTS PART-DAMAGE PART-DAMAGE-OF SEA-STATE SEA-STATE-DIRECTION 0 SEA-STATE-NUMBER 1 SEA-STATE-PARAMETER USAGE-FACTOR ELEMENT-PARAMETER MAX-USAGE-FACTOR ;",
      "VTF-FILE YES FILE-NAME 'l.vtf' FILE-STATUS NEW RESULTS LONG-TERM-RESPONSE LONG-TERM-RESULTS ELEMENT-RESULTS LONG-TERM-INPUT RETURN-PERIOD YEARS 100 STRESS-COMPONENTS ( SP1 ) WAVE-DIRECTIONS ( ALL ) PARAMETERS ( 'Return Period' ) ;",
      "VTF-FILE YES FILE-NAME 'l.vtf' FILE-STATUS NEW RESULTS LONG-TERM-RESPONSE LONG-TERM-RESULTS ELEMENT-FATIGUE-POINT-RESULTS LONG-TERM-INPUT RETURN-PERIOD YEARS 100 STRESS-COMPONENTS ( SP1 ) WAVE-DIRECTIONS ( ALL ) PARAMETERS ( 'Return Period' ) ;"}},
    {"PRINT FATIGUE-RESULTS-VTF-FILE",
     {"RUN-NAME ( R1 ) FILE-NAME 'p.vtf' FILE-STATUS NEW RESULTS ELEMENT-FATIGUE-POINT-RESULTS POINT-RESULTS ACCUMULATED-DAMAGE ACCUMULATED-DAMAGE-PARAMETER FATIGUE-LIFE POINT-LIFE-UPPER-LEVEL 100 ELEMENT-PARAMETER FATIGUE-LIFE LIFE-UPPER-LEVEL 100 ;",
      "RUN-NAME ( R1 ) FILE-NAME 'p.vtf' FILE-STATUS NEW RESULTS ELEMENT-FATIGUE-POINT-RESULTS POINT-RESULTS PART-DAMAGE PART-DAMAGE-OF WAVE-DIRECTION DIRECTION 0 DIRECTION-PARAMETER PRINCIPAL-STRESS FREQUENCY 0.5 ELEMENT-PARAMETER MAX-USAGE-FACTOR ;",
      "RUN-NAME ( R1 ) FILE-NAME 'p.vtf' FILE-STATUS NEW RESULTS ELEMENT-FATIGUE-POINT-RESULTS POINT-RESULTS PART-DAMAGE PART-DAMAGE-OF SEA-STATE SEA-STATE-DIRECTION 0 SEA-STATE-NUMBER 1 SEA-STATE-PARAMETER USAGE-FACTOR ELEMENT-PARAMETER MAX-USAGE-FACTOR ;", "RUN-NAME ( R1 ) FILE-NAME 'q.vtf' FILE-STATUS NEW RESULTS LONG-TERM-RESPONSE LONG-TERM-RESULTS ELEMENT-RESULTS LONG-TERM-INPUT RETURN-PERIOD YEARS 100 STRESS-COMPONENTS ( SP1 ) WAVE-DIRECTIONS ( ALL ) PARAMETERS ( 'Return Period' ) ;", "RUN-NAME ( R1 ) FILE-NAME 'q.vtf' FILE-STATUS NEW RESULTS LONG-TERM-RESPONSE LONG-TERM-RESULTS ELEMENT-FATIGUE-POINT-RESULTS LONG-TERM-INPUT RETURN-PERIOD YEARS 100 STRESS-COMPONENTS ( SP1 ) WAVE-DIRECTIONS ( ALL ) PARAMETERS ( 'Return Period' ) ;"}},
    {"ASSIGN INDIVIDUAL-WAVE", {"DIRECTION 0 DISTRIBUTION LINEAR TOTAL 1E8 ;"}},
    {"ASSIGN LONG-TERM-DISTRIBUTION",
     {"EXTERNAL-LOAD 1 FATIGUE-LOAD A_X DISTRIBUTION WB1 [TOTAL-CYCLES-(LOG-SCALE)] 8.0 ;"}},
    {"CHANGE RESPONSE-VARIABLE",
     {"TYPE VALUES NAME SECL22 DESCRIPTION 'typed' FROUDE-NUMBER 0 WAVE-DIRECTION 0 VALUES ( 0.5 1 2 1.0 3 4 ) ;"}},
    {"CHANGE LONG-TERM-RESPONSE",
     {"TYPE SLAMMING POINT P1 SLAMMING-COEFFICIENT 1 THRESHOLD-VELOCITY 0.5 WAVE-DIRECTION ( 0 ) ;"}},
    {"CREATE LONG-TERM-RESPONSE",
     {"TYPE SLAMMING POINT P2 SLAMMING-COEFFICIENT 1 THRESHOLD-VELOCITY 0.5 WAVE-DIRECTION ( 0 ) ;"}},
    {"CREATE SHORT-TERM-RESPONSE",
     {"RESPONSE-VARIABLE ( HEAVE ) WAVE-DIRECTION ( 0 ) SPECTRUM-PREFIX SEA FIRST-SPECTRUM 1 LAST-SPECTRUM 3 "
      "SPREADING-FUNCTION NONE ;"}},
    {"CREATE RESPONSE-VARIABLE",
     {"NAME {n} DESCRIPTION 'u' VARIABLE-TYPE USER-SPECIFIED SPEED-OPTION ZERO-SPEED WATER-DEPTH 0 "
      "VALUES ( 0 0.5 1 0 0 1.0 2 0 ) ;",
      "NAME {n} DESCRIPTION 'u' VARIABLE-TYPE USER-SPECIFIED SPEED-OPTION SPEED-INCLUDED DEPTH 100 "
      "ROWS ( 0 0 0.5 7 8 0 0 1.0 1 2 ) ;"}},
    {"CREATE WORKABILITY-ANALYSIS",
     {"NAME {n} DESCRIPTION 'w' RESPONSES ( HEAVE ) LEVELS ( 1.5 ) WAVE-DIRECTION ( 0 ) ;"}},
    {"DISPLAY LONG-TERM-RESPONSE",
     {"NAME ( HEAVE ) WAVE-DIRECTION ( 0 ) ABSCISSA WAVE-DIRECTION PROBABILITY-LEVEL 2 ;"}},
    {"DISPLAY LONG-TERM-SLAMMING", {"NAME ( P1 ) WAVE-DIRECTION ( 0 ) ABSCISSA WAVE-DIRECTION PROBABILITY-LEVEL 2 ;"}},
    {"DISPLAY LONG-TERM-SECTIONAL-FORCE",
     {"DEGREE-OF-FREEDOM 4 PROBABILITY-LEVEL 2 WAVE-DIRECTION ( 0 ) LOWEST-SECTION 1 HIGHEST-SECTION 1 ;"}},
    {"DISPLAY SECTIONAL-FORCE-DIAGRAM",
     {"DEGREE-OF-FREEDOM 4 WAVE-DIRECTION 0 FREQUENCIES ( 0.5 ) LOWEST-SECTION 1 HIGHEST-SECTION 1 ;"}},
    {"DISPLAY STRESS-TRANSFER-FUNCTION",
     {"VTF-FILE-NAME 's' FILE-STATUS NEW ABSCISSA-OF-TRANSFER-FUNCTION FREQUENCY ORIGIN-FOR-STRESSES ELEMENT "
      "ELEMENT-NUMBER 3 POSITION SURFACE REFERENCE LOCAL STRESS-POINT ( 1 2 ) STRESS-COMPONENT ( SxxRe ) "
      "WAVE-DIRECTION ( 0 ) ;",
      "VTF-FILE-NAME 's' FILE-STATUS NEW ABSCISSA-OF-TRANSFER-FUNCTION FREQUENCY ORIGIN-FOR-STRESSES ELEMENT "
      "ELEMENT-NUMBER 3 POSITION SURFACE REFERENCE GLOBAL STRESS-POINT ( 1 2 ) STRESS-COMPONENT ( SxxRe ) "
      "WAVE-DIRECTION ( 0 ) ;",
      "VTF-FILE-NAME 's' FILE-STATUS NEW ABSCISSA-OF-TRANSFER-FUNCTION FREQUENCY ORIGIN-FOR-STRESSES VQN-FILE "
      "ELEMENT-NUMBER 3 STRESS-POINT ( 1 2 ) STRESS-COMPONENT ( SxxRe ) WAVE-DIRECTION ( 0 ) ;"}},
    {"RUN EQUATION-OF-MOTION", {"WAVE-DIRECTION ( 0 ) FREQUENCIES SPECIFIED-FREQUENCY VALUES ( 0.5 ) ;"}},
    {"DEFINE FATIGUE-RESULTS-DUMP",
     {"DUMP-NAME D1 EXCEEDENCE-PROBABILITY ON EXCEEDENCE-LEVELS 10 STRESS-RANGE-DISTRIBUTION ON STRESS-LEVELS 10 ;",
      "DUMP-NAME D1 TIME-DAMAGE ON RANGE-BLOCKS ON NUMBER-OF-BLOCKS 10 ;"}},
    {"DEFINE TIME-DOMAIN-FATIGUE",
     {"FATIGUE-EXPOSURE-TIME UNIT-TIME USER-TIME 1 TIME-RANGE-START 0 TIME-RANGE-END 19.9 TIME-STEP-INTERVAL 1 "
      "THRESHOLD-STRESS-RANGE 0 ;"}},
    {"PRINT ADD-RUN-FATIGUES",
     {"SELECT-FATIGUE-CHECK-TYPE ELEMENT SELECT-RUNS ( R1 ) RUN-FACTOR ( 1 ) DESIGN-FATIGUE-LIFE-OF-ADDED-FATIGUES 20 ;",
      "SELECT-FATIGUE-CHECK-TYPE HOTSPOT SELECT-RUNS ( HR ) RUN-FACTOR ( 1 ) DESIGN-FATIGUE-LIFE-OF-ADDED-RESULTS 20 ;"}},
    {"DEFINE CONSTANTS",
     {"GRAVITY 9.81 WATER-DENSITY 1025 HS-TOLERANCE 0.01 TZ-TOLERANCE 0.01 FREQUENCY-TOLERANCE 0.001 ;"}},
    {"DEFINE FATIGUE-CONSTANTS",
     {"FATIGUE-LIFE 25 FATIGUE-EXPOSURE 1 SAFETY-FACTOR 1 GLOBAL-FPD 1 FABRICATION-TOLERANCE 0 MARSHALL-FACTOR 1 "
      "CHORD-FIXITY-PARAMETER 0.7 BENDING-SCF-IPB 1 BENDING-SCF-OPB 1 MINIMUM-SCF-AXIAL 1 MINIMUM-SCF-IPB 1 "
      "MINIMUM-SCF-OPB 1 MINIMUM-CONE-SCF 1 GLOBAL-SCF-AXIAL 1 GLOBAL-SCF-IPB 1 GLOBAL-SCF-OPB 1 ;"}},
    {"DEFINE FATIGUE-RAINFLOW-COUNTING", {"RAINFLOW-COUNTING ON TIME-STEP 0.1 STEP-EXPONENT 1 SEED 1 ;"}},
    {"DEFINE FREQUENCY-RANGE", {"LOWER-FREQUENCY 0.1 UPPER-FREQUENCY 3.5 ;"}},
    {"DEFINE LONG-TERM-PROBABILITY", {"PROBABILITY-LEVELS ON EXCEEDANCE-LEVELS 10 EXPONENTS ( 2 ) ;"}},
    {"DEFINE LONG-TERM-RETURN-PERIODS", {"RETURN-PERIODS ON PERIODS ( 100 ) ;"}},
    {"DEFINE PRESENTATION", {"CONTOUR-STEP 0.5 ;"}},
    {"DEFINE PROBABILITY-LEVELS", {"LEVELS ( 3 4 0 6 ) ;"}},
    {"DEFINE RETURN-PERIODS", {"PERIODS ( 1 10 100 1000 10000 ) ;"}},
    {"DEFINE SBM-DEFAULT-PARAMETERS", {"DEFAULT-WEIBULL-SHAPE-PARAMETER 1 DEFAULT-WEIBULL-NUMBER-OF-CYCLES 8 ;"}},
    {"DEFINE SBM-NUMBER-OF-STRESS-BLOCKS", {"NUMBER-OF-STRESS-BLOCKS 20 ;"}},
    {"DEFINE SHELL-FATIGUE",
     {"FATIGUE-LIFE 20 FAILURE-CRITERION 1 FATIGUE-EXPOSURE 1 EXCEEDANCE-LEVELS 10 SAFETY-FACTOR 1 GLOBAL-FPD 1 KG 1 "
      "KW 1 KTE 1 KTA 1 KN 1 UNIT-LENGTH-FACTOR 1 STRESS-SCALING 1 ;"}},
    {"DEFINE STATIC-LOAD-CASE", {"STATIC-LOAD-CASE ON LOAD-CASE 1 ;"}},
    {"DISPLAY WAVE-SPREADING-FUNCTION", {"NAME COS2 SPACING 10 ;"}},
    {"PRINT WAVE-SPREADING-FUNCTION", {"NAME COS2 SPACING 10 ;"}},
    {"SELECT ELEMENTS",
     {"ONLY GROUP FIRST 1 LAST 20 STEP 1 ;", "ONLY PLANE NODE-1 1 NODE-2 5 NODE-3 21 TOLERANCE 1.0 ;"}},
    {"SELECT SET ELEMENT-SET",
     {"SELECTION-NAME S1 ONLY GROUP FIRST 1 LAST 20 STEP 1 ;",
      "SELECTION-NAME S1 ONLY PLANE NODE-1 1 NODE-2 5 NODE-3 21 TOLERANCE 1.0 ;"}},
    {"SET DRAWING", {"SIZE-IN-MM 3 SIZE-FACTOR 1 ;"}},
};

// Dialogs whose fields line mode cannot set at all, with the reason.
const std::map<std::string, std::string> kNoLineMode = {};

// Dialogs (or a field of one, by its keyword, or by its choice's and its own) whose command refuses a value just inside a
// field's lower bound by a rule of its own, with the rule: the value just outside is still
// refused by the field check.
const std::map<std::string, std::string> kLowRefusedByCommand = {
    {"DISPLAY WAVE-SPREADING-FUNCTION", "the graph draws at most 180 points: a spacing must be > 0.50279"},
    {"CREATE SN-CURVE M1", "the slopes of the segments rise: m1 > m0 (and m0 >= 1)"},
    {"CREATE SN-CURVE M2", "the slopes of the segments rise: m2 > m1 (and m1 > 1)"},
    {"CHANGE SN-CURVE M1", "the slopes of the segments rise: m1 > m0 (and m0 >= 1)"},
    {"CHANGE SN-CURVE M2", "the slopes of the segments rise: m2 > m1 (and m1 > 1)"},
    {"CREATE WAVE-SPECTRUM MAXIMUM-TZ", "a range ends at or above its start: the maximum >= the minimum"},
    {"CREATE WAVE-SPECTRUM MAXIMUM-OMEGAP", "a range ends at or above its start: the maximum >= the minimum"},
    {"CREATE WAVE-SPECTRUM MAXIMUM-TP", "a range ends at or above its start: the maximum >= the minimum"},
    {"CREATE WAVE-SPECTRUM MAXIMUM-T1", "a range ends at or above its start: the maximum >= the minimum"},
    {"CREATE WAVE-SPECTRUM N",
     "the gamma functions of (L - 1) / N and (L - 3) / N must be finite: \"The spectrum parameters are not valid.\""},
    {"CHANGE WAVE-SPECTRUM N",
     "the gamma functions of (L - 1) / N and (L - 3) / N must be finite: \"The spectrum parameters are not valid.\""},
    {"CREATE WAVE-SPECTRUM TORSETHAUGEN HS",
     "the Torsethaugen spectrum is scaled by Hs: \"The spectrum parameters are not valid.\""},
    {"CHANGE WAVE-SPECTRUM TORSETHAUGEN HS",
     "the Torsethaugen spectrum is scaled by Hs: \"The spectrum parameters are not valid.\""},
    {"CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK ELEMENT",
     "element 0 has the element that holds the point looked for and named: \"Enter element and re-enter input.\""},
    {"CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK INTERPOLATION-POINT-T/2 NODE",
     "node 1 is the hotspot's own node in the command: the points must lie apart on a line"},
    {"CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK INTERPOLATION-POINT-3T/2 NODE",
     "node 1 is the hotspot's own node in the command: the points must lie apart on a line"},
    {"DEFINE FATIGUE-RESULTS-VTF-FILE PRINCIPAL-STRESS FREQUENCY",
     "the frequency must be one of the results' frequencies"},
    {"PRINT FATIGUE-RESULTS-VTF-FILE PRINCIPAL-STRESS FREQUENCY",
     "the frequency must be one of the results' frequencies"},
    {"CREATE SN-CURVE LOGN1", "the third segment starts after the first: logN1 > logN0 (and logN0 >= 1)"},
    {"DISPLAY STRESS-TRANSFER-FUNCTION ELEMENT-NUMBER",
     "element 0 is no element of the model: \"Input element number 0 is illegal.\""},
    {"DISPLAY LONG-TERM-RESPONSE PROBABILITY-LEVEL",
     "the level 10**0 = 1 is exceeded by every response: \"No long term response is displayed\""},
    {"DISPLAY LONG-TERM-SLAMMING PROBABILITY-LEVEL",
     "the level 10**0 = 1 is exceeded by every response: \"No long term response is displayed\""},
    {"DISPLAY LONG-TERM-SECTIONAL-FORCE PROBABILITY-LEVEL",
     "the level 10**0 = 1 is exceeded by every response: \"No long term response is displayed\""},
    {"DISPLAY SECTIONAL-FORCE-DIAGRAM FREQUENCIES",
     "a frequency of the body's transfer functions (0.1 to 2 rad/s): \"No Sectional force diagram is displayed\""},
    {"RUN EQUATION-OF-MOTION VALUES",
     "a frequency within the exciting forces' (0.1 to 2 rad/s): \"... is outside the frequency range of the "
     "excitation forces\""},
    {"CHANGE SN-CURVE LOGN1", "the third segment starts after the first: logN1 > logN0 (and logN0 >= 1)"},
};

// The same for a value just inside a field's upper bound.
const std::map<std::string, std::string> kHighRefusedByCommand = {
    {"CREATE WAVE-SPECTRUM TORSETHAUGEN HS",
     "the Torsethaugen spectrum holds for seas of Hs up to a steepness of its Tp"},
    {"CHANGE WAVE-SPECTRUM TORSETHAUGEN HS",
     "the Torsethaugen spectrum holds for seas of Hs up to a steepness of its Tp"},
};

// The setting a refused command of the dialog leaves changed, by its key: the result display
// claims the display origin for every request, a failed one too, so that a refresh redraws
// that display. Every other record is still compared.
const std::map<std::string, std::string> kLeftOverSetting = {
    {"DISPLAY PRESENTATION", "KEY='DISPLAY ORIGIN'"},
    {"DISPLAY STRESS-TRANSFER-FUNCTION", "KEY='DISPLAY ORIGIN'"},
};

// Dialogs that have bounded fields no command below reaches yet: those fields are checked by
// FieldRanges.TheFieldChecksHoldEachFieldToItsRange in process only.
const std::map<std::string, std::string> kNotYetGiven = {};

// ------------------------------------------------------------------ the walk

struct Bound {
    double value = 0.0;
    bool low = true;
};

// A bounded field of a dialog, as the walk finds it.
struct Field {
    std::string path;                                 // the dialog's keyword path: "CREATE SN-CURVE"
    bool hidden = false;                              // only a menu file that offers the hidden items reaches it
    std::vector<std::pair<std::string, bool>> route;  // the keywords of the choices to the field (true: a box)
    std::string keyword;                              // the field's keyword (a Matrix's for its column)
    int repeat = 0;                                   // earlier fields of the same choice with the same keyword
    int column = -1;                                  // the Matrix column, or -1
    std::string label;                                // the field's label, as the message names it
    bool integer = false;
    BoundsRange range;
    std::string name;  // for the messages of the test
};

std::string Keyword(const MenuItem* item) { return item->label.empty() ? "" : KxLabelKeyword(1, item->label[0]); }

bool Hidden(const MenuItem* item) {
    for (const MenuItem* a = item; a != nullptr; a = a->parent)
        for (const std::string& s : a->ifState)
            if (s == "NotUsed") return true;
    return false;
}

// The number fields without an entry in the range table, as the walk finds them.
std::vector<std::string>& Undeclared() {
    static std::vector<std::string> names;
    return names;
}

std::vector<Field> BoundedFields() {
    Undeclared().clear();
    kalbro::ui::testing::FreshTree();
    std::vector<Field> out;
    if (KxReadMenuLines(ItemTree().mainWindow, KxBuiltInFrameText()) == nullptr) return out;
    KxNumberFieldsWalk(ItemTree().root, [&](MenuItem* dialog, MenuItem* item, int column) {
        if (dialog == nullptr) return;
        MenuItem* field = item;
        if (column >= 0) {
            KxMatrixSetUp(item);
            field = item->own.columnFields[static_cast<std::size_t>(column)];
        }
        const FieldRange* entry = KxFieldRangeOf(field);
        if (entry == nullptr) {
            Undeclared().push_back(Keyword(dialog) + "/" + (field->ident.empty() ? "" : field->ident[0]));
            return;
        }
        const std::optional<BoundsRange> r = KxFieldRangeBounds(*entry);
        if (!r.has_value() || (r->lowCode == 0 && r->highCode == 0)) return;
        Field f;
        for (MenuItem* a = dialog->parent; a != nullptr; a = a->parent)
            if (a->type == kPullDown || a->type == kMenuButton)
                f.path = Keyword(a) + (f.path.empty() ? "" : " ") + f.path;
        for (MenuItem* a = item->parent; a != nullptr && a != dialog; a = a->parent)
            if (a->type == kRadioBox || a->type == kRadioButton || a->type == kOptionMenu || a->type == kOptionButton)
                f.route.insert(f.route.begin(), {Keyword(a), a->type == kRadioBox || a->type == kOptionMenu});
        f.hidden = Hidden(item);
        f.keyword = Keyword(item);
        for (MenuItem* s = item->parent != nullptr ? item->parent->child : nullptr; s != nullptr && s != item;
             s = s->next)
            if (Keyword(s) == f.keyword) ++f.repeat;
        f.column = column;
        f.label = field->label.empty() ? "" : field->label[0];
        f.integer = field->own.kind == kKindInteger;
        f.range = *r;
        f.name = f.path + " / " + std::string(entry->dialog) + "/" + std::string(entry->ident);
        for (const auto& w : f.route) f.name += " " + w.first;
        f.name += " " + f.keyword + (column >= 0 ? "[" + std::to_string(column) + "]" : "");
        out.push_back(f);
    });
    return out;
}

// True when the list holds the field's dialog, or the field by its keyword, alone or after one of
// its choices.
// The list's entry of the field: its dialog, or the field by its keyword, alone or after one of
// its choices; null when the list has none.
const std::string* EntryOf(const std::map<std::string, std::string>& list, const Field& f) {
    std::vector<std::string> keys = {f.path, f.path + " " + f.keyword};
    for (const auto& [choice, box] : f.route) keys.push_back(f.path + " " + choice + " " + f.keyword);
    for (const std::string& key : keys) {
        const auto found = list.find(key);
        if (found != list.end()) return &found->second;
    }
    return nullptr;
}

bool RefusedByCommand(const std::map<std::string, std::string>& list, const Field& f) {
    return EntryOf(list, f) != nullptr;
}

// The model the field's dialog is given on.
std::string ModelOf(const Field& f) {
    const std::string* model = EntryOf(kOnOtherModel, f);
    return model != nullptr ? *model : "M";
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// True when the word of a command is the keyword, or names it as "[KEYWORD]": a mark of a
// keyword the command leaves out (a value given by place), taken out of the command given.
bool Is(const std::string& word, const std::string& keyword) {
    return word == keyword || (word.size() == keyword.size() + 2 && word.front() == '[' && word.back() == ']' &&
                               word.compare(1, keyword.size(), keyword) == 0);
}

// The command of the field's dialog with "{v}" where the field's value goes; empty when no
// command of the dialog reaches the field.
std::string CommandOf(const Field& f) {
    const auto found = kCommands.find(f.path);
    if (found == kCommands.end()) return "";
    for (const std::string& command : found->second) {
        std::vector<std::string> words = Words(command);
        std::size_t at = 0;
        bool ok = true;
        for (const auto& [r, box] : f.route) {
            std::size_t next = at;
            while (next < words.size() && !Is(words[next], r)) ++next;
            if (next == words.size()) {
                ok = box;  // a box's keyword may be left out before its choice
                if (!ok) break;
                continue;
            }
            at = next + 1;
        }
        if (!ok) continue;
        for (int k = 0; k <= f.repeat && at < words.size(); ++k) {
            if (k > 0) ++at;
            while (at < words.size() && !Is(words[at], f.keyword)) ++at;
        }
        if (at + 1 >= words.size()) continue;
        std::size_t value = at + 1;
        if (f.column >= 0) {
            if (words[value] != "(") continue;
            value += 1 + static_cast<std::size_t>(f.column);
            if (value >= words.size() || words[value] == ")") continue;
        }
        words[value] = "{v}";
        std::string text = f.path;
        for (const std::string& w : words)
            if (w.front() != '[') text += " " + w;
        return text;
    }
    return "";
}

// ------------------------------------------------------------------ the sessions

class FieldRangesMenuRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        files_ = std::make_unique<RunFolder>("field_ranges_menu_files");
        ASSERT_EQ(WritePanelKinds(files_->Path(), "PANEL", SmallPanel()), 0);
        ASSERT_TRUE(WriteFile(files_->File("menu.txt"), MenuOfferingHidden()));
        fatigue::test::TimeHistoryFile series;
        series.sxx = fatigue::test::SineSteps(80.0f, 10);
        ASSERT_EQ(fatigue::test::WriteTimeHistoryFile(files_->Path(), "TH", series), 0);
        ASSERT_EQ(
            kalbro::test::WriteOneShellFile(files_->Path(), "DW", kalbro::test::DeterministicWaves({2.0f, 4.0f, 6.0f})),
            0);
        interface_file::PanelParameters loads = SmallPanel();
        loads.external_load_cases = 3;
        ASSERT_EQ(WritePanelKinds(files_->Path(), "EXT", loads), 0);
        ASSERT_TRUE(WriteSectionResults(files_->File("G5")));
        ASSERT_TRUE(WriteHeaveResults(files_->File("G1")));
        ASSERT_TRUE(WriteFile(files_->File("read.mnu"), MenuWithFileRead()));
    }
    // Makes the model once a run of the suite.
    static void Make(const std::string& model) {
        static std::map<std::string, int> made;
        if (made.count(model) != 0) return;
        made[model] = 1;
        if (model == "M") {
            const ProgramResult r = RunCommands(files_->Path(), "M", "NEW", kDefinitions + "EXIT\n");
            ASSERT_EQ(r.status, 0) << r.out;
            // An object only a hidden dialog makes.
            ASSERT_TRUE(
                WriteFile(files_->File("hidden.jnl"),
                          "CREATE EARTHQUAKE-SPECTRUM NAME EQS1 TYPE ACCELERATION SPECTRUM ( 1 0.5 2 0.7 ) ;\nEXIT\n"));
            const ProgramResult hidden = RunProgram(
                files_->Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=hidden.jnl", "/MENUFILE=menu.txt"});
            ASSERT_EQ(hidden.status, 0) << hidden.out;
            return;
        }
        const OtherModel& m = kOtherModels.at(model);
        ASSERT_TRUE(WriteFile(files_->File("make.jnl"), m.commands + "EXIT\n"));
        std::vector<std::string> arguments = {"/NAME=" + model, "/STATUS=NEW", "/COMMAND-FILE=make.jnl"};
        if (!m.menu.empty()) arguments.push_back("/MENUFILE=" + m.menu);
        const ProgramResult r = RunProgram(files_->Path(), arguments);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
    }
    static void TearDownTestSuite() { files_.reset(); }

    void Fresh() {
        std::vector<std::string> files = {model_ + ".MOD", "menu.txt"};
        if (model_ == "M") {
            files.insert(files.end(), {"PANEL.VQN", "PANEL.VQU", "PANEL.VQF"});
        } else {
            const OtherModel& m = kOtherModels.at(model_);
            files.insert(files.end(), m.files.begin(), m.files.end());
            if (!m.menu.empty()) files.push_back(m.menu);
        }
        for (const std::string& file : files) EXPECT_TRUE(CopyFile(files_->File(file), folder_.File(file))) << file;
    }
    // Every record of every table of the model and its superelement, and the settings.
    std::vector<std::string> Stored() {
        std::vector<std::string> tables = {"DIC", "DRC", "DCC"};
        for (const environment::TableSchema& t : environment::ModelTableSchemas()) tables.emplace_back(t.name);
        for (const fatigue::ResultTable& t : fatigue::ResultTables()) tables.emplace_back(t.name);
        return TableRecords(folder_.File(model_ + ".MOD"), folder_.Path(), tables, tables);
    }
    ProgramResult Session(const std::string& commands, bool hidden) {
        const auto other = kOtherModels.find(model_);
        const std::string start = other != kOtherModels.end() ? other->second.start : "";
        std::string menu = hidden ? "menu.txt" : "";
        if (other != kOtherModels.end() && !other->second.menu.empty()) menu = other->second.menu;
        EXPECT_TRUE(WriteFile(folder_.File("commands.jnl"), start + commands + "EXIT\n"));
        std::vector<std::string> arguments = {"/NAME=" + model_, "/STATUS=OLD", "/COMMAND-FILE=commands.jnl"};
        if (!menu.empty()) arguments.push_back("/MENUFILE=" + menu);
        return RunProgram(folder_.Path(), arguments);
    }

    // The fields of the dialogs whose paths start with one of the words: each bound refused just
    // outside (a session each: a command file ends at its first refused command), and all values
    // just inside accepted (one session for the visible dialogs, one for the hidden). With
    // Only the fields given on the model (kOnOtherModel; M for every other field).
    void Check(const std::vector<std::string>& areas, const std::vector<std::string>& except, int expectedBounds,
               int part = 0, int parts = 1, const std::string& model = "M") {
        model_ = model;
        Make(model);
        const std::vector<Field> fields = BoundedFields();
        ASSERT_FALSE(fields.empty());
        // What a session that stores nothing leaves.
        Fresh();
        ASSERT_EQ(Session("", false).status, 0);
        const std::vector<std::string> unchanged = Stored();
        ASSERT_FALSE(unchanged.empty());
        int bounds = 0, names = 0, index = 0;
        std::string inside[2];
        std::vector<std::pair<std::string, bool>> alone;  // kInsideAlone: one session each
        for (const Field& f : fields) {
            bool mine = false;
            auto under = [&](const std::string& a) { return f.path == a || f.path.rfind(a + " ", 0) == 0; };
            for (const std::string& a : areas) mine = mine || under(a);
            for (const std::string& a : except) mine = mine && !under(a);
            mine = mine && ModelOf(f) == model;
            if (!mine || kNoLineMode.count(f.path) != 0 || (index++) % parts != part) continue;
            SCOPED_TRACE(f.name);
            const std::string base = CommandOf(f);
            if (base.empty()) continue;  // FieldRangesMenuRun.EveryBoundedFieldHasItsCommand fails for it
            auto command = [&](const std::string& value) {
                return ReplacedAll(ReplacedAll(base, "{v}", value), "{n}", "R" + std::to_string(++names) + "Q") + "\n";
            };
            auto step = [&](double bound) { return f.integer ? 1.0 : std::max(std::fabs(bound) * 1e-3, 1e-3); };
            auto refused = [&](const std::string& value, const char* side) {
                Fresh();
                const std::string text = command(value);
                const ProgramResult run = Session(text, f.hidden);
                EXPECT_EQ(run.status, 1) << text << run.out;
                const std::string message = f.label + ": " + value + side + " It must be" + *BoundsText(f.range) + ".";
                EXPECT_NE(Collapsed(run.out + run.err).find(Collapsed(message)), std::string::npos) << message << "\n"
                                                                                                    << text << run.out;
                const std::vector<std::string> stored = Stored();
                for (std::size_t i = 0; i < std::max(stored.size(), unchanged.size()); ++i) {
                    const std::string a = i < stored.size() ? stored[i] : "-",
                                      b = i < unchanged.size() ? unchanged[i] : "-";
                    const auto left = kLeftOverSetting.find(f.path);
                    if (left != kLeftOverSetting.end() && a.find(left->second) != std::string::npos) continue;
                    if (a != b) {
                        ADD_FAILURE() << text << "stored something: " << a << "\n  in place of " << b;
                        break;
                    }
                }
            };
            auto accept = [&](const std::string& text) {
                if (RefusedByCommand(kInsideAlone, f))
                    alone.emplace_back(text, f.hidden);
                else
                    inside[f.hidden] += text;
            };
            const BoundsRange& r = f.range;
            if (r.lowCode != 0) {
                ++bounds;
                const bool open = r.lowCode == 1;
                refused(NumberText(open ? r.low : r.low - step(r.low)), " is too small.");
                if (!RefusedByCommand(kLowRefusedByCommand, f))
                    accept(command(NumberText(open ? r.low + step(r.low) : r.low)));
            }
            if (r.highCode != 0) {
                ++bounds;
                const bool open = r.highCode == 3;
                refused(NumberText(open ? r.high : r.high + step(r.high)), " is too large.");
                if (!RefusedByCommand(kHighRefusedByCommand, f))
                    accept(command(NumberText(open ? r.high - step(r.high) : r.high)));
            }
        }
        for (int hidden = 0; hidden < 2; ++hidden)
            if (!inside[hidden].empty()) alone.emplace_back(inside[hidden], hidden == 1);
        for (const auto& [text, hidden] : alone) {
            Fresh();
            const ProgramResult run = Session(text, hidden);
            EXPECT_EQ(run.status, 0) << text << run.out;
            EXPECT_EQ(run.out.find("It must be"), std::string::npos) << text << run.out;
        }
        EXPECT_EQ(bounds, expectedBounds);
    }

    static std::unique_ptr<RunFolder> files_;
    RunFolder folder_{"field_ranges_menu"};
    std::string model_ = "M";
};
std::unique_ptr<RunFolder> FieldRangesMenuRun::files_;

// Every bounded field of the menu is reached by a command of its dialog, or its dialog is one
// that line mode cannot set.
TEST(FieldRangesMenu, EveryBoundedFieldHasItsCommand) {
    const std::vector<Field> fields = BoundedFields();
    ASSERT_GT(fields.size(), 300u);
    for (const std::string& name : Undeclared()) ADD_FAILURE() << "no range declared for " << name;
    std::map<std::string, int> dialogs;
    int hidden = 0, reached = 0, notYet = 0;
    for (const Field& f : fields) {
        ++dialogs[f.path];
        hidden += f.hidden ? 1 : 0;
        if (kNoLineMode.count(f.path) != 0) continue;
        if (kNotYetGiven.count(f.path) != 0) {
            ++notYet;
            continue;
        }
        ++reached;
        EXPECT_FALSE(CommandOf(f).empty()) << "no command of its dialog reaches " << f.name;
    }
    int given = 0;
    std::map<std::string, int> givenDialogs;
    for (const Field& f : fields)
        if (!CommandOf(f).empty()) {
            ++given;
            ++givenDialogs[f.path];
        }
    std::printf(
        "%zu bounded fields in %zu dialogs (%d of hidden dialogs); %d fields of %zu dialogs given through "
        "the program; %d fields of dialogs listed as not yet given\n",
        fields.size(), dialogs.size(), hidden, given, givenDialogs.size(), notYet);
    EXPECT_GT(given, 250);
    EXPECT_GT(reached, 0);
    // Every command names a dialog of the menu.
    for (const auto& [path, commands] : kCommands)
        EXPECT_EQ(dialogs.count(path), 1u) << path << " has no bounded field";
}

TEST_F(FieldRangesMenuRun, AssignFirstHalf) { Check({"ASSIGN"}, {}, 28, 0, 2); }
TEST_F(FieldRangesMenuRun, AssignSecondHalf) { Check({"ASSIGN"}, {}, 26, 1, 2); }
TEST_F(FieldRangesMenuRun, Change) { Check({"CHANGE"}, {"CHANGE WAVE-SPECTRUM", "CHANGE WAVE-STATISTICS"}, 38); }
TEST_F(FieldRangesMenuRun, ChangeWaveStatistics) { Check({"CHANGE WAVE-STATISTICS"}, {}, 48); }
TEST_F(FieldRangesMenuRun, ChangeWaveSpectra) { Check({"CHANGE WAVE-SPECTRUM"}, {}, 37); }
TEST_F(FieldRangesMenuRun, CreateSnCurves) { Check({"CREATE SN-CURVE"}, {}, 36); }
TEST_F(FieldRangesMenuRun, CreateWaveSpectraFirstHalf) { Check({"CREATE WAVE-SPECTRUM"}, {}, 37, 0, 2); }
TEST_F(FieldRangesMenuRun, CreateWaveSpectraSecondHalf) { Check({"CREATE WAVE-SPECTRUM"}, {}, 36, 1, 2); }
TEST_F(FieldRangesMenuRun, CreateHotspots) { Check({"CREATE FATIGUE-CHECK-POINTS"}, {}, 13); }
const std::vector<std::string> kCreatedApart = {"CREATE SN-CURVE", "CREATE WAVE-SPECTRUM",
                                                "CREATE FATIGUE-CHECK-POINTS"};
TEST_F(FieldRangesMenuRun, CreateOthersFirstHalf) { Check({"CREATE"}, kCreatedApart, 39, 0, 2); }
TEST_F(FieldRangesMenuRun, CreateOthersSecondHalf) { Check({"CREATE"}, kCreatedApart, 33, 1, 2); }
TEST_F(FieldRangesMenuRun, DefineFirstHalf) { Check({"DEFINE"}, {"DEFINE FATIGUE-RESULTS-VTF-FILE"}, 31, 0, 2); }
TEST_F(FieldRangesMenuRun, DefineSecondHalf) { Check({"DEFINE"}, {"DEFINE FATIGUE-RESULTS-VTF-FILE"}, 26, 1, 2); }
TEST_F(FieldRangesMenuRun, DefineOnTheTimeDomainModel) { Check({"DEFINE"}, {}, 6, 0, 1, "TH"); }
TEST_F(FieldRangesMenuRun, AssignOnDeterministicWaves) { Check({"ASSIGN"}, {}, 1, 0, 1, "DW"); }
TEST_F(FieldRangesMenuRun, AssignOnExternalLoads) { Check({"ASSIGN"}, {}, 1, 0, 1, "EL"); }
TEST_F(FieldRangesMenuRun, ResponseStatistics) { Check({"CHANGE", "CREATE"}, {}, 14, 0, 1, "HY"); }
TEST_F(FieldRangesMenuRun, ResponseStatisticsDisplays) { Check({"DISPLAY"}, {}, 12, 0, 1, "HY"); }
TEST_F(FieldRangesMenuRun, EquationOfMotion) { Check({"RUN"}, {}, 1, 0, 1, "EM"); }
TEST_F(FieldRangesMenuRun, VtfFilesOfTheLongTermRun) {
    Check({"DEFINE FATIGUE-RESULTS-VTF-FILE", "PRINT FATIGUE-RESULTS-VTF-FILE"}, {}, 4, 0, 1, "LT");
}
TEST_F(FieldRangesMenuRun, DefineAndPrintVtfFiles) {
    Check({"DEFINE FATIGUE-RESULTS-VTF-FILE", "PRINT FATIGUE-RESULTS-VTF-FILE"}, {}, 8);
}
TEST_F(FieldRangesMenuRun, DisplayPrintSelectSet) {
    Check({"DISPLAY", "PRINT", "SELECT", "SET"}, {"PRINT FATIGUE-RESULTS-VTF-FILE"}, 34);
}

}  // namespace
}  // namespace kalbro::application::program_test
