// The Wall calendar command: the displayed year's wall calendar printed as
// the reports are, through the print dialog (which offers a PDF file when
// there is no printer).
#include "app/daylight_window.h"
#include "app/main_window.h"
#include "pictures/wall_calendar_print.h"
#include "winsys/message_box.h"
#include "winsys/printing.h"

namespace orbicula {

void MainWindow::PrintWallCalendar() {
  const int32_t year = state_.view.DisplayedYear;
  const Location& place = state_.places.CurrentLocation;
  const std::string name = CurrentPlaceName(state_);
  pictures::WallCalendar calendar;
  const bool built = pictures::BuildWallCalendar(
      year, state_.settings, place, pictures::PicturePlaceText(name, place, state_.settings.Region),
      Clocked(), calendar);
  calendar.ClockNote = PictureClockNote(state_, Clocked());
  pictures::WallCalendarPrintJob job(std::move(calendar));
  if (!built || winsys::CurrentPrinter().Print(this, job, true) == winsys::PrintResult::Failed) {
    winsys::MessageBeep(winsys::mb::kIconExclamation);
    winsys::MessageBox(this, "The wall calendar could not be printed.", "Printer error",
                       winsys::mb::kOk | winsys::mb::kIconStop);
  }
}

}  // namespace orbicula
