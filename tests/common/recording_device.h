// A test device for the graphics kernel: a driver entry that a test installs for type 0 or any
// free type. It records every call (the driver type, the function code, the picture request count
// and words, the command word and the first 16 exchange words) and answers the device commands
// with what the test sets: 64 with the kind and the two capability words, 65 with integers and
// reals, 67 with a status (then cleared), 69 with a kept length, 70 with the index of the tool that
// answered, 72 with the tool's integers and reals, and 74 with a text extent. Its
// readable lines ("move 0.25 0.5 0", "cmd 67 → 0") are the request dumps the tests compare.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/request_dispatch.h"

namespace kalbro::testing_support {

struct RecordedCall {
    std::int32_t type = -1;
    std::int32_t function = 0;
    std::int32_t count = 0;
    std::vector<std::int32_t> words;
    std::int32_t command = 0;
    std::array<std::int32_t, 16> exchange{};  // as sent
    std::int32_t answer = 0;                  // exchange word 1 after the call
};

struct RecordingDevice {
    std::vector<RecordedCall> calls;
    std::int32_t kind = 0, second = 0, flags = 0;
    std::vector<std::int32_t> integers;
    std::vector<float> reals;
    std::int32_t status = 0;      // answer of the next status command
    std::int32_t keptLength = 0;  // answer of command 69 (below 0: the kernel's store answers)
    std::array<float, 4> extent{};
    std::int32_t waitReply = 1;  // answer of a wait for a tool
    std::vector<std::int32_t> toolIntegers;
    std::vector<float> toolReals;
    std::int32_t pictureStatus = 0;  // set after each picture request
    // Scripted answers of the waits for a tool, taken in order: the reply and the tool's two reals
    // (a located point); when none is left, waitReply and toolReals answer.
    struct Pick {
        std::int32_t reply;
        float x, y;
    };
    std::vector<Pick> picks;

    void Reset() { *this = RecordingDevice{}; }
    // The readable lines of the calls of one type (all types for -1).
    std::vector<std::string> Lines(std::int32_t type = -1) const {
        std::vector<std::string> lines;
        for (const RecordedCall& c : calls)
            if (type < 0 || c.type == type) lines.push_back(LineOf(c));
        return lines;
    }
    // The request words of the picture requests of one type, in order.
    std::vector<std::int32_t> RequestWords(std::int32_t type = -1) const {
        std::vector<std::int32_t> words;
        for (const RecordedCall& c : calls)
            if (c.function == 2 && (type < 0 || c.type == type) && !c.words.empty()) words.push_back(c.words[0]);
        return words;
    }
    static std::string Real(std::int32_t word) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(std::bit_cast<float>(word)));
        return text;
    }
    static std::string LineOf(const RecordedCall& c) {
        switch (c.function) {
            case 1:
                return "announce";
            case 3:
                return "release";
            case 4: {
                const std::int32_t code = c.command % 256;
                return "cmd " + std::to_string(code) + " → " + std::to_string(c.answer);
            }
            default:
                break;
        }
        if (c.words.empty()) return "req";
        const std::int32_t w = c.words[0];
        if ((w & 15) == 5 && c.words.size() >= 4) {
            const std::int32_t f = (w >> 4) & 15;
            const std::string name = f == 1 ? "move" : f == 3 ? "draw" : "point " + std::to_string(f);
            return name + " " + Real(c.words[1]) + " " + Real(c.words[2]) + " " + Real(c.words[3]);
        }
        std::string line = "req " + std::to_string(w);
        for (std::size_t i = 1; i < c.words.size(); ++i) line += " " + std::to_string(c.words[i]);
        return line;
    }
};

inline RecordingDevice& Recorder() {
    static RecordingDevice device;
    return device;
}

inline void RecordingEntry(std::int32_t& functionCode) {
    namespace k = graphics::kernel;
    RecordingDevice& d = Recorder();
    k::RequestArea& a = k::Requests();
    RecordedCall c;
    c.type = k::CurrentDriverType();
    c.function = functionCode;
    if (functionCode == 2) {
        c.count = a.count;
        const std::int32_t n = a.count < 1 ? 1 : (a.count > 120 ? 120 : a.count);
        c.words.assign(a.words.begin(), a.words.begin() + n);
    }
    if (functionCode == 4) {
        c.command = a.command;
        std::copy_n(a.exchange.begin(), 16, c.exchange.begin());
        switch (a.command % 256) {
            case 64:
                a.Exchange(4) = d.kind;
                a.Exchange(5) = d.second;
                a.Exchange(6) = d.flags;
                break;
            case 65:
                for (std::int32_t i = 1; i <= a.Exchange(1) && static_cast<std::size_t>(i) <= d.integers.size(); ++i)
                    a.Word(i) = d.integers[static_cast<std::size_t>(i - 1)];
                for (std::int32_t i = 1; i <= a.Exchange(3) && static_cast<std::size_t>(i) <= d.reals.size(); ++i)
                    a.SetRealWord(80 + i, d.reals[static_cast<std::size_t>(i - 1)]);
                break;
            case 67:
                a.Exchange(1) = d.status;
                d.status = 0;
                break;
            case 69:
                if (d.keptLength >= 0) a.Exchange(1) = d.keptLength;
                break;
            case 70:
                if (!d.picks.empty()) {
                    d.waitReply = d.picks.front().reply;
                    d.toolReals = {d.picks.front().x, d.picks.front().y};
                    d.picks.erase(d.picks.begin());
                }
                a.Exchange(3) = d.waitReply;
                break;
            case 72:
                for (std::int32_t i = 1; i <= a.Exchange(2) && static_cast<std::size_t>(i) <= d.toolIntegers.size();
                     ++i)
                    a.Word(i) = d.toolIntegers[static_cast<std::size_t>(i - 1)];
                for (std::int32_t i = 1; i <= a.Exchange(4) && static_cast<std::size_t>(i) <= d.toolReals.size(); ++i)
                    a.SetRealWord(80 + i, d.toolReals[static_cast<std::size_t>(i - 1)]);
                break;
            case 74:
                for (int i = 0; i < 4; ++i) a.SetRealExchange(2 + i, d.extent[static_cast<std::size_t>(i)]);
                break;
            default:
                break;
        }
        c.answer = a.Exchange(1);
    }
    if (functionCode == 2 && !(a.Word(1) == 0)) a.status = d.pictureStatus;
    d.calls.push_back(std::move(c));
}

// Installs the recording device for a driver type and forgets earlier calls.
inline void InstallRecorder(std::int32_t type) { graphics::kernel::InstallDriverEntry(type, &RecordingEntry); }

}  // namespace kalbro::testing_support
