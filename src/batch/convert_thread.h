// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch convert job: writes every picture of the list into one output
// folder, in one output format, under collision-free lower-case names. The
// rotate, flip and resize jobs derive from it and replace ProcessFile only.

#include <FreeImage.h>

#include <functional>
#include <string>

#include "core/encoded_picture.h"
#include "core/fi_bitmap.h"
#include "core/free_names.h"
#include "core/geometry.h"
#include "jobs/kv_thread.h"
#include "jobs/source_picture.h"
#include "jobs/stamped_pipeline.h"

namespace kivra {

// JPEG and WebP quality; 0 is the writer's default.
inline constexpr int MinJpegQuality = 0;
inline constexpr int MaxJpegQuality = 100;
inline constexpr int DefaultBatchQuality = 80;

class TConvertThread : public TKvThread {
 public:
  TConvertThread();
  ~TConvertThread() override;

  // A missing trailing "/" is added.
  void SetOutputFolder(const std::string& folder);
  // 0..100; 0 selects the writer's default quality. WebP takes it too, and
  // is written lossless at 100.
  void SetJpegQuality(int quality);

  std::string OutputFolder;
  int JpegQuality = 100;

 protected:
  struct EncodedFile;
  // The files decoded and encoded ahead on the helpers, in list order.
  using EncodedFiles = TStampedPipeline<EncodedFile>;

  void InitDefaults() override;
  void Run() override;

  // The output path for a source: never the name of an existing file.
  virtual std::string MakeTargetPath(const std::string& source);
  // Processes Files[index]; the convert operation.
  virtual void ProcessFile(int index, EncodedFiles& encoded);
  // Reduces the colour depth for OutputFormat and writes the file, replacing
  // one of that name; the caller keeps ownership of image.
  virtual void SaveImage(FIBITMAP* image, const std::string& target);
  // Writes an output through write (0 or an errno) so that no existing file
  // is replaced: when the name is taken meanwhile, on the next free one,
  // which target then holds.
  int WriteClaimingName(const std::string& source, std::string& target,
                        const std::function<int(const std::string&)>& write);

  // WM_JOB_PROCESSING for Files[index].
  void SendProgress(int index);

  // What the rotate, flip and resize jobs do to every picture: apply receives
  // the upright 32-bit picture (24-bit where that writes the same bytes) and
  // its stored size and returns the picture to save (none skips the file
  // with an error row). finalSize, when set, lets the decoder deliver the picture
  // that much smaller.
  struct ImageOperation {
    FinalSizeOf finalSize;
    std::function<FiBitmap(FIBITMAP* image, TSize stored)> apply;
    // Each colour channel is worked on alone and alike, so a picture without
    // alpha comes out with the same colours from 24 bits as from 32.
    bool channelWise = false;
  };
  // Asked once when the job starts; the convert operation has no apply.
  virtual ImageOperation Operation() const { return {}; }
  // The per-file steps that the rotate, flip and resize jobs share.
  void TransformFile(int index, EncodedFiles& encoded);

 private:
  // The stop check, the source's format and its output path; false
  // when the file is to be skipped.
  bool PrepareFile(int index, int& format, std::string& target);
  bool CopiedAsStored(const std::string& source, int format) const;
  void CopySource(int index, const std::string& target, EncodedFiles& encoded);
  void SaveIconPages(int index, const std::string& target);
  // Decodes Files[index], applies the operation and encodes the result in
  // memory; runs ahead on the prefetch helpers and writes nothing.
  EncodedFile EncodeFile(std::size_t index) const;
  // Writes what EncodeFile made for Files[index], or reports why it cannot.
  void WriteEncodedFile(int index, const std::string& target, EncodedFiles& encoded);
  // The memory a helper needs for Files[index]: a whole decode for a source
  // that is only checked before it is copied.
  std::size_t EstimatedBytes(std::size_t index) const;
  // The picture that OutputFormat stores: a reduced copy made in converted,
  // or image itself; null when the reduction failed.
  FIBITMAP* OutputPicture(FIBITMAP* image, FiBitmap& converted) const;
  int SaveFlags() const;
  void SendSaveFailed(const std::string& target);

  ImageOperation operation_;
  TFreeNames targetNames_;  // the numbered series of each output name
};

}  // namespace kivra
