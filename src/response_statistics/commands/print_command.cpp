// Print command for frequency-domain data.
#include "response_statistics/commands/print_command.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "support/messages/callback_messages.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/definition_prints.h"
#include "environment/definitions/tables/table_accessors.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/prints/response_variable_print.h"
#include "response_statistics/prints/spectrum_point_print.h"
#include "response_statistics/tables/specific_points.h"
#include "response_statistics/prints/superelement_print.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;
using A = PrintAction;

namespace {

// Upper bound on the entries of the lists filled and read here. Text buffers are sized as this
// count times the item width, so a list of eight-character names takes 10000 * 8 = 80000
// characters.
constexpr std::int32_t kMaxList = 10000;

// KBPRIF searches from the top and takes the first match, so an action string must not appear
// twice. Rows that differ only in the key they fill share one action: "Pri+RVa+Di1+Fil" and
// "Pri+RVa+Di2+Fil" both run kVariableDirectionList, and the third column decides between WavDi1
// and WavDi2.
constexpr PrintActionEntry kActions[] = {
    {"Pri+Mat+AdM+Upd", A::kMatrixUpdate, ""},
    {"Pri+Mat+Pot+Upd", A::kMatrixUpdate, ""},
    {"Pri+Mat+Tot+Upd", A::kMatrixUpdate, ""},
    {"Pri+Mat+AdM+Bdy+Upd", A::kMatrixBodyUpdate, ""},
    {"Pri+Mat+Pot+Bdy+Upd", A::kMatrixBodyUpdate, ""},
    {"Pri+Mat+Tot+Bdy+Upd", A::kMatrixBodyUpdate, ""},
    {"Pri+Mat+AdM+Bdy+Fil", A::kMatrixBodyList, ""},
    {"Pri+Mat+Pot+Bdy+Fil", A::kMatrixBodyList, ""},
    {"Pri+Mat+Tot+Bdy+Fil", A::kMatrixBodyList, ""},
    {"Pri+Mat+AdM+Ele+Fil", A::kMatrixElementList, ""},
    {"Pri+Mat+Pot+Ele+Fil", A::kMatrixElementList, ""},
    {"Pri+Mat+Tot+Ele+Fil", A::kMatrixElementList, ""},
    {"Pri+Mat+AdM+Fre+Fil", A::kMatrixFrequencyList, "ADDMASS"},
    {"Pri+Mat+Pot+Fre+Fil", A::kMatrixFrequencyList, "POTENTIA"},
    {"Pri+Mat+Tot+Fre+Fil", A::kMatrixFrequencyList, "DAMPING"},
    {"Pri+RSp+Upd", A::kSpectrumUpdate, ""},
    {"Pri+RCS+Upd", A::kSpectrumUpdate, ""},
    {"Pri+RSp+MNm+Fil", A::kSpectrumNumberList, "RefNum"},
    {"Pri+RSp+SNm+Fil", A::kSingleSpectrumNumberList, "SinNum"},
    // The co-spectra's dialog lists the numbers of the cross spectra.
    {"Pri+RCS+MNm+Fil", A::kCoSpectrumNumberList, "RefNum"},
    {"Pri+RCS+SNm+Fil", A::kCoSpectrumNumberList, "SinNum"},
    {"Pri+RSp+Acc", A::kSpectrumAccept, "IRS"},
    {"Pri+RCS+Acc", A::kSpectrumAccept, "IRC"},
    {"Pri+RVa+Upd", A::kVariableUpdate, ""},
    {"Pri+RVa+Nam+Fil", A::kVariableNameList, "Name"},
    {"Pri+RVa+Na2+Fil", A::kVariableName2List, "Nam2"},
    {"Pri+RVa+Dir+Fil", A::kVariableDirectionList, "WavDir"},
    {"Pri+RVa+Di1+Fil", A::kVariableDirectionList, "WavDi1"},
    {"Pri+RVa+Di2+Fil", A::kVariableDirectionList, "WavDi2"},
    {"Pri+RVa+Acc", A::kVariableAccept, ""},
    {"Pri+2ST+Upd", A::kSecondStatUpdate, ""},
    {"Pri+2ST+For+Fil", A::kForceList, "Forc"},
    {"Pri+2ST+Spc+Fil", A::kSpectrumNameList, "WavSpc"},
    {"Pri+2ST+Spr+Fil", A::kSpreadingList, "WavSpr"},
    {"Pri+2ST+Dir+Fil", A::kDirectionList, "Dir"},
    {"Pri+STR+Upd", A::kShortTermUpdate, ""},
    {"Pri+STR+Num+Fil", A::kShortTermNumberList, "RefNum"},
    {"Pri+STS+Upd", A::kStatisticsUpdate, ""},
    {"Pri+STS+RfR+Fil", A::kStatisticsReferenceList, "RefR"},
    {"Pri+STS+RfP+Fil", A::kStatisticsReferenceList, "RefP"},
    {"Pri+STS+RfD+Fil", A::kStatisticsReferenceList, "RefD"},
    {"Pri+SPP+Upd", A::kPointUpdate, ""},
    {"Pri+Wor+Upd", A::kPointUpdate, ""},
    {"Pri+SPP+Nam+Fil", A::kPointNameList, "Name"},
    {"Pri+Wor+Nam+Fil", A::kWorkabilityNameList, "Name"},
    {"Pri+SPP+Acc", A::kPointAccept, ""},
    {"Pri+Wor+Acc", A::kWorkabilityAccept, ""},
    // The seven-character prefixes, matched before the table.
    {"Pri+Sup", A::kSuperelements, ""},
    {"Pri+Dat", A::kDataSets, ""},
    {"Pri+Ovv", A::kOverview, ""},
};

// Each value is the row digit followed by the column digit, stored row by row at index (r - 1) * 6
// + c - 1. Row 2, column 3 lands at index 8 with the value 23.
constexpr std::array<std::int32_t, 36> kElements = [] {
    std::array<std::int32_t, 36> e{};
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 6; ++c) e[static_cast<std::size_t>((r - 1) * 6 + c - 1)] = 10 * r + c;
    }
    return e;
}();

