#pragma once
// The batch convert job: writes every picture of the list into one output
// folder, in one output format, under collision-free lower-case names. The
// rotate, flip and resize jobs derive from it and replace ProcessFile only.

#include <FreeImage.h>

#include <functional>
#include <string>

#include "core/fi_bitmap.h"
#include "jobs/kv_thread.h"

namespace kivra {

class TConvertThread : public TKvThread {
 public:
  TConvertThread();
  ~TConvertThread() override;

  // A missing trailing "/" is added.
  void SetOutputFolder(const std::string& folder);
  // 0..100; 0 selects the JPEG writer's default quality.
  void SetJpegQuality(int quality);

  std::string OutputFolder;
  int JpegQuality = 100;

 protected:
  void InitDefaults() override;
  void Run() override;

  // The output path for a source: never the name of an existing file.
  virtual std::string MakeTargetPath(const std::string& source);
  // Processes Files[index]; the convert operation.
  virtual void ProcessFile(int index);
  // Reduces the colour depth for OutputFormat and writes the file; the
  // caller keeps ownership of image.
  virtual void SaveImage(FIBITMAP* image, const std::string& target);

  // WM_JOB_PROCESSING for Files[index].
  void SendProgress(int index);

  // The per-file steps that the rotate, flip and resize jobs share: the
  // operation receives the 32-bit image and returns the image to save; an
  // empty result skips the file without a row.
  using ImageOperation = std::function<FiBitmap(FIBITMAP* image32)>;
  void TransformFile(int index, const ImageOperation& operation);

 private:
  // The pump and stop check, the source's format and its output path; false
  // when the file is to be skipped.
  bool PrepareFile(int index, int& format, std::string& target);
  void CopySource(int index, const std::string& target);
  void SaveIconPages(int index, const std::string& target);
};

}  // namespace kivra
