// SPDX-License-Identifier: GPL-3.0-or-later
// What checking a picture before a byte copy costs: the whole check (the
// file read and walked to its end, a decode where the walk cannot tell),
// against the smallest decode and the full decode that could tell the same,
// in milliseconds per file; and how many files the walk left to a decode.
//   copy-check FILE...

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "core/image_formats.h"
#include "core/image_library.h"
#include "core/picture_loader.h"
#include "core/whole_picture.h"

namespace {

template <typename Work>
double Milliseconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: copy-check FILE...\n");
    return 2;
  }
  const kivra::ImageLibraryScope library;
  double check = 0, smallest = 0, full = 0;
  int files = 0, leftToDecode = 0, refused = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    const int format = kivra::ReadableImageFormat(path);
    if (format == kivra::FormatUnknown) continue;
    ++files;
    if (!kivra::RunsToItsEnd(FileBytes(path), format)) ++leftToDecode;
    check += Milliseconds([&] { refused += !kivra::CopyableAsStored(path, format); });
    smallest +=
        Milliseconds([&] { kivra::LoadPicture(path, kivra::WholenessCheckSize(), format); });
    full += Milliseconds([&] { kivra::LoadPicture(path, {}, format); });
  }
  if (files == 0) return 1;
  std::printf("%d files, %d left by the walk to a decode, %d refused\n", files, leftToDecode,
              refused);
  std::printf("ms per file: check %.2f, smallest decode %.2f, full decode %.2f\n", check / files,
              smallest / files, full / files);
  return 0;
}
