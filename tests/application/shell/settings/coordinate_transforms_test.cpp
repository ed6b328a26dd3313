// The superelement transformation of a results file written word by word with the results-file
// test builder, the matrix-vector product that moves points between the two systems, and the
// status report of failed getter and reader calls.
#include "application/shell/settings/coordinate_transforms.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

// The results-file builder of the interface-file tests is compiled into this program.
#include "common/geometry_test_support.h"
#include "common/results_file_fixture.h"
#include "fatigue/geometry/element_lookup.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "support/messages/message_issue.h"

namespace ka = kalbro::application;
namespace it = kalbro::interface_file::test;
namespace gt = kalbro::fatigue::test;

namespace {

// The message code handed to the environment: 0 information (severity 0), 2 error (severity 2).
int Level(const gt::ShownMessage& m) { return m.code; }

class Transforms : public ::testing::Test {
protected:
    void SetUp() override {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
        dir = it::temp_dir();
        gt::CaptureMessages();
    }
    void TearDown() override {
        gt::ReleaseMessages();
        it::reset_all();
    }
    // Writes and opens a file with one node and, when given, the transformation record words
    // stored under the reference key `key`.
    void Open(const std::optional<std::vector<float>>& rsuptran, const std::string& name, int key = 1) {
        it::VqnBuilder b;
        auto& gcoord = b.group("GCOORD", 21, {1, 1, 1}, {1, 0, 0});
        b.add(gcoord, {1, 0, 0}, it::words({0, 1, 0, 0, 0}));
        if (rsuptran) {
            auto& g = b.group("RSUPTRAN", 21, {key, 1, 1}, {key, 0, 0});
            b.add(g, {key, 0, 0}, it::words(*rsuptran));
        }
        std::vector<it::Group*> all;
        for (auto& g : b.groups) all.push_back(g.get());
        b.superelement(1, all);
        ASSERT_TRUE(b.write(4, dir + "/" + name + ".VQN")) << it::dump();
        std::string status = "READ";
        kalbro::interface_file::OPEN73(1, "", dir + "/" + name, ".VQN", status);
        ASSERT_EQ(status, "RESULTS") << it::dump();
        int ref = 0, st = -1;
        kalbro::interface_file::CSEL73(ref, st);
        ASSERT_EQ(st, 0) << it::dump();
    }
    std::string dir;
};

bool IsIdentity(const std::array<double, 16>& m) {
    for (std::size_t i = 0; i < 16; ++i)
        if (m[i] != ((i % 5 == 0) ? 1.0 : 0.0)) return false;
    return true;
}

TEST_F(Transforms, WithoutTransformationBothAreTheIdentityAndAPointComesBackUnchanged) {
    Open(std::nullopt, "plain");
    std::array<double, 16> t{}, inv{};
    t.fill(7.0);
    inv.fill(7.0);
    EXPECT_EQ(ka::KBCTRD(t, inv), 0);
    EXPECT_TRUE(IsIdentity(t));
    EXPECT_TRUE(IsIdentity(inv));
    const std::array<double, 4> p{1.5, -2.0, 3.25, 1.0};
    std::array<double, 4> q{}, back{};
    ka::KBMXVC(4, t, p, q);
    ka::KBMXVC(4, inv, q, back);
    EXPECT_EQ(back, p);
    EXPECT_TRUE(gt::Shown().empty());
}

TEST_F(Transforms, StoredMatrixWithItsInverseAndTinyElementsCleared) {
    // Column order: a 90-degree turn about z, a scale of 2 in z, the move (10, 20, 30); one element
    // of 5e-11 that must come back as exactly 0.
    Open(std::vector<float>{0, 1, 0, 1, 5e-11f, 0, -1, 0, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1}, "turned");
    std::array<double, 16> t{}, inv{};
    ASSERT_EQ(ka::KBCTRD(t, inv), 0) << it::dump();
    EXPECT_EQ(t[2], 0.0);
    EXPECT_EQ(t[1], 1.0);
    EXPECT_EQ(t[4], -1.0);
    EXPECT_EQ(t[10], 2.0);
    EXPECT_EQ(t[12], 10.0);
    // A top-level point into the superelement and back.
    const std::array<double, 4> top{3, 4, 5, 1};
    std::array<double, 4> local{}, back{};
    ka::KBMXVC(4, t, top, local);
    EXPECT_NEAR(local[0], -4 + 10, 1e-12);
    EXPECT_NEAR(local[1], 3 + 20, 1e-12);
    EXPECT_NEAR(local[2], 10 + 30, 1e-12);
    ka::KBMXVC(4, inv, local, back);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(back[i], top[i], 1e-5) << i;
}

TEST_F(Transforms, DamagedOrSingularRecords) {
    struct Case {
        const char* name;
        std::vector<float> words;
        int status;  // 0 means "a non-zero inversion status"
        const char* message;
        bool matrixRead;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"short", {0, 1, 1, 0, 0, 0, 0, 1, 0, 0}, -1, "DAMAGED SUPERELEMENT TRANSFORMATION", false},
        {"nan",
         {0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, nan, 0, 0, 0, 0, 1},
         -1,
         "DAMAGED SUPERELEMENT TRANSFORMATION",
         false},
        {"singular",
         {0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         0,
         "ERROR IN S/R KBCTRN WHEN INVERTING TRANSFORMATION MATRIX",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.words, c.name);
        gt::Shown().clear();
        std::array<double, 16> t{}, inv{};
        const std::int32_t status = ka::KBCTRD(t, inv);
        if (c.status != 0) {
            EXPECT_EQ(status, c.status);
        } else {
            EXPECT_NE(status, 0);
        }
        EXPECT_TRUE(IsIdentity(inv));
        EXPECT_EQ(IsIdentity(t), !c.matrixRead);
        if (c.matrixRead) {
            EXPECT_EQ(t[5], 0.0);
        }
        ASSERT_EQ(gt::Shown().size(), 1u);
        EXPECT_NE(gt::AllShownText().find(c.message), std::string::npos) << gt::AllShownText();
        if (c.matrixRead) {
            EXPECT_NE(gt::AllShownText().find("ERROR STATUS        :"), std::string::npos);
        }
        kalbro::interface_file::test::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0);
    }
}

