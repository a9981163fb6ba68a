// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's help: HTML pages, one per help context number, opened in the
// user's browser. Widgets and actions carry their context in the property
// "helpContext"; F1 and the what's-this mode look it up from there.

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>

class QAction;
class QWidget;

namespace kivra {

// Help context numbers of the main window and its commands.
enum HelpContext : int {
  HelpMainWindow = 10,
  HelpExamples = 50,
  HelpTutorials = 51,
  HelpProfiles = 60,
  HelpAddFiles = 102,
  HelpMakeThumbPages = 103,
  HelpMakeWebGallery = 104,
  HelpBatch = 105,
  HelpBatchConvert = 106,
  HelpBatchRotate = 107,
  HelpBatchFlip = 108,
  HelpBatchResize = 109,
  HelpStatusBar = 110,
  HelpToolbar = 111,
  HelpLookAndFeel = 112,
  HelpPreview = 113,
  HelpThumbnails = 114,
  HelpRemove = 120,
  HelpClearAll = 121,
};

inline constexpr const char* HelpContextProperty = "helpContext";
void SetHelpContext(QObject* widgetOrAction, int context);
int HelpContextOf(const QObject* widgetOrAction);
// The context of the widget or of its nearest parent that has one; 0 when none has.
int InheritedHelpContext(const QWidget* widget);

// The page of a context number ("" when the program has none).
QString HelpPageName(int context);
// The folder of the pages: beside the executable, else the installed share folder.
QString HelpFolder();
// Tests point the help elsewhere and watch what would be opened.
void SetHelpFolder(const QString& folder);
using HelpOpener = std::function<bool(const QUrl& page)>;
HelpOpener SetHelpOpener(HelpOpener opener);

// Open a page; a missing page or a browser that fails is reported and the program goes on.
bool ShowHelpContext(int context);
bool ShowHelpContents();
// A keyword that is a context number opens that page, any other the contents.
bool ShowHelpKeyword(const std::string& keyword);

// Carries the help wiring of the application: F1 anywhere opens the page of
// the focused control (or of the highlighted menu item), and the title-bar
// context-help button starts the what's-this mode.
class THelperClass : public QObject {
  Q_OBJECT
 public:
  explicit THelperClass(QObject* parent = nullptr);
  ~THelperClass() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kivra
