// What the accessibility layer hands a screen reader, asked in-process: the
// toolbar's tool tips and press action, a held press read in the bands, and
// the names a new month announces.
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "app/commands.h"
#include "app/moon_window.h"
#include "places/position_core.h"
#include "app/toolbar/toolbar.h"
#include "tests/app/app_fixture.h"
#include "winsys/keys.h"
#include "winsys/window_impl.h"

namespace orbicula::testing_app {
namespace {

namespace automation = winsys::automation;

// The interface Qt keeps for the widget behind a winsys window, the starting point of every lookup
// in these tests. No second process is involved, so an answer comes back in the same call.
QAccessibleInterface* Root(winsys::Window& w) { return QAccessible::queryAccessibleInterface(winsys::WidgetOf(&w)); }

// Looks at direct children only, and a null node gives null, so calls can be nested without a
// check between them. `nth` goes down only on a child whose role matches, because && stops before
// it otherwise: with nth = 1 the first match compares 1 with 0 and fails, the second compares 0
// with 0 and is returned.
QAccessibleInterface* Find(QAccessibleInterface* node, QAccessible::Role role, int nth = 0) {
  if (!node) return nullptr;
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* c = node->child(i);
    if (c && c->role() == role && nth-- == 0) return c;
  }
  return nullptr;
}

class AccessibilityTest : public MainWindowTest {
 protected:
  // The update handler is one for the whole process, so it is cleared before the base class
  // destroys the window and pumps the last messages.
  void TearDown() override {
    QAccessible::installUpdateHandler(nullptr);
    MainWindowTest::TearDown();
  }
};

TEST_F(AccessibilityTest, ToolbarButtonsShowTheirNamesAsToolTipsAndPressLikeAClick) {
  Start();
  toolbar::OWLToolbar* bar = window->Toolbar();
  QWidget* widget = winsys::WidgetOf(bar);
  ASSERT_TRUE(widget);
  const auto* help = bar->Core().ButtonFor(tool_id::kHelp);
  const auto* moon = bar->Core().ButtonFor(tool_id::kMoonPhases);
  ASSERT_TRUE(help && moon);
  for (const toolbar::ToolButton* button : {help, moon}) {
    const winsys::Rect r = button->Bounds();
    const QPoint at(r.left + r.Width() / 2 + 1, r.top + r.Height() / 2 + 1);  // inside the border
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    // sendEvent delivers before it returns, so the tip's text can be compared on the next line
    // without running the message loop.
    QApplication::sendEvent(widget, &event);
    EXPECT_EQ(QToolTip::text().toStdString(), bar->ToolName(button->Command()));
  }
  EXPECT_EQ(bar->ToolName(tool_id::kMoonPhases), "Moon phases");
  QToolTip::hideText();

  QAccessibleInterface* toolbar = Find(Root(*window), QAccessible::ToolBar);
  ASSERT_TRUE(toolbar);
  // Index 1 is the second push button, the one after Help.
  QAccessibleInterface* press = Find(toolbar, QAccessible::PushButton, 1);
  ASSERT_TRUE(press);
  EXPECT_EQ(press->text(QAccessible::Name), "Moon phases");
  ASSERT_TRUE(press->actionInterface());
  press->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The messages are run first, so that whatever the press has posted is done before the window is
  // looked for.
  automation::ProcessMessages();
  EXPECT_TRUE(window->MoonPhasesWindow()) << "pressed, the button opens its window";
  EXPECT_TRUE(press->state().disabled) << "and is grayed while the window is open";
}

TEST_F(AccessibilityTest, AHeldPressIsReadInTheBands) {
  Start();  // 21 February 1995
  QAccessibleInterface* date = Find(Root(*window), QAccessible::StaticText, 0);
  ASSERT_TRUE(date);
  EXPECT_EQ(date->text(QAccessible::Description), "Today");
  // Works out to (16, 126), the point released below: column 0, row 2. The 1st is a Wednesday, so
  // row 0 starts on Monday 30 January and row 2 on the 13th.
  automation::MouseDown(*window, automation::Button::Left, {11 + 32 * 0 + 5, 89 + 16 * 2 + 5});  // Monday 13th
  automation::ProcessMessages();
  // rfind with position 0 matches only at the start, so whatever follows the date in the band is
  // left open.
  EXPECT_EQ(date->text(QAccessible::Name).toStdString().rfind("Mon, 13 Feb, 1995", 0), 0u)
      << date->text(QAccessible::Name).toStdString();
  QAccessibleInterface* grid = Find(Root(*window), QAccessible::Table);
  ASSERT_TRUE(grid && grid->tableInterface());
  // Row first, then column: the cell under the held button.
  QAccessibleInterface* cell = grid->tableInterface()->cellAt(2, 0);
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->state().selected);
  EXPECT_FALSE(cell->state().focused) << "the mouse does not take the keyboard's place";
  automation::MouseUp(*window, automation::Button::Left, {16, 126});
  EXPECT_EQ(date->text(QAccessible::Description), "Today");
  EXPECT_FALSE(cell->state().selected);
}

