// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_fit.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <vector>

namespace kivra {

namespace {

// The text as drawn: "&&" is one ampersand, a single "&" marks the access key.
QString ShownText(QString text) {
  text.replace(QLatin1String("&&"), QString(QChar(1)));
  text.remove(QLatin1Char('&'));
  text.replace(QChar(1), QLatin1Char('&'));
  return text;
}

// Push buttons are measured by their text alone: the style's own size hint
// has a minimum width that would widen every button laid out narrower.
QSize PushButtonNeed(const QPushButton& button) {
  if (button.text().isEmpty()) return button.size();
  const QStyle* style = button.style();
  const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
  const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
  int width = button.fontMetrics().horizontalAdvance(ShownText(button.text())) + margin + 2 * frame;
  if (!button.icon().isNull()) width += button.iconSize().width() + 4;
  return {width, button.fontMetrics().height() + 2 * frame};
}

// Controls hold no fixed-position children of ours; everything else may.
bool IsControl(const QWidget* widget) {
  return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
         qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QAbstractScrollArea*>(widget) ||
         qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTabBar*>(widget);
}

std::vector<QWidget*> PlacedChildren(const QWidget* parent) {
  std::vector<QWidget*> children;
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow() && !child->isHidden()) children.push_back(child);
  return children;
}

// Pages of a tab widget get the size of the stack they sit in.
QSize AreaOf(const QWidget* container) {
  if (auto* stack = qobject_cast<const QStackedWidget*>(container->parentWidget()))
    return stack->size();
  return container->size();
}

struct Placed {
  QWidget* widget;
  QRect before;
  QRect now;
};

bool Overlap(int a1, int a2, int b1, int b2) { return a1 <= b2 && b1 <= a2; }

// Moves the controls that item's growth from old now covers, and those they
// cover in turn, by (dx, dy): the gaps between them stay as laid out. A
// control laid out overlapping old a little (a row of buttons drawn over
// each other's borders) counts as beside it when it reaches past its far edge.
void MakeRoom(std::vector<Placed>& items, std::size_t item, const QRect& old, int dx, int dy) {
  const QRect grown = items[item].now;
  for (std::size_t j = 0; j < items.size(); ++j) {
    const QRect r = items[j].now;
    if (j == item || !r.intersects(grown)) continue;
    const bool right = dx > 0 && r.left() > old.left() && r.right() > old.right() &&
                       Overlap(r.top(), r.bottom(), old.top(), old.bottom());
    const bool below = dy > 0 && r.top() > old.top() && r.bottom() > old.bottom() &&
                       Overlap(r.left(), r.right(), old.left(), old.right());
    if (!right && !below) continue;
    items[j].now.translate(right ? dx : 0, below ? dy : 0);
    MakeRoom(items, j, r, right ? dx : 0, below ? dy : 0);
  }
}

void Grow(std::vector<Placed>& items, std::size_t item, const QSize& size) {
  const QRect old = items[item].now;
  items[item].now.setSize(size);
  const int dx = size.width() - old.width();
  const int dy = size.height() - old.height();
  if (dx > 0) MakeRoom(items, item, old, dx, 0);
  if (dy > 0) MakeRoom(items, item, old, 0, dy);
}

// The extent of the items' right and bottom edges.
QSize Extent(const std::vector<Placed>& items, QRect Placed::*rect) {
  QSize extent(0, 0);
  for (const Placed& item : items)
    extent = extent.expandedTo({(item.*rect).right() + 1, (item.*rect).bottom() + 1});
  return extent;
}

QSize ArrangeChildren(QWidget* container);

QSize TabsNeed(QTabWidget* tabs) {
  // Tabs that do not fit side by side would hide behind scroll arrows.
  constexpr int TabBarInset = 4;
  QSize extra(std::max(0, tabs->tabBar()->sizeHint().width() + TabBarInset - tabs->width()), 0);
  for (int i = 0; i < tabs->count(); ++i) {
    QWidget* page = tabs->widget(i);
    extra = extra.expandedTo(ArrangeChildren(page) - AreaOf(page));
  }
  return tabs->size() + extra;
}

QSize Need(QWidget* widget) {
  if (auto* tabs = qobject_cast<QTabWidget*>(widget)) return TabsNeed(tabs);
  if (IsControl(widget)) return TextNeed(widget);
  const QSize children = ArrangeChildren(widget);
  if (qobject_cast<QGroupBox*>(widget)) return children.expandedTo(TextNeed(widget));
  return children;
}

// Grows the container's children to their texts, makes room between them,
// and returns the size the container needs: its children's new extent plus
// the margin it had around them.
QSize ArrangeChildren(QWidget* container) {
  const std::vector<QWidget*> children = PlacedChildren(container);
  const QSize area = AreaOf(container);
  if (container->layout()) {
    // The layout sizes its controls; a child whose controls are placed by
    // pixel and now need more room gets that room as its minimum.
    for (QWidget* child : children) {
      const QSize need = Need(child);
      const bool grown = need.width() > child->width() || need.height() > child->height();
      if (grown && !IsControl(child) && !child->layout())
        child->setMinimumSize(child->minimumSize().expandedTo(need));
    }
    return area.expandedTo(container->layout()->totalMinimumSize());
  }
  std::vector<Placed> items;
  for (QWidget* child : children) items.push_back({child, child->geometry(), child->geometry()});
  std::sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
    return std::pair(a.before.top(), a.before.left()) < std::pair(b.before.top(), b.before.left());
  });
  for (std::size_t i = 0; i < items.size(); ++i) {
    QSize need = Need(items[i].widget);
    // A label that had to grow keeps a space before whatever stands beside it,
    // or its text would run into the next one.
    if (need.width() > items[i].now.width() && qobject_cast<QLabel*>(items[i].widget))
      need.rwidth() += items[i].widget->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const QSize size = items[i].now.size().expandedTo(need);
    if (size != items[i].now.size()) Grow(items, i, size);
  }
  // A label placed above its control may have grown out at the top.
  QPoint shift(0, 0);
  for (const Placed& item : items)
    shift = {std::max(shift.x(), -item.now.left()), std::max(shift.y(), -item.now.top())};
  for (Placed& item : items) {
    item.now.translate(shift);
    if (item.now != item.widget->geometry()) item.widget->setGeometry(item.now);
  }
  const QSize before = Extent(items, &Placed::before);
  const QSize after = Extent(items, &Placed::now);
  const QSize margin = (area - before).expandedTo({0, 0});
  return area.expandedTo(after + margin);
}

