// Settings tables, the session records of ADM and the settings-directory bracket.
#include <algorithm>
#include <array>

#include "database/database_records.h"
#include "database/settings_internal.h"
#include "database/settings_store.h"
#include "support/messages/dates_host.h"
#include "support/messages/file_open_close.h"
#include "support/text_handling.h"

namespace kalbro::database {
namespace settings {
namespace {

// Defines the settings tables and the session table ADM, finds their identifiers, and switches
// between the caller's directory and the settings directory. "INSTALL" names the settings
// directory and drops the cached identifiers; after that a Bracket makes the directory current,
// Values and Arrays look the identifiers up on demand, and the destructor switches back. DARSDF
// works in this way, while DADADM, DADCTB and DACADM open no bracket and leave the choice of
// directory to their caller. The bracket state and the identifiers are function-local statics,
// shared by the whole program and used without locking.
struct DirectoryState {
    std::int32_t settingsDirectory = -1;
    std::int32_t savedUnit = 0;
    std::int32_t savedDirectory = 0;
    bool open = false;
};

DirectoryState& Directory() {
    static DirectoryState state;
    return state;
}

// Both arrays are indexed by ValueKind, so their order must stay integer, real, double, text, the
// same as the name lists in LookUp.
struct Identifiers {
    bool looked = false;
    std::array<ValueTable, 4> values{};
    std::array<ArrayTable, 4> arrays{};
};

Identifiers& Ids() {
    static Identifiers ids;
    return ids;
}

// Fills all eight entries in one pass and does nothing once looked is set. While DIC is not found
// the flag stays false and each call of Values or Arrays searches again, so tables defined later
// can still be picked up. The search needs the settings directory to be current.
void LookUp() {
    Identifiers& ids = Ids();
    if (ids.looked) return;
    static constexpr std::array<const char*, 4> kValues = {"DIC", "DRC", "DDC", "DCC"};
    static constexpr std::array<const char*, 4> kArrays = {"DIA", "DRA", "DDA", "DCA"};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string n = kValues[i];
        ValueTable v;
        v.table = LookUpTable(n);
        std::int32_t t = 0;
        // A table with a missing field counts as not defined: its number goes back to 0, the one
        // value users such as DARSDF have to test.
        if (v.table > 0 && LookUpFields({{n + ".NFL", &v.nfl},
                                         {n + ".KEY", &v.key},
                                         {n + ".DEF", &v.def},
                                         {n + ".CUR", &v.cur},
                                         {n + ".RES", &v.res}},
                                        t) != 0)
            v.table = 0;
        ids.values[i] = v;
        const std::string a = kArrays[i];
        ArrayTable w;
        w.table = LookUpTable(a);
        if (w.table > 0 && LookUpFields({{a + ".NFL", &w.nfl}, {a + ".KEY", &w.key}, {a + ".ARR", &w.arr}}, t) != 0)
            w.table = 0;
        ids.arrays[i] = w;
    }
    // Only a complete set of identifiers is kept; an incomplete one is looked up again.
    ids.looked = ids.values[0].table > 0;
}

}  // namespace

// The reference points into the shared state. ForgetIdentifiers overwrites that state in place, so
// a reference kept across an "INSTALL" reads zeros until the next lookup; ask again instead of
// keeping it.
const ValueTable& Values(ValueKind kind) {
    LookUp();
    return Ids().values[static_cast<std::size_t>(kind)];
}

const ArrayTable& Arrays(ValueKind kind) {
    LookUp();
    return Ids().arrays[static_cast<std::size_t>(kind)];
}

void ForgetIdentifiers() { Ids() = Identifiers{}; }

// With length 16, "abc" becomes "ABC" and 13 blanks, and a key of 20 characters loses its last
// four. Zero characters inside the key turn into blanks, so a key from a zero-filled buffer equals
// the same key padded with blanks.
std::string PreparedKey(std::string_view key, std::size_t length) {
    std::string k(key.substr(0, std::min(key.size(), length)));
    k.resize(length, ' ');
    std::replace(k.begin(), k.end(), '\0', ' ');
    support::UTUPCS(std::span<char>(k.data(), k.size()));
    return k;
}

// The status of "DA" is dropped here, so code inside the bracket learns of an absent settings
// directory only through table numbers or later calls. Brackets do not count their depth: an inner
// one finds the state open and does nothing, but its destructor closes the bracket for the outer
// one too.
Bracket::Bracket() {
    std::int32_t st = 0;
    DASDIR("DA", st);
}

Bracket::~Bracket() {
    std::int32_t st = 0;
    DASDIR("RESET", st);
}

}  // namespace settings

