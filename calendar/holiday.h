// The holidays, festivals, summer-time changes and season starts the
// almanac knows, by name: what the day's event and the year's events list
// say an entry is, beside the text they show for it.
#ifndef ORBICULA_CALENDAR_HOLIDAY_H
#define ORBICULA_CALENDAR_HOLIDAY_H

#include <cstdint>

namespace orbicula {

enum class Holiday : uint8_t {
  NewYearsDay, NewYearHoliday, NewYearBankHoliday, Epiphany,
  MartinLutherKingDay, LincolnsBirthday, WashingtonsBirthday,
  ShroveTuesday, AshWednesday, StDavidsDay, StPatricksDay, CommonwealthDay, VictoriaDay,
  MothersDayUnitedStates, MotheringSunday, StGeorgesDay,
  BritishSummerTimeBegins, DaylightSavingTimeBegins, EuropeanSummerTimeBegins,
  PalmSunday, MaundyThursday, GoodFriday, EasterSunday, EasterMonday,
  LabourDay, MayDayBankHoliday, SpringBankHoliday, MemorialDay, JuneBankHoliday,
  AscensionDay, WhitSunday, WhitMonday, TrinitySunday, CorpusChristi, FathersDay,
  CanadaDay, IndependenceDay, OrangemansDay,
  AugustBankHolidayFirstMonday, AugustBankHolidayLastMonday, TheAssumption,
  LaborDay, ImmaculateConception, EuropeanSummerTimeEnds,
  OctoberBankHoliday, ColumbusDay, ThanksgivingCanada,
  BritishSummerTimeEnds, DaylightSavingTimeEnds,
  AllSaintsDay, AllSoulsDay, VeteransDay, RemembranceDay, ThanksgivingUnitedStates,
  StAndrewsDay, AdventSunday, ChristmasDay,
  BoxingDay, StStephensHoliday, ChristmasHolidayCanada, ChristmasHolidayUnitedStates,
  ChristmasHolidayEurope, HolidayTuesday, NewYearsEve,
  SpringBegins, SummerBegins, AutumnBegins, WinterBegins,
  Count
};

constexpr bool IsSeasonStart(Holiday holiday) {
  return holiday >= Holiday::SpringBegins && holiday <= Holiday::WinterBegins;
}
// 0 spring .. 3 winter.
constexpr int32_t SeasonOf(Holiday holiday) {
  return static_cast<int32_t>(holiday) - static_cast<int32_t>(Holiday::SpringBegins);
}

}  // namespace orbicula

#endif
