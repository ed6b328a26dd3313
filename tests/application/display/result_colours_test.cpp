// The colour and the labels of one usage-factor record drawn on the model, on the recording device
// installed for driver type 0: a results file of a four-node shell and a beam, their members in
// the model, and one element record of the run per case.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "application/display/results_on_model.h"
#include "application/prints/print_records.h"
#include "application/shell/application_start.h"
#include "common/recording_device.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/results/result_model.h"
#include "graphics/drawing/depth_store.h"
#include "graphics/drawing/drawing.h"
#include "application/display/graphics_entries.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/kernel/kernel_services.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"
#include "support/text_handling.h"

namespace kalbro::application {
namespace {

namespace kd = kalbro::database;
namespace dw = kalbro::graphics::drawing;
namespace vq = kalbro::interface_file;
namespace et = kalbro::environment::testing;
using testing_support::Recorder;

constexpr int kFile = 4;

void Put(std::string_view name, std::vector<float> r) {
    r[0] = static_cast<float>(r.size());
    int maxw = static_cast<int>(r.size()), st = 0;
    vq::PRES73(name, static_cast<int>(r.size()), r, maxw, st);
    ASSERT_GE(st, 0) << name;
}

void Declare(std::string_view name, std::vector<int> dims, int code) {
    int st = 0;
    vq::PTAB73(name, dims, code, st);
    ASSERT_GE(st, 0) << name;
}

// Element 1 a four-node shell (type 24) on nodes 1-4, element 2 a beam (type 15) on nodes 2, 5.
void WriteResults(const std::string& folder) {
    std::string status = "NEW";
    vq::OPEN73(kFile, folder, "COLOURS", ".VQN", status);
    ASSERT_NE(status, "ERROR");
    Declare("IDENT", {1}, 111);
    Put("IDENT", {4, 1, 1, 3});
    Declare("GCOORD", {5}, 21);
    const std::array<std::array<float, 3>, 5> xyz = {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {8, 0, 0}}};
    for (int n = 1; n <= 5; ++n) {
        const auto& p = xyz[static_cast<std::size_t>(n - 1)];
        Put("GCOORD", {0, static_cast<float>(n), p[0], p[1], p[2]});
    }
    Declare("GNODE", {5}, 31);
    for (int n = 1; n <= 5; ++n) Put("GNODE", {0, static_cast<float>(100 + n), static_cast<float>(n), 6, 0});
    Declare("GELMNT1", {2}, 31);
    Put("GELMNT1", {0, 1001, 1, 24, 0, 1, 2, 3, 4});
    Put("GELMNT1", {0, 1002, 2, 15, 0, 2, 5});
    int st = 0;
    vq::PSEL73(1, st);
    vq::CLOS73(0, st);
}

class RecordColours : public fatigue::test::ResultModel {
protected:
    void SetUp() override {
        UpperFolderEntries upper;
        application::FillGraphicsEntries(upper);
        KalbroStartServices(upper);
        ResultModel::SetUp();
        ResetResultsOnModel();
        // The results file, read as the transfer leaves it connected.
        std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
        int host = 0, lc = 0;
        support::UTHOST(inst, proc, os, host, lc);
        int ncda = 10, st = host;
        const std::int64_t ctrl[2] = {10, 11};
        std::int64_t units[4] = {12, 13, 14, 15};
        vq::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
        int none = 0;
        vq::GSEL73(none, "DEFAULT", none, "DEFAULT", 0, st);
        const std::string prefix = temp.Path().string() + "/";
        WriteResults(prefix);
        std::string status = "READ";
        vq::OPEN73(kFile, prefix, "COLOURS", ".VQN", status);
        ASSERT_EQ(status, "RESULTS");
        int reference = 1;
        vq::CSEL73(reference, st);
        ASSERT_EQ(st, 0);
        shell_ = Member("1", 24, 1);
        beam_ = Member("2", 15, 2);
        // A run record for the records to belong to.
        std::int32_t table = 0, s = 0;
        const std::array<std::int32_t, 1> sizes{1}, ids{Field("RUN.IRS", table)};
        kd::DEDYRV(table, 1, sizes, ids, run_, s);
        ASSERT_EQ(s, 0);
        // The drawing module on a colour device, the display of the model's window begun.
        graphics::kernel::InstallKernelServices(graphics::kernel::KernelServices{});
        Recorder().Reset();
        dw::Module() = dw::DrawingState{};
        dw::DWINIT("KALBRO", "4.1-02", "", 18, s);
        testing_support::InstallRecorder(0);
        Recorder().flags = 1;
        dw::DWSDEV(0, s);
        kd::DADEIC("DISP COLOUR", 1, " ", s);
        dw::DWRSET(s);
        dw::DWNDIS("3D", "KBDISP", s);
        const std::array<float, 6> window{-2, 10, -4, 8, -6, 6};
        dw::DWSWIN("3D", "KBDISP", window, s);
        et::Messages::Clear();
    }
    void TearDown() override {
        int st = 0;
        vq::CLOS73(0, st);
        graphics::kernel::InstallKernelServices(graphics::kernel::KernelServices{});
        ResultModel::TearDown();
    }
    static std::int32_t Member(const char* name, std::int32_t type, std::int32_t element) {
        std::int32_t table = 0, record = kd::JNOADR, st = 0;
        const std::int32_t key = Field("MEM.NAM", table);
        std::vector<std::int32_t> ids, sizes;
        for (const char* v : {"MEM.CON", "MEM.SEC", "MEM.LEN", "MEM.MAT", "MEM.COS"}) {
            std::int32_t t = 0;
            ids.push_back(Field(v, t));
            sizes.push_back(1);
        }
        kd::DSRECV(table, static_cast<std::int32_t>(ids.size()), sizes, ids, record, st);
        std::string text = support::PadBlank(name, 8);
        std::int32_t len = 8;
        kd::DSCHR1(kd::JPUT, table, record, key, text, len);
        kd::DSINT1(kd::JPUT, table, record, Field("MEM.TYP", table), type);
        std::vector<std::int32_t> con{element};
        std::int32_t n = 1;
        kd::DSIAR1(kd::JPUT, table, record, Field("MEM.CON", table), con, 1, n);
        return record;
    }
    // A usage record of the run on the member: check point `position`, usage factor `v0`.
    std::int32_t Use(const char* member, std::int32_t position, float v0) {
        std::int32_t table = 0, record = kd::JNOADR, st = 0;
        Field("USE.RUN", table);
        kd::DSRECN(table, record, st);
        std::string fcp = support::PadBlank("STRS-PNT", 15), mem = support::PadBlank(member, 8);
        std::int32_t l15 = 15, l8 = 8;
        kd::DSCHR1(kd::JPUT, table, record, Field("USE.FCP", table), fcp, l15);
        kd::DSCHR1(kd::JPUT, table, record, Field("USE.MEM", table), mem, l8);
        kd::DSINT1(kd::JPUT, table, record, Field("USE.RUN", table), run_);
        kd::DSINT1(kd::JPUT, table, record, Field("USE.POS", table), position);
        kd::DSREA1(kd::JPUT, table, record, Field("USE.REA", table), v0);
        return record;
    }
    // The colour indexes asked of the device while the record was drawn, and its status.
    std::vector<std::int32_t> Draw(std::int32_t use, const char* range, float bound, float upper,
                                   std::int32_t& status) {
        std::int32_t st = 0;
        dw::DWBDRW(st);
        dw::DWBDIS("3D", "KBDISP", st);
        Recorder().calls.clear();
        const std::array<bool, 2> options{false, false};
        KBRDSP(1, use, run_, 0, options, false, false, true, range, upper, bound, 0, status);
        // The labels kept by the element drawing, as the end of the model draws them.
        dw::DrawKeptLabels();
        std::vector<std::int32_t> colours;
        for (const std::string& line : Recorder().Lines())
            if (line.rfind("req 267 ", 0) == 0) colours.push_back(std::stoi(line.substr(8)));
        dw::DWEDIS(st);
        dw::DWEDRW(st);
        return colours;
    }
    std::int32_t shell_ = 0, beam_ = 0, run_ = kd::JNOADR;
};

// The colour of a name in the drawing module's table.
std::int32_t Index(const char* name) { return dw::ColourIndexOf(name); }

TEST_F(RecordColours, TheEdgesTakeTheColourOfTheResultAndTheLabelsTheRange) {
    struct Case {
        const char* what;
        const char* member;
        float v0;
        const char* range;
        float bound, upper;
        const char* colour;
        bool label;
    };
    // The usage factor of the record itself: on the shell at the node of its check point, on the
    // beam (no node table) on the element.
    const Case cases[] = {
        {"failed", "1", 1.2f, "ABOVE", 0.8f, 0.0f, "RED", true},
        {"in the range", "1", 0.99f, "ABOVE", 0.8f, 0.0f, "YELLOW", true},
        {"below the range", "1", 0.3f, "ABOVE", 0.8f, 0.0f, "GREEN", false},
        {"below a higher bound", "1", 0.99f, "ABOVE", 1.5f, 0.0f, "GREEN", false},
        {"on the bound above", "1", 0.8f, "ABOVE", 0.8f, 0.0f, "YELLOW", true},
        {"on the bound below", "1", 0.8f, "BELOW", 0.8f, 0.0f, "YELLOW", true},
        {"above the bound below", "1", 0.9f, "BELOW", 0.8f, 0.0f, "GREEN", false},
        {"on the lower bound between", "1", 0.8f, "BETWEEN", 0.8f, 0.9f, "YELLOW", true},
        {"on the upper bound between", "1", 0.9f, "BETWEEN", 0.8f, 0.9f, "YELLOW", true},
        {"beyond the range between", "1", 0.95f, "BETWEEN", 0.8f, 0.9f, "GREEN", false},
        {"a beam failed", "2", 1.2f, "ABOVE", 0.5f, 0.0f, "RED", true},
        {"a beam in Euler buckling", "2", -120.0f, "ABOVE", 0.5f, 0.0f, "RED", true},
        {"a beam below the range", "2", 0.2f, "ABOVE", 0.5f, 0.0f, "GREEN", false},
        {"a beam beyond the range below", "2", -120.0f, "BELOW", 0.5f, 0.0f, "RED", false},
    };
    // The labels stand at the nodes (the shell) or at the element's centre (the beam). On the
    // shell's blue face a label is white, the colour that contrasts with it; the beam's label, on
    // no face, keeps the colour of its object kind.
    const std::int32_t nodeLabels = Index("WHITE"), elementLabels = dw::DWWGCO(5, -1);
    for (const Case& c : cases) {
        std::int32_t status = -7;
        const std::vector<std::int32_t> asked = Draw(Use(c.member, 1, c.v0), c.range, c.bound, c.upper, status);
        EXPECT_EQ(status, 0) << c.what << et::Messages::Text();
        // The edges (the beam's line) are drawn before the labels: the first result colour asked
        // is theirs.
        const auto edges = std::find_if(asked.begin(), asked.end(), [](std::int32_t i) {
            return i == Index("RED") || i == Index("YELLOW") || i == Index("GREEN");
        });
        ASSERT_NE(edges, asked.end()) << c.what;
        EXPECT_EQ(*edges, Index(c.colour)) << c.what;
        const std::int32_t label = std::string(c.member) == "1" ? nodeLabels : elementLabels;
        EXPECT_EQ(std::find(edges + 1, asked.end(), label) != asked.end(), c.label) << c.what;
    }
    EXPECT_EQ(et::Messages::Text(), "");
}

}  // namespace
}  // namespace kalbro::application
