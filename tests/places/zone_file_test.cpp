#include "places/zone_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "base/atomic_file.h"

#include "tests/support/full_disk.h"
#include "tests/support/temp_dir.h"

namespace orbicula {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Name holds a byte outside ASCII and ZoneText has letters after the zone, so a round trip shows
// that both go through unchanged. Region::Europe is stored as 6.
UserPlaceRecord Sample() {
  UserPlaceRecord p;
  p.Name = "K\xF6nigsberg am See";
  p.LatitudeDegrees = "54";
  p.LatitudeMinutes = "43";
  p.LongitudeDegrees = "20";
  p.LongitudeMinutes = "30";
  p.ZoneText = "+05.5abc";
  p.NorthSouth = "N";
  p.WestEast = "E";
  p.ListIndex = 283;
  p.Region = Region::Europe;
  return p;
}

void ExpectSame(const UserPlaceRecord& a, const UserPlaceRecord& b) {
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.LatitudeDegrees, b.LatitudeDegrees);
  EXPECT_EQ(a.LatitudeMinutes, b.LatitudeMinutes);
  EXPECT_EQ(a.LongitudeDegrees, b.LongitudeDegrees);
  EXPECT_EQ(a.LongitudeMinutes, b.LongitudeMinutes);
  EXPECT_EQ(a.ZoneText, b.ZoneText);
  EXPECT_EQ(a.NorthSouth, b.NorthSouth);
  EXPECT_EQ(a.WestEast, b.WestEast);
  EXPECT_EQ(a.ListIndex, b.ListIndex);
  EXPECT_EQ(a.Region, b.Region);
}

// dir must be declared before zone, whose initializer uses it. The file does not exist until a
// test writes it.
class ZoneFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path zone = dir / "ORBICULA.ZON";
};

TEST_F(ZoneFileTest, WritesTenCrLfLinesAndReadsThemBack) {
  ASSERT_TRUE(WriteZoneFile(Sample(), zone));
  EXPECT_EQ(ReadBytes(zone),
            "K\xF6nigsberg am See\r\n54\r\n43\r\n20\r\n30\r\n+05.5abc\r\nN\r\nE\r\n283\r\n6\r\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"ORBICULA.ZON"});
  std::optional<UserPlaceRecord> back = ReadZoneFile(zone);
  ASSERT_TRUE(back);
  ExpectSame(*back, Sample());

  // Writing again replaces the whole file and keeps its permissions.
  ::chmod(zone.c_str(), 0640);
  UserPlaceRecord other = Sample();
  other.Name = "X";
  // The writer puts out -1 as it stands, but the reader would turn it into 0, so this part
  // compares bytes and does not read back.
  other.ListIndex = -1;
  ASSERT_TRUE(WriteZoneFile(other, zone));
  EXPECT_EQ(ReadBytes(zone), "X\r\n54\r\n43\r\n20\r\n30\r\n+05.5abc\r\nN\r\nE\r\n-1\r\n6\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(zone.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"ORBICULA.ZON"});
}

TEST_F(ZoneFileTest, EmptyTextsKeepTheLineNumbers) {
  UserPlaceRecord p = Sample();
  p.LatitudeMinutes = "";
  p.ZoneText = "";
  ASSERT_TRUE(WriteZoneFile(p, zone));
  EXPECT_EQ(ReadBytes(zone), "K\xF6nigsberg am See\r\n54\r\n\r\n20\r\n30\r\n\r\nN\r\nE\r\n283\r\n6\r\n");
  std::optional<UserPlaceRecord> back = ReadZoneFile(zone);
  ASSERT_TRUE(back);
  ExpectSame(*back, p);
}

// A line break inside a value never reaches the file: it stays ten lines
// and every value reads back on its own line.
TEST_F(ZoneFileTest, ALineBreakInsideAValueIsWrittenAsASpace) {
  UserPlaceRecord p = Sample();
  p.Name = "Pl\r\nace\nX\rY";
  p.ZoneText = "+01.0\r\n";
  ASSERT_TRUE(WriteZoneFile(p, zone));
  const std::string bytes = ReadBytes(zone);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 10);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 10);
  std::optional<UserPlaceRecord> back = ReadZoneFile(zone);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Name, "Pl  ace X Y");
  EXPECT_EQ(back->ZoneText, "+01.0  ");
  EXPECT_EQ(back->LatitudeDegrees, "54");
  EXPECT_EQ(back->Region, Region::Europe);
}

