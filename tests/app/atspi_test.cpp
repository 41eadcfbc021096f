// The program as a screen reader reads it: the main window in-process on a
// real X server, its accessibility tree read over AT-SPI by Debian's client
// in a second process (tests/support/atspi_tree.py), the keys driven through
// the automation layer. Run by atspi_session.sh, which gives the test its
// own X server and session bus.
#include <QProcess>
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/app/app_fixture.h"
#include "winsys/automation.h"
#include "winsys/keys.h"

namespace orbicula::testing_app {
namespace {

using nlohmann::json;
namespace automation = winsys::automation;

// The tree as the client reads it, the message loop running meanwhile so
// that the program answers.
json ReadTree() {
  QProcess client;
  client.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(ORBICULA_ATSPI_TREE), QStringLiteral("Orbicula"), QStringLiteral("20")});
  // The null returned on failure is not an object, so the caller's is_object() check stops the
  // test there.
  if (!client.waitForStarted(5000)) {
    ADD_FAILURE() << "the AT-SPI client did not start";
    return nullptr;
  }
  // A plain waitForFinished here would leave the client's questions to this process unanswered
  // until the time ran out, as they are served by the message loop.
  const bool done = automation::RunUntil([&] { return client.state() == QProcess::NotRunning; }, 60000);
  if (!done) {
    client.kill();
    // Reaps the killed process before `client` goes out of scope; a QProcess must not be destroyed
    // while it still runs.
    client.waitForFinished();
    ADD_FAILURE() << "the AT-SPI client did not finish";
    return nullptr;
  }
  const QByteArray err = client.readAllStandardError();
  EXPECT_EQ(client.exitCode(), 0) << err.toStdString();
  // With exceptions turned off, output that isn't JSON gives a discarded value, which fails
  // is_object() just as null does.
  return json::parse(client.readAllStandardOutput().toStdString(), nullptr, false);
}

// What a listening reader hears while `act` runs.
json Listen(const std::function<void()>& act) {
  QProcess client;
  client.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(ORBICULA_ATSPI_TREE), QStringLiteral("--events"), QStringLiteral("Orbicula"),
                QStringLiteral("4")});
  if (!client.waitForStarted(5000)) {
    ADD_FAILURE() << "the AT-SPI client did not start";
    return nullptr;
  }
  QByteArray out;
  // Each read takes away what it returns, so the pieces are gathered in `out`; the ready line may
  // arrive split over two reads. The wait also ends when the client exits, so that an early
  // failure doesn't use up the whole time.
  const bool ready = automation::RunUntil([&] {
    out += client.readAllStandardOutput();
    return out.contains("ready\n") || client.state() == QProcess::NotRunning;
  }, 20000);
  EXPECT_TRUE(ready && out.contains("ready\n")) << client.readAllStandardError().toStdString();
  // Runs only after the wait for the ready line, because events sent before the client listens
  // would be lost.
  act();
  // The client ends by itself; until then the loop keeps running, so that events and the client's
  // questions about them get through.
  automation::RunUntil([&] { return client.state() == QProcess::NotRunning; }, 30000);
  out += client.readAllStandardOutput();
  // Drops everything up to and including the ready line, whose length is 6 with its line feed. The
  // rest is the JSON list of events.
  const QByteArray heard = out.mid(out.indexOf("ready\n") + 6);
  return json::parse(heard.toStdString(), nullptr, false);
}

// Visits a node before its children, so matches come out in tree order, and goes on below a match
// as well. Anything but an object is passed over, which lets a failed read yield an empty list. An
// object must have both "role" and "children", since [] on a const json doesn't add a missing key.
void Collect(const json& node, const std::string& role, std::vector<json>& found) {
  if (!node.is_object()) return;
  if (node["role"] == role) found.push_back(node);
  for (const json& child : node["children"]) Collect(child, role, found);
}

// The nodes are copies, subtrees included, so they stay usable after the tree they came from is
// read again.
std::vector<json> All(const json& node, const std::string& role) {
  std::vector<json> found;
  Collect(node, role, found);
  return found;
}

