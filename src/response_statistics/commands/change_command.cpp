// CHANGE: response variables, specific points, wave-spectrum parameters and body-matrix
// elements shown and changed.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "response_statistics/tables/body_matrices.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/commands/print_command.h"
#include "response_statistics/computation/response_variables.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/computation/wave_spectra.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

using database::LookUpTable;

namespace {

// Kept between calls: the response variable last chosen with its Froude number and direction,
// and the wave spectrum last filled.
struct ChangeState {
    // Holds eight blanks until "Cha+RVa+Upd" or "Cha+RVa+Nam+Upd" stores a name at its full eight
    // characters. The Fro, Dir and Nms updates and the direction list do not read "Name"; they
    // work on the variable kept here.
    std::string variable = std::string(8, ' ');
    float froude = 0.0f;
    // Goes back to the variable's first direction whenever the variable or the Froude number is
    // chosen anew, so the three values are meant to be changed together.
    float direction = 0.0f;
    // Written by SpectrumUpdate and read by SpectrumParameters, so the parameter list belongs to
    // the spectrum the dialog last showed.
    std::string spectrum = std::string(8, ' ');
};
// The static is built on the first call and then lives as long as the program, which is how one
// action finds what an earlier action chose.
ChangeState& State() {
    static ChangeState state;
    return state;
}

// Returns 1 in every case, so that a caller can end with "return Missing(...)". Both text lines
// have to be put before MSGUSE issues them.
std::int32_t Missing(std::string_view line) {
    support::MSGPUT(line);
    support::MSGPUT("The CHANGE command is terminated");
    support::MSGUSE(2);
    ui::AINTRY(1);
    return 1;
}

// Puts the names of one table under a dialog key. An empty table is refused with the text in
// "empty" and gives 1, as does a failed put.
std::int32_t List(std::string_view key, std::string_view field, std::string_view type, bool common,
                  std::string_view empty) {
    DirectoryGuard guard;
    // Has to come before NameList, which reads the directory that is current at that moment. The
    // guard above limits the switch to this function.
    if (common) DirectoryGuard::Common();
    const std::vector<std::string> names = NameList(field, type);
    if (names.empty()) {
        RefuseAndAsk(empty);
        return 1;
    }
    return PutNameList(key, names) ? 0 : 1;
}

// Gives back the status of the exchange call itself and not a plain 0 or 1, so callers compare it
// with 0.
std::int32_t PutReals(std::string_view key, const std::vector<float>& values) {
    int stored = 0, st = 0;
    ui::XSPRVC(key, values, static_cast<int>(values.size()), stored, st);
    return st;
}

// The result has exactly eight characters with trailing blanks kept, even when the read failed.
// Only st tells whether the name can be used.
std::string ReadName(int& st) {
    std::array<char, 8> name{};
    name.fill(' ');
    ui::XSGTXT("Name", name, st);
    return std::string(name.data(), name.size());
}

// The dialog values of the remembered response variable at its direction and Froude number.
std::int32_t ShowVariable(bool description) {
    // Works from the remembered state alone, so the variable, direction and Froude number must be
    // set before the call.
    ChangeState& s = State();
    TransferControl control;
    std::int32_t st = 0;
    // The control record is fetched first: it supplies the description, and a variable without one
    // ends here before any values are read.
    RSTRCC("GET", s.variable, control, st);
    if (st != 0) return 1;
    TransferValues values;
    RSTRDG(s.variable, s.direction, s.froude, values, st);
    if (st != 0) return 1;
    // One status runs through all the puts. The first failure skips the rest, and any failure is
    // returned as 1.
    int xs = 0;
    // Only the updates that choose a variable ask for the description; a new direction or Froude
    // number leaves it as it stands in the dialog.
    if (description) ui::XSPTXT("Descr", support::TrimBlankRight(control.text[0]), xs);
    if (xs == 0) xs = PutReals("Freq", values.frequency);
    if (xs == 0) xs = PutReals("RPart", values.real);
    if (xs == 0) xs = PutReals("IPart", values.imaginary);
    return xs == 0 ? 0 : 1;
}

// Serves five actions. Upd takes the first stored variable and Nam+Upd the one named in the
// dialog, and both reset direction and Froude number. Nms, Fro and Dir keep the variable and show
// its values again.
std::int32_t VariableUpdate(std::string_view action) {
    ChangeState& s = State();
    int xs = 0;
    std::vector<float> directions, froude;
    std::int32_t st = 0;
    if (action == "Cha+RVa+Upd" || action == "Cha+RVa+Nam+Upd") {
        if (!database::DSEXIS("TRC.NAM", " ", " ")) return Missing("No response variables exist");
        const bool first = action == "Cha+RVa+Upd";
        if (first) {
            const std::vector<std::string> names = NameList("TRC.NAM", " ");
            if (names.empty()) return Missing("No response variables exist");
            // The name is brought to eight characters for the state, the same form ReadName
            // returns, while the dialog gets it without trailing blanks.
            s.variable = FixedText(names.front(), 8);
            ui::XSPTXT("Name", support::TrimBlankRight(s.variable), xs);
        } else {
            s.variable = ReadName(xs);
        }
        if (xs != 0) return 1;
        RSTRDF(s.variable, directions, froude, st);
        if (st != 0) return 1;
        // A variable without directions or Froude numbers gets 0 for the missing value, so front()
        // is not called on an empty list.
        s.direction = directions.empty() ? 0.0f : directions.front();
        s.froude = froude.empty() ? 0.0f : froude.front();
        if (first) {
            // The field is enabled (-1) when there is a choice or when the single number is not
            // zero: {0.0} gives 0, while {0.2} and {0.0, 0.2} give -1.
            const bool several = froude.size() > 1 || (froude.size() == 1 && froude.front() != 0.0f);
            ui::AIVALD("Froud", several ? -1 : 0, xs);
        } else {
            // With a named variable the first Froude number and direction are written to the
            // dialog as well, so that the fields agree with the values ShowVariable puts after
            // them.
            ui::XSPREA("Froud", s.froude, xs);
            if (xs == 0) ui::AIVALD("Froud", froude.size() >= 2 ? -1 : 0, xs);
            if (xs == 0) ui::XSPREA("WavDir", s.direction, xs);
        }
        if (xs != 0) return 1;
        return ShowVariable(true);
    }
    if (!database::DSEXIS("TRC.NAM", " ", " ")) return Missing("No response variables exist");
    if (action == "Cha+RVa+Nms+Upd") {
        // Clears the selection in "Names" and then shows the remembered variable, whose name and
        // description have not changed.
        ui::AIUNDF("Names", xs);
        return xs == 0 ? ShowVariable(false) : 1;
    }
    if (action == "Cha+RVa+Fro+Upd") {
        // The number goes straight into the state, because ShowVariable takes its Froude number
        // from there.
        ui::XSGREA("Froud", s.froude, xs);
        if (xs != 0) return 1;
        RSTRDF(s.variable, directions, froude, st);
        if (st != 0) return 1;
        // A new Froude number puts the direction back to the first of the variable's list. It is
        // written to "WavDir" too, so the dialog and the state stay equal.
        s.direction = directions.empty() ? 0.0f : directions.front();
        ui::XSPREA("WavDir", s.direction, xs);
        return xs == 0 ? ShowVariable(false) : 1;
    }
    // The remaining action is "Cha+RVa+Dir+Upd": TVCHAF passes no other one this far. Variable and
    // Froude number stay as remembered.
    ui::XSGREA("WavDir", s.direction, xs);
    return xs == 0 ? ShowVariable(false) : 1;
}

// The accept of a response variable: mirroring of the variables under "Names", or the new
// description and values of the one under "Name".
std::int32_t VariableAccept() {
    std::array<char, 20> type{};
    type.fill(' ');
    int xs = 0;
    ui::XSGALT("Type", type, xs);
    if (xs != 0) return 1;
    std::int32_t status = 0;
    if (support::TrimBlank({type.data(), type.size()}) == "Mirror") {
        std::int32_t count = 0, length = 0, st = 0;
        // Asks for the number and length of the selected names first, because the buffer for
        // XSGTVC must have its full size before the read. An empty selection is a failure.
        RSBFNL("Names", count, length, st);
        if (st != 0 || count < 1) return 1;
        // Eight characters, the length of a variable name, stand in when no length is reported; a
        // zero length would leave no room for the names.
        const int element = length > 0 ? length : 8;
        // One flat text with the names end to end: three names of eight characters take 24, and
        // the third starts at 16.
        std::string flat(static_cast<std::size_t>(count) * static_cast<std::size_t>(element), ' ');
        int n = 0;
        ui::XSGTVC("Names", flat, element, count, n, xs);
        if (xs != 0) return 1;
        std::vector<std::string> names;
        // Runs over n, the number actually read, and not over count, so unfilled blank places do
        // not become names.
        for (int i = 0; i < n; ++i)
            names.push_back(flat.substr(static_cast<std::size_t>(i) * static_cast<std::size_t>(element),
                                        static_cast<std::size_t>(element)));
        RSRVMR(names, status);
        return status == 0 ? 0 : 1;
    }
    const std::string name = ReadName(xs);
    std::array<char, 72> text{};
    text.fill(' ');
    if (xs == 0) ui::XSGTXT("Descr", text, xs);
    if (xs != 0) return 1;
    // The description loses its trailing blanks, while the name keeps its eight characters. The
    // status of RSRVCH is passed on unchanged.
    RSRVCH(name, support::TrimBlankRight({text.data(), text.size()}), status);
    return status;
}

// Specific points are kept in the common directory, so the switch comes before the existence test
// and stays in force for the read by RSSPPG.
std::int32_t PointUpdate(std::string_view action) {
    DirectoryGuard guard;
    DirectoryGuard::Common();
    if (!database::DSEXIS("SPP.NAM", " ", " ")) return Missing("No specific points exist");
    int xs = 0;
    if (action == "Cha+SPP+Upd") {
        // When the dialog opens no point is chosen yet. The fields are made undefined instead of
        // zero, since zero is a valid coordinate.
        for (std::string_view key : {"Descr", "XCoor", "YCoor", "ZCoor"})
            if (xs == 0) ui::AIUNDF(key, xs);
        return xs == 0 ? 0 : 1;
    }
    const std::string name = ReadName(xs);
    if (xs != 0) return 1;
    std::string text;
    std::array<float, 3> xyz{};
    std::int32_t st = 0;
    RSSPPG(name, text, xyz, st);
    if (st != 0) return 1;
    ui::XSPTXT("Descr", support::TrimBlankRight(text), xs);
    if (xs == 0) ui::XSPREA("XCoor", xyz[0], xs);
    if (xs == 0) ui::XSPREA("YCoor", xyz[1], xs);
    if (xs == 0) ui::XSPREA("ZCoor", xyz[2], xs);
    return xs == 0 ? 0 : 1;
}

// The parameter names of a wave spectrum by its type.
std::vector<std::string_view> ParameterNames(std::string_view type, float ninth) {
    // The order of the names in each list is the order in which they appear under "Param".
    if (type == "WAV-SPC-PM") return {"Hs", "Tz"};
    if (type == "WAV-SPC-ISSC") return {"Hs", "T1"};
    if (type == "WAV-SPC-JONSWAP") {
        // The ninth stored parameter tells which pair leads the JONSWAP list. It is a float, so it
        // is rounded: 1.0 or 0.9999 gives Hs and Tz, and 0.0 gives Alpha and Omega-p.
        if (std::lround(ninth) == 1) return {"Hs", "Tz", "Gamma", "Sigma-A", "Sigma-B"};
        return {"Alpha", "Omega-p", "Gamma", "Sigma-A", "Sigma-B"};
    }
    if (type == "WAV-SPC-GAMMA") return {"Hs", "Tz", "L", "N"};
    if (type == "WAV-SPC-TH") return {"Hs", "Tp"};
    if (type == "WAV-SPC-OCHIHUBB") return {"HsS", "TpS", "GamS", "HsW", "TpW", "GamW"};
    if (type == "WAV-SPC-US2D") return {"Hs", "Tz"};
    // Other types, such as WAV-SPC-USER, have no named parameters; the caller then leaves "Param"
    // untouched.
    return {};
}

std::int32_t SpectrumParameters() {
    DirectoryGuard guard;
    DirectoryGuard::Common();
    DirectionalControl directional;
    std::int32_t st = 0;
    // The directional record is tried first. A status other than 0 is no error yet, it only sends
    // the search on to the functions below.
    RSDWCC("GET", State().spectrum, directional, st);
    std::string type;
    std::vector<float> parameters;
    if (st == 0) {
        type = directional.type;
        parameters = directional.parameters;
    } else {
        // Sized for what EFFUNA is told to expect: a type of 16 characters, three texts of 72 and
        // 20 parameters.
        std::string t(16, ' '), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scale{};
        std::vector<float> par(20, 0.0f);
        std::int32_t n = 20;
        environment::EFFUNA("GET", State().spectrum, t, texts, 72, scale, n, par, st);
        if (st != 0) return 1;
        type = t;
        // n goes in as the room in the list and is used afterwards as the number of parameters.
        // The clamp keeps the list between 0 and 20 entries whatever comes back.
        par.resize(static_cast<std::size_t>(std::clamp(n, 0, 20)));
        parameters = par;
    }
    // With fewer than nine parameters the value is 0, which selects the Alpha and Omega-p names
    // for a JONSWAP spectrum.
    const float ninth = parameters.size() >= 9 ? parameters[8] : 0.0f;
    std::vector<std::string> names;
    for (std::string_view n : ParameterNames(support::TrimBlank(type), ninth)) names.emplace_back(n);
    int xs = 0;
    if (!names.empty() && !PutNameList("Param", names)) return 1;
    // The rotation is put back to zero each time the parameters are listed, also when the type has
    // no named parameters.
    ui::XSPREA("Rot", 0.0f, xs);
    return xs == 0 ? 0 : 1;
}

// The dialog of a wave spectrum: the first spectrum (functions of the class, else directional
// spectra), or the one named in the dialog.
std::int32_t SpectrumUpdate(std::string_view action) {
    DirectoryGuard guard;
    DirectoryGuard::Common();
    int xs = 0;
    if (action == "Cha+WSP+Upd") {
        // Functions come before directional spectra, and DWC.NAM is read only when the DWC table
        // is found. The Fil action lists names in the same order, so the first one agrees.
        std::vector<std::string> names = NameList("FUN.NAM", "WAV-SPC");
        if (names.empty() && LookUpTable("DWC") > 0) names = NameList("DWC.NAM", "WAV-SPC");
        if (names.empty()) {
            support::MSGPUT("No wave spectrum exits");
            support::MSGUSE(0);
            // Opening the dialog with no spectrum at all gives a message and status 0. An update
            // for a named spectrum goes through Missing instead and returns 1.
            return 0;
        }
        // The state takes the name at eight characters, as ReadName would give it, so later
        // lookups see one form only.
        State().spectrum = FixedText(names.front(), 8);
        ui::XSPTXT("Name", names.front(), xs);
    } else {
        if (NameList("FUN.NAM", "WAV-SPC").empty() &&
            !(LookUpTable("DWC") > 0 && database::DSEXIS("DWC.NAM", " ", " ")))
            return Missing("No wave spectra exist");
        State().spectrum = ReadName(xs);
    }
    if (xs != 0) return 1;
    std::int32_t status = 0;
    RSWSFL(action, status);
    return status;
}

// The change of the spectrum named in the dialog by the routine of its stored type.
std::int32_t ChangeWaveSpectrum() {
    std::array<char, 8> name{};
    name.fill(' ');
    int xs = 0;
    ui::XSGTXT("Name", name, xs);
    if (xs != 0) return 1;
    // An empty type is taken to mean that no function has this name. The name may then still
    // belong to a directional spectrum, or to nothing.
    const std::string type = StoredSpectrumType(std::string_view(name.data(), name.size()));
    // Wave spectra of either kind live in the common directory, whichever data set is current.
    bool directional = false;
    {
        DirectoryGuard guard;
        DirectoryGuard::Common();
        // Tested only when the type is empty, so a function takes precedence over a directional
        // spectrum of the same name.
        directional =
            type.empty() && LookUpTable("DWC") > 0 && database::DSEXIS("DWC.NAM", " ", FixedText({name.data(), 8}, 8));
    }
    std::int32_t status = 0;
    if (type == "WAV-SPC-GAMMA")
        RSCWGA(status);
    else if (type == "WAV-SPC-JONSWAP")
        RSCWJO(status);
    else if (type == "WAV-SPC-PM")
        RSCWPM(status);
    else if (type == "WAV-SPC-USER")
        RSCWUS(status);
    else if (type == "WAV-SPC-TH")
        RSCWTH(status);
    else if (type == "WAV-SPC-ISSC")
        RSCWIS(status);
    else if (type == "WAV-SPC-OCHIHUBB")
        RSCWOH(status);
    else if (directional)
        RSCW2D(status);
    else if (!type.empty()) {
        // A stored spectrum of a type no change routine knows is left as it is.
        support::MSGPUT("Wave spectrum $$$$$$$$ is of type $$$$$$$$$$$$$$$$ and is not changed");
        // The items fill the $ fields of the message in order, first the name and then the type,
        // which is padded to its 16 characters. Status stays 0 here.
        support::MSGITX(std::string_view(name.data(), name.size()));
        support::MSGITX(support::PadBlank(type, 16));
        support::MSGUSE(1);
    } else {
        support::MSGPUT("Wave spectrum $$$$$$$$ does not exist");
        support::MSGITX(std::string_view(name.data(), name.size()));
        support::MSGUSE(2);
        status = 1;
    }
    return status;
}

// Fills one of three lists: the bodies for "Body", or the element codes for "BElem" or "RElem".
// The codes are the same for both matrices and only the key differs.
std::int32_t MatrixLists(std::string_view action) {
    if (action == "Cha+Mat+Bdy+Fil") {
        DirectoryGuard guard;
        DirectoryGuard::Common();
        std::vector<std::string> bodies = NameList("SUP.NAM", " ");
        std::int32_t multiple = 0;
        database::DAGEIC("MULTIPLE BODY", multiple);
        if (multiple == 1) {
            std::string flat;
            // RSBDPR works on entries of 72 characters, so each body name is widened to that
            // length before the pairs are added.
            for (const std::string& b : bodies) flat += FixedText(b, 72);
            std::int32_t count = static_cast<std::int32_t>(bodies.size()), overflow = 0;
            // Room for the n bodies and up to n times n pairs: three bodies need 9 + 3 = 12
            // entries. With no body the result is still 1, so the buffer is never empty.
            const std::int32_t room = std::max<std::int32_t>(count * count + count, 1);
            flat.resize(static_cast<std::size_t>(room) * 72, ' ');
            RSBDPR(room, flat, count, overflow, 72);
            // The list is rebuilt from the buffer because count now covers whatever RSBDPR left
            // there, and trailing blanks are dropped from each entry.
            bodies.clear();
            for (std::int32_t i = 0; i < count; ++i)
                bodies.emplace_back(
                    support::TrimBlankRight(std::string_view(flat).substr(static_cast<std::size_t>(i) * 72, 72)));
        }
        return PutNameList("Body", bodies) ? 0 : 1;
    }
    const std::span<const std::int32_t> codes = MatrixElementNumbers();
    int stored = 0, st = 0;
    ui::XSPIVC(action == "Cha+Mat+BEl+Fil" ? "BElem" : "RElem", codes, static_cast<int>(codes.size()), stored, st);
    return st == 0 ? 0 : 1;
}

// The owner of the matrix named in "Body" (several bodies), else blank (the current data set);
// false after the message when no body of that name exists.
bool MatrixOwner(std::string& owner) {
    owner.clear();
    std::int32_t multiple = 0;
    database::DAGEIC("MULTIPLE BODY", multiple);
    // With a single body "Body" is not read at all, and the blank owner is a valid result.
    if (multiple != 1) return true;
    std::array<char, 72> text{};
    text.fill(' ');
    int xs = 0;
    ui::XSGTXT("Body", text, xs);
    if (xs != 0) return false;
    std::string key(16, ' '), first(16, ' '), second(16, ' ');
    std::int32_t st = 0;
    RSBDKY(std::string_view(text.data(), text.size()), key, first, second, st);
    if (st != 0) {
        support::MSGPUT("Cannot find body specification:");
        support::MSGADD(1, support::TrimBlank({text.data(), text.size()}));
        support::MSGUSE(2);
        return false;
    }
    owner = support::TrimBlankRight(key);
    return true;
}

// Row and column of an element code (row times 10 plus column of the 6 by 6 matrix); false
// after the message for a code that names no element.
bool ElementOf(std::int32_t code, std::size_t& index) {
    // Code 35 is split into row 3 and column 5.
    const std::int32_t row = code / 10, column = code % 10;
    // Zero, negative codes and codes below 11 fail the first test, 71 fails on its row, and 40 and
    // 47 fail on their columns 0 and 7.
    if (code < 11 || row > 6 || column < 1 || column > 6) {
        support::MSGPUT("Element code $$$$ names no element of the 6 by 6 matrix");
        support::MSGIIN(code);
        support::MSGUSE(2);
        return false;
    }
    // The matrix is stored column by column from index 0: code 11 gives 0, code 35 gives 2 + 4 * 6
    // = 26, and code 66 gives 35, the last element.
    index = static_cast<std::size_t>((row - 1) + (column - 1) * 6);
    return true;
}

// Shows the stored value of one element. The flag selects both the matrix and the pair of dialog
// keys, BElem with BVal or RElem with RVal.
std::int32_t MatrixElementFill(bool bodyMass) {
    std::string owner;
    if (!MatrixOwner(owner)) return 1;
    int xs = 0;
    std::int32_t code = 0;
    ui::XSGINT(bodyMass ? "BElem" : "RElem", code, xs);
    std::size_t index = 0;
    if (xs != 0 || !ElementOf(code, index)) return 1;
    std::array<float, 36> matrix{};
    std::int32_t rows = 6, columns = 6, st = 0;
    RSMATG(owner, bodyMass ? "BODYMASS" : "RESTORIN", 0.0f, rows, columns, matrix, st);
    if (st != 0) return 1;
    ui::XSPINT(bodyMass ? "BElem" : "RElem", code, xs);
    if (xs == 0) ui::XSPREA(bodyMass ? "BVal" : "RVal", matrix[index], xs);
    // The accept reads "MatTyp" to decide which pair of fields counts, so it has to follow the
    // matrix last shown.
    if (xs == 0) ui::XSPALT("MatTyp", bodyMass ? "Body Matrix" : "Restoring", xs);
    return xs == 0 ? 0 : 1;
}

std::int32_t MatrixElementAccept() {
    std::string owner;
    if (!MatrixOwner(owner)) return 1;
    if (owner.empty()) owner = "DUMMY";
    std::array<char, 20> type{};
    type.fill(' ');
    int xs = 0;
    ui::XSGALT("MatTyp", type, xs);
    if (xs != 0) return 1;
    // Any other text than "Body Matrix" is taken as the restoring matrix.
    const bool bodyMass = support::TrimBlank({type.data(), type.size()}) == "Body Matrix";
    std::int32_t code = 0;
    float value = 0.0f;
    ui::XSGINT(bodyMass ? "BElem" : "RElem", code, xs);
    if (xs == 0) ui::XSGREA(bodyMass ? "BVal" : "RVal", value, xs);
    std::size_t index = 0;
    if (xs != 0 || !ElementOf(code, index)) return 1;
    const std::string_view kind = bodyMass ? "BODYMASS" : "RESTORING";
    std::array<float, 36> matrix{};
    std::int32_t rows = 6, columns = 6, st = 0;
    RSMATG(owner, kind, 0.0f, rows, columns, matrix, st);
    if (st != 0) return 1;
    // The matrix is stored as a whole, so all 36 values are read first and one is replaced.
    // Without the read the other 35 would be overwritten with zeros.
    matrix[index] = value;
    RSMATP(owner, kind, 0.0f, rows, columns, matrix, st);
    return st == 0 ? 0 : 1;
}

std::int32_t MatrixFill() {
    std::int32_t multiple = 0;
    database::DAGEIC("MULTIPLE BODY", multiple);
    int xs = 0;
    // "Body" can be chosen only in a model of several bodies, the same condition under which
    // MatrixOwner reads it.
    ui::AIVALD("Body", multiple == 1 ? -1 : 0, xs);
    if (xs == 0 && multiple == 1) {
        DirectoryGuard guard;
        DirectoryGuard::Common();
        std::vector<std::string> bodies = NameList("SUP.NAM", " ");
        // The entry "COMMON" is dropped so that it is not proposed as the body: a list of COMMON
        // and HULL proposes HULL.
        bodies.erase(std::remove(bodies.begin(), bodies.end(), "COMMON"), bodies.end());
        if (!bodies.empty()) ui::XSPTXT("Body", bodies.front(), xs);
    }
    for (std::string_view key : {"BElem", "RElem", "BVal", "RVal"})
        if (xs == 0) ui::AIUNDF(key, xs);
    // The dialog starts on the body matrix, with no element and no value chosen.
    if (xs == 0) ui::XSPALT("MatTyp", "Body Matrix", xs);
    return xs == 0 ? 0 : 1;
}

}  // namespace

