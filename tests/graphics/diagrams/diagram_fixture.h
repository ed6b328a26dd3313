// The set-up of the diagram tests: a restarted kernel with the recording device open for type 0,
// the diagram level as at program start with its error trace installed, and the recorded pen
// moves and draws read back as points.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_end.h"
#include "common/recording_device.h"
#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/diagrams.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::diagrams {

using testing_support::Recorder;

struct Pen {
    bool draw = false;
    float x = 0.0f, y = 0.0f;
};

class DiagramTest : public ::testing::Test {
protected:
    void SetUp() override {
        kernel::InstallKernelServices(kernel::KernelServices{});
        Recorder().Reset();
        kernel::ZOPL();
        ResetDiagramLevel();
        InstallDiagramEntries();
        testing_support::InstallRecorder(0);
        kernel::NITDEV(0);
        kernel::SOFCHA(0);  // texts as device texts, apart from the strokes
        kernel::BGNPIC(1);
        Recorder().calls.clear();
    }
    void TearDown() override { kernel::InstallKernelServices(kernel::KernelServices{}); }

public:
    // The moves and draws recorded since the last clear (the positions of texts apart).
    static std::vector<Pen> Pens(bool texts = false) {
        std::vector<Pen> pens;
        const std::vector<std::string> lines = Recorder().Lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const bool text = i + 1 < lines.size() && lines[i + 1].rfind("point 9 ", 0) == 0;
            if (text != texts) continue;
            std::istringstream in(line);
            std::string verb;
            Pen p;
            float z = 0.0f;
            in >> verb >> p.x >> p.y >> z;
            if (verb != "move" && verb != "draw") continue;
            p.draw = verb == "draw";
            pens.push_back(p);
        }
        return pens;
    }
    static std::vector<Pen> Texts() { return Pens(true); }
    static Pen PenAt() {
        Pen p;
        float z = 0.0f;
        kernel::DATUSR(p.x, p.y, z);
        return p;
    }
    static int Draws(const std::vector<Pen>& pens) {
        int n = 0;
        for (const Pen& p : pens) n += p.draw ? 1 : 0;
        return n;
    }
    // The drawn pieces: runs of draws after a move, as their point counts.
    static std::vector<int> Pieces(const std::vector<Pen>& pens) {
        std::vector<int> pieces;
        int run = 0;
        for (const Pen& p : pens) {
            if (p.draw) {
                if (run == 0) run = 1;
                ++run;
            } else if (run > 0) {
                pieces.push_back(run);
                run = 0;
            }
        }
        if (run > 0) pieces.push_back(run);
        return pieces;
    }
    static void XYAxes(float x0 = 0.0f, float x1 = 10.0f, float y0 = 0.0f, float y1 = 100.0f) {
        DEFAX(x0, x1, (x1 - x0) / 5.0f, 1);
        DEFAX(y0, y1, (y1 - y0) / 5.0f, 2);
        Recorder().calls.clear();
    }
};

inline int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace kalbro::graphics::diagrams
