#pragma once
// Texts of the image layer: the open-dialog filter and the resample filter names.

namespace kivra::texts {

inline constexpr const char* AllImageFiles = "All image files";
inline constexpr const char* AllFilesFilter = "All files (*.*)|*.*|";

inline constexpr const char* ResampleBox = "Box 1st order B-SpLine";
inline constexpr const char* ResampleBilinear = "Bilinear Resampling";
inline constexpr const char* ResampleBicubic = "Bicubic Resampling";
inline constexpr const char* ResampleMitchell = "Mitchell and Netravali's two-param cubic";
inline constexpr const char* ResampleCatmullRom = "Catmull-Rom Spline";
inline constexpr const char* ResampleLanczos = "Lanczos-windowed sinc filter";

}  // namespace kivra::texts