// Tests the exact actions first and then the groups known by head and ending. Each branch sets
// status and returns, so an action that passes them all is reported as illegal.
void TVCHAF(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    try {
        const std::string head = ActionHead(action), word = ActionWord(action);
        if (action == "Cha+RVa+Nam+Fil") {
            status = List("Name", "TRC.NAM", " ", false, "No response variables exist");
            return;
        }
        if (action == "Cha+RVa+Nms+Fil") {
            // Only variables of type BASIC are offered here; "Names" is the selection that
            // VariableAccept mirrors.
            status = List("Names", "TRC.NAM", "BASIC", false, "No response variables exist");
            return;
        }
        if (action == "Cha+RVa+Dir+Fil") {
            std::vector<float> directions, froude;
            std::int32_t st = 0;
            // Uses the remembered variable, so an update that chooses one has to come before this
            // list.
            RSTRDF(State().variable, directions, froude, st);
            status = st == 0 && PutReals("WavDir", directions) == 0 ? 0 : 1;
            return;
        }
        if (action == "Cha+SPP+Nam+Fil") {
            status = List("Name", "SPP.NAM", " ", true, "No specific points exist");
            return;
        }
        if (action == "Cha+WSP+Nam+Fil") {
            // The directional spectra (DWC) are offered after the functions, so that their
            // rotation can be typed as well.
            DirectoryGuard guard;
            DirectoryGuard::Common();
            std::vector<std::string> names = NameList("FUN.NAM", "WAV-SPC");
            if (LookUpTable("DWC") > 0)
                for (const std::string& n : NameList("DWC.NAM", "WAV-SPC")) names.push_back(n);
            if (names.empty()) {
                RefuseAndAsk("No wave spectra exist");
                status = 1;
                return;
            }
            status = PutNameList("Name", names) ? 0 : 1;
            return;
        }
        if (action == "Cha+WSP+Par+Fil") {
            status = SpectrumParameters();
            return;
        }
        if (action == "Cha+Mat+Bdy+Fil" || action == "Cha+Mat+BEl+Fil" || action == "Cha+Mat+REl+Fil") {
            status = MatrixLists(action);
            return;
        }
        if (action == "Cha+Mat+Upd") {
            status = MatrixFill();
            return;
        }
        if (action == "Cha+RVa+Upd" || action == "Cha+RVa+Nam+Upd" || action == "Cha+RVa+Nms+Upd" ||
            action == "Cha+RVa+Fro+Upd" || action == "Cha+RVa+Dir+Upd") {
            status = VariableUpdate(action);
            return;
        }
        // The ending is tested, and not the third word, because "Cha+SPP+Nam+Upd" has "Nam" as its
        // third word but must come here as well.
        if (head == "Cha+SPP" && ActionEnds(action, "Upd")) {
            status = PointUpdate(action);
            return;
        }
        if (head == "Cha+WSP" && ActionEnds(action, "Upd")) {
            status = SpectrumUpdate(action);
            return;
        }
        if (action == "Cha+Mat+BEl+Upd" || action == "Cha+Mat+REl+Upd") {
            status = MatrixElementFill(action == "Cha+Mat+BEl+Upd");
            return;
        }
        if (action == "Cha+Mat+Acc") {
            status = MatrixElementAccept();
            return;
        }
        if (action == "Cha+SPP+Acc") {
            // Mode 2 changes a stored point; TVCREF calls the same function with 1 to create one.
            status = PointAccept(2);
            return;
        }
        if (action == "Cha+WSP+Acc") {
            status = ChangeWaveSpectrum();
            return;
        }
        if (action == "Cha+RVa+Acc") {
            status = VariableAccept();
            return;
        }
        if (word == "Acc") {
            const std::string_view object = std::string_view(head).substr(4, 3);
            if (head.substr(0, 4) == "Cha+" &&
                (object == "RVa" || object == "Mat" || object == "SPP" || object == "WSP")) {
                // The workers that change the objects are not part of this build.
                NotBuiltYet(action, status);
            }
            return;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes an ordinary failure status and does not leave the routine
        // as an exception.
        status = 1;
        return;
    }
    IllegalAction("TVCHAF", action, status);
}

}  // namespace kalbro::response_statistics
