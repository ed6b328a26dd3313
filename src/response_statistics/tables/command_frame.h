// What the library's command routines share: the directory guard that makes the entry
// directory current again on every way out, the answers to an action no branch takes and to a
// branch whose worker is not built yet, the reading of action texts, the exchange-buffer lists,
// and the library's banner.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// Remembers the current directory and makes it current again when it goes out of scope, unless
// Keep() was called (a FILE READ that succeeded leaves the last body's directory current).
class DirectoryGuard {
public:
    DirectoryGuard();
    ~DirectoryGuard();
    DirectoryGuard(const DirectoryGuard&) = delete;
    DirectoryGuard& operator=(const DirectoryGuard&) = delete;
    std::int32_t Entry() const { return entry_; }
    void Keep() { keep_ = true; }
    // Makes the common directory current (objects that live there).
    static void Common();

private:
    std::int32_t entry_ = 0;
    bool keep_ = false;
};

// "Callback to S/R <routine> is illegal. Action code:" and the action on a line of its own, at
// level 5; status 1.
void IllegalAction(std::string_view routine, std::string_view action, std::int32_t& status);
// The answer of a branch whose worker is not part of this build: the not-implemented warning
// with the action text; status 1.
void NotBuiltYet(std::string_view action, std::int32_t& status);

// Parts of an action text: the first seven characters (verb and object) and characters 9 to 11
// (the word after the object, or the kind of a three-word text), blank where the text is shorter.
std::string ActionHead(std::string_view action);
std::string ActionWord(std::string_view action);
bool ActionHolds(std::string_view action, std::string_view fragment);
bool ActionEnds(std::string_view action, std::string_view kind);

// Puts a list of names (72 characters each) under the key as a text vector; false when the put
// fails.
bool PutNameList(std::string_view key, const std::vector<std::string>& names);
// The names of a table filtered by a type or type class (blank: any), as the lists show them.
std::vector<std::string> NameList(std::string_view field, std::string_view type);
// Issues the line at level 2 and asks for the same input again.
void RefuseAndAsk(std::string_view line);
// The wave directions of the model (degrees), read in the common directory.
std::vector<float> ModelWaveDirections();
// The inputs the create workers share. The wave directions under the key (degrees); none
// chosen: "No wave directions selected." at level 2, false.
bool ReadWaveDirections(std::vector<float>& directions, std::string_view key = "WavDir");
// The spreading function under "WavSpr" (trimmed): "NONE", or a function of the common
// directory; one that does not exist: "Wave spreading function <name> does not exist." at level
// 2, false; false without a message when the key cannot be read.
bool ReadSpreadingName(std::string& spreading);
// The texts of a text-vector key, each of its own length (defaultLength when the buffer gives
// none); an empty list when the key holds nothing, false when the read fails.
bool ReadTextVector(std::string_view key, int defaultLength, std::vector<std::string>& texts);
// The response variables selected under the key (each 8 characters as given); none selected:
// "No response variable is selected." at level 2 and false, as for a read that fails.
bool ReadSelectedVariables(std::string_view key, std::vector<std::string>& variables);
// A real setting's value (0 when the setting is not defined).
float RealSetting(std::string_view key);
// Current directory number (1 when none is current).
std::int32_t CurrentDirectory();
// Whether the current data set has forward speeds: its entry of the setting "FORWARD SPEED"
// (one per directory) is at least 1.
bool DataSetHasForwardSpeeds();
// Whether speed reduction is switched on (first element of "SPEED_REDUCT" is 1).
bool SpeedReduction();

// The library's banner: "TAVLUND", its purpose, its version, two blank fields and the build
// date as DD-MMM-YYYY with the month in upper case.
void VERSION_5(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
               std::span<char> remarks, std::span<char> date);

// The accept of the specific-point dialogs of CREATE (mode 1) and CHANGE (mode 2): Name, Descr
// and the three coordinates, the point created or changed in the common directory.
std::int32_t PointAccept(std::int32_t mode);

// The variant of a wave spectrum that the create dialog chose: its type (1 General Gamma,
// 2 JONSWAP, 3 Pierson Moskowitz, 4 User Specified, 5 Torsethaugen, 6 Ochi Hubble, 7 2D User
// Specified, 8 ISSC; abbreviations allowed), the range alternative of the types that have one
// (1 Full Range, 2 Scatter Diagram, 3 Single; 0 for none or no match) and the JONSWAP parameter
// choice (1 Hs Tz, 2 Alpha OmegaP; 0 for a scatter diagram, or when the range matches none).
// Status 1 when a read fails or the type names none of the eight.
struct WaveSpectrumChoice {
    std::int32_t type = 0, alternative = 0, parameters = 0;
};
std::int32_t ChooseWaveSpectrum(WaveSpectrumChoice& choice);
// Calls the creator of the chosen type; the variants not built answer not implemented.
std::int32_t CreateWaveSpectrum(const WaveSpectrumChoice& choice);

// The command routines of the library (action text, status).
void TVCREF(std::string_view action, std::int32_t& status);
void TVCHAF(std::string_view action, std::int32_t& status);
void TVDEFF(std::string_view action, std::int32_t& status);
void TVDELF(std::string_view action, std::int32_t& status);
void TVDISF(std::string_view action, std::int32_t& status);
void TVPLOT(std::string_view action, std::int32_t& status);
void TVLSTF(std::string_view action, std::int32_t& status);
void TVREAD(std::string_view action, std::int32_t& status);
// The options of FILE READ (characters 9 to 11 "Acc": "KinMatI" and "StoSiz"); no menu offers it.
void TVRDOP(std::string_view action, std::int32_t& status);
void TVRUNF(std::string_view action, std::int32_t& status);

// Hands the nine command routines and the banner in to the application's registration.
void RegisterLibraryCommands();

}  // namespace kalbro::response_statistics
