/*
 * Tests the desktop services around the program's windows: message boxes, sound, printing, help,
 * ending the session, system figures and the 3-D style. Many of them replace a service for the
 * whole process through a setter, call the public function, check what the replacement recorded,
 * and set nullptr to take it out again. Where real Qt dialogs come up, the call under test blocks
 * in a modal loop, so a timer started beforehand reads and answers them from inside that loop.
 * Records and windows lent to a replacement are locals of the test, so it has to be taken out
 * before they go.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStyle>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/recording_surface.h"
#include "platform/winflags.h"
#include "tests/winsys/test_support.h"
#include "winsys/application.h"
#include "winsys/ctl3d.h"
#include "winsys/help.h"
#include "winsys/message_box.h"
#include "winsys/modules.h"
#include "winsys/printing.h"
#include "winsys/session.h"
#include "winsys/sound.h"
#include "winsys/system_figures.h"

namespace orbicula::winsys {
namespace {

using testing::WaitUntil;

TEST(MessageBox, ShowsTextCaptionIconAndButtonsAndReturnsTheChoice) {
  // Return presses the default button and Escape the declining one. A box with just OK has one
  // possible answer, so both keys give 1 there.
  struct Case {
    unsigned style;
    Qt::Key key;
    int expected;
    QMessageBox::Icon icon;
  } cases[] = {
      {mb::kYesNo | mb::kIconQuestion, Qt::Key_Return, kIdYes, QMessageBox::Question},  // Yes is the default
      {mb::kYesNo | mb::kIconQuestion, Qt::Key_Escape, kIdNo, QMessageBox::Question},
      {mb::kOk | mb::kIconStop, Qt::Key_Escape, 1, QMessageBox::Critical},
      {mb::kOk | mb::kIconStop, Qt::Key_Return, 1, QMessageBox::Critical},
  };
  for (const Case& c : cases) {
    // Filled in while the box is up and checked after MessageBox has returned.
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // Queued before the call because MessageBox does not return until the box is answered. The
    // zero timer fires once the box's own event loop runs, when it is the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      text = box->text();
      title = box->windowTitle();
      icon = box->icon();
      buttons = static_cast<int>(box->buttons().size());
      QTest::keyClick(box, c.key);
    });
    int result = MessageBox(nullptr, "Are you sure? ", "Restart Windows", c.style);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(text, "Are you sure? ");
    EXPECT_EQ(title, "Restart Windows");
    EXPECT_EQ(icon, c.icon);
    // A style with the kYesNo bit has two buttons; the OK cases have one.
    EXPECT_EQ(buttons, (c.style & mb::kYesNo) ? 2 : 1);
  }
}

// The hook answers kIdNo to a box that has just an OK button, so that result can come from nowhere
// but the hook.
TEST(MessageBox, AHookAnswersInsteadOfTheScreen) {
  std::vector<MessageBoxRequest> asked;
  SetMessageBoxHook([&](const MessageBoxRequest& r) {
    asked.push_back(r);
    return kIdNo;
  });
  EXPECT_EQ(MessageBox(nullptr, "File: ORBICULA.ZON missing! Please re-install Orbicula", "Fatal Error",
                       mb::kOk | mb::kIconStop),
            kIdNo);
  // The hook holds a reference to the local `asked`, so it must be gone before the test returns.
  SetMessageBoxHook(nullptr);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Fatal Error");
  EXPECT_EQ(asked[0].style, mb::kOk | mb::kIconStop);
}

// Stands in for the sound hardware: calls that would reach a device become lines in a log, in the
// order they came.
class FakeSound : public SoundSystem {
 public:
  int devices = 1;
  bool capsOk = true;
  // Belongs to the test, not to the fake: SetSoundSystem takes the fake over, and the log must
  // still be readable from outside.
  std::vector<std::string>* log;
  explicit FakeSound(std::vector<std::string>* log) : log(log) {}
  int WaveOutDeviceCount() override { return devices; }
  bool WaveOutDeviceCaps(int index, WaveOutCaps& caps) override {
    log->push_back("caps " + std::to_string(index));
    caps.name = "fake";
    return capsOk;
  }
  bool PlaySoundAsync(const std::string& name) override {
    log->push_back("play " + name);
    return true;
  }
  void Beep(unsigned sound) override { log->push_back("beep " + std::to_string(sound)); }
};

TEST(Sound, TheSoundSystemIsASeamAndBeepsGoThroughIt) {
  std::vector<std::string> log;
  SetSoundSystem(std::make_unique<FakeSound>(&log));
  // The style number is handed on unchanged, so the question icon arrives as "beep 32" and a plain
  // beep as "beep 0".
  MessageBeep(mb::kIconQuestion);
  MessageBeep(0);
  WaveOutCaps caps;
  // The fake reports one device, so the last index is 1 - 1 = 0, which gives "caps 0" in the log.
  EXPECT_TRUE(Sound().WaveOutDeviceCaps(Sound().WaveOutDeviceCount() - 1, caps));
  Sound().PlaySoundAsync("CHIME.WAV");
  EXPECT_EQ(log, (std::vector<std::string>{"beep 32", "beep 0", "caps 0", "play CHIME.WAV"}));
  SetSoundSystem(nullptr);
}

TEST(Sound, TheDesktopSoundIgnoresAnEmptyNameAndReportsAMissingFile) {
  auto desktop = MakeDesktopSound();
  EXPECT_GE(desktop->WaveOutDeviceCount(), 0);
  WaveOutCaps caps;
  // Indexes run from 0 to count - 1, so the count itself is one too far. This holds on a machine
  // without sound as well, where the count and the index are both 0.
  EXPECT_FALSE(desktop->WaveOutDeviceCaps(desktop->WaveOutDeviceCount(), caps));
  EXPECT_TRUE(desktop->PlaySoundAsync(""));
  EXPECT_FALSE(desktop->PlaySoundAsync("/nonexistent/CHIME.WAV"));
  // Relies on the device calls above having been made first.
  EXPECT_TRUE(ModuleLoaded(kSoundModule)) << "asking for the devices loads the sound module";
}

// A print job as the report run makes it: the printer font is measured
// before the first page, lines go down by the report line height, pieces of
// a line across by the widest character.
class TwoPageJob : public PrintJob {
 public:
  std::string Title() const override { return "Orbicula Reports"; }
  int PageCount() const override { return 2; }
  // Must run before PrintPage, which places its text by the lineHeight and charWidth worked out
  // here.
  void BeginPrinting(Surface& page) override {
    metrics = page.GetTextMetrics();
    lineHeight = metrics.height + 2;
    // Tested on the sum, not on the font height: 20 gives 22 and then 24, while 24 gives 26 and
    // stays there.
    if (lineHeight < 26) lineHeight += 2;
    charWidth = metrics.maxCharWidth;
    measured = true;
  }
  void PrintPage(int page, Surface& s) override {
    // One entry for each page printed, so the length of the list also tells how often PrintPage
    // ran.
    pageSizes.push_back(s.DeviceSize());
    int y = 0;
    for (int line = 0; line < 5; ++line) {
      std::string first = "Page " + std::to_string(page) + " ";
      s.TextOut(0, y, first);
      // "Page 1 " has 7 characters, so the second piece starts at 7 * charWidth. With two pieces
      // on each of 5 lines, a page makes 10 TextOut calls.
      s.TextOut(static_cast<int>(first.size()) * charWidth, y, "line " + std::to_string(line));
      y += lineHeight;
    }
    lastY = y;
  }
  bool measured = false;
  TextMetrics metrics;
  int lineHeight = 0, charWidth = 0, lastY = 0;
  std::vector<Size> pageSizes;
};

// The program writes printed files through its file writer; these tests
// give a plain one.
bool PlainWrite(const std::string& path, std::string_view bytes, std::string& why) {
  QFile file(QString::fromStdString(path));
  // A short write counts as a failure, just like a file that does not open; `why` is set in those
  // cases and otherwise left as it was.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                                             static_cast<qint64>(bytes.size()))
    return true;
  why = file.errorString().toStdString();
  return false;
}

TEST(Printing, ATwoPageJobGoesToPdfWithThePrinterFontsMetrics) {
  // Set by each test that prints to a PDF, so that either can run alone.
  SetOutputFileWriter(PlainWrite);
  QTemporaryDir dir;
  std::string path = dir.filePath("reports.pdf").toStdString();
  auto pdf = MakePdfPrinter(path, 300);
  TwoPageJob job;
  EXPECT_EQ(pdf->Print(nullptr, job), PrintResult::Printed);
  EXPECT_EQ(pdf->PagesPrinted(), 2);
  // Stops here if BeginPrinting never ran, since the metrics below would then mean nothing.
  ASSERT_TRUE(job.measured);
  // The printer's own font: 10 points at 300 dots per inch is about 42
  // dots of character height, a monospaced cell a little taller.
  EXPECT_GE(job.metrics.height, 42);
  EXPECT_LE(job.metrics.height, 56);
  EXPECT_EQ(job.lineHeight, job.metrics.height + 2) << "a sum of 26 or more gets no extra 2";
  // A monospaced character is commonly about 0.6 of the type size wide: 0.6 * 41.7 dots is 25, the
  // middle of this range.
  EXPECT_GE(job.charWidth, 23);
  EXPECT_LE(job.charWidth, 27);
  ASSERT_EQ(job.pageSizes.size(), 2u);
  // A4 at 300 dpi (2480 x 3508) less the margins.
  EXPECT_GT(job.pageSizes[0].cx, 2000);
  EXPECT_LE(job.pageSizes[0].cx, 2480);
  EXPECT_GT(job.pageSizes[0].cy, 3000);
  EXPECT_LE(job.pageSizes[0].cy, 3508);

  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // The newline belongs to the pattern: without it the "/Type /Pages" node of the page tree would
  // be counted too.
  EXPECT_EQ(bytes.count("/Type /Page\n"), 2) << "two pages";
  // The job title is the document's title (UTF-16 in the file).
  QByteArray title;
  // Puts a zero byte before each character, which is how UTF-16 with the high byte first stores
  // ASCII. The plain spelling is accepted as well.
  for (char c : QByteArray("Orbicula Reports")) title.append('\0').append(c);
  EXPECT_TRUE(bytes.contains("/Title") && (bytes.contains(title) || bytes.contains("Orbicula Reports")));
}

// With no system printer the print dialog offers a PDF file, named after
// the job in the current directory; accepting both dialogs prints there.
TEST(Printing, WithoutASystemPrinterTheDialogsPrintToAPdfFile) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  // The current directory belongs to the whole process, so it is put back right after printing,
  // before a failing check can leave the test early.
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  QStringList seen;
  QTimer accept;
  // Repeats because two dialogs come one after the other inside the same Print call; a single shot
  // would leave the second one waiting forever. Ticks that find no dialog do nothing.
  QObject::connect(&accept, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      seen << QString::fromLatin1(d->metaObject()->className());
      d->accept();
    }
  });
  accept.start(20);
  SetOutputFileWriter(PlainWrite);
  auto printer = MakeSystemPrinter();
  TwoPageJob job;
  const PrintResult result = printer->Print(nullptr, job, true);
  accept.stop();
  QDir::setCurrent(previous);
  EXPECT_EQ(result, PrintResult::Printed);
  EXPECT_EQ(printer->PagesPrinted(), 2);
  // The order counts: page setup comes before the print dialog.
  EXPECT_EQ(seen, (QStringList{"QPageSetupDialog", "QPrintDialog"}));
  QFile file(dir.filePath("Orbicula Reports.pdf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

TEST(Printing, ARecordingPrinterKeepsEachPagesCallsForTests) {
  // The first value is the height and the last the widest character. 20 + 2 = 22 is under 26, so
  // the line height becomes 24.
  TextMetrics printerFont{20, 16, 4, 2, 0, 10, 12};  // 20 high: line height 24
  RecordingPrinter printer(printerFont);
  TwoPageJob job;
  EXPECT_EQ(printer.Print(nullptr, job), PrintResult::Printed);
  EXPECT_EQ(printer.LastTitle(), "Orbicula Reports");
  ASSERT_EQ(printer.Pages().size(), 2u);
  EXPECT_EQ(job.lineHeight, 24);
  auto texts = printer.Pages()[1]->CallsNamed("TextOut");
  ASSERT_EQ(texts.size(), 10u);
  // The calls alternate between the page label and the line text, so index 1 is the second piece
  // of the first line, at 7 * 12 = 84, and index 2 begins the second line at y 24.
  EXPECT_EQ(texts[1].args, (std::vector<int>{7 * 12, 0}));
  EXPECT_EQ(texts[1].text, "line 0");
  EXPECT_EQ(texts[2].args, (std::vector<int>{0, 24}));
  printer.CancelNextJob();
  EXPECT_EQ(printer.Print(nullptr, job), PrintResult::Cancelled);
  // The cancelled job starts the count afresh; the two pages of the job before it are not kept.
  EXPECT_EQ(printer.PagesPrinted(), 0);
}

TEST(Printing, ThePrinterIsASeam) {
  auto recording = std::make_unique<RecordingPrinter>();
  // Taken before the move, which empties `recording`; it is compared while the printer is still
  // installed.
  RecordingPrinter* raw = recording.get();
  SetPrinter(std::move(recording));
  EXPECT_EQ(&CurrentPrinter(), raw);
  SetPrinter(nullptr);
}

// Help opens our own viewer at the file's index; a missing file is said so.
TEST(Help, OpensTheViewerAtTheIndexOrSaysTheFileIsMissing) {
  QTemporaryDir dir;
  QString old = QDir::currentPath();
  // The help file is named without a directory, so it is looked for in this one.
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  std::vector<MessageBoxRequest> asked;
  // Keeps the message about the missing file from opening a real box, which would block the test.
  SetMessageBoxHook([&](const MessageBoxRequest& r) {
    asked.push_back(r);
    return 1;
  });
  EXPECT_FALSE(WinHelp(nullptr, "ob_help.HLP", help::kIndex));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "The help file ob_help.HLP was not found in the current directory.");
  EXPECT_EQ(asked[0].caption, "Help");
  EXPECT_FALSE(HelpViewerOpen());

  {
    // The inner block closes the file, so its text is on disk before the viewer reads it.
    QFile f(dir.filePath("ob_help.HLP"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A "#" line begins a topic and a ">" line is a link to another one. The index links to "Moon
    // phases", which has no link back.
    f.write("# Orbicula Help\r\nThe index.\r\n> Moon phases\r\n# Moon phases\r\nThe window of F2.\r\n");
  }
  EXPECT_TRUE(WinHelp(nullptr, "ob_help.HLP", help::kIndex));
  EXPECT_TRUE(HelpViewerOpen());
  EXPECT_EQ(HelpViewerCaption(), "Orbicula Help");
  EXPECT_EQ(HelpViewerTopic(), "Orbicula Help");
  EXPECT_TRUE(HelpViewerFollow("Moon phases"));
  EXPECT_EQ(HelpViewerTopic(), "Moon phases");
  EXPECT_FALSE(HelpViewerFollow("Orbicula Help")) << "the topic shown has no such link";
  // Asking again opens at the index again.
  EXPECT_TRUE(WinHelp(nullptr, "ob_help.HLP", help::kIndex));
  EXPECT_EQ(HelpViewerTopic(), "Orbicula Help");
  WinHelp(nullptr, "ob_help.HLP", help::kQuit);
  // Closing may take a few turns of the event loop, hence the wait instead of a direct check.
  EXPECT_TRUE(WaitUntil([] { return !HelpViewerOpen(); }));
  // Still the one message from the missing file: none of the later calls asked anything.
  EXPECT_EQ(asked.size(), 1u);
  SetMessageBoxHook(nullptr);
  QDir::setCurrent(old);
}

TEST(Help, TheViewerClosesWithEscapeAndAltF4) {
  QTemporaryDir dir;
  const QString help = dir.filePath("ob_help.HLP");
  {
    QFile f(help);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# Orbicula Help\r\nThe index.\r\n");
  }
  auto viewer = [] {
    // Looks the window up by its object name and passes over hidden ones, so a viewer closed in an
    // earlier round is not taken for the new one.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "HelpViewer" && w->isVisible()) return w;
    return static_cast<QWidget*>(nullptr);
  };
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  };
  // Each key closes the viewer, so every round opens it anew.
  for (const Key& k : {Key{Qt::Key_Escape, Qt::NoModifier}, Key{Qt::Key_F4, Qt::AltModifier}}) {
    ASSERT_TRUE(WinHelp(nullptr, help.toStdString(), help::kIndex));
    QWidget* w = viewer();
    ASSERT_TRUE(w);
    // From the text, where the focus usually is.
    QWidget* target = w->focusWidget() ? w->focusWidget() : w;
    QKeyEvent press(QEvent::KeyPress, k.key, k.mods);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    // A key press the target does not accept goes on to its parents.
    QApplication::sendEvent(target, &press);
    EXPECT_TRUE(WaitUntil([] { return !HelpViewerOpen(); })) << k.key;
  }
}

// Notes what was asked for and gives a fixed answer, so no real session is ended.
class FakeSession : public SessionManager {
 public:
  // Shared by both fakes of the test, so one list shows the requests across the change of manager.
  std::vector<SessionEnd>* asked;
  bool agree;
  FakeSession(std::vector<SessionEnd>* asked, bool agree) : asked(asked), agree(agree) {}
  bool RequestEnd(SessionEnd kind) override {
    asked->push_back(kind);
    return agree;
  }
};

TEST(Session, ExitAndRestartGoToTheSessionManagerWhichMayRefuse) {
  std::vector<SessionEnd> asked;
  SetSessionManager(std::make_unique<FakeSession>(&asked, false));
  EXPECT_FALSE(ExitWindows(ew::kRestartWindows)) << "refused: the program runs on";
  EXPECT_FALSE(ExitWindows(ew::kExit));
  SetSessionManager(std::make_unique<FakeSession>(&asked, true));
  EXPECT_TRUE(ExitWindows(ew::kExit));
  EXPECT_TRUE(ExitWindows(ew::kRebootSystem));
  // Refused requests are listed too. Restarting Windows and exiting both become a log-out;
  // rebooting the system alone becomes a restart.
  EXPECT_EQ(asked, (std::vector<SessionEnd>{SessionEnd::LogOut, SessionEnd::LogOut,
                                            SessionEnd::LogOut, SessionEnd::Restart}));
  SetSessionManager(nullptr);
}

TEST(Session, TheMainWindowDecidesWhetherTheSessionMayEnd) {
  Window::Attributes a;
  a.className = "Orbicula";
  testing::LogWindow main(a);
  ASSERT_TRUE(main.Create());
  // AgreeToEndSession puts its question to the window set here. It is a local, so it is unset
  // again before the test ends.
  Application::Instance()->SetMainWindow(&main);
  main.allowClose = false;
  EXPECT_FALSE(AgreeToEndSession());
  main.allowClose = true;
  EXPECT_TRUE(AgreeToEndSession());
  EXPECT_TRUE(main.Exists()) << "asking does not close it";
  // One question for each of the two calls, the refused one included.
  EXPECT_EQ(main.Count("canclose"), 2);
  Application::Instance()->SetMainWindow(nullptr);
}

TEST(SystemFigures, ComeFromThisMachineAndCanBeReplaced) {
  SystemFigures f = CollectSystemFigures();
  EXPECT_EQ(f.winFlags, GetWinFlags());
  EXPECT_GT(f.dosMajor, 0) << "the kernel's version";
  EXPECT_EQ(f.windowsMajor, 6) << "Qt 6";
  EXPECT_GE(f.gdiFreePercent, 0);
  EXPECT_LE(f.gdiFreePercent, 100);
  EXPECT_GT(f.milliseconds, 0u);
  EXPECT_GT(f.totalLinearPages, 0u);
  EXPECT_LE(f.freeLinearPages, f.totalLinearPages);
  EXPECT_GE(f.pageSize, 4096u);
  EXPECT_GT(f.freeGlobalBytes, 0u);
  EXPECT_TRUE(f.drives[0].fixed) << "C: is the root file system";
  EXPECT_FALSE(f.displayDriver.empty());
  EXPECT_FALSE(f.printerDevice.empty());
  // Two commas, so the text has exactly three parts.
  EXPECT_EQ(std::count(f.printerDevice.begin(), f.printerDevice.end(), ','), 2) << f.printerDevice;
  EXPECT_GT(CurrentDriveFreeBytes(), 0u);
  EXPECT_FALSE(CurrentDirectory().empty());

  SetSystemFiguresSource([] {
    SystemFigures standard;
    // The three bits add up to 0x13, the value expected back below.
    standard.winFlags = 0x10 | 0x01 | 0x02;
    standard.drives[2] = DriveFigures{false, 0};
    return standard;
  });
  // GetSystemFigures answers from the source just set, while CollectSystemFigures above read the
  // machine itself.
  EXPECT_EQ(GetSystemFigures().winFlags, 0x13u);
  EXPECT_FALSE(GetSystemFigures().drives[2].fixed);
  SetSystemFiguresSource(nullptr);
}

TEST(Ctl3d, RegisteringChoosesTheThreeDimensionalStyleAndUnregisteringPutsTheOldBack) {
  // The name is kept rather than the style pointer, because QApplication deletes the old style
  // when another is set.
  QString before = QApplication::style()->name();
  EXPECT_FALSE(Ctl3dAutoSubclass()) << "not registered yet";
  ASSERT_TRUE(Ctl3dRegister());
  EXPECT_TRUE(Ctl3dAutoSubclass());
  // Lowered first, so that the spelling of the style's name does not matter.
  EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
  Ctl3dColorChange();
  Ctl3dUnregister();
  EXPECT_FALSE(Ctl3dRegistered());
  EXPECT_EQ(QApplication::style()->name(), before);
}

}  // namespace
}  // namespace orbicula::winsys
