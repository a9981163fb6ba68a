// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web creation dialog's binding of controls to profile values: one table
// of (control, profile value, kind) serves both showing a profile in the
// controls and storing the controls into a profile.

#include <QVariant>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "web/web_profiles.h"

class QObject;

namespace kivra {

enum class TFieldKind {
  Text,    // QLineEdit, the text as typed
  Lines,   // QPlainTextEdit; the profile keeps CR LF line breaks
  Check,   // QCheckBox
  Choice,  // QButtonGroup: the checked button's id
  Number,  // TFloatEdit, rounded to a whole number
  List,    // QComboBox: the current item's index
};

struct TWebProfileField {
  QObject* control;
  TFieldKind kind;
  // The value as the control shows it, and the control's value back into the profile.
  std::function<QVariant(const TXMLWebProfileType&)> read;
  std::function<void(TXMLWebProfileType&, const QVariant&)> write;
};

using TWebProfileFields = std::vector<TWebProfileField>;

void ShowFields(const TWebProfileFields& fields, const TXMLWebProfileType& profile);
void StoreFields(const TWebProfileFields& fields, TXMLWebProfileType profile);

// The leaf element a field stands for, e.g.
// ChildOf(&TXMLWebProfileType::GeneralOptions, &TXMLGeneralOptionsType::PageTitle).
template <class Group, class GroupClass, class Leaf>
auto ChildOf(Group (TXMLWebProfileType::*group)() const, Leaf (GroupClass::*leaf)() const) {
  return [group, leaf](const TXMLWebProfileType& profile) { return ((profile.*group)().*leaf)(); };
}

// A field for the "value" of a leaf element; clamp, when given, limits a
// number to what the control can show, both ways.
template <class Element>
TWebProfileField ValueField(QObject* control, TFieldKind kind, Element element,
                            int (*clamp)(int) = nullptr) {
  using Value = decltype(element(TXMLWebProfileType()).Value());
  auto read = [element, clamp](const TXMLWebProfileType& profile) {
    const Value value = element(profile).Value();
    if constexpr (std::is_same_v<Value, std::string>)
      return QVariant(QString::fromStdString(value));
    else if constexpr (std::is_same_v<Value, int>)
      return QVariant(clamp ? clamp(value) : value);
    else
      return QVariant(value);
  };
  auto write = [element, clamp](TXMLWebProfileType& profile, const QVariant& shown) {
    if constexpr (std::is_same_v<Value, std::string>)
      element(profile).SetValue(shown.toString().toStdString());
    else if constexpr (std::is_same_v<Value, int>)
      element(profile).SetValue(clamp ? clamp(shown.toInt()) : shown.toInt());
    else
      element(profile).SetValue(shown.toBool());
  };
  return {control, kind, read, write};
}

// A text field for an attribute other than "value" (a name, an address, a tooltip).
TWebProfileField TextField(QObject* control,
                           std::function<std::string(const TXMLWebProfileType&)> get,
                           std::function<void(TXMLWebProfileType&, const std::string&)> set);

}  // namespace kivra