// Remembers the current directory when constructed and puts it back when destroyed, so the
// handlers may switch directories and return from anywhere. Copying is deleted because a copy
// would restore the directory a second time.
class DirectoryKeeper {
public:
    DirectoryKeeper() { GETDIR(directory_); }
    ~DirectoryKeeper() {
        std::int32_t now = 0, st = 0;
        GETDIR(now);
        // A remembered number of zero or less is not restored, and no call is made when the
        // directory has not changed. The status is dropped because a destructor has no caller to
        // report it to.
        if (directory_ > 0 && now != directory_) SETDIR(directory_, st);
    }
    DirectoryKeeper(const DirectoryKeeper&) = delete;
    DirectoryKeeper& operator=(const DirectoryKeeper&) = delete;

private:
    std::int32_t directory_ = 0;
};

// Makes directory 1, the common one, current. Nothing here switches back; the callers leave that
// to the DirectoryKeeper in KBPRIF.
void ToCommon() {
    std::int32_t st = 0;
    SETDIR(1, st);
}

// An exchange-buffer status other than 0 fails the action.
bool Ok(int status) { return status == 0; }

// Stops at the first key that fails: the keys before it are already undefined and those after it
// are not touched.
bool Undefine(std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys) {
        int st = 0;
        ui::AIUNDF(k, st);
        if (!Ok(st)) return false;
    }
    return true;
}

// The items lie back to back in `flat`, each padded to `length` characters with no separator, so
// item i starts at i * length. The whole buffer is handed over and `count` tells how many items in
// it are filled.
bool PutTexts(std::string_view key, const std::string& flat, int length, int count) {
    int stored = 0, st = 0;
    ui::XSPTVC(key, std::span<const char>(flat.data(), flat.size()), length, count, stored, st);
    return Ok(st);
}

// The numbers of the function records of a type (names "IRS   12" and so on).
bool PutNumbers(std::string_view key, std::string_view type) {
    std::vector<std::string> names;
    std::int32_t count = 0;
    environment::EFFLNA("FUN.NAM", type, count, names, 8);
    std::vector<std::int32_t> numbers;
    for (const std::string& n : names) {
        std::int32_t number = 0, flag = 0;
        environment::EFNPFX(n, number, flag);
        // A name from which no number can be taken is left out without failing the list, so fewer
        // numbers than names may result. That is why the size of `numbers`, not `count`, is passed
        // on below.
        if (flag == 0) numbers.push_back(number);
        if (static_cast<std::int32_t>(numbers.size()) >= kMaxList) break;
    }
    int stored = 0, st = 0;
    ui::XSPIVC(key, numbers, static_cast<int>(numbers.size()), stored, st);
    return Ok(st);
}

