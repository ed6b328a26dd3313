// The table through which the environment reaches the spectral engine: an installed entry is
// called, an empty one ends the program naming the entry.
#include <gtest/gtest.h>

#include <string>

#include "common/environment_test_support.h"
#include "environment/definitions/tables/spectral_services.h"

namespace kalbro::environment {
namespace {

int g_calls = 0;
void FakeWvabsc(std::int32_t code, float, std::int32_t, std::span<float>, std::span<float>) { g_calls += code; }

TEST(SpectralServices, AnInstalledEntryIsCalled) {
    SpectralServices s;
    s.WVABSC = &FakeWvabsc;
    InstallSpectralServices(s);
    std::span<float> none;
    SpectralEntry(SpectralServicesTable().WVABSC, "WVABSC")(3, 0.0f, 0, none, none);
    EXPECT_EQ(g_calls, 3);
    EXPECT_EQ(SpectralServicesTable().WVFUNG, nullptr);
    InstallSpectralServices(SpectralServices{});
}

void CallEmpty() {
    testing::FreshProgram();
    testing::Messages::ToStderr();
    InstallSpectralServices(SpectralServices{});
    std::int32_t n = 0, status = 0;
    std::span<float> none;
    SpectralEntry(SpectralServicesTable().WVFUNG, "WVFUNG")("SPR1", n, none, none, status);
}

TEST(SpectralServices, AnEmptyEntryEndsTheProgramNamingIt) {
    EXPECT_EXIT(CallEmpty(), ::testing::ExitedWithCode(1),
                "SYSTEM ERROR IN ROUTINE: WVFUNG.*the spectral service WVFUNG.*is not.*installed.");
}

}  // namespace
}  // namespace kalbro::environment