namespace {

// The field number returned in f is dropped, since LookUp and LookUpAdm find fields by name later.
// The name given here must therefore equal the one they ask for.
void Field(std::string_view name, std::int32_t kind, std::int32_t iktab, std::int32_t lblck, std::int32_t length,
           std::string_view text) {
    std::int32_t f = 0;
    std::int32_t k = iktab;
    DSFLD(f, name, kind, k, lblck, JNONE, length, text);
}

// Writes a text field with its length without trailing blanks (at least 1).
void PutText(std::int32_t table, std::int32_t address, std::int32_t field, std::string_view text) {
    std::string t(text);
    std::int32_t len = std::max(1, support::TXTLEN(t));
    // The length is at least 1, so an empty text needs one real blank behind it.
    if (t.empty()) t = ' ';
    DSCHR1(JPUT, table, address, field, std::span<char>(t.data(), t.size()), len);
}

void GetText(std::int32_t table, std::int32_t address, std::int32_t field, std::span<char> out) {
    // 80 characters hold the longest ADM text, which has 72.
    std::array<char, 80> buffer{};
    buffer.fill(' ');
    std::int32_t len = 0;
    DSCHR1(JGET, table, address, field, buffer, len);
    support::PadBlankInto(out, std::string_view(buffer.data(), buffer.size()));
}

struct Adm {
    std::int32_t table = 0, inx = 0, apn = 0, dbv = 0, apv = 0, dsv = 0, usr = 0, dta = 0, dte = 0, ttl = 0;
};

// False when ADM or one of its nine fields is missing. Nothing is cached: DACADM repeats this
// lookup on each call, so "INSTALL" need not reset it.
bool LookUpAdm(Adm& a) {
    a.table = LookUpTable("ADM");
    if (a.table == 0) return false;
    std::int32_t t = 0;
    return LookUpFields({{"ADM.INX", &a.inx},
                         {"ADM.APN", &a.apn},
                         {"ADM.DBV", &a.dbv},
                         {"ADM.APV", &a.apv},
                         {"ADM.DSV", &a.dsv},
                         {"ADM.USR", &a.usr},
                         {"ADM.DTA", &a.dta},
                         {"ADM.DTE", &a.dte},
                         {"ADM.TTL", &a.ttl}},
                        t) == 0;
}

// Fills a record that DEDYRN has just created. Application name and version are cut to 16
// characters and the title to 72, the lengths DADADM gives these fields; user and date arrive in
// buffers of 72 and 24 characters that already fit.
void WriteSession(const Adm& a, std::int32_t address, std::int32_t inx, std::int32_t dbv, std::string_view apn,
                  std::string_view apv, std::string_view ttl, std::string_view usr, std::string_view date) {
    std::int32_t i = inx, d = dbv;
    DSINT2(JPUT, a.table, address, a.inx, i, a.dbv, d);
    PutText(a.table, address, a.apn, apn.substr(0, std::min<std::size_t>(apn.size(), 16)));
    PutText(a.table, address, a.apv, apv.substr(0, std::min<std::size_t>(apv.size(), 16)));
    PutText(a.table, address, a.usr, usr);
    PutText(a.table, address, a.dta, date);
    // Stays in the record until "EXIT" writes the date over it, so a session that ended without
    // "EXIT" can be recognised.
    PutText(a.table, address, a.dte, "*** NOT CLOSED ***");
    PutText(a.table, address, a.ttl, ttl.substr(0, std::min<std::size_t>(ttl.size(), 72)));
}

}  // namespace