// Lists the wave directions found from the common directory, at most kMaxList of them, under the
// given key. The first-order, second-order and short-list dialogs all come here and differ only in
// the key.
bool PutDirections(std::string_view key) {
    ToCommon();
    std::vector<float> angles(kMaxList);
    std::int32_t count = 0, overflow = 0;
    environment::EFLFWD(kMaxList, count, angles, overflow);
    int stored = 0, st = 0;
    ui::XSPRVC(key, angles, count, stored, st);
    return Ok(st);
}

// A name list of RSNAML into the key.
bool PutNameList(std::string_view key, std::string_view field, std::string_view type) {
    std::string flat(static_cast<std::size_t>(kMaxList) * 8, ' ');
    std::int32_t count = 0;
    RSNAML(field, type, kMaxList, count, flat, 8);
    return PutTexts(key, flat, 8, count);
}

// Sets the defaults of the matrix dialog. Only when `multiple` is 1 is a body name preset, taken
// from a SUP.NAM list limited to one entry; otherwise the Body key is given 0 instead of 1 and
// gets no text. The status is tested between calls because each call reuses `st`.
std::int32_t MatrixUpdate(std::int32_t multiple) {
    int st = 0;
    if (multiple == 1) {
        ui::AIVALD("Body", 1, st);
        if (!Ok(st)) return 1;
        ToCommon();
        std::string flat(16, ' ');
        std::int32_t count = 0;
        environment::EFFLNA("SUP.NAM", " ", 1, count, flat, 16);
        ui::XSPTXT("Body", flat, st);
    } else {
        ui::AIVALD("Body", 0, st);
    }
    // Covers the last call of whichever branch ran: the preset text or the switch of the Body key
    // to 0.
    if (!Ok(st)) return 1;
    ui::XSPALT("PreMod", "Full Matrix", st);
    if (!Ok(st)) return 1;
    return Undefine({"Elem"}) ? 0 : 1;
}

// Reads the SUP.NAM names as 16-character items, then lets RSBDPR work on the same buffer and
// count. The list offered is therefore what RSBDPR leaves there, not the plain name list.
std::int32_t BodyList() {
    ToCommon();
    std::string flat(static_cast<std::size_t>(kMaxList) * 16, ' ');
    std::int32_t count = 0, overflow = 0;
    environment::EFFLNA("SUP.NAM", " ", kMaxList, count, flat, 16);
    RSBDPR(kMaxList, flat, count, overflow, 16);
    return PutTexts("Body", flat, 16, count) ? 0 : 1;
}

std::int32_t FrequencyList(std::string_view kind, std::int32_t multiple) {
    std::array<char, 33> body{};
    body.fill(' ');
    int st = 0;
    ui::XSGTXT("Body", body, st);
    if (!Ok(st)) return 1;
    // Five blanks are the key used when `multiple` is not 1. Otherwise the key is the first five
    // of the eight characters that RSBDKY returns for the text in "Body".
    std::string key = "     ";
    if (multiple == 1) {
        std::string pair(8, ' '), first(16, ' '), second(16, ' ');
        std::int32_t found = 0;
        RSBDKY(std::string_view(body.data(), body.size()), pair, first, second, found);
        if (found != 0) {
            // No listed body: there is no matrix to list, and the data set's own must not
            // stand in for it.
            const std::string_view message = MissingMatrixMessage(kind);
            support::MSGPUT(message.empty() ? std::string_view("Matrix does not exist") : message);
            support::MSGUSE(2);
            int stored = 0;
            // The empty list replaces what "Freq" held, so frequencies listed for an earlier
            // choice of body do not stay on offer.
            ui::XSPRVC("Freq", std::span<const float>{}, 0, stored, st);
            return 1;
        }
        key = pair.substr(0, 5);
    }
    std::vector<float> frequencies(kMaxList);
    // The count goes in as the room in the vector and is afterwards used as the number of
    // frequencies read. When the read fails, a count of 0 is put under "Freq" and the action still
    // returns 1.
    std::int32_t count = kMaxList, status = 0;
    RSMFRQ(key, kind, count, frequencies, status);
    int stored = 0;
    ui::XSPRVC("Freq", frequencies, status == 0 ? count : 0, stored, st);
    return Ok(st) && status == 0 ? 0 : 1;
}

