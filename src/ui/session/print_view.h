// Printed output: the print entry AIPRLN, the print-window entries (the windowed front end's
// print window through its front-end entries) and the captured-print viewer of line mode.
//
// In line mode every printed line goes to standard output and into the captured pages; at each
// page end the page writer asks KxPrintView, which lets the user page back and forth through the
// pages printed so far. The viewer asks only when a person sits at both ends: standard input and
// standard output are terminals. Otherwise (commands piped in, output captured) it prints through
// without a question, so that a page-end question never takes the next command as its answer.
// End of standard input counts as an empty answer (CONTINUE-PRINT).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::ui {

struct PrintPage {
    int first = 0;  // index of its first line in the captured lines
    int last = -1;  // index of its last line (-1 for an empty page)
};

// State block of the printed output.
struct PrintState {
    bool capture = false;
    bool viewerSuppressed = false;
    bool interrupted = false;   // the user interrupted the program
    bool printWindow = false;   // a print window exists (a graphical front end)
    bool stopPressed = false;   // the print window's Stop was pressed
    bool optionTables = false;  // the viewer's option tables are made
    bool atTerminal = false;    // standard input and output are terminals: the viewer asks
    std::vector<std::string> lines;
    std::vector<PrintPage> pages;
    std::FILE* input = nullptr;  // answers of the viewer; null: standard input
};
PrintState& Printing();

// One printed line: trailing white space cut; in line mode written to standard output and
// captured; otherwise handed to the print window.
void AIPRLN(std::string_view text);
// 2 after Stop, 0 without print window, else 1 (the text appended).
int WiPrintText(std::string_view text);
int WiPrintPoll();
int WiPrintReset();
// Makes the print window through the front end when an owner window is given, makes the
// viewer's option tables otherwise, notes whether standard input and output are terminals, and
// turns capture on.
void KxPrintStart(std::string_view programName, int ownerWindow);
// Before each command: clears the Stop state and the captured pages.
void KxPrintReset();
// Page end: 1 go on printing, 2 stop.
int KxPrintView();

}  // namespace kalbro::ui
