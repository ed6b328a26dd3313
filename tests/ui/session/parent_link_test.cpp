/*
 * Runs the link to a parent program without a network, through four loopback functions installed
 * as its transport. Bytes queued in g_inbound are what the link receives, and g_outbound collects
 * what it sends. The fixture fills in the entry "Parent" and opens it, so its tests start with an
 * open channel. A test queues the parent's records, with their values or text bytes behind them,
 * in the order the link reads them, makes the call and then decodes the 40-byte records that were
 * sent. The last test has no fixture and covers the link when no channel opens.
 */
#include <string>
#include <unistd.h>
#include "ui/session/parent_link.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "support/messages/message_status.h"
#include "ui/buffers/data_buffer.h"
#include "ui_test_helpers.h"

namespace kalbro::ui {
namespace {

// Loopback transport: what the program receives is queued by the test; what it sends is kept.
std::deque<unsigned char> g_inbound;
std::vector<unsigned char> g_outbound;
int g_shortBy = 0;  // the next value transfer moves this many items less

// Bytes per item: 1 for 'b', 8 for 'd' and 4 for other kinds. The transport counts items while the
// two queues hold bytes.
int ItemSize(char kind) { return kind == 'b' ? 1 : kind == 'd' ? 8 : 4; }

// A positive address gives channel 7, and 0 means no channel, the value LoopClose leaves too.
void LoopOpen(const std::string&, std::int32_t address, std::int32_t& channel) { channel = address > 0 ? 7 : 0; }

int LoopSend(char kind, std::int32_t, const void* items, int count, int& moved) {
    const auto* b = static_cast<const unsigned char*>(items);
    g_outbound.insert(g_outbound.end(), b, b + count * ItemSize(kind));
    moved = count;
    return moved;
}

int LoopReceive(char kind, std::int32_t, void* room, int count, int& moved) {
    int want = count;
    // Records travel as kind 'b' and so stay whole; the first transfer of values is cut, once.
    // With three values asked for and g_shortBy at 2, one is delivered and 8 bytes remain in the
    // queue.
    if (kind != 'b' && g_shortBy > 0) {
        want = count - g_shortBy;
        g_shortBy = 0;
    }
    const int size = ItemSize(kind);
    // The division keeps only whole items, and an empty queue moves 0.
    moved = std::min<int>(want, static_cast<int>(g_inbound.size()) / size);
    auto* out = static_cast<unsigned char*>(room);
    for (int i = 0; i < moved * size; ++i) {
        out[i] = g_inbound.front();
        g_inbound.pop_front();
    }
    return moved;
}

void LoopClose(std::int32_t& id) { id = 0; }

void Queue(int event, int value, const char* key = nullptr) {
    EventRecord r{event, value, {}};
    if (key != nullptr) std::memcpy(r.key.data(), key, std::min<std::size_t>(std::strlen(key), 32));
    auto bytes = EncodeRecord(r);
    // EncodeRecord puts a zero at the key's last byte. For a key of 32 characters or more the raw
    // characters are copied over bytes 8 to 39 again, so that the link receives a key without a
    // terminator.
    if (key != nullptr && std::strlen(key) >= 32) std::memcpy(bytes.data() + 8, key, 32);
    g_inbound.insert(g_inbound.end(), bytes.begin(), bytes.end());
}

// Copies the values as they lie in memory, so the size of T must be the item size the link asks
// for.
template <typename T>
void QueueValues(const std::vector<T>& v) {
    const auto* b = reinterpret_cast<const unsigned char*>(v.data());
    g_inbound.insert(g_inbound.end(), b, b + v.size() * sizeof(T));
}

// The closing zero counts in the announced length: "DEFINE VALS" has 11 characters and is
// announced by a 109 record with value 12.
void QueueBytes(const std::string& s) {
    g_inbound.insert(g_inbound.end(), s.begin(), s.end());
    g_inbound.push_back(0);
}

// Steps through the output 40 bytes at a time, which is right only if the link sent nothing but
// records. An incomplete record at the end is ignored.
std::vector<EventRecord> SentRecords() {
    std::vector<EventRecord> out;
    for (std::size_t at = 0; at + kRecordBytes <= g_outbound.size(); at += kRecordBytes)
        out.push_back(DecodeRecord(g_outbound.data() + at));
    return out;
}

class ParentLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ResetUi();
        ParentLinkReset();
        support::MSGSTZ();
        g_inbound.clear();
        g_outbound.clear();
        g_shortBy = 0;
        // The transport has to be in place before PrTlkOpen, which gets its channel from it.
        // Address 5 is positive, so LoopOpen gives channel 7 and the entry is open.
        PrNetSetTransport(PrNetTransport{&LoopOpen, &LoopSend, &LoopReceive, &LoopClose});
        dir = testing::TempDir();
        PrTlkSet("Parent");
        PrTlkSetInt("net-address", 5);
        PrTlkSetText("parent-node", "  host  ");
        PrTlkSetText("password", "s3cret");
        PrTlkSetText("debug-file", (dir + "/5.dbg").c_str());
        PrTlkOpen();
        ASSERT_EQ(PrTlkIsOpen(), 1);
    }
    void TearDown() override { ParentLinkReset(); }
    std::string dir;
};

