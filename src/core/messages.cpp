// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "core/file_helpers.h"
#include "core/library_stderr.h"
#include "core/ui_text.h"
#include "texts/profiles_texts.h"

namespace kivra {

namespace {

// Not owned: SetMessageUi only swaps the pointer, and the caller keeps the object alive while it
// is installed.
std::atomic<MessageUi*> g_ui{nullptr};

}  // namespace

// Two passes: the first, on a copy of args, only measures, since it uses up the list it is given;
// the buffer holds length plus the terminating NUL, and an error or empty result gives an empty
// string.
std::string FormatTextArgs(const char* format, va_list args) {
  if (!format) return {};
  va_list probe;
  va_copy(probe, args);
  const int length = std::vsnprintf(nullptr, 0, format, probe);
  va_end(probe);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

namespace {

// Without a user interface (a test, kivra-cli) messages still reach a person.
void PrintToStderr(const char* kind, const std::string& text) {
  std::fprintf(ProgramStderr(), "%s: %s\n", kind, text.c_str());
}

}  // namespace

// Returns the previous implementation, so that a caller can put it back afterwards.
MessageUi* SetMessageUi(MessageUi* ui) { return g_ui.exchange(ui); }

MessageUi* CurrentMessageUi() { return g_ui.load(); }

DialogButton ShowWarning(const std::string& text) {
  if (MessageUi* ui = CurrentMessageUi()) return ui->warning(text);
  PrintToStderr("warning", text);
  return DialogButton::Ok;
}

// The lock covers only the insert, so a dialog that blocks runs without it; a file already in the
// set returns at once, and the code becomes text through the generic category.
void ReportBuiltInProfilesUsed(const std::string& file, int errorCode) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  {
    std::lock_guard lock(mutex);
    if (!reported.insert(file).second) return;
  }
  ShowWarning(FormatUiText(texts::BuiltInProfilesUsed, file.c_str(),
                           std::error_code(errorCode, std::generic_category()).message().c_str()));
}

DialogButton ShowWarningFmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The format is translated first, so the arguments fill the placeholders of the user's language.
  const std::string text = FormatTextArgs(UiTextUtf8(format).c_str(), args);
  va_end(args);
  return ShowWarning(text);
}

DialogButton ShowInfoFmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatTextArgs(UiTextUtf8(format).c_str(), args);
  va_end(args);
  if (MessageUi* ui = CurrentMessageUi()) return ui->information(text);
  PrintToStderr("info", text);
  return DialogButton::Ok;
}

DialogButton ShowError(const std::string& text) {
  if (MessageUi* ui = CurrentMessageUi()) return ui->error(text);
  PrintToStderr("error", text);
  return DialogButton::Ok;
}

DialogButton AskYesNo(const std::string& text, bool withCancel) {
  if (MessageUi* ui = CurrentMessageUi()) return ui->question(text, withCancel);
  // Nobody to ask: take the answer that changes nothing.
  PrintToStderr("question", text + " (answered No)");
  return DialogButton::No;
}

// Without a user interface the answer is Cancel, which keeps the dialog open and loses nothing.
DialogButton AskSaveChanges(const std::string& text) {
  if (MessageUi* ui = CurrentMessageUi()) return ui->saveChanges(text);
  PrintToStderr("question", text + " (answered Cancel)");
  return DialogButton::Cancel;
}

// With no user interface, a cancelled dialog or an empty pick, it returns false and leaves chosen
// as it was.
bool BrowseForFolder(const std::string& title, const std::string& initialFolder,
                     std::string& chosen) {
  MessageUi* ui = CurrentMessageUi();
  if (!ui) return false;
  std::string start = initialFolder;
  NormalizeFolderPath(start);
  std::string picked;
  // On cancel the caller's text stays as it was, whatever the dialog did.
  if (!ui->browseForFolder(title, start, picked) || picked.empty()) return false;
  chosen = picked;
  return true;
}

// The format is used as it stands, untranslated, unlike ShowWarningFmt's and ShowInfoFmt's.
std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatTextArgs(format, args);
  va_end(args);
  return text;
}

}  // namespace kivra
