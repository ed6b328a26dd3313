// The stress transfer functions of the check points of one element: for every processed wave
// direction and frequency the largest magnitude over the wave phase of the fatigue principal
// stress of every check point and, in the long-term pass, the long-term stress components.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fatigue/spectral/stress_blocks/check_loop_state.h"
#include "fatigue/spectral/stress_blocks/stress_components.h"

namespace kalbro::fatigue {

/// The element and the words of its check.
struct ElementTransferCall {
    std::int32_t element = 0;       // internal element number
    std::int32_t element_type = 0;  // out: type of the element's stress points
    std::int32_t element_points = 0;
    std::int32_t hotspot_record = -1;
    std::string_view kind;        // FATIGUE CHECK POINTS
    std::int32_t check_face = 0;  // in/out
    // Long-term components first .. last (positions in the long-term stress definition, from 1;
    // last below first: none).
    std::int32_t first_component = 1;
    std::int32_t last_component = 0;
    std::int32_t check_points = 0;
    std::span<const std::int32_t> point_list;  // element point of each check point
    std::int32_t family = 0;                   // 2 shells
    bool short_crested = false;
    PhaseGrid grid;
    std::string_view member_name;  // for the weld normal line
    std::array<float, 3> scf{1, 1, 1};
    std::span<const float> long_term_static;       // six per check point
    float scaling = 1.0f;                          // in/out: the stress scaling factor (0 acts as 1)
    std::array<double, 9> principal_directions{};  // out
    std::int32_t principal_index = 0;              // out
    std::int32_t status = 0;                       // out: 0, or 1 after a failed read
    SectorWatch sectors;                           // out: the check points' weld-normal-line searches
};

/// Long-term component value of a code number (1 Sp1 ... 10 Sp3) from the phase search
/// outputs: the signed principal stress at the maximum for 1, 9, 10, the KBCMMX amplitude of
/// the component for 2 to 8. False for another code (nothing to store).
bool LongTermComponentValue(std::int32_t code, std::int32_t slot, std::int32_t frequency, std::int32_t parts_minus_1,
                            const PhaseGrid& grid, bool static_flag, std::span<const float> vector,
                            std::span<const float, 6> static_stresses, std::span<const float, 3> principal,
                            float& value);

/// The result cases of a run's result-case records as KBRCAS answers them, read once for all
/// the elements of the run (the records do not change while it runs).
struct ResultCaseWords {
    std::int32_t record = -1;
    std::int32_t kind = 0;
    std::int32_t complex_flag = 0;
    std::int32_t internal = 0;
    std::int32_t status = 0;
};
struct ResultCaseTable {
    std::vector<ResultCaseWords> cases;  // in the order of the records
};
/// Reads the table of the records unless it holds them already.
void ReadResultCases(std::span<const std::int32_t> records, ResultCaseTable& table);

/// Fills the fatigue-component table (SPMResults) and, in the long-term pass, the long-term
/// component table (ComponentTransfer) of the element; both are cleared on entry. The check points
/// whose sector held no principal stress go to the loop state (SectorMissedPoints). With a table
/// of the context's result-case records the cases are taken from it instead of the model.
void KBSTOM(const TransferContext& context, ElementTransferCall& call, const TransferTable& transfer,
            const TransferTable& components, const ResultCaseTable* cases = nullptr);

}  // namespace kalbro::fatigue
