// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_system.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QWhatsThis>
#include <QWidget>
#include <map>

#include "core/messages.h"
#include "core/ui_text.h"
#include "texts/app_texts.h"
#include "ui/browser_launch.h"
#include "ui/whats_this_mode.h"

namespace kivra {

namespace {

// Opened for any context without a page of its own and for keywords that are not known context
// numbers.
constexpr const char* ContentsPage = "index.html";

// Besides the HelpContext values, the map also covers dialog contexts such as 40-43, 200-206 and
// 300-303. HelpPageName returns "" for every other number.
const std::map<int, const char*>& Pages() {
  static const std::map<int, const char*> pages = {
      {10, "main-window.html"},
      {40, "profile-manager.html"},
      {41, "profile-properties.html"},
      {42, "page-titles.html"},
      {43, "resample-method.html"},
      {50, "examples.html"},
      {51, "tutorials.html"},
      {60, "thumb-page-profiles.html"},
      {102, "add-files.html"},
      {103, "make-thumb-pages.html"},
      {104, "make-web-gallery.html"},
      {105, "batch-operations.html"},
      {106, "batch-convert.html"},
      {107, "batch-rotate.html"},
      {108, "batch-flip.html"},
      {109, "batch-resize.html"},
      {110, "status-bar.html"},
      {111, "toolbar.html"},
      {112, "look-and-feel.html"},
      {113, "preview.html"},
      {114, "thumbnails.html"},
      {120, "remove.html"},
      {121, "clear-all.html"},
      {200, "web-creation.html"},
      {201, "web-general-options.html"},
      {202, "web-navigation-text.html"},
      {203, "web-small-buttons.html"},
      {204, "web-large-buttons.html"},
      {205, "web-image-options.html"},
      {206, "web-heading-footing.html"},
      {300, "batch-convert-options.html"},
      {301, "batch-rotate-options.html"},
      {302, "batch-flip-options.html"},
      {303, "batch-resize-options.html"},
  };
  return pages;
}

// Empty until SetHelpFolder is called. Setting it back to "" makes HelpFolder search the default
// places again.
QString& FolderOverride() {
  static QString folder;
  return folder;
}

HelpOpener& Opener() {
  // The default opener hands the page to the desktop launcher. The local path is copied into the
  // failure callback because that callback can run after this call has returned.
  static HelpOpener opener = [](const QUrl& page) {
    const std::string path = page.toLocalFile().toStdString();
    return OpenOnDesktop(
        page, [path] { ShowError(FormatUiText(texts::HelpBrowserFailed, path.c_str())); });
  };
  return opener;
}

bool OpenPage(const QString& name) {
  const QString path = QDir(HelpFolder()).filePath(name);
  // A missing page is reported here, before any launcher starts, naming the full path that was
  // tried.
  if (!QFileInfo(path).isFile()) {
    ShowError(FormatUiText(texts::HelpFileMissing, path.toStdString().c_str()));
    return false;
  }
  // False means the launcher could not start. A launcher that starts and fails later is reported
  // by the opener's own callback.
  if (!Opener()(QUrl::fromLocalFile(path))) {
    ShowError(FormatUiText(texts::HelpBrowserFailed, path.toStdString().c_str()));
    return false;
  }
  return true;
}

}  // namespace

void SetHelpContext(QObject* widgetOrAction, int context) {
  widgetOrAction->setProperty(HelpContextProperty, context);
}

int HelpContextOf(const QObject* widgetOrAction) {
  // A null object or a missing property both give 0, which is the value for no context.
  return widgetOrAction ? widgetOrAction->property(HelpContextProperty).toInt() : 0;
}

int InheritedHelpContext(const QWidget* widget) {
  // Walks from the widget up through its parents; the first non-zero context wins, and widgets
  // whose context is 0 are passed over.
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (const int context = HelpContextOf(w)) return context;
  return 0;
}

QString HelpPageName(int context) {
  const auto found = Pages().find(context);
  return found == Pages().end() ? QString() : QString(found->second);
}

QString HelpFolder() {
  // Searches in this order: the override, help beside the executable, then ../share/kivra/help
  // relative to it. If neither folder exists, the folder beside the executable is returned anyway,
  // so OpenPage reports a missing file under it.
  if (!FolderOverride().isEmpty()) return FolderOverride();
  const QDir exe(QCoreApplication::applicationDirPath());
  const QString beside = exe.filePath("help");
  if (QFileInfo(beside).isDir()) return beside;
  const QString installed = QDir::cleanPath(exe.filePath("../share/kivra/help"));
  if (QFileInfo(installed).isDir()) return installed;
  return beside;
}

void SetHelpFolder(const QString& folder) { FolderOverride() = folder; }

HelpOpener SetHelpOpener(HelpOpener opener) {
  HelpOpener previous = Opener();
  // A null opener keeps the current one; the previous opener is returned so a test can put it
  // back.
  if (opener) Opener() = std::move(opener);
  return previous;
}

bool ShowHelpContext(int context) {
  const QString page = HelpPageName(context);
  // An unknown context falls back to the contents page rather than failing.
  return OpenPage(page.isEmpty() ? QString(ContentsPage) : page);
}

bool ShowHelpContents() { return OpenPage(ContentsPage); }

bool ShowHelpKeyword(const std::string& keyword) {
  bool number = false;
  // "103" opens make-thumb-pages.html; "999", which has no page, and "abc", which is not a number,
  // both open the contents.
  const int context = QString::fromStdString(keyword).toInt(&number);
  if (number && !HelpPageName(context).isEmpty()) return ShowHelpContext(context);
  return ShowHelpContents();
}

// Filtering on the application lets F1 be seen for every object. The destructor checks qApp
// because the application object may already be gone when this one is destroyed.
THelperClass::THelperClass(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

THelperClass::~THelperClass() {
  if (qApp) qApp->removeEventFilter(this);
}

bool THelperClass::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::EnterWhatsThisMode) {
    // The title bar's context-help button: our mode instead of Qt's tooltips.
    QWhatsThis::leaveWhatsThisMode();
    TWhatsThisMode::Instance().Start();
    return true;
  }
  // Only key presses sent to widgets go on to the F1 handling; everything else passes through
  // untouched.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Only plain F1 is taken; F1 with any modifier held goes on to other handlers.
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
  auto* widget = static_cast<QWidget*>(watched);
  int context = 0;
  // In an open menu, the highlighted action's context comes first; without one, the menu's parent
  // chain is used.
  if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->activeAction())
    context = HelpContextOf(menu->activeAction());
  if (!context) context = InheritedHelpContext(widget);
  if (context)
    ShowHelpContext(context);
  else
    ShowHelpContents();
  // F1 is consumed even when only the contents page opens, so no other handler also acts on it.
  return true;
}

}  // namespace kivra
