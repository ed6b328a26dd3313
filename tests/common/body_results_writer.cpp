/*
 * Writes results interface files whose contents follow from short formulas, so that a test can
 * work out by hand what it should read back. BodyResultsWriter opens the file in its constructor,
 * takes one record per Put and completes the tables in Close; one flag carries any failure along
 * that path, so callers need to look only at the result of Close. The three Write functions put
 * the global and body records first, then the reference records that number the frequencies or
 * frequency pairs, and the result records name those numbers.
 */
#include "common/body_results_writer.h"

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>

#include "common/results_file_fixture.h"
#include "files/md_transfer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "response_statistics/wamit/response_group_pointer_tables.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {

namespace vt = kalbro::interface_file::test;

// Every early return leaves ok_ false, which turns all later puts into no-ops and makes Close
// return false. OPEN73 reports failure by changing status from NEW to ERROR. RSPTAB, which
// declares the response groups, is called only if GSEL73 succeeded.
BodyResultsWriter::BodyResultsWriter(const std::string& path) {
    vt::reset_all();
    if (vt::start_toolkit() != 0) return;
    std::string status = "NEW";
    interface_file::OPEN73(1, "", path, ".VQN", status);
    if (status == "ERROR") return;
    int in = 1, out = 1, st = 0;
    interface_file::GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
    ok_ = st >= 0 && response_statistics::wamit::RSPTAB() >= 0;
}

// The record comes by value because word 0 is overwritten with the length; callers put 0 there,
// and the five words of WGLOBDEF go out with 5 in front. An empty record counts as a failure.
// After the first failure nothing more is written, so ok_ never returns to true.
void BodyResultsWriter::Put(std::string_view group, std::vector<float> record) {
    if (!ok_ || record.empty()) {
        ok_ = false;
        return;
    }
    record[0] = static_cast<float>(record.size());
    int maxw = static_cast<int>(record.size()), ps = 0;
    interface_file::PRES73(group, static_cast<int>(record.size()), record, maxw, ps);
    ok_ = ps == 0;
}

std::vector<float> TextRecord(const std::vector<std::string>& lines) {
    // Five header words, the first left for Put to fill, then the number of lines and their width
    // of 72.
    std::vector<float> r{0, 1, 0, static_cast<float>(lines.size()), 72};
    for (const std::string& l : lines) {
        std::string t = support::PadBlank(l, 72);
        std::vector<std::int32_t> w(24);
        files::I8 nw = 0;
        files::TXCV73(t, 72, w, nw, 1);
        // The packed characters are carried over bit for bit. Converting the integers to float by
        // value would change the bits and lose the text.
        for (files::I8 i = 0; i < nw; ++i) r.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(i)]));
    }
    return r;
}

void BodyResultsWriter::PutText(std::string_view group, const std::vector<std::string>& lines) {
    Put(group, TextRecord(lines));
}

// All the calls run even if an earlier put failed, and the outcomes are combined only at the end.
// The temporary tables have to be completed while the file is still open, so CLOS73 comes last.
bool BodyResultsWriter::Close() {
    int ps = 0;
    interface_file::PSEL73(1, ps);
    int completed = 0, cs = 0;
    interface_file::complete_temporary_tables(1, completed);
    interface_file::CLOS73(0, cs);
    return ok_ && ps >= 0 && completed >= 0 && cs >= 0;
}

namespace {

// The heave of a body of natural frequency 0.8 rad/s and damping ratio 0.1 in waves of unit
// amplitude: H(w) = 1 / (1 - r^2 + 2 i zeta r), r = w / wn.
std::complex<float> Heave(float omega) {
    // At omega 0.8, r is 1 and the real part vanishes, which leaves 1 / 0.2i = -5i, a peak of
    // about 5.
    const float r = omega / 0.8F;
    return 1.0F / std::complex<float>(1.0F - r * r, 2.0F * 0.1F * r);
}

constexpr int kFrequencies = 20;
// k = 8 falls on the natural frequency 0.8 and k = 20 gives the last frequency, 2.0.
float Omega(int k) { return 0.1F * static_cast<float>(k); }

// The global data and the single body (key 1, data set 1, speed 0, characteristic length 50) of
// the given mass.
void PutOneBody(BodyResultsWriter& file, float mass) {
    file.Put("WGLOBDEF", {0, 9.81F, 1025.0F, 0, 0});
    file.Put("WBODCON", {0, 1, 1, 1, 1, 1, 0});
    std::vector<float> body(32, 0.0F);
    body[1] = 1;
    body[2] = 50.0F;
    body[3] = mass;
    file.Put("WBODY", body);
}

}  // namespace

