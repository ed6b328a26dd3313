// Kept pictures on a screen-like recording device: a kind-4 device keeping its segments in a
// picture buffer of the test, and the words of a kept record.
#pragma once

#include <vector>

#include "graphics/kernel/picture_buffer.h"
#include "graphics/kernel/segment_store.h"
#include "kernel_fixture.h"

namespace kalbro::graphics::kernel {

class KeptPictures : public KernelTest {
protected:
    void OpenScreen(std::int32_t second = 0, std::int32_t flags = 0) {
        Open(0, 4, flags, second);
        Recorder().keptLength = -1;
        buffer_.assign(20000, 0);
        NITBUF(buffer_, static_cast<std::int32_t>(buffer_.size()));
        RETAIN(1);
        Recorder().calls.clear();
    }
    std::int32_t Position(std::int32_t id) const { return FindRecord(1, SegmentKey(1, id)); }
    std::int32_t& Word(std::int32_t id, std::int32_t i) {
        return buffer_[static_cast<std::size_t>(Position(id) + i - 2)];
    }
    // The code of a kept record as half-words, low half first.
    std::vector<std::int32_t> Code(std::int32_t id) {
        std::vector<std::int32_t> halves;
        for (std::int32_t i = 7; i <= Word(id, 1); ++i) {
            const auto w = static_cast<std::uint32_t>(Word(id, i));
            halves.push_back(static_cast<std::int32_t>(w & 0xFFFFu));
            halves.push_back(static_cast<std::int32_t>(w >> 16));
        }
        return halves;
    }
    // A segment with one line.
    void LineSegment(std::int32_t id, float x0, float y0, float x1, float y1) {
        BGNPIC(id);
        LINE(x0, y0, 0);
        LINE(x1, y1, 1);
        ENDPIC();
    }
    // Makes a kept segment the target of the requests on kept segments.
    void Target(std::int32_t id) {
        RequestArea& a = Requests();
        a.Exchange(1) = 0;
        a.Exchange(2) = 1;
        a.Exchange(3) = Position(id);
        a.Exchange(4) = Word(id, 1);
        GDVCMD(4, 68);
    }
    static void Emit(std::vector<std::int32_t> words) {
        RequestArea& a = Requests();
        std::copy(words.begin(), words.end(), a.words.begin());
        a.count = static_cast<std::int32_t>(words.size());
        GEMIT();
    }
    static std::int32_t Real(float v) { return std::bit_cast<std::int32_t>(v); }
    static int Replays() {
        int n = 0;
        for (const std::string& line : Lines())
            if (line == "req 29") ++n;
        return n;
    }

    std::vector<std::int32_t> buffer_;
};

}  // namespace kalbro::graphics::kernel
