#include "calendar/events_list.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "base/settings.h"
#include "calendar/year_days.h"

namespace orbicula {

namespace {

using detail::YearDays;

const char* const kWeekdayTexts[7] = {" Mon    ", " Tue    ", " Wed    ", " Thu    ",
                                      " Fri    ", " Sat    ", " Sun    "};

const char* const kMonthTexts[13] = {
    "",
    "  January        ", "  February       ", "  March          ", "  April          ",
    "  May            ", "  June           ", "  July           ", "  August         ",
    "  September      ", "  October        ", "  November       ", "  December       "};

std::string WD(int32_t weekday) { return kWeekdayTexts[((weekday % 7) + 7) % 7]; }
std::string M(int32_t month) { return month >= 1 && month <= 12 ? kMonthTexts[month] : ""; }

constexpr const char* kEightSpaces = "        ";

class ListBuilder {
 public:
  explicit ListBuilder(EventList& list) : list_(list) {}

  int Count() const { return list_.Count; }

  // `dateText` is the whole date text; `monthPart` follows the day's two
  // digits otherwise.
  void Add(std::string label, int32_t day, int32_t month, const std::string& monthPart,
           int16_t labelX) {
    AddWhole(std::move(label), day, month, TwoDigits(day) + monthPart, labelX);
  }
  void AddFeast(const std::string& label, const DayDate& date, int16_t labelX) {
    Add(label, date.Day, date.Month, M(date.Month), labelX);
  }
  void AddWhole(std::string label, int32_t day, int32_t month, std::string dateText,
                int16_t labelX) {
    if (list_.Count >= kEventListSize) return;
    EventEntry& e = list_.Entries[list_.Count++];
    e.Label = std::move(label);
    e.DateText = std::move(dateText);
    e.LabelX = labelX;
    e.DateX = kEventDateX;
    e.Day = static_cast<int16_t>(day);
    e.Month = static_cast<int16_t>(month);
  }