// Messages are issued before the next exchange-buffer call, which empties the buffer.
void Refuse(std::string_view line) {
    support::MSGPUT(line);
    support::MSGPUT(" ");
    support::MSGUSE(2);
    ui::AINTRY(1);
}

// Spectra are stored under numbers from 1 to 99999 only.
bool SpectrumNumberInRoom(std::int32_t number) {
    if (number >= 1 && number <= 99999) return true;
    // The run of dollar signs marks the field for the number, which MSGIIN supplies before MSGUSE
    // issues the message.
    support::MSGPUT("Spectrum number $$$$$$$$$$$ is outside 1 to 99999");
    support::MSGIIN(number);
    support::MSGUSE(2);
    return false;
}

// Has two modes, chosen by "Spec". Any value other than "Spectrum Statistics" prints the single
// spectrum numbered in "SinNum"; the statistics mode prints one table over the numbers in
// "RefNum". The prefix "IRS" selects response spectra and anything else selects cross spectra.
std::int32_t SpectrumAccept(std::string_view prefix) {
    std::array<char, 32> spec{};
    spec.fill(' ');
    int st = 0;
    ui::XSGALT("Spec", spec, st);
    if (!Ok(st)) return 1;
    if (support::TrimBlank(std::string_view(spec.data(), spec.size())) != "Spectrum Statistics") {
        std::int32_t number = 0;
        ui::XSGINT("SinNum", number, st);
        if (!Ok(st) || !SpectrumNumberInRoom(number)) return 1;
        std::string name(8, ' ');
        std::int32_t gst = 0, destination = 0, status = 0;
        // The name is built for one kind code, 5 or 4, and EFPSPC must be given the same code to
        // print the spectrum under that name.
        environment::EFNIRS(prefix == "IRS" ? 5 : 4, number, name, gst);
        DAGEIC("PRINT DESTIN", destination);
        environment::EFPSPC(prefix == "IRS" ? 5 : 4, destination, name, status);
        return status == 0 ? 0 : 1;
    }
    std::vector<std::int32_t> numbers(kMaxList);
    int n = 0;
    ui::XSGIVC("RefNum", numbers, kMaxList, n, st);
    // The count is tested before the status so that an empty selection gets its own message even
    // when the read also reports a failure.
    if (n <= 0) {
        Refuse(prefix == "IRS" ? "No response spectra selected" : "No response cross spectra selected");
        return 1;
    }
    if (!Ok(st)) return 1;
    // All numbers are checked before the table is started. A selection of 12 and 100000 is refused
    // as a whole, and spectrum 12 is not printed either.
    for (int i = 0; i < n; ++i)
        if (!SpectrumNumberInRoom(numbers[static_cast<std::size_t>(i)])) return 1;
    const std::int32_t kind = prefix == "IRS" ? 1 : 2;
    std::int32_t status = 0, printed = 0;
    // RSSPEP is driven in steps: 1 starts the table, 2 adds one spectrum and 3 ends it. Step 3 is
    // also made after a failed start, so every start is paired with an end.
    RSSPEP(1, kind, 0, status);
    if (status != 0) {
        RSSPEP(3, kind, 0, status);
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        RSSPEP(2, kind, numbers[static_cast<std::size_t>(i)], status);
        // Status -1 stops the whole table, while another nonzero status only drops this spectrum.
        // The action counts as done once at least one spectrum was printed, even if it was stopped
        // later.
        if (status == -1) break;
        if (status == 0) ++printed;
    }
    std::int32_t ended = 0;
    RSSPEP(3, kind, 0, ended);
    return printed > 0 ? 0 : 1;
}

