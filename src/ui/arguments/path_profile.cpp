// Path helpers, INI-style profile files and the installation home.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/text_handling.h"
#include "ui/arguments/command_line.h"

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

int ProfileWriteValue(const char* section, const char* key, const char* value, const char* file) {
    if (section == nullptr || key == nullptr || value == nullptr || file == nullptr || *file == '\0') return 1;
    try {
        std::vector<std::string> lines;
        {
            std::ifstream in(file);
            std::string line;
            while (in && std::getline(in, line)) lines.push_back(line);
        }
        const std::string entry = std::string(key) + "=" + value;
        bool inSection = false, done = false;
        std::size_t sectionEnd = std::string::npos;  // the line after the section's last entry
        for (std::size_t k = 0; k < lines.size() && !done; ++k) {
            std::string t(support::TrimWhiteSpace(lines[k]));
            if (!t.empty() && t[0] == '[') {
                std::size_t close = t.find(']');
                inSection = close != std::string::npos &&
                            support::SameTextNoCase(support::TrimWhiteSpace(t.substr(1, close - 1)), section);
                if (inSection) sectionEnd = k + 1;
                continue;
            }
            if (!inSection) continue;
            if (!t.empty() && t[0] != ';' && t[0] != '#') sectionEnd = k + 1;
            std::size_t eq = t.find('=');
            if (t.empty() || t[0] == ';' || t[0] == '#' || eq == std::string::npos) continue;
            if (support::SameTextNoCase(support::TrimWhiteSpace(t.substr(0, eq)), key)) {
                lines[k] = entry;
                done = true;
            }
        }
        if (!done) {
            if (sectionEnd == std::string::npos) {
                if (!lines.empty() && !support::TrimWhiteSpace(lines.back()).empty()) lines.emplace_back();
                lines.push_back("[" + std::string(section) + "]");
                lines.push_back(entry);
            } else {
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), entry);
            }
        }
        std::filesystem::path target(file);
        std::error_code ec;
        if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
        const std::string temporary = std::string(file) + ".new";
        {
            std::ofstream out(temporary, std::ios::trunc);
            for (const std::string& l : lines) out << l << '\n';
            out.flush();
            if (!out) {
                std::filesystem::remove(temporary, ec);
                return 1;
            }
        }
        std::filesystem::rename(temporary, target, ec);
        if (ec) {
            std::filesystem::remove(temporary, ec);
            return 1;
        }
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}

namespace {

std::optional<std::string> ConfigFolder() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x != nullptr && *x != '\0') return std::string(x);
    if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0') return std::string(h) + "/.config";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ProgramProfileFile() {
    auto dir = ConfigFolder();
    if (!dir) return std::nullopt;
    return *dir + "/kalbro.ini";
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
