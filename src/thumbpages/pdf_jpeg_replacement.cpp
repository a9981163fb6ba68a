// SPDX-License-Identifier: GPL-3.0-or-later
#include "thumbpages/pdf_jpeg_replacement.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "thumbpages/pdf_syntax.h"

namespace kivra {

namespace {

using pdf::Dictionary;
using pdf::Entry;
using pdf::Lexer;
using pdf::Token;

// Output hands the sink pieces of at least this many bytes (1 MiB), except the last one, so a
// document of many pictures reaches write in few calls.
constexpr std::size_t FlushBytes = 1 << 20;
// Offsets in the cross-reference table have ten digits.
constexpr std::size_t MaxOffset = 9999999999;

// Gathers the new document and hands it on in large pieces.
class Output {
 public:
  explicit Output(const PdfSink& write) : write_(write) {}
  // Position counts every byte added, even after write has failed, so the offsets taken from it
  // stay those of the intended document; after a failure the bytes are only dropped and the first
  // errno is kept.
  void Add(std::string_view bytes) {
    position_ += bytes.size();
    if (error_) return;
    buffer_ += bytes;
    if (buffer_.size() >= FlushBytes) Flush();
  }
  std::size_t Position() const { return position_; }
  // Sends what is left and gives 0 or the first errno the sink returned.
  int Finish() {
    Flush();
    return error_;
  }

 private:
  // The buffer is cleared even when write fails, so it does not keep growing; once error_ is set,
  // no more calls reach the sink.
  void Flush() {
    if (!error_ && !buffer_.empty()) error_ = write_(buffer_);
    buffer_.clear();
  }

