// Programming mode of line mode: the program of one text, the value stack and the machine that
// runs the program, the errors of programming mode and the hand-over of values to the command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalbro::ui {

inline constexpr int kProgWordLimit = 1000;
inline constexpr int kProgStackLimit = 1000;
inline constexpr int kProgArgumentLimit = 99;
// Strings executed from strings: deeper is refused.
inline constexpr int kProgStringDepthLimit = 10;

enum class ProgInstruction {
    Stop,  // the null word: end of the program
    ConstantPush,
    VariablePush,
    Evaluate,
    Assign,
    Add,
    Subtract,
    Multiply,
    Divide,
    Negate,
    Power,
    FunctionCall,
    ProcedureCall,
    Print,
    Hand,
    ExecuteString,
};

enum class ProgWordKind { Instruction, Symbol, Count, Number, Text };

// One program word: an instruction or the operand that follows one.
struct ProgWord {
    ProgWordKind kind = ProgWordKind::Instruction;
    ProgInstruction instruction = ProgInstruction::Stop;
    int symbol = -1;
    int count = 0;
    double number = 0.0;
    std::string text;
};

// A value of the stack; a pushed symbol has its number (else -1).
struct ProgDatum {
    double value = 0.0;
    int symbol = -1;
};

// State block of the machine: the program and the stack of the text being run.
struct ProgMachineState {
    std::vector<ProgWord> program;
    std::vector<ProgDatum> stack;
    bool stop = false;     // an error stopped the execution
    bool parsing = false;  // the parser is active: an error abandons the parse
    bool parseFailed = false;
    int stringDepth = 0;  // strings being executed as line-mode input
    // Names the parser made variables whose assignment has not run yet: a text that fails
    // before it runs leaves them undefined.
    std::vector<int> pendingVariables;
};
ProgMachineState& ProgMachine();

// Empties the program and the stack.
void KxProgReset();
// Runs the program from the word; 1 when it ran to its end, 0 when an error stopped it.
int KxProgExecute(int start = 0);
// Appends a word; its index, or -1 after the error "Program too big".
int KxProgCode(const ProgWord& word);
int KxProgCodeInstruction(ProgInstruction instruction);
// 1 pushed, 0 after the stack error (nothing pushed).
int KxProgPush(const ProgDatum& datum);
// 1 popped, 0 after the stack error.
int KxProgPop(ProgDatum& datum);

// The error of programming mode: the text, a blank and the detail (when given), as an error;
// it stops the execution, or abandons the parse while the parser is active.
void KxProgError(const std::string& message, const std::string& detail);

// Runs a text of the line-mode reader (the text between dollars): carriage returns become line
// feeds and a line feed is appended when none is present; the program is parsed and run. Values
// handed to the command are queued as tokens. 1 success, 0 failure (the rest of the line is
// then to be dropped).
int KxProgRunText(std::string_view text);

}  // namespace kalbro::ui
