// The reports command and System Info as the running program shows them:
// the reports dialog filled from the program state, the run to files under
// the status window (the free-space check, Cancel between two reports, a
// second run, a second command during a run, a file that cannot be
// written), the four printed pages, and System Info on supplied figures.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/status_window.h"
#include "dialogs/system_info.h"
#include "dialogs/ui/system_info_dialog.h"
#include "places/city_table.h"
#include "places/zone_file.h"
#include "platform/cp1252.h"
#include "platform/recording_surface.h"
#include "platform/winflags.h"
#include "reports/report_run.h"
#include "reports/reports_command.h"
#include "reports/ui/reports_dialog.h"
#include "tests/app/app_fixture.h"
#include "tests/support/full_disk.h"
#include "winsys/keys.h"
#include "winsys/printing.h"
#include "winsys/system_figures.h"

namespace orbicula::testing_app {
namespace {

namespace automation = winsys::automation;
namespace id = reports_id;
using winsys::Dialog;

// In alphabetical order, because ReportFiles() sorts what it finds. The run writes in another
// order: calendar, moon, sunrise, events.
const std::vector<std::string> kReportFiles = {"CALENDAR.TXT", "EVENTS.TXT", "MOON.TXT", "SUNRISE.TXT"};

class ReportsTest : public MainWindowTest {
 protected:
  void TearDown() override {
    // The tests' sources capture local variables by reference, so they must not stay installed
    // once the test body has ended. They go before the base class takes the rest down.
    SetReportsFreeSpaceSource({});
    winsys::SetPrinter(nullptr);
    winsys::SetSystemFiguresSource({});
    MainWindowTest::TearDown();
  }

