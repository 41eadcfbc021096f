/*
 * Takes the reports command from its dialog to the finished output. RunReportsCommand fills a
 * record from the program state, shows it in the dialog, puts the choices back into state.run and
 * only then takes the settings for the run. These go to PrintReports or, with a status window, to
 * WriteReportFiles, and failures end in a message box. Two values outlast a call: the flag that
 * keeps a second run out and the replaceable source of the free space.
 */
#include "reports/ui/reports_dialog.h"

#include <optional>

#include "places/zone_file.h"
#include "platform/dialog_template.h"
#include "reports/reports_command.h"
#include "winsys/dialog.h"
#include "winsys/message_box.h"
#include "winsys/printing.h"

namespace orbicula {
namespace {

namespace id = reports_id;

winsys::DialogTemplate ReportsTemplate() {
  using winsys::ControlKind;
  namespace ctl = winsys::ctl;
  winsys::DialogTemplate t;
  t.name = kReportsTemplate;
  t.caption = "Orbicula Reports";
  t.cx = 170;
  t.cy = 180;
  // Labels end at x 56 (36 + 20 for the year, 12 + 44 for the formats) and their values start at
  // 58, so a label of another width needs a new x too. kGroup on the disk button and next on
  // Cancel encloses the two radio buttons as one group; a control put between them must keep that
  // order.
  t.controls = {
      {-1, ControlKind::Static, "Year:", 36, 11, 20, 8},
      {id::kYear, ControlKind::Static, "Text", 58, 11, 53, 8},
      {-1, ControlKind::Static, "City:", 39, 21, 17, 8},
      {id::kPlace, ControlKind::Static, "Text", 58, 21, 105, 8, ctl::kNoWordWrap},
      {-1, ControlKind::Static, "Latitude:", 25, 31, 31, 8},
      {id::kLatitude, ControlKind::Static, "Text", 58, 31, 63, 8},
      {-1, ControlKind::Static, "Longitude:", 19, 41, 37, 8},
      {id::kLongitude, ControlKind::Static, "Text", 58, 41, 65, 8},
      {-1, ControlKind::Static, "Time Zone:", 17, 51, 39, 8},
      {id::kZone, ControlKind::Static, "Text", 58, 51, 64, 8},
      {-1, ControlKind::Static, "Country:", 26, 61, 30, 8},
      {id::kRegion, ControlKind::Static, "Text", 58, 61, 66, 8},
      {-1, ControlKind::Static, "Time Format:", 12, 70, 44, 8},
      {id::kClock, ControlKind::Static, "Text", 58, 70, 73, 8},
      {-1, ControlKind::Static, "Date Format:", 12, 80, 44, 8},
      {id::kDate, ControlKind::Static, "Text", 58, 80, 72, 8},
      {id::kIndent, ControlKind::CheckBox, "Indent report", 35, 97, 88, 12, ctl::kGroup | ctl::kTabStop},
      {-1, ControlKind::BlackFrame, "", 30, 117, 103, 29},
      {id::kToDisk, ControlKind::AutoRadioButton, "Save reports to disk", 35, 119, 95, 12,
       ctl::kGroup | ctl::kTabStop},
      {id::kToPrinter, ControlKind::AutoRadioButton, "Send reports to printer", 35, 132, 95, 12},
      {winsys::kIdCancel, ControlKind::PushButton, "Cancel", 18, 156, 35, 15, ctl::kGroup | ctl::kTabStop},
      {winsys::kIdOk, ControlKind::DefPushButton, "Ok", 116, 156, 35, 15, ctl::kTabStop},
  };
  return t;
}

// Empty until SetReportsFreeSpaceSource fills it. A static inside a function is built on first
// use, so it is ready even for a call made during program start.
FreeSpaceSource& FreeSpace() {
  static FreeSpaceSource source;
  return source;
}

bool& Running() {
  static bool running = false;
  return running;
}

void ZoneFileMissing(winsys::Window* parent) {
  winsys::MessageBeep(winsys::mb::kIconExclamation);
  winsys::MessageBox(parent, kZoneFileMissingMessage, kZoneFileMissingCaption,
                     winsys::mb::kOk | winsys::mb::kIconStop);
}

void DiskError(winsys::Window* parent, const std::string& text) {
  winsys::MessageBeep(winsys::mb::kIconExclamation);
  winsys::MessageBeep(winsys::mb::kIconExclamation);
  winsys::MessageBox(parent, text, kDiskErrorCaption, winsys::mb::kOk | winsys::mb::kIconStop);
}

void PrintReports(winsys::Window* parent, const ReportSettings& settings, AstroLibrary& library) {
  ReportsPrintJob job(settings, library);
  winsys::Printer& printer = winsys::CurrentPrinter();
  // Only Failed brings a message; every other result returns without one.
  if (printer.Print(parent, job, true) == winsys::PrintResult::Failed) {
    // A file that could not be written says which and why.
    const std::string why = printer.FailureReason();
    winsys::MessageBeep(winsys::mb::kIconExclamation);
    winsys::MessageBox(parent,
                       why.empty() ? "The reports could not be printed."
                                   : "The reports could not be printed (" + why + ").",
                       "Printer error", winsys::mb::kOk | winsys::mb::kIconStop);
  }
}

}  // namespace

void RegisterReportsTemplate() {
  // The command calls this on each run, so a template already registered under the name is left
  // alone.
  if (!winsys::FindDialogTemplate(kReportsTemplate)) winsys::RegisterDialogTemplate(ReportsTemplate());
}

// An empty function brings FreeKilobytes back, because the run tests the source before using it.
void SetReportsFreeSpaceSource(FreeSpaceSource source) { FreeSpace() = std::move(source); }

bool ReportsCommandRunning() { return Running(); }

void RunReportsCommand(winsys::Window* parent, ProgramState& state, AstroLibrary& library,
                       const std::function<ReportRunStatus*()>& statusWindow) {
  // The dialog and the status lines let messages through, so the command can arrive again while it
  // is still running; that second call does nothing.
  if (Running()) return;
  Running() = true;
  // Clears the flag on every return below and when an exception passes. It is declared after the
  // check, so a call turned away there cannot clear the flag of the run in progress.
  struct Done {
    ~Done() { Running() = false; }
  } done;

  std::optional<ReportsRecord> record = ReportsRecordOf(state);
  if (!record) {
    ZoneFileMissing(parent);
    return;
  }
  RegisterReportsTemplate();
  winsys::TransferRecord transfer;
  // The controls are tied to the record's own fields with the same size limits that cut the texts.
  // Both the record and the transfer have to outlive Execute, as the states are read from the
  // record after Ok.
  transfer.Text(id::kYear, record->Year, ReportsRecord::kYearSize)
      .Text(id::kPlace, record->Place, ReportsRecord::kPlaceSize)
      .Text(id::kLatitude, record->Latitude, ReportsRecord::kLatitudeSize)
      .Text(id::kLongitude, record->Longitude, ReportsRecord::kLongitudeSize)
      .Text(id::kZone, record->Zone, ReportsRecord::kZoneSize)
      .Text(id::kRegion, record->Region, ReportsRecord::kRegionSize)
      .Text(id::kClock, record->Clock, ReportsRecord::kClockSize)
      .Text(id::kDate, record->Date, ReportsRecord::kDateSize)
      .State(id::kIndent, record->Indent)
      .State(id::kToDisk, record->ToDisk)
      .State(id::kToPrinter, record->ToPrinter);
  winsys::Dialog dialog(kReportsTemplate, parent);
  dialog.SetTransfer(&transfer);
  // Any other ending leaves state.run as it was, since the record is applied only below.
  if (dialog.Execute() != winsys::kIdOk) return;
  // Has to come before the settings are taken: they copy state.run, and in the other order the run
  // would follow the previous choices.
  ApplyReportsRecord(*record, state.run);

  // What the reports are made of is taken now: a command given during the
  // run (the status lines let messages through) does not change them.
  std::optional<ReportSettings> settings = ReportSettingsForRun(state);
  // The zone file is looked up a second time and may have gone while the dialog was open. The
  // choices just applied stay in state.run.
  if (!settings) {
    ZoneFileMissing(parent);
    return;
  }
  if (!state.run.ReportsToDisk) {
    PrintReports(parent, *settings, library);
    return;
  }
  // Asked for only when files are written. An empty function and a null window end the same way,
  // with the message and no report.
  ReportRunStatus* status = statusWindow ? statusWindow() : nullptr;
  if (!status) {
    winsys::MessageBox(parent, "Error code = -2.", "Application Error",
                       winsys::mb::kOk | winsys::mb::kIconStop);
    return;
  }
  // Starts afresh with metrics of 0, which is enough for files; the print job measures its own.
  ReportRunState run;
  const ReportRunResult result =
      WriteReportFiles(*settings, run, *status, library, FreeSpace() ? FreeSpace() : FreeKilobytes);
  // When space is short no report was tried and Failure is still Ok, so this case needs its own
  // test. A cancelled run without a failure matches neither branch and ends without a message.
  if (result.NotEnoughSpace)
    DiskError(parent, kReportSpaceMessage);
  else if (!result.Failure.Ok)
    DiskError(parent, result.Failure.Message);
}

}  // namespace orbicula
