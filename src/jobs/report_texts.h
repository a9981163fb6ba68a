#pragma once
// How the progress window and the command line word each job message.

#include <string>

#include "jobs/job_messages.h"

namespace kivra {

inline constexpr const char* TextCreateRow = "Create %s";
inline constexpr const char* TextProcessingRow = "Processing %s";
inline constexpr const char* TextTilingRow = "Tiling image with %s";
inline constexpr const char* TextDone = "Done";

// The report row for a message, or empty when the message adds no row.
std::string ReportRowText(JobMessage message, const std::string& text);

}  // namespace kivra
