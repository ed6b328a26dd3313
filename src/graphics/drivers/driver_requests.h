// What every device driver reads from the kernel: the call kind of its entry, the operation word of
// a drawing request split into class, function and parameter, the inquiry code of the code word,
// the copy of its device description into the answer words, and the driver error word.
//
// The areas are the kernel's request area: request words 1 ... (word 1 the operation word), the
// inquiry code word (`command`), inquiry words 1 to 16 (`Exchange(i)`; option words 1 to 10 are
// inquiry words 7 to 16) and the real reply words 1 to 6 (`RealReply(i)`, request words 81 to 86).
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "graphics/kernel/request_dispatch.h"

namespace kalbro::graphics::drivers {

// The call kind that the dispatcher hands to a driver entry.
inline constexpr std::int32_t kCallLoad = 1;
inline constexpr std::int32_t kCallRequest = 2;
inline constexpr std::int32_t kCallEnd = 3;
inline constexpr std::int32_t kCallInquiry = 4;

// The fields of an operation word. Class 7 takes its parameter signed (shifted right by 8 with
// the sign), class 10 takes bits 4 and up as its parameter and has no function, class 12
// function 1 takes bits 10 and up; every other class takes bits 8 and up, unsigned.
struct Operation {
    std::int32_t cls = 0;
    std::int32_t function = 0;
    std::int32_t parameter = 0;
};

constexpr Operation DecodeOperation(std::int32_t word) {
    const std::uint32_t w = static_cast<std::uint32_t>(word);
    Operation op;
    op.cls = static_cast<std::int32_t>(w % 16u);
    op.function = static_cast<std::int32_t>((w % 256u) / 16u);
    if (op.cls == 7) {
        op.parameter = word >> 8;
    } else if (op.cls == 10) {
        op.function = 0;
        op.parameter = static_cast<std::int32_t>(w / 16u);
    } else if (op.cls == 12 && op.function == 1) {
        op.parameter = static_cast<std::int32_t>(w / 1024u);
    } else {
        op.parameter = static_cast<std::int32_t>(w / 256u);
    }
    return op;
}

// The inquiry code of a code word: the word modulo 64 (the picture recorder reads it modulo 128).
// A negative code word counts as code 0. Codes above 11 are ignored by the drivers.
constexpr std::int32_t InquiryCode(std::int32_t codeWord, std::int32_t modulus = 64) {
    return codeWord < 0 ? 0 : codeWord % modulus;
}

inline constexpr std::int32_t kLastInquiryCode = 11;

// The description answer: the smaller of what the kernel asks for (inquiry word 1 integers,
// inquiry word 3 reals, at most 6) and what the driver has; integers into request words 1 ...,
// reals into the real reply words. Nothing is written for a request of 0 or less.
inline void CopyDescription(kernel::RequestArea& area, std::span<const std::int32_t> integers,
                            std::span<const float> reals) {
    const std::int32_t n = std::min<std::int32_t>(area.Exchange(1), static_cast<std::int32_t>(integers.size()));
    for (std::int32_t i = 1; i <= n; ++i) area.Word(i) = integers[static_cast<std::size_t>(i - 1)];
    const std::int32_t m = std::min<std::int32_t>({area.Exchange(3), 6, static_cast<std::int32_t>(reals.size())});
    for (std::int32_t i = 1; i <= m; ++i) area.SetRealWord(80 + i, reals[static_cast<std::size_t>(i - 1)]);
}

// The driver error word: a kernel error number and its severity 1 to 4 (1001 = error 100 at
// severity 1).
constexpr std::int32_t DriverErrorWord(std::int32_t error, std::int32_t severity) { return error * 10 + severity; }

}  // namespace kalbro::graphics::drivers
