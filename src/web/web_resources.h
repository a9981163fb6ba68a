// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built-in gallery files: compiled-in resources ":/binary/<id>", written
// out with ExtractBinaryResource. Buttons come small (24 x 24) then large
// (48 x 48) for each picture, the small id even, the large one odd.

namespace kivra {

enum WebResourceId : int {
  ResSmallTopPage = 12026,
  ResLargeTopPage = 12027,
  ResSmallFirstPage = 12028,
  ResLargeFirstPage = 12029,
  ResSmallNextPage = 12030,
  ResLargeNextPage = 12031,
  ResSmallPrevPage = 12032,
  ResLargePrevPage = 12033,
  ResSmallLastPage = 12034,
  ResLargeLastPage = 12035,
  ResSmallSlideshow = 12036,
  ResLargeSlideshow = 12037,
  ResSmallZipFile = 12038,
  ResLargeZipFile = 12039,
  ResStyleSheet = 12050,
  ResModernStyleSheet = 12051,
  ResModernScript = 12052,
};

struct TWebResourceFile {
  WebResourceId Id;
  const char* FileName;  // in "graphics/", the style sheet in the gallery folder itself
};

// In the order they are written: the small set, the large set, the style sheet.
inline constexpr TWebResourceFile SmallButtonFiles[] = {
    {ResSmallTopPage, "small_top_page.png"},   {ResSmallFirstPage, "small_first_page.png"},
    {ResSmallNextPage, "small_next_page.png"}, {ResSmallPrevPage, "small_prev_page.png"},
    {ResSmallLastPage, "small_last_page.png"}, {ResSmallSlideshow, "small_slideshow.png"},
    {ResSmallZipFile, "small_zipfile.png"},
};
inline constexpr TWebResourceFile LargeButtonFiles[] = {
    {ResLargeTopPage, "large_top_page.png"},   {ResLargeFirstPage, "large_first_page.png"},
    {ResLargeNextPage, "large_next_page.png"}, {ResLargePrevPage, "large_prev_page.png"},
    {ResLargeLastPage, "large_last_page.png"}, {ResLargeSlideshow, "large_slideshow.png"},
    {ResLargeZipFile, "large_zipfile.png"},
};
inline constexpr TWebResourceFile StyleSheetFile = {ResStyleSheet, "style.css"};
// The modern gallery's own style sheet and script, in the gallery folder itself.
inline constexpr TWebResourceFile ModernFiles[] = {
    {ResModernStyleSheet, "modern.css"},
    {ResModernScript, "modern.js"},
};

}  // namespace kivra
