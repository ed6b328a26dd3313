// The settings store: typed settings of a model by key (integer, real, double and text values,
// integer, real and text arrays) in the tables DIC, DRC, DDC, DCC, DIA, DRA, DDA and DCA of the
// settings directory, the session records of the table ADM, the defaults of a new model, the
// moving of settings to and from dialog items and the SET command.
//
// Every routine that touches the tables makes the settings directory current for its work and
// the caller's directory current again before it returns, so callers may be in any directory
// of the model database. Keys are cut or blank-padded to 16 (values) or 24 (arrays) characters
// and compared in upper case. Texts of values are 80 characters.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::database {

inline constexpr std::int32_t kValueKeyLength = 16;
inline constexpr std::int32_t kArrayKeyLength = 24;
inline constexpr std::int32_t kSettingTextLength = 80;

// ---- Tables, session records, settings directory ------------------------------------------
void DADADM(std::int32_t& status);
void DADCTB(std::int32_t& status);
// Mode "INIT", "CHANGE", "ENTER", "LAST" or "EXIT". For "ENTER" and "LAST" the application name,
// version, data-structure version and title are outputs (texts blank-padded to their spans).
// Status 0, -1 no ADM, -2 "INIT" on a table with records, -3 no record, -4 unknown mode.
void DACADM(std::string_view mode, std::span<char> application, std::span<char> version, std::int32_t& structureVersion,
            std::span<char> title, std::int32_t& status);
// "INSTALL" (value = settings directory), "DA" opens the bracket, "RESET" closes it (value =
// status out: 0, -1 not installed, -2 unknown option).
void DASDIR(std::string_view option, std::int32_t& value);
// Sets every scalar setting defined with "RESET" back to its default (arrays keep their values).
// Called at every model opening after the session record was entered.
void DARSDF(std::int32_t& status);

// ---- Scalar settings ----------------------------------------------------------------------
void DAGEIC(std::string_view key, std::int32_t& value);
void DAGERC(std::string_view key, float& value);
// Whether the integer setting exists (nothing is reported when it does not).
bool IntegerSettingDefined(std::string_view key);
void DAGEDC(std::string_view key, double& value);
void DAGETC(std::string_view key, std::span<char> text);
void DACHIC(std::string_view key, std::int32_t value);
// Gives an integer setting a value for this program run only: DAGEIC answers it while the stored
// value stays as it is, until DACHIC changes the setting or EndSessionValues ends every such value
// (a model opened).
void SessionIntegerValue(std::string_view key, std::int32_t value);
void EndSessionValues();
void DACHRC(std::string_view key, float value);
void DACHDC(std::string_view key, double value);
void DACHTC(std::string_view key, std::string_view text);
// Defines a setting with its default when the key does not exist yet (RES 1 for "RESET").
void DADEIC(std::string_view key, std::int32_t value, std::string_view reset, std::int32_t& status);
void DADERC(std::string_view key, float value, std::string_view reset, std::int32_t& status);
void DADEDC(std::string_view key, double value, std::string_view reset, std::int32_t& status);
void DADETC(std::string_view key, std::string_view value, std::string_view reset, std::int32_t& status);
// "IC", "RC", "DC", "TC", "IA", "RA", "DA", "TA".
bool DAEXIS(std::string_view code, std::string_view key);

// ---- Array settings -----------------------------------------------------------------------
// Count in: wanted (0 or less = all from start); out: returned. Status 0, -1 unknown key, or the
// number of values that did not fit into the capacity.
void DAGEIA(std::string_view key, std::int32_t capacity, std::int32_t start, std::int32_t& count,
            std::span<std::int32_t> values, std::int32_t& status);
void DAGERA(std::string_view key, std::int32_t capacity, std::int32_t start, std::int32_t& count,
            std::span<float> values, std::int32_t& status);
void DAGETA(std::string_view key, std::int32_t capacity, std::int32_t start, std::int32_t& count,
            std::span<char> values, std::int32_t elementLength, std::int32_t& status);