TEST_F(ParentLinkTest, RecordIsFortyBytesLittleEndianWithAKeyCutAt31) {
    EventRecord r{108, 3, {}};
    std::string key(40, 'K');
    // Fills the key without a terminator. The event lies at byte 0, the value at 4 and the key at
    // 8, so the key's last byte is 8 + 31 = 39, where encoding must leave a zero.
    std::memcpy(r.key.data(), key.data(), 32);
    auto bytes = EncodeRecord(r);
    EXPECT_EQ(bytes[0], 108);
    EXPECT_EQ(bytes[4], 3);
    EXPECT_EQ(bytes[8 + 31], 0);
    unsigned char raw[kRecordBytes];
    std::memset(raw, 'K', sizeof raw);
    EventRecord back = DecodeRecord(raw);
    // Building the string from the array is possible because decoding ends the key with a zero
    // too.
    EXPECT_EQ(std::string(back.key.data()), std::string(31, 'K'));
}

TEST_F(ParentLinkTest, CommandArrivesWithItsEntriesAndIsAcknowledged) {
    // A 107 record announces one text, whose 109 record gives the byte count; 102 announces two
    // integers, and 201 ends the exchange. The text becomes the command and "Numbers" goes to the
    // data buffers.
    Queue(107, 1, "Commandtext");
    Queue(109, 12);
    QueueBytes("DEFINE VALS");
    Queue(102, 2, "Numbers");
    QueueValues(std::vector<std::int32_t>{4, 9});
    Queue(201, 0);
    auto command = PrTlkReceiveCommand("# ");
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(*command, "DEFINE VALS");
    int count = 0;
    std::vector<std::int32_t> values;
    BfGetIvc("Numbers", 0, 0, count, values);
    EXPECT_EQ(values, (std::vector<std::int32_t>{4, 9}));
    std::vector<EventRecord> acks = SentRecords();
    // One {0,0} per record, {0,12} for the text bytes, {0,2} for the two values.
    ASSERT_EQ(acks.size(), 6u);
    EXPECT_EQ(acks[1].value, 0);
    EXPECT_EQ(acks[2].value, 12);
    EXPECT_EQ(acks[4].value, 2);
    for (const EventRecord& a : acks) EXPECT_EQ(a.event, 0);
}

TEST_F(ParentLinkTest, ShortTransferIsAnsweredWithTheCountReceived) {
    Queue(102, 3, "V");
    QueueValues(std::vector<std::int32_t>{1, 2, 3});
    Queue(201, 0);
    g_shortBy = 2;
    PrTlkReceiveEvent(201);
    std::vector<EventRecord> sent = SentRecords();
    ASSERT_GE(sent.size(), 2u);
    // The first answer accepts the 102 record. The second has event 1 instead of 0 and carries the
    // count that arrived, 3 - 2 = 1, and the incomplete entry is not stored.
    EXPECT_EQ(sent[1].event, 1);
    EXPECT_EQ(sent[1].value, 1);
    EXPECT_EQ(BfGetCount("V"), 0);
}

TEST_F(ParentLinkTest, OverLimitAnnouncementIsRefusedWithoutAllocation) {
    // No values are queued behind this record, as the link has to refuse it on the count alone and
    // set status -10.
    Queue(102, kMaxAnnouncedValues + 1, "HUGE");
    Queue(201, 0);
    ::testing::internal::CaptureStdout();
    PrTlkReceiveEvent(201);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(support::CuStatusValue(), -10);
    EXPECT_EQ(BfGetCount("HUGE"), 0);
}

