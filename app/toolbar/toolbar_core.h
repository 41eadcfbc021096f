// What the toolbar control is without its window: the tools built from a
// toolbar resource and laid out in a row or a column, their drawing, the
// press-move-release rules of its buttons, and where the toolbar goes in
// its parent's client area. Free of any toolkit; OWLToolbar (toolbar.h)
// puts it in a child window.
#ifndef ORBICULA_APP_TOOLBAR_TOOLBAR_CORE_H
#define ORBICULA_APP_TOOLBAR_TOOLBAR_CORE_H

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace orbicula::toolbar {

// 1: a row along the parent's top edge; 2 and 4: a column along its left
// and right edges.
enum class Orientation { Horizontal = 1, Left = 2, Right = 4 };

// The status of a toolbar whose resource is missing or unreadable.
inline constexpr int kStatusNoResource = -4;

// The 8 x 8 pattern disabled buttons are drawn through.
inline constexpr char kGrayingBitmapName[] = "GrayingBitmap";
// The name a bitmap resource number is registered under: "500".
inline std::string BitmapResourceName(int number) { return std::to_string(number); }

// A surface on the toolbar's client area for drawing at once (outside a
// paint), the way a tool holds the toolbar's device context during a press.
using SurfaceSource = std::function<std::unique_ptr<winsys::Surface>()>;

class Tool {
 public:
  virtual ~Tool();
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool HitTest(winsys::Point p) const { return (void)p, false; }
  virtual void Paint(winsys::Surface& surface) const { (void)surface; }
  virtual void BeginPress(winsys::Point p, const SurfaceSource& now) { (void)p, (void)now; }
  virtual void TrackPress(winsys::Point p, const SurfaceSource& now) { (void)p, (void)now; }
  // Ends the press; the command to post to the toolbar's parent, if any.
  virtual std::optional<int> EndPress(winsys::Point p, const SurfaceSource& now) {
    (void)p, (void)now;
    return std::nullopt;
  }
  virtual bool HasCommand(int id) const { return (void)id, false; }
  // True when the state changed.
  virtual bool SetEnabled(bool enabled) { return (void)enabled, false; }
  virtual void SetPosition(int x, int y) { (void)x, (void)y; }
};

// A bitmap push-button: its rectangle is the bitmap's size plus 4 each way,
// with the top-left corner where it was placed.
class ToolButton : public Tool {
 public:
  // The graying brush is the pattern disabled buttons are drawn through.
  ToolButton(winsys::Point at, int command, winsys::Bitmap bitmap, const winsys::Brush* grayingBrush);

  int Width() const override { return bounds_.Width(); }
  int Height() const override { return bounds_.Height(); }
  bool HitTest(winsys::Point p) const override;
  void Paint(winsys::Surface& surface) const override;
  void BeginPress(winsys::Point p, const SurfaceSource& now) override;
  void TrackPress(winsys::Point p, const SurfaceSource& now) override;
  std::optional<int> EndPress(winsys::Point p, const SurfaceSource& now) override;
  bool HasCommand(int id) const override { return id == command_; }
  bool SetEnabled(bool enabled) override;
  void SetPosition(int x, int y) override;

  int Command() const { return command_; }
  // Left, top, right, bottom; the outline covers right and bottom too.
  const winsys::Rect& Bounds() const { return bounds_; }
  bool Enabled() const { return enabled_; }
  bool Pressed() const { return pressed_; }
  bool Capturing() const { return capturing_; }
  const winsys::Bitmap& Picture() const { return bitmap_; }

 private:
  void ShowPressed(const SurfaceSource& now);
  void ShowReleased(const SurfaceSource& now);
  void PaintNow(const SurfaceSource& now) const;

  winsys::Bitmap bitmap_;
  const winsys::Brush* grayingBrush_;
  int command_;
  bool capturing_ = false;
  bool pressed_ = false;
  bool enabled_ = true;
  winsys::Rect bounds_;
};

// Room between buttons: as wide and as high as its size, never hit.
class ToolGap : public Tool {
 public:
  explicit ToolGap(int size) : size_(size) {}
  int Width() const override { return size_; }
  int Height() const override { return size_; }

 private:
  int size_;
};

class ToolbarCore {
 public:
  explicit ToolbarCore(Orientation orientation = Orientation::Horizontal);
  ToolbarCore(const ToolbarCore&) = delete;
  ToolbarCore& operator=(const ToolbarCore&) = delete;

  // Builds the tools from a toolbar resource (null: not found), loading the
  // button bitmaps by number and the graying pattern "GrayingBitmap" from
  // the resources. False, with the status -4 and no tools, when the data is
  // missing or malformed. A bitmap that is not there gives a blank 20 x 20
  // button, so the row keeps its layout; without the graying pattern a
  // disabled button shows its bare face.
  bool Load(const std::vector<uint8_t>* data);
  int Status() const { return status_; }

  const std::vector<std::unique_ptr<Tool>>& Tools() const { return tools_; }
  // The first button posting this command (null when none does).
  const ToolButton* ButtonFor(int command) const;

  // The window size the tools ask for: 5 x 5 to start with, grown by each
  // tool's extent, plus 8 each way.
  winsys::Size Extent() const { return extent_; }
  Orientation GetOrientation() const { return orientation_; }
  // Lays the tools out again from (2, 2) for the new orientation.
  void SetOrientation(Orientation orientation);

  // The white line along the top, then every tool.
  void Paint(winsys::Surface& surface, int width) const;

  // A left press: the first tool hit begins a press and becomes the active
  // tool. True when a press began (the toolbar then captures the mouse).
  bool ButtonDown(winsys::Point p, const SurfaceSource& now);
  void MouseMove(winsys::Point p, const SurfaceSource& now);
  // Ends the press of the active tool; the command to post, if any.
  std::optional<int> ButtonUp(winsys::Point p, const SurfaceSource& now);
  bool Pressing() const { return active_ != nullptr; }
  // Forgets a press without a release (the window goes away meanwhile).
  void CancelPress();

  // The first tool having the command takes the new state; the rectangle
  // to repaint when that changed its state.
  std::optional<winsys::Rect> EnableTool(int command, bool enabled);

 private:
  void AddExtent(winsys::Point& at, const Tool& tool);

  Orientation orientation_;
  int status_ = 0;
  std::vector<std::unique_ptr<Tool>> tools_;
  Tool* active_ = nullptr;
  winsys::Size extent_{5, 5};
  winsys::Brush grayingBrush_ = winsys::Brush::White();
};

// Where the toolbar goes in its parent's client area when the parent sends
// it the layout message, in the parent's client coordinates.
struct ToolbarPlacement {
  winsys::Rect window;  // the toolbar's outer rectangle
  bool resized = false;
  // The strip a wider toolbar must repaint, in the parent's coordinates.
  std::optional<winsys::Rect> uncovered;
  winsys::Rect client;  // the client rectangle less the toolbar's room
};

// A horizontal toolbar is stretched (when fit is set) to end one pixel past
// the client rectangle's right edge and pushes its top down to the
// toolbar's bottom; a vertical one does the same with the height and the
// left (2) or right (4) side.
ToolbarPlacement PlaceToolbar(Orientation orientation, winsys::Rect window, winsys::Rect client, bool fit);

}  // namespace orbicula::toolbar

#endif
