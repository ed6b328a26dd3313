/*
 * Copies the 6 by 6 matrices of one body or body pair from W1MATRIX records into the matrix
 * tables, then forms the total damping from what was stored. RSMATT goes through the records by
 * key, picks those of the pair, finds the kind in kTypes and, for kinds that vary with frequency,
 * looks the frequency up through ReferenceFrequency. The frequencies of the potential damping are
 * collected on the way, since the total damping is computed in a second pass after all records are
 * read; the viscous matrix may come after the potential ones in the file.
 */
#include "response_statistics/import/body_matrix_import.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "interface_file/record_read.h"
#include "response_statistics/tables/body_matrices.h"
#include "response_statistics/import/result_naming.h"
#include "response_statistics/tables/table_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics {
namespace {

// Ties the type code of a matrix record to the kind it is stored under and its two text lines.
// Kinds without perFrequency are stored at frequency 0.
struct MatrixType {
    int code;
    std::string_view kind, pairKind, line1, line2;
    bool perFrequency;
};
// RSMATT takes the potential, viscous and total damping by position (2, 3 and 6), so the order of
// the entries must be kept.
constexpr std::array<MatrixType, 7> kTypes{{
    {11, "BODYMASS", "BOD", "Body mass and inertia matrix", "Mass", false},
    {12, "ADDMASS", "ADD", "Added mass matrix", "Mass", true},
    {21, "POTENTIA", "POT", "Potential damping matrix", "Damping", true},
    {22, "VISCOUS", "VIS", "Viscous damping matrix", "Damping", false},
    {31, "RESTORIN", "RES", "Hydrostatic restoring matrix", "Force", false},
    {32, "ANCHORIN", "ANC", "Anchoring restoring matrix", "Force", false},
    {0, "DAMPING", "DAM", "Total damping matrix", "Damping", true},
}};

const MatrixType* FindType(int code) {
    for (const MatrixType& t : kTypes)
        if (t.code == code) return &t;
    return nullptr;
}

// Values that are not finite become -1, which matches no type code and fails the entry count
// check.
int Nint(float v) { return std::isfinite(v) ? static_cast<int>(std::lround(v)) : -1; }

// The frequency of a WDRESREF record: the value of its entry of kind FREQ; false when there is
// no such record or entry.
bool ReferenceFrequency(int key, float& frequency) {
    std::array<float, 304> buf{};
    const std::array<int, 1> ref{key};
    int nw = 0, st = 0;
    interface_file::GRES73("WDRESREF", nw, ref, 1, buf, static_cast<int>(buf.size()), st);
    if (st != 0 || nw < 4) return false;
    const int entries = Nint(buf[3]);
    // Four header words are followed by three words per entry, so two entries need at least 10
    // words. The check keeps the loop within the words read.
    if (entries < 0 || 4 + 3 * entries > nw) return false;
    for (int e = 0; e < entries; ++e) {
        const std::size_t at = static_cast<std::size_t>(4 + 3 * e);
        if (Nint(buf[at]) == kFrequencyKind) {
            frequency = buf[at + 2];
            return true;
        }
    }
    return false;
}

}  // namespace

