// A test model database for the element-geometry runs: a new model whose superelement SE-A has
// its tables in directory 2, the geometry services of the tests installed, and the geometry
// results file written and made current. A test adds its own settings and model tables.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "common/environment_test_support.h"
#include "common/results_file_fixture.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "environment/table_schemas.h"
#include "fatigue/geometry/element_catalogue.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/geometry_services.h"
#include "fatigue/results/result_tables.h"
#include "geometry_model_fixture.h"
#include "model_records.h"

namespace kalbro::fatigue::test {

class GeometryModelDatabase : public ::testing::Test {
protected:
    // Settings of the test, put right after the model is created.
    virtual void Settings() {}
    // The model tables of the test, put with the superelement directory current.
    virtual void Tables() = 0;

    void SetUp() override {
        namespace kd = kalbro::database;
        namespace ke = kalbro::environment;
        namespace kf = kalbro::fatigue;
        namespace et = kalbro::environment::testing;
        namespace it = kalbro::interface_file::test;
        model = temp.File("model.mdb");
        et::ModelOptions options;
        options.installLibrary = false;
        ASSERT_EQ(et::CreateModel(model, options), 0) << et::Messages::Text();
        int32_t st = 0;
        kd::DADETC("COORD REF SYSTEM", "CURRENT-SUPERELEMENT", " ", st);
        Settings();
        const auto supported = kf::DefaultSupportedTypes();
        kd::DACHIA("KALBRO ELEMENTS", kf::kSupportedTypeEntries, supported, 1, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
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
        kd::DSDIRU(et::kModelUnit, 2, 0, " ", st);
        kd::DEDCID(st);
        kd::SETDIR(1, st);
        ke::SUPADD("SE-A", 1, 7, "geometry", 1, 2, "31.12.2026", 1, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
        ke::SUPDIR("SET", "SE-A", superelementDirectory, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();

        kf::GeometryServices services;
        services.KBCTRD = &Identity;
        services.GNMSEG = &TwoSegments;
        kf::InstallGeometryServices(services);
        ke::InstallModelDirectoryServices({&kf::GeometryCacheReset});
        kf::GeometryCacheReset();

        Tables();
        if (HasFatalFailure()) return;

        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
        ASSERT_TRUE(WriteGeometryModel(geometry, it::temp_dir() + "/run")) << it::dump();
        kf::GeometryCacheReset();
        kd::MemberSelectionSet(0);
        kd::MemberSelectionCursor(-1);
        kd::MemberSelectionLoop(true);
        et::Messages::Install();
        et::Messages::Clear();
    }
    void TearDown() override {
        kalbro::database::MemberSelectionLoop(false);
        kalbro::database::MemberSelectionSet(-1);
        kalbro::environment::testing::InstallTestModelDirectoryServices();
        kalbro::fatigue::InstallGeometryServices(kalbro::fatigue::GeometryServices{});
        kalbro::fatigue::GeometryCacheReset();
    }

    kalbro::environment::testing::TempDir temp;
    std::string model;
    GeometryModel geometry;
    int32_t superelementDirectory = 0;
};

}  // namespace kalbro::fatigue::test
