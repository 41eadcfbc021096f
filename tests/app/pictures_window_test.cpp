// The daylight chart window and the Wall calendar command in the running
// program: how they open, what they follow and what they print.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/commands.h"
#include "app/daylight_window.h"
#include "calendar/calendar_arithmetic.h"
#include "pictures/daylight_chart.h"
#include "platform/recording_surface.h"
#include "tests/app/app_fixture.h"
#include "winsys/image.h"
#include "winsys/keys.h"
#include "winsys/printing.h"

namespace orbicula::testing_app {
namespace {

namespace automation = winsys::automation;

// Returns what a shell command writes to standard output. The exit status is dropped and a pipe
// that cannot be opened gives an empty string, so callers judge success by looking for text in the
// result.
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

class PicturesWindowTest : public MainWindowTest {
 protected:
  void TearDown() override {
    // The printer is set through a free function and outlasts the window, so a test's own printer
    // is taken away here before the next test runs.
    winsys::SetPrinter(nullptr);
    MainWindowTest::TearDown();
  }
  void Key(int n) {
    automation::KeyPress(*window, winsys::vk::F(n));
    automation::ProcessMessages();
  }
  // A posted command only waits in the queue; handling the messages here means that its effect is
  // in place when the helper returns.
  void Menu(int id) {
    window->PostSystemCommand(id);
    automation::ProcessMessages();
  }
  bool ItemEnabled(int id) { return window->SystemMenu().IsEnabled(id); }
  static int CountColour(const winsys::Image& image, winsys::Color colour) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) n += image.PixelAt(x, y) == colour;
    return n;
  }
};

TEST_F(PicturesWindowTest, F11AndTheMenuOpenTheChartOnceAndClosingEnablesTheItem) {
  Start();
  // The second round opens by the menu what the first closed, so it also shows that a closed chart
  // can be opened again.
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "F11" : "the system menu");
    if (byKey) Key(11);
    else Menu(menu_id::kDaylightChart);
    DaylightWindow* chart = window->DaylightChartWindow();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Owner(), window.get());
    EXPECT_EQ(chart->ClassName(), kDaylightWindowClass);
    EXPECT_EQ(chart->Caption(), "Daylight: 1995 (London, England)");
    EXPECT_EQ(chart->ClientSize(), (winsys::Size{600, 380}));
    EXPECT_FALSE(ItemEnabled(menu_id::kDaylightChart));
    // Again does nothing.
    Key(11);
    // A posted command reaches the window even though its menu item is disabled, so the window
    // itself has to ignore it. The unchanged pointer shows that no second chart replaced the
    // first.
    window->PostSystemCommand(menu_id::kDaylightChart);
    automation::ProcessMessages();
    EXPECT_EQ(window->DaylightChartWindow(), chart);
    // Night, daylight and the curves are on the screen.
    const winsys::Image image = chart->ClientImage();
    // 600 by 380 is 228,000 pixels, so 10,000 asks for a little over 4 percent of each fill:
    // enough to prove it drawn without fixing its shape.
    EXPECT_GT(CountColour(image, pictures::kChartNight), 10000);
    EXPECT_GT(CountColour(image, pictures::kChartDay), 10000);
    EXPECT_GT(CountColour(image, pictures::kSunriseColor), 300);
    chart->PostSystemCommand(winsys::sc::kClose);
    automation::ProcessMessages();
    EXPECT_EQ(window->DaylightChartWindow(), nullptr);
    EXPECT_TRUE(ItemEnabled(menu_id::kDaylightChart));
  }
  // The other side windows are untouched by it.
  EXPECT_FALSE(state.run.MoonWindowOpen || state.run.EventsWindowOpen);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PicturesWindowTest, TheChartFollowsTheYearBarThePlaceAndTheMainWindow) {
  Start();
  Key(11);
  DaylightWindow* chart = window->DaylightChartWindow();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->Year().Year, 1995);
  EXPECT_EQ(chart->Year().Days.size(), 365u);
  const winsys::Image before = chart->ClientImage();
  ASSERT_TRUE(automation::ScrollBarAction(*window, kYearBarId, winsys::ScrollCode::LineDown));
  automation::ProcessMessages();
  EXPECT_EQ(chart->Caption(), "Daylight: 1996 (London, England)");
  EXPECT_EQ(chart->Year().Days.size(), 366u);
  EXPECT_FALSE(chart->ClientImage().ToBitmap() == before.ToBitmap());
  // A month step within the year leaves it as it is.
  const winsys::Image leap = chart->ClientImage();
  ASSERT_TRUE(automation::ScrollBarAction(*window, kMonthBarId, winsys::ScrollCode::LineDown));
  automation::ProcessMessages();
  EXPECT_TRUE(chart->ClientImage().ToBitmap() == leap.ToBitmap());

  // Another place: the main window's place effects recompute the chart.
  const double londonRise = chart->Year().Days[171].RiseHour * 60 + chart->Year().Days[171].RiseMinute;
  // Entry 0 is 1 January, so in the leap year 1996 entry 171 is day 172, 20 June, near the longest
  // day. Only the latitude moves north: the sun then either stays up or rises more than an hour
  // earlier, and both count.
  state.places.CurrentLocation.Latitude = 64.83;
  window->RefreshEventsWindow();
  const double northRise = chart->Year().Days[171].RiseHour * 60 + chart->Year().Days[171].RiseMinute;
  EXPECT_TRUE(chart->Year().Days[171].NoRiseOrSet || northRise < londonRise - 60);

  // Arrange windows keeps it left of the main window; closing the main
  // window closes it.
  window->PostCommand(tool_id::kArrangeWindows);
  automation::ProcessMessages();
  EXPECT_EQ(window->DaylightChartWindow(), chart);
  // The chart is still open here. After this line `chart` must not be used, since the chart closes
  // with its owner.
  window.reset();
  automation::ProcessMessages();
}

