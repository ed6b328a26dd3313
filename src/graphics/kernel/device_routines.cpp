/*
 * Gathers the options, texts and window handle for the next device opening, and answers inquiries
 * about devices. The setters store into the shared attribute state, from which GDEVTX copies
 * options and texts out again. NITDEV clears them once a device is open, so they must be set
 * before each opening. DATDEV works through the request area instead: it presets the words, issues
 * a command and reads the answers back from there.
 */
#include <algorithm>
#include <array>
#include <string>

#include "files/byte_stream.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::kernel {

namespace {

constexpr std::size_t kDeviceTextLength = 40;
constexpr std::size_t kFileNameScan = 120, kFileNameLength = 79;

// A positive count replaces that many options from the front and leaves the rest. A negative one
// sets a single option: -3 puts source[0] in target[2]. Zero changes nothing. The caller must keep
// count at -20 or above, as DEVOPT does, or the index would leave the array.
void SetOptions(std::span<std::int32_t, 20> target, std::span<const std::int32_t> source, std::int32_t count) {
    if (count > 0) {
        const std::size_t n = std::min(static_cast<std::size_t>(count), source.size());
        std::copy_n(source.begin(), n, target.begin());
    } else if (count < 0 && !source.empty()) {
        target[static_cast<std::size_t>(-count - 1)] = source[0];
    }
}

// Stores a device text; one longer than a device text holds is refused with error 011.
void SetDeviceText(std::int32_t index, std::string_view text) {
    const std::int32_t length = GTXLEN(text);
    if (static_cast<std::size_t>(length) > kDeviceTextLength) {
        // Argument 5 is the list of texts in DEVOPT. The error has severity 2, so GERROR returns,
        // the earlier text stays and DEVOPT goes on with the next one.
        Entry().argument = 5;
        GERROR(112, length);
        return;
    }
    Attributes().deviceTexts[static_cast<std::size_t>(index - 1)] = std::string(text.substr(0, length));
}

// Pads the field with blanks and cuts a text that does not fit; length counts the characters
// copied, without the padding.
void PutText(std::span<char> field, std::string_view text, std::int32_t& length) {
    std::fill(field.begin(), field.end(), ' ');
    const std::size_t n = std::min(field.size(), text.size());
    std::copy_n(text.begin(), n, field.begin());
    length = static_cast<std::int32_t>(n);
}

}  // namespace

// Sets the first ten options as a whole: those beyond count or beyond the words given become 0,
// whereas DEVOPT leaves them alone. NITDEV passes these ten on when it opens a device.
void NITOPT(std::span<const std::int32_t> words, std::int32_t count) {
    if (!GENTRY(14, -1)) return;
    Entry().argument = 2;
    const std::int32_t n = GCHKAR(count, 0, 10);
    std::array<std::int32_t, 20>& o = Attributes().options1;
    for (std::int32_t i = 0; i < 10; ++i)
        o[static_cast<std::size_t>(i)] =
            i < n && static_cast<std::size_t>(i) < words.size() ? words[static_cast<std::size_t>(i)] : 0;
}

void DEVOPT(std::span<const std::int32_t> first, std::int32_t p, std::span<const std::int32_t> second, std::int32_t q,
            std::span<const std::string_view> texts, std::int32_t r) {
    if (!GENTRY(19, -1)) return;
    EntryState& e = Entry();
    e.argument = 2;
    // The result is not needed, since a count out of range ends the program. All three counts are
    // checked before anything is stored.
    GCHKAR(p, -20, 20);
    e.argument = 4;
    GCHKAR(q, -20, 20);
    e.argument = 6;
    GCHKAR(r, -10, 10);
    AttributeState& a = Attributes();
    SetOptions(a.options1, first, p);
    SetOptions(a.options2, second, q);
    if (r > 0) {
        for (std::int32_t i = 1; i <= r && static_cast<std::size_t>(i) <= texts.size(); ++i)
            SetDeviceText(i, texts[static_cast<std::size_t>(i - 1)]);
    } else if (r < 0 && !texts.empty()) {
        SetDeviceText(-r, texts[0]);
    }
}

