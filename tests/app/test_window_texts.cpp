// SPDX-License-Identifier: GPL-3.0-or-later
// Every window at the default font and at a font half as large again, in
// English and in German (and, run under QT_SCALE_FACTOR=2 by its own test
// entry, at twice the pixels): no text is cut by its control and no control
// sticks out of its parent.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QTranslator>
#include <map>

#include "app_test_support.h"
#include "core/ui_text.h"
#include "window_gallery.h"

namespace kivra {
namespace {

// Inner parts of a compound control are its own business.
bool InsideCompound(const QWidget& widget, const QWidget& window) {
  // Walks up from the parent to the window; an ancestor that is a scroll area, combo box, spin
  // box, line edit, toolbar, tab bar or menu bar makes this widget part of that control.
  for (const QWidget* up = widget.parentWidget(); up && up != &window; up = up->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(up) || qobject_cast<const QComboBox*>(up) ||
        qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QLineEdit*>(up) ||
        qobject_cast<const QToolBar*>(up) || qobject_cast<const QTabBar*>(up) ||
        qobject_cast<const QMenuBar*>(up))
      return true;
  // Other Qt-internal children, named "qt_...", are skipped too, except a QTabBar, which is
  // checked on its own.
  return !qobject_cast<const QTabBar*>(&widget) && widget.objectName().startsWith("qt_");
}

// The text as painted: "&&" shows as one '&' and a single '&' is dropped, with \x01 holding the
// escaped ampersands meanwhile; e.g. "Save && &Quit" becomes "Save & Quit".
QString Drawn(QString text) { return text.replace("&&", "\x01").remove('&').replace('\x01', '&'); }

// The room the control's text takes, measured by the font and Qt's own hints.
QSize TextRoom(const QWidget& widget) {
  // Returns the size the text needs, or 0x0 when there is nothing to check, so such widgets can
  // never be reported as cut.
  const QFontMetrics metrics = widget.fontMetrics();
  if (auto* label = qobject_cast<const QLabel*>(&widget)) {
    if (label->text().isEmpty()) return {0, 0};
    // A word-wrapped label is checked only for height, taken at its current width; any other label
    // is checked against its full size hint.
    return label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
  }
  // A push button is checked against the painted width of its text plus 4 pixels and one line of
  // height, not against its size hint.
  if (auto* button = qobject_cast<const QPushButton*>(&widget))
    return button->text().isEmpty()
               ? QSize(0, 0)
               : QSize(metrics.horizontalAdvance(Drawn(button->text())) + 4, metrics.height());
  // Check boxes and radio buttons use their whole size hint, which includes the indicator.
  if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget))
    return widget.sizeHint();
  if (auto* tabs = qobject_cast<const QTabBar*>(&widget)) return {tabs->sizeHint().width(), 0};
  if (auto* tabs = qobject_cast<const QTabBar*>(&widget)) return {tabs->sizeHint().width(), 0};
  // A group box needs room for its title's painted width and one line of height.
  if (auto* box = qobject_cast<const QGroupBox*>(&widget))
    return {metrics.horizontalAdvance(Drawn(box->title())), metrics.height()};
  return {0, 0};
}

// Builds the failure text: class name, quoted text or title, then object name.
QString Describe(const QWidget& widget) {
  QString text = widget.metaObject()->className();
  if (auto* label = qobject_cast<const QLabel*>(&widget)) text += " \"" + label->text() + "\"";
  if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
    text += " \"" + button->text() + "\"";
  if (auto* box = qobject_cast<const QGroupBox*>(&widget)) text += " \"" + box->title() + "\"";
  return text + " " + widget.objectName();
}

std::vector<std::string> CutOrOutside(const QWidget& window) {
  std::vector<std::string> faults;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // Hidden widgets, separate windows and the inner parts of compound controls are not checked.
    if (!widget->isVisible() || widget->isWindow() || InsideCompound(*widget, window)) continue;
    const QSize room = TextRoom(*widget);
    const QRect place = widget->geometry();
    // A text is cut when either dimension is short, e.g. a label hint of 120x20 in a 100x20 place.
    if (room.width() > place.width() || room.height() > place.height())
      faults.push_back(QString("%1: text needs %2x%3 in %4x%5")
                           .arg(Describe(*widget))
                           .arg(room.width())
                           .arg(room.height())
                           .arg(place.width())
                           .arg(place.height())
                           .toStdString());
    // The geometry is in the parent's coordinates, so it is tested against the parent's rect,
    // which starts at 0,0.
    if (!widget->parentWidget()->rect().contains(place))
      faults.push_back(QString("%1: at %2,%3 %4x%5 out of its parent's %6x%7")
                           .arg(Describe(*widget))
                           .arg(place.x())
                           .arg(place.y())
                           .arg(place.width())
                           .arg(place.height())
                           .arg(widget->parentWidget()->width())
                           .arg(widget->parentWidget()->height())
                           .toStdString());
  }
  return faults;
}

// Only labels and buttons with a non-empty text take part in the overlap check.
bool ShowsText(const QWidget& widget) {
  if (auto* label = qobject_cast<const QLabel*>(&widget)) return !label->text().isEmpty();
  if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
    return !button->text().isEmpty();
  return false;
}

using Geometries = std::map<const QWidget*, QRect>;

// A snapshot taken before the window is shown, keyed by widget pointer; CoveredTexts looks widgets
// up with at(), which throws for a widget created after the snapshot.
Geometries LaidOut(const QWidget& window) {
  Geometries geometries;
  for (const QWidget* widget : window.findChildren<QWidget*>())
    geometries[widget] = widget->geometry();
  return geometries;
}

// A disjoint intersection gives an empty rect, which counts as 0 here.
int Area(const QRect& r) { return r.isEmpty() ? 0 : r.width() * r.height(); }

