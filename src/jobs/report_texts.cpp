// SPDX-License-Identifier: GPL-3.0-or-later
#include "jobs/report_texts.h"

#include "core/messages.h"
#include "core/ui_text.h"

namespace kivra {

// Create, processing and tiling rows fill their UI text template with the message's text. An error
// row is the message's parts joined. Done and status leave the switch and add no row, so they get
// the empty string.
std::string ReportRowText(JobMessage message, const std::string& text) {
  switch (message) {
    case JobMessage::WM_JOB_CREATE:
      return FormatUiText(texts::CreateRow, text.c_str());
    case JobMessage::WM_JOB_PROCESSING:
      return FormatUiText(texts::ProcessingRow, text.c_str());
    case JobMessage::WM_JOB_TILING:
      return FormatUiText(texts::TilingRow, text.c_str());
    case JobMessage::WM_JOB_ERROR:
      return JoinMessageParts(text);
    case JobMessage::WM_JOB_DONE:
    case JobMessage::WM_JOB_STATUS:
      break;
  }
  return {};
}

std::string JoinMessageParts(const std::string& text) {
  std::string joined;
  // The bound is "<=" so that the part after the last "\r" is read. Empty parts are skipped:
  // "a\r\rb" gives "a: b", and "\r" alone gives "".
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\r', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      if (!joined.empty()) joined += ": ";
      joined.append(text, start, end - start);
    }
    start = end + 1;
  }
  return joined;
}

}  // namespace kivra