TEST_F(ParentLinkTest, EntriesAreSentWithAbsentTextsAndTheEvent) {
    BfPutTxt("Prompt", std::string("# "));
    const BfText texts[] = {std::string("a"), BfText{}};
    BfPutTvc("List", 2, texts);
    // Put and deleted again before the send, so it must add no record: the six expected below
    // belong to "Prompt", "List" and the event.
    BfPutInt("Empty", 1);
    BfDelete("Empty");
    // The parent's acknowledgements, in order.
    Queue(0, 0);  // Prompt header
    Queue(0, 0);  // its 109 record
    Queue(0, 3);  // its bytes "# " + zero
    Queue(0, 0);  // List header
    Queue(0, 0);  // 109 for "a"
    Queue(0, 2);  // bytes
    Queue(0, 0);  // 109 with value 0 for the absent text
    Queue(0, 0);  // the event record
    EXPECT_EQ(PrTlkSendEvent(0, 1), 1);
    std::vector<EventRecord> sent;
    // Text bytes lie between the records here, so a fixed step would lose its place. After a 109
    // record with value 3 the walk skips 3 more bytes; a value of 0 has none behind it.
    for (std::size_t at = 0; at + kRecordBytes <= g_outbound.size();) {
        EventRecord r = DecodeRecord(g_outbound.data() + at);
        sent.push_back(r);
        at += kRecordBytes;
        if (r.event == 109 && r.value > 0) at += static_cast<std::size_t>(r.value);
    }
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].event, 107);
    EXPECT_STREQ(sent[0].key.data(), "Prompt");
    EXPECT_EQ(sent[1].value, 3);
    EXPECT_EQ(sent[2].event, 108);
    EXPECT_EQ(sent[4].event, 109);
    EXPECT_EQ(sent[4].value, 0);
    EXPECT_EQ(sent[5].event, 0);
}

TEST_F(ParentLinkTest, DebugLogFormatsAndNoPassword) {
    Queue(201, 0);
    PrTlkReceiveEvent(201);
    PrTlkSetText("debug-file", "");  // closes the log
    std::string log = testing::ReadFile(dir + "/5.dbg");
    EXPECT_NE(log.find("PrTlkReceiveEvent start\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Received:      201 with        0 values and no key\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Sending:         0 with        0 values and no key\n"), std::string::npos) << log;
    EXPECT_NE(log.find("PrTlkReceiveEvent exit\n"), std::string::npos);
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
    EXPECT_EQ(PrTlkSelected()->parentNode, "host");
}

TEST_F(ParentLinkTest, AttributesByAbbreviationAndEntryLifecycle) {
    // "p" reaches the first argument although "parent-node" and "password" begin with the same
    // letter. Adding the same argument twice keeps one copy.
    PrTlkSetText("p", "kalbro");
    PrTlkSetText("ARG-ADD", "-L");
    PrTlkSetText("ARG-ADD", "-L");
    EXPECT_EQ(PrTlkSelected()->arguments, (std::vector<std::string>{"kalbro", "-L"}));
    PrTlkSetInt("call", 0);
    EXPECT_EQ(PrTlkIsOpen(), 0);
    // Entry names match in any letter case, so this selects the existing entry and adds none.
    PrTlkSet("PARENT");
    EXPECT_EQ(ParentLink().entries.size(), 1u);
    PrTlkClose();
    PrTlkDelete("Parent");
    EXPECT_EQ(PrTlkSelected(), nullptr);
    // With no entry selected the send returns 0 and sets status -9.
    EXPECT_EQ(PrTlkSendEvent(0, 0), 0);
    EXPECT_EQ(support::CuStatusValue(), -9);
}

TEST(ParentLinkStub, ReadsStandardInputWhenNoChannelOpens) {
    testing::ResetUi();
    ParentLinkReset();
    PrTlkSet("Parent");
    PrTlkSetInt("net-address", 5);
    PrTlkOpen();
    EXPECT_EQ(PrTlkIsOpen(), 0);
    // Without a channel the call returns the requested event at once, with nothing received.
    EXPECT_EQ(PrTlkReceiveEvent(999), 999);
    std::string path = testing::TempDir() + "/in_" + std::to_string(::getpid()) + ".txt";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("EXIT\n", f);
    std::fclose(f);
    ParentLink().input = std::fopen(path.c_str(), "r");
    ::testing::internal::CaptureStdout();
    auto line = PrTlkReceiveCommand("# ");
    auto end = PrTlkReceiveCommand("# ");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "# # ");
    std::fclose(ParentLink().input);
    ParentLink().input = nullptr;
    // A line keeps its newline, and the end of input gives an empty text. The "?" would show up if
    // no value came back at all.
    EXPECT_EQ(line.value_or("?"), "EXIT\n");
    EXPECT_EQ(end.value_or("?"), "");
    ParentLinkReset();
}

}  // namespace
}  // namespace kalbro::ui
