// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library_messages.h"

#include <FreeImage.h>
#include <tiffio.h>
#include <exiv2/exiv2.hpp>

#include <QLoggingCategory>
#include <cstdarg>
#include <mutex>

#include "core/decode_damage.h"
#include "core/file_helpers.h"

namespace kivra {

namespace {

Q_LOGGING_CATEGORY(imageMessages, "kivra.images", QtWarningMsg)

std::mutex handlerMutex;
LibraryMessageHandler handler;

// Held during the call, so a handler being replaced has finished.
void Deliver(const char* library, const std::string& text) {
  std::lock_guard lock(handlerMutex);
  if (handler)
    handler(library, text);
  else
    qCDebug(imageMessages, "%s: %s", library, text.c_str());
}

std::string Joined(const char* lead, const std::string& text) {
  return lead && *lead ? std::string(lead) + ": " + text : text;
}

void OnFreeImageMessage(FREE_IMAGE_FORMAT format, const char* message) {
  const std::string text = message ? message : "";
  // Some decoders report a damaged file only here, and hand back a picture.
  NoteDecoderMessage(format, text);
  Deliver("FreeImage", Joined(FreeImage_GetFormatFromFIF(format), text));
}

// Without a handler libtiff writes to stderr, even for a file FreeImage reads
// and writes without fault (it names every EXIF tag it was not told about).
void OnTiffMessage(const char* module, const char* format, va_list arguments) {
  Deliver("libtiff", Joined(module, VFormat(format, arguments)));
}

// Exiv2 writes its warnings to stderr, which would land between a command
// line's rows.
void OnExiv2Message(int, const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && text.back() == '\n') text.pop_back();
  Deliver("Exiv2", text);
}

}  // namespace

void DeliverLibraryMessage(const char* library, const std::string& text) { Deliver(library, text); }

void SetLibraryMessageHandler(LibraryMessageHandler newHandler) {
  std::lock_guard lock(handlerMutex);
  handler = std::move(newHandler);
}

void CatchLibraryMessages() {
  FreeImage_SetOutputMessage(OnFreeImageMessage);
  TIFFSetErrorHandler(OnTiffMessage);
  TIFFSetWarningHandler(OnTiffMessage);
  Exiv2::LogMsg::setHandler(OnExiv2Message);
}

}  // namespace kivra