TEST_F(ZoneFileTest, LineEndsOfEveryKind) {
  // The second text has no end after its last line, which counts all the same; the third mixes the
  // kinds within one file.
  for (const char* bytes : {"A\nB\nC\nD\nE\n+01.0\nN\nW\n3\n4\n", "A\rB\rC\rD\rE\r+01.0\rN\rW\r3\r4",
                            "A\r\nB\nC\rD\r\nE\n+01.0\rN\r\nW\n3\r4\r\n"}) {
    WriteBytes(zone, bytes);
    std::optional<UserPlaceRecord> p = ReadZoneFile(zone);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Name, "A");
    EXPECT_EQ(p->LatitudeDegrees, "B");
    EXPECT_EQ(p->LongitudeMinutes, "E");
    EXPECT_EQ(p->ZoneText, "+01.0");
    EXPECT_EQ(p->WestEast, "W");
    EXPECT_EQ(p->ListIndex, 3);
    EXPECT_EQ(p->Region, Region::Eire);
  }
  // Empty lines stay lines: LF LF is one empty line, CR LF CR LF too.
  WriteBytes(zone, "A\n\nC\r\n\r\nE\n");
  std::optional<UserPlaceRecord> p = ReadZoneFile(zone);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->LatitudeDegrees, "");
  EXPECT_EQ(p->LatitudeMinutes, "C");
  EXPECT_EQ(p->LongitudeDegrees, "");
  EXPECT_EQ(p->LongitudeMinutes, "E");
  EXPECT_EQ(p->ZoneText, "");
}

