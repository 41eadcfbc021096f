// The day's notices: which of the event and today's phases are due at a
// minute, what they say, and that the record keeps each to once a day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/day_event.h"
#include "calendar/day_notices.h"
#include "calendar/moon_phases.h"
#include "tests/support/astro_fixture.h"

namespace orbicula {
namespace {

// A month's phase list on the 12-hour clock, its times as the library
// writes them (a made-up month: only days, kinds and times matter here).
MoonPhaseList MarchPhases() {
  MoonPhaseList list;
  list.PhaseCount = 5;
  list.PhaseDays = {1, 9, 17, 24, 31, 8};
  list.PhaseKinds = {0, 1, 2, 3, 0, 1};
  list.PhaseTimes = {"11:48 am", "10:14 am", "12:00 pm", "04:10 pm", "03:09 am", "09:35 pm"};
  return list;
}

TodayDate Date(int day, int month = 3, int year = 1995) {
  return TodayDate{{Year{year}, Month{month}, Day{day}}, 0};
}

std::vector<std::string> Texts(const std::vector<DayNotice>& notices) {
  std::vector<std::string> texts;
  for (const DayNotice& n : notices) texts.push_back(n.Text);
  return texts;
}

TEST(DayNotices, EventTextIsTheEventsBandsChoice) {
  Settings both;
  Settings neither;
  neither.ShowNationalEvents = neither.ShowChristianFestivals = false;
  Settings christianOnly = neither;
  christianOnly.ShowChristianFestivals = true;
  EXPECT_EQ(DayEventNoticeText("Easter Sunday", both), "Easter Sunday");
  EXPECT_EQ(DayEventNoticeText("Easter Sunday", christianOnly), "Easter Sunday");
  // Europe computes the festivals with both kinds off; the band then shows
  // the day's own text, and so nothing is announced.
  EXPECT_EQ(DayEventNoticeText("Easter Sunday", neither), "");
  EXPECT_EQ(DayEventNoticeText("", both), "");
}

TEST(DayNotices, PhaseTextOnEitherClock) {
  struct Case {
    int kind;
    const char* time;
    bool clock24;
    const char* text;
  };
  const Case cases[] = {
      {2, "12:15 pm", false, "Full Moon 12:15 pm"},
      {0, "03:09 am", false, "New Moon 3:09 am"},
      {1, "12:00 am", false, "First Quarter 12:00 am"},
      {3, "03:09", true, "Last Quarter 03:09"},
      {2, "21:30", true, "Full Moon 21:30"},
  };
  for (const Case& c : cases) EXPECT_EQ(PhaseNoticeText(c.kind, c.time, c.clock24), c.text) << c.time;
}

TEST(DayNotices, WhatIsDueAtAMinute) {
  struct Case {
    const char* what;
    int day, hour, minute;
    const char* event;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"the event at any time of its day", 26, 0, 0, "British Summer Time Begins (1:00 am)",
       {"British Summer Time Begins (1:00 am)"}},
      {"a day with nothing", 27, 12, 0, "", {}},
      {"a phase before its minute", 31, 3, 8, "", {}},
      {"a phase at its minute", 31, 3, 9, "", {"New Moon 3:09 am"}},
      {"a phase passed earlier today", 31, 18, 0, "", {"New Moon 3:09 am"}},
      {"the event comes before the phase", 31, 4, 0, "Easter Sunday", {"Easter Sunday", "New Moon 3:09 am"}},
      {"noon on the 12-hour clock is 12 pm", 17, 11, 59, "", {}},
      {"noon reached", 17, 12, 0, "", {"Full Moon 12:00 pm"}},
      {"a phase of another day", 30, 23, 59, "", {}},
  };
  const MoonPhaseList phases = MarchPhases();
  const Settings settings;
  for (const Case& c : cases) {
    EXPECT_EQ(Texts(DueNotices(Date(c.day), c.hour, c.minute, c.event, phases, settings, {})), c.expected)
        << c.what;
  }
}

TEST(DayNotices, TheNextMonthsFirstPhaseIsNotToday) {
  // Entry 6 is the following month's first phase: its day number may equal
  // today's without being today.
  const MoonPhaseList phases = MarchPhases();
  EXPECT_TRUE(DueNotices(Date(8), 23, 0, "", phases, Settings{}, {}).empty());
}

TEST(DayNotices, TheRecordKeepsEachToOnceADay) {
  const MoonPhaseList phases = MarchPhases();
  const Settings settings;
  NoticeRecord record;
  std::vector<DayNotice> due = DueNotices(Date(31), 4, 0, "Easter Sunday", phases, settings, record);
  ASSERT_EQ(due.size(), 2u);
  RecordNotices(record, Date(31), due);
  EXPECT_EQ(record, (NoticeRecord{{Year{1995}, Month{3}, Day{31}}, {"event", "phase 0"}}));
  EXPECT_TRUE(DueNotices(Date(31), 23, 59, "Easter Sunday", phases, settings, record).empty());
  // The same record on another day is no record of it.
  EXPECT_EQ(Texts(DueNotices(Date(17), 12, 0, "Easter Sunday", phases, settings, record)),
            (std::vector<std::string>{"Easter Sunday", "Full Moon 12:00 pm"}));
  // Recording another day starts the record afresh.
  RecordNotices(record, Date(17), DueNotices(Date(17), 12, 0, "", phases, settings, record));
  EXPECT_EQ(record, (NoticeRecord{{Year{1995}, Month{3}, Day{17}}, {"phase 2"}}));
  // A notice recorded again is kept once.
  RecordNotices(record, Date(17), DueNotices(Date(17), 12, 0, "", phases, settings, {}));
  EXPECT_EQ(record.Keys.size(), 1u);
}

TEST(DayNotices, ALaterEventTextTheSameDayIsNotAnnouncedAgain) {
  // A change of region or place may change the day's text; the day was told.
  NoticeRecord record{{Year{1995}, Month{3}, Day{26}}, {"event"}};
  EXPECT_TRUE(DueNotices(Date(26), 15, 0, "Mothering Sunday", MoonPhaseList{}, Settings{}, record).empty());
}

class DayNoticesLibrary : public testing::LibraryTest {};

TEST_F(DayNoticesLibrary, TheWindowsTextsFromTheLibrary) {
  // London, England: the texts the events band and the phase list give.
  const Settings settings;
  const std::string event = ComputeDayEvent(26, 3, 1995, settings, 0.0, Library());
  EXPECT_EQ(Texts(DueNotices(Date(26), 14, 5, event, MoonPhaseList{}, settings, {})),
            (std::vector<std::string>{"British Summer Time Begins (1:00 am)"}));
  MoonPhaseList phases;
  ASSERT_TRUE(ComputeMonthPhases(3, 1995, settings.Region, 0.0, settings.Clock24Hour, settings.ApproximatePhases,
                                 phases, Library()));
  const std::string last = ComputeDayEvent(31, 3, 1995, settings, 0.0, Library());
  EXPECT_TRUE(DueNotices(Date(31), 3, 8, last, phases, settings, {}).empty());
  EXPECT_EQ(Texts(DueNotices(Date(31), 3, 9, last, phases, settings, {})),
            (std::vector<std::string>{"New Moon 3:09 am"}));
}

}  // namespace
}  // namespace orbicula
