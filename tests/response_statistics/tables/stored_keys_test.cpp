// One stored key per setting: over the default tables of every folder that holds one (the
// settings store's own, the environment's, the application's and the response statistics'), no
// two different setting names of one store (scalar values cut to sixteen characters, arrays to
// twenty-four) give the same stored key. The only two names that are one setting on purpose are
// those of the SN-curve society.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "application/shell/settings/default_settings.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "response_statistics/tables/default_settings.h"

namespace {

namespace ka = kalbro::application;
namespace ke = kalbro::environment;
namespace kr = kalbro::response_statistics;

enum class Store { Integer, Real, Text, Array, Unknown };

std::string StoredKey(std::string_view name, std::size_t length) {
    std::string key(name.substr(0, std::min(name.size(), length)));
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    while (!key.empty() && key.back() == ' ') key.pop_back();
    return key;
}

struct Named {
    std::string name;
    Store store;
};

std::vector<Named> AllSettings() {
    std::vector<Named> all;
    for (const ke::EnvironmentSetting& s : ke::EnvironmentSettings())
        all.push_back({std::string(s.key), s.kind == ke::SettingKind::kText      ? Store::Text
                                           : s.kind == ke::SettingKind::kInteger ? Store::Integer
                                                                                 : Store::Real});
    for (const ka::ApplicationSetting& s : ka::ApplicationSettings())
        all.push_back({s.key, s.kind == ka::SettingKind::Text      ? Store::Text
                              : s.kind == ka::SettingKind::Integer ? Store::Integer
                                                                   : Store::Real});
    for (const ka::ApplicationArray& a : ka::ApplicationRealArrays()) all.push_back({a.key, Store::Array});
    for (const kr::DefaultSetting& s : kr::ResponseStatisticsSettings()) {
        Store store = Store::Real;
        switch (s.kind) {
            case kr::DefaultKind::kText:
                store = Store::Text;
                break;
            case kr::DefaultKind::kInteger:
                store = Store::Integer;
                break;
            case kr::DefaultKind::kReal:
                store = Store::Real;
                break;
            default:
                store = Store::Array;
        }
        all.push_back({std::string(s.key), store});
    }
    // The store's own defaults: their kind is not listed, so they are compared with every name.
    for (const char* key : kalbro::database::DefaultSettingKeys()) all.push_back({key, Store::Unknown});
    return all;
}

}  // namespace

TEST(StoredKeys, EverySettingHasAKeyOfItsOwn) {
    const std::set<std::set<std::string>> exceptions = {{"SN CURVE SOCIETY", "SN CURVE SOCIETY ASSIGN"}};
    const std::vector<Named> all = AllSettings();
    std::map<std::pair<Store, std::string>, std::set<std::string>> byKey;
    for (const Named& n : all) {
        if (n.store == Store::Unknown) continue;
        byKey[{n.store, StoredKey(n.name, n.store == Store::Array ? 24 : 16)}].insert(n.name);
    }
    for (const Named& n : all) {
        if (n.store != Store::Unknown) continue;
        for (Store s : {Store::Integer, Store::Real, Store::Text}) {
            auto it = byKey.find({s, StoredKey(n.name, 16)});
            if (it != byKey.end()) it->second.insert(n.name);
        }
        byKey[{Store::Unknown, StoredKey(n.name, 16)}].insert(n.name);
    }
    for (const auto& [key, names] : byKey) {
        if (names.size() < 2 || exceptions.contains(names)) continue;
        std::string list;
        for (const std::string& n : names) list += " '" + n + "'";
        ADD_FAILURE() << "one stored key " << key.second << " for" << list;
    }
    // The pairs that shared a key before they had keys of their own.
    EXPECT_NE(StoredKey(ke::kTimeHistoryStepsKey, 16), StoredKey("RAINFLOW NOF STEPS", 16));
    EXPECT_NE(kr::DisplayDirectionKey("WavDir"), kr::DisplayDirectionKey("WavDi1"));
}