TEST_F(ZoneFileTest, DamagedFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    int32_t listIndex;
    int32_t region;  // as the number the file holds
  };
  const Case cases[] = {
      {"empty file", "", 0, 0},
      {"short file", "Home\r\n5\r\n", 0, 0},
      {"numbers with trailing blanks", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\n12 \r\n 3 \r\n", 0, 0},
      {"numbers with leading blanks", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\n  12\r\n  3\r\n", 12, 3},
      {"words for numbers", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\nten\r\nsix\r\n", 0, 0},
      {"region out of range", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\n1\r\n9\r\n", 1, 8},
      {"negative region", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\n1\r\n-1\r\n", 1, 8},
      {"extra lines", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\n1\r\n2\r\nmore\r\n", 1, 2},
      {"binary junk", std::string("\0\xFF\x01\r\n", 5), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(zone, c.bytes);
    std::optional<UserPlaceRecord> p = ReadZoneFile(zone);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ListIndex, c.listIndex);
    EXPECT_EQ(RegionNumber(p->Region), c.region);
  }
  // A short file reads its missing lines as empty.
  WriteBytes(zone, "Home\r\n5\r\n");
  std::optional<UserPlaceRecord> p = ReadZoneFile(zone);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Name, "Home");
  EXPECT_EQ(p->LatitudeDegrees, "5");
  EXPECT_EQ(p->LatitudeMinutes, "");
  EXPECT_EQ(p->WestEast, "");
}

TEST_F(ZoneFileTest, LongLinesAreCutTo79Characters) {
  const std::string name(100, 'n');
  WriteBytes(zone, name + "\r\n" + std::string(90, '1') + "\r\nrest\r\n");
  std::optional<UserPlaceRecord> p = ReadZoneFile(zone);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Name, std::string(79, 'n'));
  EXPECT_EQ(p->LatitudeDegrees, std::string(79, '1'));
  EXPECT_EQ(p->LatitudeMinutes, "rest");  // the rest of a long line is skipped, not read as a line
}

TEST_F(ZoneFileTest, MissingFile) {
  EXPECT_FALSE(ZoneFileExists(zone));
  EXPECT_FALSE(ReadZoneFile(zone));
  std::filesystem::create_directory(zone);
  EXPECT_FALSE(ZoneFileExists(zone));
  EXPECT_FALSE(ReadZoneFile(zone));
  EXPECT_STREQ(kZoneFileMissingMessage, "File: ORBICULA.ZON missing! Please re-install Orbicula");
  EXPECT_STREQ(kZoneFileMissingCaption, "Fatal Error");
}

// Only what is neither a file nor anything else is missing; the reason
// tells the two apart. A named pipe is refused without waiting for a writer.
TEST_F(ZoneFileTest, WhyAFileCouldNotBeRead) {
  std::error_code error;
  EXPECT_FALSE(ReadZoneFile(zone, error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  std::filesystem::create_directory(zone);
  EXPECT_FALSE(ReadZoneFile(zone, error));
  EXPECT_EQ(error, std::errc::is_a_directory);
  std::filesystem::remove(zone);
  ASSERT_EQ(::mkfifo(zone.c_str(), 0600), 0);
  EXPECT_FALSE(ReadZoneFile(zone, error));
  EXPECT_EQ(error, FileError::NamedPipe);
  std::filesystem::remove(zone);
  // error still holds NamedPipe here, so the check after the read shows that success clears it.
  WriteBytes(zone, "Home\r\n");
  EXPECT_TRUE(ReadZoneFile(zone, error));
  EXPECT_FALSE(error);
}

TEST(ZoneTextAccepted, TheZonesOfThePositionDialog) {
  // The form is a sign, two digits, a point and 0 or 5, from -11.5 to +12.0; letters after the
  // fifth character do no harm.
  for (const char* zone : {"+12.0", "-11.5", "+00.0", "-00.5", "+05.5abc", "+11.5", "-10.0"})
    EXPECT_TRUE(ZoneTextAccepted(zone)) << zone;
  // Between them these texts break the rules on range, sign, number of digits, half-hour step and
  // point. A leading blank is refused too.
  for (const char* zone : {"+12.5", "-12.0", "+13.0", "01.0", "+1.00", "+01.3", "+01", "", "+2.0 ",
                           "+20.0", "2147483647", "+0a.0", "+00,0", " 01.0"})
    EXPECT_FALSE(ZoneTextAccepted(zone)) << zone;
}

// A file written by hand or by another program can hold any number; values
// the dialog would refuse never get past the reader.
TEST_F(ZoneFileTest, ValuesOutOfRangeAreRefusedWhereTheyAreRead) {
  struct Case {
    std::vector<std::string> lines;  // lines 2 to 6 and 9
    std::vector<std::string> read;
    int32_t listIndex;
  };
  // The first row holds the highest values that pass. One more, as in 90 for latitude, 60 for
  // minutes, 360 for longitude or 550 for the index, reads as 0, and so does a negative number.
  // Texts that are not plain whole numbers, such as x or 1e9, stay as they are, but a bad zone
  // becomes +00.0.
  const Case cases[] = {
      {{"89", "59", "359", "59", "+12.0", "549"}, {"89", "59", "359", "59", "+12.0"}, 549},
      {{"90", "0", "0", "0", "+00.0", "1"}, {"0", "0", "0", "0", "+00.0"}, 1},
      {{"91", "60", "360", "60", "2147483647", "550"}, {"0", "0", "0", "0", "+00.0"}, 0},
      {{"-1", "-5", "-1", "-59", "+99.5", "-1"}, {"0", "0", "0", "0", "+00.0"}, 0},
      {{"2147483647", "x", " 12", "1e9", "-12.0", "2147483647"}, {"0", "x", " 12", "1e9", "+00.0"}, 0},
  };
  for (const Case& c : cases) {
    const auto& l = c.lines;
    WriteBytes(zone, "Place\r\n" + l[0] + "\r\n" + l[1] + "\r\n" + l[2] + "\r\n" + l[3] + "\r\n" +
                         l[4] + "\r\nN\r\nW\r\n" + l[5] + "\r\n3\r\n");
    std::optional<UserPlaceRecord> p = ReadZoneFile(zone);
    ASSERT_TRUE(p);
    EXPECT_EQ((std::vector<std::string>{p->LatitudeDegrees, p->LatitudeMinutes, p->LongitudeDegrees,
                                        p->LongitudeMinutes, p->ZoneText}),
              c.read)
        << l[4];
    EXPECT_EQ(p->ListIndex, c.listIndex) << l[5];
  }
}

// A huge file (sparse here) is read no further than its beginning: the
// reader's memory stays small however large the file is.
TEST_F(ZoneFileTest, AHugeFileIsReadOnlyAtItsBeginning) {
  // Ten complete lines come first; truncate then stretches the file to 4 GiB of zero bytes. The
  // off_t keeps the shift from overflowing an int.
  WriteBytes(zone, "Big place\r\n51\r\n30\r\n0\r\n7\r\n+01.0\r\nN\r\nW\r\n12\r\n0\r\n");
  if (::truncate(zone.c_str(), off_t{4} << 30) != 0) GTEST_SKIP() << "no room for a sparse file";
  // A child does the reading because wait4 reports the peak memory of that one process, apart from
  // the test's own.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // Its answer travels in the exit code. _exit skips destructors, so the fixture's folder is left
  // to the parent.
  if (child == 0) {
    std::optional<UserPlaceRecord> p = ReadZoneFile(zone);
    ::_exit(p && p->Name == "Big place" && p->ListIndex == 12 ? 0 : 1);
  }
  int status = 0;
  rusage usage {};
  ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // On Linux ru_maxrss counts kilobytes: the limit is 256 MiB against a file of 4 GiB.
  EXPECT_LT(usage.ru_maxrss, 256 * 1024) << "kilobytes at most";
}

TEST_F(ZoneFileTest, FailedWriteIsReportedAndLeavesNothing) {
  // The directory does not exist (its parent is a file).
  WriteBytes(dir / "file", "x");
  std::error_code ec;
  EXPECT_FALSE(WriteZoneFile(Sample(), dir / "file" / "ORBICULA.ZON", &ec));
  EXPECT_TRUE(ec);
  EXPECT_EQ(ReadBytes(dir / "file"), "x");

  // The name is taken by a directory: the rename fails, the directory stays.
  std::filesystem::create_directory(zone);
  std::filesystem::create_directory(zone / "inside");
  // Cleared so that the error checked next can come only from the second write.
  ec.clear();
  EXPECT_FALSE(WriteZoneFile(Sample(), zone, &ec));
  EXPECT_TRUE(ec);
  EXPECT_TRUE(std::filesystem::is_directory(zone / "inside"));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"ORBICULA.ZON", "file"}));
}

// A write that runs out of room half way (here: the file size limit stands
// in for a full disk) leaves the old file whole.
TEST_F(ZoneFileTest, WriteThatRunsOutOfRoomKeepsTheOldFile) {
  const std::string old = "Old place\r\n1\r\n2\r\n3\r\n4\r\n+01.0\r\nN\r\nW\r\n7\r\n0\r\n";
  WriteBytes(zone, old);
  UserPlaceRecord big = Sample();
  // The 200 letters overrun the 64 bytes allowed while the first line is still being written.
  big.Name = std::string(200, 'b');

  std::error_code ec;
  bool written = false;
  {
    testing::FullDisk disk(64);
    // Without the limit in force the write would succeed and the test would prove nothing.
    ASSERT_TRUE(disk.Active());
    written = WriteZoneFile(big, zone, &ec);
  }

  EXPECT_FALSE(written);
  EXPECT_EQ(ec, std::errc::file_too_large);
  EXPECT_EQ(ReadBytes(zone), old);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"ORBICULA.ZON"});
}

// Another user's link in a sticky world-writable folder is not written
// through: the kernel would not follow it for us either.
TEST_F(ZoneFileTest, AnotherUsersLinkInAStickyFolderIsNotWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  std::filesystem::create_directory(dir / "private");
  const std::filesystem::path target = dir / "private" / "root.conf";
  WriteBytes(target, "root's own\n");
  const std::filesystem::path shared = dir / "shared";
  std::filesystem::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::filesystem::path link = shared / kZoneFileName;
  std::filesystem::create_symlink(target, link);
  ASSERT_EQ(::lchown(link.c_str(), 65534, 65534), 0);

  std::error_code ec;
  EXPECT_FALSE(WriteZoneFile(Sample(), link, &ec));
  EXPECT_EQ(ec, std::errc::permission_denied);
  EXPECT_EQ(ReadBytes(target), "root's own\n");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace
}  // namespace orbicula
