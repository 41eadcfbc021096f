// The wall calendar as a print job: the year page and the twelve month
// pages, each laid out on the printer's page.
#ifndef ORBICULA_PICTURES_WALL_CALENDAR_PRINT_H
#define ORBICULA_PICTURES_WALL_CALENDAR_PRINT_H

#include <string>

#include "pictures/wall_calendar.h"
#include "platform/printing.h"

namespace orbicula::pictures {

inline constexpr const char* kWallCalendarJobTitle = "Orbicula Wall Calendar";

class WallCalendarPrintJob final : public winsys::PrintJob {
 public:
  explicit WallCalendarPrintJob(WallCalendar calendar) : calendar_(std::move(calendar)) {}
  std::string Title() const override { return kWallCalendarJobTitle; }
  int PageCount() const override { return kWallCalendarPages; }
  void PrintPage(int page, winsys::Surface& surface) override {
    DrawWallCalendarPage(surface, calendar_, page - 1);
  }

 private:
  WallCalendar calendar_;
};

}  // namespace orbicula::pictures

#endif