// Two controls with texts side by side cover each other no more than they
// were laid out to (a row of buttons may share a border): a control that grew
// for its text pushed its neighbours away instead of sliding under them.
std::vector<std::string> CoveredTexts(const QWidget& window, const Geometries& laidOut) {
  std::vector<std::string> faults;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // Only siblings under the same parent are compared, since their geometries share one
    // coordinate system.
    if (!widget->isVisible() || !ShowsText(*widget) || InsideCompound(*widget, window)) continue;
    for (const QWidget* other :
         widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Comparing pointers visits each pair once, from the lower address to the higher.
      if (other <= widget || !other->isVisible() || !ShowsText(*other)) continue;
      const int now = Area(widget->geometry() & other->geometry());
      // E.g. two buttons laid out sharing a 1x23 border cover 23 px; if one grows and now covers
      // 10x23 = 230 px, the pair is reported.
      const int before = Area(laidOut.at(widget) & laidOut.at(other));
      if (now > before)
        faults.push_back(QString("%1 and %2 cover %3 px of each other, laid out %4")
                             .arg(Describe(*widget), Describe(*other))
                             .arg(now)
                             .arg(before)
                             .toStdString());
    }
  }
  return faults;
}

// One parameter set: an index into Gallery, a factor for the point size, and whether German is
// installed.
struct Case {
  std::size_t window;
  double fontScale;
  bool german;
};

class WindowTextsTest : public test::TempDirTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The original font is kept so that TearDown can restore it for the next case.
    font_ = QApplication::font();
    QFont larger = font_;
    // The font is scaled before the window is made, so the window is laid out at that size from
    // the start.
    larger.setPointSizeF(font_.pointSizeF() * GetParam().fontScale);
    QApplication::setFont(larger);
    if (GetParam().german) InstallTranslations(QLocale(QLocale::German, QLocale::Germany));
  }
  void TearDown() override {
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    QApplication::setFont(font_);
    TempDirTest::TearDown();
  }

  QFont font_;
};

class WindowTextsFontChangeTest : public test::TempDirTest {
 protected:
  void TearDown() override {
    QApplication::setFont(font_);
    TempDirTest::TearDown();
  }
  // Taken when the fixture is constructed, before the test enlarges the font, so TearDown restores
  // the original.
  QFont font_ = QApplication::font();
};

TEST_P(WindowTextsTest, TextsFitTheirControlsAndControlsTheirParents) {
  const std::vector<std::string> pictures = {Path("Greetings.png"), Path("jpg_page.png")};
  // The pictures are written before the gallery is built, since the main and preview entries are
  // given their paths.
  for (const std::string& path : pictures) test::MakePicture(path);
  // at() throws if the parameter's index lies outside the gallery.
  const test::GalleryWindow entry = test::Gallery(pictures).at(GetParam().window);
  SCOPED_TRACE(entry.name.toStdString());

  const std::unique_ptr<QWidget> window = entry.make();
  // Size and child geometries are recorded before show(), as the baseline for the overlap check
  // and the growth checks at the end.
  const QSize laidOut = window->size();
  const Geometries places = LaidOut(*window);
  window->show();
  entry.whileShown(*window);
  QApplication::processEvents();
  // Each tab page is checked after it has been made current, since controls on a hidden page are
  // skipped as invisible.
  test::ForEachTab(*window, [&](const QString& tab) {
    SCOPED_TRACE(tab.toStdString());
    for (const std::string& fault : CutOrOutside(*window)) ADD_FAILURE() << fault;
    for (const std::string& fault : CoveredTexts(*window, places)) ADD_FAILURE() << fault;
  });
  // Room is made by growing, never by shrinking what was laid out.
  EXPECT_GE(window->width(), laidOut.width());
  EXPECT_GE(window->height(), laidOut.height());
  window->close();
}

// A font change while the window is open, as the desktop's settings make it.
TEST_F(WindowTextsFontChangeTest, ShownWindowsFitAgainWhenTheFontGrows) {
  // Built without pictures, and only the profiles and progress windows are exercised here.
  for (const test::GalleryWindow& entry : test::Gallery({})) {
    if (entry.name != "profiles" && entry.name != "progress") continue;
    SCOPED_TRACE(entry.name.toStdString());
    const std::unique_ptr<QWidget> window = entry.make();
    window->show();
    entry.whileShown(*window);
    QApplication::processEvents();
    QFont larger = font_;
    larger.setPointSizeF(font_.pointSizeF() * 1.5);
    QApplication::setFont(larger);
    // The font reaches the widgets through events, the fitting follows them.
    QApplication::processEvents();
    QApplication::processEvents();
    for (const std::string& fault : CutOrOutside(*window)) ADD_FAILURE() << fault;
    // The original font is restored before the next window is made.
    QApplication::setFont(font_);
    window->close();
  }
}

// Two languages times two scales times every gallery entry; the 11 entries give 44 cases.
std::vector<Case> AllCases() {
  std::vector<Case> cases;
  const std::size_t count = test::Gallery({}).size();
  for (bool german : {false, true})
    for (double scale : {1.0, 1.5})
      for (std::size_t i = 0; i < count; ++i) cases.push_back({i, scale, german});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowTextsTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // E.g. "batch-convert" at 1.5 in German is named
                           // "batch_convert_font150_de"; '-' is replaced because gtest names take
                           // only letters, digits and underscores.
                           QString name = test::Gallery({}).at(info.param.window).name;
                           name.replace('-', '_');
                           return QString("%1_font%2%3")
                               .arg(name)
                               .arg(qRound(info.param.fontScale * 100))
                               .arg(info.param.german ? "_de" : "")
                               .toStdString();
                         });

}  // namespace
}  // namespace kivra
