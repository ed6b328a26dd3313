// The error report shared by the special functions.
#include <algorithm>
#include <cstring>
#include <string>

#include "numerics/machine_constants.h"
#include "numerics/numerical_library.h"
#include "numerics/numerics_output.h"

namespace kalbro::numerics {
namespace {

// Cuts or blank-fills the text to exactly 72 characters. SETERR relies on that length when it
// copies 72 bytes into the saved message.
std::string padded72(std::string_view text) {
    std::string s(text.substr(0, std::min<std::size_t>(text.size(), 72)));
    s.resize(72, ' ');
    return s;
}

// A minus sign takes a column too: 12 gives "  12", -1 gives "  -1", and 12345 does not fit and
// gives "****".
std::string four_columns(int32_t number) {
    std::string s = std::to_string(number);
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    if (s.size() > 4) s = "****";
    return s;
}

// " ERROR    n IN " and the message on the overprinted next record.
void print_message(int32_t number, std::string_view message72) {
    std::string head(" ERROR ");
    head.append(four_columns(number));
    head.append(" IN ");
    WriteNumericsRecord(head);
    // The head is 7 + 4 + 4 = 15 characters, so the message starts in column 16, right behind " IN
    // ", when the plus sign lays this record over the previous one.
    std::string body(15, ' ');
    body[0] = '+';
    body.append(message72);
    WriteNumericsRecord(body);
}

// Numerical failures must end with a failure status so that scripts notice.
[[noreturn]] void stop() { EndNumericsProgram(1); }

}  // namespace

NumericalErrorState& NumericalErrors() {
    static NumericalErrorState state;
    return state;
}

void XERCLR() { NumericalErrors().error_number = 0; }

// Returns on one path only, option 1 with recovery 1; otherwise the program ends. After such a
// return the error number stays set, so the caller must run XERCLR before the next report.
void SETERR(std::string_view message, int32_t length, int32_t nerr, int32_t iopt) {
    (void)I1MACH(4);  // the error-message unit is the standard output unit
    NumericalErrorState& st = NumericalErrors();
    if (length < 1) {
        WriteNumericsRecord("ERROR    1 IN SETERR - MESSAGE LENGTH NOT POSITIVE.");
        stop();
    }
    const std::size_t keep = std::min<std::size_t>(static_cast<std::size_t>(length), 72);
    // A length beyond the end of the text is harmless, as the shorter of the two counts.
    const std::string current = padded72(message.substr(0, std::min(keep, message.size())));
    // Zero is the value that means "no error pending" in the state, so it cannot serve as an error
    // number.
    if (nerr == 0) {
        WriteNumericsRecord("ERROR    2 IN SETERR - CANNOT HAVE NERR=0");
        WriteNumericsRecord("");
        WriteNumericsRecord(" THE CURRENT ERROR MESSAGE FOLLOWS");
        WriteNumericsRecord("");
        print_message(nerr, current);
        st.error_number = 1;
        stop();
    }
    if (st.error_number != 0) {
        // The saved text has no terminating zero, hence the copy by range.
        const std::string previous(st.saved, st.saved + 72);
        const int32_t previous_number = st.saved_number;
        st.error_number = nerr;
        WriteNumericsRecord("ERROR    3 IN SETERR - AN UNRECOVERED ERROR FOLLOWED BY ANOTHER ERROR.");
        WriteNumericsRecord("");
        WriteNumericsRecord(" THE PREVIOUS AND CURRENT ERROR MESSAGES FOLLOW.");
        WriteNumericsRecord("");
        print_message(previous_number, previous);
        WriteNumericsRecord("");
        print_message(nerr, current);
        stop();
    }
    // Saved before the option is checked, so that even a report with a bad option leaves its
    // number and text in the state.
    st.error_number = nerr;
    std::memcpy(st.saved, current.data(), 72);
    st.saved_number = nerr;
    if (iopt != 1 && iopt != 2) {
        WriteNumericsRecord("ERROR    4 IN SETERR - BAD VALUE FOR IOPT");
        WriteNumericsRecord("");
        WriteNumericsRecord(" THE CURRENT ERROR MESSAGE FOLLOWS");
        WriteNumericsRecord("");
        print_message(nerr, current);
        stop();
    }
    if (iopt == 1 && st.recovery == 1) return;
    print_message(nerr, current);
    stop();
}

}  // namespace kalbro::numerics
