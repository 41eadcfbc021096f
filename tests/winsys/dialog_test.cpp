/*
 * Builds dialogs from templates and checks them from two sides: through Dialog's own calls by
 * control id, and through the Qt widgets and accessibility objects beneath. Modeless dialogs are
 * driven straight from the test body. Execute() blocks until its dialog ends, so modal tests hook
 * into the set-up and post their actions with a timer, which fires once the dialog's loop runs.
 * LogDialog records the notifications in order, and many tests compare that list to tell a user's
 * action from a change made by the program.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "platform/resources.h"
#include "tests/winsys/test_support.h"
#include "winsys/dialog.h"
#include "winsys/window_impl.h"

namespace orbicula::winsys {
namespace {

using testing::LogWindow;
using testing::Pump;
using testing::WaitUntil;

TEST(DialogUnits, BaseUnitsOfTheDialogFontMapUnitsToPixels) {
  DialogBaseUnits base = BaseUnitsOf("MS Sans Serif", 8);
  EXPECT_GE(base.x, 5);
  EXPECT_LE(base.x, 7);
  EXPECT_GE(base.y, 12);
  EXPECT_LE(base.y, 14);
  // Four horizontal units are one average character, eight vertical ones a
  // character's height.
  EXPECT_EQ(DialogUnitsToPixels(4, 8, 4, 8, base), (Rect{base.x, base.y, 2 * base.x, 2 * base.y}));

  // Each value is rounded on its own, halves away from zero.
  DialogBaseUnits b{6, 13};
  // Right and bottom are the rounded position plus the rounded size, not the rounded far edge. For
  // the Ok button that is 170 + 56 = 226, while (113 + 37) * 1.5 would give 225.
  struct {
    int x, y, cx, cy;
    Rect px;
  } cases[] = {
      {0, 0, 263, 218, {0, 0, 395, 354}},        // the welcome dialog: 394.5 -> 395, 354.25 -> 354
      {113, 197, 37, 14, {170, 320, 226, 343}},  // its Ok button: 169.5 -> 170, 55.5 -> 56, 22.75 -> 23
      {1, 1, 1, 1, {2, 2, 4, 4}},                // 1.5 -> 2, 1.625 -> 2
      {-1, -1, 0, 0, {-2, -2, -2, -2}},
  };
  for (const auto& c : cases) EXPECT_EQ(DialogUnitsToPixels(c.x, c.y, c.cx, c.cy, b), c.px) << c.x << "," << c.y;
}

TEST(DialogTemplates, AreFoundByNameAndListsSortCaseInsensitively) {
  RegisterDialogTemplate(DialogTemplate{.name = "ABOUT_R", .caption = "About", .cx = 199, .cy = 159, .controls = {}});
  ASSERT_NE(FindDialogTemplate("ABOUT_R"), nullptr);
  EXPECT_EQ(FindDialogTemplate("ABOUT_R")->caption, "About");
  EXPECT_EQ(FindDialogTemplate("NONE"), nullptr);
  // With case set aside both begin "ab", and "i" sorts after "e".
  EXPECT_GT(CompareListTexts("abilene", "Aberdeen, Scotland"), 0);
  EXPECT_LT(CompareListTexts("Aberdeen", "abilene"), 0);
  EXPECT_EQ(CompareListTexts("LONDON", "london"), 0);
  // A text that is the beginning of another sorts before it.
  EXPECT_LT(CompareListTexts("London", "London, England"), 0);
  // The u-umlauts must fold to the same letter for "r" < "s" to decide. Folding ASCII letters
  // alone would leave 0xFC against 0xDC and turn the order round.
  EXPECT_LT(CompareListTexts("Z\xFC" "rich", "z\xDC" "s"), 0) << "Windows-1252 capitals fold too";
  Dialog missing("NO_SUCH_TEMPLATE", nullptr);
  // An unknown template name shows up when the dialog is run: -1 comes back instead of a control's
  // id.
  EXPECT_EQ(missing.Execute(), -1);
}

// Controls are addressed by these ids throughout. The expected logs spell the numbers out, such as
// "202 clicked" for kRadioA1, so renumbering a control means changing those texts too.
constexpr int kStaticLeft = 100, kStaticCentre = 101, kStaticRight = 102, kStaticOneLine = 103;
constexpr int kFrame = 104, kGroupBox = 105, kIcon = 106;
constexpr int kCheck = 201, kRadioA1 = 202, kRadioA2 = 203, kRadioB1 = 204, kRadioB2 = 205;
constexpr int kEdit = 301, kDisabledEdit = 302, kList = 401, kCombo = 402, kUnsortedCombo = 403;
constexpr int kBar = 501, kPush = 601;

// One template with all the control kinds these tests need, its rectangles in dialog units. The
// order of the list matters: ctl::kGroup opens a group that runs to the next control with that
// flag, so kRadioA1 and kRadioA2 form one group, kRadioB1 and kRadioB2 another, and kEdit closes
// the second. The last value of kEdit, 5, is its text limit.
DialogTemplate EveryControl() {
  using K = ControlKind;
  return DialogTemplate{
      .name = "EVERYTHING",
      .caption = "Every control",
      .cx = 200,
      .cy = 180,
      .controls = {
          {kStaticLeft, K::Static, "Left", 5, 5, 60, 8},
          {kStaticCentre, K::Static, "Centre", 5, 15, 60, 8, ctl::kCenter},
          {kStaticRight, K::Static, "Right", 5, 25, 60, 8, ctl::kRight},
          {kStaticOneLine, K::Static, "A place name that is longer than its field", 5, 35, 30, 8, ctl::kNoWordWrap},
          {kFrame, K::BlackFrame, "", 70, 5, 40, 30},
          {kGroupBox, K::GroupBox, "Country", 115, 2, 80, 60},
          {kIcon, K::Icon, "icon_1", 75, 10, 18, 20},
          {kCheck, K::CheckBox, "Indent report", 120, 12, 70, 12, ctl::kGroup},
          {kRadioA1, K::AutoRadioButton, "12 Hour Clock", 120, 24, 70, 12, ctl::kGroup},
          {kRadioA2, K::AutoRadioButton, "24 Hour Clock", 120, 36, 70, 12},
          {kRadioB1, K::AutoRadioButton, "Day/Month/Year", 5, 50, 70, 12, ctl::kGroup},
          {kRadioB2, K::AutoRadioButton, "Month/Day/Year", 5, 62, 70, 12},
          {kEdit, K::Edit, "+00.0", 5, 80, 40, 12, ctl::kCenter | ctl::kGroup, 5},
          {kDisabledEdit, K::Edit, "", 50, 80, 40, 12, ctl::kDisabled},
          {kList, K::ListBox, "", 5, 95, 60, 40, ctl::kSorted | ctl::kVScroll},
          {kCombo, K::ComboBox, "", 70, 95, 100, 60, ctl::kSorted | ctl::kVScroll},
          {kUnsortedCombo, K::ComboBox, "", 70, 110, 100, 40},
          {kBar, K::ScrollBar, "", 5, 140, 100, 10},
          {kPush, K::PushButton, "&Edit", 120, 140, 30, 14},
          {kIdCancel, K::PushButton, "Cancel", 120, 160, 35, 15},
          {kIdOk, K::DefPushButton, "Ok", 160, 160, 35, 15},
      }};
}

// Records what the dialog reports, in the order it comes. The overrides do not call the base
// class, and Ok and Cancel are still expected to end the dialog.
class LogDialog : public Dialog {
 public:
  using Dialog::Dialog;
  std::vector<std::string> log;
  // Extra set-up work for one test. It must be assigned before the dialog is created or run, as
  // SetupWindow is called from there.
  std::function<void()> onSetup;
  void SetupWindow() override {
    log.push_back("setup");
    // Calling an empty std::function throws, so a test that sets no hook needs this check.
    if (onSetup) onSetup();
  }
  void Command(int id, Notification n) override {
    log.push_back(std::to_string(id) + (n == Notification::Clicked ? " clicked" : n == Notification::SelChange ? " selchange" : " change"));
  }
  void Scroll(int id, ScrollCode code, int pos) override {
    // The scroll code is logged as its number: a step down to position 11 on kBar gives "scroll
    // 501 0 11".
    log.push_back("scroll " + std::to_string(id) + " " + std::to_string(static_cast<int>(code)) + " " + std::to_string(pos));
  }
};

// Each test gets a fresh modeless dialog, so its body can act on the controls directly, without a
// modal loop. The log then starts with "setup".
class EveryControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The icon has to be registered before the dialog is created, since the template refers to it
    // by name.
    Bitmap icon("icon_1", 32, 32, Rgb(0, 0, 255));
    RegisterIcon("icon_1", icon);
    // When this fails, the test body is skipped, so the tests may count on an open dialog.
    ASSERT_TRUE(dialog.CreateModeless());
  }
  // The Qt widget of a control of the open dialog.
  QWidget* W(int id) {
    // Looks for the visible top-level widget named after the template, then for the child named
    // "id:" plus the number. The result is null when either is missing.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "EVERYTHING" && top->isVisible())
        return top->findChild<QWidget*>(QStringLiteral("id:%1").arg(id));
    return nullptr;
  }
  LogDialog dialog{EveryControl(), nullptr};
};

TEST_F(EveryControlTest, ControlsSitAtTheirTemplateRectanglesInPixels) {
  DialogBaseUnits base = dialog.BaseUnits();
  // With the origin at 0,0 the right and bottom edges are the size itself.
  Rect client = DialogUnitsToPixels(0, 0, 200, 180, base);
  EXPECT_EQ(dialog.ClientSize(), (Size{client.right, client.bottom}));
  Rect ok = DialogUnitsToPixels(160, 160, 35, 15, base);
  EXPECT_EQ(W(kIdOk)->geometry(), QRect(ok.left, ok.top, ok.Width(), ok.Height()));
  // Only the position is converted; the 18 x 20 units of the template do not count for an icon,
  // whose bitmap is 32 x 32 pixels.
  Rect icon = DialogUnitsToPixels(75, 10, 0, 0, base);
  EXPECT_EQ(W(kIcon)->geometry(), QRect(icon.left, icon.top, 32, 32)) << "an icon takes its own size";
  auto* combo = qobject_cast<QComboBox*>(W(kCombo));
  ASSERT_NE(combo, nullptr);
  // The template's height of 60 units covers the field and its dropped list together, so the
  // closed field must be lower than that.
  EXPECT_LT(combo->height(), DialogUnitsToPixels(0, 0, 0, 60, base).bottom) << "the closed drop-down list";
  // Four items, so that the check for at least three rows is not limited by what the list holds.
  for (const char* city : {"Aberdeen", "Bath", "Cork", "Derby"}) dialog.AddString(kCombo, city);
  dialog.ShowDropDown(kCombo, true);
  Pump();
  EXPECT_GE(dialog.DroppedListOf(kCombo).rows, 3) << "the rest of the rectangle holds the list";
  dialog.ShowDropDown(kCombo, false);

  auto* centre = qobject_cast<QLabel*>(W(kStaticCentre));
  auto* right = qobject_cast<QLabel*>(W(kStaticRight));
  auto* oneLine = qobject_cast<QLabel*>(W(kStaticOneLine));
  // Tested as a bit, because the vertical alignment is kept in the same flags.
  EXPECT_TRUE(centre->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(right->alignment() & Qt::AlignRight);
  EXPECT_TRUE(qobject_cast<QLabel*>(W(kStaticLeft))->alignment() & Qt::AlignLeft);
  EXPECT_TRUE(qobject_cast<QLabel*>(W(kStaticLeft))->wordWrap());
  EXPECT_FALSE(oneLine->wordWrap());
  EXPECT_TRUE(qobject_cast<QLineEdit*>(W(kEdit))->alignment() & Qt::AlignHCenter);
  EXPECT_FALSE(dialog.IsEnabled(kDisabledEdit));
  EXPECT_TRUE(dialog.IsEnabled(kEdit));
  EXPECT_TRUE(qobject_cast<QAbstractButton*>(W(kIdOk))->isEnabled());
}

// A text that blanks pad to push its tail past the list's edge keeps the
// tail out of sight, whether or not the list has more items than rows: the
// rows are as wide as the list, the scroll bar always takes its room, and a
// text is cut at its row's margin.
TEST_F(EveryControlTest, ADroppedListCutsItsTextsAtTheRowsMargin) {
  auto* combo = qobject_cast<QComboBox*>(W(kUnsortedCombo));
  ASSERT_NE(combo, nullptr);
  QAbstractItemView* view = combo->view();
  // One item leaves rows empty and thirty need scrolling, so both sides of the scroll bar's usual
  // rule are covered.
  for (int items : {1, 30}) {
    SCOPED_TRACE(items);
    dialog.ClearList(kUnsortedCombo);
    // A short item just to open the list, so that its width can be measured before the padded text
    // is made.
    dialog.AddString(kUnsortedCombo, "Ab");
    dialog.ShowDropDown(kUnsortedCombo, true);
    Pump();
    ASSERT_TRUE(view->verticalScrollBar()->isVisible());
    // As many blanks as put the tail just past the text's room, inside the row.
    const int width = view->viewport()->width();
    const int margin =
        combo->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, combo) + 1;
    const int textRight = width - margin;
    const QFontMetrics metrics(combo->font());
    // Gives the x at which whatever follows `t` would begin, counted from the row's left edge.
    auto tailOf = [&](const std::string& t) {
      return margin + metrics.horizontalAdvance(QString::fromLatin1(t));
    };
    std::string text;
    // The tail must begin between textRight and width - 2. With a width of 100 and a margin of 3
    // that is 97 or 98, and a blank 4 pixels wide can jump from 96 to 100. Names of different
    // widths shift the start until one fits.
    for (const std::string name : {"A", "Al", "Ai", "Am", "Alm", "Aim", "Alim"}) {
      text = name;
      while (tailOf(text) < textRight) text += ' ';
      if (tailOf(text) < width - 1) break;
    }
    // A tail starting beyond the row would be hidden however the text was cut, and the test would
    // prove nothing.
    ASSERT_LT(tailOf(text), width - 1) << "a tail that the row would show";
    text += "888";
    dialog.ShowDropDown(kUnsortedCombo, false);
    dialog.ClearList(kUnsortedCombo);
    for (int i = 0; i < items; ++i) dialog.AddString(kUnsortedCombo, text);
    dialog.SetSelection(kUnsortedCombo, 0);
    dialog.ShowDropDown(kUnsortedCombo, true);
    Pump();
    // The blanks were counted for the first width, so the refilled list must have the same one.
    ASSERT_EQ(view->viewport()->width(), width) << "the same room for the texts";
    const QRect row = view->visualRect(combo->model()->index(0, 0));
    EXPECT_EQ(row.width(), width);
    const QImage shown = view->viewport()->grab().toImage();
    // Each line of the row as the blanks before the tail leave it.
    int inked = 0;
    for (int y = row.top() + 2; y < row.bottom() - 1; ++y)
      for (int x = textRight; x < width - 1; ++x)
        inked += shown.pixel(x, y) != shown.pixel(textRight - 1, y);
    EXPECT_EQ(inked, 0) << "the tail shows between x " << textRight << " and " << width;
    dialog.ShowDropDown(kUnsortedCombo, false);
  }
}

TEST_F(EveryControlTest, TextsChecksAndVisibilityByControlId) {
  dialog.SetText(kStaticLeft, "Orbicula, v2.15");
  EXPECT_EQ(dialog.GetText(kStaticLeft), "Orbicula, v2.15");
  // The second argument caps the length: the first 8 characters of "Orbicula, v2.15" are
  // "Orbicula".
  EXPECT_EQ(dialog.GetText(kStaticLeft, 8), "Orbicula");
  dialog.SetText(kGroupBox, "Region");
  EXPECT_EQ(dialog.GetText(kGroupBox), "Region");
  // The literal is split because "\xB030" would be read as one long hex escape.
  dialog.SetText(kStaticRight, "[51\xB0" "30'N]");
  EXPECT_EQ(qobject_cast<QLabel*>(W(kStaticRight))->text(), QString::fromUtf8("[51°30'N]"));
  EXPECT_EQ(dialog.GetText(kStaticRight), "[51\xB0" "30'N]") << "Windows-1252 both ways";
  EXPECT_EQ(dialog.GetText(9999), "") << "no such control";

  dialog.ShowControl(kEdit, false);
  EXPECT_FALSE(dialog.IsControlShown(kEdit));
  dialog.ShowControl(kEdit, true);
  EXPECT_TRUE(dialog.IsControlShown(kEdit));
  dialog.Enable(kIdOk, false);
  EXPECT_FALSE(dialog.IsEnabled(kIdOk));

  // Checking by program touches only the control named, also in a group.
  dialog.Check(kRadioA1, 1);
  dialog.Check(kRadioA2, 1);
  EXPECT_EQ(dialog.IsChecked(kRadioA1), 1);
  EXPECT_EQ(dialog.IsChecked(kRadioA2), 1);
  dialog.Check(kRadioA1, 0);
  dialog.Check(kRadioA2, 0);
  EXPECT_EQ(dialog.IsChecked(kRadioA1) + dialog.IsChecked(kRadioA2), 0) << "a group may have none checked";
}

TEST_F(EveryControlTest, AutoRadioButtonsClearTheirOwnGroupOnlyAndCheckBoxesToggle) {
  // Set by program, so it leaves no entry in the log checked below; it is there to show that
  // clicks in the first group do not reach it.
  dialog.Check(kRadioB1, 1);
  dialog.Click(kRadioA1);
  EXPECT_EQ(dialog.IsChecked(kRadioA1), 1);
  dialog.Click(kRadioA2);
  EXPECT_EQ(dialog.IsChecked(kRadioA1), 0);
  EXPECT_EQ(dialog.IsChecked(kRadioA2), 1);
  EXPECT_EQ(dialog.IsChecked(kRadioB1), 1) << "another group";
  // The state does not change, but the click is still reported: "203 clicked" stands twice in the
  // log.
  dialog.Click(kRadioA2);
  EXPECT_EQ(dialog.IsChecked(kRadioA2), 1) << "clicking a checked radio button keeps it checked";

  dialog.Click(kCheck);
  EXPECT_EQ(dialog.IsChecked(kCheck), 1);
  dialog.Click(kCheck);
  EXPECT_EQ(dialog.IsChecked(kCheck), 0);
  dialog.Click(kPush);
  // The second click falls on a disabled button, so "601 clicked" is logged once for two clicks.
  dialog.Enable(kPush, false);
  dialog.Click(kPush);
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"setup", "202 clicked", "203 clicked", "203 clicked",
                                                  "201 clicked", "201 clicked", "601 clicked"}));

  // The arrow keys move within a group and check the radio button reached.
  dialog.log.clear();
  // Moving the focus by program neither checks nor reports anything; the log below starts with the
  // button that the arrow key reached.
  dialog.SetFocus(kRadioB1);
  dialog.PressKey(vk::kDown);
  EXPECT_EQ(dialog.FocusedId(), kRadioB2);
  EXPECT_EQ(dialog.IsChecked(kRadioB2), 1);
  EXPECT_EQ(dialog.IsChecked(kRadioB1), 0);
  dialog.PressKey(vk::kDown);
  EXPECT_EQ(dialog.FocusedId(), kRadioB1) << "wraps inside the group";
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"205 clicked", "204 clicked"}));
}

// A button's "&" letter typed alone clicks it, except where typing goes into
// an edit field; a letter no button carries does nothing.
TEST_F(EveryControlTest, ALettersMnemonicClicksItsButton) {
  // A check box takes no text, so the letter is free to act as the mnemonic of "&Edit", and the
  // focus moves to that button.
  dialog.SetFocus(kCheck);
  dialog.PressKey('E');
  EXPECT_EQ(dialog.FocusedId(), kPush);
  dialog.PressKey('Q');
  dialog.SetFocus(kEdit);
  dialog.PressKey('E');
  // One "601 clicked" for two presses of E: with the focus in the edit field the letter does not
  // reach the button.
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"setup", "601 clicked"}));
  EXPECT_TRUE(dialog.Exists());
}

TEST_F(EveryControlTest, EditFieldsKeepTheirLimitAndIgnoreTypingWhenDisabled) {
  // The typed text replaces "+00.0" and stops at the limit: of eight characters the first five
  // stay.
  dialog.TypeText(kEdit, "+05.5abc");
  EXPECT_EQ(dialog.GetText(kEdit), "+05.5");
  dialog.SetText(kEdit, "-11.5");
  EXPECT_EQ(dialog.GetText(kEdit), "-11.5");
  dialog.TypeText(kDisabledEdit, "typed");
  EXPECT_EQ(dialog.GetText(kDisabledEdit), "");
  // TypeText on the enabled field gives one change entry; SetText and typing into the disabled
  // field give none.
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"setup", "301 change"}));
}

TEST_F(EveryControlTest, SortedListsInsertInOrderAndSelectionsNotifyOnlyWhenTheUserChooses) {
  for (const char* city : {"London, England", "abilene, Tex - USA", "Aberdeen, Scotland", "Zurich"})
    dialog.AddString(kCombo, city);
  EXPECT_EQ(dialog.Count(kCombo), 4);
  EXPECT_EQ(dialog.GetString(kCombo, 0), "Aberdeen, Scotland");
  EXPECT_EQ(dialog.GetString(kCombo, 1), "abilene, Tex - USA");
  // The order is now Aberdeen, abilene, London, My Town, Zurich, so the new text is at index 3.
  EXPECT_EQ(dialog.AddString(kCombo, "My Town"), 3) << "the index it landed at";
  // Adding texts selects nothing; -1 stands for no selection.
  EXPECT_EQ(dialog.GetSelection(kCombo), -1);
  dialog.SetSelection(kCombo, 2);
  EXPECT_EQ(dialog.GetText(kCombo), "London, England");
  // The result is the number of items left, 5 - 1 = 4, and -1 for an index outside the list.
  EXPECT_EQ(dialog.DeleteString(kCombo, 3), 4);
  EXPECT_EQ(dialog.DeleteString(kCombo, 10), -1);
  // ChooseItem acts as the user does and logs "402 selchange"; SetSelection above changes the item
  // silently.
  dialog.ChooseItem(kCombo, 0);
  EXPECT_EQ(dialog.GetSelection(kCombo), 0);

  dialog.AddString(kUnsortedCombo, "b");
  dialog.AddString(kUnsortedCombo, "a");
  // Without ctl::kSorted the texts keep the order in which they were added.
  EXPECT_EQ(dialog.GetString(kUnsortedCombo, 0), "b");
  dialog.AddString(kList, "b");
  dialog.AddString(kList, "A");
  EXPECT_EQ(dialog.GetString(kList, 0), "A");
  dialog.SetSelection(kList, 1);
  dialog.ChooseItem(kList, 0);
  EXPECT_EQ(dialog.GetText(kList), "A");
  dialog.ClearList(kList);
  EXPECT_EQ(dialog.Count(kList), 0);

  ScrollBar* bar = dialog.GetScrollBar(kBar);
  ASSERT_NE(bar, nullptr);
  bar->SetRange(1, 12);
  bar->SetPosition(12);
  // Steps the Qt scroll bar as a user would, from 12 to 11. SetRange and SetPosition leave no log
  // entry, so the one scroll entry comes from here.
  static_cast<ScrollBarImpl*>(bar)->bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"setup", "402 selchange", "401 selchange", "scroll 501 0 11"}));
}

TEST(Dialog, TransferRecordMovesFixedSizeTextsAndStatesInAndOutOnOk) {
  std::string year = "1995", place = "London, England", longText(200, 'x');
  uint16_t indent = 1, toDisk = 0, toPrinter = 1;
  TransferRecord record;
  // The record is tied to these variables, so they must outlive the dialog's run. The last number
  // is the size of the text: of the 200 characters in longText five reach the field.
  record.Text(100, year, 30).Text(101, place, 79).Text(kEdit, longText, 5);
  record.State(kCheck, indent).State(kRadioA1, toDisk).State(kRadioA2, toPrinter);
  DialogTemplate t = EveryControl();
  t.controls.push_back({100, ControlKind::Static, "Text", 58, 11, 53, 8});
  t.controls.push_back({101, ControlKind::Static, "Text", 58, 21, 105, 8, ctl::kNoWordWrap});
  LogDialog dialog(t, nullptr);
  // The record has to be set before Execute, which fills the controls from it.
  dialog.SetTransfer(&record);
  dialog.onSetup = [&] {
    // Moved in before the set-up runs.
    EXPECT_EQ(dialog.GetText(100), "1995");
    EXPECT_EQ(dialog.GetText(kEdit), "xxxxx");
    EXPECT_EQ(dialog.IsChecked(kCheck), 1);
    EXPECT_EQ(dialog.IsChecked(kRadioA2), 1);
    // Execute does not return until the dialog ends, so the user's part is posted from the set-up
    // and runs when the modal loop starts.
    QTimer::singleShot(0, [&] {
      dialog.Click(kCheck);
      // The click also clears kRadioA2 in the same group, which is why toPrinter comes back as 0.
      dialog.Click(kRadioA1);
      dialog.TypeText(kEdit, "ab");
      dialog.Click(kIdOk);
    });
  };
  EXPECT_EQ(dialog.Execute(), kIdOk);
  EXPECT_EQ(indent, 0);
  EXPECT_EQ(toDisk, 1);
  EXPECT_EQ(toPrinter, 0);
  EXPECT_EQ(longText, "ab");
  EXPECT_EQ(year, "1995");
  // Ok has copied the values back and closed the dialog by the time Execute returns.
  EXPECT_FALSE(dialog.Exists());
}

TEST(Dialog, CancelLeavesTheRecordAsItWas) {
  uint16_t indent = 1;
  TransferRecord record;
  record.State(kCheck, indent);
  LogDialog dialog(EveryControl(), nullptr);
  dialog.SetTransfer(&record);
  dialog.onSetup = [&] {
    QTimer::singleShot(0, [&] {
      // The box goes from 1 to 0 on the screen, yet `indent` must still be 1 after Cancel.
      dialog.Click(kCheck);
      dialog.Click(kIdCancel);
    });
  };
  EXPECT_EQ(dialog.Execute(), kIdCancel);
  EXPECT_EQ(indent, 1);
}

// Enter and Escape: the focused push button, else the default button, else
// Ok; Escape is Cancel.
TEST(Dialog, EnterAndEscape) {
  struct Case {
    const char* what;
    std::function<void(Dialog&)> act;
    int expected;
  } cases[] = {
      {"Enter clicks the default button", [](Dialog& d) { d.PressKey(vk::kReturn); }, kIdOk},
      {"Escape cancels", [](Dialog& d) { d.PressKey(vk::kEscape); }, kIdCancel},
      {"Enter on a focused push button clicks it",
       [](Dialog& d) {
         d.SetFocus(kIdCancel);
         d.PressKey(vk::kReturn);
       },
       kIdCancel},
      {"Enter in an edit field clicks the default button",
       [](Dialog& d) {
         d.SetFocus(kEdit);
         d.PressKey(vk::kReturn);
       },
       kIdOk},
      {"a disabled default button ignores Enter",
       [](Dialog& d) {
         d.Enable(kIdOk, false);
         d.SetFocus(kEdit);
         d.PressKey(vk::kReturn);
         // Enter is expected to do nothing here, so something else must end the loop. If Enter did
         // click Ok, Execute would return kIdOk before the 20 ms are over.
         QTimer::singleShot(20, [&d] { d.EndDialog(77); });
       },
       77},
      {"the close box cancels", [](Dialog&) { QApplication::activeModalWidget()->close(); }, kIdCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dialog for each case, so a disabled button or a moved focus does not carry over.
    LogDialog dialog(EveryControl(), nullptr);
    dialog.onSetup = [&] { QTimer::singleShot(0, [&] { c.act(dialog); }); };
    EXPECT_EQ(dialog.Execute(), c.expected);
  }

  // Preferences makes Cancel the default button: Enter cancels.
  DialogTemplate t = EveryControl();
  // Swaps the two kinds: Ok becomes a plain button and Cancel the default one. The ids stay, so
  // the result shows which button Enter clicked.
  for (ControlTemplate& ct : t.controls) {
    if (ct.id == kIdOk) ct.kind = ControlKind::PushButton;
    if (ct.id == kIdCancel) ct.kind = ControlKind::DefPushButton;
  }
  LogDialog prefs(t, nullptr);
  prefs.onSetup = [&] { QTimer::singleShot(0, [&] { prefs.PressKey(vk::kReturn); }); };
  EXPECT_EQ(prefs.Execute(), kIdCancel);
}

// A modal dialog runs its own loop; the timers of the program's windows keep
// ticking meanwhile, and the function keys do not reach the main window.
TEST(Dialog, ModalRunKeepsOtherWindowsTimersTicking) {
  Window::Attributes a;
  a.className = "Orbicula";
  a.width = 287;
  a.height = 261;
  LogWindow main(a);
  ASSERT_TRUE(main.Create());
  main.SystemMenu().Append(300, "&Save reports...\tF5");
  // F5 sends command 300 to the main window, the same command as the menu item.
  Application::Instance()->SetAccelerators(AcceleratorTable{"accelerators_1", {{vk::F(5), 300}}}, &main);
  ASSERT_TRUE(main.SetTimer(1, 20));
  Pump();
  int ticksBefore = 0, ticksDuring = 0;
  bool wasModal = false;
  LogDialog dialog(EveryControl(), &main);
  dialog.onSetup = [&] {
    // Ticks from before the dialog opened are taken off, so only those during the modal run count.
    ticksBefore = main.ticks;
    // In 250 ms a 20 ms timer can tick about 12 times; the check for at least 4 leaves room for a
    // slow machine.
    QTimer::singleShot(250, [&] {
      ticksDuring = main.ticks - ticksBefore;
      wasModal = Dialog::ActiveModal() == &dialog;
      QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_F5);
      dialog.Click(kIdOk);
    });
  };
  EXPECT_EQ(dialog.Execute(), kIdOk);
  EXPECT_TRUE(wasModal);
  EXPECT_GE(ticksDuring, 4);
  // Lets a command that was still queued arrive before the check that there was none.
  Pump();
  EXPECT_FALSE(main.Logged("syscommand 300")) << "no accelerators inside a modal dialog";
  EXPECT_EQ(Dialog::ActiveModal(), nullptr);
  // The table belongs to the whole application and was set with a pointer to `main`, which ends
  // with this test.
  Application::Instance()->SetAccelerators({}, nullptr);
}

// The report status window: modeless, kept, hidden and shown again; its
// Cancel only clears a flag.
class StatusWindow : public Dialog {
 public:
  using Dialog::Dialog;
  bool running = true;
  // Replaces the closing that Cancel would otherwise do; the window stays open and whoever does
  // the work can look at the flag.
  void Cancel() override { running = false; }
};

TEST(Dialog, ModelessDialogStaysOpenWithItsOwnCancelAndKeyboardNavigation) {
  using K = ControlKind;
  // The button with id 2 leads to Cancel(): Escape and a click on it must both clear `running`.
  DialogTemplate status{.name = "STATUS",
                        .caption = "Status",
                        .cx = 209,
                        .cy = 85,
                        .controls = {{101, K::Static, "", 15, 7, 183, 13},
                                     {102, K::Static, "", 15, 24, 183, 13},
                                     {103, K::Static, "", 15, 41, 183, 13},
                                     {2, K::PushButton, "&Cancel", 141, 61, 58, 16}}};
  StatusWindow w(status, nullptr);
  ASSERT_TRUE(w.CreateModeless());
  w.SetText(101, "Generating Orbicula reports...");
  w.SetFocus(2);
  Pump();
  EXPECT_TRUE(w.IsVisible());
  w.PressKey(vk::kEscape);
  EXPECT_FALSE(w.running);
  EXPECT_TRUE(w.Exists());
  EXPECT_TRUE(w.IsVisible());
  // Set again so that the click is tested apart from the Escape before it.
  w.running = true;
  w.Click(2);
  EXPECT_FALSE(w.running);
  // Hiding keeps the window and its controls, so the text set before is still there when it is
  // shown again.
  w.Hide();
  EXPECT_FALSE(w.IsVisible());
  w.Show();
  EXPECT_TRUE(w.IsVisible());
  EXPECT_EQ(w.GetText(101), "Generating Orbicula reports...");
  w.Destroy();
  EXPECT_FALSE(w.Exists());
}

TEST(Dialog, WindowRectIsTheOuterRectangleAndMovesForCentring) {
  LogDialog d(EveryControl(), nullptr);
  ASSERT_TRUE(d.CreateModeless());
  Size client = d.ClientSize();
  Rect r = d.WindowRect();
  // The outer rectangle is the client area plus the fixed frame widths and heights.
  EXPECT_EQ(r.Width(), client.cx + kFrameWidth);
  EXPECT_EQ(r.Height(), client.cy + kFrameHeight);
  Size screen = Application::Instance()->ScreenSize();
  // Half the screen less half the window: a window 400 wide on a screen of 1024 goes to 512 - 200
  // = 312.
  int x = screen.cx / 2 - r.Width() / 2, y = screen.cy / 2 - r.Height() / 2;
  d.MoveTo(x, y);
  EXPECT_EQ(d.WindowRect().left, x);
  EXPECT_EQ(d.WindowRect().top, y);
  d.SetCaption("Configuration");
  EXPECT_EQ(d.Caption(), "Configuration");
}

}  // namespace
}  // namespace orbicula::winsys

namespace orbicula::winsys {
namespace {

// This is the same unnamed namespace as above, so the names must differ from kEdit, kRadioA1 and
// the others although the numbers repeat. The two sets belong to different templates.
constexpr int kName = 301, kTwelve = 202, kTwentyFour = 203, kSeconds = 201, kChime = 206;

// A dialog marked as the program's are: tab stops and groups.
DialogTemplate TabStops() {
  using K = ControlKind;
  // Marks a control that opens a group and can be reached with Tab. kTwentyFour and kChime have
  // neither flag: they belong to the group before them.
  constexpr uint32_t kFirst = ctl::kGroup | ctl::kTabStop;
  // The tab order is the order of this list, and Ok must stay last because a test changes it
  // through controls.back(). The text before the edit field serves as its accessible name.
  // Controls that no test looks up have the id -1.
  return DialogTemplate{.name = "TABSTOPS",
                        .caption = "Tab stops",
                        .cx = 160,
                        .cy = 110,
                        .controls = {
                            {-1, K::Static, "&Name:", 5, 7, 30, 8},
                            {kName, K::Edit, "", 40, 5, 60, 12, kFirst},
                            {-1, K::GroupBox, "Clock", 3, 20, 100, 40},
                            {kTwelve, K::AutoRadioButton, "12 Hour", 8, 30, 60, 12, kFirst},
                            {kTwentyFour, K::AutoRadioButton, "24 Hour", 8, 42, 60, 12},
                            {kSeconds, K::CheckBox, "Seconds", 8, 65, 60, 12, kFirst},
                            {kChime, K::CheckBox, "Chime", 8, 77, 60, 12},
                            {kIdCancel, K::PushButton, "Cancel", 70, 90, 35, 15, kFirst},
                            {kIdOk, K::DefPushButton, "Ok", 110, 90, 35, 15, ctl::kTabStop},
                        }};
}

// Runs the dialog modally with `act` inside its loop; the dialog ends after.
int RunWith(LogDialog& dialog, std::function<void(Dialog&)> act) {
  // This replaces any hook the caller had set, so a test with set-up work of its own has to call
  // Execute itself.
  dialog.onSetup = [&dialog, act] {
    QTimer::singleShot(0, [&dialog, act] {
      act(dialog);
      // If `act` has already ended the dialog, its result must stand. Otherwise 99 ends the loop
      // and tells the caller that nothing else did.
      if (QApplication::activeModalWidget()) dialog.EndDialog(99);
    });
  };
  return dialog.Execute();
}

TEST(DialogKeyboard, OpensOnTheDefaultButtonUnlessTheSetUpChoseAField) {
  int focused = -1;
  LogDialog plain(TabStops(), nullptr);
  // The focus is read before any key is pressed, so this is where the dialog put it.
  RunWith(plain, [&](Dialog& d) { focused = d.FocusedId(); });
  EXPECT_EQ(focused, kIdOk);

  LogDialog chosen(TabStops(), nullptr);
  chosen.onSetup = [&] {
    // A focus set during the set-up must survive the opening, which would otherwise go to the
    // default button.
    chosen.SetFocus(kName);
    QTimer::singleShot(0, [&] {
      focused = chosen.FocusedId();
      chosen.EndDialog(99);
    });
  };
  chosen.Execute();
  EXPECT_EQ(focused, kName);

  // Without a default button, the first tab stop.
  DialogTemplate t = TabStops();
  // The last control is Ok, the template's one default button; as a plain button it leaves none.
  t.controls.back().kind = ControlKind::PushButton;
  LogDialog noDefault(t, nullptr);
  RunWith(noDefault, [&](Dialog& d) { focused = d.FocusedId(); });
  EXPECT_EQ(focused, kName);
}

TEST(DialogKeyboard, TabVisitsTheStopsInOrderAndARadioGroupOnce) {
  std::vector<int> forward, backward;
  LogDialog dialog(TabStops(), nullptr);
  RunWith(dialog, [&](Dialog& d) {
    // kTwentyFour is no tab stop in the template; being checked makes it the group's stop in place
    // of kTwelve.
    d.Check(kTwentyFour, 1);
    // The dialog opens on Ok and has five stops, so five presses go once round and end on Ok
    // again.
    for (int i = 0; i < 5; ++i) {
      d.PressKey(vk::kTab);
      forward.push_back(d.FocusedId());
    }
    for (int i = 0; i < 5; ++i) {
      // The second argument holds Shift, which turns the direction; this round starts from Ok as
      // well.
      d.PressKey(vk::kTab, true);
      backward.push_back(d.FocusedId());
    }
  });
  // The group's checked button is its stop; the second check box, no tab
  // stop, is only reached by the arrows.
  EXPECT_EQ(forward, (std::vector<int>{kName, kTwentyFour, kSeconds, kIdCancel, kIdOk}));
  EXPECT_EQ(backward, (std::vector<int>{kIdCancel, kSeconds, kTwentyFour, kName, kIdOk}));

  std::vector<int> arrows;
  LogDialog again(TabStops(), nullptr);
  RunWith(again, [&](Dialog& d) {
    d.SetFocus(kSeconds);
    // The arrow moves inside the group, from kSeconds to kChime. Tab then leaves the group for
    // Cancel.
    d.PressKey(vk::kDown);
    arrows.push_back(d.FocusedId());
    d.PressKey(vk::kTab);
    arrows.push_back(d.FocusedId());
    d.SetFocus(kTwelve);
    // Among radio buttons the arrow also checks the one it reaches, hence the 1 at the end of the
    // expected list.
    d.PressKey(vk::kDown);
    arrows.push_back(d.FocusedId());
    arrows.push_back(d.IsChecked(kTwentyFour) ? 1 : 0);
  });
  EXPECT_EQ(arrows, (std::vector<int>{kChime, kIdCancel, kTwentyFour, 1}));
}

TEST(DialogKeyboard, EscapeCancelsWhereverTheFocusIs) {
  // A text field, a radio button, a check box and the default button. If Escape did nothing,
  // RunWith would return 99 instead of kIdCancel.
  for (int id : {kName, kTwelve, kSeconds, kIdOk}) {
    LogDialog dialog(TabStops(), nullptr);
    EXPECT_EQ(RunWith(dialog,
                      [id](Dialog& d) {
                        d.SetFocus(id);
                        d.PressKey(vk::kEscape);
                      }),
              kIdCancel)
        << id;
  }
}

// Finds the control by the template's name, not through `d`, so just one dialog made from TabStops
// should be visible at a time. The result is null when nothing matches; Qt keeps the interface,
// and the caller must not delete it.
QAccessibleInterface* Accessible(Dialog& d, int id) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "TABSTOPS" && top->isVisible())
      if (QWidget* w = top->findChild<QWidget*>(QStringLiteral("id:%1").arg(id))) return QAccessible::queryAccessibleInterface(w);
  (void)d;
  return nullptr;
}

TEST(DialogAccessibility, RadioButtonsGroupsAndLabelledFields) {
  LogDialog dialog(TabStops(), nullptr);
  ASSERT_TRUE(dialog.CreateModeless());
  dialog.Check(kTwelve, 1);
  // Lets the dialog settle before its accessible state is read.
  Pump();
  QAccessibleInterface* radio = Accessible(dialog, kTwelve);
  ASSERT_TRUE(radio);
  EXPECT_EQ(radio->role(), QAccessible::RadioButton);
  EXPECT_EQ(radio->text(QAccessible::Name), "12 Hour");
  EXPECT_TRUE(radio->state().checkable);
  EXPECT_TRUE(radio->state().checked);
  EXPECT_FALSE(Accessible(dialog, kTwentyFour)->state().checked);
  EXPECT_EQ(Accessible(dialog, kSeconds)->role(), QAccessible::CheckBox);

  QAccessibleInterface* name = Accessible(dialog, kName);
  ASSERT_TRUE(name);
  EXPECT_EQ(name->role(), QAccessible::EditableText);
  // The label is "&Name:"; both the ampersand and the colon must be gone.
  EXPECT_EQ(name->text(QAccessible::Name), "Name") << "the label before it, without its marks";

  QWidget* top = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "TABSTOPS" && w->isVisible()) top = w;
  ASSERT_TRUE(top);
  // The template has a single group box, so a search by type alone finds the right one.
  QGroupBox* box = top->findChild<QGroupBox*>();
  ASSERT_TRUE(box);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::Grouping);
  dialog.Destroy();
}

}  // namespace
}  // namespace orbicula::winsys
