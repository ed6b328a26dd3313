// The long-term stress distributions of the stress-block method (table LTD of the superelement's
// directory): named Weibull distributions with their shape parameter and histograms of stress
// values over log cycles. The record accessors work in the current directory; addresses are
// record addresses (-1: none).
#pragma once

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

}  // namespace kalbro::fatigue