// LookUpAdm requires each field defined here, so a renamed or dropped field makes DACADM answer
// -1.
void DADADM(std::int32_t& status) {
    std::int32_t t = 0;
    DSTAB(t, "ADM", JINIT, "Data Base Administration");
    Field("ADM.INX", JIKEY, 0, 100, JNONE, "Session index");
    Field("ADM.APN", JCKEY, 0, 100, 16, "Application name");
    Field("ADM.DBV", JIVAR, JNONE, JNONE, JNONE, "Application data structure version");
    Field("ADM.APV", JCVAF, JNONE, JNONE, 16, "Application version identification");
    Field("ADM.DSV", JCVAF, JNONE, JNONE, 16, "Version id of file handling system (DS)");
    Field("ADM.USR", JCVAF, JNONE, JNONE, 72, "User names");
    Field("ADM.DTA", JCVAF, JNONE, JNONE, 24, "Database access date");
    Field("ADM.DTE", JCVAF, JNONE, JNONE, 24, "Database exit date");
    Field("ADM.TTL", JCVAF, JNONE, JNONE, 72, "Database title");
    status = 0;
}

// Each value table gets five fields and each array table three, under the names LookUp composes;
// change both together. Key lengths come from the same constants as the store's. The text length
// 80 must also match the buffer in DARSDF.
void DADCTB(std::int32_t& status) {
    struct Value {
        const char* table;
        const char* text;
        std::int32_t kind;
        std::int32_t length;
        const char* nflText;
    };
    static constexpr std::array<Value, 4> kValues = {{
        {"DIC", "Integer value", JIVAR, JNONE, "Number of fields in the integer value table"},
        {"DRC", "Real value", JRVAR, JNONE, "Number of fields in the Real value table"},
        {"DDC", "Double precision value", JDVAR, JNONE, "Number of fields in the Double prc value table"},
        {"DCC", "Text value", JCVAF, 80, "Number of fields in the Text value table"},
    }};
    for (const Value& v : kValues) {
        const std::string n = v.table;
        std::int32_t t = 0;
        DSTAB(t, n, JINIT, v.text);
        Field(n + ".NFL", JIVAR, JNONE, JNONE, JNONE, v.nflText);
        Field(n + ".KEY", JCKEY, 0, 500, kValueKeyLength, "Identification of value");
        Field(n + ".DEF", v.kind, JNONE, JNONE, v.length, "Initial value");
        Field(n + ".CUR", v.kind, JNONE, JNONE, v.length, "Current value");
        Field(n + ".RES", JIVAR, JNONE, JNONE, JNONE, "1: Reset to default at start. 0: Keep current");
    }
    struct Array {
        const char* table;
        const char* text;
        std::int32_t kind;
        const char* nflText;
    };
    static constexpr std::array<Array, 4> kArrays = {{
        {"DIA", "Integer array", JIARD, "Number of fields in the integer array table"},
        {"DRA", "Real array", JRARD, "Number of fields in the real array table"},
        {"DDA", "Double presicion array", JDARD, "Number of fields in the double pres. array table"},
        {"DCA", "Text array", JCARD, "Number of fields in the text array table"},
    }};
    for (const Array& a : kArrays) {
        const std::string n = a.table;
        std::int32_t t = 0, f = 0;
        DSTAB(t, n, JINIT, a.text);
        Field(n + ".NFL", JIVAR, JNONE, JNONE, JNONE, a.nflText);
        Field(n + ".KEY", JCKEY, 0, 500, kArrayKeyLength, "Identification of array");
        DEDYFD(f, n + ".ARR", a.kind, "Used array");
    }
    status = 0;
}

