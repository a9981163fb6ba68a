// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_boxes.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "version.h"

namespace kivra {

namespace {

// The dialogs are parented to whichever window is active. When none is, activeWindow returns null
// and the dialogs have no parent.
QWidget* Owner() { return QApplication::activeWindow(); }
// The product name, set here rather than as the application's display name,
// which the desktop would append to every window's own caption.
QString Caption() { return QString::fromUtf8(build::ProductName); }

// Folds Qt's buttons onto four answers: Save counts as Yes and Discard as No. Every other button,
// Ok included, becomes Ok.
DialogButton ToButton(QMessageBox::StandardButton b) {
  switch (b) {
    case QMessageBox::Yes:
    case QMessageBox::Save:
      return DialogButton::Yes;
    case QMessageBox::No:
    case QMessageBox::Discard:
      return DialogButton::No;
    case QMessageBox::Cancel:
      return DialogButton::Cancel;
    default:
      return DialogButton::Ok;
  }
}

}  // namespace

// The static helper shows its default Ok button, so the result is normally Ok.
DialogButton QtMessageUi::warning(const std::string& text) {
  return ToButton(QMessageBox::warning(Owner(), Caption(), QString::fromStdString(text)));
}

DialogButton QtMessageUi::information(const std::string& text) {
  return ToButton(QMessageBox::information(Owner(), Caption(), QString::fromStdString(text)));
}

DialogButton QtMessageUi::error(const std::string& text) {
  return ToButton(QMessageBox::critical(Owner(), Caption(), QString::fromStdString(text)));
}

// Cancel is offered, and Escape mapped to it, only when withCancel is set. Yes is the default
// button either way.
DialogButton QtMessageUi::question(const std::string& text, bool withCancel) {
  auto buttons = QMessageBox::Yes | QMessageBox::No;
  if (withCancel) buttons |= QMessageBox::Cancel;
  QMessageBox box(QMessageBox::Question, Caption(), QString::fromStdString(text), buttons, Owner());
  box.setDefaultButton(QMessageBox::Yes);
  if (withCancel) box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  // The answer is read from the clicked button rather than from exec's return value, then mapped
  // like the static helpers.
  return ToButton(box.standardButton(box.clickedButton()));
}

// Qt's own Save, Discard and Cancel buttons, in the order the desktop puts them.
DialogButton QtMessageUi::saveChanges(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, Caption(), QString::fromStdString(text),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Owner());
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  return ToButton(box.standardButton(box.clickedButton()));
}

// An empty result from the folder dialog means it was cancelled. chosen is then left untouched and
// false is returned.
bool QtMessageUi::browseForFolder(const std::string& title, const std::string& initialFolder,
                                  std::string& chosen) {
  const QString folder = QFileDialog::getExistingDirectory(Owner(), QString::fromStdString(title),
                                                           QString::fromStdString(initialFolder));
  if (folder.isEmpty()) return false;
  chosen = folder.toStdString();
  return true;
}

}  // namespace kivra