// The fatigue geometry (KBCTRN) and the model coordinate helpers (KBCTRD) read the same record and
// must agree on every file: the same status, the same matrix and the same inverse.
TEST_F(Transforms, GeometryAndModelHelpersReadTheSameTransformation) {
    struct Case {
        const char* name;
        std::optional<std::vector<float>> words;
        int key;
        bool fails;       // a non-zero status
        bool matrixRead;  // the matrix is the record's (else the identity); the inverse is the
                          // record's when nothing fails, else the identity
        int messages;     // messages of each reader
    };
    const std::vector<float> turned = {0, 1, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1};
    const std::vector<float> singular = {0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    const std::vector<Case> cases = {
        {"no record", std::nullopt, 1, false, false, 0},
        {"no key 1", turned, 2, true, false, 0},
        {"good record", turned, 1, false, true, 0},
        {"short record", std::vector<float>(turned.begin(), turned.begin() + 10), 1, true, false, 1},
        {"singular matrix", singular, 1, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.words, "agree", c.key);
        std::array<double, 16> t{}, inv{};
        std::array<float, 16> tf{}, invf{};
        t.fill(7.0);
        tf.fill(7.0f);
        gt::Shown().clear();
        const std::int32_t model = ka::KBCTRD(t, inv);
        const std::vector<gt::ShownMessage> modelShown = gt::Shown();
        gt::Shown().clear();
        const std::int32_t geometry = kalbro::fatigue::KBCTRN(tf, invf);
        const std::vector<gt::ShownMessage> geometryShown = gt::Shown();
        EXPECT_EQ(geometry, model);
        if (c.fails) {
            EXPECT_NE(model, 0);
        } else {
            EXPECT_EQ(model, 0) << it::dump();
        }
        for (std::size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(static_cast<double>(tf[i]), t[i]) << i;
            EXPECT_EQ(static_cast<double>(invf[i]), inv[i]) << i;
        }
        EXPECT_EQ(IsIdentity(t), !c.matrixRead);
        EXPECT_EQ(IsIdentity(inv), c.fails || !c.matrixRead);
        ASSERT_EQ(modelShown.size(), static_cast<std::size_t>(c.messages));
        ASSERT_EQ(geometryShown.size(), static_cast<std::size_t>(c.messages));
        if (c.messages > 0 && c.matrixRead) {
            // The failed inversion: an information of the model helpers, an error of the geometry
            // (the level handed on is capped by the message settings of the run).
            EXPECT_EQ(Level(modelShown[0]), 0);
            EXPECT_GT(Level(geometryShown[0]), 0);
        }
        kalbro::interface_file::test::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0);
    }
}