// Prints the chosen response variables for the chosen wave directions. "Order" decides which keys
// are read and which printer runs: RSRV2P takes pairs of directions, RSRV1P takes one direction
// and each stored speed value.
std::int32_t VariableAccept(std::string_view action) {
    std::array<char, 32> order{};
    order.fill(' ');
    int st = 0;
    ui::XSGALT("Order", order, st);
    if (!Ok(st)) return 1;
    const std::string_view o = support::TrimBlank(std::string_view(order.data(), order.size()));
    // Any non-empty leading part of "Second Order" selects the second-order path, so "Sec" does as
    // well as the full text. A blank value is excluded explicitly, since an empty string would
    // otherwise match, and it leads to the first-order path.
    const bool second = !o.empty() && std::string_view("Second Order").substr(0, o.size()) == o;
    std::string names(static_cast<std::size_t>(kMaxList) * 8, ' ');
    int n = 0;
    ui::XSGTVC(second ? "Nam2" : "Name", names, 8, kMaxList, n, st);
    if (n <= 0) {
        Refuse("No response variables selected");
        return 1;
    }
    std::vector<float> directions(kMaxList);
    int nd = 0;
    ui::XSGRVC(second ? "WavDi1" : "WavDir", directions, kMaxList, nd, st);
    std::vector<float> directions2(kMaxList);
    // Starts at 1 because the first-order path has no second direction list to read; with 0 the
    // test below would refuse every first-order request.
    int nd2 = 1;
    if (nd > 0 && second) ui::XSGRVC("WavDi2", directions2, kMaxList, nd2, st);
    if (nd <= 0 || nd2 <= 0) {
        Refuse("No wave directions selected");
        return 1;
    }
    (void)action;
    std::int32_t printed = 0, status = 0;
    bool stopped = false;
    if (second) {
        RSRV2P(1, " ", 0.0f, 0.0f, 0.0f, status);
        // Goes through each name with each pair of directions: 2 names, 3 first directions and 4
        // second directions give up to 24 calls. Any nonzero status leaves all three loops, unlike
        // the first-order path, which goes on after a failed table.
        for (int i = 0; i < n && !stopped && status == 0; ++i) {
            const std::string_view name = std::string_view(names).substr(static_cast<std::size_t>(i) * 8, 8);
            for (int a = 0; a < nd && !stopped && status == 0; ++a) {
                for (int b = 0; b < nd2 && !stopped && status == 0; ++b) {
                    RSRV2P(2, name, directions[static_cast<std::size_t>(a)], directions2[static_cast<std::size_t>(b)],
                           0.0f, status);
                    stopped = status == -1;
                    if (status == 0) ++printed;
                }
            }
        }
        // The closing step gets its own status variable because the return below still needs the
        // status that ended the loops. The step is made only when something was printed.
        std::int32_t ended = 0;
        if (printed > 0) RSRV2P(3, " ", 0.0f, 0.0f, 0.0f, ended);
        // After four printed tables, status -1 still gives 0, since a stop is not a failure, but
        // any other nonzero status gives 1. With nothing printed the result is 1 in either case.
        return printed > 0 && (status == 0 || stopped) ? 0 : 1;
    }
    float tolerance = 0.0f;
    DAGERC("TOLER DIR DEG", tolerance);
    RSRV1P(1, " ", 0.0f, 0.0f, status);
    for (int i = 0; i < n && !stopped; ++i) {
        const std::string_view name = std::string_view(names).substr(static_cast<std::size_t>(i) * 8, 8);
        std::vector<float> stored, froude;
        std::int32_t found = 0;
        RSTRDF(name, stored, froude, found);
        // A variable whose directions and speeds cannot be fetched is passed over, and the next
        // name is tried.
        if (found != 0) continue;
        for (int a = 0; a < nd && !stopped; ++a) {
            const float direction = directions[static_cast<std::size_t>(a)];
            // A result below 1 means that no stored direction lies within the tolerance of the
            // chosen one. The user is told which direction and variable are concerned, and the
            // next direction is tried, so one direction can be missing for some variables and
            // printed for others.
            if (environment::EFFTOL(direction, stored, static_cast<std::int32_t>(stored.size()), tolerance) < 1) {
                support::MSGPUT("Wave direction $$$$G$$$ is not");
                support::MSGADD(1, "available for response variable");
                support::MSGADD(1, support::TrimBlankRight(name));
                support::MSGPUT(" ");
                support::MSGIRE(direction);
                support::MSGUSE(1);
                continue;
            }
            for (const float f : froude) {
                RSRV1P(2, name, direction, f, status);
                stopped = status == -1;
                if (status == 0) ++printed;
                // The loop over the speeds does not test `stopped` itself, so it needs this break;
                // the two outer loops then end through their conditions.
                if (stopped) break;
            }
        }
    }
    std::int32_t ended = 0;
    RSRV1P(3, " ", 0.0f, 0.0f, ended);
    return printed > 0 ? 0 : 1;
}