  // The report files in the test's directory, sorted.
  std::vector<std::string> ReportFiles() const {
    // Directory order is unspecified, hence the sort. Subdirectories are not entered, so the
    // command line's copies in cli stay out of the list; a directory whose own name ends in .TXT
    // is counted.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path().extension() == ".TXT") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // F5, then `inDialog` on the reports dialog, which it must end.
  void Reports(std::function<void(Dialog&)> inDialog) {
    // The handler has to be in place before F5 opens the dialog. Tests look at files and boxes
    // right after this call, so the run must be over when it returns.
    OnDialog(std::move(inDialog));
    automation::KeyPress(*window, winsys::vk::F(5));
    automation::ProcessMessages();
  }
  // Picks the disk explicitly, since the dialog remembers the last choice in the program state and
  // may offer the printer.
  void ReportsToDisk() {
    Reports([](Dialog& d) {
      d.Click(id::kToDisk);
      d.Click(winsys::kIdOk);
    });
  }

  // Runs fn whenever the messages are handled (so at every status line
  // too) until it returns true; at most `rounds` times.
  void EveryPass(std::function<bool()> fn, int rounds = 10000) {
    // The step holds itself weakly; the posted message keeps it alive.
    auto step = std::make_shared<std::function<void(int)>>();
    *step = [fn = std::move(fn), self = std::weak_ptr(step)](int left) {
      // The count is tested before fn is called, so rounds gives the highest number of calls: with
      // 2, fn runs at 2 and at 1, and 0 ends it. Each pass posts the next, so other messages get
      // their turn between. A strong pointer to itself would be a cycle that keeps the step alive
      // for good.
      if (left == 0 || fn()) return;
      if (auto next = self.lock())
        winsys::Application::Instance()->Post([next, left] { (*next)(left - 1); });
    };
    // The first pass is posted too, so nothing runs until messages are handled: a test sets its
    // watch first and then starts the reports.
    winsys::Application::Instance()->Post([step, rounds] { (*step)(rounds); });
  }

  std::vector<winsys::MessageBoxRequest> DiskErrors() const {
    std::vector<winsys::MessageBoxRequest> found;
    for (const auto& b : boxes)
      if (b.caption == "Disk error") found.push_back(b);
    return found;
  }
};

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// --- the dialog ------------------------------------------------------------------

TEST_F(ReportsTest, EveryWayToTheCommandOpensTheDialogFilledFromTheProgramState) {
  settings.Clock24Hour = true;
  settings.DayMonthYear = false;
  settings.Region = Region::Europe;
  Start();
  // The year shown, not the current one: five years on.
  ASSERT_TRUE(automation::ScrollBarAction(*window, kYearBarId, winsys::ScrollCode::PageDown));
  automation::ProcessMessages();
  ASSERT_EQ(state.view.DisplayedYear, 2000);

  std::vector<std::function<void()>> ways = {
      [this] { automation::KeyPress(*window, winsys::vk::F(5)); },
      [this] { window->PostSystemCommand(menu_id::kSaveReports); },
      [this] { window->PostCommand(tool_id::kSaveReports); },
  };
  for (auto& way : ways) {
    std::vector<std::string> texts;
    std::vector<uint16_t> checks;
    std::string caption;
    // The fields are copied out while the dialog is open, and the cancel comes last because it
    // ends the dialog. The loop counts on the ids from kYear to kDate being consecutive, eight in
    // all.
    OnDialog([&](Dialog& d) {
      caption = d.Caption();
      for (int i = id::kYear; i <= id::kDate; ++i) texts.push_back(d.GetText(i));
      for (int i : {id::kIndent, id::kToDisk, id::kToPrinter}) checks.push_back(d.IsChecked(i));
      d.Click(winsys::kIdCancel);
    });
    way();
    automation::ProcessMessages();
    EXPECT_EQ(caption, "Orbicula Reports");
    // The strings are broken after the degree sign's code because a hexadecimal escape takes every
    // hex digit that follows: written together, \xB030 would be read as one number.
    EXPECT_EQ(texts, (std::vector<std::string>{"2000", "London, England ", "[51\xB0" "30'N]",
                                               "[000\xB0" "07'W]", "+00.0", "Europe    ",
                                               "24 hour clock", "Month/Day/Year"}));
    EXPECT_EQ(checks, (std::vector<uint16_t>{1, 1, 0}));
  }
  EXPECT_EQ(dialogs, (std::vector<std::string>{"REPORTS", "REPORTS", "REPORTS"}));
  EXPECT_TRUE(ReportFiles().empty()) << "Cancel writes nothing";
  EXPECT_EQ(window->ReportStatusWindow(), nullptr);
}

TEST_F(ReportsTest, TheUsersOwnPlaceIsNamedAsTypedAndAMissingZoneFileStopsTheCommand) {
  UserPlaceRecord own;
  own.Name = "Little Snoring, Norfolk";
  own.LatitudeDegrees = "52";
  own.LatitudeMinutes = "51";
  own.NorthSouth = "N";
  own.LongitudeDegrees = "0";
  own.LongitudeMinutes = "55";
  own.WestEast = "E";
  own.ZoneText = "+00.0";
  // The place's name comes from this file, read again for each command: with the file removed, F5
  // in the same running window no longer gets as far as the dialog.
  ASSERT_TRUE(WriteZoneFile(own, Path(kZoneFileName)));
  places.CurrentLocation.CityId = kUserPlaceCityId;
  places.HasUserPlace = true;
  Start();
  std::string place;
  Reports([&](Dialog& d) {
    place = d.GetText(id::kPlace);
    d.Click(winsys::kIdCancel);
  });
  EXPECT_EQ(place, "Little Snoring, Norfolk");

  std::filesystem::remove(Path(kZoneFileName));
  // Cleared so that the count below is of this key press alone. The dialog names are not cleared:
  // the one left is from the first opening.
  boxes.clear();
  automation::KeyPress(*window, winsys::vk::F(5));
  automation::ProcessMessages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, kZoneFileMissingCaption);
  EXPECT_EQ(boxes[0].text, kZoneFileMissingMessage);
  EXPECT_EQ(dialogs.size(), 1u) << "no dialog without the place's name";
}

// --- the run to files ------------------------------------------------------------

TEST_F(ReportsTest, TheRunWritesTheFilesTheCommandLineWritesForTheSameSettings) {
  struct Case {
    bool clock24, dayMonthYear, indent;
    Region region;
    int cityId;
    int yearSteps;  // page steps of five years from 1995
  };
  // The two cases differ in every column: the clock, the order of the date, the indent, the
  // region, the city, and the year, 1995 against the leap year 2000.
  const Case cases[] = {
      {false, true, true, Region::England, kLondonCityId, 0},
      {true, false, false, Region::UnitedStates, 3294 + 8 * 300, 1},
  };
  for (const Case& c : cases) {
    settings.Clock24Hour = c.clock24;
    settings.DayMonthYear = c.dayMonthYear;
    settings.Region = c.region;
    places.CurrentLocation.CityId = c.cityId;
    Start();
    for (int i = 0; i < c.yearSteps; ++i)
      automation::ScrollBarAction(*window, kYearBarId, winsys::ScrollCode::PageDown);
    // The month moves one step, to March, so that a run which used today's month instead of the
    // displayed one would differ from the command line's files.
    automation::ScrollBarAction(*window, kMonthBarId, winsys::ScrollCode::LineDown);
    automation::ProcessMessages();
    const int year = state.view.DisplayedYear, month = state.view.DisplayedMonth;
    ASSERT_EQ(month, 3);
    for (const auto& name : kReportFiles) std::filesystem::remove(Path(name));

    std::vector<std::string> seen;
    Reports([&](Dialog& d) {
      // A click turns the check box over, so it is clicked only when its state is not yet the
      // wanted one.
      if (d.IsChecked(id::kIndent) != (c.indent ? 1 : 0)) d.Click(id::kIndent);
      d.Click(winsys::kIdOk);
    });
    ASSERT_EQ(ReportFiles(), kReportFiles);
    StatusWindow* status = window->ReportStatusWindow();
    ASSERT_NE(status, nullptr);
    // Hiding instead of destroying leaves the last texts readable. The third line keeps the name
    // of the report written last, which is EVENTS.TXT.
    EXPECT_FALSE(status->IsVisible()) << "hidden after the run";
    EXPECT_EQ(status->Caption(), "Status");
    EXPECT_EQ(status->GetText(kStatusLine1), "Generating Orbicula reports...");
    EXPECT_EQ(status->GetText(kStatusLine2), ReportDirectoryText(dir_.string()));
    EXPECT_EQ(status->GetText(kStatusLine3), "EVENTS.TXT");
    EXPECT_TRUE(DiskErrors().empty());

    const std::filesystem::path cliDir = dir_ / "cli";
    std::filesystem::create_directory(cliDir);
    const std::string command = std::string(ORBICULA_BIN_DIR) + "/orbicula-cli reports --settings-dir " +
                                dir_.string() + " --dir " + cliDir.string() + " --year " +
                                std::to_string(year) + " --month " + std::to_string(month) +
                                (c.indent ? " --indent" : " --no-indent") + " --force 2>&1";
    // The command line reads its settings from the test's directory and gets the displayed year
    // and month as arguments. It writes to a directory of its own, so that neither set of files
    // overwrites the other.
    RunCommand(command);
    for (const auto& name : kReportFiles) {
      const std::string ours = ReadFile(Path(name));
      // Two empty texts would compare equal, so this run's file must have content first.
      EXPECT_FALSE(ours.empty()) << name;
      EXPECT_EQ(ours, ReadFile(cliDir / name)) << name << " for " << year << " " << command;
    }
    // The next case as a new start of the program.
    window.reset();
    // The window is taken down before the library and the state it was built on. A fresh state has
    // lost the directory, so that is set again.
    automation::ProcessMessages();
    library.Release();
    state = ProgramState{};
    state.directory = dir_.string();
  }
}

TEST_F(ReportsTest, FortyKilobytesAreNeededAndLessWritesNothing) {
  Start();
  uint64_t free = 39;
  std::vector<std::string> asked;
  // The source reads `free` by reference, so changing it to 40 below is enough for the second try.
  // 39 is refused and 40 accepted: the limit itself is enough.
  SetReportsFreeSpaceSource([&](const std::string& directory) {
    asked.push_back(directory);
    return free;
  });
  ReportsToDisk();
  EXPECT_TRUE(ReportFiles().empty());
  ASSERT_EQ(DiskErrors().size(), 1u);
  EXPECT_EQ(DiskErrors()[0].text, "40 KB of free disk space needed for reports!");
  EXPECT_EQ(DiskErrors()[0].style, winsys::mb::kOk | winsys::mb::kIconStop);
  EXPECT_EQ(std::count(sound->beeps.begin(), sound->beeps.end(), winsys::mb::kIconExclamation), 2);
  EXPECT_EQ(asked, std::vector<std::string>{dir_.string()}) << "the current directory is asked";
  ASSERT_NE(window->ReportStatusWindow(), nullptr);
  EXPECT_FALSE(window->ReportStatusWindow()->IsVisible()) << "the status window is not shown";

  free = 40;
  boxes.clear();
  ReportsToDisk();
  EXPECT_EQ(ReportFiles(), kReportFiles);
  EXPECT_TRUE(DiskErrors().empty());
}

TEST_F(ReportsTest, CancelWhileTheCalendarIsWrittenLeavesOnlyTheCalendarThenASecondRunWritesAll) {
  Start();
  bool cancelled = false;
  // The user presses Cancel while CALENDAR.TXT is written: the click is
  // handled when the run next lets messages through.
  EveryPass([&] {
    StatusWindow* status = window->ReportStatusWindow();
    // The third status line names the report in hand. Until the window exists and shows
    // CALENDAR.TXT the watch returns false and is tried again at the next pass.
    if (!status || status->GetText(kStatusLine3) != "CALENDAR.TXT") return false;
    status->Click(winsys::kIdCancel);
    cancelled = true;
    return true;
  });
  ReportsToDisk();
  ASSERT_TRUE(cancelled);
  // Cancel takes effect between two reports: the calendar in hand is finished and MOON.TXT, the
  // next, is not begun.
  EXPECT_EQ(ReportFiles(), std::vector<std::string>{"CALENDAR.TXT"});
  StatusWindow* first = window->ReportStatusWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->IsVisible());
  EXPECT_FALSE(first->IsRunning());
  // CALENDAR.TXT is whole: it ends as the command line's does.
  const std::string calendar = ReadFile(Path("CALENDAR.TXT"));
  ASSERT_GE(calendar.size(), 2u);
  EXPECT_EQ(calendar.substr(calendar.size() - 2), "\r\n");

