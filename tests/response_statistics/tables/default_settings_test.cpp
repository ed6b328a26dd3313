// The response-statistics settings of a new model: the table's own consistency, the values in
// the settings store, persistence, a second installation, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "response_statistics/tables/default_settings.h"
#include "rs_model_support.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;
using K = DefaultKind;

// Gives the form in which two keys are compared here: cut to length characters, then upper-cased,
// so keys that differ in case or beyond the cut come out equal. A shorter key keeps its length;
// "SEA STATE DUR" has 13 characters and passes a cut of 16 whole. The cast to unsigned char is
// needed because toupper is undefined for negative char values.
std::string StoredKey(std::string_view key, std::size_t length) {
    std::string k(key.substr(0, std::min(key.size(), length)));
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

// Pins the shape of the table. The five kind counts add up to the total, 8 + 16 + 12 + 6 + 4 = 46,
// and the ten lengths belong to the 6 integer arrays followed by the 4 real arrays. Adding,
// removing or moving a setting means changing these numbers together.
TEST(DefaultSettingTable, CountsPerKindAndArrayLengths) {
    std::map<K, int> counts;
    std::vector<std::size_t> lengths;
    for (const auto& s : ResponseStatisticsSettings()) {
        ++counts[s.kind];
        if (s.kind == K::kIntegerArray) lengths.push_back(s.integers.size());
        if (s.kind == K::kRealArray) lengths.push_back(s.reals.size());
    }
    EXPECT_EQ(ResponseStatisticsSettings().size(), 46u);
    EXPECT_EQ(counts[K::kText], 8);
    EXPECT_EQ(counts[K::kInteger], 16);
    EXPECT_EQ(counts[K::kReal], 12);
    EXPECT_EQ(counts[K::kIntegerArray], 6);
    EXPECT_EQ(counts[K::kRealArray], 4);
    // Lengths are collected in table order, so this list also fixes the order of the arrays: the
    // first six are integer arrays, the last four real arrays.
    EXPECT_EQ(lengths, (std::vector<std::size_t>{50, 50, 50, 50, 10, 1, 50, 50, 50, 5}));
    // Kinds come in blocks: texts, integers, reals, integer arrays, real arrays.
    EXPECT_TRUE(std::is_sorted(ResponseStatisticsSettings().begin(), ResponseStatisticsSettings().end(),
                               [](const DefaultSetting& a, const DefaultSetting& b) { return a.kind < b.kind; }));
}

// Looks a setting up by its exact key. A missing key records a non-fatal failure and hands back an
// empty setting, so the caller goes on running and has to guard itself before indexing an array.
const DefaultSetting& Find(std::string_view key) {
    for (const auto& s : ResponseStatisticsSettings()) {
        if (s.key == key) return s;
    }
    // Static, because the function returns a reference that must outlive the call.
    static const DefaultSetting none{};
    ADD_FAILURE() << key;
    return none;
}

TEST(DefaultSettingTable, ForwardSpeedAndReturnPeriods) {
    const auto& speed = Find("FORWARD SPEED").integers;
    // Fatal on purpose: speed[0] and begin() + 1 below need at least one element, and Find returns
    // an empty array for an unknown key.
    ASSERT_FALSE(speed.empty());
    EXPECT_EQ(speed[0], -1);
    EXPECT_TRUE(std::all_of(speed.begin() + 1, speed.end(), [](std::int32_t v) { return v == 0; }));
    const auto& periods = Find("RETURN PERIOD").reals;
    // is_sorted accepts equal neighbours and adjacent_find looks for exactly those, so the two
    // checks together demand strictly increasing periods. A list 1, 1, 10 would pass the first and
    // fail the second.
    EXPECT_TRUE(std::is_sorted(periods.begin(), periods.end()));
    EXPECT_EQ(std::adjacent_find(periods.begin(), periods.end()), periods.end());
}

// Groups the settings by their cut key; a group of two names would mean that two settings fall
// together under one key.
TEST(DefaultSettingTable, StoredKeysAreDistinct) {
    std::map<std::string, std::vector<std::string>> byKey;
    for (const auto& s : ResponseStatisticsSettings()) {
        const bool array = s.kind == K::kIntegerArray || s.kind == K::kRealArray;
        // Array keys are compared over 24 characters and scalar keys over 16. Both go into one
        // map, so a scalar and an array that reduce to the same text are caught as well.
        byKey[StoredKey(s.key, array ? 24 : 16)].emplace_back(s.key);
    }
    for (const auto& [key, names] : byKey) EXPECT_EQ(names.size(), 1u) << key;
    EXPECT_EQ(byKey.size(), ResponseStatisticsSettings().size());
}

// Compares each response-statistics setting with each environment setting and, where the keys
// match, requires the same default. The environment defaults are installed first, so a differing
// value here would be in conflict with one already in the store.
TEST(DefaultSettingTable, SharedKeysAgreeWithTheEnvironmentDefaults) {
    int shared = 0;
    for (const auto& e : environment::EnvironmentSettings()) {
        for (const auto& s : ResponseStatisticsSettings()) {
            // Both keys are cut to 16 whatever the kind, so names that differ beyond the sixteenth
            // character also count as shared.
            if (StoredKey(s.key, 16) != StoredKey(e.key, 16)) continue;
            ++shared;
            if (e.kind == environment::SettingKind::kInteger) {
                EXPECT_EQ(s.kind, K::kInteger) << s.key;
                EXPECT_EQ(s.integer, e.integer) << s.key;
            } else if (e.kind == environment::SettingKind::kReal) {
                EXPECT_EQ(s.kind, K::kReal) << s.key;
                EXPECT_EQ(s.real, e.real) << s.key;
            } else {
                EXPECT_EQ(s.text, e.text) << s.key;
            }
        }
    }
    // Keeps the test from passing merely because no key matched and no comparison was made.
    EXPECT_GE(shared, 2);  // "ORDINATE VALUES" and "TOLER FROUDE" at least
}

// Gives each test a new common directory and the standard service routines. The installed services
// are shared state outside the fixture, so they are reset both before and after a test; otherwise
// a refusing routine put in by one test would still be active in the next.
class DefaultSettings : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDefaultSettingServices(StandardDefaultSettingServices());
        file_ = folder_.File("RS.MOD");
        testing::CreateCommonDirectory(file_);
    }
    void TearDown() override {
        // Runs even after a fatal assertion in the test body, so replaced routines do not leak
        // into later tests.
        InstallDefaultSettingServices(StandardDefaultSettingServices());
        testing::CloseModel();
    }
    testing::ScratchFolder folder_;
    std::string file_;
};