  // A reference: the sink passed in must outlive the Output.
  const PdfSink& write_;
  std::string buffer_;
  std::size_t position_ = 0;
  int error_ = 0;
};

// number is the index into the table's entries, begin the offset in the document.
struct ObjectPlace {
  std::size_t number;
  std::size_t begin;
  std::size_t end;  // where the next object or the table starts
};

// The objects in use by where they stand; none when two share a place or one
// lies outside the part before the table.
std::optional<std::vector<ObjectPlace>> PlacesOf(const pdf::CrossReference& xref) {
  std::vector<ObjectPlace> places;
  for (std::size_t n = 0; n < xref.entries.size(); ++n) {
    const pdf::XrefEntry& entry = xref.entries[n];
    if (!entry.inUse) continue;
    // An object in use must stand before "xref"; a negative offset or one at or after the table
    // rejects the document.
    if (entry.offset < 0 || static_cast<std::size_t>(entry.offset) >= xref.offset)
      return std::nullopt;
    places.push_back({n, static_cast<std::size_t>(entry.offset), 0});
  }
  // Sorted by offset, so copying in this order reproduces the file from front to back, and each
  // object ends where the next one starts.
  std::sort(places.begin(), places.end(),
            [](const ObjectPlace& a, const ObjectPlace& b) { return a.begin < b.begin; });
  for (std::size_t i = 0; i < places.size(); ++i) {
    places[i].end = i + 1 < places.size() ? places[i + 1].begin : xref.offset;
    // Two entries with the same offset give an empty span: 15 and 15 make end 15 equal to begin
    // 15.
    if (places[i].end == places[i].begin) return std::nullopt;
  }
  // Without any object there is nothing to copy, and the caller reads front().
  if (places.empty()) return std::nullopt;
  return places;
}

bool HasValue(const Dictionary& dictionary, std::string_view key, std::string_view value) {
  const Entry* entry = dictionary.Find(key);
  // The value is compared as written, e.g. "/Image".
  return entry && entry->value == value;
}

bool HasSize(const Dictionary& dictionary, const PdfJpeg& jpeg) {
  const Entry* width = dictionary.Find("Width");
  const Entry* height = dictionary.Find("Height");
  // Both sizes must be plain integers equal to the picture's; a reference such as "5 0 R" is not
  // an integer, so it does not match.
  return width && height && pdf::IntegerOf(width->value) == jpeg.width &&
         pdf::IntegerOf(height->value) == jpeg.height;
}

// The filter alone or as the one filter of an array.
bool OnlyFilterIs(const Dictionary& dictionary, std::string_view name) {
  const Entry* filter = dictionary.Find("Filter");
  if (!filter) return false;
  Lexer lexer(filter->value, 0);
  Token token = lexer.Next();
  const bool array = token.kind == Token::ArrayOpen;
  if (array) token = lexer.Next();
  if (token.kind != Token::Name || token.text != name) return false;
  // "/DCTDecode" and "[/DCTDecode]" pass; "[/FlateDecode /DCTDecode]" fails at the name, and
  // "[/DCTDecode /FlateDecode]" fails because a name follows instead of "]".
  return (!array || lexer.Next().kind == Token::ArrayClose) && lexer.Next().kind == Token::End;
}

// The image's dictionary for a stream of length bytes of three-component
// JPEG; none when it holds what would decode our stream otherwise.
std::optional<std::string> JpegDictionary(const Dictionary& dictionary, std::size_t length) {
  // Decode or DecodeParms would change how the new stream is read, so such an image is refused,
  // which becomes EINVAL in WriteJpegObject.
  if (dictionary.Find("Decode") || dictionary.Find("DecodeParms")) return std::nullopt;
  const Entry* size = dictionary.Find("Length");
  const Entry* colours = dictionary.Find("ColorSpace");
  // Length and ColorSpace are rewritten in place, so both must already be there; a Length given as
  // a reference is replaced by the number itself.
  if (!size || !colours) return std::nullopt;
  struct Edit {
    const Entry* entry;
    std::string value;
  };
  Edit edits[] = {{size, std::to_string(length)}, {colours, "/DeviceRGB"}};
  // From the back, so that the places of the earlier edit still hold.
  if (edits[0].entry->value.data() < edits[1].entry->value.data()) std::swap(edits[0], edits[1]);
  // The entries' values point into dictionary.text, so value.data() minus text.data() is their
  // offset in this copy. Example: Length at 10 and ColorSpace at 40 are edited at 40 first, then
  // at 10.
  std::string text(dictionary.text);
  for (const Edit& edit : edits)
    text.replace(edit.entry->value.data() - dictionary.text.data(), edit.entry->value.size(),
                 edit.value);
  return text;
}

// Hands out the pictures in turn.
class Pictures {
 public:
  explicit Pictures(const std::vector<PdfJpeg>& jpegs) : jpegs_(jpegs) {}
  // Null once every picture has been handed out.
  const PdfJpeg* Next() { return next_ < jpegs_.size() ? &jpegs_[next_++] : nullptr; }
  // Checked at the end: pictures left over also reject the document.
  bool AllTaken() const { return next_ == jpegs_.size(); }