  bool shownAgain = false;
  EveryPass([&] {
    StatusWindow* status = window->ReportStatusWindow();
    // This has to be seen during the run, since the window is hidden again by the time
    // ReportsToDisk returns.
    if (status && status->IsVisible() && status->IsRunning() && status->FocusedId() == winsys::kIdCancel)
      shownAgain = true;
    return shownAgain;
  });
  ReportsToDisk();
  EXPECT_TRUE(shownAgain) << "shown again, running, the keyboard on Cancel";
  EXPECT_EQ(window->ReportStatusWindow(), first) << "the same status window";
  EXPECT_EQ(ReportFiles(), kReportFiles);
  EXPECT_FALSE(first->IsVisible());
}

TEST_F(ReportsTest, AReportsCommandDuringARunDoesNothing) {
  Start();
  int tried = 0;
  EveryPass([&] {
    StatusWindow* status = window->ReportStatusWindow();
    if (!status || status->GetText(kStatusLine3) != "MOON.TXT") return false;
    // Through the toolbar, the menu and the key, while the run goes on.
    window->Command(tool_id::kSaveReports);
    // Direct calls, where a posted command might wait until the run is over and prove nothing.
    window->SystemCommand(menu_id::kSaveReports);
    automation::KeyPress(*window, winsys::vk::F(5));
    ++tried;
    return true;
  });
  ReportsToDisk();
  EXPECT_EQ(tried, 1);
  EXPECT_EQ(dialogs, std::vector<std::string>{"REPORTS"}) << "no second dialog";
  EXPECT_EQ(ReportFiles(), kReportFiles);
  EXPECT_FALSE(ReportsCommandRunning());
  // Afterwards the command works again.
  bool opened = false;
  Reports([&](Dialog& d) {
    opened = true;
    d.Click(winsys::kIdCancel);
  });
  EXPECT_TRUE(opened);
}

TEST_F(ReportsTest, ClosingTheMainWindowDuringARunIsSafe) {
  Start();
  bool closed = false;
  EveryPass([&] {
    StatusWindow* status = window->ReportStatusWindow();
    if (!status || status->GetText(kStatusLine3) != "MOON.TXT") return false;
    // Destroy ends the window but not the C++ object, so Exists() can be asked afterwards.
    // MOON.TXT follows the calendar in the run, so CALENDAR.TXT is already written at this point;
    // how far the run gets after it is left open.
    window->Destroy();
    closed = true;
    return true;
  });
  ReportsToDisk();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(window->Exists());
  EXPECT_FALSE(ReportsCommandRunning());
  EXPECT_TRUE(std::filesystem::is_regular_file(Path("CALENDAR.TXT")));
}

TEST_F(ReportsTest, AReportThatCannotBeWrittenIsNamedInADiskErrorBox) {
  Start();
  // A directory of that name cannot be opened for writing, whoever runs the test; taking away
  // permissions would not stop the superuser.
  std::filesystem::create_directory(Path("MOON.TXT"));
  ReportsToDisk();
  ASSERT_EQ(DiskErrors().size(), 1u);
  EXPECT_NE(DiskErrors()[0].text.find("MOON.TXT"), std::string::npos) << DiskErrors()[0].text;
  EXPECT_EQ(DiskErrors()[0].style, winsys::mb::kOk | winsys::mb::kIconStop);
  EXPECT_TRUE(std::filesystem::is_regular_file(Path("CALENDAR.TXT")));
  // SUNRISE.TXT comes right after MOON.TXT in the run, so its absence shows that the next report
  // was not started.
  EXPECT_FALSE(std::filesystem::exists(Path("SUNRISE.TXT"))) << "the run stops at the failure";
  EXPECT_FALSE(window->ReportStatusWindow()->IsVisible());
}

// --- printing --------------------------------------------------------------------

// The lines of a text, blanks run together, empty lines left out: what a
// page's text extraction and the file have in common.
std::vector<std::string> Words(const std::string& text) {
  // Returns lines, each with its words one blank apart. A carriage return counts as a blank, so
  // "Sun  rise\r\n\r\nSet" gives Sun rise and Set, the same as from a text with bare line feeds.
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word, joined;
    while (words >> word) joined += (joined.empty() ? "" : " ") + word;
    if (!joined.empty()) lines.push_back(joined);
  }
  return lines;
}