void RSMATT(int bodyI, int bodyJ, int& status) {
    status = 0;
    int nrec = 0, nref = 0, st = 0;
    std::array<int, 1> highest{};
    interface_file::GNRC73("W1MATRIX", nrec, highest, nref, st);
    // A file without matrix records is no error: status stays 0 and nothing is stored.
    if (st != 0 || nrec <= 0) return;
    // Five blanks stand for a single body; a coupled pair is written over them, such as " 1.12"
    // for bodies 1 and 12.
    std::string owner(5, ' ');
    if (bodyI != bodyJ) {
        // The limit of two digits keeps the text at exactly five characters, the room that owner
        // has.
        if (bodyI < 1 || bodyI > 99 || bodyJ < 1 || bodyJ > 99) {
            status = -1;
            return;
        }
        std::snprintf(owner.data(), owner.size() + 1, "%2d.%2d", bodyI, bodyJ);
    }
    // The storage key (the pair and the kind's code for a coupled pair) is formed by the accessors.
    auto kindOf = [](const MatrixType& t) { return std::string(t.kind); };
    // Stores the text lines of a kind; called before a matrix of that kind is put.
    auto control = [&](const MatrixType& t) {
        MatrixControl c;
        c.text = {std::string(t.line1), std::string(t.line2)};
        std::int32_t cs = 0;
        RSMACC("PUT", owner, kindOf(t), c, cs);
        return cs;
    };
    std::vector<float> potentialFrequencies;
    bool viscousStored = false;
    std::array<float, 42> buf{};
    for (int key = 1; key <= highest[0]; ++key) {
        const std::array<int, 1> ref{key};
        int nw = 0, rs = 0;
        interface_file::GRES73("W1MATRIX", nw, ref, 1, buf, static_cast<int>(buf.size()), rs);
        if (rs != 0 || nw <= 0) break;
        // Six leading words and 36 matrix values make 42. The length is tested before the body
        // numbers, so a short record stops the transfer whichever body it belongs to.
        if (nw < 42) {
            support::MSGPUT("Matrix record $$$$$$ of W1MATRIX is too short");
            support::MSGIIN(key);
            support::MSGUSE(2);
            status = -1;
            return;
        }
        // The pair is matched in the order given: a record for (2, 1) is not taken for (1, 2).
        if (Nint(buf[2]) != bodyI || Nint(buf[3]) != bodyJ) continue;
        const MatrixType* t = FindType(Nint(buf[5]));
        if (t == nullptr) continue;
        float frequency = 0.0F;
        if (t->perFrequency && !ReferenceFrequency(Nint(buf[4]), frequency)) {
            support::MSGPUT("No frequency for matrix record $$$$$$ of W1MATRIX");
            support::MSGIIN(key);
            support::MSGUSE(2);
            status = -1;
            return;
        }
        std::int32_t ps = control(*t);
        if (ps == 0) RSMATP(owner, kindOf(*t), frequency, 6, 6, std::span<const float>(buf.data() + 6, 36), ps);
        if (ps != 0) {
            status = ps;
            return;
        }
        // Remembered for the second pass, where the same values serve as keys for reading the
        // potential matrices back.
        if (t->code == 21) potentialFrequencies.push_back(frequency);
        if (t->code == 22) viscousStored = true;
    }
    // The total is formed at the potential damping's frequencies, so without any there is no
    // total, even if a viscous matrix was stored.
    if (potentialFrequencies.empty()) return;
    const MatrixType& damping = kTypes[6];
    const MatrixType& potential = kTypes[2];
    const MatrixType& viscous = kTypes[3];
    std::int32_t ds = control(damping);
    if (ds != 0) {
        status = ds;
        return;
    }
    std::array<float, 36> visc{};
    // Without a viscous damping matrix the total damping is the potential damping alone.
    if (viscousStored) {
        std::int32_t rows = 6, columns = 6, gs = 0;
        // Frequency 0 is the value under which the viscous matrix was stored above.
        RSMATG(owner, kindOf(viscous), 0.0F, rows, columns, visc, gs);
        if (gs != 0) {
            status = gs;
            return;
        }
    }
    // At most kMostFrequencies totals are formed, in the order in which the potential matrices
    // were read.
    for (std::size_t f = 0; f < potentialFrequencies.size() && f < static_cast<std::size_t>(kMostFrequencies); ++f) {
        std::array<float, 36> pot{};
        std::int32_t rows = 6, columns = 6, gs = 0;
        RSMATG(owner, kindOf(potential), potentialFrequencies[f], rows, columns, pot, gs);
        if (gs != 0) {
            status = gs;
            return;
        }
        // Element by element: potential 2.0 and viscous 0.5 give 2.5. The pot array is read afresh
        // for each frequency, so nothing carries over from the one before.
        for (std::size_t k = 0; k < 36; ++k) pot[k] += visc[k];
        RSMATP(owner, kindOf(damping), potentialFrequencies[f], 6, 6, pot, gs);
        if (gs != 0) {
            status = gs;
            return;
        }
    }
}

}  // namespace kalbro::response_statistics
