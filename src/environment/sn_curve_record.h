// One record of the SN-curve table SNC, read and written in one place for the library's
// installers, the SN-curve commands and the prints: name (16), description (72), type (72), the
// two tail options (20 characters each in the field's two lines), the ten parameters, the
// thickness triple and, when the model's SNC has the field, the standard deviation of log K.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalbro::environment {

struct SnCurveRecord {
    std::string name = std::string(16, ' ');
    std::string text = std::string(72, ' ');
    std::string type = std::string(72, ' ');
    std::array<std::string, 2> options = {std::string(20, ' '), std::string(20, ' ')};
    std::array<float, 10> par{};
    std::array<float, 3> thi{};
    float slk = 0.0f;
    bool operator==(const SnCurveRecord&) const = default;
};

// The field identifiers of SNC in the current directory; hasSlk when SNC.SLK belongs to it.
struct SnCurveFields {
    std::int32_t table = 0, nam = 0, txt = 0, typ = 0, par = 0, opt = 0, thi = 0, uts = 0, slk = 0;
    bool hasSlk = false;
};

// Looks the fields up; false when SNC lacks one of them (SLK is optional).
bool LookUpSnCurveFields(SnCurveFields& fields);

// The record address of the curve (name blank-padded to 16), -1 when there is none.
std::int32_t FindSnCurve(const SnCurveFields& fields, std::string_view name);

// True when the model has the elevation-dependent SN-curve table SN2 and it holds the curve.
bool InElevationSnTable(std::string_view name);

// Reads every field of the record (SLK stays 0 without the field).
void ReadSnCurve(const SnCurveFields& fields, std::int32_t record, SnCurveRecord& curve);

// Writes name, description, type, options, parameters and, when the field exists, SLK; the
// thickness triple too when withThickness is set. Texts are cut or blank-padded to their fields.
void WriteSnCurve(const SnCurveFields& fields, std::int32_t record, const SnCurveRecord& curve, bool withThickness);

}  // namespace kalbro::environment
