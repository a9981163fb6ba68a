// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers the dialogs share for their plain fields.

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace kivra {

class TFloatEdit;

// Enables or disables a field; an enabled text field has the window colour,
// a disabled one the colour of button faces.
void SetFieldEnabled(QWidget* field, bool enabled);

// A label above the field (3 pixels between them) whose access key focuses it.
QLabel* AddFieldLabel(QWidget* field, const QString& caption);

// A whole-number field with its bound label above, kept within minimum..maximum.
TFloatEdit* AddNumberField(QWidget* parent, const char* name, const QRect& geometry, int minimum,
                           int maximum, const QString& caption, const QString& hint);

// The hint shown as tooltip and in the status bar.
void SetHint(QWidget* widget, const QString& hint);

}  // namespace kivra
