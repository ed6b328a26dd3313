// Help: the help file with its keyed blocks, the formatting helpers of help texts and the help
// callbacks of the built-in Help menu. Help texts are appended to the pending message
// (messages.h) and shown as information (100) without a box.
//
// Help file: a line beginning "..KEY.." (any case) starts a block whose key is the rest of the
// line; lines before the first block and lines beginning with "%" are ignored. Directives in a
// block: "..ONLYLINE..", "..ONLYGRAPHICS..", "..ONLYOFF..", "..NO MORE..", "..HEADER.." text and
// "..SUBHEADER.." text (any case).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::ui {

enum class HelpMode { Line, Graphical };

struct HelpBlock {
    std::string key;
    std::vector<std::string> lines;  // the "..KEY.." line and the lines up to the next block
};

// State block of the help facilities.
struct HelpState {
    std::string path;  // the help file found (empty: none)
    bool found = false;
    bool read = false;  // read on the first request
    bool readable = false;
    std::vector<HelpBlock> blocks;
    bool frontEndHelpState = false;  // the front end offers a help state (When Selecting, Reset)
};
HelpState& Help();
// Forgets the help file (start of a run and tests).
void KxHelpReset();

// 1 found, 0 not found, 2 when a help file was found before (the name is then ignored).
int KxHelpOpen(std::string_view fileName);
// Shows every block whose key is one of the keys: 1 no block matched or no readable help file,
// 0 at least one matched, -1 one matched and said that no more help follows.
int KxHelpShow(HelpMode mode, std::span<const std::string> keys);
// A 70-character title line; a null text appends the closing rule.
void KxHelpTitle(const char* text);
void KxHelpSubTitle(std::string_view text);
void KxHelpLine(std::string_view text);
void KxHelpSelection(bool withWildcards);

// Help callbacks of the Help menu (environment routines: NUL-terminated text, status).
void HelpAboutCbk(char* actionText, int& status);
void HelpCIFCbk(char* actionText, int& status);
void HelpLineCommCbk(char* actionText, int& status);
void HelpLineDefCbk(char* actionText, int& status);
void HelpLineSelCbk(char* actionText, int& status);
void HelpLineOtherCbk(char* actionText, int& status);
void HelpProgOverCbk(char* actionText, int& status);
void HelpProgExprCbk(char* actionText, int& status);
void HelpProgBuiltinCbk(char* actionText, int& status);
void HelpProgVarCbk(char* actionText, int& status);

}  // namespace kalbro::ui
