// The Create and Change Wave Spreading Function dialogs: a cosine power function kept by its
// power, or a user-defined function kept as directions (radians, ascending) and weights.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/spectral_services.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/definitions/commands/value_lists.h"
#include "environment/definitions/commands/wave_statistics.h"
#include "environment/definitions/tables/workers.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

using database::JGET;
using database::JNOADR;
using database::JPUT;
using database::TextArray;

namespace {

// Upper limit for the rows of a user-defined function. Accept sizes both column vectors with it
// and passes the same number to XSLIST and XSGRVC, so the vectors and the limits have to change
// together.
constexpr std::int32_t kMostRows = 360;
// Room for the points Load reads back through WVFUNG. It is larger than the 360 rows Accept takes
// in, and Load also uses it as a ceiling for the row count it shows.
constexpr std::int32_t kMostPoints = 1001;
constexpr float kPi = 3.1415927f;
// The order matters: Accept uses the position that TXABBR returns, where 1 selects the cosine
// branch and any other positive value the user-defined one.
constexpr std::array<std::string_view, 2> kForms = {"Cosine Power", "User Defined"};

// Table and field numbers of the function records. They are all 0 until LookUp has filled them, so
// LookUp has to succeed before a helper that takes a Fields is called.
struct Fields {
    std::int32_t table = 0, nam = 0, txt = 0, typ = 0, scl = 0, par = 0;
};

bool LookUp(Fields& f) {
    return database::LookUpFields({{"FUN.NAM", &f.nam},
                                   {"FUN.TXT", &f.txt},
                                   {"FUN.TYP", &f.typ},
                                   {"FUN.SCL", &f.scl},
                                   {"FUN.PAR", &f.par}},
                                  f.table) == 0;
}

// The name is padded to the 8 characters of the key before the search. Callers compare the result
// with JNOADR to learn that no such record exists.
std::int32_t Record(const Fields& f, std::string_view name) {
    std::int32_t position = 0, record = JNOADR;
    database::DSKEYC(f.table, f.nam, support::PadBlank(name, 8), position, record);
    return record;
}

// The trailing blanks of the 16-character field are cut off, which lets Load compare the result
// directly with literals such as "WAV-SPR-COS".
std::string Type(const Fields& f, std::int32_t record) {
    std::string type(16, ' ');
    std::int32_t len = 16;
    database::DSCHR1(JGET, f.table, record, f.typ, type, len);
    return std::string(support::TrimBlankRight(type));
}

// What the number means depends on the type of the record: the power for a cosine function, the
// number of rows for a user-defined one. A record that holds no value gives 0.
float FirstParameter(const Fields& f, std::int32_t record) {
    std::array<float, 1> par{};
    std::int32_t held = 0;
    database::DSRAR1(JGET, f.table, record, f.par, par, 1, held);
    return held > 0 ? par[0] : 0.0f;
}

void NotFound(std::string_view name) {
    support::MSGPUT("Wave spreading function $$$$$$$$ does not exist");
    support::MSGITX(support::TrimBlankRight(name));
    support::MSGUSE(2);
}

// Serves two cases: a name that is taken when a function is created, and a record Load finds under
// the name whose type is neither of the two spreading types. Setting the status is left to the
// caller.
void AlreadyExists(std::string_view name, std::string_view type) {
    support::MSGPUT("Function $$$$$$$$$$$$ already exists");
    support::MSGITX(support::TrimBlankRight(name));
    support::MSGPUT("as function type: $$$$$$$$$$$$$$$$");
    support::MSGITX(type);
    support::MSGUSE(2);
    ui::AINTRY(1);
}

// Each call runs only while the ones before it succeeded, so the first failure ends the sequence
// and gives status 1. The name is not touched.
void Defaults(int& status) {
    int st = 0;
    ui::XSPALT("Type", "Cosine Power", st);
    if (st == 0) ui::XSPINT("Power", 2, st);
    if (st == 0) ui::AIUNDF("Descr", st);
    if (st == 0) ui::AIUNDF("Dir", st);
    if (st == 0) ui::AIUNDF("Weight", st);
    status = st != 0 ? 1 : 0;
}

// The names lie one after another in a single string, 8 characters each. Status is written on
// failure only, which relies on EFCWSF having set it to 0.
void NameList(int& status) {
    std::string names(std::size_t(kValueListCapacity) * 8, ' ');
    std::int32_t count = 0;
    EFFLNA("FUN.NAM", "WAV-SPR", kValueListCapacity, count, names, 8);
    int stored = 0, st = 0;
    ui::XSPTVC("Name", names, 8, count, stored, st);
    if (st != 0) status = 1;
}

// Fills the dialog from the record of the chosen name. The type decides which fields get values,
// and the fields of the other form are set undefined so that nothing from a previously shown
// function stays behind.
void Load(const Fields& f, int& status) {
    std::string name(8, ' ');
    int st = 0;
    ui::XSGTXT("Name", name, st);
    if (st != 0) {
        status = 1;
        return;
    }
    const std::int32_t record = Record(f, name);
    if (record == JNOADR) {
        NotFound(name);
        status = 1;
        return;
    }
    const std::string type = Type(f, record);
    const float parameter = FirstParameter(f, record);
    if (type == "WAV-SPR-COS") {
        ui::XSPALT("Type", "Cosine Power", st);
        if (st == 0) ui::XSPINT("Power", static_cast<std::int32_t>(std::lround(parameter)), st);
        if (st == 0) ui::AIUNDF("Dir", st);
        if (st == 0) ui::AIUNDF("Weight", st);
    } else if (type == "WAV-SPR-USER") {
        std::vector<float> x(kMostPoints), y(kMostPoints);
        std::int32_t n = 0, read = 0;
        SpectralEntry(SpectralServicesTable().WVFUNG, "WVFUNG")(support::TrimBlankRight(name), n, x, y, read);
        // The stored row count is limited by what WVFUNG reported and by the buffer size. With 40
        // stored and n = 36 the result is 36; a negative n gives an upper limit of 0 and therefore
        // no rows.
        const std::int32_t rows = std::clamp<std::int32_t>(static_cast<std::int32_t>(std::lround(parameter)), 0,
                                                           std::min<std::int32_t>(std::max(n, 0), kMostPoints));
        // The dialog shows degrees: a stored 1.5707964 becomes 90. Accept does the reverse, so
        // both factors must stay reciprocal.
        for (std::int32_t i = 0; i < rows; ++i) x[std::size_t(i)] *= 180.0f / kPi;
        ui::XSPALT("Type", "User Defined", st);
        if (st == 0) ui::AIUNDF("Power", st);
        int stored = 0;
        if (st == 0) ui::XSPRVC("Dir", x, rows, stored, st);
        if (st == 0) ui::XSPRVC("Weight", y, rows, stored, st);
    } else {
        AlreadyExists(name, type);
        status = 1;
        return;
    }
    if (st == 0) {
        // FUN.TXT holds three texts of 72 characters. Only the first is the description; the other
        // two are the column titles that Accept writes.
        std::string texts(3 * 72, ' ');
        std::int32_t n2 = 3, len = 72;
        database::DSCAR1(JGET, f.table, record, f.txt, TextArray{texts, 72}, 3, n2, len);
        ui::XSPTXT("Descr", std::string_view(texts).substr(0, 72), st);
    }
    if (st != 0) status = 1;
}

// Status stays 0 when the name is free. A name that is taken by a function of whatever type is
// refused, because the key search does not look at the type.
void NameCheck(const Fields& f, int& status) {
    std::string name(8, ' ');
    int st = 0;
    ui::XSGTXT("Name", name, st);
    if (st != 0) {
        status = 1;
        return;
    }
    const std::int32_t record = Record(f, name);
    if (record == JNOADR) return;
    AlreadyExists(name, Type(f, record));
    status = 1;
}

// Reads and checks the whole dialog first and writes to the database only afterwards, so input
// that is refused leaves the record as it was. New checks belong before the DEDYRV call.
void Accept(const Fields& f, bool create, int& status) {
    std::string name(8, ' '), text(72, ' '), form(20, ' ');
    int st = 0;
    ui::XSGTXT("Name", name, st);
    if (st == 0) {
        // A description left empty is a blank one.
        ui::XSGTXT("Descr", text, st);
        if (st == 1) st = 0;
    }
    if (st == 0) ui::XSGALT("Type", form, st);
    // A failed read gives k = 0 and so leaves through the same exit as a type text that matches
    // neither form.
    const int k = st == 0 ? support::TXABBR(support::TrimBlankRight(form), kForms, 2) : 0;
    if (k <= 0) {
        status = 1;
        return;
    }
    std::int32_t record = Record(f, name);
    if (create && record != JNOADR) {
        // Line mode asks no name check: the OK says why the name cannot be taken.
        AlreadyExists(name, Type(f, record));
        status = 1;
        return;
    }
    if (!create && record == JNOADR) {
        NotFound(name);
        status = 1;
        return;
    }
    std::int32_t power = 0;
    std::vector<float> directions(kMostRows), weights(kMostRows);
    int n = 0;
    if (k == 1) {
        ui::XSGINT("Power", power, st);
    } else {
        int nw = 0;
        // The record keeps 360 rows; a longer list is refused before anything is stored.
        static constexpr std::array<std::string_view, 2> kColumns = {"Dir", "Weight"};
        if (!ui::XSLIST(
                kColumns, "Function", kMostRows,
                create ? "The wave spreading function is not stored" : "The wave spreading function is not changed")) {
            status = 1;
            return;
        }
        // A matrix left empty has no entry: it holds no rows.
        ui::XSGRVC("Dir", directions, kMostRows, n, st);
        // With both columns empty, n and nw are 0 and the check for missing directions reports it.
        // With 12 directions and no weights, 0 differs from 12 and the message about unequal
        // columns appears.
        if (st == 1) st = n = 0;
        if (st == 0) ui::XSGRVC("Weight", weights, kMostRows, nw, st);
        if (st == 1) st = nw = 0;
        if (st == 0 && nw != n) {
            support::MSGPUT("The columns of the function");
            support::MSGADD(1, support::TrimBlankRight(name));
            support::MSGADD(1, "must have the same number of values.");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        if (st == 0 && n == 0) {
            support::MSGPUT("No wave directions specified");
            support::MSGPUT("The wave spreading function is not stored");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        // Weights all 0 spread no sea energy at all: every stress of a check would be 0.
        if (st == 0 && std::none_of(weights.begin(), weights.begin() + n, [](float w) { return w > 0.0f; })) {
            support::MSGPUT("Weight: every weight of the function");
            support::MSGADD(1, support::TrimBlankRight(name));
            support::MSGADD(1, "is 0. At least one weight must be > 0.0.");
            support::MSGPUT("The wave spreading function is not stored");
            support::MSGUSE(2);
            status = 1;
            return;
        }
    }
    if (st != 0) {
        status = 1;
        return;
    }
    // A new record is made with room for one FUN.PAR value, which is all that either form stores.
    // Its key is written at once; a changed function keeps its record and its name.
    if (create) {
        const std::array<std::int32_t, 1> sizes{1};
        const std::array<std::int32_t, 1> fields{f.par};
        std::int32_t made = 0;
        database::DEDYRV(f.table, 1, sizes, fields, record, made);
        if (made != 0 || record == JNOADR) {
            status = 1;
            return;
        }
        std::string key = support::PadBlank(name, 8);
        std::int32_t len = 8;
        database::DSCHR1(JPUT, f.table, record, f.nam, key, len);
    }
    std::string texts =
        support::PadBlank(text, 72) + support::PadBlank("Wave direction", 72) + support::PadBlank("Density", 72);
    std::int32_t n2 = 3, len = 72;
    database::DSCAR1(JPUT, f.table, record, f.txt, TextArray{texts, 72}, 3, n2, len);
    std::array<std::int32_t, 2> scales{1, 1};
    n2 = 2;
    database::DSIAR1(JPUT, f.table, record, f.scl, scales, 2, n2);
    std::array<float, 1> par{};
    std::string type;
    if (k == 1) {
        type = "WAV-SPR-COS";
        par[0] = static_cast<float>(power);
    } else {
        std::vector<std::int32_t> index(static_cast<std::size_t>(n));
        // The weights go into the sort together with the directions so that each weight stays with
        // its own direction. The user may therefore enter the rows in arbitrary order.
        EFSRT2(1, n, directions, FourByteArray(weights), index);
        // Degrees become radians before storing, so 90 is kept as 1.5707964. The factor is
        // positive and leaves the sorted order intact.
        for (int i = 0; i < n; ++i) directions[std::size_t(i)] *= kPi / 180.0f;
        std::int32_t written = 0;
        SpectralEntry(SpectralServicesTable().WVFUNN, "WVFUNN")(
            support::TrimBlankRight(name), n, std::span<const float>(directions).first(std::size_t(n)),
            std::span<const float>(weights).first(std::size_t(n)), written);
        type = "WAV-SPR-USER";
        // The row count is kept as a float; Load rounds it back to an integer.
        par[0] = static_cast<float>(n);
    }
    std::string typeText = support::PadBlank(type, 16);
    len = 16;
    database::DSCHR1(JPUT, f.table, record, f.typ, typeText, len);
    std::int32_t held = 1;
    database::DSRAR1(JPUT, f.table, record, f.par, par, 1, held);
    status = 0;
}

}  // namespace

// Chooses the step by an exact match of the action text without its trailing blanks. The fields
// are looked up before the choice, so a failed lookup gives status 1 for every action, including
// those that need no record.
void EFCWSF(std::span<char> action, int& status) {
    status = 0;
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    Fields f;
    if (!LookUp(f)) {
        status = 1;
        return;
    }
    if (text == "Cre+WSF+Upd" || text == "Cha+WSF+Upd")
        Defaults(status);
    else if (text == "Cha+WSF+Nam+Fil")
        NameList(status);
    else if (text == "Cha+WSF+Nam+Upd")
        Load(f, status);
    else if (text == "Cre+WSF+Nam+Acc")
        NameCheck(f, status);
    else if (text == "Cre+WSF+Acc" || text == "Cha+WSF+Acc")
        Accept(f, text.starts_with("Cre"), status);
    else {
        // An action text that matches no branch is reported and counts as a failure.
        support::KBCBMS(3, text, "EFCWSF");
        status = 1;
    }
}

}  // namespace kalbro::environment
