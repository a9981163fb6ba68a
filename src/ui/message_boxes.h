// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message boxes and folder browser of the desktop program.

#include "core/messages.h"

class QWidget;

namespace kivra {

class QtMessageUi : public MessageUi {
 public:
  DialogButton warning(const std::string& text) override;
  DialogButton information(const std::string& text) override;
  DialogButton error(const std::string& text) override;
  DialogButton question(const std::string& text, bool withCancel) override;
  DialogButton saveChanges(const std::string& text) override;
  bool browseForFolder(const std::string& title, const std::string& initialFolder,
                       std::string& chosen) override;
};

}  // namespace kivra