// The workability analyses named in "Name", their tables one after the other.
std::int32_t WorkabilityAccept() {
    std::string names(static_cast<std::size_t>(kMaxList) * 8, ' ');
    int n = 0, st = 0;
    ui::XSGTVC("Name", names, 8, kMaxList, n, st);
    if (!Ok(st) || n <= 0) return 1;
    std::int32_t printed = 0;
    for (int i = 0; i < n; ++i) {
        std::int32_t status = 0;
        // The names are cut out of the flat buffer by position: the third one, i = 2, is
        // characters 16 to 23. A failed analysis is skipped, -1 ends the run, and one printed
        // table is enough for success.
        RSWRKP(std::string_view(names).substr(static_cast<std::size_t>(i) * 8, 8), status);
        if (status == -1) break;
        if (status == 0) ++printed;
    }
    return printed > 0 ? 0 : 1;
}

// The specific points named in "Name", one row each, in the common directory.
std::int32_t PointsAccept() {
    std::string names(static_cast<std::size_t>(kMaxList) * 8, ' ');
    int n = 0, st = 0;
    ui::XSGTVC("Name", names, 8, kMaxList, n, st);
    if (!Ok(st) || n <= 0) return 1;
    // The switch comes only after the names have been read and found non-empty, so a refused
    // request does not change the directory.
    ToCommon();
    std::int32_t status = 0;
    RSPPTP(1, " ", status);
    if (status != 0) {
        RSPPTP(3, " ", status);
        return 1;
    }
    std::int32_t printed = 0;
    for (int i = 0; i < n; ++i) {
        RSPPTP(2, std::string_view(names).substr(static_cast<std::size_t>(i) * 8, 8), status);
        if (status == -1) break;
        if (status == 0) ++printed;
    }
    std::int32_t ended = 0;
    RSPPTP(3, " ", ended);
    // A stop counts as done here even before the first row was printed, unlike in
    // WorkabilityAccept. This needs the `status` of the loop, which is why the closing call writes
    // to `ended`.
    return printed > 0 || status == -1 ? 0 : 1;
}

