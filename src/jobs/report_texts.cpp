#include "jobs/report_texts.h"

#include "core/messages.h"

namespace kivra {

std::string ReportRowText(JobMessage message, const std::string& text) {
  switch (message) {
    case JobMessage::WM_JOB_CREATE:
      return FormatText(texts::CreateRow, text.c_str());
    case JobMessage::WM_JOB_PROCESSING:
      return FormatText(texts::ProcessingRow, text.c_str());
    case JobMessage::WM_JOB_TILING:
      return FormatText(texts::TilingRow, text.c_str());
    case JobMessage::WM_JOB_ERROR:
      return text;
    case JobMessage::WM_JOB_DONE:
    case JobMessage::WM_JOB_STATUS:
      break;
  }
  return {};
}

}  // namespace kivra
