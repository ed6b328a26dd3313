// The hidden display and picking: the count message, the painter's order of the store, the
// refusals between the two switches, the empty store, and the plain locator pick.
#include <algorithm>
#include <numeric>
#include <random>
#include <sstream>

#include "drawing_fixture.h"
#include "graphics/drawing/depth_store.h"

namespace kalbro::graphics::drawing {
namespace {

std::vector<std::int32_t> StableOrder(const std::vector<std::int32_t>& keys) {
    std::vector<std::int32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    return order;
}

TEST(DepthOrder, IsTheStableSortByKey) {
    std::mt19937 random(7);
    std::vector<std::int32_t> many(2000);
    for (std::int32_t& key : many) key = static_cast<std::int32_t>(random() % 50) * 200000;  // many ties
    std::vector<std::int32_t> wide(500);
    for (std::int32_t& key : wide) key = static_cast<std::int32_t>(random() % (kDepthRange + 1));
    const std::vector<std::vector<std::int32_t>> cases{
        {}, {5}, {3, 1, 2}, {7, 7, 1, 7, 0}, {kDepthRange, 0, kDepthRange, 16, 15, 256}, many, wide};
    for (const std::vector<std::int32_t>& keys : cases)
        EXPECT_EQ(SortedOrder(keys), StableOrder(keys)) << keys.size() << " keys";
}

// The x of each recorded move, in order.
std::vector<float> MoveXs() {
    std::vector<float> xs;
    for (const std::string& line : Strokes()) {
        if (line.rfind("move", 0) != 0) continue;
        std::istringstream in(line.substr(5));
        float x = 0;
        in >> x;
        xs.push_back(x);
    }
    return xs;
}

TEST_F(DrawingTest, HiddenDisplayCountsAndDrawsInPainterOrder) {
    // A graph display has no view rotation: the depth is the z given.
    Begin("GRAPH");
    std::int32_t status = 0;
    DWSHID("ON", 1.0F, status);
    ASSERT_EQ(status, 0);
    Recorder().calls.clear();
    // Lines at depths 5, 1, 9, 1 and a polygon at depth 3; x tells them apart.
    const std::array<float, 5> depth{5, 1, 9, 1, 3};
    for (int i = 0; i < 4; ++i) {
        const float x = 1.0F + static_cast<float>(i);
        const std::array<float, 2> lx{x, x}, ly{2, 4},
            lz{depth[static_cast<std::size_t>(i)], depth[static_cast<std::size_t>(i)]};
        DWDLIN(i + 1, lx, ly, lz, 0, status);
        ASSERT_EQ(status, 0);
    }
    const std::array<float, 3> px{5, 6, 5}, py{1, 1, 2}, pz{3, 3, 3};
    DWDPOL(5, -1, 3, px, py, pz, 0, 1, status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(Strokes().empty()) << "stored, not drawn";
    DWBHID();
    EXPECT_TRUE(Messages::Has("Hidden display created using      5 polygons")) << Messages::Text();
    // Ascending depth, ties in the order of storing: x 2 (depth 1), 4 (1), 5 (3), 1 (5), 3 (9).
    const std::vector<float> xs = MoveXs();
    ASSERT_GE(xs.size(), 5U);
    std::vector<float> order;
    for (float x : xs)
        if (order.empty() || order.back() != x) order.push_back(x);
    ASSERT_EQ(order.size(), 5U);
    // The device coordinates grow with x: compare ranks.
    std::vector<float> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> ranks;
    for (float x : order)
        ranks.push_back(static_cast<int>(std::find(sorted.begin(), sorted.end(), x) - sorted.begin()));
    EXPECT_EQ(ranks, (std::vector<int>{1, 3, 4, 0, 2}));
    EXPECT_EQ(Module().hiddenPick.store.count, 0) << "the store is freed";
    DWSHID("OFF", 1.0F, status);
    End();
}

TEST_F(DrawingTest, TheHiddenDisplayEndsWithItsDrawing) {
    // As the result and superelement displays use it: on, the model, DWBHID, and no switching off.
    Begin("3D");
    std::int32_t status = 0;
    DWSHID("ON", 1.0F, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(Module().colours[2].name, "SHADE-1");
    const std::array<float, 3> px{1, 2, 1}, py{1, 1, 2}, pz{1, 1, 1};
    DWDPOL(5, -1, 3, px, py, pz, 0, 1, status);
    DWBHID();
    EXPECT_EQ(Module().colours[2].name, "RED") << "the default colours again";
    // The legend box and a line after it reach the device, not the store.
    Recorder().calls.clear();
    const std::array<float, 4> bx{6, 9, 9, 6}, by{8, 8, 9, 9}, bz{9, 9, 9, 9};
    DWDPOL(0, 0, 4, bx, by, bz, 0, 1, status);
    const std::array<float, 2> x{1, 2}, y{1, 2}, z{1, 2};
    DWDLIN(9, x, y, z, 0, status);
    EXPECT_EQ(Module().hiddenPick.store.count, 0);
    EXPECT_GE(Strokes().size(), 6U) << "four edges of the box and the line";
    // The next display may pick, and a second DWBHID draws nothing more.
    Messages::Clear();
    DWBHID();
    EXPECT_FALSE(Messages::Has("Hidden display created using")) << Messages::Text();
    DWSPCK("ON", status);
    EXPECT_EQ(status, 0) << Messages::Text();
    DWSPCK("OFF", status);
    End();
}

TEST_F(DrawingTest, AnEmptyStoreGivesNoPolygons) {
    Begin("3D");
    std::int32_t status = 0;
    DWSHID("ON", 0.5F, status);
    Recorder().calls.clear();
    DWBHID();
    EXPECT_TRUE(Messages::Has("Hidden display created using      0 polygons")) << Messages::Text();
    EXPECT_TRUE(Strokes().empty());
    DWSHID("OFF", 1.0F, status);
    End();
}

TEST_F(DrawingTest, HiddenDisplayAndPickingExcludeEachOther) {
    Begin("3D");
    std::int32_t status = 0;
    DWSPCK("ON", status);
    ASSERT_EQ(status, 0);
    DWSHID("ON", 1.0F, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Messages::Has("Hidden display cannot be used when interactive"));
    EXPECT_TRUE(Messages::Has("picking in the graphics display is enabled."));
    EXPECT_EQ(Module().hiddenPick.hidden, 0) << "nothing changed";
    EXPECT_TRUE(Module().hiddenPick.reserve1.empty());
    DWSPCK("OFF", status);
    DWSHID("ON", 1.0F, status);
    ASSERT_EQ(status, 0);
    Messages::Clear();
    DWSPCK("ON", status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Messages::Has("cannot be used when hidden display is enabled."));
    EXPECT_EQ(Module().hiddenPick.pick, 0);
    DWSHID("OFF", 1.0F, status);
    End();
}

TEST_F(DrawingTest, PickingRecordsTheStoreAsAPickPicture) {
    Begin("3D");
    std::int32_t status = 0;
    DWSPCK("ON", status);
    ASSERT_EQ(status, 0);
    const std::array<float, 2> x{1, 2}, y{1, 2}, z{1, 2};
    DWDLIN(7, x, y, z, 0, status);
    const std::array<float, 3> px{1, 2, 1}, py{1, 1, 2}, pz{1, 1, 1};
    DWDPOL(8, -1, 3, px, py, pz, 0, 1, status);
    ASSERT_EQ(Module().hiddenPick.store.count, 2);
    // With picking, each record carries its identity as the last word (a line's after its width).
    const DepthStore& store = Module().hiddenPick.store;
    EXPECT_EQ(store.words[static_cast<std::size_t>(store.addresses[0]) + 7], 0.0F);
    EXPECT_EQ(store.words[static_cast<std::size_t>(store.addresses[0]) + 8], 7.0F);
    EXPECT_EQ(store.words.back(), 8.0F);
    EXPECT_TRUE(Strokes().empty());
    DWBPCK();
    EXPECT_TRUE(Module().hiddenPick.pickPicture);
    EXPECT_EQ(Module().hiddenPick.store.count, 0);
    EXPECT_FALSE(Strokes().empty()) << "the records are drawn into the pick picture";
    DWSPCK("OFF", status);
    End();
}

TEST_F(DrawingTest, AfterThePickPictureTheDisplayDrawsAtOnce) {
    Begin("3D");
    std::int32_t status = 0;
    DWSPCK("ON", status);
    ASSERT_EQ(status, 0);
    const std::array<float, 3> px{1, 2, 1}, py{1, 1, 2}, pz{1, 1, 1};
    DWDPOL(8, -1, 3, px, py, pz, 0, 1, status);
    DWBPCK();
    ASSERT_TRUE(Module().hiddenPick.pickPicture);
    // The legend box and a line drawn after it reach the device, not the store.
    Recorder().calls.clear();
    const std::array<float, 4> bx{6, 9, 9, 6}, by{8, 8, 9, 9}, bz{9, 9, 9, 9};
    DWDPOL(0, 0, 4, bx, by, bz, 0, 1, status);
    ASSERT_EQ(status, 0);
    const std::array<float, 2> x{1, 2}, y{1, 2}, z{1, 2};
    DWDLIN(9, x, y, z, 0, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(Module().hiddenPick.store.count, 0);
    EXPECT_GE(Strokes().size(), 6U) << "four edges of the box and the line";
    // The picture made, the hidden display may be switched on for the next drawing.
    Messages::Clear();
    DWSHID("ON", 1.0F, status);
    EXPECT_EQ(status, 0) << Messages::Text();
    DWSHID("OFF", 1.0F, status);
    End();
}

TEST_F(DrawingTest, PickOfNoObjectTypeIsAPlainLocator) {
    Begin("3D");
    struct Case {
        std::int32_t reply;
        float x, y;
        std::int32_t status;
    };
    // The second request is cancelled: -1 and the point of the first stays.
    const Case cases[] = {{1, 0.25F, 0.625F, 0}, {-1, 0.9F, 0.1F, -1}, {1, 0.5F, 0.75F, 0}};
    float x = 0, y = 0;
    for (const Case& c : cases) {
        Recorder().waitReply = c.reply;
        Recorder().toolReals = {c.x, c.y};
        std::int32_t identity = 99, status = 99;
        const float beforeX = x;
        DWGPCK("None", identity, x, y, status);
        EXPECT_EQ(status, c.status) << c.x;
        EXPECT_EQ(identity, 0);
        if (c.status == 0) {
            EXPECT_FLOAT_EQ(x, c.x);
            EXPECT_FLOAT_EQ(y, c.y);
        } else {
            EXPECT_FLOAT_EQ(x, beforeX);
        }
    }
    std::int32_t identity = 0, status = 0;
    DWGPCK("ISLAND", identity, x, y, status);
    EXPECT_NE(status, 0);
    EXPECT_TRUE(Messages::Has("Error in DWGPCK :")) << Messages::Text();
    Messages::Clear();
    DWGPCK(" ", identity, x, y, status);
    EXPECT_TRUE(Messages::Has("OBJECT type not specified.")) << Messages::Text();
    End();
}

}  // namespace
}  // namespace kalbro::graphics::drawing
