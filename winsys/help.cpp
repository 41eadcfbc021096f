/*
 * Reads a help file and shows its topics as HTML in a single window with links, Contents and Back.
 * WinHelp replaces any earlier viewer and opens the new one at topic 0; from there clicks lead
 * back into the viewer's Show, which keeps the history. The free functions reach the window
 * through one shared guarded pointer, so they must allow for its being null once the window has
 * gone.
 */
#include "winsys/help.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/dialog_template.h"
#include "platform/help_file.h"
#include "winsys/message_box.h"
#include "winsys/qt_fonts.h"
#include "winsys/qt_text.h"
#include "winsys/window_impl.h"

namespace orbicula::winsys {
namespace {

class HelpViewer : public QWidget {
 public:
  // The file must hold at least one topic, since the caption is the title of topic 0. No topic is
  // shown until Show is called.
  HelpViewer(HelpFile file, QWidget* owner) : QWidget(owner, Qt::Window), file_(std::move(file)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(FromCp1252(file_.topics[0].title));
    resize(480, 420);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    contents_ = new QPushButton(QStringLiteral("&Contents"), this);
    back_ = new QPushButton(QStringLiteral("&Back"), this);
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addStretch();
    layout->addLayout(buttons);
    browser_ = new QTextBrowser(this);
    // Links have the form "topic:3", which the browser could not load itself; it only reports the
    // click, and the handler below takes the number from the URL's path.
    browser_->setOpenLinks(false);
    layout->addWidget(browser_);
    QObject::connect(contents_, &QPushButton::clicked, this, [this] { Show(0, true); });
    QObject::connect(back_, &QPushButton::clicked, this, [this] {
      if (history_.empty()) return;
      int previous = history_.back();
      // Popped before Show, which enables Back by whether any history is left. After topics 0, 3
      // and 5 the history is {0, 3}; Back shows 3 and leaves {0}.
      history_.pop_back();
      Show(previous, false);
    });
    QObject::connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
      bool ok = false;
      int topic = url.path().toInt(&ok);
      if (url.scheme() == QLatin1String("topic") && ok) Show(topic, true);
    });
  }

  // Escape and Alt+F4 close it wherever its focus is, with or without a
  // window manager to do the second.
  void keyPressEvent(QKeyEvent* e) override {
    const bool altF4 = e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier);
    if (e->key() == Qt::Key_Escape || altF4) {
      close();
      return;
    }
    QWidget::keyPressEvent(e);
  }

  void Show(int topic, bool remember) {
    if (topic < 0 || topic >= static_cast<int>(file_.topics.size())) return;
    // The first topic has no predecessor (current_ is -1), and showing the same topic again adds
    // no step to the history.
    if (remember && current_ >= 0 && current_ != topic) history_.push_back(current_);
    current_ = topic;
    back_->setEnabled(!history_.empty());
    browser_->setHtml(Html(file_.topics[static_cast<size_t>(topic)]));
  }

  const HelpFile& File() const { return file_; }
  int Current() const { return current_; }

 private:
  // Joins consecutive lines into one paragraph; an empty line or a link line ends it. Titles and
  // text are escaped, so "<" in a help file shows as itself.
  QString Html(const HelpTopic& topic) const {
    QString html = QStringLiteral("<h2>%1</h2>").arg(FromCp1252(topic.title).toHtmlEscaped());
    QString paragraph;
    auto flush = [&] {
      if (!paragraph.isEmpty()) html += QStringLiteral("<p>%1</p>").arg(paragraph);
      paragraph.clear();
    };
    for (const std::string& line : topic.lines) {
      if (line.empty()) {
        flush();
      } else if (line.rfind("> ", 0) == 0) {
        flush();
        std::string target = line.substr(2);
        int index = file_.Find(target);
        QString text = FromCp1252(target).toHtmlEscaped();
        // A link whose topic is not in the file becomes plain text. The index is filled in before
        // the text, so a "%1" within a title is not taken for a place marker.
        html += index < 0 ? QStringLiteral("<p>%1</p>").arg(text)
                          : QStringLiteral("<p><a href=\"topic:%1\">%2</a></p>").arg(index).arg(text);
      } else {
        if (!paragraph.isEmpty()) paragraph += ' ';
        paragraph += FromCp1252(line).toHtmlEscaped();
      }
    }
    // The last paragraph may have no empty line after it.
    flush();
    return html;
  }

  HelpFile file_;
  QTextBrowser* browser_;
  QPushButton* contents_;
  QPushButton* back_;
  std::vector<int> history_;
  int current_ = -1;
};

// The viewer deletes itself on closing and may also go with its owner; QPointer then turns null by
// itself.
QPointer<HelpViewer>& Viewer() {
  static QPointer<HelpViewer> viewer;
  return viewer;
}

}  // namespace

// Apart from kQuit, which succeeds even with no viewer open, every command opens the file at its
// first topic; the last argument is ignored.
bool WinHelp(Window* parent, const std::string& helpFile, unsigned command, uint32_t) {
  if (command == help::kQuit) {
    if (Viewer()) Viewer()->close();
    return true;
  }
  QString path = QString::fromLocal8Bit(helpFile.c_str());
  if (!path.contains('/')) path = QDir::current().filePath(path);
  if (!QFileInfo(path).isFile()) {
    MessageBox(parent, "The help file " + helpFile + " was not found in the current directory.", "Help",
               mb::kOk | mb::kIconExclamation);
    return false;
  }
  std::optional<HelpFile> file = ReadHelpFile(path.toLocal8Bit().toStdString());
  if (!file) {
    MessageBox(parent, "The help file " + helpFile + " cannot be read.", "Help", mb::kOk | mb::kIconExclamation);
    return false;
  }
  // Closed only after the new file has been read, so a failed call leaves the earlier viewer open.
  if (Viewer()) Viewer()->close();
  // Its buttons and text ask for fonts; Qt would otherwise read the font
  // configuration beside the thread still reading it, when help is the
  // first window.
  AwaitFontConfiguration();
  auto* viewer = new HelpViewer(std::move(*file), WidgetOf(parent));
  Viewer() = viewer;
  // Not remembered, so Back starts out disabled.
  viewer->Show(0, false);
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return true;
}

bool HelpViewerOpen() { return Viewer() && Viewer()->isVisible(); }

std::string HelpViewerCaption() { return Viewer() ? ToCp1252(Viewer()->windowTitle()) : std::string(); }

// Gives the title in the file's own Windows-1252 bytes, or an empty text when there is no viewer.
std::string HelpViewerTopic() {
  if (!Viewer() || Viewer()->Current() < 0) return {};
  return Viewer()->File().topics[static_cast<size_t>(Viewer()->Current())].title;
}

bool HelpViewerFollow(const std::string& topicTitle) {
  if (!Viewer()) return false;
  int current = Viewer()->Current();
  if (current < 0) return false;
  // Only the links of the topic shown can be followed.
  for (const std::string& line : Viewer()->File().topics[static_cast<size_t>(current)].lines) {
    if (line.rfind("> ", 0) != 0) continue;
    int index = Viewer()->File().Find(line.substr(2));
    // Case does not matter in the title, but a link to a topic the file lacks is passed over, as
    // it is not clickable in the window either.
    if (index >= 0 && CompareListTexts(line.substr(2), topicTitle) == 0) {
      // Remembered like a real click, so Back returns from it. The loop must end here, as Show has
      // changed the current topic.
      Viewer()->Show(index, true);
      return true;
    }
  }
  return false;
}

}  // namespace orbicula::winsys
