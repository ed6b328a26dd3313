// The build date of a module banner: "DD-MMM-YYYY" (02-JAN-2027). A test cannot take the date it
// expects from its own __DATE__: a module compiled the day before the test is as sound, and shows
// the day it was built.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace kalbro::testing_dates {

inline bool IsBannerDate(std::string_view date) {
    static constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    auto digit = [&](std::size_t i) { return date[i] >= '0' && date[i] <= '9'; };
    if (date.size() != 11 || date[2] != '-' || date[6] != '-' || !digit(0) || !digit(1)) return false;
    const int day = 10 * (date[0] - '0') + (date[1] - '0');
    const bool year = digit(7) && digit(8) && digit(9) && digit(10) && date[7] == '2';
    return day >= 1 && day <= 31 && year && std::ranges::find(kMonths, date.substr(3, 3)) != kMonths.end();
}

}  // namespace kalbro::testing_dates