// Every setting as the store answers it, as one comparable text per key.
std::map<std::string, std::string> Stored() {
    std::map<std::string, std::string> out;
    for (const auto& s : ResponseStatisticsSettings()) {
        std::string value;
        switch (s.kind) {
            case K::kText: {
                // Room for 80 characters, filled with blanks; the trailing blanks are trimmed
                // before the comparison.
                std::string t(80, ' ');
                DAGETC(s.key, t);
                // Presence is asked of DAEXIS and not judged from the value read, so a stored text
                // that is blank gives "T:" and stays distinct from "absent".
                value = DAEXIS("TC", s.key) ? "T:" + std::string(support::TrimBlankRight(t)) : "absent";
                break;
            }
            case K::kInteger: {
                // A start value that makes a read which delivered nothing visible in the result
                // text.
                std::int32_t v = -999;
                DAGEIC(s.key, v);
                value = DAEXIS("IC", s.key) ? "I:" + std::to_string(v) : "absent";
                break;
            }
            case K::kReal: {
                float v = -999.0f;
                DAGERC(s.key, v);
                // to_string writes six decimals, so 0.5 becomes "R:0.500000". Expected formats its
                // reals the same way, which makes equality of the texts mean equality to six
                // decimals.
                value = DAEXIS("RC", s.key) ? "R:" + std::to_string(v) : "absent";
                break;
            }
            case K::kIntegerArray: {
                std::vector<std::int32_t> v(60, -9);
                std::int32_t count = 0, st = 0;
                // Sixty places are more than the longest array in the table, 50, so a stored array
                // that is too long shows up as extra numbers instead of being cut to the expected
                // length.
                DAGEIA(s.key, 60, 1, count, v, st);
                // For arrays the status tells absence, where the scalars ask DAEXIS. The elements
                // are appended to either word, so a result of exactly "absent" also implies a
                // count of 0.
                value = st == -1 ? "absent" : "IA";
                for (std::int32_t i = 0; i < count; ++i) value += " " + std::to_string(v[i]);
                break;
            }
            case K::kRealArray: {
                std::vector<float> v(60, -9.0f);
                std::int32_t count = 0, st = 0;
                DAGERA(s.key, 60, 1, count, v, st);
                value = st == -1 ? "absent" : "RA";
                for (std::int32_t i = 0; i < count; ++i) value += " " + std::to_string(v[i]);
                break;
            }
        }
        out[std::string(s.key)] = value;
    }
    return out;
}

