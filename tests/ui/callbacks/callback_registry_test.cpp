#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "support/messages/module_banners.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/messages/messages.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

std::string g_seen;
int g_calls = 0;

void DemoCallback(std::span<char> text, int& status) {
    ++g_calls;
    g_seen.assign(text.data(), text.size());
    status = 7;
}

void OtherCallback(std::span<char>, int& status) { status = 8; }

void TextOnly(std::span<char> text) {
    ++g_calls;
    g_seen.assign(text.data(), text.size());
}

void EnvCallback(char* text, int& status) {
    ++g_calls;
    g_seen = text != nullptr ? text : "(null)";
    if (text != nullptr && std::strlen(text) >= 2) text[0] = 'X';
    status = 3;
}

void TestBanner(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
                std::span<char> remarks, std::span<char> date) {
    support::BannerFill("KALBRO", "Postprocessor", "4.1-02", "Dec 31 2026", name, subtitle, version, update, remarks,
                        date);
}

class CallbackRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ResetUi();
        g_seen.clear();
        g_calls = 0;
    }
};

int LastStatus() {
    int v = -5;
    DPSTAT(1, v);
    return v;
}

TEST_F(CallbackRegistryTest, KindOneRoutineIsCalledByNameInAnyCase) {
    AIRGCB(1, support::CallbackTextStatus{DemoCallback}, "KBDEMO    ");
    char text[] = "FILE+Acc  ";
    int status = 0;
    DPCALS("kbdemo", std::span<char>(text, 10), status);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_seen, "FILE+Acc  ");  // the caller's field with its full length
    EXPECT_EQ(status, 7);
    EXPECT_EQ(LastStatus(), 0);
}

