// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the progress window and the command line word each job message.

#include <string>

#include "jobs/job_messages.h"
#include "texts/job_texts.h"

namespace kivra {

// The report row for a message, or empty when the message adds no row. An
// error row comes with its parts joined (JoinMessageParts).
std::string ReportRowText(JobMessage message, const std::string& text);

// The parts of a message, which the library's and the streams' texts
// separate with "\r", joined by ": ": a "\r" shown as such would write the
// next part over the first on a terminal and vanish in a list.
std::string JoinMessageParts(const std::string& text);

}  // namespace kivra
