/*
 * Turns a style word, text and caption into a modal Qt message box and the pressed button back
 * into a numeric answer. A set hook is asked first and its answer returned unchanged, before any
 * font wait or widget. MessageBeep passes its sound straight to the sound layer.
 */
#include "winsys/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "winsys/qt_fonts.h"
#include "winsys/qt_text.h"
#include "winsys/sound.h"
#include "winsys/window_impl.h"

namespace orbicula::winsys {
namespace {
std::function<int(const MessageBoxRequest&)>& Hook() {
  static std::function<int(const MessageBoxRequest&)> hook;
  return hook;
}
}  // namespace

void SetMessageBoxHook(std::function<int(const MessageBoxRequest&)> hook) { Hook() = std::move(hook); }

int MessageBox(Window* parent, const std::string& text, const std::string& caption, unsigned style) {
  if (Hook()) return Hook()(MessageBoxRequest{parent, text, caption, style});
  AwaitFontConfiguration();
  QMessageBox box(WidgetOf(parent));
  box.setWindowTitle(FromCp1252(caption));
  box.setText(FromCp1252(text));
  box.setTextFormat(Qt::PlainText);
  // The style packs two choices: kYesNo with kIconQuestion is 0x24, where 0x20 picks the icon here
  // and 0x04 the buttons below.
  switch (style & 0xF0) {
    case mb::kIconStop: box.setIcon(QMessageBox::Critical); break;
    case mb::kIconQuestion: box.setIcon(QMessageBox::Question); break;
    case mb::kIconExclamation: box.setIcon(QMessageBox::Warning); break;
    case mb::kIconAsterisk: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  QAbstractButton* yes = nullptr;
  QAbstractButton* no = nullptr;
  QAbstractButton* ok = nullptr;
  QAbstractButton* cancel = nullptr;
  switch (style & 0x0F) {
    case mb::kYesNo:
      yes = box.addButton(QMessageBox::Yes);
      no = box.addButton(QMessageBox::No);
      box.setDefaultButton(static_cast<QPushButton*>(yes));
      box.setEscapeButton(no);
      break;
    case mb::kOkCancel:
      ok = box.addButton(QMessageBox::Ok);
      cancel = box.addButton(QMessageBox::Cancel);
      box.setDefaultButton(static_cast<QPushButton*>(ok));
      box.setEscapeButton(cancel);
      break;
    // A button value without a case of its own, such as 0x03, also gets the single Ok.
    default:
      ok = box.addButton(QMessageBox::Ok);
      box.setDefaultButton(static_cast<QPushButton*>(ok));
      box.setEscapeButton(ok);
      break;
  }
  box.exec();
  QAbstractButton* chosen = box.clickedButton();
  // Buttons that were not added stay null, so without the check on chosen, a null answer would
  // match yes in an Ok box.
  if (chosen && chosen == yes) return kIdYes;
  if (chosen && chosen == no) return kIdNo;
  if (chosen && chosen == cancel) return 2;
  if (!chosen) return no ? kIdNo : cancel ? 2 : 1;
  return 1;
}

void MessageBeep(unsigned sound) { Sound().Beep(sound); }

}  // namespace orbicula::winsys
