// The long-term stress distributions of the stress-block method (table LTD of the superelement's
// directory): named Weibull distributions with their shape parameter and histograms of stress
// values over log cycles. The record accessors work in the current directory; addresses are
// record addresses (-1: none).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::fatigue {

/// Most points of a histogram.
inline constexpr std::int32_t kMaxHistogramPoints = 200;

/// The number of LTD records.
void KBLTDN(std::int32_t& count);
/// The names (15 characters each) of the records in key order.
void KBLTDL(std::int32_t count, std::vector<std::string>& names);
/// The record of the name (blank-padded comparison); -1 when none.
void KBLTDF(std::string_view name, std::int32_t& address);
/// The record of the name, or a new one (with its dynamic arrays) when there is none; status of
/// the creation.
void KBLTDK(std::string_view name, std::int32_t& address, std::int32_t& status);
/// Writes a Weibull distribution: name, text (72), type "Weibull" and the shape parameter.
void KBLTDP(std::int32_t address, std::string_view name, std::string_view text, float shape);
/// Writes a histogram: name, text, type "Histogram" and the n abscissae and values.
void KBLTDQ(std::int32_t address, std::string_view name, std::string_view text, std::span<const float> abscissae,
            std::span<const float> values);

/// What a record holds.
struct LongTermDistributionRecord {
    std::string name;  // 15 characters
    std::string text;  // 72 characters
    std::string type;  // 15 characters
    float shape = 0.0f;
    std::vector<float> abscissae;
    std::vector<float> values;
};
/// Reads the record (the histogram arrays as stored).
bool ReadLongTermDistribution(std::int32_t address, LongTermDistributionRecord& record);
/// The name and type of a record (15 characters each; blanks when there is no record).
void KBLTDT(std::int32_t address, std::string& name, std::string& type);
/// The type of a record.
void KBLTDY(std::int32_t address, std::string& type);
/// The name, text and Weibull shape parameter of a record.
void KBLTDW(std::int32_t address, std::string& name, std::string& text, float& shape);
/// The name, text and histogram of a record, the count as stored.
void KBLTDH(std::int32_t address, std::string& name, std::string& text, std::int32_t& count,
            std::vector<float>& abscissae, std::vector<float>& values);

// ---- Fatigue loads (table FLO) and the fatigue loads of the external loads (LC_SBM) ---------

/// The six fatigue-load slots of an external load, in slot order (five characters each).
inline constexpr std::string_view kFatigueLoadSlots[6] = {"A_X  ", "A_Y  ", "A_Z  ", "A_MBX", "A_MBY", "A_MBZ"};
/// The slot (1..6) of a fatigue-load name (blank-padded comparison); 0 when it is none of them.
std::int32_t FatigueLoadSlot(std::string_view name);

/// The FLO record of the name (`flag` set to 1 when there is none, else left).
void KBFLOK(std::string_view name, std::int32_t& address, std::int32_t& flag);
/// The name, acceleration factor and LTD record address of a FLO record.
void KBFLOG(std::int32_t address, std::string& name, float& factor, std::int32_t& distribution);
/// A new FLO record with the name, factor and LTD address (written when the creation's status is
/// not positive).
void KBFLON(std::string_view name, float factor, std::int32_t distribution, std::int32_t& address,
            std::int32_t& status);
/// Writes the name, factor and LTD address into an existing FLO record.
void KBFLOP(std::int32_t address, std::string_view name, float factor, std::int32_t distribution);

/// The LC_SBM record of the external load; `found` false (address -1) when it has none.
void KBLCSK(std::int32_t load, std::int32_t& address, bool& found);
/// The external load, its six FLO addresses (0: unassigned) and the log10 of its cycles.
void KBLCSG(std::int32_t address, std::int32_t& load, std::array<std::int32_t, 6>& loads, float& logCycles);
/// The log10 of the cycles of an LC_SBM record.
void KBLCSN(std::int32_t address, float& logCycles);
/// The LC_SBM record of the external load (created when it has none; a positive creation status
/// ends the call) gets the FLO address in the slot (1..6) and the log cycles.
void KBLCSP(std::int32_t load, std::int32_t fatigueLoad, std::int32_t slot, float logCycles, std::int32_t& status);

}  // namespace kalbro::fatigue
