/*
 * Stores the program of one programming-mode text as a list of words and runs it on a value stack.
 * KxProgRunText drives a text: it prepares the scanner, empties the machine, parses and, if that
 * succeeds, executes. The shared ProgMachine state links the steps, and KxProgError marks failure
 * in it, which the execution loop tests before each instruction. Results leave as messages, as
 * symbol values or as tokens queued for the command. A string statement feeds its text back to the
 * line tokenizer, with machine and scanner state set aside meanwhile.
 */
#include "ui/line_input/program_machine.h"

#include <cmath>
#include <cstdio>

#include "support/string_utilities.h"
#include "ui/line_input/line_match.h"
#include "ui/messages/message_lines.h"
#include "ui/messages/messages.h"
#include "ui/line_input/program_builtins.h"
#include "ui/line_input/program_parser.h"
#include "ui/line_input/program_scanner.h"
#include "ui/line_input/program_symbols.h"

namespace kalbro::ui {

// The object stays at one address for the whole run, so a reference to it remains good while
// ExecuteString swaps its contents.
ProgMachineState& ProgMachine() {
    static ProgMachineState state;
    return state;
}

// Shows the message and sets a flag; it does not unwind anything, so the caller must still return
// or break by itself. A call with "Illegal argument value:" and "log" shows "Illegal argument
// value: log".
void KxProgError(const std::string& message, const std::string& detail) {
    std::string text = message;
    if (!detail.empty()) text += " " + detail;
    KxMsgAppend(text + "\n");
    KxMsgShowLines(kMsgError);
    ProgMachineState& m = ProgMachine();
    if (m.parsing)
        m.parseFailed = true;
    else
        m.stop = true;
}

// Leaves stringDepth alone on purpose: KxProgRunText calls this for programs inside strings too,
// and clearing the depth would defeat the nesting limit.
void KxProgReset() {
    ProgMachineState& m = ProgMachine();
    m.program.clear();
    m.stack.clear();
    m.stop = false;
}

int KxProgCode(const ProgWord& word) {
    ProgMachineState& m = ProgMachine();
    // A parse already abandoned makes no more words (and no more errors).
    if (m.parsing && m.parseFailed) return -1;
    // Indexes therefore run from 0 to 999, and the word after that is refused without changing the
    // program.
    if (m.program.size() >= static_cast<std::size_t>(kProgWordLimit)) {
        KxProgError("Program too big", "");
        return -1;
    }
    m.program.push_back(word);
    return static_cast<int>(m.program.size() - 1);
}

int KxProgCodeInstruction(ProgInstruction instruction) {
    ProgWord w;
    w.kind = ProgWordKind::Instruction;
    w.instruction = instruction;
    return KxProgCode(w);
}

// A failed push also sets a failure flag through KxProgError, so during execution the loop ends
// after the current instruction even where the result is ignored.
int KxProgPush(const ProgDatum& datum) {
    ProgMachineState& m = ProgMachine();
    if (m.stack.size() >= static_cast<std::size_t>(kProgStackLimit)) {
        KxProgError("Stack overflow\n", "Computation is too complex");
        return 0;
    }
    m.stack.push_back(datum);
    return 1;
}

// On underflow the datum is left as it was, so a caller must test the result before using it.
int KxProgPop(ProgDatum& datum) {
    ProgMachineState& m = ProgMachine();
    if (m.stack.empty()) {
        KxProgError("Stack underflow\n", "Computation is too complex");
        return 0;
    }
    datum = m.stack.back();
    m.stack.pop_back();
    return 1;
}

namespace {

// Symbol -1 marks a plain value, as opposed to the variable references that VariablePush leaves
// for Evaluate and Assign.
bool PushValue(double v) { return KxProgPush(ProgDatum{v, -1}) == 1; }

bool PopValue(double& v) {
    ProgDatum d;
    if (KxProgPop(d) == 0) return false;
    v = d.value;
    return true;
}

// The operand word after an instruction, of the kind; null after an error.
const ProgWord* Operand(std::size_t& pc, ProgWordKind kind) {
    const auto& program = ProgMachine().program;
    if (pc >= program.size() || program[pc].kind != kind) {
        KxProgError("Program word missing", "");
        return nullptr;
    }
    return &program[pc++];
}

// The value handed to the command becomes a token of the line where the expression stood.
void Hand(double v) {
    Token t;
    // Whole values that fit become integer tokens, others real ones: 5.0 is queued as integer 5,
    // while 5.5 and 3000000000 are queued as reals. The magnitude test comes before the cast,
    // which would be undefined for a value out of range. A NaN fails the first comparison and
    // becomes a real.
    if (v == std::trunc(v) && std::fabs(v) <= 2147483647.0) {
        t.kind = kTokInteger;
        t.intValue = static_cast<std::int32_t>(v);
        t.dblValue = t.intValue;
        t.text = support::CuIntText(t.intValue).get();
    } else {
        t.kind = kTokReal;
        t.dblValue = v;
        t.text = support::CuDoubleText(v).get();
    }
    t.raw = t.text;
    KxTokenQueueAppend(t);
}

// A string statement: its text is line-mode input, read where the statement stood.
void ExecuteString(const std::string& text) {
    ProgMachineState& m = ProgMachine();
    // The outermost program has depth 0, so programs at depths 0 to 9 may execute a string and one
    // at depth 10 is refused. This bounds the recursion through the tokenizer.
    if (m.stringDepth >= kProgStringDepthLimit) {
        KxProgError("Programming-mode strings nested too deeply", "");
        return;
    }
    // The text may run programs of its own: this one is kept aside meanwhile.
    ProgMachineState saved = std::move(m);
    // The scanner is saved as well, because a program inside the string goes through
    // KxProgScanSet, which would replace the text being read here.
    const ProgScannerState scanner = ProgScanner();
    // Starts the string with an empty machine and no flags set; only the depth is carried on, one
    // higher.
    m = ProgMachineState{};
    m.stringDepth = saved.stringDepth + 1;
    KxTtyTokenizeLine(text);
    // Read before the saved state is moved back, which would overwrite it. A stop inside the
    // string thus also ends the program that contains it.
    const bool stopped = m.stop;
    saved.stop = saved.stop || stopped;
    m = std::move(saved);
    ProgScanner() = scanner;
}

}  // namespace

// Fetches a word, moves pc past it and lets the instruction take its operands from the words that
// follow. ConstantPush 7, ConstantPush 2, Subtract, Print, Stop leaves 7 and then 2 on the stack,
// replaces them by 5 and prints it. A negative start counts as 0. Errors are not handled in the
// cases: they break out of the switch and the loop condition sees stop.
int KxProgExecute(int start) {
    ProgMachineState& m = ProgMachine();
    m.stop = false;
    std::size_t pc = start < 0 ? 0 : static_cast<std::size_t>(start);
    while (!m.stop && pc < m.program.size()) {
        const ProgWord& word = m.program[pc++];
        if (word.kind != ProgWordKind::Instruction) {
            KxProgError("Program word is no instruction", "");
            break;
        }
        double a = 0.0, b = 0.0;
        switch (word.instruction) {
            case ProgInstruction::Stop:
                return 1;
            case ProgInstruction::ConstantPush:
                if (const ProgWord* w = Operand(pc, ProgWordKind::Number)) PushValue(w->number);
                break;
            // Pushes the symbol number along with the value. Undefined names are let through
            // because the reference may be the target of an assignment; Evaluate is what refuses
            // them.
            case ProgInstruction::VariablePush: {
                const ProgWord* w = Operand(pc, ProgWordKind::Symbol);
                if (w == nullptr) break;
                const ProgSymbol* entry = KxTtySymGet(w->symbol);
                if (entry == nullptr) break;
                if (entry->type != kSymVariable && entry->type != kSymUndefined) {
                    KxProgError(entry->name, "is not a variable or undefined");
                    break;
                }
                KxProgPush(ProgDatum{entry->value, w->symbol});
                break;
            }
            // Turns a variable reference into a plain value, read from the symbol table at this
            // moment and not from the pushed datum.
            case ProgInstruction::Evaluate: {
                ProgDatum d;
                if (KxProgPop(d) == 0) break;
                const ProgSymbol* entry = KxTtySymGet(d.symbol);
                if (entry == nullptr) break;
                if (entry->type == kSymUndefined) {
                    KxProgError("Cannot evaluate undefined variable", entry->name);
                    break;
                }
                PushValue(entry->value);
                break;
            }
            // Expects the variable on top and the new value below it. The value is pushed back, so
            // an assignment is itself an expression whose result a later instruction can use.
            case ProgInstruction::Assign: {
                ProgDatum d;
                if (KxProgPop(d) == 0 || !PopValue(a)) break;
                ProgSymbol* entry = KxTtySymGet(d.symbol);
                if (entry == nullptr) break;
                if (entry->type != kSymVariable && entry->type != kSymUndefined) {
                    KxProgError("Assignment to non-variable", entry->name);
                    break;
                }
                entry->value = a;
                entry->type = kSymVariable;
                // The name now has a real value, so it must leave the pending list; otherwise
                // KxProgRunText would make it undefined again at the end.
                std::erase(m.pendingVariables, d.symbol);
                PushValue(a);
                break;
            }
            case ProgInstruction::Add:
            case ProgInstruction::Subtract:
            case ProgInstruction::Multiply:
            case ProgInstruction::Divide:
            case ProgInstruction::Power:
                // The right operand was pushed last and so comes off first; swapping the two would
                // turn 7 - 2 into 2 - 7.
                if (!PopValue(b) || !PopValue(a)) break;
                if (word.instruction == ProgInstruction::Add)
                    PushValue(a + b);
                else if (word.instruction == ProgInstruction::Subtract)
                    PushValue(a - b);
                else if (word.instruction == ProgInstruction::Multiply)
                    PushValue(a * b);
                else if (word.instruction == ProgInstruction::Divide)
                    PushValue(a / b);
                else {
                    // Power is the only one of these operators with an error state, so its result
                    // is pushed only after the check.
                    const double p = KxProgPower(a, b);
                    if (KxProgCheckValue(p, "exponentiation") == 1) PushValue(p);
                }
                break;
            case ProgInstruction::Negate:
                if (PopValue(a)) PushValue(-a);
                break;
            case ProgInstruction::FunctionCall:
            case ProgInstruction::ProcedureCall: {
                const bool function = word.instruction == ProgInstruction::FunctionCall;
                const ProgWord* s = Operand(pc, ProgWordKind::Symbol);
                const ProgWord* c = s != nullptr ? Operand(pc, ProgWordKind::Count) : nullptr;
                if (c == nullptr) break;
                const ProgSymbol* entry = KxTtySymGet(s->symbol);
                if (entry == nullptr) break;
                if (function ? (entry->type != kSymFunction || entry->function == nullptr)
                             : (entry->type != kSymProcedure || entry->procedure == nullptr)) {
                    KxProgError(entry->name, function ? "is not a builtin function" : "is not a builtin procedure");
                    break;
                }
                // The count must fit the fixed array below, and a negative one would turn into a
                // huge size when converted to unsigned.
                if (c->count > kProgArgumentLimit || c->count < 0) {
                    KxProgError(function ? "Too many arguments in function:" : "Too many arguments in procedure:",
                                entry->name);
                    break;
                }
                double arguments[kProgArgumentLimit];
                const auto n = static_cast<std::size_t>(c->count);
                bool popped = true;
                // The last argument is on top, so the array is filled from the end: for mod(7, 3),
                // 3 goes to index 1 and 7 to index 0.
                for (std::size_t k = n; k-- > 0 && popped;) popped = PopValue(arguments[k]);
                if (!popped) break;
                const std::string name = entry->name;
                // A function leaves its result on the stack, and a procedure leaves nothing there.
                // After a failed check no value is pushed and the program stops.
                if (function) {
                    const double v = entry->function(std::span<const double>(arguments, n));
                    if (KxProgCheckValue(v, name) == 1) PushValue(v);
                } else {
                    KxProgCheckStatus(entry->procedure(std::span<const double>(arguments, n)), name);
                }
                break;
            }
            case ProgInstruction::Print: {
                if (!PopValue(a)) break;
                char buffer[64];
                // Ten significant digits: one third prints as 0.3333333333 and 5.0 as 5.
                std::snprintf(buffer, sizeof buffer, "    %.10g", a);
                KxMsgAppend(std::string(buffer) + "\n");
                KxMsgShowLines(kMsgInformation);
                break;
            }
            case ProgInstruction::Hand:
                if (PopValue(a)) Hand(a);
                break;
            case ProgInstruction::ExecuteString:
                if (const ProgWord* w = Operand(pc, ProgWordKind::Text)) {
                    // Copied first, because the program that owns the word is moved aside while
                    // the string runs.
                    const std::string text = w->text;
                    ExecuteString(text);
                }
                break;
        }
    }
    // Reaching the end of the words without a Stop also counts as success, provided no error was
    // raised.
    return m.stop ? 0 : 1;
}

// Runs once for each text, including programs met inside an executed string. The order matters:
// the scanner gets its text and the machine is emptied before the parser starts to add words.
int KxProgRunText(std::string_view text) {
    KxTtyProgInit();
    std::string prepared(text);
    for (char& c : prepared)
        if (c == '\r') c = '\n';
    if (prepared.find('\n') == std::string::npos) prepared += '\n';
    KxProgScanSet(prepared);
    KxProgReset();
    ProgMachineState& m = ProgMachine();
    m.pendingVariables.clear();
    // After a failed parse nothing is executed, so a half-built program has no effect, and the
    // names still pending are set back to undefined below.
    const int result = KxProgParse() == 0 ? 0 : KxProgExecute(0);
    // A name whose assignment never ran has no value: it stays undefined.
    for (int symbol : m.pendingVariables)
        if (symbol >= 0 && static_cast<std::size_t>(symbol) < ProgSymbols().entries.size())
            ProgSymbols().entries[static_cast<std::size_t>(symbol)].type = kSymUndefined;
    m.pendingVariables.clear();
    return result;
}

}  // namespace kalbro::ui
