// The routines of the interface-file toolkit that the superelement and loadset directory calls,
// as a table of entries. It holds the toolkit's own routines (the any-kind open for the probe of
// a results file); tests put recording fakes in and restore it with ResetResultsToolkit. An entry
// left empty behaves as a toolkit that cannot open, select or read anything: the open answers
// "ERROR" and the other entries return status 1.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::environment {

struct ResultsToolkit {
    // Opens prefix + name + extension under the file number; status in ("READ") and out
    // ("RESULTS" when the file was opened and selected as the current input file).
    void (*OPEN73)(int ifile, std::string_view prefix, std::string_view name, std::string_view ext,
                   std::string& status) = nullptr;
    // The same answers for a results file of any kind: a sequential (".VQU", ".VQF") file is
    // copied into a scratch direct-access file and read from there. Empty: OPEN73 is used.
    void (*OpenAnyKind)(int ifile, std::string_view prefix, std::string_view name, std::string_view ext,
                        std::string& status) = nullptr;
    // Makes the given files the current input and output results files.
    void (*GSEL73)(int& iunit, std::string_view ikind, int& ounit, std::string_view okind, int iprint,
                   int& istat) = nullptr;
    // Selects the superelement of that hierarchy reference (0: the top level).
    void (*CSEL73)(int& iref, int& istat) = nullptr;
    // Reads one record of the named data group with the keys into the buffer (at most maxWords
    // words); words out.
    void (*GRES73)(std::string_view name, int& words, std::span<const int> keys, int nkeys, std::span<float> buffer,
                   int maxWords, int& istat) = nullptr;
    // Route of a superelement from the top level down: position among its parent's subelements
    // (mode 0) or reference (other modes) per level; count 0 for the top level.
    void (*VQFHIE)(int iref, int parent, int mode, std::span<int> route, int& count, int& istat) = nullptr;
};

ResultsToolkit& results_toolkit();
// Puts the toolkit's own routines back into the table.
void ResetResultsToolkit();

// The calls through the table, with the empty-entry answers above.
void CallOpen(int ifile, std::string_view prefix, std::string_view name, std::string_view ext, std::string& status);
void CallGsel(int& iunit, std::string_view ikind, int& ounit, std::string_view okind, int iprint, int& istat);
void CallCsel(int& iref, int& istat);
void CallGres(std::string_view name, int& words, std::span<const int> keys, int nkeys, std::span<float> buffer,
              int maxWords, int& istat);
void CallVqfhie(int iref, int parent, int mode, std::span<int> route, int& count, int& istat);

// The results file connected to the model (prefix, name and extension from its settings).
std::string ConnectedResultsPath();
// Issues, as a message of its own, what a failed read of the connected results file met, naming
// the file: where a file cut short ends and how far its records reach, or the text of a failure
// status. Nothing for a call that is not a read of the results file (its name does not end in
// "73" and is not VQFHIE or GESLST), nor for a status that is no failure of the toolkit
// (-7301 ... -7399) when no read went past the end. The
// routine and status lines for support follow in the caller's message.
void ReportResultsFileCause(std::string_view called, int status);
// Forgets what earlier reads met; called before a results file is opened.
void ForgetResultsFileCause();

}  // namespace kalbro::environment
