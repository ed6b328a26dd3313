// A model database for the result-store tests: directory 1 as a new model makes it, the
// superelement directory 2 with MAT, JNT, MEM, the named sets, HOT, WNL, USE and RUN, the eight result
// directories 3 to 10 and the long-term directories 11 to 31 with their tables, and a run
// environment and run state the test fills further.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"

namespace kalbro::fatigue::test {

namespace et = kalbro::environment::testing;

class ResultModel : public ::testing::Test {
protected:
    void SetUp() override {
        namespace kd = kalbro::database;
        et::Messages::Install();
        ASSERT_EQ(et::CreateModel(temp.File("results.mdb"), {.withSlk = true, .installLibrary = false}), 0);
        std::int32_t st = 0;
        kd::DADETC("FATIGUE CHECK POINTS", "FATIGUE CHECK POINTS", " ", st);
        kd::DADETC("RUN NAME", "      R1", " ", st);
        Open(2, 64, 320, [](std::int32_t& s) {
            kd::DEDYDT(s);
            environment::EFSMAT(s);
            environment::EFSJNT(s);
            KBTMEM(s);
            // The named sets of the superelement, as the transfer defines them.
            kd::DMINIT("INIT");
            kd::D1BINI("INIT");
            KBTUSE(s);
            KBTHOT(s);
            KBTRUN(s);
            // The long-term data of the stress-block method.
            KBTLTD(s);
            KBTFLO(s);
            KBTLCS(s);
        });
        constexpr void (*kDefiners[])(std::int32_t&) = {&KBDFS1, &KBDFS2, &KBDPCS, &KBDPDS,
                                                        &KBDMM0, &KBDMM1, &KBDMM2, &KBDMM4};
        ApplicationStateReset();
        ApplicationState& app = TheApplicationState();
        for (std::int32_t i = 0; i < 8; ++i) {
            app.resultDirectories[static_cast<std::size_t>(i)] = 3 + i;
            Open(3 + i, 12, 36, kDefiners[i]);
        }
        app.longTermBase = 11;
        Open(11, 30, 36, &KBDSTA);
        for (std::int32_t offset = 1; offset <= 20; ++offset) {
            std::string table, moment, component;
            ComponentMomentTable(offset, table, moment, component);
            tableName_ = table;
            directory_ = 11 + offset;
            Open(directory_, 30, 36, [](std::int32_t& s) { KBTCMM(directory_, 11, tableName_, s); });
        }
        kd::SETDIR(2, st);
        WorkArraysReset();
        RunStateReset();
    }
    void TearDown() override {
        WorkArraysReset();
        et::CloseModel();
    }
    // A new directory with its tables from `define`.
    template <typename Define>
    static void Open(std::int32_t directory, std::int32_t tables, std::int32_t fields, Define define) {
        namespace kd = kalbro::database;
        std::array<char, 80> text{};
        text.fill(' ');
        std::int32_t mxtab = tables, mxfld = fields, msdir = 4194304, st = 0;
        kd::DSDIRO(et::kModelUnit, directory, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
        ASSERT_EQ(st, 0) << directory;
        kd::DEDIDT(st);
        define(st);
        kd::DSDIRU(et::kModelUnit, directory, 0, " ", st);
        ASSERT_EQ(st, 0) << directory;
        kd::DEDCID(st);
    }
    // The run environment: directions, run directions, frequencies, sea states; the sea-state
    // directions cycle through the run directions.
    static void Environment(std::int32_t ndt, std::int32_t nwd, std::int32_t nfr, std::int32_t nss) {
        RunEnvironment& env = TheRunEnvironment();
        env.dimensions = {ndt, nwd, nfr, 201, nss, nss, 1, 1, nss};
        env.seaStateDirections.resize(static_cast<std::size_t>(nss));
        for (std::int32_t s = 0; s < nss; ++s) env.seaStateDirections[static_cast<std::size_t>(s)] = s % nwd + 1;
    }
    // The field of that name in the current directory and its table.
    static std::int32_t Field(const char* name, std::int32_t& table) {
        std::int32_t field = 0, kind = 0, st = 0;
        kalbro::database::DSIDNM(name, table, field, kind, st);
        return st == 0 ? field : 0;
    }
    // Records of the table in its directory.
    static std::int32_t Records(std::int32_t directory, const char* keyField) {
        std::int32_t saved = 0, st = 0, table = 0, n = 0;
        kalbro::database::GETDIR(saved);
        kalbro::database::SETDIR(directory, st);
        if (Field(keyField, table) > 0) kalbro::database::DSNREC(table, n);
        kalbro::database::SETDIR(saved, st);
        return n;
    }

    et::TempDir temp;
    static inline std::string tableName_;
    static inline std::int32_t directory_ = 0;
};

}  // namespace kalbro::fatigue::test
