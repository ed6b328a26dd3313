/*
 * Writes a results interface file record by record. The constructor resets the toolkit, opens the
 * new file and makes the pointer tables; records then go through one routine that fills in the
 * length word, and text is first packed into such a record. The flag ok_ is shared by all steps:
 * after a failure later records are dropped and the closing call returns false. Closing comes
 * last, as it completes the temporary tables before the file is released.
 */
#include "body_results_writer.h"

#include <bit>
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

// Five header words, the last two being the line count and the line width 72, then the characters
// of each padded line. The packed words are carried bit for bit in floats, not converted to
// numbers.
std::vector<float> TextRecord(const std::vector<std::string>& lines) {
    std::vector<float> r{0, 1, 0, static_cast<float>(lines.size()), 72};
    for (const std::string& l : lines) {
        std::string t = support::PadBlank(l, 72);
        std::vector<std::int32_t> w(24);
        files::I8 nw = 0;
        files::TXCV73(t, 72, w, nw, 1);
        for (files::I8 i = 0; i < nw; ++i) r.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(i)]));
    }
    return r;
}

void BodyResultsWriter::PutText(std::string_view group, const std::vector<std::string>& lines) {
    Put(group, TextRecord(lines));
}

bool BodyResultsWriter::Close() {
    int ps = 0;
    interface_file::PSEL73(1, ps);
    int completed = 0, cs = 0;
    interface_file::complete_temporary_tables(1, completed);
    interface_file::CLOS73(0, cs);
    return ok_ && ps >= 0 && completed >= 0 && cs >= 0;
}

}  // namespace kalbro::application::program_test