TEST_F(CallbackRegistryTest, LookupIsCaseBlindOnlyForApplicationRoutines) {
    ASSERT_EQ(KxCbkInstall(support::CallbackTextStatus{DemoCallback}, "VERSION_0", 1), 0);
    ASSERT_EQ(KxCbkInstall(support::CallbackCText{EnvCallback}, "FileMenuCbk", 2), 0);
    EXPECT_FALSE(std::holds_alternative<std::monostate>(KxCbkFindRoutine("Version_0")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(KxCbkFindRoutine("FILEMENUCBK")));
    EXPECT_FALSE(std::holds_alternative<std::monostate>(KxCbkFindRoutine("FileMenuCbk")));
    EXPECT_EQ(KxCbkRoutineKind(KxCbkFindRoutine("FileMenuCbk")), 2);
    EXPECT_EQ(KxCbkRoutineKind(KxCbkFindRoutine("VERSION_0")), 1);
    EXPECT_EQ(KxCbkRoutineKind(std::monostate{}), 0);
    EXPECT_EQ(KxCbkRoutineKind(support::CallbackTextStatus{OtherCallback}), 0);
}

TEST_F(CallbackRegistryTest, LongNamesMatchOnTheirFirst95Characters) {
    std::string a(95, 'A');
    std::string registered = a + "TAIL_ONE";
    std::string asked = std::string(95, 'a') + "other";
    ASSERT_EQ(KxCbkInstall(support::CallbackTextStatus{DemoCallback}, registered.c_str(), 1), 0);
    EXPECT_FALSE(std::holds_alternative<std::monostate>(KxCbkFindRoutine(asked.c_str())));
    std::string differs = std::string(94, 'A') + "B" + "TAIL_ONE";
    EXPECT_TRUE(std::holds_alternative<std::monostate>(KxCbkFindRoutine(differs.c_str())));
}

TEST_F(CallbackRegistryTest, UnregisteredNameLeavesStatusAndSetsLastStatus) {
    char text[] = "X+Acc";
    int status = 42;
    DPCALS("NOSUCH", std::span<char>(text, 5), status);
    EXPECT_EQ(status, 42);
    EXPECT_EQ(LastStatus(), 1);
    DPCALT("NOSUCH", std::span<char>(text, 5));
    EXPECT_EQ(LastStatus(), 1);
    EXPECT_EQ(g_calls, 0);
}

TEST_F(CallbackRegistryTest, RegisteringTwiceReplacesTheRoutineAndKeepsTheEntry) {
    AIRGCB(1, support::CallbackTextStatus{DemoCallback}, "KBTWICE");
    AIRGCB(1, support::CallbackTextStatus{OtherCallback}, "kbtwice");
    int entries = 0;
    for (auto* e = support::TheCallbackRegistry().first.get(); e; e = e->next.get()) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(support::TheCallbackRegistry().first->name, "KBTWICE");
    char text[] = "A";
    int status = 0;
    DPCALS("KBTWICE", std::span<char>(text, 1), status);
    EXPECT_EQ(status, 8);
    EXPECT_EQ(KxCbkInstall(support::CallbackTextStatus{DemoCallback}, "", 1), 1);
    EXPECT_EQ(KxCbkInstall(support::CallbackTextStatus{DemoCallback}, nullptr, 1), 1);
}

TEST_F(CallbackRegistryTest, KindTwoGetsTrimmedCopyWrittenBack) {
    AIRGCB(2, support::CallbackCText{EnvCallback}, "ENVCBK");
    char text[] = "ab+Acc    ";
    int status = 0;
    DPCALS("ENVCBK", std::span<char>(text, 10), status);
    EXPECT_EQ(g_seen, "ab+Acc");
    EXPECT_EQ(std::string(text, 10), "Xb+Acc    ");
    EXPECT_EQ(status, 3);
    EXPECT_EQ(LastStatus(), 0);
}

TEST_F(CallbackRegistryTest, CallRoutineByNameFromTheEnvironment) {
    KxCbkInstall(support::CallbackTextStatus{DemoCallback}, "APPCBK", 1);
    KxCbkInstall(support::CallbackCText{EnvCallback}, "ENVCBK", 2);
    KxCbkInstall(support::CallbackText{TextOnly}, "TEXTONLY", 1);
    int status = 0;
    EXPECT_EQ(KxCbkCallRoutine("APPCBK", nullptr, status), 0);
    EXPECT_EQ(g_seen, " ");  // no action text: one blank
    char action[] = "Hlp+Acc";
    EXPECT_EQ(KxCbkCallRoutine("ENVCBK", action, status), 0);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(KxCbkCallRoutine("NONE", action, status), 1);
    g_calls = 0;
    // A text-only routine has no place for a status: a shape that does not fit is not called.
    EXPECT_EQ(KxCbkCallRoutine("TEXTONLY", action, status), 1);
    EXPECT_EQ(g_calls, 0);
}

TEST_F(CallbackRegistryTest, DpcaltCallsTextOnlyRoutines) {
    AIRGCB(1, support::CallbackText{TextOnly}, "KBREC");
    char text[] = "REC ";
    DPCALT("KBREC", std::span<char>(text, 4));
    EXPECT_EQ(g_seen, "REC ");
    EXPECT_EQ(LastStatus(), 0);
    // A kind-1 callback with status does not fit a text-only call.
    AIRGCB(1, support::CallbackTextStatus{DemoCallback}, "KBSTAT");
    g_calls = 0;
    DPCALT("KBSTAT", std::span<char>(text, 4));
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(LastStatus(), 1);
}

TEST_F(CallbackRegistryTest, GetvrsSelectsTheFieldByTheKeysFirstLetter) {
    AIRGCB(1, support::BannerRoutine{TestBanner}, "VERSION_0");
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {{"PROGRAM", "KALBRO"},   {"VERSION", "4.1-02"},      {"SUBTITLE", "Postprocessor"},
                 {"DATE", "31-DEC-2026"}, {"XYZ", "Error in GETVRS"}, {"program", "Error in GETVRS"}};
    for (const auto& c : cases) {
        std::array<char, 20> value{};
        GETVRS("Version_0", c.key, value);
        std::string v(value.data(), value.size());
        v.erase(v.find_last_not_of(' ') + 1);
        EXPECT_EQ(v, c.expected) << c.key;
    }
    std::array<char, 8> value{};
    GETVRS("NOBANNER", "PROGRAM", value);
    EXPECT_EQ(std::string(value.data(), value.size()), std::string(8, ' '));
    EXPECT_EQ(LastStatus(), 1);
}

TEST_F(CallbackRegistryTest, PaddedListConversions) {
    const char texts[] = "AB  C       ";
    auto list = KxStrListFromPadded(3, std::span<const char>(texts, 12), 4);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<std::string>{"AB", "C", " "}));
    EXPECT_FALSE(KxStrListFromPadded(0, std::span<const char>(texts, 12), 4));
    EXPECT_FALSE(KxStrListFromPadded(2, std::span<const char>(texts, 12), 0));

    std::vector<std::optional<std::string>> in = {"ABCDEF", std::nullopt, "XY"};
    std::array<char, 12> out{};
    EXPECT_EQ(KxStrListToPadded(3, in, 4, out), 1);
    EXPECT_EQ(std::string(out.data(), 12), "ABCD    XY  ");

    char trim[] = "abc  \t  ";
    KxStrTrimEnd(trim, 8);
    EXPECT_STREQ(trim, "abc");
}

TEST_F(CallbackRegistryTest, BuiltInRoutines) {
    char action[] = "Open+Acc";
    int status = -1;
    ::testing::internal::CaptureStdout();
    CBKMsgErr(action, status);
    EXPECT_EQ(status, 1);
    CBKMsgOK(action, status);
    EXPECT_EQ(status, 0);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Action text: Open+Acc\nAction text: Open+Acc\n");
    status = 0;
    CBKDumErr(action, status);
    EXPECT_EQ(status, 1);
}

void RecordRoutine(void* record, std::span<char> text) {
    *static_cast<std::string*>(record) = std::string(text.data(), text.size());
}

void TwoTexts(std::span<char> a, std::span<char> b, int& status, std::int32_t& value) {
    g_seen = std::string(a.data(), a.size()) + "|" + std::string(b.data(), b.size());
    status = 4;
    value = static_cast<std::int32_t>(a.size() + b.size());
}

TEST_F(CallbackRegistryTest, CallThroughRoutinesPassTextsWithTheirLengths) {
    std::string record;
    char text[] = "ABC  ";
    KxCallPtrStr(RecordRoutine, &record, std::span<char>(text, 5));
    EXPECT_EQ(record, "ABC  ");
    char a[] = "one";
    char b[] = "two22";
    int status = 0;
    std::int32_t value = 0;
    KxCallStr2(TwoTexts, std::span<char>(a, 3), std::span<char>(b, 5), status, value);
    EXPECT_EQ(g_seen, "one|two22");
    EXPECT_EQ(status, 4);
    EXPECT_EQ(value, 8);
}

}  // namespace
}  // namespace kalbro::ui
