// The day's news on the desktop, when the user chose it in Preferences: the
// day's festival, holiday, summer-time change or season start once a day,
// and each principal moon phase of today at its minute, each only once,
// also across a restart on the same day. A click on one brings the main
// window forward.
#ifndef ORBICULA_APP_DAY_NOTIFIER_H
#define ORBICULA_APP_DAY_NOTIFIER_H

#include <string>

#include "base/astro_library.h"
#include "base/moon_phase_list.h"
#include "base/notice_record.h"
#include "base/program_state.h"
#include "platform/clock.h"

namespace orbicula {

class DayNotifier {
 public:
  // `recordPath` is the file of what was announced ("" keeps it in memory
  // only).
  explicit DayNotifier(ProgramState& state, std::string recordPath = NoticeRecordPath());

  // Sends what has become due by `now`; nothing while the notifications
  // are not chosen. `library` is the one the window computes its texts
  // with, so that the notices say what the window shows. Cheap when nothing
  // is due: today's texts are computed again only when the date, the
  // settings or the place change.
  void Tick(const winsys::SystemTime& now, AstroLibrary& library);

 private:
  void ComputeToday(const TodayDate& date, AstroLibrary& library);

  ProgramState& state_;
  std::string recordPath_;
  bool recordRead_ = false;
  NoticeRecord record_;
  // What today's texts were computed from.
  bool computed_ = false;
  TodayDate date_;
  Settings settings_;
  double zoneHours_ = 0;
  int32_t cityId_ = 0;
  std::string dayEventText_;
  MoonPhaseList phases_;
};

}  // namespace orbicula

#endif