 private:
  EventList& list_;
};

bool In(Region region, std::initializer_list<Region> regions) {
  return std::find(regions.begin(), regions.end(), region) != regions.end();
}

void AppendEntries(EventList& list, const YearDays& y, Region r,
                   const std::array<SeasonStart, kSeasonCount>& seasons) {
  ListBuilder b(list);
  const bool britishIsles = InBritishIsles(r);
  const bool greatBritainAndUlster = InUnitedKingdom(r);
  const auto wd = [&](int32_t day, int32_t month) { return WD(y.Weekday(day, month)); };
  const int32_t spring = seasons[0].Day, summer = seasons[1].Day;
  const int32_t autumn = seasons[2].Day, winter = seasons[3].Day;

  b.Add("             New Year's Day: " + WD(y.J), 1, 1, "  January     ", 14);
  if (britishIsles || CalendarGroupOf(r) == CalendarGroup::NorthAmerica)
    b.Add("              New Year Holiday: " + WD(y.NewYear.Weekday), y.NewYear.Day, 1, M(1), 2);
  if (r == Region::Scotland)
    b.Add("     New Year Bank Holiday: " + WD(y.SecondJanuary.Weekday), y.SecondJanuary.Day, 1,
          M(1), 1);
  if (r == Region::UnitedStates) {
    b.Add("      Martin Luther King Day: " + WD(kMonday), y.Nth(3, kMonday, 1), 1, M(1), 3);
    b.Add("               Lincoln's Birthday: " + wd(12, 2), 12, 2, M(2), 2);
    b.Add("       Washington's Birthday: " + WD(kMonday), y.Nth(3, kMonday, 2), 2, M(2), 3);
  }
  b.AddFeast("                Ash Wednesday:  Wed    ", y.Feast(kAshWednesday), 3);
  if (r == Region::England) b.Add("                St. George's Day: " + wd(23, 4), 23, 4, M(4), 1);
  if (r == Region::Wales) b.Add("                  St. David's Day: " + wd(1, 3), 1, 3, M(3), 2);
  if (r == Region::Scotland) b.Add("               St. Andrew's Day: " + wd(30, 11), 30, 11, M(11), 3);
  if (r == Region::UnitedStates)
    b.Add("                      Mother's Day:  Sun   ", y.Nth(2, kSunday, 5), 5, M(5), 1);
  if (r != Region::UnitedStates)
    b.Add("                     Spring Begins: " + wd(spring, 3), spring, 3, M(3), 1);
  if (britishIsles) {
    b.AddFeast("                      Mother's Day:  Sun   ", y.Feast(kMotheringSunday), 1);
    b.Add("                        BST Begins:  Sun   ", y.British.BeginDay, 3,
          "  March          ", 1);
  }
  if (In(r, {Region::UnitedStates, Region::Canada, Region::World}))
    b.Add("                       DST Begins:  Sun   ", y.Daylight.BeginDay, 4,
          "  April          ", 3);
  if (r == Region::World)
    b.Add("               BST/EST Begins:  Sun   ", y.European.BeginDay, 3,
          "  March          ", 2);
  if (r == Region::Europe)
    b.Add("                        EST Begins:  Sun   ", y.European.BeginDay, 3,
          "  March          ", 1);
  b.AddFeast("                      Palm Sunday:  Sun   ", y.Feast(kPalmSunday), 1);
  if (In(r, {Region::Europe, Region::World}))
    b.AddFeast("              Maundy Thursday:  Thu   ", y.Feast(kMaundyThursday), 2);
  b.AddFeast("                       Good Friday:  Fri    ", y.Feast(kGoodFriday), 3);
  b.AddFeast("                   Easter Sunday:  Sun   ", y.Feast(kEasterSundayFeast), 3);
  if (In(r, {Region::England, Region::Wales, Region::NorthernIreland, Region::Eire, Region::Europe, Region::Canada}))
    b.AddFeast("                   Easter Monday:  Mon   ", y.Feast(kEasterMonday), 1);
  if (greatBritainAndUlster) {
    b.Add("      May Day Bank Holiday:  Mon   ", y.Nth(1, kMonday, 5), 5, "  May          ", 3);
    b.Add("          Spring Bank Holiday:  Mon   ", y.Last(kMonday, 5), 5, "  May          ",
          3);
  }
  if (r == Region::UnitedStates)
    b.Add("                     Memorial Day:  Mon   ", y.Last(kMonday, 5), 5,
          "  May          ", 2);
  if (r == Region::Eire)
    b.Add("             June Bank Holiday: " + WD(kMonday), y.Nth(1, kMonday, 6), 6, M(6), 1);
  if (r == Region::Europe) b.Add("                        Labour Day: " + wd(1, 5), 1, 5, M(5), 2);
  const DayDate& ascension = y.Feast(kAscensionDay);
  b.Add("                   Ascension Day: " + WD(ascension.Weekday), ascension.Day,
        ascension.Month, M(ascension.Month), 1);
  b.AddFeast("                      Whit Sunday:  Sun   ", y.Feast(kWhitSunday), 2);
  if (r == Region::Europe) b.AddFeast("                     Whit Monday:  Mon   ", y.Feast(kWhitMonday), 3);
  if (r != Region::UnitedStates)
    b.AddFeast("                    Trinity Sunday:  Sun   ", y.Feast(kTrinitySunday), 2);
  const DayDate& corpus = y.Feast(kCorpusChristi);
  b.Add("                     Corpus Christi: " + WD(corpus.Weekday), corpus.Day, corpus.Month,
        M(corpus.Month), 2);
  if (britishIsles || r == Region::UnitedStates)
    b.Add("                       Father's Day:  Sun   ", y.Nth(3, kSunday, 6), 6,
          "  June           ", 1);
  b.Add("                  Summer Begins: " + wd(summer, 6), summer, 6, M(6) + kEightSpaces, 2);
  if (r == Region::NorthernIreland) b.Add("              Orangeman's Day: " + wd(12, 7), 12, 7, M(7), 3);
  if (In(r, {Region::UnitedStates, Region::Canada}))
    b.Add("    USA Independence Day: " + wd(4, 7), 4, 7, M(7) + kEightSpaces, 1);
  if (In(r, {Region::Scotland, Region::Eire}))
    b.Add("         August Bank Holiday: " + WD(kMonday), y.Nth(1, kMonday, 8), 8, M(8), 3);
  if (In(r, {Region::England, Region::Wales, Region::NorthernIreland}))
    b.Add("         August Bank Holiday:  Mon   ", y.Last(kMonday, 8), 8, "  August          ",
          3);
  if (In(r, {Region::UnitedStates, Region::Canada}))
    b.Add("             Labor Day Holiday:  Mon   ", y.Nth(1, kMonday, 9), 9, "  September   ",
          3);
  if (In(r, {Region::Europe, Region::World})) {
    b.Add("                 The Assumption: " + wd(15, 8), 15, 8, M(8), 2);
    b.Add("     Immaculate Conception: " + wd(8, 9), 8, 9, M(9), 3);
  }
  if (r == Region::Eire)
    b.Add("        October Bank Holiday: " + WD(kMonday), y.Last(kMonday, 10), 10, M(10), 1);
  if (r == Region::UnitedStates)
    b.Add("       Columbus Day Holiday:  Mon   ", y.Nth(2, kMonday, 10), 10, "  October      ",
          2);
  if (r != Region::UnitedStates)
    b.Add("                   Autumn Begins: " + wd(autumn, 9), autumn, 9, M(9), 1);
  if (britishIsles || r == Region::World)
    b.Add("                          BST Ends:  Sun   ", y.British.EndDay, 10,
          "  October      ", 3);
  if (In(r, {Region::UnitedStates, Region::Canada, Region::World}))
    b.Add("                          DST Ends:  Sun   ", y.Daylight.EndDay, 10,
          "  October      ", 2);
  if (In(r, {Region::Europe, Region::World})) {
    b.Add("                          EST Ends:  Sun   ", y.European.EndDay, 9,
          "  September   ", 3);
    b.Add("                     All Saints Day: " + wd(1, 11), 1, 11, M(11), 1);
    b.Add("                      All Souls Day: " + wd(2, 11), 2, 11, M(11), 1);
  }
  if (r == Region::UnitedStates) {
    const int32_t veterans = VeteransDayObserved(y.Weekday(11, 11));
    b.Add("                    Veterans' Day: " + wd(veterans, 11), veterans, 11,
          "  November    ", 3);
    b.Add("              Thanksgiving Day:  Thu   ", y.Nth(4, kThursday, 11), 11,
          "  November    ", 1);
  }
  b.AddFeast("                  Advent Sunday:  Sun   ", y.Advent, 2);
  b.Add("                    Winter Begins: " + wd(winter, 12), winter, 12, M(12), 3);
  b.AddWhole("                    Christmas Day: " + wd(25, 12), 25, 12, "25  December    ", 2);
  if (r == Region::Canada) {
    const int32_t canadaDay = CanadaDayObserved(y.Weekday(1, 7));
    b.Add("                       Canada Day: " + wd(canadaDay, 7), canadaDay, 7, M(7), 1);
    b.Add("            Remembrance Day: " + wd(11, 11), 11, 11, M(11), 2);
    b.Add("                       Victoria Day:  Mon   ", y.Nth(4, kMonday, 3), 3, M(3), 3);
    b.Add("              Thanksgiving Day:  Mon   ", y.Nth(2, kMonday, 10), 10, M(10), 1);
    b.Add("           Commonwealth Day:  Mon   ", y.Nth(2, kMonday, 3), 3, M(3), 2);
  }
  const bool christmasOnWeekend = y.Christmas == kSaturday || y.Christmas == kSunday;
  if (greatBritainAndUlster)
    b.Add("                        Boxing Day: " + WD(y.Boxing.Weekday), y.Boxing.Day, 12,
          "  December    ", 3);
  if (r == Region::Eire)
    b.Add("         St. Stephen's Holiday: " + WD(y.Boxing.Weekday), y.Boxing.Day, 12,
          "  December    ", 1);
  if (r == Region::Canada && y.Christmas == kFriday)
    b.Add("               Christmas Holiday: " + wd(26, 12), 26, 12, "  December    ", 1);
  else if (r == Region::Canada || (r == Region::UnitedStates && christmasOnWeekend))
    b.Add("               Christmas Holiday: " + WD(y.Boxing.Weekday), y.Boxing.Day, 12,
          "  December    ", 1);
  if (r == Region::Europe)
    b.Add("               Christmas Holiday: " + wd(26, 12), 26, 12, "  December    ", 1);
  if (britishIsles && christmasOnWeekend)
    b.Add("                Holiday Tuesday:  Tue   ", y.Christmas == kSaturday ? 28 : 27, 12,
          "  December    ", 2);
  b.AddWhole("                 New Year's Eve: " + wd(31, 12), 31, 12, "31  December    ", 2);

  // Fill-ins that bring the shorter regions to 28.
  if (r == Region::Eire && b.Count() < kEventListSize)
    b.Add("                St. Patrick's Day: " + wd(17, 3), 17, 3, M(3), 3);
  if (b.Count() < kEventListSize) {
    if (britishIsles)
      b.AddFeast("                Shrove Tuesday:  Tue   ", y.Feast(kShroveTuesday), 3);
    else if (r == Region::UnitedStates)
      b.AddFeast("                    Trinity Sunday:  Sun   ", y.Feast(kTrinitySunday), 2);
    else if (In(r, {Region::Europe, Region::World}))
      b.Add("                    The Epiphany: " + wd(6, 1), 6, 1, "  January     ", 3);
  }
  if (r == Region::World && b.Count() < kEventListSize)
    b.AddFeast("                   Easter Monday:  Mon   ", y.Feast(kEasterMonday), 1);
}

// Two passes of an exchange sort, each stable: by month, then by day within
// a month. Entries of one date keep the order in which they were added.
void SortEntries(EventList& list) {
  auto* e = list.Entries.data();
  const int n = list.Count;
  for (int pass = 0; pass < n; ++pass)
    for (int i = 0; i + 1 < n - pass; ++i)
      if (e[i + 1].Month < e[i].Month) std::swap(e[i], e[i + 1]);
  for (int pass = 0; pass < n; ++pass)
    for (int i = 0; i + 1 < n - pass; ++i)
      if (e[i + 1].Month == e[i].Month && e[i + 1].Day < e[i].Day) std::swap(e[i], e[i + 1]);
}

}  // namespace

std::string EventsCaption(Region region) {
  static constexpr const char* kCaptions[9] = {
      "Events (England): ", "Events (Wales): ",  "Events (Scotland): ",
      "Events (N. Ireland): ", "Events (Eire): ", "Events (U.S.A): ",
      "Events (Europe): ",  "Events (Canada): ", "Events (World): "};
  return kCaptions[RegionNumber(region)];
}

EventList BuildEventList(int32_t year, Region region, int32_t januaryFirstWeekday,
                         double zoneHours, AstroLibrary& library) {
  const YearDays y(year, januaryFirstWeekday);
  EventList list;
  list.Title = EventsCaption(region) + std::to_string(year);
  AppendEntries(list, y, region, detail::SeasonStarts(y, zoneHours, region, library));
  SortEntries(list);
  return list;
}

std::array<bool, kEventListSize> NextEvents(const EventList& list, int32_t displayedYear,
                                            int32_t todayYear, int32_t todayMonth,
                                            int32_t todayDay) {
  std::array<bool, kEventListSize> next{};
  if (displayedYear != todayYear) return next;
  const auto onOrAfterToday = [&](const EventEntry& e) {
    return e.Month > todayMonth || (e.Month == todayMonth && e.Day >= todayDay);
  };
  int first = 0;
  while (first < list.Count && !onOrAfterToday(list.Entries[first])) ++first;
  for (int i = first; i < list.Count; ++i) {
    if (list.Entries[i].Month != list.Entries[first].Month ||
        list.Entries[i].Day != list.Entries[first].Day)
      break;
    next[i] = true;
  }
  return next;
}

}  // namespace orbicula
