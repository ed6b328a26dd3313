// Path helpers, INI-style profile files and the installation home.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include <unistd.h>

#include "support/text_handling.h"
#include "ui/command_line.h"

namespace kalbro::ui {

namespace {}  // namespace

std::optional<std::string> GetWorkDir() {
    try {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::current_path(ec);
        if (ec) return std::nullopt;
        return p.string();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool PathAccess(const char* path, const char* modes) {
    if (path == nullptr) return false;
    int mode = F_OK;
    for (const char* m = modes; m != nullptr && *m != '\0'; ++m) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(*m)));
        if (c == 'R' || c == 'X') mode |= R_OK;
        if (c == 'W') mode |= W_OK;
    }
    return access(path, mode) == 0;
}

int PathLastSep(const char* path) {
    if (path == nullptr) return -1;
    std::string_view p(path);
    std::size_t k = p.rfind('/');
    return k == std::string_view::npos ? -1 : static_cast<int>(k);
}

int PathExtPos(const char* path) {
    if (path == nullptr) return -1;
    std::string_view p(path);
    std::size_t start = static_cast<std::size_t>(PathLastSep(path) + 1);
    std::size_t k = p.rfind('.');
    if (k == std::string_view::npos || k < start) return -1;
    return static_cast<int>(k);
}

std::optional<std::string> GetPathDir(const char* path) {
    int k = PathLastSep(path);
    if (k < 0) return std::nullopt;
    return std::string(path, static_cast<std::size_t>(k) + 1);
}

std::optional<std::string> GetPathBase(const char* path) {
    if (path == nullptr) return std::nullopt;
    std::string_view p(path);
    std::size_t start = static_cast<std::size_t>(PathLastSep(path) + 1);
    int ext = PathExtPos(path);
    std::size_t end = ext < 0 ? p.size() : static_cast<std::size_t>(ext);
    return std::string(p.substr(start, end - start));
}

std::optional<std::string> ProfileValue(const char* section, const char* key, const char* file) {
    if (section == nullptr || key == nullptr || file == nullptr) return std::nullopt;
    try {
        std::ifstream in(file);
        if (!in) return std::nullopt;
        std::string line;
        bool inSection = false;
        while (std::getline(in, line)) {
            std::string t(support::TrimWhiteSpace(line));
            if (t.empty() || t[0] == ';' || t[0] == '#') continue;
            if (t[0] == '[') {
                std::size_t close = t.find(']');
                inSection = close != std::string::npos &&
                            support::SameTextNoCase(support::TrimWhiteSpace(t.substr(1, close - 1)), section);
                continue;
            }
            if (!inSection) continue;
            std::size_t eq = t.find('=');
            if (eq == std::string::npos) continue;
            if (support::SameTextNoCase(support::TrimWhiteSpace(t.substr(0, eq)), key))
                return std::string(support::TrimWhiteSpace(t.substr(eq + 1)));
        }
    } catch (const std::bad_alloc&) {}
    return std::nullopt;
}

std::optional<std::string> InstallationHome() {
    std::string dir;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x != nullptr && *x != '\0')
        dir = x;
    else if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0')
        dir = std::string(h) + "/.config";
    else
        return std::nullopt;
    if (auto v = ProfileValue("General", "MORVEN_HOME", (dir + "/morven.ini").c_str())) return v;
    return ProfileValue("Quelm", "QUELM_HOME", (dir + "/quelm.ini").c_str());
}

}  // namespace kalbro::ui