// What stands at the name of the printed file. A link is replaced by the
// PDF, never written through; a pipe, a device or a socket is refused with
// the printer's error box instead of being waited on; a disk that fills up
// keeps the older file whole and says so.
TEST_F(ReportsTest, PrintingToAFileReplacesItWholeOrLeavesItAndSays) {
  Start();
  const std::filesystem::path pdf = dir_ / "Orbicula Reports.pdf";
  const std::filesystem::path privateFile = dir_ / "private.txt";
  auto print = [&] {
    boxes.clear();
    winsys::SetPrinter(winsys::MakePdfPrinter(pdf.string(), 300));
    Reports([](Dialog& d) {
      d.Click(id::kToPrinter);
      d.Click(winsys::kIdOk);
    });
  };
  // rfind from position 0 looks at the start alone, so this asks whether the file begins with
  // %PDF.
  auto isPdf = [&] { return ReadFile(pdf).rfind("%PDF", 0) == 0; };

  // The hard link is the case is_symlink cannot show: both names share one file, and writing in
  // place would change private.txt. Only its unchanged text proves that a new file took the name.
  for (bool hardLink : {false, true}) {
    SCOPED_TRACE(hardLink ? "a hard link" : "a symbolic link");
    std::filesystem::remove(pdf);
    std::ofstream(privateFile) << "mine\n";
    if (hardLink)
      std::filesystem::create_hard_link(privateFile, pdf);
    else
      std::filesystem::create_symlink(privateFile, pdf);
    print();
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(std::filesystem::is_symlink(pdf));
    EXPECT_TRUE(isPdf());
    EXPECT_EQ(ReadFile(privateFile), "mine\n") << "written through the link";
  }

  std::filesystem::remove(pdf);
  ASSERT_EQ(mkfifo(pdf.c_str(), 0644), 0);
  print();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Printer error");
  EXPECT_EQ(boxes[0].text, "The reports could not be printed (Orbicula Reports.pdf: A named pipe is there, not a file).");
  EXPECT_TRUE(std::filesystem::is_fifo(pdf)) << "left as it was";

  std::filesystem::remove(pdf);
  print();
  ASSERT_TRUE(isPdf());
  const std::string older = ReadFile(pdf);
  {
    // The block limits the full disk to one print. Active() is asserted because with room left the
    // print would succeed and the checks below would mean nothing.
    testing::FullDisk disk(8192);
    ASSERT_TRUE(disk.Active());
    print();
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Printer error");
  EXPECT_NE(boxes[0].text.find("Orbicula Reports.pdf: "), std::string::npos) << boxes[0].text;
  EXPECT_EQ(ReadFile(pdf), older) << "the older file is kept whole";
}

TEST_F(ReportsTest, PrintingToPdfGivesOneJobOfFourPagesThatAreTheFourReports) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is missing";
  Start();
  ReportsToDisk();  // the files to compare with
  ASSERT_EQ(ReportFiles(), kReportFiles);
  const std::string pdf = (dir_ / "reports.pdf").string();
  winsys::SetPrinter(winsys::MakePdfPrinter(pdf, 300));
  Reports([](Dialog& d) {
    d.Click(id::kToPrinter);
    d.Click(winsys::kIdOk);
  });
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string info = RunCommand("pdfinfo " + pdf);
  EXPECT_EQ(Words(info)[0], "Title: Orbicula Reports") << info;
  EXPECT_NE(info.find("\nPages: "), std::string::npos) << info;
  // The search text with its line break is 8 characters long, so the number starts after it; stoi
  // skips the padding blanks and stops at the line's end.
  EXPECT_EQ(std::stoi(info.substr(info.find("\nPages: ") + 8)), 4) << info;
  const char* order[] = {"CALENDAR.TXT", "MOON.TXT", "SUNRISE.TXT", "EVENTS.TXT"};
  for (int page = 1; page <= 4; ++page) {
    const std::string text = RunCommand("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                        std::to_string(page) + " " + pdf + " -");
    // The report files are in code page 1252 and pdftotext writes UTF-8, so the file is converted
    // before its lines are compared.
    const std::string file = cp1252::ToUtf8(ReadFile(Path(order[page - 1])));
    EXPECT_EQ(Words(text), Words(file)) << "page " << page << " is " << order[page - 1];
  }
  EXPECT_FALSE(state.run.ReportsToDisk) << "the choice is kept";
  // The next time the dialog offers the printer.
  uint16_t toPrinter = 0;
  Reports([&](Dialog& d) {
    toPrinter = d.IsChecked(id::kToPrinter);
    d.Click(winsys::kIdCancel);
  });
  EXPECT_EQ(toPrinter, 1);
}

TEST_F(ReportsTest, ThePagesUseThePrinterFontsHeightAndWidestCharacter) {
  struct Case {
    int height, maxWidth, lineHeight;
  };
  // The line height is more than the font's: 20 gives 24, 24 gives 26 and 50 gives 52.
  for (const Case c : {Case{20, 11, 24}, Case{24, 13, 26}, Case{50, 30, 52}}) {
    // The last two widths differ by 3, so text placed by the narrower one would fail the test
    // against maxWidth: 8 is no multiple of 11.
    winsys::TextMetrics font{c.height, c.height * 4 / 5, c.height / 5, 0, 0, c.maxWidth - 3, c.maxWidth};
    auto owned = std::make_unique<winsys::RecordingPrinter>(font);
    winsys::RecordingPrinter* printer = owned.get();
    winsys::SetPrinter(std::move(owned));
    // The window starts once and serves all three fonts, so each job has to take its measures from
    // the printer then set.
    if (!window) Start();
    Reports([](Dialog& d) {
      d.Click(id::kToPrinter);
      d.Click(winsys::kIdOk);
    });
    ASSERT_EQ(printer->PagesPrinted(), 4);
    EXPECT_EQ(printer->LastTitle(), "Orbicula Reports");
    // The moon page: its lines one line height apart, pieces of a line a
    // whole number of widest characters across.
    std::vector<int> ys, xs;
    for (const auto& call : printer->Pages()[1]->CallsNamed("TextOut")) {
      xs.push_back(call.args[0]);
      ys.push_back(call.args[1]);
    }
    // Too few calls would let the loops below pass without checking much, and ys[0] is needed as
    // the base.
    ASSERT_GT(ys.size(), 10u);
    for (size_t i = 1; i < ys.size(); ++i) {
      // Heights are taken from the first line, since the top margin need not be a multiple of the
      // line height; positions across count from 0.
      EXPECT_EQ((ys[i] - ys[0]) % c.lineHeight, 0) << "font " << c.height << " line " << i;
      EXPECT_EQ(xs[i] % c.maxWidth, 0) << "font " << c.height << " piece " << i;
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    int gap = ys.back() - ys.front();
    // Division alone would accept double spacing: lines at 48, 96 and 144 all fit a height of 24.
    // The smallest step, 48 there, gives it away. Pieces on one line share a height, so duplicates
    // are removed before, or the smallest step would be 0.
    for (size_t i = 1; i < ys.size(); ++i) gap = std::min(gap, ys[i] - ys[i - 1]);
    EXPECT_EQ(gap, c.lineHeight) << "font " << c.height;
  }
}

// --- System Info -------------------------------------------------------------------

TEST_F(ReportsTest, SystemInfoShowsTheFiguresTextsByEveryWayToIt) {
  winsys::SystemFigures f;
  f.winFlags = winsys::wf::kProtectedMode | winsys::wf::kEnhanced | winsys::wf::kCpu486 | winsys::wf::kCoprocessor;
  f.dosMajor = 6;
  f.dosMinor = 1;
  f.windowsMajor = 6;
  f.windowsMinor = 4;
  f.gdiFreePercent = 98;
  // 61 minutes and 5 seconds: shown as 1 hr 1 min, with the odd seconds dropped.
  f.milliseconds = 61 * 60 * 1000 + 5000;
  f.totalLinearPages = 4096;
  f.freeLinearPages = 1024;
  f.swapFilePages = 2048;
  f.freeGlobalBytes = 20000 * 1024;
  f.drives[0] = {true, 2048 * 1024};
  f.displayDriver = "virtio_gpu (1024x768, 24-bit colour)";
  f.printerDevice = ",,";
  int collected = 0;
  // Counting the calls tells fresh figures from remembered ones; the expected texts below come
  // straight from f and add nothing to the count.
  winsys::SetSystemFiguresSource([&] {
    ++collected;
    return f;
  });
  Start();
  std::vector<std::function<void()>> ways = {
      [this] { automation::KeyPress(*window, winsys::vk::F(9)); },
      [this] { window->PostSystemCommand(menu_id::kSystemInfo); },
      [this] { window->PostCommand(tool_id::kSystemInfo); },
  };
  const SystemInfoRecord expected = SystemInfoOf(f);
  for (auto& way : ways) {
    std::vector<std::string> texts;
    std::string caption;
    OnDialog([&](Dialog& d) {
      caption = d.Caption();
      for (int field : kSystemInfoFieldIds) texts.push_back(d.GetText(field));
      d.PressKey(winsys::vk::kReturn);
    });
    way();
    automation::ProcessMessages();
    EXPECT_EQ(caption, "System Info");
    ASSERT_EQ(texts.size(), expected.Texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
      EXPECT_EQ(texts[i], expected.Texts[i]) << kSystemInfoFieldIds[i];
    // The loop above takes its expected texts from SystemInfoOf, so a mistake there could pass
    // unseen; these literal texts pin a few of them down. N/A and its twelve blanks make 15
    // characters, and the blanks count.
    EXPECT_EQ(texts[5], "1 hr 1 min");
    EXPECT_EQ(texts[14], "0 KB (0%)") << "virtual memory used, clamped";
    EXPECT_EQ(texts[6], "N/A" + std::string(12, ' ')) << "no drive E:";
  }
  EXPECT_EQ(collected, 3) << "the figures are collected for each showing";
  EXPECT_EQ(dialogs, (std::vector<std::string>{"SYSTEM_INFO", "SYSTEM_INFO", "SYSTEM_INFO"}));
  for (const auto& b : boxes) EXPECT_EQ(b.text.find("not available"), std::string::npos) << b.text;
}

}  // namespace
}  // namespace orbicula::testing_app
