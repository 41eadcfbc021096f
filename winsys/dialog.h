// Dialogs built from templates: modal runs that return the id that ended
// them (Ok 1, Cancel 2) while the timers of other windows keep ticking,
// modeless dialogs, controls reached by id, and transfer records that move
// fixed-size texts and 16-bit states in before the dialog shows and out on
// Ok.
//
// Keyboard: Enter clicks the focused push button, else the default button
// (Ok when there is none); Escape and the close box are Cancel; Tab moves
// between controls and the arrow keys within a group (an auto radio button
// reached that way is checked); a button's "&" letter clicks it, with Alt or,
// outside edit fields and lists, alone.
#ifndef ORBICULA_WINSYS_DIALOG_H
#define ORBICULA_WINSYS_DIALOG_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/surface.h"
#include "winsys/window.h"

namespace orbicula::winsys {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class Notification {
  Clicked,    // a button, check box or radio button
  SelChange,  // the user chose another item of a list or combo box
  Change,     // the user changed an edit field's text
};

// The dialog's data: texts of fixed size and 16-bit states, bound to
// controls by id. Texts are cut to their size on the way in and out.
class TransferRecord {
 public:
  TransferRecord& Text(int controlId, std::string& field, size_t maxCharacters);
  TransferRecord& State(int controlId, uint16_t& field);

 private:
  friend class Dialog;
  struct Field {
    int id;
    std::string* text;
    size_t max;
    uint16_t* state;
  };
  std::vector<Field> fields_;
};

// Dialog units of a font to pixels: horizontal units are a quarter of the
// font's average character width, vertical ones an eighth of its height.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};
DialogBaseUnits BaseUnitsOf(const std::string& fontFace, int pointSize);
// MapDialogRect: x, y, width and height in dialog units to pixels.
Rect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits base);

class Dialog {
 public:
  // The template is looked up by name when the dialog is created.
  Dialog(std::string templateName, Window* parent);
  Dialog(DialogTemplate dialogTemplate, Window* parent);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs the dialog modally; returns the id that ended it, or -1 when the
  // template is missing.
  int Execute();
  // Creates the dialog without waiting; false when the template is missing.
  bool CreateModeless();
  // Ends a modal run with the result (a modeless dialog is destroyed).
  void EndDialog(int result);
  bool Exists() const;
  void Destroy();
  // Shown normally: in front and active, so that it has the keyboard.
  void Show();
  void Hide();
  bool IsVisible() const;

  void SetTransfer(TransferRecord* record) { transfer_ = record; }
  void TransferIn();
  void TransferOut();

  // --- handlers (the defaults are what the framework did) -------------------
  // After the controls exist and the transfer record was moved in.
  virtual void SetupWindow() {}
  virtual void Command(int id, Notification notification) { (void)id, (void)notification; }
  virtual void Scroll(int id, ScrollCode code, int position) { (void)id, (void)code, (void)position; }
  // Button 1, Enter: when CanClose agrees, the record is moved out and the
  // dialog ends with 1.
  virtual void Ok();
  // Button 2, Escape, the close box: ends with 2.
  virtual void Cancel();
  virtual bool CanClose() { return true; }
  virtual void Destroying() {}

  // --- controls by id -----------------------------------------------------------
  bool HasControl(int id) const;
  void SetText(int id, const std::string& text);
  std::string GetText(int id, size_t limit = 255) const;
  // Whether every character of the text has a Windows-1252 code, so that
  // GetText gives it without a substitute.
  bool TextFitsCp1252(int id) const;
  void Enable(int id, bool enabled);
  bool IsEnabled(int id) const;
  void ShowControl(int id, bool shown);
  bool IsControlShown(int id) const;
  void Check(int id, uint16_t state);  // 1 checked, 0 not
  uint16_t IsChecked(int id) const;
  void SetFocus(int id);
  int FocusedId() const;  // -1 when no control with an id has the focus
  // List and combo boxes.
  int AddString(int id, const std::string& text);  // the index it landed at
  int InsertString(int id, int index, const std::string& text);
  int DeleteString(int id, int index);  // the count left, or -1
  void ClearList(int id);
  int Count(int id) const;
  std::string GetString(int id, int index) const;
  void SetSelection(int id, int index);  // -1: none; no notification
  int GetSelection(int id) const;        // -1: none
  ScrollBar* GetScrollBar(int id) const;
  // A combo box's list dropped down or put away, and whether it is down.
  void ShowDropDown(int id, bool shown);
  bool IsDroppedDown(int id) const;
  // The dropped-down list as the screen shows it: its rectangle in screen
  // coordinates, the height of a row, the rows it shows whole and whether
  // its scroll bar shows; all empty while the list is closed.
  struct DroppedList {
    Rect rect;
    int rowHeight = 0;
    int rows = 0;
    bool scrollBar = false;
  };
  DroppedList DroppedListOf(int id) const;
  // A control's rectangle in screen coordinates.
  Rect ControlRect(int id) const;

  // --- the dialog window --------------------------------------------------------
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  Rect WindowRect() const;  // outer, in screen coordinates
  void MoveTo(int x, int y);
  Size ClientSize() const;
  DialogBaseUnits BaseUnits() const;
  // The client area as the screen shows it, controls included.
  Image Snapshot() const;
  Window* Parent() const { return parent_; }
  const DialogTemplate* Template() const;

  // What a user does, for tests and scripted use: each gives the same
  // notifications as the real thing.
  void Click(int id);
  void ChooseItem(int id, int index);
  void TypeText(int id, const std::string& text);
  // Replaces an edit field's text by UTF-8 text through the clipboard, as a
  // user pastes it: any character, line breaks and tabs included.
  void PasteText(int id, std::string_view utf8);
  // With shift, Tab goes backwards. An open drop-down list has the keyboard.
  void PressKey(int virtualKey, bool shift = false);

  // The innermost dialog running modally, if any.
  static Dialog* ActiveModal();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  bool Build();
  std::string templateName_;
  std::unique_ptr<DialogTemplate> own_;
  Window* parent_;
  TransferRecord* transfer_ = nullptr;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orbicula::winsys

#endif
