// The report status window: a small modeless dialog that shows what the
// report run is doing, where the files go and which file is being written,
// and whose Cancel stops the run before the next report. The main window
// creates it on the first run to disk and keeps it, hidden between runs.
#ifndef ORBICULA_APP_STATUS_WINDOW_H
#define ORBICULA_APP_STATUS_WINDOW_H

#include <string>

#include "reports/report_run.h"
#include "winsys/dialog.h"

namespace orbicula {

inline constexpr const char* kStatusTemplate = "STATUS";
inline constexpr int kStatusLine1 = 101;
inline constexpr int kStatusLine2 = 102;
inline constexpr int kStatusLine3 = 103;

// Registers the template "STATUS" (again: no effect).
void RegisterStatusTemplate();

class StatusWindow final : public winsys::Dialog, public ReportRunStatus {
 public:
  explicit StatusWindow(winsys::Window* parent);

  // Line 1, shown, the focus on Cancel, running.
  void StartStatus(const std::string& line1) override;
  // Each handles the messages waiting first, so that a Cancel pressed
  // meanwhile is seen before the next report starts.
  void SetStatusLine2(const std::string& text) override;
  void SetStatusLine3(const std::string& text) override;
  bool IsRunning() override { return running_; }
  // Hidden, not destroyed.
  void HideStatus() override { Hide(); }

  // Every message waiting, then back.
  virtual void PumpMessages();

  // Cancel, Escape and the close box stop the run; the window stays.
  void Cancel() override { running_ = false; }
  // Enter with nothing focused does not close it either.
  void Ok() override {}

 private:
  bool running_ = true;
};

}  // namespace orbicula

#endif