 private:
  const std::vector<PdfJpeg>& jpegs_;
  std::size_t next_ = 0;
};

// The object with the next picture as its stream.
int WriteJpegObject(std::string_view object, const Dictionary& dictionary, const PdfJpeg& jpeg,
                    Output& out) {
  // Offset of "<<" within the object; the bytes before it are "N G obj".
  const std::size_t start = dictionary.text.data() - object.data();
  Lexer after(object, start + dictionary.text.size());
  const Token stream = after.Next();
  // The last "endobj" of the span: everything from "stream" up to it, the old data and its
  // "endstream" included, is replaced.
  const std::size_t end = object.rfind("endobj");
  const auto text = JpegDictionary(dictionary, jpeg.bytes.size());
  if (stream.kind != Token::Keyword || stream.text != "stream" || end == std::string_view::npos ||
      end < after.Position() || !text)
    return EINVAL;
  // Writes the header, the edited dictionary, our bytes as the stream, and then the original tail
  // from "endobj" up to the next object. Length counts only the JPEG bytes, not the line ends
  // around them.
  out.Add(object.substr(0, start));
  out.Add(*text);
  out.Add("\nstream\n");
  out.Add(jpeg.bytes);
  out.Add("\nendstream\n");
  out.Add(object.substr(end));
  return 0;
}

// Copies the object at place, an image of the writer's JPEG with the next picture.
int WriteObject(std::string_view document, const ObjectPlace& place, Pictures& pictures,
                Output& out) {
  // The span reaches up to the next object or the table, so white space and comments between
  // objects travel with the object before them.
  const std::string_view object = document.substr(place.begin, place.end - place.begin);
  Lexer lexer(object, 0);
  // The header must be "N G obj" with N equal to the number the table gives for this offset;
  // otherwise EINVAL.
  const Token number = lexer.Next(), generation = lexer.Next(), keyword = lexer.Next();
  if (number.kind != Token::Number ||
      pdf::IntegerOf(number.text) != static_cast<long long>(place.number) ||
      generation.kind != Token::Number || keyword.text != "obj")
    return EINVAL;
  const auto dictionary = pdf::ReadDictionary(object, lexer.Position());
  // Objects without a dictionary right after "obj", and dictionaries that are not images, are
  // copied byte for byte.
  if (!dictionary || !HasValue(*dictionary, "Subtype", "/Image")) {
    out.Add(object);
    return 0;
  }
  // Every image takes the next picture, JPEG or not, so jpegs[i] stays matched to the i-th image
  // in file order.
  const PdfJpeg* jpeg = pictures.Next();
  if (!jpeg || !HasSize(*dictionary, *jpeg)) return EINVAL;
  // An image stored another way is copied unchanged after taking its picture.
  if (!OnlyFilterIs(*dictionary, "/DCTDecode")) {
    out.Add(object);
    return 0;
  }
  return WriteJpegObject(object, *dictionary, *jpeg, out);
}

// One subsection from object 0 that covers all entries; each line is 20 bytes, e.g. "0000001234
// 00000 n \n".
std::string XrefTable(const std::vector<pdf::XrefEntry>& entries,
                      const std::vector<std::size_t>& offsets) {
  std::string table = "xref\n0 " + std::to_string(entries.size()) + "\n";
  char line[32];
  for (std::size_t n = 0; n < entries.size(); ++n) {
    const pdf::XrefEntry& entry = entries[n];
    // Objects in use get their new offset; free entries keep the value they had, the next free
    // number.
    const long long offset = entry.inUse ? static_cast<long long>(offsets[n]) : entry.offset;
    std::snprintf(line, sizeof line, "%010lld %05d %c \n", offset, entry.generation,
                  entry.inUse ? 'n' : 'f');
    table += line;
  }
  return table;
}

}  // namespace

int ReplaceJpegPictures(std::string_view document, const std::vector<PdfJpeg>& jpegs,
                        const PdfSink& write) {
  // The reader refuses documents with appended updates or cross-reference streams.
  const auto xref = pdf::ReadCrossReference(document);
  const auto places = xref ? PlacesOf(*xref) : std::nullopt;
  if (!places) return EINVAL;
  Output out(write);
  // The header before the first object is copied as it stands.
  out.Add(document.substr(0, places->front().begin));
  // Indexed by object number; entries not in use keep 0 here, and XrefTable writes their stored
  // value instead.
  std::vector<std::size_t> offsets(xref->entries.size(), 0);
  Pictures pictures(jpegs);
  for (const ObjectPlace& place : *places) {
    // Bytes added so far: the object's offset in the new document.
    offsets[place.number] = out.Position();
    if (const int error = WriteObject(document, place, pictures, out)) return error;
  }
  const std::size_t table = out.Position();
  // A table beyond ten digits cannot be pointed at from the table's own format.
  if (!pictures.AllTaken() || table > MaxOffset) return EINVAL;
  out.Add(XrefTable(xref->entries, offsets));
  out.Add("trailer\n");
  // The trailer stays valid as written because every object keeps its number.
  out.Add(xref->trailer.text);
  out.Add("\nstartxref\n" + std::to_string(table) + "\n%%EOF\n");
  return out.Finish();
}

}  // namespace kivra
