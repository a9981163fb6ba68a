#pragma once
// Report rows of the progress window and the command line.

namespace kivra::texts {

inline constexpr const char* CreateRow = "Create %s";
inline constexpr const char* ProcessingRow = "Processing %s";
inline constexpr const char* TilingRow = "Tiling image with %s";
inline constexpr const char* Done = "Done";

}  // namespace kivra::texts