TEST_F(PicturesWindowTest, TheChartsSummerTimeStepsFollowTodaysLawWhenItIsChosen) {
  // 2027: the almanac ends British Summer Time on 24 October, the law on
  // the 31st; between them the two clocks are an hour apart.
  const int october26 = DayOfYear(26, 10, 2027) - 1;
  int riseByRule = 0;
  // The almanac's rule comes first because its sunrise is the yardstick for the second pass.
  for (const bool law : {false, true}) {
    SCOPED_TRACE(law ? "today's law" : "the almanac's rule");
    settings.UseZoneLaw = law;
    now = winsys::MakeTime(2027, 1, 3, 12, 0, 0);
    Start();
    Key(11);
    DaylightWindow* chart = window->DaylightChartWindow();
    ASSERT_NE(chart, nullptr);
    const DaySun& day = chart->Year().Days[static_cast<size_t>(october26)];
    const int rise = day.RiseHour * 60 + day.RiseMinute;
    // 26 October is day 299, entry 298. The law still has summer time then and its clock is an
    // hour ahead: a sunrise at 6:40 by the rule, 400 minutes, is 7:40 by the law, 460.
    if (!law) riseByRule = rise;
    else EXPECT_EQ(rise, riseByRule + 60);
    std::string note;
    const std::vector<winsys::AccessibleItem> content = chart->AccessibleContent();
    ASSERT_EQ(content.size(), 1u);
    // Each child overwrites the one before, so what remains is the final one, where the chart puts
    // its clock note.
    for (const winsys::AccessibleItem& item : content[0].children) note = item.name;
    EXPECT_EQ(note, law ? "Clock: Europe/London (today's law)"
                        : "Clock: England summer time, as the almanac keeps it");
    window.reset();
    automation::ProcessMessages();
  }
}

TEST_F(PicturesWindowTest, TheScreenReaderHearsTheSeasonDaysAndToday) {
  now = winsys::MakeTime(1995, 6, 21, 12, 0, 0);
  Start();
  Key(11);
  DaylightWindow* chart = window->DaylightChartWindow();
  ASSERT_NE(chart, nullptr);
  const std::vector<winsys::AccessibleItem> content = chart->AccessibleContent();
  ASSERT_EQ(content.size(), 1u);
  std::string all;
  for (const winsys::AccessibleItem& item : content[0].children) all += item.name + "\n";
  // From 4:43 to 21:21 is 16 hours 38 minutes. The search text stops before the bracket closes, so
  // more may follow the length of the day.
  EXPECT_NE(all.find("21 Jun: Sunrise: 4:43 am, Sunset: 9:21 pm (16h 38m"), std::string::npos) << all;
  EXPECT_NE(all.find("Today, 21 Jun"), std::string::npos) << all;
  EXPECT_NE(content[0].name.find("Daylight 1995: London, England"), std::string::npos);
}

TEST_F(PicturesWindowTest, TheWallCalendarPrintsThirteenPagesOfTheDisplayedYear) {
  auto owned = std::make_unique<winsys::RecordingPrinter>();
  // SetPrinter takes the ownership, so the plain pointer is taken first; it stays good until the
  // printer is replaced, here in TearDown.
  winsys::RecordingPrinter* printer = owned.get();
  winsys::SetPrinter(std::move(owned));
  Start();
  Menu(menu_id::kWallCalendar);
  ASSERT_EQ(printer->PagesPrinted(), 13);
  EXPECT_EQ(printer->LastTitle(), "Orbicula Wall Calendar");
  // A blank after each piece lets a heading such as April 1995 be found whether it was drawn in
  // one call or two. Page 0 carries the year and page n month n, so 4 is April and 12 December.
  auto texts = [&](int page) {
    std::string all;
    for (const auto& call : printer->Pages()[static_cast<size_t>(page)]->CallsNamed("TextOut"))
      all += call.text + " ";
    return all;
  };
  EXPECT_NE(texts(0).find("1995"), std::string::npos);
  EXPECT_NE(texts(4).find("April 1995"), std::string::npos);
  EXPECT_NE(texts(4).find("Easter Sunday"), std::string::npos);
  EXPECT_NE(texts(12).find("Christmas Day"), std::string::npos);
  EXPECT_TRUE(boxes.empty());

  printer->CancelNextJob();
  Menu(menu_id::kWallCalendar);
  EXPECT_TRUE(boxes.empty()) << "a cancelled job says nothing";
}

TEST_F(PicturesWindowTest, TheWallCalendarToAPdfFileHasItsTextInIt) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is missing";
  const std::string pdf = Path("wall.pdf").string();
  winsys::SetPrinter(winsys::MakePdfPrinter(pdf, 150));
  Start();
  Menu(menu_id::kWallCalendar);
  const std::string info = RunCommand("pdfinfo " + pdf);
  EXPECT_NE(info.find("Pages:           13"), std::string::npos) << info;
  // -f 13 -l 13 limits the extraction to December's page, and the final dash sends the text to
  // standard output, where RunCommand reads it.
  EXPECT_NE(RunCommand("pdftotext -f 13 -l 13 " + pdf + " -").find("Boxing Day"), std::string::npos);
}

}  // namespace
}  // namespace orbicula::testing_app
