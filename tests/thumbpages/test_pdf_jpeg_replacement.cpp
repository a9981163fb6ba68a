// SPDX-License-Identifier: GPL-3.0-or-later
// Our JPEG pictures put into a PDF document in place of its writer's: the
// document made again around them, or refused when it is not as expected.

#include "thumbpages/pdf_jpeg_replacement.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "pdf_layout_checks.h"

namespace kivra {
namespace {

// Objects 1..n in order, the table and the trailer, as a one-pass writer
// lays them out.
std::string Document(const std::vector<std::string>& objects,
                     const std::string& trailer = "/Root 1 0 R") {
  // The second line is a comment of high bytes, the usual mark of a binary file.
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Offsets are taken before each header, so each table entry points at its "N 0 obj".
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  // Entry 0 heads the free list with generation 65535; every entry is 20 bytes (10-digit offset,
  // space, 5-digit generation, space, flag, space, newline), the width
  // ExpectObjectsWhereTheTableSays steps by.
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char line[32];
  for (std::size_t offset : offsets) {
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  // /Size counts object 0 as well, hence the number of objects plus one.
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " " + trailer +
         " >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  return pdf;
}

std::string Stream(const std::string& dictionary, const std::string& data) {
  // The newline before endstream is not part of the data, so a /Length counts only the data.
  return "<< " + dictionary + " >>\nstream\n" + data + "\nendstream";
}

// A page with a JPEG picture (its length in an object of its own), a
// compressed one, and texts and data that look like syntax.
std::vector<std::string> PageObjects() {
  // The content stream's /Length 22 counts its text with the newline; object 5's length is the
  // indirect object 7, "20", the size of its data; the strings of object 8 hold endobj, ">>" and
  // an escaped parenthesis that look like syntax.
  return {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents 4 0 R\n"
      "/Resources << /XObject << /Im1 5 0 R /Im2 6 0 R >> >> >>",
      Stream("/Length 22", "q (endobj >> <<) Tj Q\n"),
      Stream("/Type /XObject /Subtype /Image /Width 4 /Height 2 /BitsPerComponent 8\n"
             "/ColorSpace /DeviceGray /Filter /DCTDecode /Length 7 0 R",
             "writer's jpeg endobj"),
      Stream("/Type /XObject /Subtype /Image /Width 3 /Height 3 /BitsPerComponent 8 "
             "/ColorSpace /DeviceRGB /Filter [/FlateDecode] /Length 6",
             "zipped"),
      "20",
      "<< /Title (a >> b \\) endobj) /Creator <6b697672613e3e> >>",
  };
}

struct Written {
  int error;
  std::string bytes;
};

// Collects every chunk handed to the writer callback, which returns 0 to go on.
Written Replace(const std::string& pdf, const std::vector<PdfJpeg>& jpegs) {
  Written out{0, {}};
  out.error = ReplaceJpegPictures(pdf, jpegs, [&](std::string_view bytes) {
    out.bytes += bytes;
    return 0;
  });
  return out;
}

// One entry per picture object, in order: its size and our JPEG bytes; the size must match the
// object's /Width and /Height.
std::vector<PdfJpeg> Pictures() { return {{4, 2, "our jpeg"}, {3, 3, "unused"}}; }

TEST(ReplaceJpegPictures, PutsOurJpegInPlaceOfTheWritersAndKeepsEverythingElse) {
  const std::vector<std::string> objects = PageObjects();
  const Written out = Replace(Document(objects), Pictures());
  ASSERT_EQ(out.error, 0);
  test::ExpectObjectsWhereTheTableSays(out.bytes);

  std::vector<std::string> expected = objects;
  // Only object 5 changes: its data, a direct /Length 8 and /DeviceRGB. Object 7 still holds 20,
  // the Flate picture keeps its stream, and Document recomputes the moved offsets, so the whole
  // output must match byte for byte.
  expected[4] = Stream(
      "/Type /XObject /Subtype /Image /Width 4 /Height 2 /BitsPerComponent 8\n"
      "/ColorSpace /DeviceRGB /Filter /DCTDecode /Length 8",
      "our jpeg");
  EXPECT_EQ(out.bytes, Document(expected));
}

TEST(ReplaceJpegPictures, RefusesADocumentItCannotReadOrWhosePicturesAreNotOurs) {
  const std::string pdf = Document(PageObjects());
  std::string misplaced = pdf;
  // The table still points at object 5's offset, which now begins "9 0 obj".
  misplaced.replace(misplaced.find("5 0 obj"), 7, "9 0 obj");
  std::vector<std::string> decoded = PageObjects();
  // An added /Decode array changes how the colours map, so this document must be refused.
  decoded[4].replace(decoded[4].find("/Filter"), 0, "/Decode [1 0] ");
  const struct {
    const char* what;
    std::string pdf;
    std::vector<PdfJpeg> jpegs;
  } cases[] = {
      {"one picture short", pdf, {Pictures()[0]}},
      {"a picture too many", pdf, {Pictures()[0], Pictures()[1], Pictures()[1]}},
      {"another size", pdf, {{4, 3, "our jpeg"}, Pictures()[1]}},
      {"an object not where the table says", misplaced, Pictures()},
      {"an update appended", Document(PageObjects(), "/Root 1 0 R /Prev 9"), Pictures()},
      {"colours decoded otherwise", Document(decoded), Pictures()},
      {"no table", pdf.substr(0, pdf.find("xref")), Pictures()},
  };
  // Every case must give EINVAL.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Replace(c.pdf, c.jpegs).error, EINVAL);
  }
  // A document cut short anywhere before its end.
  for (std::size_t length = 0; length < pdf.rfind("\n%%EOF"); ++length)
    ASSERT_EQ(Replace(pdf.substr(0, length), Pictures()).error, EINVAL) << length;
}

// A nonzero return of the writer comes back as the result unchanged.
TEST(ReplaceJpegPictures, GivesTheErrorOfTheWrite) {
  EXPECT_EQ(ReplaceJpegPictures(Document(PageObjects()), Pictures(),
                                [](std::string_view) { return ENOSPC; }),
            ENOSPC);
}

}  // namespace
}  // namespace kivra
