// Dialog templates: a dialog's caption, size and font and its controls with
// id, kind, text, rectangle and style, all in dialog units. The data modules
// write them as tables and register them by name; Dialog builds windows
// from them. No toolkit here.
#ifndef ORBICULA_PLATFORM_DIALOG_TEMPLATE_H
#define ORBICULA_PLATFORM_DIALOG_TEMPLATE_H

#include <cstdint>
#include <string>
#include <vector>

namespace orbicula::winsys {

enum class ControlKind {
  Static,           // text: left-aligned and word-wrapped unless styled
  BlackFrame,       // a black rectangle outline
  GroupBox,         // a frame with a caption
  Icon,             // text: the icon resource's name
  PushButton,
  DefPushButton,    // the default button (Enter)
  CheckBox,         // toggles when clicked
  AutoRadioButton,  // checks itself and clears the others of its group
  Edit,
  ListBox,
  ComboBox,         // a drop-down list (no typing)
  ScrollBar,
};

// Control styles.
namespace ctl {
inline constexpr uint32_t kCenter = 1u << 0;      // static and edit text centred
inline constexpr uint32_t kRight = 1u << 1;       // static text right-aligned
inline constexpr uint32_t kNoWordWrap = 1u << 2;  // static text on one line, cut
inline constexpr uint32_t kBorder = 1u << 3;      // a thin black border
inline constexpr uint32_t kGroup = 1u << 4;       // starts a group
inline constexpr uint32_t kTabStop = 1u << 5;
inline constexpr uint32_t kDisabled = 1u << 6;    // starts disabled
inline constexpr uint32_t kHidden = 1u << 7;      // starts hidden
inline constexpr uint32_t kSorted = 1u << 8;      // list and combo boxes
inline constexpr uint32_t kVScroll = 1u << 9;     // list and combo boxes
inline constexpr uint32_t kVertical = 1u << 10;   // scroll bars
}  // namespace ctl

// Dialog styles.
namespace dlg {
inline constexpr uint32_t kCaption = 1u << 0;
inline constexpr uint32_t kSystemMenu = 1u << 1;
inline constexpr uint32_t kModalFrame = 1u << 2;
}  // namespace dlg

inline constexpr int kCentred = -32768;  // dialog position: centred on the parent

struct ControlTemplate {
  int id = -1;
  ControlKind kind = ControlKind::Static;
  std::string text;
  int x = 0, y = 0, cx = 0, cy = 0;
  uint32_t style = 0;
  int limit = 0;  // edit fields: at most this many characters (0: no limit)
};

struct DialogTemplate {
  std::string name;
  std::string caption;
  int x = kCentred, y = kCentred;  // relative to the parent's client area
  int cx = 0, cy = 0;              // the client area
  std::string fontFace = "MS Sans Serif";
  int pointSize = 8;
  uint32_t style = dlg::kCaption | dlg::kSystemMenu | dlg::kModalFrame;
  std::vector<ControlTemplate> controls;
};

// The order of sorted list and combo boxes: by byte after folding the
// Windows-1252 capitals to lower case; a new item goes after the items that
// compare equal to it. Returns <0, 0 or >0.
int CompareListTexts(const std::string& a, const std::string& b);

void RegisterDialogTemplate(DialogTemplate dialogTemplate);
// Null when no template has the name.
const DialogTemplate* FindDialogTemplate(const std::string& name);

}  // namespace orbicula::winsys

#endif
