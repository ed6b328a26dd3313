// Shared helpers of the model database tests: a message sink over the environment's message
// entry, a temporary directory per test, file byte access and a kernel set up for a test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kalbro::database::testing {

// Lines shown through the message module since the last Clear (trailing blanks cut, the star
// column removed).
struct MessageSink {
    static void Install();
    static void Clear();
    static const std::vector<std::string>& Lines();
    // The lines joined by newlines.
    static std::string Text();
    // True when some line equals the text exactly.
    static bool Has(const std::string& line);
};

// A fresh temporary directory that is the working directory while the object lives.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

std::vector<unsigned char> ReadBytes(const std::string& file);
void WriteBytes(const std::string& file, const std::vector<unsigned char>& bytes);
std::int32_t FileWord(const std::vector<unsigned char>& bytes, std::int64_t word);  // 1-based
void SetFileWord(std::vector<unsigned char>& bytes, std::int64_t word, std::int32_t value);

// Resets the kernel, the unit layer and the message module, installs the sink and fixes the
// time stamps so that files made in different runs are byte-identical.
void FreshKernel();

}  // namespace kalbro::database::testing
