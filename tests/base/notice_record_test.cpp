// The record of the day's notices: its file, read back after a restart, and
// where it lives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/notice_record.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace orbicula {
namespace {

TEST(NoticeRecord, TextAndBack) {
  const NoticeRecord record{{Year{1995}, Month{3}, Day{31}}, {"event", "phase 0"}};
  // The date is zero-padded to ten characters, and every line, the last included, ends in CRLF.
  EXPECT_EQ(NoticeRecordText(record), "1995-03-31\r\nevent\r\nphase 0\r\n");
  EXPECT_EQ(ParseNoticeRecord(NoticeRecordText(record)), record);
  // Reading is looser than writing: a bare LF, or no line end after the last notice, is accepted,
  // and a date alone gives a record with no notices.
  EXPECT_EQ(ParseNoticeRecord("1753-01-01\n"), (NoticeRecord{{Year{1753}, Month{1}, Day{1}}, {}}));
  EXPECT_EQ(ParseNoticeRecord("2153-12-31\nevent"),
            (NoticeRecord{{Year{2153}, Month{12}, Day{31}}, {"event"}}));
}

TEST(NoticeRecord, ADamagedFileIsNoRecord) {
  // A bad date line discards the whole record, so the sound "event" line after "1995-3-31" or
  // "1995-03-31x" is not kept.
  for (const char* text : {"", "\r\n", "1995-3-31\r\nevent\r\n", "1995/03/31\r\n", "19950331\r\n", "x995-03-31\r\n",
                           "1995-03-31x\r\nevent\r\n", "\x01\xff\r\n"})
    EXPECT_EQ(ParseNoticeRecord(text), NoticeRecord{}) << text;
}

TEST(NoticeRecord, WrittenInAFolderOfItsOwn) {
  testing::TempDir dir;
  const std::string path = dir.File("state/orbicula/notified");
  // A file that does not exist yet reads as the same empty record as a damaged one.
  EXPECT_EQ(ReadNoticeRecord(path), NoticeRecord{});
  const NoticeRecord record{{Year{1995}, Month{3}, Day{26}}, {"event"}};
  // Nothing here creates state/orbicula first, so the write has to make the folders itself.
  ASSERT_TRUE(WriteNoticeRecord(path, record));
  EXPECT_EQ(ReadNoticeRecord(path), record);
  // A file where the folder should be: nothing written, nothing fails.
  std::ofstream(dir.File("blocked")) << "x";
  EXPECT_FALSE(WriteNoticeRecord(dir.File("blocked/orbicula/notified"), record));
  // NoticeRecordPath gives an empty path when neither variable is usable, so writing and reading
  // must both accept one.
  EXPECT_FALSE(WriteNoticeRecord("", record));
  EXPECT_EQ(ReadNoticeRecord(""), NoticeRecord{});
}

TEST(NoticeRecord, PathFollowsTheStateFolder) {
  // A null state or home stands for an unset variable.
  struct Case {
    const char* state;
    const char* home;
    const char* path;
  };
  const Case cases[] = {
      {"/s", "/h", "/s/orbicula/notified"},
      {nullptr, "/h", "/h/.local/state/orbicula/notified"},
      {"relative", "/h", "/h/.local/state/orbicula/notified"},  // not absolute: ignored
      {"", "/h", "/h/.local/state/orbicula/notified"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const Case& c : cases) {
    testing::ScopedEnv state("XDG_STATE_HOME", c.state);
    testing::ScopedEnv home("HOME", c.home);
    // Streaming a null char pointer is not allowed, hence the substitute text.
    EXPECT_EQ(NoticeRecordPath(), c.path) << (c.state ? c.state : "(unset)");
  }
}

}  // namespace
}  // namespace orbicula
