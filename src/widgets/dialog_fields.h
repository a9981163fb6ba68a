// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers the dialogs share for their plain fields.

#include <QRect>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace kivra {

class TFloatEdit;

// Enables or disables a field; an enabled text field has the window colour,
// a disabled one the colour of button faces.
void SetFieldEnabled(QWidget* field, bool enabled);

// A label above the field (3 pixels between them) whose access key focuses it.
QLabel* AddFieldLabel(QWidget* field, const QString& caption);

// For laid-out dialogs: the label above its field, 3 pixels between them,
// its access key focusing the field; the label may be the field's bound one.
QVBoxLayout* LabeledField(const QString& caption, QWidget* field);
QVBoxLayout* LabeledField(QLabel* label, QWidget* field);

// A whole-number field with its bound label above, kept within minimum..maximum:
// placed by a layout, or at geometry.
TFloatEdit* NewNumberField(QWidget* parent, const char* name, int minimum, int maximum,
                           const QString& caption, const QString& hint);
TFloatEdit* AddNumberField(QWidget* parent, const char* name, const QRect& geometry, int minimum,
                           int maximum, const QString& caption, const QString& hint);

// The hint shown as tooltip and in the status bar.
void SetHint(QWidget* widget, const QString& hint);

}  // namespace kivra
