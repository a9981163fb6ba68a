// SPDX-License-Identifier: GPL-3.0-or-later
// Index pages of gallery kind 1: a photo album with a title bar, a grid of
// thumbnails captioned with each picture's name, pixel size and file size,
// and numbered page tabs. The built-in style sheet is shared with kind 0 and
// stays as it is, so the album's own look is carried by inline styles.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/geometry.h"
#include "core/messages.h"
#include "core/picture_loader.h"
#include "texts/web_texts.h"
#include "web/buffer_file_stream.h"
#include "web/gallery_pages.h"

namespace kivra {

namespace {

constexpr const char* TitleBarStyle =
    "background:#3f5f8f;color:#ffffff;font-weight:bold;font-size:13px;padding:6px 8px;"
    "text-align:left;";
// Long names wrap inside their cell instead of widening the grid.
constexpr const char* CellStyle =
    "background:#f4f6fa;padding:8px 4px;overflow:hidden;word-wrap:break-word;";
constexpr const char* TabStyle = "padding:0 2px;";
constexpr const char* CurrentTabStyle =
    "padding:1px 8px;background:#ffffff;border:1px solid #5c7396;font-weight:bold;";

// "1920 x 1080 pixels, 312 KB", or as much of it as can be found out.
std::string PictureCaption(const std::string& path) {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(path, error);
  if (error) return {};
  const long long size = static_cast<long long>(bytes);
  const std::string sizeText =
      size < 1024 ? FormatText(texts::AlbumPictureBytes, size)
                  : FormatText(texts::AlbumPictureKilobytes,
                               static_cast<long long>(RoundHalfEven(size / 1024.0)));
  // The size as browsers show it, upright; only the header is read where it can be.
  const PictureInfo info = ReadPictureInfo(path);
  if (!info.Valid()) return sizeText;
  return FormatText(texts::AlbumPictureInfo, info.width, info.height, sizeText.c_str());
}

}  // namespace

void TGalleryPages::WriteAlbumIndexPage(TBufferFileStream& page, int pageNumber, int firstImage,
                                        int imageCount) {
  const int pageCount = PageCount();
  WritePageHead(page, IndexPageTitle(pageNumber), IndexStyleSheet(), false);
  WriteBodyStart(page);
  WriteIndexButtons(page, pageNumber);

  const std::string pageTitle = profile_.GeneralOptions().PageTitle().Value();
  page.WriteText("<div class=\"Album\">\r\n");
  page.WriteFormatted(
      "<table class=\"maintable\" width=\"%d\" border=\"0\" cellpadding=\"0\" cellspacing=\"1\" "
      "style=\"margin:0 auto;table-layout:fixed;background:#8fa5c4;border:1px solid "
      "#5c7396;\">\r\n",
      ThumbnailColumns * (ThumbnailCellWidth + 30));
  page.WriteFormatted(
      "  <tr><td class=\"tableh1\" colspan=\"%d\" style=\"%s\">%s<span "
      "style=\"float:right;font-weight:normal;\">%s</span></td></tr>\r\n",
      ThumbnailColumns, TitleBarStyle,
      pageTitle.empty() ? IndexPageTitle(pageNumber).c_str() : pageTitle.c_str(),
      FormatText(texts::AlbumPicturesCount, ImageCount(), pageCount).c_str());

  const int end = std::min(firstImage + imageCount, ImageCount());
  for (int rowStart = firstImage; rowStart < end; rowStart += ThumbnailColumns) {
    page.WriteText("  <tr>\r\n");
    for (int column = 0; column < ThumbnailColumns; ++column) {
      const int i = rowStart + column;
      if (i >= end) {
        // The grid stays square: the last row is filled with empty cells.
        page.WriteFormatted(
            "    <td class=\"thumbnails\" width=\"%d\" style=\"%s\">&#160;</td>\r\n",
            ThumbnailCellWidth + 30, CellStyle);
        continue;
      }
      const std::string& path = inputs_.galleryImages[i];
      const std::string name = FileNamePart(path);
      const std::string address = EscapeAddress(name);
      page.WriteFormatted(
          "    <td class=\"thumbnails\" width=\"%d\" align=\"center\" valign=\"top\" "
          "style=\"%s\"><a href=\"%s%s\" style=\"display:inline;padding:0;\"><img src=\"%s%s%s\" "
          "alt=\"%s\" border=\"0\" class=\"image\" style=\"border:1px solid #5c7396;\" /></a>"
          "<br /><span class=\"thumb_title\" style=\"font-weight:bold;\">%s</span><br />"
          "<span class=\"thumb_caption\" style=\"font-size:11px;color:#555555;\">%s</span>"
          "</td>\r\n",
          ThumbnailCellWidth + 30, CellStyle, ImagesFolderName, address.c_str(), ImagesFolderName,
          ThumbnailPrefix, address.c_str(), EscapeHtml(name).c_str(), EscapeHtml(name).c_str(),
          PictureCaption(path).c_str());
    }
    page.WriteText("  </tr>\r\n");
  }

  page.WriteFormatted(
      "  <tr><td class=\"tablef\" colspan=\"%d\" style=\"background:#dde4ee;padding:4px;\">"
      "<table class=\"tabs\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" "
      "style=\"margin:0 auto;\"><tr><td style=\"padding:1px 8px;\">%s</td>",
      ThumbnailColumns, texts::AlbumTabsLabel);
  for (int q = 1; q <= pageCount; ++q) {
    if (q == pageNumber)
      page.WriteFormatted("<td class=\"tab\" style=\"%s\">%d</td>", CurrentTabStyle, q);
    else
      page.WriteFormatted("<td class=\"tab\" style=\"%s\"><a href=\"index%d.html\">%d</a></td>",
                          TabStyle, q, q);
  }
  page.WriteText("</tr></table></td></tr>\r\n");
  page.WriteText("</table>\r\n");
  page.WriteText("</div>\r\n");
  WritePageEnd(page);
}

}  // namespace kivra
