// Speed of the menu description reader on a generated description the size of the built-in
// command tree (6528 lines), which is read at every start.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ui/item_tree/define_lists.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/item_tree/menu_item.h"
#include "ui/item_tree/menu_reader.h"

namespace ku = kalbro::ui;

namespace {

// Variables, lists, a menu of pull-downs with RefCopy dialogs and their definitions, each dialog
// with fields, bounds, a list box, a radio box and final buttons.
std::vector<std::string> Description(std::size_t wanted) {
    std::vector<std::string> l = {"Kalbro: QuelmDbs UpperCase CbkAcc KBSTRT", "xl = 2", "yl = xl + 1.5",
                                  "DefineList \"Curves\" Ident \"CURVES\" CbkFil FIL Type \"NAME\""};
    std::vector<std::string> defs;
    l.push_back("MenuBar \"Kalbro\" {");
    int n = 0;
    while (l.size() + defs.size() + 4 < wanted) {
        const std::string id = std::to_string(n++);
        l.push_back("  PullDownMenu \"Menu " + id + "\" IfAppState \"Open\" {");
        l.push_back("    RefCopy DialogBox DLG" + id + " ActTxt \"A" + id + "\"");
        l.push_back("  }");
        const std::vector<std::string> body = {
            "DLG" + id + ": {",
            "  DialogBox \"Dialog " + id + "\" CbkUpd UPD Init HelpKey \"H" + id + "\" {",
            "    Integer \"Count\" Ident \"CNT\" Bounds [0:100] Default \"5\" PosLab (xl, yl)",
            "    Real \"Factor\" Ident \"FAC\" Bounds <0:*",
            "    Name \"Curve\" Ident \"CRV\" UpperCase",
            "    ListBox \"Curves\" Ident \"LCRV\" List \"CURVES\" Filter",
            "    Label \"Note\" Ident \"LBL\" IfFlag \"CURVES\" Line",
            "    RadioBox \"Mode\" Ident \"MODE\" Default \"FAST\" {",
            "      RadioButton \"FAST\"",
            "      RadioButton \"SLOW\" IfState \"Expert\"",
            "    }",
            "    Text \"Title\" Ident \"TTL\" Length 72",
            "    FinalButtons Action (\"OK\", \"Apply\", \"Cancel\") CbkAcc ACC",
            "  }",
            "}"};
        defs.insert(defs.end(), body.begin(), body.end());
    }
    l.push_back("}");
    l.insert(l.end(), defs.begin(), defs.end());
    return l;
}

void BM_ReadDescription(benchmark::State& state) {
    const std::vector<std::string> lines = Description(6528);
    for (auto _ : state) {
        ku::KxItemTreeReset();
        ku::ConditionStateReset();
        ku::ListStateReset();
        ku::KxItemTreeStart();
        benchmark::DoNotOptimize(ku::KxReadMenuLines(ku::ItemTree().mainWindow, lines));
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_ReadDescription)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
