// Dates, times and host information.
//
// Short date form YYYYMMDD (YYMMDD), long form DD-MMM-YYYY (DD-MMM-YY) with the month from
// "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC". The day number counts every fourth year as a leap
// year (1 January 2000 is 2451545).
#pragma once

#include <ctime>
#include <optional>
#include <span>
#include <string_view>

namespace kalbro::support {

inline constexpr std::string_view kMonthTable = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

// Makes the date and time routines read `time` (local time) in place of the system clock, so that
// dated output is the same at every run; an empty value puts the system clock back.
void SetFixedClock(std::optional<std::time_t> time);

// Today's date DD-MMM-YYYY when the text holds at least 11 characters, else blank.
void UTDATE(std::span<char> text);
// The current time HH:MM:SS.
void UTTIME(std::span<char> text);
// Today's date YYYYMMDD.
void UTDAT8(std::span<char> text);
// Date conversion: "FORMAT", "LONG", "SHORT", "DIF", "JULIAN" (see the date module).
// output may be empty where the option gives no text.
void UTDATC(std::string_view option, std::string_view date1, std::string_view date2, int& result,
            std::span<char> output);
// Converts between the short and the long form by the input length (6, 8, 9, 11).
void UTDFMT(std::string_view input, std::span<char> output);
// Day number of year, month, day by the date formula (integer divisions toward zero).
int DayNumber(int year, int month, int day);

// Processor time of the run in hundredths of a second minus the value passed in.
void UTCPUT(int& time);
// Wall-clock time since the first call in hundredths (whole seconds * 100) minus the value.
void CuElapsed(int& time);

// Host information, read once: installation + computer name, processor type, operating-system
// text, host number, letter-case flag (-1 / 0).
void UTHOST(std::span<char> installation, std::span<char> processor, std::span<char> osText, int& hostNumber,
            int& letterCase);
void UTUSER(std::span<char> text);
void UTCOMP(std::span<char> text);
void UTPROC(std::span<char> text);
void UTOSVS(std::span<char> text);
void UTADPT(int& number);
int UTLCAS();

// Operating-system queries; length in = room, out = characters written.
void CuComputerName(std::span<char> text, int& length);
void CuProcessorType(std::span<char> text, int& length);
void CuOsVersion(std::span<char> text, int& length);
void CuUserName(std::span<char> text, int& length);
// Number from the hardware address of the first non-loopback interface; 0 when none.
// The list (ended by -1) is not used for searching.
void CuAdapterNumber(int& number, std::span<const int> list);

// Forgets every kept host fact (tests).
void HostInformationReset();

}  // namespace kalbro::support