// Builds from the table the same text that Stored builds from the store, so both must change
// together. An integer array of 5, 6 gives "IA 5 6".
std::string Expected(const DefaultSetting& s, std::int32_t scratch) {
    switch (s.kind) {
        case K::kText:
            return "T:" + std::string(support::TrimBlankRight(s.text));
        case K::kInteger:
            // "SCRATCH RIF" is the one setting whose stored value comes from the argument of
            // RSKEYS and not from the table. For the other keys scratch has no effect.
            return "I:" + std::to_string(s.key == "SCRATCH RIF" ? scratch : s.integer);
        case K::kReal:
            return "R:" + std::to_string(s.real);
        case K::kIntegerArray: {
            std::string v = "IA";
            for (auto x : s.integers) v += " " + std::to_string(x);
            return v;
        }
        case K::kRealArray: {
            std::string v = "RA";
            for (auto x : s.reals) v += " " + std::to_string(x);
            return v;
        }
    }
    // Reached only if kind holds a value outside the five enumerators.
    return {};
}

TEST_F(DefaultSettings, NewModelReadsEveryDefault) {
    // Starts at -1 so that a 0 afterwards must have been set by RSKEYS.
    std::int32_t status = -1;
    RSKEYS(14, status);
    EXPECT_EQ(status, 0);
    const auto stored = Stored();
    for (const auto& s : ResponseStatisticsSettings())
        EXPECT_EQ(stored.at(std::string(s.key)), Expected(s, 14)) << s.key;
    std::string body(16, ' ');
    DAGETC("BODY NAME", body);
    // This and the duration below are written out as literals. The loop above compares the store
    // with the table, so a wrong edit of the table would pass there and fail here.
    EXPECT_EQ(support::TrimBlankRight(body), "COMMON");
    std::int32_t duration = 0;
    DAGEIC("SEA STATE DUR", duration);
    EXPECT_EQ(duration, 21600);
    EXPECT_EQ(stored.at("RETURN PERIOD"), Expected(Find("RETURN PERIOD"), 14));
    // The environment defaults were installed first.
    EXPECT_TRUE(DAEXIS("TC", "SN CURVE SOCIETY"));
}

// Takes the full set of values before closing, then reads it again from the reopened file.
// Comparing the whole maps also catches a setting that has vanished, since it would read "absent".
TEST_F(DefaultSettings, PersistAcrossReopening) {
    std::int32_t status = -1;
    RSKEYS(14, status);
    ASSERT_EQ(status, 0);
    const auto before = Stored();
    testing::CloseModel();
    testing::ReopenCommonDirectory(file_);
    EXPECT_EQ(Stored(), before);
}