// A results interface file of one body, heading 0 and the frequencies 0.1 .. 2.0: forces, the
// heave motion (the other modes 0) and the body mass. With `bodies` 2 a second body heaves half
// as much; with `secondSpeed` the first body also has results at Froude number 0.2, heaving 1.5
// times as much.
bool WriteHeaveResults(const std::string& path, int bodies, bool secondSpeed, float heading) {
    BodyResultsWriter file(path);
    auto put = [&](std::string_view group, std::vector<float> r) { file.Put(group, std::move(r)); };
    put("WGLOBDEF", {0, 9.81F, 1025.0F, 0, 0});
    // Body record k of data set k at speed 0; the second speed is the last body record, of data
    // set 1, at the speed of Froude number 0.2 on the characteristic length 50.
    struct BodyRecord {
        float dataSet, speed, scale;
    };
    std::vector<BodyRecord> records{{1, 0, 1.0F}};
    if (bodies > 1) records.push_back({2, 0, 0.5F});
    // Froude number 0.2 on 50 gives 0.2 * sqrt(490.5), about 4.43. The record's key is its place
    // in the list: 2 for a single body, 3 after a second one.
    if (secondSpeed) records.push_back({1, 0.2F * std::sqrt(50.0F * 9.81F), 1.5F});
    for (std::size_t b = 0; b < records.size(); ++b) {
        const float key = static_cast<float>(b + 1);
        put("WBODCON", {0, key, records[b].dataSet, 1, 1, 1, records[b].speed});
        std::vector<float> body(32, 0.0F);
        body[1] = key;
        body[2] = 50.0F;
        body[3] = 2000.0F;
        put("WBODY", body);
    }
    // One reference record per frequency, shared by all bodies and speeds. The heading is stored
    // in radians.
    for (int k = 1; k <= kFrequencies; ++k)
        put("WDRESREF", {0, static_cast<float>(k), 1, 2, 1, 1, heading * std::acos(-1.0F) / 180.0F, 2,
                         static_cast<float>(k), Omega(k)});
    for (std::size_t b = 0; b < records.size(); ++b) {
        for (int k = 1; k <= kFrequencies; ++k) {
            // Both records start with the same four words: length, body key, frequency number and
            // 1. motion copies them before force gets its components.
            std::vector<float> force{0, static_cast<float>(b + 1), static_cast<float>(k), 1}, motion = force;
            const std::complex<float> h = records[b].scale * Heave(Omega(k));
            // Six modes as pairs of real and imaginary part, with heave as mode 3, which makes 16
            // words in all.
            for (int m = 1; m <= 6; ++m) {
                force.push_back(m == 3 ? 1000.0F : 0.0F);
                force.push_back(0.0F);
                motion.push_back(m == 3 ? h.real() : 0.0F);
                motion.push_back(m == 3 ? h.imag() : 0.0F);
            }
            put("W1EXFORC", force);
            put("W1MOTION", motion);
        }
    }
    std::vector<float> mass{0, 1, 1, 1, 0, 11};
    // A 6 by 6 matrix row by row; every seventh element, 0, 7 up to 35, lies on the diagonal.
    for (int i = 0; i < 36; ++i) mass.push_back(i % 7 == 0 ? 2000.0F : 0.0F);
    put("W1MATRIX", mass);
    // The added mass at the first three frequencies.
    for (int k = 1; k <= 3; ++k) {
        // Key 1 belongs to the mass, so these take 2, 3 and 4, while the fifth word names the
        // frequency. The diagonals are 310, 320 and 330.
        std::vector<float> added{0, static_cast<float>(k + 1), 1, 1, static_cast<float>(k), 12};
        for (int i = 0; i < 36; ++i) added.push_back(i % 7 == 0 ? 300.0F + 10.0F * static_cast<float>(k) : 0.0F);
        put("W1MATRIX", added);
    }
    return file.Close();
}

