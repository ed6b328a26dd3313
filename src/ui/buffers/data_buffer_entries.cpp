// Application entries of the data buffers: blank-padded keys and texts, indexes from 1.
#include <algorithm>
#include <cstdio>
#include <new>

#include "support/messages/message_status.h"
#include "ui/buffers/data_buffer.h"
#include "ui/buffers/padded_text.h"

namespace kalbro::ui {

namespace {

// Gives application routines access to the current buffer through fixed-width fields padded with
// blanks. Each entry first turns its key into plain text with KeyFrom, then calls the matching Bf
// routine, with vector indexes shifted to count from 0. Text reads copy the result into the
// caller's field, and text puts strip trailing blanks. Statuses come from the called routine,
// joined by -4 and -5 when a text does not fit its field. No buffer is selected here, so that must
// be done before the call.
void TextCutMessage(const char* routine, std::string_view key, const std::string& text, int length) {
    std::string line;
    if (!key.empty()) line = std::string(key) + ": ";
    char tail[64];
    std::snprintf(tail, sizeof tail, " truncated to %d characters", length);
    // For key NAME and length 4 this reads: NAME: "ABCDEF" truncated to 4 characters. The text is
    // quoted in full, so the lost part can be seen.
    line += "\"" + text + "\"" + tail;
    support::CuMsgPut(line.c_str());
    support::CuStatusReport("DATABUF", routine, kBfTextCut, 2);
}

// The key without trailing blanks; false (status -99 recorded) when it cannot be converted.
bool KeyFrom(const char* routine, std::string_view key, std::string& out) {
    try {
        out = PaddedToText(key);
        return true;
    } catch (const std::bad_alloc&) {
        std::string line = std::string(routine) + ": conversion of the key failed";
        support::CuMsgPut(line.c_str());
        support::CuStatusReport("DATABUF", routine, kBfNoMemory, 2);
        return false;
    }
}

}  // namespace

int BFGNVL(std::string_view key, std::int32_t& count) {
    std::string k;
    if (!KeyFrom("BFGNVL", key, k)) return kBfNoMemory;
    // A missing key is not a failure here: it gives count 0, status 0 and no message.
    count = BfGetCount(k);
    return 0;
}

int BFGTLN(std::string_view key, std::int32_t& length) {
    std::string k;
    if (!KeyFrom("BFGTLN", key, k)) return kBfNoMemory;
    length = BfGetTextLen(k);
    return 0;
}

int BFGTXT(std::string_view key, std::span<char> text) {
    std::string k;
    if (!KeyFrom("BFGTXT", key, k)) return kBfNoMemory;
    // Blanked before the read, so a failing read or an absent text leaves a blank field and not
    // old content.
    std::fill(text.begin(), text.end(), ' ');
    BfText value;
    int status = BfGetTxt(k, value);
    if (status != kBfOk) return status;
    if (value && TextToPadded(*value, text) != 0) {
        TextCutMessage("BFGTXT", k, *value, static_cast<int>(text.size()));
        return kBfTextCut;
    }
    return kBfOk;
}

int BFGTV1(std::string_view key, std::int32_t index, std::span<char> text) {
    std::string k;
    if (!KeyFrom("BFGTV1", key, k)) return kBfNoMemory;
    std::fill(text.begin(), text.end(), ' ');
    BfText value;
    // Index 1 becomes 0. An index of 0 becomes -1, which BfGetTv1 refuses with status -3.
    int status = BfGetTv1(k, index - 1, value);
    if (status != kBfOk) return status;
    if (value && TextToPadded(*value, text) != 0) {
        TextCutMessage("BFGTV1", k, *value, static_cast<int>(text.size()));
        return kBfTextCut;
    }
    return kBfOk;
}

int BFGTVC(std::string_view key, std::int32_t max, std::int32_t first, std::int32_t& count, std::span<char> texts,
           int elementLength) {
    std::string k;
    if (!KeyFrom("BFGTVC", key, k)) return kBfNoMemory;
    count = 0;
    std::vector<BfText> values;
    int n = 0;
    // A first index of 0 or less delivers nothing and still gives status 0, unlike BFGTV1. A max
    // of 0 or less sets no limit, so the room in texts decides.
    int status = BfGetTvc(k, max, first - 1, n, values);
    if (status != kBfOk) return status;
    if (elementLength < 0) elementLength = 0;
    int cut = 0;
    // Whole elements alone count: 100 characters with length 30 give room for 3, and the last 10
    // stay untouched.
    int fits = elementLength > 0 ? static_cast<int>(texts.size() / static_cast<std::size_t>(elementLength)) : 0;
    n = std::min(n, fits);
    for (int i = 0; i < n; ++i) {
        std::span<char> field = texts.subspan(static_cast<std::size_t>(i) * static_cast<std::size_t>(elementLength),
                                              static_cast<std::size_t>(elementLength));
        std::fill(field.begin(), field.end(), ' ');
        const BfText& v = values[static_cast<std::size_t>(i)];
        if (v && TextToPadded(*v, field) != 0) ++cut;
    }
    // Set before the cut check, so the caller gets the count of delivered texts together with
    // status -5.
    count = n;
    if (cut > 0) {
        char line[200];
        if (!k.empty())
            std::snprintf(line, sizeof line, "%s: %d entries truncated to %d characters", k.c_str(), cut,
                          elementLength);
        else
            std::snprintf(line, sizeof line, "%d entries truncated to %d characters", cut, elementLength);
        support::CuMsgPut(line);
        support::CuStatusReport("DATABUF", "BFGTVC", kBfVectorTextsCut, 2);
        return kBfVectorTextsCut;
    }
    return kBfOk;
}

int BFPTXT(std::string_view key, std::string_view text) {
    std::string k;
    if (!KeyFrom("BFPTXT", key, k)) return kBfNoMemory;
    std::string t(text);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    // Blanks at the end are lost, so an all-blank field is stored as an empty text that is
    // present, not as an absent one.
    return BfPutTxt(k, BfText(std::move(t)));
}

int BFPTVC(std::string_view key, std::int32_t n, std::span<const char> texts, int elementLength) {
    std::string k;
    if (!KeyFrom("BFPTVC", key, k)) return kBfNoMemory;
    // Returns before the buffer is touched, so an existing vector keeps its values; BFPIVC and
    // BFPRVC with such an n empty theirs.
    if (n <= 0) return kBfOk;
    try {
        std::vector<BfText> values;
        for (int i = 0; i < n; ++i) {
            // With length 10, 25 characters and n = 4 the elements start at 0, 10, 20 and 30: the
            // third gets 5 characters and the fourth becomes an empty text.
            std::size_t start = static_cast<std::size_t>(i) * static_cast<std::size_t>(std::max(elementLength, 0));
            std::string t;
            if (elementLength > 0 && start < texts.size())
                t.assign(texts.data() + start, std::min<std::size_t>(elementLength, texts.size() - start));
            while (!t.empty() && t.back() == ' ') t.pop_back();
            values.emplace_back(std::move(t));
        }
        return BfPutTvc(k, n, values);
    } catch (const std::bad_alloc&) {
        support::CuMsgPut("Out of memory in:");
        support::CuMsgAdd(1, "BFPTVC");
        support::CuStatusReport("DATABUF", "BFPTVC", kBfNoMemory, 2);
        return kBfNoMemory;
    }
}

int BFGINT(std::string_view key, std::int32_t& value) {
    std::string k;
    if (!KeyFrom("BFGINT", key, k)) return kBfNoMemory;
    return BfGetInt(k, value);
}

int BFGREA(std::string_view key, float& value) {
    std::string k;
    if (!KeyFrom("BFGREA", key, k)) return kBfNoMemory;
    return BfGetRea(k, value);
}

int BFGDBL(std::string_view key, double& value) {
    std::string k;
    if (!KeyFrom("BFGDBL", key, k)) return kBfNoMemory;
    return BfGetDbl(k, value);
}

int BFGIVC(std::string_view key, std::int32_t max, std::int32_t first, std::int32_t& count,
           std::span<std::int32_t> values) {
    std::string k;
    if (!KeyFrom("BFGIVC", key, k)) return kBfNoMemory;
    count = 0;
    std::vector<std::int32_t> got;
    int n = 0;
    int status = BfGetIvc(k, max, first - 1, n, got);
    if (status != kBfOk) return status;
    // got can hold more than the caller has room for, above all when max is 0 or less and sets no
    // limit. Without this bound the copy would run past the span.
    n = std::min<int>(n, static_cast<int>(values.size()));
    std::copy_n(got.begin(), n, values.begin());
    count = n;
    return kBfOk;
}

int BFGRVC(std::string_view key, std::int32_t max, std::int32_t first, std::int32_t& count, std::span<float> values) {
    std::string k;
    if (!KeyFrom("BFGRVC", key, k)) return kBfNoMemory;
    count = 0;
    std::vector<float> got;
    int n = 0;
    int status = BfGetRvc(k, max, first - 1, n, got);
    if (status != kBfOk) return status;
    n = std::min<int>(n, static_cast<int>(values.size()));
    std::copy_n(got.begin(), n, values.begin());
    count = n;
    return kBfOk;
}

int BFPINT(std::string_view key, std::int32_t value) {
    std::string k;
    if (!KeyFrom("BFPINT", key, k)) return kBfNoMemory;
    return BfPutInt(k, value);
}

int BFPREA(std::string_view key, float value) {
    std::string k;
    if (!KeyFrom("BFPREA", key, k)) return kBfNoMemory;
    return BfPutRea(k, value);
}

int BFPDBL(std::string_view key, double value) {
    std::string k;
    if (!KeyFrom("BFPDBL", key, k)) return kBfNoMemory;
    return BfPutDbl(k, value);
}

int BFPIVC(std::string_view key, std::int32_t n, std::span<const std::int32_t> values) {
    std::string k;
    if (!KeyFrom("BFPIVC", key, k)) return kBfNoMemory;
    // The span must not be asked for more than it holds, and a negative n would turn into a huge
    // unsigned number, so both are bounded here. n itself goes on unchanged: n = 5 with 3 values
    // stores them and two zeros, n = -1 empties the vector.
    return BfPutIvc(k, n, values.first(std::min<std::size_t>(values.size(), n > 0 ? n : 0)));
}

int BFPRVC(std::string_view key, std::int32_t n, std::span<const float> values) {
    std::string k;
    if (!KeyFrom("BFPRVC", key, k)) return kBfNoMemory;
    return BfPutRvc(k, n, values.first(std::min<std::size_t>(values.size(), n > 0 ? n : 0)));
}

}  // namespace kalbro::ui