TEST_F(AccessibilityTest, TheSameCellsReadTheNewMonthAndTheKeyboardDayHasTheFocus) {
  Start();
  QAccessibleInterface* grid = Find(Root(*window), QAccessible::Table);
  ASSERT_TRUE(grid && grid->tableInterface());
  EXPECT_EQ(grid->tableInterface()->columnCount(), 7);
  EXPECT_EQ(grid->tableInterface()->rowCount(), 6);
  // Row 0, column 2 holds 1 February. February 1995 has 28 days, so 1 March is a Wednesday too,
  // and this same cell stands for the 1st in both months.
  QAccessibleInterface* first = grid->tableInterface()->cellAt(0, 2);
  ASSERT_TRUE(first && first->tableCellInterface());
  EXPECT_TRUE(first->text(QAccessible::Name).startsWith("Wednesday 1 February 1995"));
  const auto headers = first->tableCellInterface()->columnHeaderCells();
  ASSERT_EQ(headers.size(), 1);
  EXPECT_EQ(headers[0]->text(QAccessible::Name), "Wednesday");
  const auto weeks = first->tableCellInterface()->rowHeaderCells();
  ASSERT_EQ(weeks.size(), 1);
  EXPECT_EQ(weeks[0]->text(QAccessible::Name), "Week 5");

  automation::KeyPress(*window, winsys::vk::kNext);
  automation::ProcessMessages();
  EXPECT_EQ(grid->text(QAccessible::Name), "March 1995");
  EXPECT_EQ(first->text(QAccessible::Name), "Wednesday 1 March 1995, Ash Wednesday, new moon 11:48 am");
  // Compares pointers, not contents: turning the month must rename the existing cell objects, not
  // replace them.
  EXPECT_EQ(grid->tableInterface()->cellAt(0, 2), first) << "a reader's references stay valid";

  // No day is chosen yet, so the first arrow lands on the 1st, which is the cell held in `first`.
  automation::KeyPress(*window, winsys::vk::kDown);
  automation::ProcessMessages();
  EXPECT_TRUE(first->state().focused);
  EXPECT_EQ(Root(*window)->focusChild(), first);
  automation::KeyPress(*window, winsys::vk::kEscape);
  EXPECT_FALSE(first->state().focused);
}

TEST_F(AccessibilityTest, PositionOnEarthsFieldsAreNamedByTheirLabelsAndGroups) {
  Start();
  struct Field {
    std::string name, description;
  };
  std::vector<Field> fields;
  // Only stores the function; it runs inside the dialog's own loop once the command below opens
  // it. It therefore has to be set before the command is given.
  OnDialog([&](winsys::Dialog& d) {
    QWidget* top = QApplication::activeModalWidget();
    for (int id : {position_id::kLatitudeDegrees, position_id::kLongitudeMinutes, position_id::kZone}) {
      QWidget* w = top ? top->findChild<QWidget*>(QStringLiteral("id:%1").arg(id)) : nullptr;
      QAccessibleInterface* field = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
      // A field that isn't found still takes its place in the list, so the indexes below stay
      // right and the failure shows as "?" against the expected name.
      fields.push_back(field ? Field{field->text(QAccessible::Name).toStdString(),
                                     field->text(QAccessible::Description).toStdString()}
                             : Field{"?", "?"});
    }
    // Ends the modal loop; the command below returns only after that.
    d.PressKey(winsys::vk::kEscape);
  });
  window->Command(tool_id::kPositionOnEarth);
  // Also catches a dialog that never opened, which would leave the list empty.
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].name, "Degrees");
  EXPECT_EQ(fields[0].description, "Latitude");
  EXPECT_EQ(fields[1].name, "Minutes");
  EXPECT_EQ(fields[1].description, "Longitude");
  EXPECT_EQ(fields[2].name, "Time Zone");
  EXPECT_EQ(fields[2].description, "");
}

TEST_F(AccessibilityTest, WithoutAReaderTheContentWaitsForTheFirstQuestion) {
  Start();
  automation::KeyPress(*window, winsys::vk::kNext);
  automation::ProcessMessages();
  // The first accessibility question of this test, asked only after the month has changed, so the
  // name can't come from an earlier answer.
  QAccessibleInterface* grid = Find(Root(*window), QAccessible::Table);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->text(QAccessible::Name), "March 1995");
}

}  // namespace
}  // namespace orbicula::testing_app
