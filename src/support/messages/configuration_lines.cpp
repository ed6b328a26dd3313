// The installation's configuration lines and the lookup of values on them.
#include "support/messages/configuration_lines.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "support/text_handling.h"

namespace kalbro::support {

namespace {

std::optional<std::vector<std::string>> g_config;

// Splits a text into its blank-separated words.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i >= s.size()) break;
        const std::size_t j = std::min(s.find(' ', i), s.size());
        words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

}  // namespace

void UtConfigLinesSet(std::vector<std::string> lines) {
    for (std::string& line : lines)
        if (line.size() > kConfigLineLength) line.resize(kConfigLineLength);
    g_config = std::move(lines);
}

const std::vector<std::string>& UtConfigLines() {
    if (!g_config) {
        std::vector<std::string> lines;
        if (const char* file = std::getenv(kConfigEnvironmentVariable); file && *file) {
            std::ifstream in(file);
            std::string line;
            while (std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                lines.push_back(line);
            }
        }
        UtConfigLinesSet(std::move(lines));
    }
    return *g_config;
}

void ConfigurationLinesReset() { g_config.reset(); }

void UTCFGL(std::string_view option, std::string_view key, std::span<char> values, int elementLength, int room,
            int& count) {
    count = 0;
    if (elementLength <= 0 || room <= 0) return;
    room = std::min(room, static_cast<int>(values.size() / static_cast<std::size_t>(elementLength)));
    auto element = [&](int i) {  // 0-based
        return values.subspan(static_cast<std::size_t>(i) * static_cast<std::size_t>(elementLength),
                              static_cast<std::size_t>(elementLength));
    };
    for (int i = 0; i < room; ++i) PadBlankInto(element(i), "");
    const std::string_view k = TrimBlankRight(key);
    const std::string_view word = TrimBlankRight(option);
    const std::vector<std::string>& lines = UtConfigLines();
    auto startsWith = [&](const std::string& line, char after) {
        if (line.size() < k.size() || std::string_view(line).substr(0, k.size()) != k) return false;
        if (after == '\0') return true;
        const char next = line.size() > k.size() ? line[k.size()] : ' ';
        return next == after;
    };
    if (!k.empty() && word == "GET") {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!startsWith(lines[i], ' ')) continue;
            int n = 0;
            auto fill = [&](std::string_view text) {
                for (std::string_view w : Words(text)) {
                    if (n >= room) return;
                    PadBlankInto(element(n++), w);
                }
            };
            fill(std::string_view(lines[i]).substr(k.size()));
            for (std::size_t j = i + 1; j < lines.size() && !lines[j].empty() && lines[j][0] == ' '; ++j)
                fill(lines[j]);
            for (int e = 0; e < room; ++e) {
                const auto v = element(e);
                if (!TrimBlankRight(std::string_view(v.data(), v.size())).empty()) count = e + 1;
            }
            break;
        }
    } else if (!k.empty() && word == "GET-TAIL") {
        for (const std::string& line : lines) {
            if (!startsWith(line, ':')) continue;
            std::string_view rest = std::string_view(line).substr(k.size() + 1);
            if (!rest.empty() && rest[0] != ' ') rest = rest.substr(0, std::min(rest.find(' '), rest.size()));
            PadBlankInto(element(0), TrimBlankRight(rest));
            count = 1;
            break;
        }
    } else if (!k.empty() && word == "IDENTS") {
        for (const std::string& line : lines) {
            if (count >= room) break;
            if (!startsWith(line, '\0')) continue;
            const auto words = Words(line);
            if (!words.empty()) PadBlankInto(element(count++), words[0]);
        }
    }
    for (int i = 0; i < room; ++i) {
        const auto v = element(i);
        if (TrimBlankRight(std::string_view(v.data(), v.size())).empty()) PadBlankInto(v, ",");
    }
}

void UTWORD(std::string_view option, std::string_view line, int n, std::span<char> value) {
    PadBlankInto(value, "");
    if (TrimBlankRight(option) != "GET" || n < 1) return;
    const auto words = Words(line);
    if (static_cast<std::size_t>(n) < words.size()) PadBlankInto(value, words[static_cast<std::size_t>(n)]);
}

}  // namespace kalbro::support