TEST(VectorProduct, OrderBelowOneLeavesTheResult) {
    const std::array<double, 4> a{1, 2, 3, 4};
    const std::array<double, 2> x{1, 1};
    std::array<double, 2> y{9, 9};
    ka::KBMXVC(0, a, x, y);
    EXPECT_EQ(y, (std::array<double, 2>{9, 9}));
    ka::KBMXVC(2, a, x, y);  // [1 3; 2 4] (1, 1)
    EXPECT_EQ(y, (std::array<double, 2>{4, 6}));
}

TEST(StatusReport, TextsAndSeverities) {
    struct Case {
        const char* callee;
        const char* caller;
        const char* ident;
        std::int32_t status;
        int level;
        const char* first;
        const char* second;
    };
    const std::vector<Case> cases = {
        {"XSGDBL", "KBHNCO  ", "Hot-X                    ", -3, 2,
         "ERROR MESSAGE FROM XSGDBL CALLED BY KBHNCO, Id = Hot-X:",
         "The string holding value of Id is too short. The value is truncated"},
        {"XSGINT", "KBHPNT", "Elmn-h", 1, 2,
         "ERROR MESSAGE FROM XSGINT CALLED BY KBHPNT, Id = Elmn-h:", "The Id value is undefined"},
        {"XSGTXT", "KBHPNT", "Elmn-h", -99, 2,
         "ERROR MESSAGE FROM XSGTXT CALLED BY KBHPNT, Id = Elmn-h:", "Out of memory"},
        {"GRES73  ", "KBHPNT", "GELMNT1", 7306, 0,
         "WARNING FROM GRES73 CALLED BY KBHPNT, Id = GELMNT1:", "Record is empty or not established"},
        {"GRES73", "KBHPNT", "GELMNT1", 7338, 0,
         "WARNING FROM GRES73 CALLED BY KBHPNT, Id = GELMNT1:", "Wrong number of Reference  value"},
        {"GRES73", "KBHPNT", "GCOORD", -7356, 2,
         "ERROR MESSAGE FROM GRES73 CALLED BY KBHPNT, Id = GCOORD:", "Record is empty or destroyed"},
        {"GNRC73", "KBWNLC", "GELMNT1", 7309, 0,
         "WARNING FROM GNRC73 CALLED BY KBWNLC, Id = GELMNT1:", "No record of this type"},
        {"GNRC73", "KBWNLC", "GELMNT1", -7324, 2,
         "ERROR MESSAGE FROM GNRC73 CALLED BY KBWNLC, Id = GELMNT1:", "Error reaqding pointer table"},
        {"GNRC73", "KBWNLC", "GELMNT1", 7306, 2,
         "ERROR MESSAGE FROM GNRC73 CALLED BY KBWNLC, Id = GELMNT1:", "Unexpected status: 7306"},
        {"VQFGF1", "KBHPNT", "GEONO", 1, 2,
         "ERROR MESSAGE FROM VQFGF1 CALLED BY KBHPNT, Id = GEONO:", "Unexpected status: 1"},
    };
    gt::CaptureMessages();
    // Levels from 2 up are errors, level 1 a warning: severity 0 is shown as information.
    kalbro::support::MSGSEV(2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.callee) + " " + std::to_string(c.status));
        gt::Shown().clear();
        ka::KBSTMS(c.callee, c.caller, c.ident, c.status);
        ASSERT_EQ(gt::Shown().size(), 1u);
        const std::vector<std::string> lines = gt::ShownLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.first);
        EXPECT_EQ(lines[1], c.second);
        EXPECT_EQ(Level(gt::Shown()[0]), c.level);
    }
    gt::ReleaseMessages();
}

}  // namespace
