// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's message boxes and folder browser. The GUI installs an
// implementation with real dialogs; tests install their own.

#include <cstdarg>
#include <string>

namespace kivra {

enum class DialogButton { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

class MessageUi {
 public:
  virtual ~MessageUi() = default;
  virtual DialogButton warning(const std::string& text) = 0;
  virtual DialogButton information(const std::string& text) = 0;
  virtual DialogButton error(const std::string& text) = 0;
  virtual DialogButton question(const std::string& text, bool withCancel) = 0;
  // Save, Discard or Cancel for changes a dialog would lose: Yes, No, Cancel.
  virtual DialogButton saveChanges(const std::string& text) { return question(text, true); }
  // Returns true and the chosen folder, or false when cancelled.
  virtual bool browseForFolder(const std::string& title, const std::string& initialFolder,
                               std::string& chosen) = 0;
};

// Installs the implementation used by the helpers below; returns the previous one.
// Without one, messages go to stderr and questions answer No.
MessageUi* SetMessageUi(MessageUi* ui);
MessageUi* CurrentMessageUi();

DialogButton ShowWarning(const std::string& text);
// The two formats below are texts of the tables, shown in the user's language.
DialogButton ShowWarningFmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
DialogButton ShowInfoFmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
DialogButton ShowError(const std::string& text);
DialogButton AskYesNo(const std::string& text, bool withCancel = false);
// Yes saves, No discards, Cancel keeps the dialog open.
DialogButton AskSaveChanges(const std::string& text);
bool BrowseForFolder(const std::string& title, const std::string& initialFolder,
                     std::string& chosen);

// Warns, once per file and process, that a profiles file could not be
// created (errorCode an errno value) and that the built-in defaults are used.
void ReportBuiltInProfilesUsed(const std::string& file, int errorCode);

// printf-style formatting into a std::string.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextArgs(const char* format, va_list args);

}  // namespace kivra
