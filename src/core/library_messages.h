// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image libraries' own messages (FreeImage's, libtiff's, which
// FreeImage's TIFF codec uses, and Exiv2's): never part of a job's report. They go to the
// handler set here; without one to the debug category "kivra.images", which
// is off unless QT_LOGGING_RULES switches it on ("kivra.images.debug=true").

#include <functional>
#include <string>

namespace kivra {

// library is "FreeImage", "libtiff" or "Exiv2"; text is the message as the library
// words it, led by the format or libtiff's module ("TIFFFieldWithTag: ...").
using LibraryMessageHandler =
    std::function<void(const std::string& library, const std::string& text)>;

// The handler runs on whichever thread the library talks on, one message at
// a time (helper threads decode at once). Once this returns, the previous
// handler is no longer running. An empty handler restores the category.
void SetLibraryMessageHandler(LibraryMessageHandler handler);

// One message of the library named, to the handler or the category: also
// the decoder helper's messages, which come back with its answer.
void DeliverLibraryMessage(const char* library, const std::string& text);

// Points FreeImage's, libtiff's and Exiv2's messages here; the image library's start
// calls it.
void CatchLibraryMessages();

}  // namespace kivra
