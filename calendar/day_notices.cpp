/*
 * Decides which of today's events to announce now and keeps track of those already sent.
 * DueNotices checks the day's event and the phases against the clock and the record's keys but
 * leaves the record alone; the caller hands what it sent to RecordNotices. Without that second
 * step the same notices come due again at the next call.
 */
#include "calendar/day_notices.h"

#include <algorithm>

#include "calendar/day_panel.h"
#include "calendar/moon_phases.h"

namespace orbicula {
namespace {

constexpr const char* kEventKey = "event";

std::string PhaseKey(int32_t kind) { return "phase " + std::to_string(kind); }

}  // namespace

std::string DayEventNoticeText(const std::string& dayEventText, const Settings& settings) {
  // The same choice as the events band makes between the event and the
  // day's own text.
  if (dayEventText.empty() || !(settings.ShowNationalEvents || settings.ShowChristianFestivals)) return {};
  return dayEventText;
}

std::string PhaseNoticeText(int32_t kind, const std::string& phaseTime, bool clock24Hour) {
  return std::string(PhaseName(kind)) + " " + PhaseClockText(phaseTime, clock24Hour);
}

std::vector<DayNotice> DueNotices(const TodayDate& today, int32_t hour, int32_t minute,
                                  const std::string& dayEventText,
                                  const MoonPhaseList& todaysMonthPhases, const Settings& settings,
                                  const NoticeRecord& record) {
  // A record of another day answers no for every key, so "event" can be announced again today.
  const bool recordOfToday = record.Date == today.Date;
  const auto announced = [&](const std::string& key) { return recordOfToday && record.Has(key); };
  std::vector<DayNotice> due;

  const std::string event = DayEventNoticeText(dayEventText, settings);
  if (!event.empty() && !announced(kEventKey)) due.push_back({NoticeKind::DayEvent, -1, kEventKey, event});

  const MoonPhaseList& phases = todaysMonthPhases;
  // Keeps the loop off the entry at kNextEntry, which NextPhaseText uses for the phase after the
  // listed ones.
  const int32_t count = std::clamp<int32_t>(phases.PhaseCount, 0, MoonPhaseList::kNextEntry);
  for (int32_t i = 0; i < count; ++i) {
    const auto k = static_cast<size_t>(i);
    if (phases.PhaseDays[k] != today.Date.Day()) continue;
    const int32_t kind = std::clamp<int32_t>(phases.PhaseKinds[k], 0, 3);
    const PhaseClock at = PhaseTimeOf(phases.PhaseTimes[k], settings.Clock24Hour);
    // A phase at 12:15 is held back at 12:14 and due from 12:15 on, so one missed at its minute
    // still comes out later that day.
    if (hour < at.Hour || (hour == at.Hour && minute < at.Minute)) continue;
    const std::string key = PhaseKey(kind);
    if (announced(key)) continue;
    due.push_back({NoticeKind::MoonPhase, kind, key,
                   PhaseNoticeText(kind, phases.PhaseTimes[k], settings.Clock24Hour)});
  }
  return due;
}

void RecordNotices(NoticeRecord& record, const TodayDate& today, const std::vector<DayNotice>& notices) {
  // Must come before the keys are added: an "event" key left from yesterday would hold back
  // today's.
  if (record.Date != today.Date) record = NoticeRecord{today.Date, {}};
  for (const DayNotice& notice : notices)
    if (!record.Has(notice.Key)) record.Keys.push_back(notice.Key);
}

}  // namespace orbicula