// An absent ADM is reported before the mode is looked at, so even an unknown mode then gives -1.
// "INIT" requires an empty table, the other modes at least one record. "INIT", "CHANGE" and
// "ENTER" append a record, "LAST" only reads, and "EXIT" changes the last record. For "INIT" and
// "CHANGE" the text spans and structureVersion are inputs.
void DACADM(std::string_view mode, std::span<char> application, std::span<char> version, std::int32_t& structureVersion,
            std::span<char> title, std::int32_t& status) {
    status = 0;
    std::array<char, 72> user{};
    user.fill(' ');
    std::array<char, 24> date{};
    date.fill(' ');
    Adm a;
    if (!LookUpAdm(a)) {
        status = -1;
        return;
    }
    std::int32_t count = 0;
    DSNREC(a.table, count);
    support::UTUSER(user);
    // Date in the first 12 characters, time in the other 12, together the 24 of ADM.DTA and
    // ADM.DTE.
    support::UTDATE(std::span<char>(date).first(12));
    support::UTTIME(std::span<char>(date).subspan(12, 12));
    const std::string_view userText(user.data(), user.size());
    const std::string_view dateText(date.data(), date.size());
    std::int32_t last = JNOADR;
    // Stepping backwards from no address yields the last record, which stands for the latest
    // session.
    DSADAD(a.table, JALLPV, last);

    const std::string_view word = support::TrimBlankRight(mode);
    auto text = [](std::span<char> s) { return std::string_view(s.data(), s.size()); };
    if (word != "INIT" && word != "CHANGE" && word != "ENTER" && word != "LAST" && word != "EXIT") {
        status = -4;
        return;
    }
    if (word == "INIT") {
        if (count > 0) {
            status = -2;
            return;
        }
    } else if (count <= 0 || last == JNOADR) {
        status = -3;
        return;
    }
    if (word == "INIT" || word == "CHANGE") {
        std::int32_t inx = 0;
        // "INIT" keeps inx at 0 and so writes session 1; "CHANGE" after session 4 writes session
        // 5.
        if (word == "CHANGE") DSINT1(JGET, a.table, last, a.inx, inx);
        std::int32_t address = JNOADR;
        DEDYRN(a.table, address, status);
        if (status != 0) return;
        WriteSession(a, address, inx + 1, structureVersion, text(application), text(version), text(title), userText,
                     dateText);
    } else if (word == "ENTER" || word == "LAST") {
        std::int32_t inx = 0, dbv = 0;
        DSINT2(JGET, a.table, last, a.inx, inx, a.dbv, dbv);
        std::array<char, 16> apn{}, apv{};
        std::array<char, 72> ttl{};
        GetText(a.table, last, a.apn, apn);
        GetText(a.table, last, a.apv, apv);
        GetText(a.table, last, a.ttl, ttl);
        support::PadBlankInto(application, std::string_view(apn.data(), apn.size()));
        support::PadBlankInto(version, std::string_view(apv.data(), apv.size()));
        support::PadBlankInto(title, std::string_view(ttl.data(), ttl.size()));
        // The outputs are filled before the new record is created, so they hold the last session's
        // data even if DEDYRN then fails.
        structureVersion = dbv;
        if (word == "ENTER") {
            std::int32_t address = JNOADR;
            DEDYRN(a.table, address, status);
            if (status != 0) return;
            // Written from the local copies and not from the output spans, so a caller with a
            // short title span does not shorten the title carried to the next session.
            WriteSession(a, address, inx + 1, dbv, std::string_view(apn.data(), apn.size()),
                         std::string_view(apv.data(), apv.size()), std::string_view(ttl.data(), ttl.size()), userText,
                         dateText);
        }
    } else {  // EXIT
        // Closes the latest record, the one the preceding "INIT", "CHANGE" or "ENTER" appended.
        PutText(a.table, last, a.dte, dateText);
    }
}

