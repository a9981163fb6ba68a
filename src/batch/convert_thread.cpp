// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/convert_thread.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "core/atomic_file.h"
#include "core/colour_management.h"
#include "core/file_helpers.h"
#include "core/file_names.h"
#include "core/image_formats.h"
#include "core/messages.h"
#include "core/picture_limits.h"
#include "core/picture_loader.h"
#include "core/standard_bitmap.h"
#include "core/ui_text.h"
#include "core/whole_picture.h"
#include "core/writer_picture.h"
#include "texts/batch_texts.h"

namespace kivra {

namespace fs = std::filesystem;

namespace {

// 24-bit colour without alpha.
bool IsPlainRgb(FIBITMAP* image) {
  return image && FreeImage_GetImageType(image) == FIT_BITMAP && FreeImage_GetBPP(image) == 24;
}

// The formats written at 24 bits, whatever depth the picture has.
bool StoresRgb(int format) { return WriterDepthOf(format) == WriterDepth::Rgb24; }

}  // namespace

struct TConvertThread::EncodedFile {
  EncodedPicture encoded;
  // The picture was made but the saver refused it: nothing is written, and
  // the row says so.
  bool refused = false;
  // The row that says why nothing was made.
  std::string skipped;
};

TConvertThread::TConvertThread() { TConvertThread::InitDefaults(); }

// The worker calls our virtual operations: it must end before this part of
// the object goes.
TConvertThread::~TConvertThread() { EndWorker(); }

void TConvertThread::InitDefaults() {
  TKvThread::InitDefaults();
  JpegQuality = 100;
  OutputFolder.clear();
}

void TConvertThread::SetOutputFolder(const std::string& folder) {
  OutputFolder = AddTrailingBackslash(folder);
}

// Larger values would reach the JPEG writer as its other option bits.
void TConvertThread::SetJpegQuality(int quality) {
  JpegQuality = std::clamp(quality, MinJpegQuality, MaxJpegQuality);
}

void TConvertThread::Run() {
  OutputFormat = FormatEntry.id;
  operation_ = Operation();
  {
    // The helpers decode and encode the next files while this thread names,
    // writes and reports them in list order.
    EncodedFiles encoded(
        Files.size(), Files, [this](std::size_t index) { return EncodeFile(index); }, Stopped,
        Prefetch, [](const EncodedFile& made) { return made.encoded.Bytes().size(); },
        [this](std::size_t index) { return EstimatedBytes(index); });
    for (int index = 0; index < int(Files.size()); ++index) {
      const int made = MadeFiles;
      ProcessFile(index, encoded);
      if (Stopped) break;
      if (MadeFiles == made) ++SkippedFiles;
    }
  }
  if (!Stopped) {
    Send(JobMessage::WM_JOB_DONE);
    Stopped = true;
  }
}

std::string TConvertThread::MakeTargetPath(const std::string& source) {
  // A long name loses the end of its stem, not its extension, so that it and
  // its numbered alternatives fit the file system's limit.
  const std::string stem = LowerCaseName(fs::path(source).stem().string());
  const std::string extension = FormatEntry.Extension();
  const auto nameOf = [&](std::uint64_t counter) {
    const std::string prefix =
        counter == 0 ? std::string()
                     : FormatText(texts::CollisionPrefix, static_cast<unsigned>(counter));
    return OutputFolder + FittedFileName(prefix, stem, extension);
  };
  return targetNames_.Next(stem + '/' + extension, nameOf, NameTaken);
}

void TConvertThread::SendProgress(int index) {
  const long long percent = (index + 1LL) * 100 / (long long)Files.size();
  Send(JobMessage::WM_JOB_PROCESSING, int(percent), FileNameOf(Files[index]));
}

bool TConvertThread::PrepareFile(int index, int& format, std::string& target) {
  if (Stopped) return false;
  format = ReadableImageFormat(Files[index]);
  target = MakeTargetPath(Files[index]);
  if (format != FormatUnknown) return true;
  Send(JobMessage::WM_JOB_ERROR, 0,
       FormatUiText(texts::ReadFailedRow, FileNameOf(Files[index]).c_str()));
  return false;
}

void TConvertThread::ProcessFile(int index, EncodedFiles& encoded) {
  int format;
  std::string target;
  if (!PrepareFile(index, format, target)) return;
  if (CopiedAsStored(Files[index], format)) {
    CopySource(index, target, encoded);
    return;
  }
  if (format == FormatICO) {
    SaveIconPages(index, target);
    return;
  }
  SendProgress(index);
  WriteEncodedFile(index, target, encoded);
}

// A source already in the output format is not decoded: its bytes are
// copied. Only the content tells the format: a file that merely bears the
// output format's extension is decoded like any other, and a file that is no
// picture is then refused, not copied.
bool TConvertThread::CopiedAsStored(const std::string& source, int format) const {
  return format == OutputFormat && ContentImageFormat(source) == OutputFormat;
}

void TConvertThread::CopySource(int index, const std::string& target, EncodedFiles& encoded) {
  const std::string& source = Files[index];
  // The helpers checked that the source is whole before it is copied.
  const EncodedFile checked = encoded.Take(std::size_t(index));
  if (!checked.skipped.empty()) {
    SendProgress(index);
    Send(JobMessage::WM_JOB_ERROR, 0, checked.skipped);
    return;
  }
  std::string written = target;
  const int code = WriteClaimingName(source, written, [&source](const std::string& path) {
    return CopyFileMapped(source, path, ExistingFile::Keep);
  });
  if (code != 0) {
    Send(JobMessage::WM_JOB_ERROR, 0,
         FormatUiText(texts::CopyFailedRow, FileNameOf(source).c_str(), FileNameOf(written).c_str(),
                      code));
    return;
  }
  ++MadeFiles;
  SendProgress(index);
}

int TConvertThread::WriteClaimingName(const std::string& source, std::string& target,
                                      const std::function<int(const std::string&)>& write) {
  return WriteOnFreeName(target, write, [&] { return MakeTargetPath(source); });
}

void TConvertThread::SendSaveFailed(const std::string& target) {
  Send(JobMessage::WM_JOB_ERROR, 0, FormatUiText(texts::SaveFailedRow, FileNameOf(target).c_str()));
}

// Every icon page goes into a folder of its size; the page files are not
// checked for existence.
void TConvertThread::SaveIconPages(int index, const std::string& target) {
  SendProgress(index);
  const std::string source = FileNameOf(Files[index]);
  IconPage first = LoadIconPage(Files[index], 0);
  const int pages = first.pageCount;
  const fs::path targetPath(target);
  const std::string name = targetPath.stem().string();
  const std::string extension = targetPath.extension().string();
  int unread = 0;
  for (int page = 0; page < pages; ++page) {
    // Each page alone, behind the decoder wall and its limits.
    const IconPage image = page == 0 ? std::move(first) : LoadIconPage(Files[index], page);
    if (!image.bitmap) {
      ++unread;
      continue;
    }
    const int width = int(FreeImage_GetWidth(image.bitmap.get()));
    const int height = int(FreeImage_GetHeight(image.bitmap.get()));
    const int bpp = int(FreeImage_GetBPP(image.bitmap.get()));
    const std::string folder = OutputFolder + FormatText(texts::IconPageFolder, width, height);
    std::error_code ec;
    fs::create_directories(folder, ec);  // a failure shows as the save's row
    // The page's size and depth join the name: the stem makes room for them.
    const std::size_t pageSuffix = FormatText("-%dx%d-%d", width, height, bpp).size();
    const std::string stem = FittedFileName("", name, "", pageSuffix + extension.size());
    SaveImage(image.bitmap.get(), FormatText(texts::IconPageFile, folder.c_str(), stem.c_str(),
                                             width, height, bpp, extension.c_str()));
  }
  if (unread == pages)
    Send(JobMessage::WM_JOB_ERROR, 0, FormatUiText(texts::ReadFailedRow, source.c_str()));
  else if (unread > 0)
    Send(JobMessage::WM_JOB_ERROR, 0,
         FormatUiText(texts::IconPagesUnreadRow, unread, pages, source.c_str()));
}

int TConvertThread::SaveFlags() const { return QualitySaveFlags(OutputFormat, JpegQuality); }

FIBITMAP* TConvertThread::OutputPicture(FIBITMAP* image, FiBitmap& converted) const {
  return PictureForWriter(OutputFormat, image, converted);
}

// Icon pages replace a page file of the same name.
void TConvertThread::SaveImage(FIBITMAP* image, const std::string& target) {
  FiBitmap converted;
  const EncodedPicture encoded = EncodedPicture::Encode(
      FREE_IMAGE_FORMAT(OutputFormat), OutputPicture(image, converted), SaveFlags());
  if (!encoded || encoded.WriteTo(target, ExistingFile::Replace) != 0)
    SendSaveFailed(target);
  else
    ++MadeFiles;
}

// Rotate, flip and resize decode and encode every file, also when the
// source is already in the output format.
void TConvertThread::TransformFile(int index, EncodedFiles& encoded) {
  int format;
  std::string target;
  if (!PrepareFile(index, format, target)) return;
  SendProgress(index);
  WriteEncodedFile(index, target, encoded);
}

TConvertThread::EncodedFile TConvertThread::EncodeFile(std::size_t index) const {
  const std::string& source = Files[index];
  const std::string name = FileNameOf(source);
  EncodedFile file{{}, false, {}};
  const int format = ReadableImageFormat(source);
  // The convert operation copies these instead of decoding them, and only
  // what a decode would take: a cut-off JPEG is no more copied than converted.
  if (!operation_.apply && format == FormatICO) return file;
  file.skipped = FormatUiText(texts::ReadFailedRow, name.c_str());
  if (!operation_.apply && CopiedAsStored(source, format)) {
    if (CopyableAsStored(source, format)) file.skipped.clear();
    return file;
  }
  if (format == FormatUnknown) return file;

  SourcePicture picture = LoadSourcePicture(source, format, operation_.finalSize);
  FiBitmap image;
  if (IsPlainRgb(picture.bitmap.get()) && (!operation_.apply || operation_.channelWise) &&
      StoresRgb(OutputFormat)) {
    // Widened to 32 bits only to be narrowed again for the writer: the same
    // colours come out of the 24-bit picture, at half the cost of a rescale.
    // The widened copy would have left the colour profile and the preview
    // picture behind, and the writer would not see them; a profile other
    // than sRGB is put back on the written picture below.
    image = std::move(picture.bitmap);
    FreeImage_DestroyICCProfile(image.get());
    FreeImage_SetThumbnail(image.get(), nullptr);
  } else {
    // 16-bit grey, 16 bits per channel and floating point become plain first.
    FiBitmap standard;
    FIBITMAP* plain = AsStandardBitmap(picture.bitmap.get(), standard);
    image.reset(plain ? FreeImage_ConvertTo32Bits(plain) : nullptr);
    picture.bitmap.reset();  // only the 32-bit copy stays
  }
  if (!image) return file;
  // A size that rounds to nothing makes no picture: the library would refuse it.
  if (operation_.finalSize) {
    const TSize size = operation_.finalSize(picture.stored.width, picture.stored.height);
    if (size.width < 1 || size.height < 1) {
      file.skipped = FormatUiText(texts::EmptyPictureRow, name.c_str(), size.width, size.height);
      return file;
    }
  }
  FiBitmap result =
      operation_.apply ? operation_.apply(image.get(), picture.stored) : std::move(image);
  if (!result) {
    file.skipped = FormatUiText(texts::OperationFailedRow, name.c_str());
    return file;
  }
  file.skipped.clear();

  // The output keeps the photograph's colours: in its own space with its
  // profile where the format stores one, else converted to sRGB.
  const bool keepsProfile = picture.colour && StoresColourProfile(OutputFormat) &&
                            SpaceFitsPixels(*picture.colour, result.get());
  if (!keepsProfile) MakeSrgb(result.get(), picture.colour);
  FiBitmap converted;
  FIBITMAP* written = OutputPicture(result.get(), converted);
  if (keepsProfile && written) EmbedProfile(written, *picture.colour);
  file.encoded = EncodedPicture::Encode(FREE_IMAGE_FORMAT(OutputFormat), written, SaveFlags());
  file.refused = !file.encoded;
  return file;
}

std::size_t TConvertThread::EstimatedBytes(std::size_t index) const {
  const std::string& source = Files[index];
  if (!operation_.apply && CopiedAsStored(source, ReadableImageFormat(source)))
    return EstimatedWorkingBytes(source, WholenessCheckSize(), WorkingResult::TheDecode);
  return EstimatedWorkingBytes(source, operation_.finalSize);
}

void TConvertThread::WriteEncodedFile(int index, const std::string& target, EncodedFiles& encoded) {
  const std::string& source = Files[index];
  // An output of this job written over a later source is encoded again from the new file.
  EncodedFile file = encoded.Take(std::size_t(index));
  if (file.refused) {
    SendSaveFailed(target);
    return;
  }
  if (!file.encoded) {
    Send(JobMessage::WM_JOB_ERROR, 0, file.skipped);
    return;
  }
  std::string written = target;
  const int code = WriteClaimingName(source, written, [&file](const std::string& path) {
    return file.encoded.WriteTo(path, ExistingFile::Keep);
  });
  if (code != 0)
    SendSaveFailed(written);
  else
    ++MadeFiles;
}

}  // namespace kivra
