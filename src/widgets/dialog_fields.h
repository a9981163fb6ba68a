#pragma once
// Small helpers the dialogs share for their plain fields.

#include <QString>

class QLabel;
class QWidget;

namespace kivra {

// Enables or disables a field; an enabled text field has the window colour,
// a disabled one the colour of button faces.
void SetFieldEnabled(QWidget* field, bool enabled);

// A label above the field (3 pixels between them) whose access key focuses it.
QLabel* AddFieldLabel(QWidget* field, const QString& caption);

// The hint shown as tooltip and in the status bar.
void SetHint(QWidget* widget, const char* hint);

}  // namespace kivra
