// SPDX-License-Identifier: GPL-3.0-or-later
// The thumb page profiles reader on any profiles.xml: every profile read the
// way a job reads it, its page laid out, and the file written back.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz_input_file.h"
#include "profiles/profiles_xml.h"
#include "thumbpages/page_layout.h"
#include "thumbpages/page_renderer.h"

namespace {

void LayOut(const kivra::ThumbPageSettings& s) {
  const kivra::ThumbPageLayout layout = kivra::ComputeLayout(
      {s.profile.Width, s.profile.Height, s.rows, s.cols, s.space}, kivra::LineHeightForDpi(96));
  layout.CellLeft(layout.colCount - 1);
  layout.CellTop(layout.rowCount - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = kivra::fuzz::WriteInput(data, size, "profiles.xml");
  try {
    const kivra::TXMLProfilesType profiles = kivra::LoadProfilesDocument(path);
    for (int i = 0; i < profiles.Count(); ++i) {
      try {
        LayOut(kivra::ReadThumbPageSettings(profiles.Item(i)));
      } catch (const std::exception&) {
        // A profile with a number that is not one; the others still count.
      }
    }
    kivra::WriteProfilesXmlFile(profiles, path);
  } catch (const std::exception&) {
  }
  return 0;
}
