// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A MessageUi for dialog tests: records every message box, answers questions
// and folder browsers from a script, and installs itself while it lives.

#include <deque>
#include <string>
#include <vector>

#include "core/messages.h"

namespace kivra::test {

class ScriptedMessageUi : public MessageUi {
 public:
  enum class Kind { Warning, Information, Error, Question };
  struct Shown {
    Kind kind;
    std::string text;
  };

  ScriptedMessageUi() : previous_(SetMessageUi(this)) {}
  ~ScriptedMessageUi() override { SetMessageUi(previous_); }
  ScriptedMessageUi(const ScriptedMessageUi&) = delete;
  ScriptedMessageUi& operator=(const ScriptedMessageUi&) = delete;

  DialogButton warning(const std::string& text) override { return Record(Kind::Warning, text); }
  DialogButton information(const std::string& text) override {
    return Record(Kind::Information, text);
  }
  DialogButton error(const std::string& text) override { return Record(Kind::Error, text); }
  DialogButton question(const std::string& text, bool) override {
    shown.push_back({Kind::Question, text});
    if (answers.empty()) return DialogButton::No;
    const DialogButton answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool browseForFolder(const std::string& title, const std::string& initialFolder,
                       std::string& chosen) override {
    browseTitles.push_back(title);
    browseStarts.push_back(initialFolder);
    if (folders.empty()) return false;
    chosen = folders.front();
    folders.pop_front();
    return !chosen.empty();
  }

  // The texts shown so far, of one kind.
  std::vector<std::string> Texts(Kind kind) const {
    std::vector<std::string> texts;
    for (const auto& s : shown)
      if (s.kind == kind) texts.push_back(s.text);
    return texts;
  }

  std::vector<Shown> shown;
  std::deque<DialogButton> answers;  // questions answer No when empty
  std::deque<std::string> folders;   // an empty entry or none: the browser is cancelled
  std::vector<std::string> browseTitles;
  std::vector<std::string> browseStarts;

 private:
  DialogButton Record(Kind kind, const std::string& text) {
    shown.push_back({kind, text});
    return DialogButton::Ok;
  }

  MessageUi* previous_;
};

}  // namespace kivra::test
