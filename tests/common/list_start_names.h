// The lists a test gives by effect, as tests/data/list_start/<file>.txt names them: one name per
// line ("<dialog label> / <list label> (<ident>)", with " in <keyword path>" where two dialogs
// share the name), '#' lines comments. A file shared by two tests has a section per test, opened
// by the comment line "# <Suite>.<Test>"; each test reads its own section.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace kalbro::test {

inline std::vector<std::string> ListStartNames(const std::string& file, const std::string& section = "") {
    std::ifstream in(std::string(KALBRO_TEST_DATA) + "/list_start/" + file);
    std::vector<std::string> names;
    bool mine = section.empty();
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '#') {
            if (!section.empty() && line.rfind("# ", 0) == 0 && line.find(' ', 2) == std::string::npos)
                mine = line.substr(2) == section;
            continue;
        }
        if (mine && !line.empty()) names.push_back(line);
    }
    return names;
}

// The names of the file (or its section) that none of the given lists is.
inline std::vector<std::string> ListStartNamesNotGiven(const std::vector<std::string>& names,
                                                       const std::vector<std::string>& given) {
    std::vector<std::string> missing;
    for (const std::string& n : names)
        if (std::find(given.begin(), given.end(), n) == given.end()) missing.push_back(n);
    return missing;
}

}  // namespace kalbro::test
