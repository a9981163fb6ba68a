// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/bound_label.h"

#include <QEvent>

#include "texts/widget_texts.h"

namespace kivra {

TBoundLabel::TBoundLabel(QWidget* control)
    : QObject(control), control_(control), label_(new QLabel(control->parentWidget())) {
  label_->setObjectName(texts::SubLabelName);
  label_->setBuddy(control_);
  // The label is shown only when the control has a parent and has not been explicitly hidden.
  label_->setVisible(control_->parentWidget() && !control_->isHidden());
  control_->installEventFilter(this);
}

TBoundLabel::~TBoundLabel() {
  // The label lives in the control's parent; it goes with its control.
  if (label_) delete label_.data();
}

void TBoundLabel::SetPosition(TLabelPosition position) {
  position_ = position;
  Place();
}

void TBoundLabel::SetSpacing(int spacing) {
  spacing_ = spacing;
  Place();
}

void TBoundLabel::SetText(const QString& text) {
  if (!label_) return;
  label_->setText(text);
  label_->adjustSize();
  Place();
}

void TBoundLabel::Place() {
  if (!label_) return;
  const QRect c = control_->geometry();
  const QSize l = label_->size();
  QPoint at;
  switch (position_) {
    case TLabelPosition::lpAbove:
      at = {c.left(), c.top() - l.height() - spacing_};
      break;
    case TLabelPosition::lpBelow:
      at = {c.left(), c.top() + c.height() + spacing_};
      break;
    case TLabelPosition::lpLeft:
      // The label is centred vertically. For a control at top 10 with height 24 and a label 14
      // high, y = 10 + (24 - 14) / 2 = 15.
      at = {c.left() - l.width() - spacing_, c.top() + (c.height() - l.height()) / 2};
      break;
    case TLabelPosition::lpRight:
      at = {c.left() + c.width() + spacing_, c.top() + (c.height() - l.height()) / 2};
      break;
  }
  label_->move(at);
}

void TBoundLabel::FollowParent() {
  if (!label_) return;
  // The label is reparented only when the control's parent has changed. Reparenting hides a
  // widget, so visibility is set again right after.
  if (label_->parentWidget() != control_->parentWidget()) {
    label_->setParent(control_->parentWidget());
    label_->setVisible(control_->parentWidget() && !control_->isHidden());
  }
  Place();
}

bool TBoundLabel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_ && label_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        Place();
        break;
      case QEvent::ParentChange:
        FollowParent();
        break;
      case QEvent::Show:
        label_->setVisible(true);
        Place();
        break;
      case QEvent::Hide:
        // A control hidden with its whole window keeps its label's own state.
        if (control_->isHidden()) label_->setVisible(false);
        break;
      case QEvent::EnabledChange:
        label_->setEnabled(control_->isEnabled());
        break;
      default:
        break;
    }
  }
  // The base result is returned, so the control still receives every event.
  return QObject::eventFilter(watched, event);
}

}  // namespace kivra
