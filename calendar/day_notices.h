// The day's news for the desktop's notifications: the festival, holiday,
// summer-time change or season start that the events band shows, once a
// day, and each principal moon phase of today once its minute has come.
// Pure functions of today, the clock, the texts the window computes and the
// record of what was announced already.
#ifndef ORBICULA_CALENDAR_DAY_NOTICES_H
#define ORBICULA_CALENDAR_DAY_NOTICES_H

#include <cstdint>
#include <string>
#include <vector>

#include "base/moon_phase_list.h"
#include "base/notice_record.h"
#include "base/run_state.h"
#include "base/settings.h"

namespace orbicula {

enum class NoticeKind { DayEvent, MoonPhase };

struct DayNotice {
  NoticeKind Kind = NoticeKind::DayEvent;
  int32_t PhaseKind = -1;  // 0..3 for a moon phase
  std::string Key;         // what the record keeps: "event", "phase 2"
  std::string Text;        // "British Summer Time Begins (1:00 am)", "Full Moon 12:15 pm"
  friend bool operator==(const DayNotice&, const DayNotice&) = default;
};

// The event text when the events band shows it (the festival or holiday
// text rather than the day's text), else empty. `dayEventText` is
// ComputeDayEvent's result for today.
std::string DayEventNoticeText(const std::string& dayEventText, const Settings& settings);

// "Full Moon 12:15 pm", "New Moon 03:09" from a phase kind and the phase
// list's time text, on the clock the panel shows.
std::string PhaseNoticeText(int32_t kind, const std::string& phaseTime, bool clock24Hour);

// The notices due at hour:minute of `today`, in order (the day's event
// first, then the phases of today whose minute has come), leaving out what
// `record` holds for today. A record of another day counts as empty.
// `todaysMonthPhases` is the phase list of today's month.
std::vector<DayNotice> DueNotices(const TodayDate& today, int32_t hour, int32_t minute,
                                  const std::string& dayEventText,
                                  const MoonPhaseList& todaysMonthPhases, const Settings& settings,
                                  const NoticeRecord& record);

// The record after `notices` were sent on `today`: a record of another day
// is started afresh.
void RecordNotices(NoticeRecord& record, const TodayDate& today, const std::vector<DayNotice>& notices);

}  // namespace orbicula

#endif
