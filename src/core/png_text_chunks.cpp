// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/png_text_chunks.h"

#include <zlib.h>

#include <cstdint>
#include <string_view>

namespace kivra {

namespace {

// Builds one tEXt chunk per entry and splices them into an encoded PNG right after its IHDR chunk.
// Each chunk holds a big-endian length, the type, the key, a zero byte, the text, and a CRC-32
// over type and data. Any invalid entry makes the whole result empty, never partial.
constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
// The signature's 8 bytes, then IHDR's length, type, 13 data bytes and CRC: 33 bytes in all.
constexpr std::size_t HeaderChunkEnd = 8 + 4 + 4 + 13 + 4;  // signature, IHDR
constexpr std::size_t MaxKeyLength = 79;

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

bool StartsWithHeaderChunk(const std::string& png) {
  return png.size() >= HeaderChunkEnd && std::string_view(png).substr(0, 8) == Signature &&
         std::string_view(png).substr(8, 8) == std::string_view("\0\0\0\x0dIHDR", 8);
}

std::string TextChunk(const std::string& key, const std::string& text) {
  std::string body = "tEXt" + key;
  body.push_back('\0');
  body += text;
  std::string chunk;
  // The length counts key, zero byte and text, but not the four type bytes that the CRC covers.
  AppendBigEndian(chunk, static_cast<std::uint32_t>(body.size() - 4));
  chunk += body;
  const auto crc =
      crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  AppendBigEndian(chunk, static_cast<std::uint32_t>(crc));
  return chunk;
}

bool ValidEntry(const std::string& key, const std::string& text) {
  return !key.empty() && key.size() <= MaxKeyLength && key.find('\0') == std::string::npos &&
         text.find('\0') == std::string::npos;
}

}  // namespace

std::string WithPngTextChunks(const std::string& png, const PngTextEntries& entries) {
  if (!StartsWithHeaderChunk(png)) return {};
  std::string chunks;
  for (const auto& [key, text] : entries) {
    if (!ValidEntry(key, text)) return {};
    chunks += TextChunk(key, text);
  }
  std::string result = png.substr(0, HeaderChunkEnd);
  result += chunks;
  result.append(png, HeaderChunkEnd);
  return result;
}

}  // namespace kivra
