// The global body matrices of one kind by frequency: read and store (MAC control record, one MAD
// record per frequency). Frequency-independent matrices are kept under the frequency 0. The
// owner is a body (its matrices in the current data-set directory) or a coupled pair " i. j"
// (in the common directory); BodyMatrixKey makes the key. The current directory is the same
// afterwards.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::response_statistics {

// rows and columns in: the expected dimensions (rows is the leading dimension of values); out:
// the stored ones. Status 0; -1 no matrix of that key; -2 none for that frequency (within
// "TOLERANCE FR"); -3 stored dimensions other than the expected ones.
void RSMATG(std::string_view owner, std::string_view kind, float frequency, std::int32_t& rows, std::int32_t& columns,
            std::span<float> values, std::int32_t& status);
// Stores the rows x columns values (column after column) for the frequency: a frequency within
// "TOLERANCE FR" of a stored one replaces its values, another is appended. Status 0; -1 when
// there is no control record of the key (they are made by the matrix import); -3 when values
// holds fewer than rows x columns.
void RSMATP(std::string_view owner, std::string_view kind, float frequency, std::int32_t rows, std::int32_t columns,
            std::span<const float> values, std::int32_t& status);

}  // namespace kalbro::response_statistics
