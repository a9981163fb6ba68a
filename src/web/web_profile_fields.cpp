// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_profile_fields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "widgets/float_edit.h"

namespace kivra {

namespace {

// Lines text is stored with CR LF breaks, so they are turned into LF before the text reaches the
// editor. A Choice value for which the group has no button with that id leaves the group's checked
// button as it was.
void Show(const TWebProfileField& field, const QVariant& value) {
  switch (field.kind) {
    case TFieldKind::Text:
      return static_cast<QLineEdit*>(field.control)->setText(value.toString());
    case TFieldKind::Lines: {
      auto* memo = static_cast<QPlainTextEdit*>(field.control);
      memo->clear();
      return memo->setPlainText(value.toString().replace("\r\n", "\n"));
    }
    case TFieldKind::Check:
      return static_cast<QCheckBox*>(field.control)->setChecked(value.toBool());
    case TFieldKind::Choice:
      if (QAbstractButton* button =
              static_cast<QButtonGroup*>(field.control)->button(value.toInt()))
        button->setChecked(true);
      return;
    case TFieldKind::Number:
      // Number values reach the edit as whole numbers, matching ValueAsInteger on the way back.
      return static_cast<TFloatEdit*>(field.control)->SetValue(value.toInt());
    case TFieldKind::List:
      return static_cast<QComboBox*>(field.control)->setCurrentIndex(value.toInt());
  }
}

// Does the reverse of Show for each kind, so showing a profile and storing it again returns the
// same values. Lines text gets its CR LF breaks back. A Choice group with no checked button gives
// the id that checkedId reports for that case.
QVariant Shown(const TWebProfileField& field) {
  switch (field.kind) {
    case TFieldKind::Text:
      return static_cast<QLineEdit*>(field.control)->text();
    case TFieldKind::Lines:
      return static_cast<QPlainTextEdit*>(field.control)->toPlainText().replace("\n", "\r\n");
    case TFieldKind::Check:
      return static_cast<QCheckBox*>(field.control)->isChecked();
    case TFieldKind::Choice:
      return static_cast<QButtonGroup*>(field.control)->checkedId();
    case TFieldKind::Number:
      return static_cast<TFloatEdit*>(field.control)->ValueAsInteger();
    case TFieldKind::List:
      return static_cast<QComboBox*>(field.control)->currentIndex();
  }
  // Reached only for a kind value outside the enumerators; the result is an empty QVariant.
  return {};
}

}  // namespace

void ShowFields(const TWebProfileFields& fields, const TXMLWebProfileType& profile) {
  for (const TWebProfileField& field : fields) Show(field, field.read(profile));
}

void StoreFields(const TWebProfileFields& fields, TXMLWebProfileType profile) {
  for (const TWebProfileField& field : fields) field.write(profile, Shown(field));
}

// Turns plain string accessors into the QVariant read and write pair that ShowFields and
// StoreFields call. This suits attributes that ValueField cannot reach.
TWebProfileField TextField(QObject* control,
                           std::function<std::string(const TXMLWebProfileType&)> get,
                           std::function<void(TXMLWebProfileType&, const std::string&)> set) {
  return {control, TFieldKind::Text,
          [get](const TXMLWebProfileType& profile) {
            return QVariant(QString::fromStdString(get(profile)));
          },
          [set](TXMLWebProfileType& profile, const QVariant& shown) {
            set(profile, shown.toString().toStdString());
          }};
}

}  // namespace kivra