// "INSTALL" only reads value; the other options overwrite it with a status. "DA" remembers the
// current unit and directory and switches only if the directory differs from the installed one;
// "RESET" applies the same comparison, so it switches back only where a switch was due.
void DASDIR(std::string_view option, std::int32_t& value) {
    settings::DirectoryState& s = settings::Directory();
    const std::string_view o = support::TrimBlankRight(option);
    if (o == "INSTALL") {
        s.settingsDirectory = value;
        settings::ForgetIdentifiers();
        return;
    }
    if (o == "DA") {
        value = 0;
        // A second "DA" must not save again, or the settings directory would replace the caller's
        // directory as the place to return to.
        if (s.open) return;
        DSDIRG(s.savedUnit, s.savedDirectory);
        // Set before the check for an absent settings directory, so a "DA" that answers -1 is
        // still closed by its "RESET".
        s.open = true;
        if (s.settingsDirectory != s.savedDirectory) {
            if (s.settingsDirectory == -1) {
                value = -1;
                return;
            }
            const std::int32_t unit = ModelDatabaseUnit();
            if (unit > 0) {
                std::int32_t st = 0;
                DSDIRP(unit, s.settingsDirectory, st);
            }
        }
        return;
    }
    if (o == "RESET") {
        value = 0;
        // "RESET" without an open bracket is harmless and answers 0, which lets an outer Bracket
        // end after an inner one has closed the state.
        if (!s.open) return;
        s.open = false;
        if (s.savedDirectory != s.settingsDirectory && s.savedUnit > 0 && s.savedDirectory > 0) {
            std::int32_t st = 0;
            DSDIRP(s.savedUnit, s.savedDirectory, st);
        }
        return;
    }
    value = -2;
}

// Copies DEF to CUR in each record whose RES is 1; the array tables are not visited. The bracket
// must stand before the first call of Values, because the lookup searches the current directory,
// and its destructor restores the caller's directory on return.
void DARSDF(std::int32_t& status) {
    status = 0;
    settings::Bracket bracket;
    for (settings::ValueKind kind : {settings::kInteger, settings::kReal, settings::kDouble, settings::kText}) {
        const settings::ValueTable& v = settings::Values(kind);
        if (v.table <= 0) continue;
        std::int32_t address = JNOADR;
        for (;;) {
            // Starting from JNOADR gives the first record, and JNOADR comes back after the last,
            // so an empty table ends at once.
            DSADAD(v.table, JALLNX, address);
            if (address == JNOADR) break;
            std::int32_t res = 0;
            DSINT1(JGET, v.table, address, v.res, res);
            if (res != 1) continue;
            switch (kind) {
                case settings::kInteger: {
                    std::int32_t d = 0;
                    DSINT1(JGET, v.table, address, v.def, d);
                    DSINT1(JPUT, v.table, address, v.cur, d);
                    break;
                }
                case settings::kReal: {
                    float d = 0;
                    DSREA1(JGET, v.table, address, v.def, d);
                    DSREA1(JPUT, v.table, address, v.cur, d);
                    break;
                }
                case settings::kDouble: {
                    double d = 0;
                    DSDBL1(JGET, v.table, address, v.def, d);
                    DSDBL1(JPUT, v.table, address, v.cur, d);
                    break;
                }
                case settings::kText: {
                    std::array<char, 80> d{};
                    d.fill(' ');
                    std::int32_t len = 0;
                    DSCHR1(JGET, v.table, address, v.def, d, len);
                    // Writes the full 80 characters, blanks included, so the length found for the
                    // default is not needed.
                    std::int32_t put = 80;
                    DSCHR1(JPUT, v.table, address, v.cur, d, put);
                    break;
                }
            }
        }
    }
}

}  // namespace kalbro::database