// Runs the handler of one table row and turns its outcome into the status of the command, with 0
// for done. Cases that share a body are told apart by the row's detail or by `e.what`. There is no
// default case, and the return at the end covers a value outside the enumerators.
std::int32_t Dispatch(const PrintActionEntry& e, std::string_view action, std::int32_t multiple) {
    switch (e.what) {
        case A::kSuperelements:
            return RSSUPP("Sup");
        case A::kDataSets:
            return RSSUPP("Dat");
        case A::kOverview:
            return 0;
        case A::kMatrixUpdate:
            return MatrixUpdate(multiple);
        case A::kMatrixBodyUpdate:
            return 0;
        case A::kMatrixBodyList:
            return BodyList();
        case A::kMatrixElementList: {
            int stored = 0, st = 0;
            ui::XSPIVC("Elem", kElements, 36, stored, st);
            return Ok(st) ? 0 : 1;
        }
        case A::kMatrixFrequencyList:
            return FrequencyList(e.detail, multiple);
        case A::kSpectrumUpdate: {
            int st = 0;
            ui::XSPALT("Spec", "Spectrum Statistics", st);
            return Ok(st) && Undefine({"RefNum"}) ? 0 : 1;
        }
        // These three actions offer the same numbers, those of the RES-SPC-AUTO functions; only
        // the key in the row's detail differs.
        case A::kSpectrumNumberList:
        case A::kSingleSpectrumNumberList:
        case A::kStatisticsReferenceList:
            return PutNumbers(e.detail, "RES-SPC-AUTO") ? 0 : 1;
        case A::kCoSpectrumNumberList:
            return PutNumbers(e.detail, "RES-SPC-CROSS") ? 0 : 1;
        case A::kShortTermNumberList:
            return PutNumbers(e.detail, "SHO-TRM-RESP") ? 0 : 1;
        case A::kSpectrumAccept:
            return SpectrumAccept(e.detail);
        case A::kVariableUpdate:
            return Undefine({"Name", "Nam2", "WavDir", "WavDi1", "WavDi2"}) ? 0 : 1;
        case A::kVariableNameList:
            return PutNameList(e.detail, "TRC.NAM", " ") ? 0 : 1;
        case A::kVariableName2List:
            return PutNameList(e.detail, "2TC.NAM", " ") ? 0 : 1;
        case A::kVariableDirectionList:
        case A::kDirectionList:
            return PutDirections(e.detail) ? 0 : 1;
        case A::kVariableAccept:
            return VariableAccept(action);
        case A::kSecondStatUpdate:
            return Undefine({"Prob"}) ? 0 : 1;
        case A::kForceList: {
            std::string flat;
            for (int i = 1; i <= 6; ++i) {
                // The text before the digit has 16 characters, so one digit makes 17, the item
                // width passed to PutTexts. A longer text would be cut by the resize and a shorter
                // one padded.
                std::string f = "EXCITATIONFORCE-" + std::to_string(i);
                f.resize(17, ' ');
                flat += f;
            }
            return PutTexts(e.detail, flat, 17, 6) ? 0 : 1;
        }
        case A::kSpectrumNameList:
        case A::kSpreadingList: {
            std::vector<std::string> names;
            std::int32_t count = 0;
            environment::EFFLNA("FUN.NAM", e.what == A::kSpectrumNameList ? "WAV-SPC" : "WAV-SPR", count, names, 8);
            // The extra choice is padded to eight characters because the items are joined without
            // separators. It is added after the stored names and counted through names.size(), so
            // three stored spreadings give a list of four, and a model without any still offers
            // one choice.
            if (e.what == A::kSpreadingList) names.emplace_back("NONE    ");
            std::string flat;
            for (const std::string& n : names) flat += n;
            return PutTexts(e.detail, flat, 8, static_cast<int>(names.size())) ? 0 : 1;
        }
        case A::kShortTermUpdate:
            return Undefine({"RefNum"}) ? 0 : 1;
        // Puts the two default choices first and then clears the values and references of the
        // dialog. A failure on the way returns at once and leaves the later keys as they were.
        case A::kStatisticsUpdate: {
            int st = 0;
            ui::XSPALT("Dist", "Rayleigh", st);
            if (!Ok(st)) return 1;
            ui::XSPALT("Input", "Sea State Duration", st);
            if (!Ok(st)) return 1;
            return Undefine({"Level", "RefR", "Prob", "RefP", "Durat", "RefD"}) ? 0 : 1;
        }
        case A::kPointUpdate:
            return Undefine({"Name"}) ? 0 : 1;
        case A::kPointNameList:
            // The specific point names are read from the common directory, whereas the workability
            // names in the next case are read from whichever directory is current.
            ToCommon();
            return PutNameList(e.detail, "SPP.NAM", " ") ? 0 : 1;
        case A::kWorkabilityNameList:
            return PutNameList(e.detail, "WAC.NAM", " ") ? 0 : 1;
        case A::kPointAccept:
            return PointsAccept();
        case A::kWorkabilityAccept:
            return WorkabilityAccept();
    }
    return 1;
}

}  // namespace

// The span refers to a constant array of static storage, so it stays valid for the whole run and
// callers may keep it.
std::span<const PrintActionEntry> PrintActions() { return kActions; }

std::span<const std::int32_t> MatrixElementNumbers() { return kElements; }

// Finds the table row for the action and hands it to Dispatch. The status is set to 1 before
// anything else, so an action that is not in the table and a failed allocation both report failure
// without further work.
void KBPRIF(std::string_view action, std::int32_t& status) {
    // Declared outside the try block so that its destructor restores the directory on every way
    // out, including the early return and the handled exception.
    DirectoryKeeper keeper;
    status = 1;
    std::int32_t multiple = 0;
    DAGEIC("MULTIPLE BODY", multiple);
    try {
        const std::string_view a = support::TrimBlank(action);
        const PrintActionEntry* found = nullptr;
        for (const PrintActionEntry& e : PrintActions()) {
            const bool prefix = e.what == A::kSuperelements || e.what == A::kDataSets || e.what == A::kOverview;
            // The three prefix actions compare only the first seven characters, so "Pri+Sup+Acc"
            // matches "Pri+Sup". The other rows need the whole trimmed action, and an action
            // shorter than seven characters cannot match a prefix.
            if (prefix ? a.substr(0, std::min<std::size_t>(7, a.size())) == e.action : a == e.action) {
                found = &e;
                break;
            }
        }
        if (found == nullptr) {
            const std::int32_t code = 3;
            support::KBCBMS(code, action, "KBPRIF");
            return;
        }
        status = Dispatch(*found, a, multiple);
    } catch (const std::bad_alloc&) {
        status = 1;
    }
}

}  // namespace kalbro::response_statistics
