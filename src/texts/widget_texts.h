#pragma once
// Texts of the shared input and gauge widgets.

namespace kivra::texts {

inline constexpr const char* SubLabelName = "SubLabel";
inline constexpr const char* GaugePercent = "%0.0f%%";
inline constexpr const char* CustomColor = "Custom...";
inline constexpr const char* ColorNone = "None";
inline constexpr const char* ColorDefault = "Default";

}  // namespace kivra::texts
