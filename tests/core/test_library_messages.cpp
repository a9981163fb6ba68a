// SPDX-License-Identifier: GPL-3.0-or-later
// The image libraries' own messages reach our handler, or the debug category,
// and never the terminal.

#include "core/library_messages.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <QLoggingCategory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/fi_bitmap.h"
#include "test_pictures.h"

namespace kivra {
namespace {

using Message = std::pair<std::string, std::string>;

// Collects every (library, text) pair the handler receives; TearDown installs an empty handler, so
// later tests fall back to the debug category.
class LibraryMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLibraryMessageHandler([this](const std::string& library, const std::string& text) {
      got_.emplace_back(library, text);
    });
  }
  void TearDown() override { SetLibraryMessageHandler({}); }

  std::vector<Message> got_;
};

TEST_F(LibraryMessagesTest, EachLibraryReachesTheHandlerNotStderr) {
  testing::internal::CaptureStderr();
  // The handler gets the module name, a colon and the printf-formatted text, with 50000 shown as
  // 0xc350.
  TIFFWarning("TIFFReadDirectory", "Unknown field with tag %d (0x%x) encountered", 50000, 50000);
  TIFFError("TIFFFieldWithTag", "Internal error, unknown tag 0x%x", 0x829a);
  // FreeImage messages come prefixed with the name of the format that raised them.
  FreeImage_OutputMessageProc(FIF_TIFF, "Warning: %s", "odd strip");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(got_,
            (std::vector<Message>{
                {"libtiff", "TIFFReadDirectory: Unknown field with tag 50000 (0xc350) encountered"},
                {"libtiff", "TIFFFieldWithTag: Internal error, unknown tag 0x829a"},
                {"FreeImage", "TIFF: Warning: odd strip"},
            }));
}

// FreeImage's TIFF codec talks through the process's libtiff: reading a TIFF
// with EXIF makes it name every EXIF tag it does not know.
TEST_F(LibraryMessagesTest, ReadingATiffThroughFreeImageReachesTheHandler) {
  const std::string path = KIVRA_TEST_PICTURES_DIR "/orientation-6.tif";
  testing::internal::CaptureStderr();
  FiBitmap bitmap(FreeImage_Load(FIF_TIFF, path.c_str(), 0));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(bitmap);
  ASSERT_FALSE(got_.empty());
  EXPECT_EQ(got_.front().first, "libtiff");
  // rfind from position 0 tests for a prefix, since the tag number in the message depends on the
  // file.
  EXPECT_EQ(got_.front().second.rfind("TIFFFieldWithTag: Internal error, unknown tag", 0), 0u)
      << got_.front().second;
}

// Helper threads decode at once; the handler sees one message at a time.
TEST_F(LibraryMessagesTest, MessagesFromManyThreadsAreAllDelivered) {
  // 4 × 200 = 800 warnings; got_ has no lock of its own, so the exact count holds only if
  // deliveries never overlap.
  constexpr int Threads = 4, Each = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < Each; ++i) TIFFWarning("thread", "%d.%d", t, i);
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(got_.size(), std::size_t(Threads * Each));
}

// Globals, because qInstallMessageHandler takes a plain function pointer that cannot carry state.
QtMessageHandler previousQtHandler;
std::vector<std::string> categoryMessages;

// Keeps only debug messages of the kivra.images category, where library messages go when no
// handler is set.
void RecordCategory(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtDebugMsg && context.category == std::string("kivra.images"))
    categoryMessages.push_back(text.toStdString());
}

TEST(LibraryMessagesCategory, WithoutAHandlerTheDebugCategoryHasThemSwitchedOffByDefault) {
  previousQtHandler = qInstallMessageHandler(RecordCategory);
  testing::internal::CaptureStderr();
  // The category is off by default, so this warning must reach neither the recorder nor stderr.
  TIFFWarning("module", "off by default");
  QLoggingCategory::setFilterRules("kivra.images.debug=true");
  TIFFWarning("module", "switched on");
  // Empty rules bring back the default, so later tests see the category switched off again.
  QLoggingCategory::setFilterRules({});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  qInstallMessageHandler(previousQtHandler);
  EXPECT_EQ(categoryMessages, std::vector<std::string>{"libtiff: module: switched on"});
}

}  // namespace
}  // namespace kivra