// Calling RSKEYS on a model that already has its settings treats the kinds differently: changed
// scalars survive, while arrays get their table values back. Changes a user makes to an array
// setting therefore do not outlast a further call.
TEST_F(DefaultSettings, SecondInstallationKeepsChangedScalarsAndRewritesArrays) {
    std::int32_t status = -1;
    RSKEYS(14, status);
    ASSERT_EQ(status, 0);
    DACHTC("BODY NAME", "HULL");
    DACHIC("SEA STATE DUR", 10800);
    DACHIC("SCRATCH RIF", 3);
    std::vector<float> changed = {7.0f, 8.0f};
    // Writes two values from element 1 on, so the array now begins 7, 8. The later comparison with
    // the full table list fails if either stays or if the length differs.
    DACHRA("RETURN PERIOD", 2, changed, 1, status);
    std::vector<std::int32_t> speeds = {5, 6, 7};
    DACHIA("FORWARD SPEED", 3, speeds, 1, status);
    // A different argument from the first call, 20 instead of 14. "SCRATCH RIF" must still read 3
    // afterwards, which shows that the new argument does not override an existing value.
    RSKEYS(20, status);
    EXPECT_EQ(status, 0);
    const auto stored = Stored();
    EXPECT_EQ(stored.at("BODY NAME"), "T:HULL");
    EXPECT_EQ(stored.at("SEA STATE DUR"), "I:10800");
    EXPECT_EQ(stored.at("SCRATCH RIF"), "I:3");
    // The 0 has no influence here, because Expected uses its second argument for "SCRATCH RIF"
    // alone.
    EXPECT_EQ(stored.at("RETURN PERIOD"), Expected(Find("RETURN PERIOD"), 0));
    EXPECT_EQ(stored.at("FORWARD SPEED"), Expected(Find("FORWARD SPEED"), 0));
}

TEST_F(DefaultSettings, FiveWaveDirectionKeysAreFiveStoredSettings) {
    std::int32_t status = -1;
    RSKEYS(14, status);
    ASSERT_EQ(status, 0);
    // Changes one direction and then reads it along with another. If the two keys were cut to the
    // same stored key, 45 would appear under "WavDir" too.
    DACHRC(DisplayDirectionKey("WavDi3"), 45.0f);
    // Each start value differs from the value expected after the read, so a read that does nothing
    // cannot pass.
    float first = -1.0f, third = 0.0f;
    DAGERC(DisplayDirectionKey("WavDir"), first);
    DAGERC(DisplayDirectionKey("WavDi3"), third);
    EXPECT_EQ(first, 0.0f);
    EXPECT_EQ(third, 45.0f);
    // An identifier without a display direction key gives an empty key, not a made-up one.
    EXPECT_EQ(DisplayDirectionKey("WavDi5"), "");
}

// The key that the two refusing routines reject. It is global because the services are plain
// function pointers, which cannot carry a value of their own.
std::string g_refused;
// Stands in for the integer definition: it reports -3 for the refused key and defines nothing, and
// passes other keys on to DADEIC.
void RefusingInteger(std::string_view key, std::int32_t value, std::string_view reset, std::int32_t& status) {
    if (key == g_refused) {
        status = -3;
        return;
    }
    DADEIC(key, value, reset, status);
}
// The same for the real arrays, but with a positive status. Together with the -3 above it shows
// that RSKEYS treats either sign as a failure and reports 1.
void RefusingRealArray(std::string_view key, std::int32_t count, std::span<const float> values, std::int32_t start,
                       std::int32_t& status) {
    if (key == g_refused) {
        status = 2;
        return;
    }
    DACHRA(key, count, values, start, status);
}
// Fails without defining anything, so whatever is found in the store afterwards must come from
// RSKEYS itself.
void FailingEnvironment(std::int32_t& status) { status = 1; }

// Refuses one setting in the middle of the table and checks the state left behind. Settings before
// it keep their defaults, the refused one and those after it are absent, and nothing is rolled
// back. Keys that the environment defaults also define are present regardless of their place.
TEST_F(DefaultSettings, RefusedDefinitionStopsTheInstallation) {
    struct Case {
        const char* refused;
        bool integer;
    };
    for (const Case c : {Case{"SEA STATE DUR", true}, Case{"UPPER FREQ", false}}) {
        SCOPED_TRACE(c.refused);
        testing::CloseModel();
        // Each case gets its own file, FI.MOD or FR.MOD, because settings left from the first case
        // would hide what the second one skipped.
        testing::CreateCommonDirectory(folder_.File(std::string("F") + (c.integer ? "I" : "R") + ".MOD"));
        g_refused = c.refused;
        DefaultSettingServices services = StandardDefaultSettingServices();
        if (c.integer) {
            services.defineInteger = &RefusingInteger;
        } else {
            services.writeReals = &RefusingRealArray;
        }
        InstallDefaultSettingServices(services);
        std::int32_t status = 0;
        RSKEYS(14, status);
        EXPECT_EQ(status, 1);
        const auto stored = Stored();
        // Turns true at the refused key. The check depends on RSKEYS installing in table order.
        bool after = false;
        for (const auto& s : ResponseStatisticsSettings()) {
            if (s.key == c.refused) {
                after = true;
                EXPECT_EQ(stored.at(std::string(s.key)), "absent");
                continue;
            }
            bool environment = false;
            for (const auto& e : environment::EnvironmentSettings()) environment = environment || e.key == s.key;
            if (after && environment) {
                EXPECT_NE(stored.at(std::string(s.key)), "absent") << "installed by the environment defaults";
            } else if (after) {
                EXPECT_EQ(stored.at(std::string(s.key)), "absent") << s.key;
            } else {
                EXPECT_EQ(stored.at(std::string(s.key)), Expected(s, 14)) << s.key;
            }
        }
    }
}

