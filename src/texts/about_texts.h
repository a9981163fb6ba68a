#pragma once
// Texts of the about box.

namespace kivra::texts {

inline constexpr const char* AboutCaption = "About";
inline constexpr const char* AboutVersion = "Version %s";
inline constexpr const char* AboutSystemGroup = "System";
inline constexpr const char* AboutNoServicePack = "No service pack installed";
inline constexpr const char* AboutMemory = "Available memory: %s (%d%%)";
inline constexpr const char* AboutColumnModule = "Module";
inline constexpr const char* AboutColumnVersion = "Version";
inline constexpr const char* AboutColumnSize = "Size";
inline constexpr const char* AboutColumnPath = "Path";
inline constexpr const char* AboutWeb = "&Web";

}  // namespace kivra::texts
