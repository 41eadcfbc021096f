/*
 * Holds the holidays as constant tables and works out their dates. kHolidayRules gives each
 * holiday a date rule and the regions that keep it; RuleOf reads it by index, and HolidayDateIn
 * turns the date rule into a date in the year that a YearDays describes. Two further tables refer
 * to the same holidays by Id: one has the texts of the day panels, the other the rows of the
 * events list. They hold no date rules of their own. The order of the rows carries meaning in all
 * three tables.
 */
#include "calendar/holiday_rules.h"

namespace orbicula::detail {
namespace {

using H = Holiday;
using R = Region;

// The helpers from here to By fill A, B and C of a HolidayDate, whose meaning depends on the rule,
// and HolidayDateIn must read them from the same places. Here A is the day and B the month, so
// Fixed(6, 1) is 6 January.
constexpr HolidayDate Fixed(int32_t day, int32_t month) { return {DateRule::Fixed, day, month}; }
// Keeps the feast as a number in A; HolidayDateIn casts it back to MovableFeast before asking the
// year for its date.
constexpr HolidayDate Feast(MovableFeast feast) { return {DateRule::Feast, feast}; }
// A is the count, B the weekday and C the month. Nth(3, kMonday, 1) is 16 January in 1995, when
// the first Monday of January was the 2nd.
constexpr HolidayDate Nth(int32_t n, int32_t weekday, int32_t month) {
  return {DateRule::Nth, n, weekday, month};
}
// Has one operand less than Nth, so the month sits in B and not in C. Last(kMonday, 5) is 29 May
// in 1995.
constexpr HolidayDate Last(int32_t weekday, int32_t month) {
  return {DateRule::Last, weekday, month};
}
// Only the season's number, 0 to 3, is stored. HolidayDateIn derives the month from it and uses it
// as the index of the day.
constexpr HolidayDate Season(int32_t season) { return {DateRule::Season, season}; }
// For rules without operands, whose whole date HolidayDateIn finds from the year.
constexpr HolidayDate By(DateRule rule) { return {rule}; }

// Region sets shared by the tables. In kHolidayRules a set says where a holiday is kept, while a
// row of the other tables may carry a set of its own that is narrower or wider. Shrove Tuesday is
// kept in kBritishIsles but its panel row leaves out Northern Ireland; Whit Monday is kept in
// Europe alone but its panel row has kEvery.
constexpr RegionSet kEvery = RegionSet::Every();
// Where builds the set from a region test during compilation, so a change to the test reaches
// every row that uses the set.
constexpr RegionSet kBritishIsles = RegionSet::Where(InBritishIsles);
constexpr RegionSet kUnitedKingdom = RegionSet::Where(InUnitedKingdom);
constexpr RegionSet kNorthAmerica = {R::UnitedStates, R::Canada};
constexpr RegionSet kEuropeAndWorld = {R::Europe, R::World};

// Indexed by Holiday.
constexpr std::array<HolidayRule, static_cast<std::size_t>(Holiday::Count)> kHolidayRules = {{
    {H::NewYearsDay, Fixed(1, 1), kEvery},
    {H::NewYearHoliday, By(DateRule::NewYearHoliday), kBritishIsles | kNorthAmerica},
    {H::NewYearBankHoliday, By(DateRule::SecondJanuaryHoliday), {R::Scotland}},
    {H::Epiphany, Fixed(6, 1), kEuropeAndWorld},
    {H::MartinLutherKingDay, Nth(3, kMonday, 1), {R::UnitedStates}},
    {H::LincolnsBirthday, Fixed(12, 2), {R::UnitedStates}},
    {H::WashingtonsBirthday, Nth(3, kMonday, 2), {R::UnitedStates}},
    {H::ShroveTuesday, Feast(kShroveTuesday), kBritishIsles},
    {H::AshWednesday, Feast(kAshWednesday), kEvery},
    {H::StDavidsDay, Fixed(1, 3), {R::Wales}},
    {H::StPatricksDay, Fixed(17, 3), {R::NorthernIreland, R::Eire}},
    {H::CommonwealthDay, Nth(2, kMonday, 3), {R::Canada}},
    {H::VictoriaDay, Nth(4, kMonday, 3), {R::Canada}},
    {H::MothersDayUnitedStates, Nth(2, kSunday, 5), {R::UnitedStates}},
    {H::MotheringSunday, Feast(kMotheringSunday), kBritishIsles},
    {H::StGeorgesDay, Fixed(23, 4), {R::England}},
    {H::BritishSummerTimeBegins, By(DateRule::BritishBegins), kBritishIsles},
    {H::DaylightSavingTimeBegins, By(DateRule::DaylightBegins),
     kNorthAmerica | RegionSet{R::World}},
    {H::EuropeanSummerTimeBegins, By(DateRule::EuropeanBegins), kEuropeAndWorld},
    {H::PalmSunday, Feast(kPalmSunday), kEvery},
    {H::MaundyThursday, Feast(kMaundyThursday), kEuropeAndWorld},
    {H::GoodFriday, Feast(kGoodFriday), kEvery},
    {H::EasterSunday, Feast(kEasterSundayFeast), kEvery},
    {H::EasterMonday, Feast(kEasterMonday), kEvery.Without({R::Scotland, R::UnitedStates})},
    {H::LabourDay, Fixed(1, 5), {R::Europe}},
    {H::MayDayBankHoliday, Nth(1, kMonday, 5), kUnitedKingdom},
    {H::SpringBankHoliday, Last(kMonday, 5), kUnitedKingdom},
    {H::MemorialDay, Last(kMonday, 5), {R::UnitedStates}},
    {H::JuneBankHoliday, Nth(1, kMonday, 6), {R::Eire}},
    {H::AscensionDay, Feast(kAscensionDay), kEvery},
    {H::WhitSunday, Feast(kWhitSunday), kEvery},
    {H::WhitMonday, Feast(kWhitMonday), {R::Europe}},
    {H::TrinitySunday, Feast(kTrinitySunday), kEvery},
    {H::CorpusChristi, Feast(kCorpusChristi), kEvery},
    {H::FathersDay, Nth(3, kSunday, 6), kBritishIsles | RegionSet{R::UnitedStates}},
    {H::CanadaDay, By(DateRule::CanadaDayObserved), {R::Canada}},
    {H::IndependenceDay, Fixed(4, 7), kNorthAmerica},
    {H::OrangemansDay, Fixed(12, 7), {R::NorthernIreland}},
    {H::AugustBankHolidayFirstMonday, Nth(1, kMonday, 8), {R::Scotland, R::Eire}},
    {H::AugustBankHolidayLastMonday, Last(kMonday, 8), {R::England, R::Wales, R::NorthernIreland}},
    {H::TheAssumption, Fixed(15, 8), kEuropeAndWorld},
    {H::LaborDay, Nth(1, kMonday, 9), kNorthAmerica},
    {H::ImmaculateConception, Fixed(8, 9), kEuropeAndWorld},
    {H::EuropeanSummerTimeEnds, By(DateRule::EuropeanEnds), kEuropeAndWorld},
    {H::OctoberBankHoliday, Last(kMonday, 10), {R::Eire}},
    {H::ColumbusDay, Nth(2, kMonday, 10), {R::UnitedStates}},
    {H::ThanksgivingCanada, Nth(2, kMonday, 10), {R::Canada}},
    {H::BritishSummerTimeEnds, By(DateRule::BritishEnds), kBritishIsles | RegionSet{R::World}},
    {H::DaylightSavingTimeEnds, By(DateRule::DaylightEnds), kNorthAmerica | RegionSet{R::World}},
    {H::AllSaintsDay, Fixed(1, 11), kEuropeAndWorld},
    {H::AllSoulsDay, Fixed(2, 11), kEuropeAndWorld},
    {H::VeteransDay, By(DateRule::VeteransDayObserved), {R::UnitedStates}},
    {H::RemembranceDay, Fixed(11, 11), {R::Canada}},
    {H::ThanksgivingUnitedStates, Nth(4, kThursday, 11), {R::UnitedStates}},
    {H::StAndrewsDay, Fixed(30, 11), {R::Scotland}},
    {H::AdventSunday, By(DateRule::Advent), kEvery},
    {H::ChristmasDay, Fixed(25, 12), kEvery},
    {H::BoxingDay, By(DateRule::BoxingDayHoliday), kUnitedKingdom},
    {H::StStephensHoliday, By(DateRule::BoxingDayHoliday), {R::Eire}},
    {H::ChristmasHolidayCanada, By(DateRule::ChristmasFridayOrBoxingDay), {R::Canada}},
    {H::ChristmasHolidayUnitedStates, By(DateRule::BoxingDayAfterWeekendChristmas),
     {R::UnitedStates}},
    {H::ChristmasHolidayEurope, Fixed(26, 12), {R::Europe}},
    {H::HolidayTuesday, By(DateRule::TuesdayAfterWeekendChristmas), kBritishIsles},
    {H::NewYearsEve, Fixed(31, 12), kEvery},
    {H::SpringBegins, Season(0), kEvery},
    {H::SummerBegins, Season(1), kEvery},
    {H::AutumnBegins, Season(2), kEvery},
    {H::WinterBegins, Season(3), kEvery},
}};

// Compares each row's Id with its position. Epiphany, for example, is the fourth enumerator and
// must stand at index 3; two rows exchanged, or one left out in the middle, make the result false.
constexpr bool InHolidayOrder() {
  for (std::size_t i = 0; i < kHolidayRules.size(); ++i)
    if (static_cast<std::size_t>(kHolidayRules[i].Id) != i) return false;
  return true;
}
// Stops the build when the table and the enum disagree. Without it RuleOf would quietly return
// another holiday's date and regions, so a new Holiday needs its row at the matching place.
static_assert(InHolidayOrder(), "kHolidayRules is indexed by Holiday");

}  // namespace

// Plain indexing, which the assertion above makes valid for every real holiday. Holiday::Count,
// the Id of an unfilled EventEntry, lies one past the last row and must not be passed.
const HolidayRule& RuleOf(Holiday holiday) {
  return kHolidayRules[static_cast<std::size_t>(holiday)];
}

// Resolves a date rule in two steps: the dates in Law first, for the six summer-time rules, then
// the rule's own arithmetic. It does not ask whether a region keeps the holiday; AppendEntries
// checks that before calling. An empty result means that the holiday has no date this year, so
// callers have to test it. In 1995, when Christmas was a Monday, Holiday Tuesday has none.
std::optional<CivilDate> HolidayDateIn(Holiday holiday, const YearDays& y,
                                       const std::array<SeasonStart, kSeasonCount>& seasons) {
  const HolidayDate& d = RuleOf(holiday).Date;
  // Shared by the two rules that give a date only when 25 December is a Saturday or a Sunday.
  const bool christmasOnWeekend = y.Christmas == kSaturday || y.Christmas == kSunday;
  // Law outranks the built-in rules, so this switch has to come before the main one. The British,
  // Daylight and European rules then share one pair of dates. World keeps the end of all three
  // kinds, so its list shows three ends on one day, in table order. The month can also differ from
  // the built-in one, which is why AppendEntries replaces the month text of such a row.
  if (y.Law) {
    switch (d.Rule) {
      case DateRule::BritishBegins:
      case DateRule::DaylightBegins:
      case DateRule::EuropeanBegins: return y.Law->Begin;
      case DateRule::BritishEnds:
      case DateRule::DaylightEnds:
      case DateRule::EuropeanEnds: return y.Law->End;
      // The other rules do not depend on summer time and go on to the switch below.
      default: break;
    }
  }
  switch (d.Rule) {
    case DateRule::Fixed: return y.DateOf(Month{d.B}, Day{d.A});
    case DateRule::Feast: return y.Feast(static_cast<MovableFeast>(d.A));
    case DateRule::Nth: return y.DateOf(Month{d.C}, Day{y.Nth(d.A, d.B, d.C)});
    case DateRule::Last: return y.DateOf(Month{d.B}, Day{y.Last(d.A, d.B)});
    case DateRule::Advent: return y.Advent;
    // The month is 3 + 3 * 0 = 3 for spring and 3 + 3 * 3 = 12 for winter. Just the day is read
    // from the array, which therefore must be in season order; a month stored there is ignored.
    case DateRule::Season:
      // The library's day in the season's own month.
      return y.DateOf(Month{3 + 3 * d.A}, Day{seasons[static_cast<std::size_t>(d.A)].Date.Day()});
    // For this rule and the next two the year already holds the day worked out. The month is set
    // here, so that day must belong to it.
    case DateRule::NewYearHoliday: return y.DateOf(Month{1}, Day{y.NewYear.Day});
    case DateRule::SecondJanuaryHoliday: return y.DateOf(Month{1}, Day{y.SecondJanuary.Day});
    case DateRule::BoxingDayHoliday: return y.DateOf(Month{12}, Day{y.Boxing.Day});
    // The helper sees the weekday of 11 November and answers with a day of that month, so the
    // observed day cannot move into another month. Weekday takes the day first and then the month,
    // which 11, 11 hides and the 1, 7 of the next case shows.
    case DateRule::VeteransDayObserved:
      return y.DateOf(Month{11}, Day{VeteransDayObserved(y.Weekday(11, 11))});
    case DateRule::CanadaDayObserved:
      return y.DateOf(Month{7}, Day{CanadaDayObserved(y.Weekday(1, 7))});
    // This case and the five after it are reached only when Law is absent. Their months are fixed:
    // March and October for British, April and October for Daylight, March and September for
    // European summer time. The events list rows write out the same months, so a month changed
    // here must be changed there too.
    case DateRule::BritishBegins: return y.DateOf(Month{3}, Day{y.British.BeginDay});
    case DateRule::BritishEnds: return y.DateOf(Month{10}, Day{y.British.EndDay});
    case DateRule::DaylightBegins: return y.DateOf(Month{4}, Day{y.Daylight.BeginDay});
    case DateRule::DaylightEnds: return y.DateOf(Month{10}, Day{y.Daylight.EndDay});
    case DateRule::EuropeanBegins: return y.DateOf(Month{3}, Day{y.European.BeginDay});
    case DateRule::EuropeanEnds: return y.DateOf(Month{9}, Day{y.European.EndDay});
    // After a Friday Christmas the date is Saturday the 26th, whatever Boxing holds; in other
    // years it is the Boxing day.
    case DateRule::ChristmasFridayOrBoxingDay:
      return y.DateOf(Month{12}, Day{y.Christmas == kFriday ? 26 : y.Boxing.Day});
    // With Christmas from Monday to Friday this rule gives no date, and the events list then has
    // no row for it.
    case DateRule::BoxingDayAfterWeekendChristmas:
      if (!christmasOnWeekend) return std::nullopt;
      return y.DateOf(Month{12}, Day{y.Boxing.Day});
    case DateRule::TuesdayAfterWeekendChristmas:
      if (!christmasOnWeekend) return std::nullopt;
      // If the 25th is a Saturday, the 26th is Sunday, the 27th Monday and the 28th Tuesday. If it
      // is a Sunday, Tuesday is already the 27th.
      return y.DateOf(Month{12}, Day{y.Christmas == kSaturday ? 28 : 27});
  }
  // The switch has no default case, so a compiler can warn when a new DateRule is not handled.
  // This line then yields no date instead of running off the end of the function.
  return std::nullopt;
}

namespace {

// A day may have a row of each kind: Good Friday has a Christian row for every region and a
// national one for the British Isles. The Christian rows name kEvery outright because the regions
// in kHolidayRules are often fewer; All Souls Day, for one, is kept there in Europe and World
// only.
constexpr DayKind kChristian = DayKind::Christian;
// Rows of this kind stand after all the Christian ones, and their order among themselves matters
// as well. In 1984 Easter Monday fell on 23 April, St. George's Day; both are kept in England, and
// Easter Monday has the greater weight because its row comes later. The season texts stop at an
// open bracket, unlike the summer-time texts, which already contain their hour.
constexpr DayKind kNational = DayKind::National;

// Rising weight, in groups: the Christian festivals, then the national
// events: Good Friday and Christmas, each region's own days, the days of
// every region, and the British and Irish days on top.
constexpr DayPanelRule kDayPanelRules[] = {
    // Named everywhere when the Christian festivals are shown.
    {H::ChristmasDay, kChristian, "Christmas Day", kEvery},
    {H::AdventSunday, kChristian, "Advent Sunday", kEvery},
    {H::AllSoulsDay, kChristian, "All Souls Day", kEvery},
    {H::AllSaintsDay, kChristian, "All Saints Day", kEvery},
    {H::ImmaculateConception, kChristian, "The Immaculate Conception", kEvery},
    {H::TheAssumption, kChristian, "The Assumption", kEvery},
    {H::CorpusChristi, kChristian, "Corpus Christi", kEvery},
    {H::TrinitySunday, kChristian, "Trinity Sunday", kEvery},
    {H::WhitMonday, kChristian, "Whit Monday", kEvery},
    {H::WhitSunday, kChristian, "Whit Sunday", kEvery},
    {H::AscensionDay, kChristian, "Ascension Day", kEvery},
    {H::EasterSunday, kChristian, "Easter Sunday", kEvery},
    {H::GoodFriday, kChristian, "Good Friday", kEvery},
    {H::MaundyThursday, kChristian, "Maundy Thursday", kEvery},
    {H::PalmSunday, kChristian, "Palm Sunday", kEvery},
    {H::AshWednesday, kChristian, "Ash Wednesday", kEvery},
    {H::Epiphany, kChristian, "The Epiphany", kEvery},

    // A bank holiday in the British Isles.
    {H::GoodFriday, kNational, "Good Friday", kBritishIsles},
    {H::ChristmasDay, kNational, "Christmas Day"},

    // Each region's own days.
    {H::RemembranceDay, kNational, "Remembrance Day"},
    {H::ThanksgivingCanada, kNational, "Thanksgiving Day"},
    // World shows the British end below the Daylight Saving one; the
    // British Isles name it with their own days further down.
    {H::BritishSummerTimeEnds, kNational, "British Summer Time Ends (1:00 am)",
     RegionSet{R::World}},
    {H::DaylightSavingTimeEnds, kNational, "Daylight Saving Time Ends (2:00 am)"},
    // The U.S.A.'s Father's Day yields to a season start; the British Isles'
    // one is further down.
    {H::FathersDay, kNational, "Father's Day", RegionSet{R::UnitedStates}},
    {H::ThanksgivingUnitedStates, kNational, "Thanksgiving Day"},
    {H::VeteransDay, kNational, "Veterans' Day"},
    {H::ColumbusDay, kNational, "Columbus Day"},
    {H::LaborDay, kNational, "Labor Day"},
    {H::MemorialDay, kNational, "Memorial Day"},
    {H::LincolnsBirthday, kNational, "Abraham Lincoln's Birthday"},
    {H::MothersDayUnitedStates, kNational, "Mother's Day"},
    {H::CanadaDay, kNational, "Canada Day"},
    {H::DaylightSavingTimeBegins, kNational, "Daylight Saving Time Begins (2:00 am)"},
    {H::VictoriaDay, kNational, "Victoria Day"},
    {H::CommonwealthDay, kNational, "Commonwealth Day"},
    {H::WashingtonsBirthday, kNational, "George Washington's Birthday"},
    {H::MartinLutherKingDay, kNational, "Martin Luther King Day"},
    {H::LabourDay, kNational, "Labour Day"},
    {H::EuropeanSummerTimeEnds, kNational, "European Summer Time Ends (2:00 am)"},
    {H::EuropeanSummerTimeBegins, kNational, "European Summer Time Begins (2:00 am)"},
    {H::OctoberBankHoliday, kNational, "October Bank Holiday"},
    {H::StAndrewsDay, kNational, "St. Andrew's Day"},
    {H::AugustBankHolidayFirstMonday, kNational, "August Bank Holiday"},
    {H::JuneBankHoliday, kNational, "June Bank Holiday"},
    {H::StPatricksDay, kNational, "St. Patrick's Day"},
    {H::OrangemansDay, kNational, "Orangeman's Day"},
    {H::NewYearBankHoliday, kNational, "New Year Bank Holiday"},
    {H::StDavidsDay, kNational, "St David's Day"},
    {H::StGeorgesDay, kNational, "St. George's Day"},

    // The days of every region. The New Year holiday is named even where it
    // is not kept.
    {H::NewYearsEve, kNational, "New Year's Eve"},
    {H::ChristmasDay, kNational, "Christmas Day"},
    {H::WinterBegins, kNational, "Winter Begins ("},
    {H::AutumnBegins, kNational, "Autumn Begins (", kEvery.Without({R::UnitedStates})},
    {H::AutumnBegins, kNational, "Fall Begins (", RegionSet{R::UnitedStates}},
    {H::SummerBegins, kNational, "Summer Begins ("},
    {H::SpringBegins, kNational, "Spring Begins ("},
    {H::NewYearHoliday, kNational, "New Year Holiday", kEvery},
    {H::NewYearsDay, kNational, "New Year's Day"},
    {H::EasterMonday, kNational, "Easter Monday"},

    // The British and Irish days, over everything else. N. Ireland's panels
    // leave out Shrove Tuesday, which its list holds.
    {H::ShroveTuesday, kNational, "Shrove Tuesday", kBritishIsles.Without({R::NorthernIreland})},
    {H::FathersDay, kNational, "Father's Day", kBritishIsles},
    {H::MotheringSunday, kNational, "Mother's Day"},
    {H::BritishSummerTimeEnds, kNational, "British Summer Time Ends (1:00 am)", kBritishIsles},
    {H::BritishSummerTimeBegins, kNational, "British Summer Time Begins (1:00 am)"},
    {H::SpringBankHoliday, kNational, "Spring Bank Holiday"},
    {H::MayDayBankHoliday, kNational, "May Day Bank Holiday"},
    {H::AugustBankHolidayLastMonday, kNational, "August Bank Holiday"},
    {H::BoxingDay, kNational, "Boxing Day"},
    {H::StStephensHoliday, kNational, "St. Stephen's Holiday"},
    {H::ChristmasHolidayCanada, kNational, "Christmas Holiday"},
    {H::ChristmasHolidayUnitedStates, kNational, "Christmas Holiday"},
    {H::ChristmasHolidayEurope, kNational, "Christmas Holiday"},
    {H::HolidayTuesday, kNational, "Holiday Tuesday"},
};

// Makes AppendEntries add the weekday of the date to the label, for days that fall on a different
// weekday from year to year.
constexpr bool kWeekday = true;
// The label already ends with its weekday, as in "Ash Wednesday:  Wed    ". With kWeekday such a
// row would show the weekday twice.
constexpr bool kFixedWeekday = false;
// Adds eight blanks after the month text. Summer Begins and USA Independence Day use it.
constexpr bool kWide = true;

// Each row gives the holiday, label, weekday flag, month text, wide flag, x of the label and, for
// some, regions. The leading blanks and x together align the label, so new wording needs both set
// again. A null month text stands for the usual text of the date's month. AppendEntries corrects a
// written one only for summer-time changes, so any other row may name a month only if its date
// cannot leave it. Veterans' Day can, since its rule always answers in November.
constexpr ListEntryRule kListEntryRules[] = {
    {H::NewYearsDay, "             New Year's Day: ", kWeekday, "  January     ", false, 14},
    {H::NewYearHoliday, "              New Year Holiday: ", kWeekday, nullptr, false, 2},
    {H::NewYearBankHoliday, "     New Year Bank Holiday: ", kWeekday, nullptr, false, 1},
    {H::MartinLutherKingDay, "      Martin Luther King Day: ", kWeekday, nullptr, false, 3},
    {H::LincolnsBirthday, "               Lincoln's Birthday: ", kWeekday, nullptr, false, 2},
    {H::WashingtonsBirthday, "       Washington's Birthday: ", kWeekday, nullptr, false, 3},
    {H::AshWednesday, "                Ash Wednesday:  Wed    ", kFixedWeekday, nullptr, false, 3},
    {H::StGeorgesDay, "                St. George's Day: ", kWeekday, nullptr, false, 1},
    {H::StDavidsDay, "                  St. David's Day: ", kWeekday, nullptr, false, 2},
    {H::StAndrewsDay, "               St. Andrew's Day: ", kWeekday, nullptr, false, 3},
    {H::MothersDayUnitedStates, "                      Mother's Day:  Sun   ", kFixedWeekday,
     nullptr, false, 1},
    // The U.S.A.'s list has no spring or autumn start.
    {H::SpringBegins, "                     Spring Begins: ", kWeekday, nullptr, false, 1,
     kEvery.Without({R::UnitedStates})},
    {H::MotheringSunday, "                      Mother's Day:  Sun   ", kFixedWeekday, nullptr,
     false, 1},
    {H::BritishSummerTimeBegins, "                        BST Begins:  Sun   ", kFixedWeekday,
     "  March          ", false, 1},
    {H::DaylightSavingTimeBegins, "                       DST Begins:  Sun   ", kFixedWeekday,
     "  April          ", false, 3},
    {H::EuropeanSummerTimeBegins, "               BST/EST Begins:  Sun   ", kFixedWeekday,
     "  March          ", false, 2, RegionSet{R::World}},
    {H::EuropeanSummerTimeBegins, "                        EST Begins:  Sun   ", kFixedWeekday,
     "  March          ", false, 1, RegionSet{R::Europe}},
    {H::PalmSunday, "                      Palm Sunday:  Sun   ", kFixedWeekday, nullptr, false, 1},
    {H::MaundyThursday, "              Maundy Thursday:  Thu   ", kFixedWeekday, nullptr, false, 2},
    {H::GoodFriday, "                       Good Friday:  Fri    ", kFixedWeekday, nullptr,
     false, 3},
    {H::EasterSunday, "                   Easter Sunday:  Sun   ", kFixedWeekday, nullptr,
     false, 3},
    // World's list holds Easter Monday only as a fill-in, below.
    {H::EasterMonday, "                   Easter Monday:  Mon   ", kFixedWeekday, nullptr, false, 1,
     kHolidayRules[static_cast<std::size_t>(H::EasterMonday)].KeptIn.Without({R::World})},
    {H::MayDayBankHoliday, "      May Day Bank Holiday:  Mon   ", kFixedWeekday, "  May          ",
     false, 3},
    {H::SpringBankHoliday, "          Spring Bank Holiday:  Mon   ", kFixedWeekday,
     "  May          ", false, 3},
    {H::MemorialDay, "                     Memorial Day:  Mon   ", kFixedWeekday, "  May          ",
     false, 2},
    {H::JuneBankHoliday, "             June Bank Holiday: ", kWeekday, nullptr, false, 1},
    {H::LabourDay, "                        Labour Day: ", kWeekday, nullptr, false, 2},
    {H::AscensionDay, "                   Ascension Day: ", kWeekday, nullptr, false, 1},
    {H::WhitSunday, "                      Whit Sunday:  Sun   ", kFixedWeekday, nullptr, false, 2},
    {H::WhitMonday, "                     Whit Monday:  Mon   ", kFixedWeekday, nullptr, false, 3},
    // The U.S.A.'s list holds Trinity Sunday only as a fill-in, below.
    {H::TrinitySunday, "                    Trinity Sunday:  Sun   ", kFixedWeekday, nullptr, false,
     2, kEvery.Without({R::UnitedStates})},
    {H::CorpusChristi, "                     Corpus Christi: ", kWeekday, nullptr, false, 2},
    {H::FathersDay, "                       Father's Day:  Sun   ", kFixedWeekday,
     "  June           ", false, 1},
    {H::SummerBegins, "                  Summer Begins: ", kWeekday, nullptr, kWide, 2},
    {H::OrangemansDay, "              Orangeman's Day: ", kWeekday, nullptr, false, 3},
    {H::IndependenceDay, "    USA Independence Day: ", kWeekday, nullptr, kWide, 1},
    {H::AugustBankHolidayFirstMonday, "         August Bank Holiday: ", kWeekday, nullptr,
     false, 3},
    {H::AugustBankHolidayLastMonday, "         August Bank Holiday:  Mon   ", kFixedWeekday,
     "  August          ", false, 3},
    {H::LaborDay, "             Labor Day Holiday:  Mon   ", kFixedWeekday,
     "  September   ", false, 3},
    {H::TheAssumption, "                 The Assumption: ", kWeekday, nullptr, false, 2},
    {H::ImmaculateConception, "     Immaculate Conception: ", kWeekday, nullptr, false, 3},
    {H::OctoberBankHoliday, "        October Bank Holiday: ", kWeekday, nullptr, false, 1},
    {H::ColumbusDay, "       Columbus Day Holiday:  Mon   ", kFixedWeekday,
     "  October      ", false, 2},
    {H::AutumnBegins, "                   Autumn Begins: ", kWeekday, nullptr, false, 1,
     kEvery.Without({R::UnitedStates})},
    {H::BritishSummerTimeEnds, "                          BST Ends:  Sun   ", kFixedWeekday,
     "  October      ", false, 3},
    {H::DaylightSavingTimeEnds, "                          DST Ends:  Sun   ", kFixedWeekday,
     "  October      ", false, 2},
    {H::EuropeanSummerTimeEnds, "                          EST Ends:  Sun   ", kFixedWeekday,
     "  September   ", false, 3},
    {H::AllSaintsDay, "                     All Saints Day: ", kWeekday, nullptr, false, 1},
    {H::AllSoulsDay, "                      All Souls Day: ", kWeekday, nullptr, false, 1},
    {H::VeteransDay, "                    Veterans' Day: ", kWeekday, "  November    ", false, 3},
    {H::ThanksgivingUnitedStates, "              Thanksgiving Day:  Thu   ", kFixedWeekday,
     "  November    ", false, 1},
    {H::AdventSunday, "                  Advent Sunday:  Sun   ", kFixedWeekday, nullptr, false, 2},
    {H::WinterBegins, "                    Winter Begins: ", kWeekday, nullptr, false, 3},
    {H::ChristmasDay, "                    Christmas Day: ", kWeekday, "  December    ", false, 2},
    {H::CanadaDay, "                       Canada Day: ", kWeekday, nullptr, false, 1},
    {H::RemembranceDay, "            Remembrance Day: ", kWeekday, nullptr, false, 2},
    {H::VictoriaDay, "                       Victoria Day:  Mon   ", kFixedWeekday, nullptr,
     false, 3},
    {H::ThanksgivingCanada, "              Thanksgiving Day:  Mon   ", kFixedWeekday, nullptr,
     false, 1},
    {H::CommonwealthDay, "           Commonwealth Day:  Mon   ", kFixedWeekday, nullptr, false, 2},
    {H::BoxingDay, "                        Boxing Day: ", kWeekday, "  December    ", false, 3},
    {H::StStephensHoliday, "         St. Stephen's Holiday: ", kWeekday, "  December    ",
     false, 1},
    {H::ChristmasHolidayCanada, "               Christmas Holiday: ", kWeekday, "  December    ",
     false, 1},
    {H::ChristmasHolidayUnitedStates, "               Christmas Holiday: ", kWeekday,
     "  December    ", false, 1},
    {H::ChristmasHolidayEurope, "               Christmas Holiday: ", kWeekday, "  December    ",
     false, 1},
    {H::HolidayTuesday, "                Holiday Tuesday:  Tue   ", kFixedWeekday, "  December    ",
     false, 2},
    {H::NewYearsEve, "                 New Year's Eve: ", kWeekday, "  December    ", false, 2},

    // Fill-ins for the regions whose list is shorter than 28. N. Ireland's
    // list leaves out St. Patrick's Day, which its panels name.
    {H::StPatricksDay, "                St. Patrick's Day: ", kWeekday, nullptr, false, 3,
     RegionSet{R::Eire}},
    {H::ShroveTuesday, "                Shrove Tuesday:  Tue   ", kFixedWeekday, nullptr, false, 3},
    {H::TrinitySunday, "                    Trinity Sunday:  Sun   ", kFixedWeekday, nullptr, false,
     2, RegionSet{R::UnitedStates}},
    {H::Epiphany, "                    The Epiphany: ", kWeekday, "  January     ", false, 3},
    {H::EasterMonday, "                   Easter Monday:  Mon   ", kFixedWeekday, nullptr, false, 1,
     RegionSet{R::World}},
};

}  // namespace

// The span views a constant table that lives as long as the program, so it may be kept. Code that
// picks a text from it has to respect the order, in which a later row outweighs an earlier one.
std::span<const DayPanelRule> DayPanelRules() { return kDayPanelRules; }
// AppendEntries takes the rows in this order and stops at 28 entries, so a row's place can decide
// whether it appears at all. England fills 27 places before the fill-ins in a year with Christmas
// on a weekday, and Shrove Tuesday becomes the 28th. With Christmas on a weekend Holiday Tuesday
// takes up one more place and Shrove Tuesday is dropped. A row added for a region can push out its
// last one in the same way.
std::span<const ListEntryRule> ListEntryRules() { return kListEntryRules; }

}  // namespace orbicula::detail
