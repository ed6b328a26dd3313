// The model database of the element-geometry runs, made step by step: a new model whose
// superelement SE-A has its tables in directory 2, the geometry services of the tests
// installed, and the geometry results file written and made current. The test fixture and the
// benchmarks share it; the caller's own settings and tables come in between.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/environment_test_support.h"
#include "common/results_file_fixture.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "environment/table_schemas.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/results/result_tables.h"
#include "geometry_model_fixture.h"

namespace kalbro::fatigue::test {

// Segments of the members: the first half of a member is segment 1, the rest segment 2.
inline int32_t TwoSegments(int32_t, int32_t n, std::span<const float> u, std::span<int32_t> segments) {
    for (int32_t i = 0; i < n; ++i)
        segments[static_cast<std::size_t>(i)] = u[static_cast<std::size_t>(i)] < 0.5f ? 1 : 2;
    return 2;
}
// The results file has no superelement transformation: the identity.
inline int32_t Identity(std::span<double, 16> m, std::span<double, 16> inv) {
    for (std::size_t i = 0; i < 16; ++i) m[i] = inv[i] = (i % 5 == 0) ? 1.0 : 0.0;
    return 0;
}

/// Makes the model at `model` and the results file of `geometry`. `settings` runs right after
/// the model is created, `tables` with the superelement directory current (false: stop).
/// Returns "" or the step that failed with the messages of the moment.
inline std::string OpenGeometryModelDatabase(const std::string& model, const GeometryModel& geometry,
                                             const std::function<void()>& settings, const std::function<bool()>& tables,
                                             int32_t& superelementDirectory) {
    namespace kd = kalbro::database;
    namespace ke = kalbro::environment;
    namespace kf = kalbro::fatigue;
    namespace et = kalbro::environment::testing;
    namespace it = kalbro::interface_file::test;
    et::ModelOptions options;
    options.installLibrary = false;
    if (et::CreateModel(model, options) != 0) return "model: " + et::Messages::Text();
    int32_t st = 0;
    kd::DADETC("COORD REF SYSTEM", "CURRENT-SUPERELEMENT", " ", st);
    settings();
    const auto supported = kf::DefaultSupportedTypes();
    kd::DACHIA("KALBRO ELEMENTS", kf::kSupportedTypeEntries, supported, 1, st);
    if (st != 0) return "element types: " + et::Messages::Text();
    std::array<char, 80> text{};
    text.fill(' ');
    int32_t mxtab = 64, mxfld = 320, msdir = 4194304;
    kd::DSDIRO(et::kModelUnit, 2, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
    kd::DEDIDT(st);
    kd::DEDYDT(st);
    ke::EFSMAT(st);
    ke::EFSJNT(st);
    ke::EFSPOS(st);
    kf::KBTMEM(st);
    kf::KBTHOT(st);
    // The long-term data of the stress-block method.
    kf::KBTLTD(st);
    kf::KBTFLO(st);
    kf::KBTLCS(st);
    kd::DSDIRU(et::kModelUnit, 2, 0, " ", st);
    kd::DEDCID(st);
    kd::SETDIR(1, st);
    ke::SUPADD("SE-A", 1, 7, "geometry", 1, 2, "31.12.2026", 1, st);
    if (st != 0) return "superelement: " + et::Messages::Text();
    ke::SUPDIR("SET", "SE-A", superelementDirectory, st);
    if (st != 0) return "superelement directory: " + et::Messages::Text();

    kf::GeometryServices services;
    services.KBCTRD = &Identity;
    services.GNMSEG = &TwoSegments;
    kf::InstallGeometryServices(services);
    ke::InstallModelDirectoryServices({&kf::GeometryCacheReset});
    kf::GeometryCacheReset();

    if (!tables()) return "tables";

    it::reset_all();
    if (it::start_toolkit() != 0) return "toolkit: " + it::dump();
    if (!WriteGeometryModel(geometry, it::temp_dir() + "/run")) return "results file: " + it::dump();
    kf::GeometryCacheReset();
    kd::MemberSelectionSet(0);
    kd::MemberSelectionCursor(-1);
    kd::MemberSelectionLoop(true);
    et::Messages::Install();
    et::Messages::Clear();
    return "";
}

/// Undoes what OpenGeometryModelDatabase installed.
inline void CloseGeometryModelDatabase() {
    kalbro::database::MemberSelectionLoop(false);
    kalbro::database::MemberSelectionSet(-1);
    kalbro::environment::testing::InstallTestModelDirectoryServices();
    kalbro::fatigue::InstallGeometryServices(kalbro::fatigue::GeometryServices{});
    kalbro::fatigue::GeometryCacheReset();
}

}  // namespace kalbro::fatigue::test
