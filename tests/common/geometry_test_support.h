// Shared helpers of the element-geometry tests: captured messages of the message buffer and
// captured lines of a print unit.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/unit_io.h"

namespace kalbro::fatigue::test {

struct ShownMessage {
    int code;
    std::vector<std::string> lines;
};

inline std::vector<std::string>& PendingLines() {
    static std::vector<std::string> lines;
    return lines;
}
inline std::vector<ShownMessage>& Shown() {
    static std::vector<ShownMessage> shown;
    return shown;
}
inline void RecordMessage(int code, int /*kind*/, std::string_view text) {
    if (code == -1) {
        PendingLines().emplace_back(support::TrimBlankRight(std::string(text)));
        return;
    }
    Shown().push_back({code, PendingLines()});
    PendingLines().clear();
}

/// Installs the recording message entry; messages are framed with stars by level.
inline void CaptureMessages() {
    kalbro::support::SupportServices fake = kalbro::support::LineModeServices();
    fake.AIMSGS = RecordMessage;
    kalbro::support::InstallSupportServices(fake);
    kalbro::support::MSGINI(6, 5, 5);
    kalbro::support::MSGDSU(2);
    PendingLines().clear();
    Shown().clear();
}
inline void ReleaseMessages() {
    kalbro::support::MSGCLR();
    kalbro::support::InstallSupportServices(kalbro::support::LineModeServices());
}
/// All shown lines, in order, each without its star frame (the first 5 + 1 columns).
inline std::vector<std::string> ShownLines() {
    std::vector<std::string> out;
    for (const auto& m : Shown())
        for (const auto& l : m.lines) out.push_back(l.size() > 6 ? l.substr(6) : std::string());
    return out;
}
inline std::string AllShownText() {
    std::string s;
    for (const auto& l : ShownLines()) s += l + "\n";
    return s;
}

/// A print unit connected to a temporary file, read back as lines.
class UnitCapture {
public:
    explicit UnitCapture(int unit, std::string name) : unit_(unit) {
        path_ = std::filesystem::path(::testing::TempDir()) / ("kalbro_geom_" + name + ".txt");
        std::filesystem::remove(path_);
        kalbro::support::OpenSettings settings;
        settings.file = path_.string();
        settings.status = "REPLACE";
        EXPECT_EQ(kalbro::support::UnitOpen(unit_, settings), 0);
    }
    ~UnitCapture() { kalbro::support::UnitClose(unit_, kalbro::support::CloseDisposition::kDelete); }
    int unit() const { return unit_; }
    std::vector<std::string> Lines() {
        kalbro::support::UnitFlush(unit_);
        std::ifstream in(path_);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        return lines;
    }
    std::string Text() {
        std::string s;
        for (const auto& l : Lines()) s += l + "\n";
        return s;
    }

private:
    int unit_;
    std::filesystem::path path_;
};

}  // namespace kalbro::fatigue::test
