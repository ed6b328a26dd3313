// Program start-up and stop: program name, message log, start banner page, the start-up value
// store and the memory-size lookup on the installation's configuration lines
// (configuration_lines.h).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::support {

// Start-up: units, program name, message log (name + ".MLG" on the output unit), start banner
// page with the given layout word ("SHORT", "SHORT/SMALL", "NARROW", "NARROW/SMALL", "LONG",
// "WIDE", "NONE"), installation value; done is set true (-1).
void UTSTRT(std::string_view programName, std::string_view purpose, std::string_view version, std::string_view update,
            std::string_view notes, std::string_view releaseDate, std::string_view layout, int& done);
// Stop: closes the output unit (the message log).
void UTSTOP(std::string_view programName);
// Opens the message log programName.MLG on the unit (NEW, previous log kept as .bak). A
// failure ends the program with exit code 1 after "Error opening <name>" and the error text
// (message boxes; in batch mode on standard error).
void UTOMLG(std::string_view programName, int unit);

// Option starting with P/p stores a non-blank name; any other option returns the stored name.
void UTPNAM(std::string_view option, std::span<char> name);
// "PUT" stores (at most 100 names), "GET" returns the value (blank when unknown).
void UTSVAL(std::string_view option, std::string_view name, std::span<char> value);

// Memory size for the key from MSIZE-<program>-<key>, MSIZE-<program>, MSIZE (computer
// values "C=n" first); 0 when none.
void UTMSIZ(std::string_view key, int& size);

// Builds and writes the start banner page on the unit.
void UTBANR(int unit, std::string_view programName, std::string_view purpose, std::string_view version,
            std::string_view update, std::string_view notes, std::string_view releaseDate, std::string_view layout);
// Block letters 7 rows high of the fill character; lines holds 7 rows of lineLength
// characters; width is the number of columns used.
void UTBLKL(std::string_view text, char fill, std::span<char> lines, int lineLength, int& width);
// Upper-case form of one character (a..z only).
void UTUPC1(char& out, char in);

// Empties the program-name and value stores and forgets the configuration lines (tests).
void ProgramStartReset();

// The labels of the two information columns of the start banner (for self-checks).
std::span<const std::string_view> BannerLabelsFirstColumn();
std::span<const std::string_view> BannerLabelsSecondColumn();

}  // namespace kalbro::support
