/*
 * Turns today's day event and moon phases into desktop notifications. Each Tick lets ComputeToday
 * bring the kept texts up to date, asks DueNotices what is due against the record of what was
 * told, and sends it. The record is read from its file once, on the first tick with the
 * notifications chosen, and written back only after at least one notice went out.
 */
#include "app/day_notifier.h"

#include "app/moon_window.h"
#include "base/weekday.h"
#include "calendar/day_event.h"
#include "calendar/day_notices.h"
#include "calendar/moon_phases.h"
#include "platform/resources.h"
#include "winsys/notifications.h"

namespace orbicula {
namespace {

// A moon notice carries the picture of its phase, another kind the program's icon; a picture that
// is not found becomes an empty bitmap.
winsys::Bitmap PictureOf(const DayNotice& notice) {
  const winsys::Bitmap* picture = notice.Kind == NoticeKind::MoonPhase
                                      ? winsys::LoadBitmap(MoonPictureName(notice.PhaseKind))
                                      : winsys::LoadIcon("icon_1");
  return picture ? *picture : winsys::Bitmap{};
}

}  // namespace

DayNotifier::DayNotifier(ProgramState& state, std::string recordPath)
    : state_(state), recordPath_(std::move(recordPath)) {}

void DayNotifier::ComputeToday(const TodayDate& date, AstroLibrary& library) {
  const Settings& settings = state_.settings;
  const double zone = state_.places.CurrentLocation.ZoneHours;
  // The place's city too: under today's law its zone decides the clock.
  const int32_t city = state_.places.CurrentLocation.CityId;
  // One difference in date, settings, zone or city computes both results again; computed_ forces
  // the first run, when the kept values are still defaults.
  if (computed_ && date.Date == date_.Date && settings == settings_ && zone == zoneHours_ &&
      city == cityId_)
    return;
  computed_ = true;
  date_ = date;
  settings_ = settings;
  zoneHours_ = zone;
  cityId_ = city;
  // The same calls as the window makes for its events band and its phases.
  dayEventText_ = ComputeDayEvent(date.Date.Day(), date.Date.Month(), date.Date.Year(), settings,
                                  zone, library);
  phases_ = MoonPhaseList{};
  ComputeMonthPhases(date.Date.Month(), date.Date.Year(), settings.Region, zone,
                     settings.Clock24Hour, settings.ApproximatePhases, phases_, library);
}

void DayNotifier::Tick(const winsys::SystemTime& now, AstroLibrary& library) {
  if (!state_.settings.NotifyOfDayEvents) return;
  const TodayDate date = TodayOf(now);
  ComputeToday(date, library);
  if (!recordRead_) {
    record_ = ReadNoticeRecord(recordPath_);
    recordRead_ = true;
  }
  const std::vector<DayNotice> due =
      DueNotices(date, now.hour, now.minute, dayEventText_, phases_, state_.settings, record_);
  if (due.empty()) return;
  winsys::NotificationService& service = winsys::CurrentNotificationService();
  std::vector<DayNotice> sent;
  for (const DayNotice& notice : due) {
    // Without a bus nothing is recorded, so a later start with one still
    // tells the day.
    if (!service.Send(winsys::DesktopNotification{notice.Text, "", PictureOf(notice)})) break;
    // Only what was sent is recorded: if the second of three fails, the first is recorded and the
    // other two are not.
    sent.push_back(notice);
  }
  if (sent.empty()) return;
  RecordNotices(record_, date, sent);
  WriteNoticeRecord(recordPath_, record_);
}

}  // namespace orbicula
