// A table-driven shift-reduce parser: the tables come from program_grammar.y (see there), the
// rules are carried out here. The state stack is explicit and bounded.
#include "ui/line_input/program_parser.h"

#include <string>
#include <vector>

#include "ui/messages/message_lines.h"
#include "ui/messages/messages.h"
#include "ui/line_input/program_grammar_tables.h"
#include "ui/line_input/program_machine.h"
#include "ui/line_input/program_scanner.h"
#include "ui/line_input/program_symbols.h"

namespace kalbro::ui {

namespace {

namespace g = grammar;

constexpr int kEmpty = -2;       // no look-ahead token read
constexpr int kSymbolEnd = 0;    // the grammar symbol of the end of the text
constexpr int kSymbolError = 1;  // the error token
constexpr int kSymbolUndef = 2;  // a character the grammar does not know

// The value of a grammar symbol on the stack.
struct Value {
    // A token fills symbol, number and text from the scanner; a left-hand side gets what its rule
    // sets, which is count in cases 40 to 43. The -1 names no table entry, and KxTtySymGet refuses
    // it.
    int symbol = -1;
    double number = 0.0;
    int count = 0;
    std::string text;
};

// Kinds above 255 need the switch, because yytranslate is consulted for 1 to 255 alone. Kind 256,
// which the scanner gives for a NUL, therefore ends as kSymbolUndef.
int GrammarSymbol(const ProgToken& t) {
    switch (t.kind) {
        case 0:
            return kSymbolEnd;
        case kSymShow:
            return g::kSymbolSHOW;
        case kSymConstant:
            return g::kSymbolCONSTANT;
        case kSymVariable:
            return g::kSymbolVARIABLE;
        case kSymProcedure:
            return g::kSymbolPROCEDURE;
        case kSymFunction:
            return g::kSymbolFUNCTION;
        case kSymUndefined:
            return g::kSymbolUNDEFINED;
        case kProgTokNumber:
            return g::kSymbolNUMBER;
        case kProgTokString:
            return g::kSymbolSTRING;
        case kProgTokPower:
            return g::kSymbolPOWER;
        default:
            break;
    }
    if (t.kind > 0 && t.kind < 256) return g::yytranslate[t.kind];
    return kSymbolUndef;
}

// The parser's own reports: shown as errors; the parse goes on to its recovery.
void Report(const char* text) {
    // This leaves parseFailed alone, so the caller decides whether the parse goes on. Pieces that
    // were pending already are shown together with the text.
    KxMsgAppend(std::string(text) + "\n");
    KxMsgShowLines(kMsgError);
}

std::string NameOf(int symbol) {
    const ProgSymbol* entry = KxTtySymGet(symbol);
    return entry != nullptr ? entry->name : std::string();
}

void ShowEntry(int symbol) {
    if (const ProgSymbol* entry = KxTtySymGet(symbol)) KxTtySymShow(*entry);
}

void ShowShowEntry() { ShowEntry(KxTtySymLookup("show")); }

void Code(ProgInstruction instruction) { KxProgCodeInstruction(instruction); }

// An operand word has to follow its instruction: calls are coded as instruction, symbol, count,
// and a variable push as instruction, symbol.
void CodeSymbol(int symbol) {
    ProgWord w;
    w.kind = ProgWordKind::Symbol;
    w.symbol = symbol;
    KxProgCode(w);
}

void CodeCount(int count) {
    ProgWord w;
    w.kind = ProgWordKind::Count;
    w.count = count;
    KxProgCode(w);
}

void CodeNumber(double number) {
    Code(ProgInstruction::ConstantPush);
    ProgWord w;
    w.kind = ProgWordKind::Number;
    w.number = number;
    KxProgCode(w);
}

enum class Outcome { Continue, Accept, Fail };

// Carries out a rule on its right-hand side; the left-hand side's value in result.
Outcome Rule(int rule, std::vector<Value>& rhs, Value& result) {
    auto at = [&](int k) -> Value& { return rhs[static_cast<std::size_t>(k - 1)]; };
    switch (rule) {
        case 2:
        case 3:
            Code(ProgInstruction::Stop);
            return Outcome::Accept;
        case 5:
            return Outcome::Fail;
        case 7:
            KxProgError(NameOf(at(1).symbol), "is a constant");
            break;
        case 8:
            KxProgError(NameOf(at(1).symbol), "is a builtin function");
            break;
        case 9:
            KxProgError(NameOf(at(1).symbol), "is a builtin procedure");
            break;
        case 10:
        case 11:
            KxProgError("Illegal argument in", NameOf(at(1).symbol));
            break;
        case 12:
        case 14:
        case 21:
            ShowShowEntry();
            break;
        case 13:
            KxProgError(NameOf(at(1).symbol), "is undefined");
            break;
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
            ShowEntry(at(2).symbol);
            break;
        case 20:
            Code(ProgInstruction::Print);
            break;
        case 22:
        case 23:
            Code(ProgInstruction::VariablePush);
            CodeSymbol(at(1).symbol);
            Code(ProgInstruction::Assign);
            // The name becomes a variable at parse time, and the scanner gives the new kind from
            // the next mention on. pendingVariables records the names changed this way, so one
            // that was a variable already is not added.
            if (ProgSymbol* entry = KxTtySymGet(at(1).symbol); entry != nullptr && entry->type != kSymVariable) {
                entry->type = kSymVariable;
                ProgMachine().pendingVariables.push_back(at(1).symbol);
            }
            break;
        case 24:
            CodeNumber(at(1).number);
            break;
        case 25:
            Code(ProgInstruction::VariablePush);
            CodeSymbol(at(1).symbol);
            Code(ProgInstruction::Evaluate);
            break;
        case 26:
            // The constant's value is copied into the program now, as if the number had been
            // written out.
            if (const ProgSymbol* entry = KxTtySymGet(at(1).symbol)) CodeNumber(entry->value);
            break;
        case 27:
            Code(ProgInstruction::FunctionCall);
            CodeSymbol(at(1).symbol);
            CodeCount(at(2).count);
            break;
        case 28:
            Code(ProgInstruction::Add);
            break;
        case 29:
            Code(ProgInstruction::Subtract);
            break;
        case 30:
            Code(ProgInstruction::Multiply);
            break;
        case 31:
            Code(ProgInstruction::Divide);
            break;
        case 32:
            Code(ProgInstruction::Power);
            break;
        case 34:
            Code(ProgInstruction::Negate);
            break;
        case 37:
            Code(ProgInstruction::Hand);
            break;
        case 38: {
            Code(ProgInstruction::ExecuteString);
            ProgWord w;
            w.kind = ProgWordKind::Text;
            // rhs holds copies of the stack's values, so the text can be moved out.
            w.text = std::move(at(1).text);
            KxProgCode(w);
            break;
        }
        case 39:
            Code(ProgInstruction::ProcedureCall);
            CodeSymbol(at(1).symbol);
            CodeCount(at(2).count);
            break;
        case 40:
            result.count = 0;
            break;
        case 41:
            result.count = at(2).count;
            break;
        case 42:
            result.count = 1;
            break;
        case 43:
            // For three arguments case 42 gives 1, case 43 then 2 and 3, and case 41 hands the 3
            // up to the call, where CodeCount puts it behind the symbol.
            result.count = at(1).count + 1;
            break;
        default:
            break;
    }
    return Outcome::Continue;
}

}  // namespace

int KxProgParse() {
    ProgMachineState& m = ProgMachine();
    m.parsing = true;
    m.parseFailed = false;
    std::vector<int> states;
    std::vector<Value> values;
    states.reserve(kProgStateLimit);
    values.reserve(kProgStateLimit);
    int state = 0;
    int look = kEmpty;  // the grammar symbol of the look-ahead token
    ProgToken token;
    int recovering = 0;  // tokens to shift before a new syntax error is reported
    bool failed = false;
    bool accepted = false;
    bool syntaxError = false;

    // Both stacks grow only through here, which keeps them equally long and state equal to the
    // top. State 0 takes one of the 150 places, so 149 symbols fit above it; one more is reported
    // and ends the parse as failed.
    auto push = [&](int s, Value v) {
        if (states.size() >= static_cast<std::size_t>(kProgStateLimit)) {
            Report("yacc stack overflow");
            return false;
        }
        states.push_back(s);
        values.push_back(std::move(v));
        state = s;
        return true;
    };

    if (!push(0, Value{})) failed = true;
    while (!failed && !accepted) {
        if (state == g::YYFINAL) {
            accepted = true;
            break;
        }
        int n = g::yypact[state];
        int action = 0;  // > 0 shift to that state, < 0 reduce by minus that rule, 0 error
        // A state with YYPACT_NINF acts without a look-ahead, so no token is scanned for it. That
        // matters because a rule may change the type of a name before the next token is read.
        bool useDefault = n == g::YYPACT_NINF;
        if (!useDefault) {
            if (look == kEmpty) {
                // parseFailed is looked at after a scan and again after each rule, so whatever
                // sets it on the way stops the parse at that point.
                if (!KxProgScan(token) || m.parseFailed) {
                    failed = true;
                    break;
                }
                look = GrammarSymbol(token);
            }
            n += look;
            // The rows of the states overlap in yytable; an entry belongs to this state when
            // yycheck holds the look-ahead's symbol. The range test has to come first, as yypact
            // may be negative and the sum can lie outside the table.
            if (n < 0 || n > g::YYLAST || g::yycheck[n] != look) {
                useDefault = true;
            } else {
                action = g::yytable[n];
            }
        }
        if (useDefault) {
            const int rule = g::yydefact[state];
            action = rule == 0 ? 0 : -rule;
        }
        if (action > 0) {
            // Shift the look-ahead.
            if (recovering > 0) --recovering;
            Value v;
            v.symbol = token.symbol;
            v.number = token.number;
            v.text = std::move(token.text);
            look = kEmpty;
            if (!push(action, std::move(v))) failed = true;
            continue;
        }
        if (action < 0) {
            const int rule = -action;
            const int length = g::yyr2[rule];
            std::vector<Value> rhs(values.end() - length, values.end());
            Value result;
            // The cases in Rule are numbered one below the tables, so table rule 21 runs case 20,
            // the one that codes Print.
            const Outcome outcome = Rule(rule - 1, rhs, result);
            if (m.parseFailed || outcome == Outcome::Fail) {
                failed = true;
                break;
            }
            if (outcome == Outcome::Accept) {
                accepted = true;
                break;
            }
            states.resize(states.size() - static_cast<std::size_t>(length));
            values.resize(values.size() - static_cast<std::size_t>(length));
            // Popping uncovers the state before the right-hand side, and the goto is looked up
            // from that state, not from the one that made the reduction.
            const int top = states.back();
            const int lhs = g::yyr1[rule] - g::YYNTOKENS;
            const int i = g::yypgoto[lhs] + top;
            const int next = (i >= 0 && i <= g::YYLAST && g::yycheck[i] == top) ? g::yytable[i] : g::yydefgoto[lhs];
            if (!push(next, std::move(result))) failed = true;
            continue;
        }
        // A syntax error: report it unless recovering, then find a state that takes the error
        // token, discarding look-ahead tokens that cannot follow it.
        if (recovering == 0) Report("syntax error");
        // This stays set after a recovery, so a text with a syntax error gives 0 even when the
        // rest of it parses.
        syntaxError = true;
        // A count still at 3 means that no token was shifted since the last error, so the
        // look-ahead itself is in the way and is dropped. At the end of the text nothing is left
        // to drop, and the parse has to give up.
        if (recovering == 3) {
            if (look == kSymbolEnd) {
                failed = true;
                break;
            }
            look = kEmpty;
        }
        recovering = 3;
        int shiftTo = 0;
        // Pops states until one can shift the error token; the bottom state is tried but not
        // popped. The look-ahead is kept and tried again once the error token is on the stack.
        for (;;) {
            int k = g::yypact[state];
            if (k != g::YYPACT_NINF) {
                k += kSymbolError;
                if (k >= 0 && k <= g::YYLAST && g::yycheck[k] == kSymbolError && g::yytable[k] > 0) {
                    shiftTo = g::yytable[k];
                    break;
                }
            }
            if (states.size() <= 1) break;
            states.pop_back();
            values.pop_back();
            state = states.back();
        }
        if (shiftTo == 0) {
            failed = true;
            break;
        }
        if (!push(shiftTo, Value{})) failed = true;
    }
    m.parsing = false;
    // Rules code as they go, so a failed parse has left part of a program behind. The flag is put
    // back so that it does not outlast this parse.
    if (failed || syntaxError || m.parseFailed) {
        m.parseFailed = false;
        // The program is discarded.
        m.program.clear();
        return 0;
    }
    return accepted ? 1 : 0;
}

}  // namespace kalbro::ui
