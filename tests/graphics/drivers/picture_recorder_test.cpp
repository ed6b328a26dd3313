// The picture recorder through its entry: coordinates left out when they repeat (0x100, 0x700),
// the coordinate memory restarting at a picture, a request larger than the room left going on in
// the next area, and a decoder of the test's own giving back the requests from the stored words;
// and the scale of the hidden-line store.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "driver_harness.h"
#include "files/byte_stream.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/drivers/hidden_line_scale.h"
#include "graphics/drivers/picture_recorder.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/request_dispatch.h"

namespace kalbro::graphics::drivers {
namespace {

using testing::Driver;
using testing::W;

using Request = std::vector<std::int32_t>;

// Back from the stored words to the requests: coordinate requests with bits 0x100 to 0x400 get
// their left-out coordinates from the ones before; the other classes have the lengths the
// protocol gives them (those this test sends).
std::vector<Request> Decode(const std::vector<std::int32_t>& words) {
    std::vector<Request> out;
    std::int32_t last[3] = {W(0.0f).word, W(0.0f).word, W(0.0f).word};
    std::size_t at = 0;
    while (at < words.size()) {
        const std::int32_t first = words[at++];
        const std::int32_t cls = first & 15, function = (first >> 4) & 15;
        Request r;
        if (cls == 5) {
            r.push_back(first & 0xFF);
            for (int i = 0; i < 3; ++i) {
                if ((first & (0x100 << i)) == 0) {
                    EXPECT_LT(at, words.size());
                    if (at < words.size()) last[i] = words[at++];
                }
                r.push_back(last[i]);
            }
        } else {
            r.push_back(first);
            const std::size_t n = cls == 11 && function == 0 ? 1 : 0;
            for (std::size_t i = 0; i < n && at < words.size(); ++i) r.push_back(words[at++]);
        }
        if (cls == 1) last[0] = last[1] = last[2] = W(0.0f).word;
        out.push_back(r);
    }
    return out;
}

class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        block_ = files::CioAlloc(4 * 200);
        ASSERT_NE(block_, 0);
        d_.Inquiry(0);
    }
    void TearDown() override { files::CioFree(block_); }
    // A target area of `length` words from `base`, none of them used yet.
    void Area(std::int32_t base, std::int32_t length) {
        d_.Inquiry(2, {0, length, 0, 1, static_cast<std::int32_t>(block_), base});
    }
    std::vector<std::int32_t> Stored(std::int32_t from, std::int32_t n) {
        std::vector<std::int32_t> words(static_cast<std::size_t>(n));
        EXPECT_EQ(files::CioCopyWords(block_, from, words, n, 0), 0);
        return words;
    }
    std::int32_t Used() { return d_.Inquiry(5).Exchange(1); }
    void Point(float x, float y, float z) { d_.Request(5, 1, 0, {x, y, z}); }

    std::int64_t block_ = 0;
    std::int32_t next_ = 6;
    Driver d_{&RECDRV, "unused.rec", {}, false};
};

TEST_F(Recording, RepeatedCoordinatesAreLeftOut) {
    Area(1, 100);
    EXPECT_EQ(d_.Inquiry(0).Exchange(4), 1);
    Area(1, 100);
    d_.Begin();
    Point(0.0f, 2.0f, 0.0f);  // compared with 0, 0, 0 after the picture begins
    Point(1.0f, 2.0f, 3.0f);
    Point(1.0f, 5.0f, 6.0f);
    Point(1.0f, 5.0f, 6.0f);
    d_.Begin();
    const std::int32_t move = kernel::RequestWord(5, 1, 0);
    const std::vector<std::int32_t> want = {move | 0x500, W(2.0f).word, move | 0x200, W(1.0f).word, W(3.0f).word,
                                            move | 0x100, W(5.0f).word, W(6.0f).word, move | 0x700};
    ASSERT_EQ(Used(), static_cast<std::int32_t>(want.size()));
    EXPECT_EQ(Stored(1, Used()), want);
}

// Seven requests into areas of 5 words: each full area answers status 1, and the words go on in
// the next area with none lost or repeated.
TEST_F(Recording, ARequestLargerThanTheRoomLeftGoesOnInTheNextArea) {
    std::vector<Request> sent;
    const auto send = [&](const Request& r) {
        std::vector<std::int32_t> rest(r.begin() + 1, r.end());
        d_.RawRequest(r[0], rest);
        int areas = 0;
        while (kernel::Requests().status == 1 && areas++ < 10) {
            Area(next_, 5);
            next_ += 5;
            d_.RawRequest(r[0], rest);
        }
    };
    Area(1, 5);
    next_ = 6;
    const std::int32_t move = kernel::RequestWord(5, 1, 0), draw = kernel::RequestWord(5, 3, 0);
    const std::vector<Request> requests = {{move, W(0.1f).word, W(0.2f).word, W(0.0f).word},
                                           {kernel::RequestWord(11, 0, 0), 3},
                                           {draw, W(0.4f).word, W(0.2f).word, W(0.0f).word},
                                           {draw, W(0.4f).word, W(0.7f).word, W(0.0f).word},
                                           {kernel::RequestWord(8, 1, 4)},
                                           {draw, W(0.1f).word, W(0.7f).word, W(0.5f).word},
                                           {draw, W(0.1f).word, W(0.2f).word, W(0.5f).word}};
    for (const Request& r : requests) send(r);
    d_.Begin();  // the staged words reach the block
    const std::int32_t total = next_ - 5 - 1 + Used();
    const std::vector<Request> back = Decode(Stored(1, total));
    ASSERT_EQ(back.size(), requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(back[i], requests[i]) << i;
}

TEST_F(Recording, NothingIsRecordedWithoutAnArea) {
    const std::int32_t before = Used();
    Point(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(kernel::Requests().status, 0);
    EXPECT_EQ(Used(), before);
    InstallDriverEntries();
    EXPECT_EQ(kernel::DriverEntryOf(0), &RECDRV);
}

TEST(HiddenLineScale, ScalesAndOffsets) {
    struct Case {
        float extent, centre, scale, offset;
    };
    const Case cases[] = {{1.0f, 0.5f, 1000.0f, 0.0f}, {2.0f, 0.0f, 500.0f, 500.0f}};
    for (const Case& c : cases) {
        kernel::TransformState& t = kernel::Transform();
        t.windowSize = {c.extent, c.extent, c.extent};
        t.windowCentre = {c.centre, c.centre, c.centre};
        t.viewportSize = {1.0f, 1.0f, 1.0f};
        t.viewportCentre = {0.5f, 0.5f, 0.5f};
        GWVSCL();
        const HiddenLineScale& s = HiddenLineScales();
        for (const float v : {s.xScale, s.yScale, s.zScale}) EXPECT_FLOAT_EQ(v, c.scale);
        for (const float v : {s.xOffset, s.yOffset, s.zOffset}) EXPECT_FLOAT_EQ(v, c.offset);
    }
}

}  // namespace
}  // namespace kalbro::graphics::drivers
