/*
 * Lays out the System Info dialog and shows it filled with the machine's current figures.
 * RunSystemInfoCommand turns the figures into a record of texts, binds each text to its field id
 * in a transfer record and runs a plain winsys::Dialog over it. The template and the record meet
 * only through the ids, so a value field needs the same id in both. Nothing is read back when the
 * dialog closes.
 */
#include "dialogs/ui/system_info_dialog.h"

#include "dialogs/system_info.h"
#include "platform/dialog_template.h"
#include "winsys/dialog.h"
#include "winsys/system_figures.h"

namespace orbicula {
namespace {

using winsys::ControlKind;
namespace ctl = winsys::ctl;
namespace id = system_info_id;

winsys::DialogTemplate SystemInfoTemplate() {
  winsys::DialogTemplate t;
  t.name = kSystemInfoTemplate;
  t.caption = "System Info";
  t.cx = 331;
  t.cy = 205;
  // Keeps a long value on its one line, as labels and fields are only 8 units high. Being
  // constexpr, it can be used in the lambdas below without a capture.
  constexpr uint32_t line = ctl::kNoWordWrap;
  // These four helpers fix what controls of a kind share. Groups, icons and labels get id -1,
  // since no code addresses them; only fields carry a real id.
  auto group = [](const char* text, int x, int y, int cx, int cy) {
    return winsys::ControlTemplate{-1, ControlKind::GroupBox, text, x, y, cx, cy};
  };
  auto icon = [](const char* name, int x, int y) {
    return winsys::ControlTemplate{-1, ControlKind::Icon, name, x, y, 18, 20};
  };
  auto label = [](const char* text, int x, int y, int cx) {
    return winsys::ControlTemplate{-1, ControlKind::Static, text, x, y, cx, 8, line};
  };
  // "Text" merely fills the field in the template; the transfer supplies the value shown.
  auto field = [](int fieldId, int x, int y, int cx) {
    return winsys::ControlTemplate{fieldId, ControlKind::Static, "Text", x, y, cx, 8, line};
  };
  // Each of the 21 ids in kSystemInfoFieldIds occurs once here. The order follows the groups on
  // screen and differs from the record's, which does no harm because values are matched by id.
  t.controls = {
      group("Hardware Configuration", 4, 2, 158, 37),
      icon("icon_4", 9, 13),
      label("Central Processor:", 32, 16, 70),
      field(id::kProcessor, 104, 16, 56),
      label("Math Co-processor:", 32, 27, 70),
      field(id::kCoprocessor, 104, 27, 56),

      group("Operating Systems", 167, 2, 159, 37),
      icon("icon_6", 172, 13),
      label("DOS Version:", 196, 16, 72),
      field(id::kDosVersion, 270, 16, 54),
      label("Windows Version:", 196, 27, 72),
      field(id::kWindowsVersion, 270, 27, 54),

      group("Windows Operation", 4, 41, 158, 49),
      icon("icon_8", 9, 57),
      label("Windows Mode:", 32, 56, 70),
      field(id::kWindowsMode, 104, 56, 56),
      label("GDI Resources Free:", 32, 67, 70),
      field(id::kGdiFree, 104, 67, 56),
      label("Windows Usage:", 32, 78, 70),
      field(id::kWindowsUsage, 104, 78, 56),

      group("Hard Drive Space", 167, 41, 159, 49),
      icon("icon_5", 172, 57),
      label("Drive [C:]", 196, 56, 72),
      field(id::kDriveC, 270, 56, 54),
      label("Drive [D:]", 196, 67, 72),
      field(id::kDriveD, 270, 67, 54),
      label("Drive [E:]", 196, 78, 72),
      field(id::kDriveE, 270, 78, 54),

      group("Video Card", 4, 92, 158, 37),
      icon("icon_10", 9, 102),
      field(id::kVideoCard, 31, 110, 128),

      group("Printer", 167, 92, 159, 37),
      icon("icon_9", 172, 102),
      field(id::kPrinter, 194, 110, 130),

      group("Windows RAM", 5, 132, 119, 47),
      icon("icon_7", 9, 146),
      label("Total:", 31, 145, 23),
      field(id::kWindowsRamTotal, 55, 145, 67),
      label("Used:", 31, 156, 23),
      field(id::kWindowsRamUsed, 55, 156, 66),
      label("Free:", 31, 167, 23),
      field(id::kWindowsRamFree, 55, 167, 66),

      group("Physical RAM", 128, 132, 97, 47),
      label("Total:", 132, 145, 23),
      field(id::kPhysicalRamTotal, 156, 145, 67),
      label("Used:", 132, 156, 23),
      field(id::kPhysicalRamUsed, 156, 156, 67),
      label("Free:", 132, 167, 23),
      field(id::kPhysicalRamFree, 156, 167, 66),

      group("Virtual RAM", 229, 132, 97, 47),
      label("Total:", 233, 145, 23),
      field(id::kVirtualRamTotal, 257, 145, 67),
      label("Used:", 233, 156, 23),
      field(id::kVirtualRamUsed, 257, 156, 67),
      label("Free:", 233, 167, 23),
      field(id::kVirtualRamFree, 257, 167, 67),

      {winsys::kIdOk, ControlKind::DefPushButton, "O&k", 143, 185, 44, 14, ctl::kGroup | ctl::kTabStop},
  };
  return t;
}

}  // namespace

void RegisterSystemInfoTemplate() {
  // The lookup by name lets the command call this each time it runs while the template is
  // registered once.
  if (!winsys::FindDialogTemplate(kSystemInfoTemplate)) winsys::RegisterDialogTemplate(SystemInfoTemplate());
}

void RunSystemInfoCommand(winsys::Window* parent) {
  RegisterSystemInfoTemplate();
  // A single snapshot: the texts are made once, before the dialog opens, and stay the same while
  // it is up.
  SystemInfoRecord record = SystemInfoOf(winsys::GetSystemFigures());
  winsys::TransferRecord transfer;
  // Texts and kSystemInfoFieldIds run in parallel, so index i gives both the text and its id. The
  // size passed along is the field's limit, 80 for the video card and the printer and 30 for the
  // others.
  for (std::size_t i = 0; i < kSystemInfoFieldIds.size(); ++i) {
    const int fieldId = kSystemInfoFieldIds[i];
    transfer.Text(fieldId, record.Texts[i], SystemInfoFieldSize(fieldId));
  }
  winsys::Dialog dialog(kSystemInfoTemplate, parent);
  // The transfer has to be set before Execute. The dialog gets a pointer to it, and being declared
  // later, the dialog is destroyed before the transfer and the record.
  dialog.SetTransfer(&transfer);
  dialog.Execute();
}

}  // namespace orbicula
