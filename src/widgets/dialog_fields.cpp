// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/dialog_fields.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "widgets/float_edit.h"

namespace kivra {

// Only line edits and plain-text edits get a new Base colour; any other widget is just enabled or
// disabled. The colour comes from the application palette for this field, not from its current
// palette, so any earlier tint is replaced. It is written to all three colour groups so the look
// does not change with window focus, and Qt's own disabled colour is not used.
void SetFieldEnabled(QWidget* field, bool enabled) {
  field->setEnabled(enabled);
  if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QPlainTextEdit*>(field)) return;
  QPalette palette = field->palette();
  const QPalette standard = QApplication::palette(field);
  const QColor colour = enabled ? standard.color(QPalette::Active, QPalette::Base)
                                : standard.color(QPalette::Active, QPalette::Button);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, colour);
  field->setPalette(palette);
}

namespace {

// The label gets the field's parent, so it is a sibling. It can then be moved in the field's
// coordinates or put beside it in a layout. Its access key moves focus to the field.
QLabel* BuddyLabel(QWidget* field, const QString& caption) {
  auto* label = new QLabel(caption, field->parentWidget());
  label->setBuddy(field);
  return label;
}

}  // namespace

QLabel* AddFieldLabel(QWidget* field, const QString& caption) {
  QLabel* label = BuddyLabel(field, caption);
  label->adjustSize();
  // adjustSize runs first so height() fits the caption. The label's bottom row then sits 3 pixels
  // above the field. For example, a field at y 40 with a 13-pixel label puts the label at y 24,
  // covering rows 24 to 36.
  label->move(field->x(), field->y() - label->height() - 3);
  return label;
}

QVBoxLayout* LabeledField(QLabel* label, QWidget* field) {
  auto* column = new QVBoxLayout;
  column->setSpacing(3);
  column->addWidget(label);
  column->addWidget(field);
  return column;
}

QVBoxLayout* LabeledField(const QString& caption, QWidget* field) {
  return LabeledField(BuddyLabel(field, caption), field);
}

// The range is given as integers and stored as doubles. The caption goes to the bound label, while
// the hint goes to the field.
TFloatEdit* NewNumberField(QWidget* parent, const char* name, int minimum, int maximum,
                           const QString& caption, const QString& hint) {
  auto* field = new TFloatEdit(parent);
  field->setObjectName(name);
  field->SetRange(minimum, maximum);
  field->Binding()->SetText(caption);
  SetHint(field, hint);
  return field;
}

TFloatEdit* AddNumberField(QWidget* parent, const char* name, const QRect& geometry, int minimum,
                           int maximum, const QString& caption, const QString& hint) {
  TFloatEdit* field = NewNumberField(parent, name, minimum, maximum, caption, hint);
  field->setGeometry(geometry);
  field->Binding()->Place();
  return field;
}

// The tooltip and the status tip get the same text.
void SetHint(QWidget* widget, const QString& hint) {
  widget->setToolTip(hint);
  widget->setStatusTip(hint);
}

}  // namespace kivra
