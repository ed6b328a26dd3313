// A second "INIT" of the session records on a model that has them is refused and changes
// nothing: the number of session records and the values of the last one stay as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "settings_test_support.h"
#include "support/text_handling.h"

namespace kalbro::database {
namespace {

using testing::MessageSink;

struct Session {
    std::int32_t records = 0, dbv = 0;
    std::string app, ver, title;
};

Session Last() {
    Session s;
    std::int32_t adm = 0, field = 0, kind = 0, st = 0;
    DSIDNM("ADM", adm, field, kind, st);
    EXPECT_EQ(st, 0);
    DSNREC(adm, s.records);
    s.app.assign(16, ' ');
    s.ver.assign(16, ' ');
    s.title.assign(72, ' ');
    DACADM("LAST", s.app, s.ver, s.dbv, s.title, st);
    EXPECT_EQ(st, 0);
    return s;
}

TEST(SessionRecords, SecondInitChangesNothing) {
    testing::TempDir dir;
    testing::InstallFakes();
    testing::NewSettingsModel();
    MessageSink::Clear();
    const Session before = Last();
    ASSERT_GE(before.records, 1);
    std::string app = support::PadBlank("OTHER", 16), ver = support::PadBlank("9.9", 16),
                title = support::PadBlank("Another title", 72);
    std::int32_t dbv = 12345, st = 0;
    DACADM("INIT", app, ver, dbv, title, st);
    EXPECT_EQ(st, -2);
    const Session after = Last();
    EXPECT_EQ(after.records, before.records);
    EXPECT_EQ(after.app, before.app);
    EXPECT_EQ(after.ver, before.ver);
    EXPECT_EQ(after.dbv, before.dbv);
    EXPECT_EQ(after.title, before.title);
    EXPECT_NE(support::TrimBlankRight(after.app), "OTHER");
    DSDBFS(0, 0, st);
}

}  // namespace
}  // namespace kalbro::database
