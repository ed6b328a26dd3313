// Status table of the record library.
#include "interface_file/status_codes.h"

#include <array>
#include <cstdlib>

#include "files/dhs_control.h"

namespace kalbro::interface_file {

namespace {

// Turns status codes of the record library into printable text. A lookup maps the code to a fixed
// table, ERRT73 fits the result into the caller's buffer and puts the number into the not-defined
// text, and the other functions build on ERRT73 or format a line of their own. The nine "$" start
// at index 27, which ERRT73 relies on when it overwrites them, so a change of this wording must
// keep that position.
constexpr std::string_view kNotDefined = "ERROR MESSAGE NOT DEFINED, $$$$$$$$$";

// The position is the code: entry r - 1 belongs to 7300 + r. Codes without a text therefore need
// their kNotDefined placeholder, or all later texts would shift.
constexpr std::array<std::string_view, 56> kTexts = {
    "End of result file.",                                 // 7301
    "End of superelement.",                                // 7302
    "End of data group type.",                             // 7303
    "Data group longer than buffer.",                      // 7304
    "Reference outside pointer table.",                    // 7305
    "Record is empty or not established.",                 // 7306
    "Record is already established with same reference.",  // 7307
    "Impossible file type for operation.",                 // 7308
    "Pointer table is not established.",                   // 7309
    "Pointer table already exists.",                       // 7310
    "Scratch array not located.",                          // 7311
    "Failure to create pointer table.",                    // 7312
    "Error in allocation of pointer table.",               // 7313
    "Error writing to pointer table.",                     // 7314
    "Error writing to addressable results file.",          // 7315
    "Error writing to formatted results file.",            // 7316
    "Error writing to unformatted results file.",          // 7317
    "Error in allocation of result file record.",          // 7318
    "Writing is not allowed on this file.",                // 7319
    kNotDefined,                                           // 7320
    "Pointer table is temporary and not completed.",       // 7321
    "Failure to release pointer table.",                   // 7322
    kNotDefined,                                           // 7323
    "Error reading pointer table.",                        // 7324
    "Error reading addressable result file.",              // 7325
    "Error reading from formatted results file.",          // 7326
    "Error reading from unformatted results file.",        // 7327
    "Failure to release record.",                          // 7328
    kNotDefined,                                           // 7329
    kNotDefined,                                           // 7330
    "Unknown data group type.",                            // 7331
    "Pointer is outside record size.",                     // 7332
    "Attempt to reduce pointer table size is ignored.",    // 7333
    "Maximum number of pointer table headers exceeded.",   // 7334
    "Maximum reference value exceeded.",                   // 7335
    "Reference value is zero or negative.",                // 7336
    "Pointer table is empty or corrupted.",                // 7337
    "Wrong number of Reference values.",                   // 7338
    "Unsupported data group type.",                        // 7339
    kNotDefined,                                           // 7340
    "File does not contain result data base.",             // 7341
    "Result data with same reference already exists.",     // 7342
    kNotDefined,                                           // 7343
    "Impossible to update file key table.",                // 7344
    "Specified Reference not found.",                      // 7345
    "Result data not found.",                              // 7346
    "Result data with same reference already exists.",     // 7347
    kNotDefined,                                           // 7348
    "Error closing direct access results file.",           // 7349
    kNotDefined,                                           // 7350
    "More records with same identification.",              // 7351
    "Last record with this identification.",               // 7352
    "Record type 5 cannot be extended by PREM73.",         // 7353
    "Data precision has changed.",                         // 7354
    kNotDefined,                                           // 7355
    "Record is empty or destroyed.",                       // 7356
};

}  // namespace

std::string_view status_table_text(int code) {
    // The sign is dropped, so -7309 and 7309 give the same text.
    const long a = std::labs(static_cast<long>(code));
    const long r = a % 100;
    // For 7319, r is 19 and a - r is 7300, so entry 18 is returned. For 7357, r is 57 and falls
    // through to the not-defined text, as do 7300 and 0.
    if (a - r == 7300 && r >= 1 && r <= 56) return kTexts[static_cast<std::size_t>(r - 1)];
    return kNotDefined;
}

void ERRT73(int ISTAT, std::span<char> TEXT) {
    std::string t(status_table_text(ISTAT));
    // Padding to the full 60 characters comes first, so the copy at the end works on a text of
    // known length.
    t.resize(kStatusTextLength, ' ');
    // Only the not-defined text contains "$". The code goes in with its sign, so -7320 fills the
    // nine places as four blanks and "-7320".
    if (t.find('$') != std::string::npos) {
        const std::string field = files::fi(ISTAT, 9);
        for (std::size_t i = 0; i < 9; ++i) t[27 + i] = field[i];
    }
    // The length of TEXT decides: 40 characters receive the first 40 of the text, 80 receive all
    // 60 and then 20 blanks.
    for (std::size_t i = 0; i < TEXT.size(); ++i) TEXT[i] = i < t.size() ? t[i] : ' ';
}

void reported_status_text(int status, std::span<char> TEXT) {
    // The stale handle must be caught before the table is asked, since 7357 lies one past its last
    // entry and would print as not defined.
    if (std::labs(static_cast<long>(status)) != kStaleGroupHandle) return ERRT73(status, TEXT);
    constexpr std::string_view kStale = "Data group handle is out of date.";
    for (std::size_t i = 0; i < TEXT.size(); ++i) TEXT[i] = i < kStale.size() ? kStale[i] : ' ';
}

std::string status_text(int status) {
    std::string t(kStatusTextLength, ' ');
    // This goes straight to ERRT73, so a stale handle gives the not-defined text with its number
    // here, unlike in reported_status_text.
    ERRT73(status, t);
    return t;
}

std::string error_return_line(std::string_view routine, std::int64_t status) {
    // The status keeps its sign; -7314 takes five of the six columns.
    return " *** ERROR RETURN FROM " + std::string(routine) + ", ERROR FLAG =" + files::fi(status, 6);
}

}  // namespace kalbro::interface_file
