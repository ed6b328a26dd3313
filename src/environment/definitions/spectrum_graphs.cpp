#include "environment/definitions/spectrum_graphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "database/settings_store.h"
#include "environment/definitions/tables/drawing_services.h"
#include "environment/definitions/tables/spectral_services.h"
#include "environment/definitions/tables/table_accessors.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"

namespace kalbro::environment {

namespace {

constexpr std::int32_t kMostPoints = 1001;
constexpr std::int32_t kTextLength = 72;

const DrawingServices& D() { return DrawingServicesTable(); }

// The control data of a function as EFFUNA reads it: the type (trimmed), the three description
// lines (trimmed) and at most `most` parameters.
struct FunctionControl {
    std::string type;
    std::array<std::string, 3> texts;
    std::vector<float> parameters;
};

bool ReadControl(std::string_view name, std::int32_t most, FunctionControl& control) {
    std::array<char, 16> type{};
    std::string texts(std::size_t(3 * kTextLength), ' ');
    std::array<std::int32_t, 2> scales{};
    std::vector<float> parameters(std::size_t(most), 0.0f);
    std::int32_t count = most, st = 0;
    type.fill(' ');
    EFFUNA("GET", name, type, texts, kTextLength, scales, count, parameters, st);
    if (st != 0) return false;
    control.type = support::TrimBlank(std::string_view(type.data(), type.size()));
    for (std::size_t i = 0; i < 3; ++i)
        control.texts[i] = support::TrimBlank(std::string_view(texts).substr(i * kTextLength, kTextLength));
    parameters.resize(std::size_t(std::clamp(count, 0, most)));
    control.parameters = std::move(parameters);
    return true;
}

// The points of the function; false with the level-1 message ("<kind> <name> does not exist." or
// "... has not been calculated.") when it has none.
bool ReadPoints(std::string_view kind, std::string_view name, std::vector<float>& x, std::vector<float>& y) {
    x.assign(kMostPoints, 0.0f);
    y.assign(kMostPoints, 0.0f);
    std::int32_t n = 0, st = 0;
    SpectralEntry(SpectralServicesTable().WVFUNG, "WVFUNG")(name, n, x, y, st);
    if (st != 0 || n <= 0) {
        support::MSGPUT(std::string(kind) +
                        (st != 0 ? " $$$$$$$$ does not exist." : " $$$$$$$$ has not been calculated."));
        support::MSGITX(name);
        support::MSGUSE(1);
        return false;
    }
    n = std::min(n, kMostPoints);
    x.resize(std::size_t(n));
    y.resize(std::size_t(n));
    return true;
}

// The points as a curve of kind Points with the name as legend; false with the level-1 message
// when the vectors or the curve cannot be stored.
bool AddCurve(std::string_view name, std::span<const float> x, std::span<const float> y) {
    const DrawingServices& d = D();
    std::int32_t xId = -1, yId = -1, curve = -1, st = 0;
    const std::int32_t n = std::int32_t(x.size());
    DrawingEntry(d.DWSDAT, "DWSDAT")(xId, n, x, st);
    if (st == 0) DrawingEntry(d.DWSDAT, "DWSDAT")(yId, n, y, st);
    if (st == 0) DrawingEntry(d.DWSCRV, "DWSCRV")(xId, yId, -1, -1, name, curve, st);
    if (st == 0) DrawingEntry(d.DWOCUR, "DWOCUR")("ADD", curve, "Points", st);
    if (st == 0) return true;
    support::MSGPUT("Too many curves. Display of $$$$$$$$ ignored.");
    support::MSGITX(name);
    support::MSGUSE(1);
    return false;
}

void AxisTitle(std::string_view axis, std::string_view text) {
    std::string title(text.substr(0, std::min<std::size_t>(text.size(), 60)));
    DrawingEntry(D().DWOATI, "DWOATI")("PUT", axis, title);
}

void TitleLine(std::int32_t line, std::string_view text) {
    std::string title(text);
    DrawingEntry(D().DWOTIT, "DWOTIT")("PUT", line, title);
}

void SetLogarithmic(std::string_view axis) {
    std::string scale = "LOG";
    DrawingEntry(D().DWOASP, "DWOASP")("PUT", axis, scale);
}

void Draw(std::int32_t& status) {
    std::int32_t st = 0;
    DrawingEntry(D().DWDGRA, "DWDGRA")(st);
    if (st != 0) status = -1;
}

// Two parameters are the same within 1e-6 relative (both above 1e-9) or absolute.
bool Differ(float r, float v) {
    if (std::fabs(r) > 1e-9f && std::fabs(v) > 1e-9f) return std::fabs(r / v - 1.0f) > 1e-6f;
    return std::fabs(r - v) > 1e-6f;
}

// The parameters in the places of the text box: the TH type shows parameter 4 third, the
// OCHIHUBB type its parameters 4 to 9 from the second place.
void Rearrange(std::string_view type, std::vector<float>& p) {
    if (type == "WAV-SPC-TH") {
        if (p.size() >= 4) p[2] = p[3];
        p.resize(std::min<std::size_t>(p.size(), 3));
    } else if (type == "WAV-SPC-OCHIHUBB") {
        for (std::size_t i = 3; i < 9 && i < p.size(); ++i) p[i - 2] = p[i];
        p.resize(std::min<std::size_t>(p.size(), 7));
    }
}

// A text-box line: the label in characters 1-8, the value right-justified in 9-20.
std::string BoxLine(std::string_view label, float value) {
    std::array<char, 12> field{};
    field.fill(' ');
    int used = 0;
    support::TXFMTR(value, "Right", "Pretty", 5, field, 12, used);
    return support::PadBlank(label, 8) + std::string(field.data(), field.size());
}

}  // namespace

std::string SpectrumParameterLabel(std::string_view type, std::int32_t position) {
    static constexpr std::array<std::string_view, 5> kGamma = {"Hs", "Tz", "Omega-P", "l", "n"};
    static constexpr std::array<std::string_view, 2> kTh = {"Hs", "Omega-P"};
    static constexpr std::array<std::string_view, 6> kOchiHubble = {"Hs swell", "Tp swell", "Sh swell",
                                                                    "Hs wind",  "Tp wind",  "Sh wind"};
    static constexpr std::array<std::string_view, 3> kIssc = {"Hs", "T1", "Omega-P"};
    static constexpr std::array<std::string_view, 7> kOther = {"Hs",    "Tz",      "Omega-P", "Alpha",
                                                               "Gamma", "Sigma-A", "Sigma-B"};
    std::span<const std::string_view> labels = kOther;
    if (type == "WAV-SPC-GAMMA") labels = kGamma;
    if (type == "WAV-SPC-TH") labels = kTh;
    if (type == "WAV-SPC-OCHIHUBB") labels = kOchiHubble;
    if (type == "WAV-SPC-ISSC") labels = kIssc;
    const std::int32_t i = position - 2;
    if (i >= 0 && i < std::int32_t(labels.size())) return std::string(labels[std::size_t(i)]);
    return "Par " + std::to_string(position);
}

void EFDSWS(std::span<const std::string> names, std::int32_t& status) {
    status = 0;
    std::int32_t abscissa = 1;
    database::DAGEIC("ABSCISSA AXIS", abscissa);
    std::int32_t displayed = 0, common = 0;
    std::vector<float> reference, last;
    std::vector<bool> identical;
    bool referenceGamma = false;
    std::string lastType;
    std::array<std::string, 3> lastTexts;
    for (const std::string& name : names) {
        std::vector<float> x, y;
        if (!ReadPoints("Wave spectrum", name, x, y)) {
            ++status;
            continue;
        }
        SpectralEntry(SpectralServicesTable().WVABSC, "WVABSC")(abscissa, 0.0f, std::int32_t(x.size()), x, y);
        if (!AddCurve(name, x, y)) {
            ++status;
            continue;
        }
        FunctionControl control;
        if (!ReadControl(name, 9, control)) control = FunctionControl{};
        Rearrange(control.type, control.parameters);
        const std::int32_t count = std::int32_t(control.parameters.size());
        const bool gamma = control.type == "WAV-SPC-GAMMA";
        if (displayed == 0) {
            reference = control.parameters;
            identical.assign(reference.size(), true);
            referenceGamma = gamma;
            common = count;
        } else {
            common = std::min(common, count);
            for (std::int32_t i = 0; i < common; ++i) {
                const std::int32_t position = i + 1;
                if ((referenceGamma && !gamma && (position == 5 || position == 6)) ||
                    Differ(reference[std::size_t(i)], control.parameters[std::size_t(i)]))
                    identical[std::size_t(i)] = false;
            }
        }
        ++displayed;
        last = control.parameters;
        lastType = control.type;
        lastTexts = control.texts;
    }
    if (displayed == 0) {
        support::MSGPUT("No wave spectrum is displayed");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    std::vector<std::string> box = {displayed == 1 ? "Parameter values" : "Identical parameters"};
    for (std::int32_t i = 1; i < common; ++i)
        if (identical[std::size_t(i)])
            box.push_back(BoxLine(SpectrumParameterLabel(lastType, i + 1), last[std::size_t(i)]));
    if (box.size() > 1) {
        std::int32_t n = std::int32_t(box.size());
        DrawingEntry(D().DWOPTX, "DWOPTX")("PUT", n, box);
    }
    if (abscissa == 2) {
        AxisTitle("X", "Wave period (seconds)");
    } else if (abscissa == 3) {
        AxisTitle("X", "Wave length (m)");
    } else {
        AxisTitle("X", lastTexts[1]);
    }
    AxisTitle("Y", lastTexts[2]);
    TitleLine(5, "Wave Spectrum");
    Draw(status);
}

void EFDSEQ(std::span<const std::string> names, std::int32_t& status) {
    status = 0;
    SetLogarithmic("X");
    SetLogarithmic("Y");
    std::int32_t displayed = 0;
    std::array<std::string, 3> lastTexts;
    for (const std::string& name : names) {
        std::vector<float> x, y;
        if (!ReadPoints("Earthquake spectrum", name, x, y)) {
            ++status;
            continue;
        }
        if (!AddCurve(name, x, y)) {
            ++status;
            continue;
        }
        FunctionControl control;
        if (ReadControl(name, 8, control)) lastTexts = control.texts;
        ++displayed;
    }
    if (displayed == 0) {
        support::MSGPUT("No Earthquake spectrum is displayed");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    AxisTitle("X", lastTexts[1]);
    AxisTitle("Y", lastTexts[2]);
    TitleLine(5, "Earthquake Spectrum");
    Draw(status);
}

}  // namespace kalbro::environment
