// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decoder wall. The image library decodes a few formats with codecs of
// its own that have had no release for years and fall to a few crafted
// bytes (crashes, endless loops, claims of billions of pixels). Those are
// decoded in a short-lived helper process under hard limits; its answer
// comes back through shared memory and is checked before the picture is
// rebuilt here. A helper that crashes, overruns a limit, takes too long or
// answers nonsense costs that one file, never the program.

#include <atomic>
#include <string>

#include "core/fi_bitmap.h"
#include "core/picture_limits.h"

namespace kivra {

// Whether pictures of this format are decoded behind the wall (the table in
// decoder_wall.cpp says why each format is on its side).
bool DecodesBehindWall(int format);

enum class WallMode {
  Picture,   // the limits checked on the header, then the whole picture
  Header,    // the library's header-only read (the flags hold FIF_LOAD_NOPIXELS)
  Info,      // size, depth and tags: a header-only read where the format has one,
             // else a whole decode under the limits; no pixels come back
  IconPage,  // one page of an icon file, and how many pages it has
};

enum class WallOutcome {
  Decoded,
  NotLoaded,  // the library gave no picture
  Refused,    // the header claims more than the limits allow
  Failed,     // the helper crashed, overran a limit, took too long or answered nonsense
  Stopped,    // the job asked to stop; the helper was killed
  NoHelper,   // the helper could not be started
};

struct WallRequest {
  int format = -1;
  int flags = 0;
  WallMode mode = WallMode::Picture;
  int page = 0;  // for IconPage
};

struct WallAnswer {
  FiBitmap bitmap;
  WallOutcome outcome = WallOutcome::NotLoaded;
  int pageCount = 0;  // for IconPage
};

// Decodes behind the wall under the active picture limits. The library's
// messages of the helper reach this process's message handler.
WallAnswer DecodeBehindWall(const std::string& path, const WallRequest& request);

// While one lives on a thread, the wall's helpers that thread waits for are
// killed once the flag has been set for half a second: a picture that
// decodes in time is still finished, a hanging one costs no more.
class WallStopScope {
 public:
  explicit WallStopScope(const std::atomic<bool>& stop);
  ~WallStopScope();
  WallStopScope(const WallStopScope&) = delete;
  WallStopScope& operator=(const WallStopScope&) = delete;

 private:
  const std::atomic<bool>* previous_;
};

// LoadGuarded's way through the wall (see SetWalledLoad).
bool LoadBehindWall(int format, const std::string& path, int flags, FiBitmap& loaded);

// Kills every helper running now; safe in a signal handler.
void KillWallHelpers();

// The helper's file: beside the running program, else (a program run from
// the build tree) where the build put it; empty when there is none.
const std::string& WallHelperPath();

}  // namespace kivra
