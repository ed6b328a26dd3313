/*
 * Holds three independent helpers: one fetches the superelement transformation in double
 * precision, one multiplies a square matrix by a vector, and one turns the status of a failed read
 * into a message. They share no state and can be called in any order.
 */
#include "application/shell/settings/coordinate_transforms.h"

#include <array>
#include <string>
#include <vector>

#include "fatigue/geometry/element_lookup.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application {

namespace {

// `warning` decides both the opening words of the message and the level it is issued at.
struct Explanation {
    std::int32_t status;
    bool warning;
    std::string_view text;
};

constexpr std::array<Explanation, 5> kGetterTexts{{
    {1, false, "The Id value is undefined"},
    {-1, false, "The Id identifier is not recognized"},
    {-2, false, "Id holds a value of the wrong type"},
    {-3, false, "The string holding value of Id is too short. The value is truncated"},
    {-99, false, "Out of memory"},
}};

constexpr std::array<Explanation, 10> kGres73Texts{{
    {7304, true, "Record is too long to fit in record array, only part of record was retrieved"},
    {7305, true, "Reference outside pointer table"},
    {7306, true, "Record is empty or not established"},
    {7309, true, "Pointer table is not established"},
    {7338, true, "Wrong number of Reference  value"},
    {7351, true, "More records with same identification"},
    {7352, true, "Last record with this identification"},
    {-7308, false, "Impossible file type of operation"},
    {-7324, false, "Error reading from pointer table"},
    {-7356, false, "Record is empty or destroyed"},
}};

constexpr std::array<Explanation, 4> kGnrc73Texts{{
    {7309, true, "No record of this type"},
    {7331, true, "Unknown data group type"},
    {-7308, false, "Impossible file for operation"},
    {-7324, false, "Error reaqding pointer table"},
}};

// Gives the entry for the status, or null when the table has none; KBSTMS then shows the bare
// number.
template <std::size_t N>
const Explanation* Find(const std::array<Explanation, N>& table, std::int32_t status) {
    for (const Explanation& e : table)
        if (e.status == status) return &e;
    return nullptr;
}

}  // namespace

std::int32_t KBCTRD(std::span<double, 16> matrix, std::span<double, 16> inverse) {
    // The values are read in single precision and widened, so the doubles carry no more digits
    // than floats. Both results are written whatever the status.
    std::array<float, 16> t{}, inv{};
    const std::int32_t status = fatigue::ReadSuperelementTransformation("KBCTRD", 0, t, inv);
    for (std::size_t i = 0; i < 16; ++i) {
        matrix[i] = static_cast<double>(t[i]);
        inverse[i] = static_cast<double>(inv[i]);
    }
    return status;
}

void KBMXVC(std::int32_t n, std::span<const double> a, std::span<const double> x, std::span<double> y) {
    if (n < 1) return;
    const std::size_t m = static_cast<std::size_t>(n);
    // Spans too short for n leave y as it was, without any report.
    if (a.size() < m * m || x.size() < m || y.size() < m) return;
    // The products are collected apart from y, so y may share storage with x or a.
    std::vector<double> result(m, 0.0);
    // The matrix is stored by columns. For n = 2, a = {1, 2, 3, 4} and x = {1, 1}, y becomes {1 +
    // 3, 2 + 4} = {4, 6}.
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < m; ++j) result[i] += a[i + m * j] * x[j];
    for (std::size_t i = 0; i < m; ++i) y[i] = result[i];
}

void KBSTMS(std::string_view callee, std::string_view caller, std::string_view ident, std::int32_t status) {
    const std::string_view called = support::TrimBlankRight(callee);
    const Explanation* e = nullptr;
    if (called == "XSGINT" || called == "XSGREA" || called == "XSGTXT" || called == "XSGDBL")
        e = Find(kGetterTexts, status);
    else if (called == "GRES73")
        e = Find(kGres73Texts, status);
    else if (called == "GNRC73")
        e = Find(kGnrc73Texts, status);
    // A status without an entry, or a callee without a table, counts as an error. GRES73 with 7306
    // is a warning, XSGINT with 1 an error.
    const bool warning = e != nullptr && e->warning;

    std::string first = warning ? "WARNING FROM" : "ERROR MESSAGE FROM";
    first += ' ';
    first += called;
    first += " CALLED BY ";
    first += support::TrimBlankRight(caller);
    first += ", Id = ";
    first += support::TrimBlankRight(ident);
    first += ':';
    support::MSGPUT(first);
    if (e != nullptr) {
        support::MSGPUT(support::TrimBlankRight(e->text));
    } else {
        // The tables hold no text for this status: the status itself is shown.
        support::MSGPUT("Unexpected status:");
        support::MSGAIN(1, status);
    }
    // Warnings are issued at level 0, errors at level 2.
    support::MSGUSE(warning ? 0 : 2);
}

}  // namespace kalbro::application
