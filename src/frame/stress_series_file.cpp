// Fatigue stress time-series file definition.
#include "frame/stress_series_file.h"

#include <algorithm>
#include <string_view>

#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::frame {

namespace {

StressSeriesFile& Definition() {
    static StressSeriesFile definition;
    return definition;
}

// A text got from the dialog, blanked first so that a missing key leaves it blank.
int GetText(std::string_view key, std::string& value, std::size_t length, bool alternative) {
    std::string text(length, ' ');
    int status = 0;
    if (alternative) {
        ui::XSGALT(key, text, status);
    } else {
        ui::XSGTXT(key, text, status);
    }
    value = text;
    return status;
}

}  // namespace

const StressSeriesFile& StressSeriesFileDefinition() { return Definition(); }
void ResetStressSeriesFile() { Definition() = StressSeriesFile{}; }

void GCDFST(std::span<char> action, int& status) {
    StressSeriesFile& d = Definition();
    const std::string_view text(action.data(), std::min<std::size_t>(11, action.size()));
    if (text == "Def+FST+Upd") {
        if (!d.defaulted) {
            d.defaulted = true;
            d.used = false;
            d.write = false;
            d.modeText = support::PadBlank("Read", 72);
            d.prefix = support::PadBlank("Gantro", 80);
            d.name = support::PadBlank("FST", 80);
            d.form = support::PadBlank(".txt", 4);
        }
        ui::XSPTXT("Prefix", support::TrimBlankRight(d.prefix), status);
        if (status != 0) return;
        ui::XSPTXT("Name", support::TrimBlankRight(d.name), status);
        if (status != 0) return;
        // The form is taken back without its point, so it is offered without it too: an
        // alternative put with the point would match no choice and end the fill there.
        const std::string_view form = support::TrimBlankRight(d.form);
        ui::XSPALT("FilForm", form.starts_with('.') ? form.substr(1) : form, status);
        if (status != 0) return;
        ui::XSPALT("FatStrTimSer", support::TrimBlankRight(d.modeText), status);
        return;
    }
    if (text != "Def+FST+Acc") return;
    std::string onFile;
    status = GetText("FSTOnFile", onFile, 3, true);
    if (status != 0) return;
    if (onFile == "Off") {
        d.used = false;
        return;
    }
    d.used = true;
    std::string prefix, name, form, mode;
    status = GetText("Prefix", prefix, 80, false);
    d.prefix = prefix;
    if (status != 0) return;
    status = GetText("Name", name, 80, false);
    d.name = name;
    if (status != 0) return;
    status = GetText("FilForm", form, 3, true);
    if (status != 0) return;
    d.form = "." + form;
    status = GetText("FatStrTimSer", mode, 72, true);
    if (status != 0) return;
    d.modeText = mode;
    d.write = support::TrimBlankRight(d.modeText) == "Write";
}

}  // namespace kalbro::frame