// The environment defaults run before the table. When they fail, RSKEYS reports 1 and stops before
// its first own setting, so each key of the table reads "absent".
TEST_F(DefaultSettings, FailingEnvironmentDefaultsDefineNothingOfItsOwn) {
    DefaultSettingServices services = StandardDefaultSettingServices();
    services.environmentDefaults = &FailingEnvironment;
    InstallDefaultSettingServices(services);
    std::int32_t status = 0;
    RSKEYS(14, status);
    EXPECT_EQ(status, 1);
    for (const auto& [key, value] : Stored()) EXPECT_EQ(value, "absent") << key;
}

TEST_F(DefaultSettings, ANullEntryTakesTheStandardRoutine) {
    // The entries left unset here are null. Installing the set replaces each null by the standard
    // routine and keeps the one that was given, so a test needs to fill in just the routine it
    // wants to change.
    DefaultSettingServices only;
    only.environmentDefaults = &FailingEnvironment;
    InstallDefaultSettingServices(only);
    const DefaultSettingServices standard = StandardDefaultSettingServices();
    const DefaultSettingServices& s = Services();
    EXPECT_EQ(s.environmentDefaults, &FailingEnvironment);
    EXPECT_EQ(s.defineText, standard.defineText);
    EXPECT_EQ(s.defineInteger, standard.defineInteger);
    EXPECT_EQ(s.defineReal, standard.defineReal);
    EXPECT_EQ(s.writeIntegers, standard.writeIntegers);
    EXPECT_EQ(s.writeReals, standard.writeReals);
    // A set with no entry at all therefore brings back the standard routines.
    InstallDefaultSettingServices(DefaultSettingServices{});
    EXPECT_EQ(Services().environmentDefaults, standard.environmentDefaults);
}

TEST(ReplaySettings, EveryReplayValueAndEveryDefaultHasAKeyOfItsOwnAfterTheCut) {
    ASSERT_EQ(ReplayIdents().size(), 30u);
    std::set<std::string> replay;
    for (std::string_view ident : ReplayIdents()) {
        const std::string key = ReplaySettingKey(ident);
        // insert reports false in second when the cut key is already there. The first 16
        // characters are what must differ.
        EXPECT_TRUE(replay.insert(key.substr(0, 16)).second) << ident << " shares its key";
    }
    // The prefix "DISPLAY ID " takes 11 of the 16 characters and leaves 5. "MWavDi5" and "MWavDir"
    // would both be cut to "MWavD", so the key uses the shorter "MWDi5" and "MWDir". "RVar" fits
    // as it is.
    EXPECT_EQ(ReplaySettingKey("MWavDi5"), "DISPLAY ID MWDi5");
    EXPECT_EQ(ReplaySettingKey("MWavDir"), "DISPLAY ID MWDir");
    EXPECT_EQ(ReplaySettingKey("RVar"), "DISPLAY ID RVar");
    // A set of its own: the defaults are checked among themselves, not against the replay keys.
    std::set<std::string> defaults;
    for (const DefaultSetting& d : ResponseStatisticsSettings()) {
        // Stricter than the earlier test for arrays, which are cut at 16 here instead of 24. Case
        // is kept, so keys differing in case alone count as distinct.
        const std::string key(d.key.substr(0, std::min<std::size_t>(16, d.key.size())));
        EXPECT_TRUE(defaults.insert(key).second) << d.key << " shares its key";
    }
}

}  // namespace
}  // namespace kalbro::response_statistics