class TextFitter : public QObject {
 public:
  explicit TextFitter(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

  void Fit() {
    if (fitting_ || !window_->isVisible()) return;
    fitting_ = true;
    Watch(window_);
    const QSize need = Need(window_).expandedTo(window_->size());
    if (need != window_->size()) {
      if (window_->minimumSize() == window_->maximumSize())
        window_->setFixedSize(need);
      else
        window_->resize(need);
    }
    fitting_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) Fit();
    return QObject::eventFilter(watched, event);
  }

 private:
  // A shown container hears of its controls' new texts, fonts and styles
  // through layout requests; a page hears of being shown when its tab is picked.
  void Watch(QWidget* container) {
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isWindow() || IsControl(child)) continue;
      child->installEventFilter(this);
      Watch(child);
    }
  }

  QPointer<QWidget> window_;
  bool fitting_ = false;
};

}  // namespace

QSize TextNeed(const QWidget* control) {
  const QSize size = control->size();
  if (auto* label = qobject_cast<const QLabel*>(control)) {
    if (label->text().isEmpty()) return size;
    if (label->wordWrap()) return {size.width(), label->heightForWidth(size.width())};
    return label->sizeHint();
  }
  if (auto* button = qobject_cast<const QPushButton*>(control)) return PushButtonNeed(*button);
  if (auto* button = qobject_cast<const QAbstractButton*>(control))
    return button->text().isEmpty() ? size : button->sizeHint();
  if (auto* box = qobject_cast<const QGroupBox*>(control))
    return box->title().isEmpty() ? QSize(0, 0) : box->minimumSizeHint();
  return size;
}

void FitTexts(QWidget* window) {
  auto* fitter = new TextFitter(window);
  fitter->Fit();
}

}  // namespace kivra
