/*
 * Converts between the settings and the bit record of the Preferences controls, and runs the steps
 * that follow Ok. Arrays of member pointers fix which bit belongs to which setting, and the same
 * arrays serve both directions, so the flags survive a round trip. The record must be applied
 * before the steps run, as they save and show what the program state holds.
 */
#include "dialogs/preferences.h"

#include <array>

#include "base/control_groups.h"

namespace orbicula {
namespace {

// The position is both the bit and the offset from id 707: AlwaysOnTop, at 3, is bit 3 and control
// 710. Reordering the entries would tie check boxes to the wrong settings.
constexpr std::array<bool Settings::*, 4> kIconFlags = {
    &Settings::ShowSeconds, &Settings::HourlyChime, &Settings::ShowMoonInIcon, &Settings::AlwaysOnTop};

constexpr std::array<bool Settings::*, 8> kWindowFlags = {
    &Settings::ShowChristianFestivals, &Settings::ShowNationalEvents, &Settings::ShowWorldwideEvents,
    &Settings::ShowSaints,             &Settings::ShowMoonPhases,     &Settings::ShowWeekNumbers,
    &Settings::ApproximatePhases,      &Settings::ShowPosition};

template <size_t N>
uint16_t BitsOf(const Settings& settings, const std::array<bool Settings::*, N>& flags) {
  uint16_t bits = 0;
  for (size_t i = 0; i < N; ++i)
    if (settings.*flags[i]) bits |= static_cast<uint16_t>(1u << i);
  return bits;
}

// Assigns every listed flag, so a clear bit turns its setting off; bits from N up are ignored.
// With the icon flags, 5 sets ShowSeconds and ShowMoonInIcon and clears the other two.
template <size_t N>
void FlagsOf(uint16_t bits, Settings& settings, const std::array<bool Settings::*, N>& flags) {
  for (size_t i = 0; i < N; ++i) settings.*flags[i] = (bits & (1u << i)) != 0;
}

constexpr std::array<bool Settings::*, std::size(kLaterSettingLines)> kLaterFlags =
    std::to_array(kLaterSettingLines);

}  // namespace

PreferencesRecord PreferencesRecordOf(const Settings& settings) {
  PreferencesRecord r;
  r.ClockChoice = settings.Clock24Hour ? 2 : 1;
  r.DateChoice = settings.DayMonthYear ? 1 : 2;
  r.IconOptions = BitsOf(settings, kIconFlags);
  r.WindowOptions = BitsOf(settings, kWindowFlags);
  r.CountryChoice = CountryChoiceOf(settings.Region);
  r.LaterChoices = BitsOf(settings, kLaterFlags);
  return r;
}

void ApplyPreferencesRecord(const PreferencesRecord& record, Settings& settings) {
  settings.Clock24Hour = record.ClockChoice != 1;
  settings.DayMonthYear = record.DateChoice == 1;
  FlagsOf(record.IconOptions, settings, kIconFlags);
  FlagsOf(record.WindowOptions, settings, kWindowFlags);
  settings.Region = RegionOfCountryChoice(record.CountryChoice);
  FlagsOf(record.LaterChoices, settings, kLaterFlags);
}

void AfterPreferencesOk(ProgramState& state, PreferencesEffects& effects) {
  const Settings& settings = state.settings;
  SaveSettings(state.directory, settings, state.places);
  state.run.TitleRefresh = true;
  effects.RecomputeTodaySun();
  effects.ShowAlwaysOnTop(settings.AlwaysOnTop);
  effects.ShowMoonInIcon(settings.ShowMoonInIcon);
  effects.RepaintMainWindow();
  if (state.run.EventsWindowOpen) effects.RepaintEventsWindow();
  if (state.run.MoonWindowOpen) effects.RefreshMoonWindow();
}

}  // namespace orbicula