// Returns 99 when the name was only stored as the first device text, -1 when it was refused, and
// otherwise what the file opening returns.
std::int32_t NITTTY(std::int32_t kind, std::string_view name) {
    GENTRY(0, -1);
    if (kind == 3 || kind == 8) {
        const std::int32_t length = GTXLEN(name);
        if (static_cast<std::size_t>(length) > kDeviceTextLength) return -1;
        Attributes().deviceTexts[0] = std::string(name.substr(0, length));
        return 99;
    }
    const std::string_view scanned = name.substr(0, std::min(name.size(), kFileNameScan));
    // The name ends at the first blank, so trailing padding or a remark after it is not part of
    // the path.
    const std::size_t blank = scanned.find(' ');
    const std::string_view file = scanned.substr(0, blank == std::string_view::npos ? scanned.size() : blank);
    // A name longer than a plot-file name holds would be cut to another path: refused.
    if (file.empty() || file.size() > kFileNameLength) return -1;
    std::array<std::int32_t, kFileNameLength> chars{};
    // Going through unsigned char keeps a byte above 127 from becoming a negative code where char
    // is signed.
    for (std::size_t i = 0; i < file.size(); ++i) chars[i] = static_cast<unsigned char>(file[i]);
    return files::CioOpenPath(std::span<const std::int32_t>(chars.data(), file.size()),
                              static_cast<std::int64_t>(file.size()));
}

void DATDEV(std::span<std::int32_t> integers, std::int32_t n, std::span<float> reals, std::int32_t m) {
    if (!GENTRY(300, 1)) return;
    EntryState& e = Entry();
    e.argument = 2;
    n = GCHKAR(n, 0, std::min<std::int32_t>(80, static_cast<std::int32_t>(integers.size())));
    e.argument = 4;
    m = GCHKAR(m, 0, std::min<std::int32_t>(40, static_cast<std::int32_t>(reals.size())));
    RequestArea& a = Requests();
    // Integers use words 1 to n and reals start at word 81, hence the limit of 80 on n. The area
    // is shared with other requests, so the words are preset; an integer word left untouched by
    // the command comes back as 0.
    for (std::int32_t i = 1; i <= n; ++i) a.Word(i) = 0;
    for (std::int32_t i = 1; i <= m; ++i) a.SetRealWord(80 + i, 1.0f);
    a.Exchange(1) = n;
    a.Exchange(2) = 1;
    a.Exchange(3) = m;
    a.Exchange(4) = 81;
    GDVCMD(4, 65);
    for (std::int32_t i = 1; i <= n; ++i) integers[static_cast<std::size_t>(i - 1)] = a.Word(i);
    for (std::int32_t i = 1; i <= m; ++i) reals[static_cast<std::size_t>(i - 1)] = a.RealReply(i);
    // m never exceeds the size of reals, so testing m > 6 first guarantees that reals[6] exists.
    if (m > 6 && reals[6] > 0.99f) reals[6] = reals[4];
}

void GDEVTX(std::span<std::int32_t> first, std::span<std::int32_t> second, std::span<std::int32_t> lengths,
            std::span<char> texts, std::int32_t count, std::int32_t textLength) {
    const AttributeState& a = Attributes();
    std::copy_n(a.options1.begin(), std::min(first.size(), a.options1.size()), first.begin());
    std::copy_n(a.options2.begin(), std::min(second.size(), a.options2.size()), second.begin());
    const std::int32_t wanted = std::min<std::int32_t>(count, 10);
    for (std::int32_t i = 0; i < wanted; ++i) {
        // Texts lie end to end in fields of textLength characters: with length 40 the third starts
        // at character 80.
        const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(std::max(textLength, 0));
        // The loop ends at the first text without room. A negative textLength becomes a huge
        // unsigned number here and ends it at once.
        if (static_cast<std::size_t>(i) >= lengths.size() || at + static_cast<std::size_t>(textLength) > texts.size())
            break;
        std::int32_t length = 0;
        PutText(texts.subspan(at, static_cast<std::size_t>(textLength)), a.deviceTexts[static_cast<std::size_t>(i)],
                length);
        lengths[static_cast<std::size_t>(i)] = length;
    }
}

void GPRDID(std::int32_t kind, std::span<char> text, std::int32_t& length) {
    std::string result;
    if (kind == 1) {
        result = "QUELM(ZOPL-F)";
    } else if (kind >= 3 && kind <= 5) {
        std::array<std::int32_t, 24> chars{};
        std::int64_t n = 0;
        files::CioTimeText(kind, chars, n);
        for (std::int64_t i = 0; i < n && i < 24; ++i) result += static_cast<char>(chars[static_cast<std::size_t>(i)]);
    }
    // Covers both an unknown kind and an empty time text.
    if (result.empty()) result = "?";
    PutText(text, result, length);
}

// NITDEV sets the handle back to 0 when it finishes, so it serves one opening.
void SetParentWindow(std::int64_t handle) { Attributes().parentWindow = handle; }
std::int64_t ParentWindow() { return Attributes().parentWindow; }

}  // namespace kalbro::graphics::kernel