bool WriteSecondOrderResults(const std::string& path) {
    BodyResultsWriter file(path);
    auto put = [&](std::string_view group, std::vector<float> r) { file.Put(group, std::move(r)); };
    PutOneBody(file, 0.0F);
    auto omega = [](int j) { return 0.2F * static_cast<float>(j); };
    for (int j = 1; j <= 10; ++j) {
        put("WDRESREF", {0, static_cast<float>(j), 1, 2, 1, 1, 0.0F, 2, static_cast<float>(j), omega(j)});
        std::vector<float> motion{0, 1, static_cast<float>(j), 1};
        for (int m = 1; m <= 6; ++m) {
            motion.push_back(m == 3 ? 1.0F : 0.0F);
            motion.push_back(0.0F);
        }
        put("W1MOTION", motion);
    }
    // Numbers 1 to 10 belong to the single frequencies, so the pairs run from 11 to 110 with j1
    // changing fastest: j1 = 5, j2 = 6 gets 10 + 50 + 5 = 65.
    int key = 10;
    for (int j2 = 1; j2 <= 10; ++j2)
        for (int j1 = 1; j1 <= 10; ++j1) {
            ++key;
            const float w1 = omega(j1), w2 = omega(j2);
            put("WDRESREF", {0, static_cast<float>(key), 2, 2, 1, 1, 0.0F, 1, 0.0F, 2, static_cast<float>(j1), w1,
                             static_cast<float>(j2), w2});
            std::vector<float> values{0, 1, static_cast<float>(key), 1};
            for (int m = 1; m <= 6; ++m) {
                // The bump peaks at 1 for w1 = 1.0 and w2 = 1.2, the pair numbered 65. It is not
                // symmetric, so swapping the two frequencies changes the value.
                values.push_back(m == 3 ? std::exp(-(w1 - 1.0F) * (w1 - 1.0F) - (w2 - 1.2F) * (w2 - 1.2F)) : 0.0F);
                values.push_back(0.0F);
            }
            put("W2EXFDIF", values);
        }
    return file.Close();
}

bool WriteSectionResults(const std::string& path, int sections, bool secondSpeed) {
    BodyResultsWriter file(path);
    auto put = [&](std::string_view group, std::vector<float> r) { file.Put(group, std::move(r)); };
    PutOneBody(file, 2000.0F);
    // The second speed: body record 2 of data set 1 at Froude number 0.2 on the length 50.
    if (secondSpeed) {
        put("WBODCON", {0, 2, 1, 1, 1, 1, 0.2F * std::sqrt(50.0F * 9.81F)});
        std::vector<float> body(32, 0.0F);
        body[1] = 2;
        body[2] = 50.0F;
        body[3] = 2000.0F;
        put("WBODY", body);
    }
    const float pi = std::acos(-1.0F);
    const int records = secondSpeed ? 2 : 1;
    for (int k = 1; k <= kFrequencies; ++k) {
        const float key = static_cast<float>(k);
        put("WDRESREF", {0, key, 1, 2, 1, 1, 0.0F, 2, key, Omega(k)});
        for (int b = 1; b <= records; ++b) {
            // The factor 1.5 sits in h, so it reaches the motion and the sectional loads alike.
            const std::complex<float> h = (b == 1 ? 1.0F : 1.5F) * Heave(Omega(k));
            std::vector<float> motion{0, static_cast<float>(b), key, 1};
            for (int m = 1; m <= 6; ++m) {
                motion.push_back(m == 3 ? h.real() : 0.0F);
                motion.push_back(m == 3 ? h.imag() : 0.0F);
            }
            put("W1MOTION", motion);
            for (int s = 1; s <= sections; ++s) {
                // Dividing by sections + 1 puts the zeros of the sine just beyond the first and
                // last section. With 10 sections, section 1 gets about 0.28 and section 5 about
                // 0.99; the full 1 is met only when the number of sections is odd.
                const float shape = std::sin(pi * static_cast<float>(s) / static_cast<float>(sections + 1));
                std::vector<float> loads{0, static_cast<float>(b), key, static_cast<float>(s)};
                for (int c = 1; c <= 6; ++c) {
                    const std::complex<float> v = (c <= 3 ? 1.0e5F : 1.0e7F) * shape * h;
                    loads.push_back(v.real());
                    loads.push_back(v.imag());
                }
                put("W1SFORCE", loads);
            }
        }
    }
    return file.Close();
}

}  // namespace kalbro::application::program_test
