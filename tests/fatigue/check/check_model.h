// The model of the fatigue-check tests: the result-store model with element records of chosen
// types, usage-factor records and element sets made by the test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fatigue/results/result_model.h"

namespace kalbro::fatigue::test {

class CheckModel : public ResultModel {
protected:
    void SetUp() override;
    // A MEM record of the element type with its number of result points, named (8 characters) as
    // given.
    static std::int32_t Member(const std::string& name, std::int32_t type, std::int32_t points = 8);
    // count MEM records of the type, named with the prefix and a running number.
    static std::vector<std::int32_t> Members(const std::string& prefix, std::int32_t count, std::int32_t type,
                                             std::int32_t points = 8);
    // A HOT record with its name, status and the element names (15 each) of its t/2, 3t/2 and
    // hotspot points.
    static std::int32_t Hotspot(const std::string& name, const std::string& status, const std::string& atI,
                                const std::string& atJ, const std::string& atH);
    // The integer field of a record of the current directory (field by "TAB.FLD" name).
    static std::int32_t Integer(const char* field, std::int32_t record);
    static float Real(const char* field, std::int32_t record);
    static std::string Text(const char* field, std::int32_t record, std::int32_t length);
    // The records of the table of the key field in creation order (current directory).
    static std::vector<std::int32_t> RecordsOf(const char* keyField);
    // The entries of an integer dynamic list of a record.
    static std::vector<std::int32_t> List(const char* field, std::int32_t record);
    // The issued message lines joined by newlines.
    static std::string Printed();
};

}  // namespace kalbro::fatigue::test
