// The set-up of the kernel tests: a restarted kernel with no services but the recording device,
// which a test opens for a driver type with the kind and capability words it wants.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_end.h"
#include "common/recording_device.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::kernel {

using testing_support::Recorder;

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallKernelServices(KernelServices{});
        Recorder().Reset();
        ZOPL();
    }
    void TearDown() override { InstallKernelServices(KernelServices{}); }

    // Opens the recording device for the type and forgets the calls of the open.
    static void Open(std::int32_t type, std::int32_t kind = 0, std::int32_t flags = 0, std::int32_t second = 0) {
        testing_support::InstallRecorder(type);
        Recorder().kind = kind;
        Recorder().flags = flags;
        Recorder().second = second;
        NITDEV(type);
        Recorder().calls.clear();
    }
    static std::vector<std::string> Lines(std::int32_t type = -1) { return Recorder().Lines(type); }
};

// The numbers behind the labels of the short reports in a text, in order.
inline std::vector<std::int32_t> ReportNumbers(const std::string& text, const std::string& label) {
    std::vector<std::int32_t> numbers;
    for (std::size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1))
        numbers.push_back(std::stoi(text.substr(at + label.size(), 12)));
    return numbers;
}

inline int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace kalbro::graphics::kernel
