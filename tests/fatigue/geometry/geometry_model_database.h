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
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/results/result_tables.h"
#include "geometry_model_fixture.h"
#include "geometry_model_setup.h"
#include "model_records.h"

namespace kalbro::fatigue::test {

class GeometryModelDatabase : public ::testing::Test {
protected:
    // Settings of the test, put right after the model is created.
    virtual void Settings() {}
    // The model tables of the test, put with the superelement directory current.
    virtual void Tables() = 0;

    void SetUp() override {
        model = temp.File("model.mdb");
        const std::string failed = OpenGeometryModelDatabase(
            model, geometry, [&] { Settings(); },
            [&] {
                Tables();
                return !HasFatalFailure();
            },
            superelementDirectory);
        if (HasFatalFailure()) return;
        ASSERT_EQ(failed, "");
    }
    void TearDown() override { CloseGeometryModelDatabase(); }

    kalbro::environment::testing::TempDir temp;
    std::string model;
    GeometryModel geometry;
    int32_t superelementDirectory = 0;
};

}  // namespace kalbro::fatigue::test
