#pragma once
// How the progress window and the command line word each job message.

#include <string>

#include "jobs/job_messages.h"
#include "texts/job_texts.h"

namespace kivra {

// The report row for a message, or empty when the message adds no row.
std::string ReportRowText(JobMessage message, const std::string& text);

}  // namespace kivra