void DACHIA(std::string_view key, std::int32_t count, std::span<const std::int32_t> values, std::int32_t start,
            std::int32_t& status);
void DACHRA(std::string_view key, std::int32_t count, std::span<const float> values, std::int32_t start,
            std::int32_t& status);
void DACHTA(std::string_view key, std::int32_t count, std::span<const char> values, std::int32_t elementLength,
            std::int32_t start, std::int32_t& status);
// Deletes the arrays whose keys match the pattern ("*" any run, "&" one character).
void DADLIA(std::string_view pattern);
void DADLRA(std::string_view pattern);
void DADLTA(std::string_view pattern);
void DADELK(std::string_view pattern, std::int32_t idtab, std::int32_t idkey);

// ---- Dialog items -------------------------------------------------------------------------
// Status -1 no such item in the dialog; 0 read and stored; 1 the read answered 1; 2 another
// read failure; 3 (alternatives) no or an ambiguous match.
void DAGFIC(std::string_view ident, std::string_view key, std::int32_t& value, std::int32_t& status);
void DAGFRC(std::string_view ident, std::string_view key, float& value, std::int32_t& status);
void DAGFDC(std::string_view ident, std::string_view key, double& value, std::int32_t& status);
void DAGFLC(std::string_view ident, std::string_view key, bool& value, std::int32_t& status);
void DAGFTC(std::string_view ident, std::string_view key, std::span<char> text, std::int32_t& status);
// Alternatives: n texts of `length` characters one after the other.
void DAGALT(std::string_view ident, std::string_view key, std::int32_t shift, std::int32_t n,
            std::string_view alternatives, std::int32_t length, std::int32_t& position, std::int32_t& status);
// Status -1 no such item; 0 put; 2 the put failed; 3 (alternatives) stored code out of range.
void DAPFIC(std::string_view ident, std::string_view key, std::int32_t& status);
void DAPFRC(std::string_view ident, std::string_view key, std::int32_t& status);
void DAPFDC(std::string_view ident, std::string_view key, std::int32_t& status);
void DAPFLC(std::string_view ident, std::string_view key, std::int32_t& status);
void DAPFTC(std::string_view ident, std::string_view key, std::int32_t& status);
void DAPALT(std::string_view ident, std::string_view key, std::int32_t shift, std::int32_t n,
            std::string_view alternatives, std::int32_t length, std::int32_t& status);

// ---- Defaults of a new model --------------------------------------------------------------
void DAINCD(std::string_view prefix, std::string_view name, std::string_view program, std::string_view versionId,
            std::string_view versionDate, std::int32_t unused, std::int32_t unit, std::int32_t& status);
// The keys that DAINCD defines, in its order.
std::span<const char* const> DefaultSettingKeys();

// ---- SET command --------------------------------------------------------------------------
void DACSRG();
// Status 0 done, 1 the dialog stays open.
void DACSET(std::string_view action, std::int32_t& status);
void DACSDI(std::string_view action, std::int32_t& status);
void DACSDR(std::string_view action, std::int32_t& status);
void DACSGH(std::string_view action, std::int32_t& status);
void DACSGL(std::string_view action, std::int32_t& status);
void DACSGP(std::string_view action, std::int32_t& status);
void DACSGX(std::string_view action, std::int32_t& status);
void DACSGY(std::string_view action, std::int32_t& status);
void DACSGZ(std::string_view action, std::int32_t& status);
void DACSPL(std::string_view action, std::int32_t& status);
void DACSPR(std::string_view action, std::int32_t& status);
void DACSTX(std::string_view action, std::int32_t& status);
// The alternative lists of the SET dialogs (name, texts padded to `length`, shift, count); the
// marker type list's codes are -1, 1, 2, 3, 4, 5, 6, 8, not a shift.
struct SetAlternativeList {
    std::string_view name;
    std::string_view packed;
    std::int32_t length;
    std::int32_t shift;
    std::int32_t n;
};
std::span<const SetAlternativeList> SetAlternativeLists();
// Back to the run's start: line-options memory and remembered print file destination.
void SetCommandReset();

}  // namespace kalbro::database