std::vector<std::string> Names(const std::vector<json>& nodes) {
  std::vector<std::string> names;
  for (const json& n : nodes) names.push_back(n["name"]);
  return names;
}

// The states are a list of words, and the whole word has to match.
bool Has(const json& node, const std::string& state) {
  for (const json& s : node["states"])
    if (s == state) return true;
  return false;
}

// The window frame of that name.
json Frame(const json& app, const std::string& name) {
  // The first match wins. Without one the result is null, which callers test with is_object()
  // before going further.
  for (const json& f : All(app, "frame"))
    if (f["name"] == name) return f;
  return nullptr;
}

// Matches the start only, so that a test can name a date without the events and moon phases that
// follow it. The pointer leads into the caller's vector and is good only until that vector is
// assigned again; null when no cell matches.
const json* CellStarting(const std::vector<json>& cells, const std::string& start) {
  for (const json& c : cells)
    if (c["name"].get<std::string>().rfind(start, 0) == 0) return &c;
  return nullptr;
}

class AtspiTest : public MainWindowTest {};

TEST_F(AtspiTest, AScreenReaderReadsTheWindowsAndFollowsTheKeys) {
  // Set before Start, which takes the program's today from this clock.
  now = winsys::MakeTime(1995, 3, 26, 14, 5, 0);
  Start();
  ASSERT_TRUE(created);

  json app = ReadTree();
  ASSERT_TRUE(app.is_object()) << "no application named Orbicula";
  EXPECT_EQ(app["role"], "application");
  const json main = Frame(app, "Orbicula");
  ASSERT_TRUE(main.is_object());

  const std::vector<json> tables = All(main, "table");
  ASSERT_EQ(tables.size(), 1u);
  const json& grid = tables[0];
  EXPECT_EQ(grid["name"], "March 1995");
  EXPECT_EQ(grid["table"]["columns"], 7);
  EXPECT_EQ(grid["table"]["rows"], 6);
  EXPECT_EQ(grid["table"]["columnHeaders"],
            json({"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}));
  EXPECT_EQ(grid["table"]["rowHeaders"], json({"Week 9", "Week 10", "Week 11", "Week 12", "Week 13", "Week 14"}));
  std::vector<json> cells = All(grid, "table cell");
  // Six rows of seven, row by row. Row 0 starts on Monday 27 February, so 1 March is cell 2, 26
  // March is cell 2 + 25 = 27, and cell 0 belongs to another month.
  ASSERT_EQ(cells.size(), 42u);
  EXPECT_EQ(cells[27]["name"], "Sunday 26 March 1995, today, British Summer Time Begins (1:00 am)");
  EXPECT_EQ(cells[2]["name"], "Wednesday 1 March 1995, Ash Wednesday, new moon 11:48 am");
  EXPECT_EQ(cells[0]["description"], "Another month");

  const std::vector<std::string> labels = Names(All(main, "label"));
  // Day 85 is 31 + 28 + 26, and 280 days of the 365 remain. The week is 12 because weeks start on
  // Monday: this Sunday closes the row that began on the 20th.
  EXPECT_EQ(labels, (std::vector<std::string>{"Sun, 26 Mar, 1995, 2:05 pm, Week: 12, Day: 85-280",
                                              "[51\u00B030'N] Sunrise: 6:51 am, Sunset: 7:23 pm [000\u00B007'W]",
                                              "British Summer Time Begins (1:00 am)",
                                              "New Moon: Fri, 31 Mar at 3:09 am"}));

  const std::vector<json> buttons = All(main, "push button");
  EXPECT_EQ(Names(buttons), (std::vector<std::string>{"Help", "Moon phases", "Events", "On this day", "Save reports",
                                                      "Arrange windows", "World time zones", "Preferences",
                                                      "Position on Earth", "System info"}));
  for (const json& b : buttons) EXPECT_EQ(b["actions"], json({"Press"})) << b["name"];
  EXPECT_EQ(Names(All(main, "scroll bar")), (std::vector<std::string>{"Year", "Month"}));

  // The side windows, opened with their keys.
  automation::KeyPress(*window, winsys::vk::F(2));
  automation::ProcessMessages();
  automation::KeyPress(*window, winsys::vk::F(3));
  automation::ProcessMessages();
  app = ReadTree();
  const json moon = Frame(app, "Moon Phases: 1995 (+00.0)");
  ASSERT_TRUE(moon.is_object());
  EXPECT_EQ(Names(All(moon, "list item")),
            (std::vector<std::string>{"New Moon: Wed 01 Mar at 11:48 am", "First Quarter: Thu 09 Mar at 10:12 am",
                                      "Full Moon: Fri 17 Mar at 01:26 am", "Last Quarter: Thu 23 Mar at 08:10 pm",
                                      "New Moon: Fri 31 Mar at 03:09 am"}));
  const json events = Frame(app, "Events (England): 1995");
  ASSERT_TRUE(events.is_object());
  const std::vector<json> rows = All(events, "list item");
  ASSERT_EQ(rows.size(), 28u);
  EXPECT_EQ(rows[0]["name"], "New Year's Day: Sun 01 January");

  // A dialog: its radio buttons, group boxes and the focus on its default
  // button, read while it runs.
  json prefs;
  OnDialog([&](winsys::Dialog& d) {
    // Read from inside the dialog's loop, since the dialog is gone once Escape is pressed.
    // ReadTree runs messages itself, so the program goes on answering while the dialog is open.
    prefs = ReadTree();
    d.PressKey(winsys::vk::kEscape);
  });
  automation::KeyPress(*window, winsys::vk::F(7));
  automation::ProcessMessages();
  // Still null if the key opened no dialog and the function never ran.
  ASSERT_TRUE(prefs.is_object());
  json dialog;
  for (const json& d : All(prefs, "dialog"))
    if (d["name"] == "Preferences") dialog = d;
  ASSERT_TRUE(dialog.is_object());
  const std::vector<json> radios = All(dialog, "radio button");
  ASSERT_EQ(radios.size(), 13u);
  EXPECT_EQ(radios[0]["name"], "12 Hour Clock");
  EXPECT_TRUE(Has(radios[0], "checked")) << "the 12-hour clock is the default";
  EXPECT_FALSE(Has(radios[1], "checked"));
  EXPECT_TRUE(Has(radios[4], "checked")) << "England";
  const std::vector<json> checks = All(dialog, "check box");
  EXPECT_EQ(checks.size(), 15u);
  for (const char* name : {"Use today's summer-time law (time-zone database)", "Notify me of the day's events",
                           "Start at login (minimized)"})
    EXPECT_TRUE(std::any_of(checks.begin(), checks.end(), [name](const json& c) { return c["name"] == name; }))
        << name;
  std::vector<std::string> groups;
  for (const json& p : All(dialog, "panel")) groups.push_back(p["name"]);
  EXPECT_EQ(groups, (std::vector<std::string>{"Icon Display", "Window Display", "Country"}));
  // Every button is compared, not just Cancel, so a second button claiming the focus fails too.
  for (const json& b : All(dialog, "push button"))
    EXPECT_EQ(Has(b, "focused"), b["name"] == "Cancel") << "the default button has the focus: " << b["name"];

  // Page Down: April's cells.
  window->BringToTop();
  automation::KeyPress(*window, winsys::vk::kNext);
  automation::ProcessMessages();
  app = ReadTree();
  const json april = All(Frame(app, "Orbicula"), "table")[0];
  EXPECT_EQ(april["name"], "April 1995");
  cells = All(april, "table cell");
  ASSERT_EQ(cells.size(), 42u);
  // Row 0 now starts on Monday 27 March, which puts Saturday the 1st in cell 5.
  EXPECT_EQ(cells[5]["name"], "Saturday 1 April 1995, April Fools Day");
  EXPECT_EQ(cells[5]["description"], "");
  EXPECT_TRUE(CellStarting(cells, "Sunday 16 April 1995, Easter Sunday"));

  // The keyboard day: the first arrow takes the 1st, then it moves.
  automation::KeyPress(*window, winsys::vk::kRight);
  // This second Right goes from the 1st to the 2nd, and Down adds a week: the 9th.
  automation::KeyPress(*window, winsys::vk::kRight);
  automation::KeyPress(*window, winsys::vk::kDown);
  automation::ProcessMessages();
  app = ReadTree();
  const json chosenMain = Frame(app, "Orbicula");
  cells = All(All(chosenMain, "table")[0], "table cell");
  // Points into `cells`, which must not be read anew while `ninth` is in use.
  const json* ninth = CellStarting(cells, "Sunday 9 April 1995");
  ASSERT_TRUE(ninth);
  EXPECT_TRUE(Has(*ninth, "focused"));
  EXPECT_TRUE(Has(*ninth, "selected"));
  int focusedCells = 0;
  // Counts the cells that claim the focus, so that one left focused on the way from the 1st to the
  // 9th would show.
  for (const json& c : cells) focusedCells += Has(c, "focused");
  EXPECT_EQ(focusedCells, 1);
  const std::vector<json> panel = All(chosenMain, "label");
  ASSERT_EQ(panel.size(), 4u);
  // 31 + 28 + 31 + 9 is day 99, with 266 left of 365.
  EXPECT_EQ(panel[0]["name"], "Sun, 9 Apr, 1995, Week: 14, Day: 99-266 (14)");
  EXPECT_EQ(panel[0]["description"], "Chosen day");
  EXPECT_EQ(panel[2]["name"], "Palm Sunday");
  EXPECT_EQ(panel[1]["name"].get<std::string>().rfind("Sunrise: ", 0), 0u) << panel[1]["name"];

  // A listening reader hears the new month's names and where the keyboard
  // day went.
  const json heard = Listen([&] {
    // Pressed while the client listens. The chosen day keeps its number, so the focus should go
    // from 9 April to 9 May.
    automation::KeyPress(*window, winsys::vk::kNext);
    automation::ProcessMessages();
  });
  ASSERT_TRUE(heard.is_array());
  // Other events may come in between and in any order, so each flag is set by whichever event fits
  // and stays set.
  bool month = false, day = false, focus = false;
  for (const json& e : heard) {
    const std::string name = e["name"];
    if (e["type"] == "object:property-change:accessible-name") {
      month |= e["role"] == "table" && name == "May 1995";
      day |= e["role"] == "table cell" && name.rfind("Monday 1 May 1995", 0) == 0;
    }
    // A detail1 of 1 means the state was gained; the cell that loses the focus sends the same
    // event type with 0.
    if (e["type"] == "object:state-changed:focused" && e["detail1"] == 1)
      focus |= name.rfind("Tuesday 9 May 1995", 0) == 0;
  }
  EXPECT_TRUE(month) << heard.dump();
  EXPECT_TRUE(day) << heard.dump();
  EXPECT_TRUE(focus) << heard.dump();
}

TEST_F(AtspiTest, TheDaylightChartWindowReadsItsSeasonDaysAndToday) {
  // Today is put on the June season day itself, so two items must give the same figures.
  now = winsys::MakeTime(1995, 6, 21, 12, 0, 0);
  Start();
  ASSERT_TRUE(created);
  automation::KeyPress(*window, winsys::vk::F(11));
  automation::ProcessMessages();
  const json app = ReadTree();
  ASSERT_TRUE(app.is_object()) << "no application named Orbicula";
  const json chart = Frame(app, "Daylight: 1995 (London, England)");
  ASSERT_TRUE(chart.is_object()) << app.dump();
  const std::vector<std::string> items = Names(All(chart, "list item"));
  // Four season days, then today as the last item.
  ASSERT_EQ(items.size(), 5u) << chart.dump();
  // From 4:43 am to 9:21 pm is 16h 38m; the times are shown to the minute, the length to the
  // second.
  EXPECT_EQ(items[1], "21 Jun: Sunrise: 4:43 am, Sunset: 9:21 pm (16h 38m 24s)");
  EXPECT_EQ(items[4], "Today, 21 Jun: Sunrise: 4:43 am, Sunset: 9:21 pm (16h 38m 24s)");
}

}  // namespace
}  // namespace orbicula::testing_app
