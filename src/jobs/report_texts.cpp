#include "jobs/report_texts.h"

#include "core/messages.h"

namespace kivra {

std::string ReportRowText(JobMessage message, const std::string& text) {
  switch (message) {
    case JobMessage::WM_JOB_CREATE:
      return FormatText(TextCreateRow, text.c_str());
    case JobMessage::WM_JOB_PROCESSING:
      return FormatText(TextProcessingRow, text.c_str());
    case JobMessage::WM_JOB_TILING:
      return FormatText(TextTilingRow, text.c_str());
    case JobMessage::WM_JOB_ERROR:
      return text;
    case JobMessage::WM_JOB_DONE:
    case JobMessage::WM_JOB_STATUS:
      break;
  }
  return {};
}

}  // namespace kivra
