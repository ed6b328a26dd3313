// Status codes of the record library and their texts.
//
// 0 is success; 7301 ... 7356 an event or failure, positive when the caller is
// to test it, negative when the routine has already printed its message.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::interface_file {

inline constexpr int kStatusTextLength = 60;

// The codes by name (the table texts in status_codes.cpp).
inline constexpr int kEndOfFile = 7301;                   // End of result file.
inline constexpr int kEndOfSuperelement = 7302;           // End of superelement.
inline constexpr int kEndOfGroupType = 7303;              // End of data group type.
inline constexpr int kGroupLongerThanBuffer = 7304;       // Data group longer than buffer.
inline constexpr int kReferenceOutsideTable = 7305;       // Reference outside pointer table.
inline constexpr int kRecordEmpty = 7306;                 // Record is empty or not established.
inline constexpr int kRecordAlreadyEstablished = 7307;    // Record is already established with same reference.
inline constexpr int kImpossibleFileType = 7308;          // Impossible file type for operation.
inline constexpr int kNoPointerTable = 7309;              // Pointer table is not established.
inline constexpr int kPointerTableExists = 7310;          // Pointer table already exists.
inline constexpr int kScratchNotLocated = 7311;           // Scratch array not located.
inline constexpr int kPointerTableNotCreated = 7312;      // Failure to create pointer table.
inline constexpr int kPointerTableAllocation = 7313;      // Error in allocation of pointer table.
inline constexpr int kPointerTableWrite = 7314;           // Error writing to pointer table.
inline constexpr int kAddressableWrite = 7315;            // Error writing to addressable results file.
inline constexpr int kFormattedWrite = 7316;              // Error writing to formatted results file.
inline constexpr int kUnformattedWrite = 7317;            // Error writing to unformatted results file.
inline constexpr int kRecordAllocation = 7318;            // Error in allocation of result file record.
inline constexpr int kWritingNotAllowed = 7319;           // Writing is not allowed on this file.
inline constexpr int kPointerTableTemporary = 7321;       // Pointer table is temporary and not completed.
inline constexpr int kPointerTableNotReleased = 7322;     // Failure to release pointer table.
inline constexpr int kPointerTableRead = 7324;            // Error reading pointer table.
inline constexpr int kAddressableRead = 7325;             // Error reading addressable result file.
inline constexpr int kFormattedRead = 7326;               // Error reading from formatted results file.
inline constexpr int kUnformattedRead = 7327;             // Error reading from unformatted results file.
inline constexpr int kRecordNotReleased = 7328;           // Failure to release record.
inline constexpr int kUnknownGroupType = 7331;            // Unknown data group type.
inline constexpr int kPointerOutsideRecord = 7332;        // Pointer is outside record size.
inline constexpr int kTableReductionIgnored = 7333;       // Attempt to reduce pointer table size is ignored.
inline constexpr int kTooManyTableHeaders = 7334;         // Maximum number of pointer table headers exceeded.
inline constexpr int kReferenceTooLarge = 7335;           // Maximum reference value exceeded.
inline constexpr int kReferenceNotPositive = 7336;        // Reference value is zero or negative.
inline constexpr int kPointerTableCorrupted = 7337;       // Pointer table is empty or corrupted.
inline constexpr int kWrongReferenceCount = 7338;         // Wrong number of Reference values.
inline constexpr int kUnsupportedGroupType = 7339;        // Unsupported data group type.
inline constexpr int kNoResultDatabase = 7341;            // File does not contain result data base.
inline constexpr int kResultReferenceExists = 7342;       // Result data with same reference already exists.
inline constexpr int kKeyTableNotUpdated = 7344;          // Impossible to update file key table.
inline constexpr int kReferenceNotFound = 7345;           // Specified Reference not found.
inline constexpr int kResultNotFound = 7346;              // Result data not found.
inline constexpr int kResultReferenceExistsAgain = 7347;  // Result data with same reference already exists.
inline constexpr int kCloseFailed = 7349;                 // Error closing direct access results file.
inline constexpr int kMoreRecordsSameIdentity = 7351;     // More records with same identification.
inline constexpr int kLastRecordSameIdentity = 7352;      // Last record with this identification.
inline constexpr int kType5NotExtendable = 7353;          // Record type 5 cannot be extended by PREM73.
inline constexpr int kPrecisionChanged = 7354;            // Data precision has changed.
inline constexpr int kRecordDestroyed = 7356;             // Record is empty or destroyed.
inline constexpr int kStaleGroupHandle = 7357;            // a data-group handle from before a close, open or selection
inline constexpr int kUntextedFailure = 7399;             // a failure the table has no text for

// A keyed read that found no record with its key: the reference lies outside the pointer table,
// the record is empty, or the data group has no pointer table.
constexpr bool IsRecordMissing(int status) {
    return status == kReferenceOutsideTable || status == kRecordEmpty || status == kNoPointerTable;
}
// A data group the file lacks: no pointer table, or a group type the file does not know at all.
constexpr bool IsGroupMissing(int status) { return status == kNoPointerTable || status == kUnknownGroupType; }
// Either of the two.
constexpr bool IsRecordOrGroupMissing(int status) { return IsRecordMissing(status) || IsGroupMissing(status); }

// The table text of code 7300 + r (r = 1 ... 56); the not-defined text for any
// other code, with its "$" field still in place.
std::string_view status_table_text(int code);

// Text of a status code, cut or blank-padded to the length of TEXT.  A text
// with "$" gets the code (with its sign) right-justified in characters 28-36.
void ERRT73(int ISTAT, std::span<char> TEXT);
// The same as a 60-character string.
std::string status_text(int status);

// The text a caller prints for a status of the record library: the table's text (ERRT73), and for
// the library's own status of a data-group handle from before a close, open or selection
// (kStaleGroupHandle, either sign; the table leaves its code undefined) "Data group handle is out
// of date.", cut or blank-padded to the length of TEXT.
void reported_status_text(int status, std::span<char> TEXT);

// " *** ERROR RETURN FROM <routine>, ERROR FLAG =" with the status in 6 columns.
std::string error_return_line(std::string_view routine, std::int64_t status);

}  // namespace kalbro::interface_file
