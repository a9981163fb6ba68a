#pragma once
// Texts of the progress window.

namespace kivra::texts {

inline constexpr const char* ProgressCaption = "Progress";
inline constexpr const char* ReportColumn = "Report";
inline constexpr const char* ProgressCancel = "Cancel";
inline constexpr const char* AbortQuestion =
    "Creation procedure is still in progress. Do you want to abort it?";
// A row of our own: a job that ended on an error it did not foresee.
inline constexpr const char* JobFailedRow = "The job ended unexpectedly: %s";

}  // namespace kivra::texts
