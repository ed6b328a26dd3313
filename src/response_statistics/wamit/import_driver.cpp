// The WAMIT import: gravity and length, the first-order result file, the scratch results
// interface file with the global records of one body, the references and the conversion.
#include "response_statistics/wamit/import_driver.h"

#include <algorithm>
#include <array>
#include <string>

#include "database/settings_store.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "response_statistics/wamit/conversion_driver.h"
#include "response_statistics/wamit/response_group_pointer_tables.h"
#include "response_statistics/wamit/wamit_files.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/unit_io.h"

namespace kalbro::response_statistics::wamit {

namespace {

// Serves the geometry file and then the first-order result file, one at a time. The conversion is
// given the same number as its first unit, so it has to be closed before RWCONV is called.
constexpr int kProbeUnit = 36;

void DataAborted() { TransferAborted({"data from WAMIT files."}); }

float RealSetting(std::string_view key, float fallback) {
    // Starting from the fallback means that a value the settings store leaves untouched is still
    // defined.
    float value = fallback;
    database::DAGERC(key, value);
    return value;
}

float FirstCharLength() {
    std::array<float, 1> v{1.0F};
    std::int32_t count = 1, st = 0;
    database::DAGERA("CHAR LENGTH", 1, 1, count, v, st);
    // A failed read or an empty array gives a length of 1.
    return st == 0 && count >= 1 ? v[0] : 1.0F;
}

}  // namespace

std::array<int, 16> ImportOptions(bool forces3, bool forces2) {
    std::array<int, 16> iop{};
    iop[0] = 1;
    // The .3 forces win over the .2 forces: with both flags true, the second option is 0 and the
    // third 1. With neither, as for a run that has motions alone, both are 0.
    iop[1] = !forces3 && forces2 ? 1 : 0;
    iop[2] = forces3 ? 1 : 0;
    iop[3] = 1;
    iop[4] = 1;
    iop[5] = 1;
    iop[6] = 1;
    iop[7] = 1;
    iop[8] = 1;
    return iop;
}

void RWIMPT(std::string_view prefix, std::string_view name, int& fileNumber, int& status) {
    // Success is assumed here, and each failing step below sets -1. The file number is 1 on
    // failure as well, so the caller has to look at the status.
    status = 0;
    fileNumber = 1;
    const float headingTolerance = RealSetting("TOLER DIR DEG", 0.005F);
    const float frequencyTolerance = RealSetting("TOLERANCE FR", 0.001F);
    const float density = RealSetting("WATER DENSITY", 1025.0F);
    float gravity = 9.81F;
    float length = 1.0F;

    // Gravity and characteristic length from the geometry file, else from the settings.
    if (OpenRunFile(kProbeUnit, prefix, name, ".GDF")) {
        std::string title;
        std::array<double, 2> v{};
        // The title line has to be taken off first, as the two numbers stand on the second line.
        // An empty file counts as one whose numbers cannot be read.
        const bool titled = support::UnitReadLine(kProbeUnit, title) == 0;
        const LineRead r = titled ? ReadNumbers(kProbeUnit, v) : LineRead::kEnd;
        CloseRunFile(kProbeUnit);
        // Written as a negated comparison so that a NaN is turned down along with zero and
        // negative values. Gravity is a divisor in the current correction.
        if (r != LineRead::kRead || !(v[0] > 0.0) || !(v[1] > 0.0)) {
            support::MSGPUT("The WAMIT geometry file cannot be read:");
            support::MSGPUT(RunFileName(prefix, name, ".GDF"));
            support::MSGPUT("Its second line must hold the characteristic length and the gravity.");
            support::MSGUSE(2);
            status = -1;
            return;
        }
        length = static_cast<float>(v[0]);
        gravity = static_cast<float>(v[1]);
        // Gravity and length are also written to the settings, under the keys that the branch
        // without a geometry file reads.
        database::DACHRC("GRAVITY", gravity);
        std::array<float, 1> lc{length};
        std::int32_t st = 0;
        database::DACHRA("CHAR LENGTH", 1, lc, 1, st);
        support::MSGPUT(" ");
        support::MSGPUT("Gravity and characteristic length read from WAMIT files.");
    } else {
        gravity = RealSetting("GRAVITY", 9.81F);
        length = FirstCharLength();
        support::MSGPUT(" ");
        support::MSGPUT("Default values for gravity and characteristic length used.");
    }
    support::MSGPUT("Gravity:               $$$$$$$$G$$$");
    support::MSGIRE(gravity);
    support::MSGPUT("Characteristic length: $$$$$$$$G$$$");
    support::MSGIRE(length);
    support::MSGPUT("Water density:         $$$$$$$$G$$$");
    support::MSGIRE(density);
    support::MSGUSE(0);

    // The first-order result file.
    bool forces3 = false, forces2 = false;
    // The first file found, in the order .3, .2, .4, stays open on the probe unit, because RW1WDR
    // reads the references from it further down. Every return before that must therefore close the
    // unit.
    if (OpenRunFile(kProbeUnit, prefix, name, ".3")) {
        forces3 = true;
    } else if (OpenRunFile(kProbeUnit, prefix, name, ".2")) {
        forces2 = true;
    } else if (!OpenRunFile(kProbeUnit, prefix, name, ".4")) {
        support::MSGPUT("Error locating WAMIT results file:");
        support::MSGPUT(RunFileName(prefix, name, ".4").substr(0, 90));
        support::MSGPUT("Transfer of data requires that FORCES or MOTIONS exist");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    const std::array<int, 16> iop = ImportOptions(forces3, forces2);

    std::string scratch = "SCRATCH";
    // The name is passed in and out: a failed open is reported by the text ERROR in it, not by a
    // status.
    interface_file::OPEN73(1, "", "", "VQN", scratch);
    if (scratch == "ERROR") {
        CloseRunFile(kProbeUnit);
        support::MSGPUT("Cannot open scratch VQN file");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    // A negative status ends the import with the transfer message. A positive one is a warning
    // (the selection of the new, empty scratch file answers "no result data base yet"): the
    // import goes on, so that a run is never reported done with nothing converted.
    auto step = [&](int st) {
        if (st < 0) {
            DataAborted();
            status = -1;
        }
        return st >= 0;
    };
    int in = 1, out = 1, st = 0;
    interface_file::GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
    if (!step(st)) {
        CloseRunFile(kProbeUnit);
        return;
    }
    if (!step(RSPTAB())) {
        CloseRunFile(kProbeUnit);
        return;
    }
    std::array<float, 100> rec{};
    // The first word is the length of the record. Words not listed stay zero from the fill: WBODY
    // lists 7 of its 32 words, so the other 25 are stored as zero. The length must not exceed the
    // 100 words of the buffer.
    auto store = [&](std::string_view group, std::initializer_list<float> words) {
        rec.fill(0.0F);
        std::size_t i = 0;
        for (float w : words) rec[i++] = w;
        const std::size_t nw = static_cast<std::size_t>(rec[0]);
        return StoreRecord(group, std::span<float>(rec.data(), nw));
    };
    // The four records are stored in the order written while the list is built, before the first
    // status is tested. A failure of one therefore does not keep the following ones from being
    // tried.
    for (int s :
         {store("IDENT", {5.0F, 1.0F, 1.0F, 0.0F, 0.0F}), store("WGLOBDEF", {5.0F, gravity, density, 0.0F, 0.0F}),
          store("WBODCON", {7.0F, 1.0F, 1.0F, 1.0F, 1.0F, 1.0F, 0.0F}),
          store("WBODY", {32.0F, 1.0F, length, 0.0F, 0.0F, 0.0F, 1.0F})}) {
        if (!step(s)) {
            CloseRunFile(kProbeUnit);
            return;
        }
    }
    int count = 0;
    std::vector<ReferenceItem> references;
    // Both the count and the list of references come from the result file that was left open
    // above.
    const int wdr = RW1WDR(kProbeUnit, headingTolerance, frequencyTolerance, kMostReferences, count, references);
    CloseRunFile(kProbeUnit);
    if (!step(wdr)) return;

    ConversionRequest q;
    q.report = "N";
    q.prefix = std::string(prefix);
    q.name = std::string(name);
    q.units = {36, 37, 38};
    q.options.assign(iop.begin(), iop.end());
    q.referenceCount = count;
    // The list is moved, so the local one must not be used after this.
    q.references = std::move(references);
    q.headingTolerance = headingTolerance;
    q.frequencyTolerance = frequencyTolerance;
    q.density = density;
    q.gravity = gravity;
    q.charLength = length;
    q.volume = 1.0F;
    q.panelCount = 0;
    q.freeSurfacePoints = 0;
    q.sumFrequency = 0;
    q.differenceFrequency = 0;
    q.radiationCount = 1;
    q.currentOption = 1;
    q.currentX = 0.0F;
    q.currentY = 0.0F;
    if (!step(RWCONV(q))) return;
    // The end record has to follow the records written by the conversion, so it is stored after
    // RWCONV has succeeded.
    if (!step(store("IEND", {5.0F, 2.0F, 0.0F, 0.0F, 0.0F}))) return;
    // The tables that grew with the keys take their final form, so the file reads back.
    int completed = 0;
    interface_file::complete_temporary_tables(1, completed);
    // The result is not needed: step has already set the status, and nothing follows.
    step(completed);
}

}  // namespace kalbro::response_statistics::wamit
