// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program over a list holding every crafted file that once
// crashed, hung or exhausted it, beside a few photographs: each job, run
// through the window, gives each damaged file its row, makes the photographs
// and leaves the window and its list as they were.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "app/main_window.h"
#include "app/process_list.h"
#include "app_test_support.h"
#include "batch/batch_dialog.h"
#include "core/picture_loader.h"
#include "core/xml_ini_file.h"
#include "dialog_children.h"
#include "jobs/progress_window.h"
#include "scripted_message_ui.h"
#include "test_pictures.h"
#include "web/web_dialog.h"
#include "widgets/button_edit.h"
#include "widgets/labeled_combo_box.h"

namespace kivra {
namespace {

namespace fs = std::filesystem;

const char* const Photographs[] = {"photo-friends.jpg", "photo-seeding.jpg", "photo-sunset.jpg"};

class DamagedListTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    fs::create_directories(Path("pictures"));
    for (const auto& entry : fs::directory_iterator(KIVRA_PICTURE_REGRESSIONS)) {
      fs::copy_file(entry.path(), Path("pictures/" + entry.path().filename().string()));
      // Formats whose decoders hand the damage to the wall; the JPEG, AVIF
      // and icon inputs are pictures with a damaged part that stays out.
      const std::string extension = entry.path().extension().string();
      if (extension != ".jpg" && extension != ".avif" && extension != ".ico")
        walled_.push_back(entry.path().filename().string());
    }
    for (const char* photo : Photographs)
      fs::copy_file(std::string(KIVRA_TEST_PICTURES_DIR) + "/" + photo,
                    Path(std::string("pictures/") + photo));
  }

  QStringList AllPictures() const {
    QStringList paths;
    for (const auto& entry : fs::directory_iterator(Path("pictures")))
      paths << QString::fromStdString(entry.path().string());
    return paths;
  }

  // With KIVRA_SHOTS_DIR set, a picture of the window goes there under the name.
  static void Shoot(QWidget& window, const char* name) {
    if (const char* shots = std::getenv("KIVRA_SHOTS_DIR"))
      window.grab().save(QString::fromUtf8(shots) + "/" + name + ".png");
  }

  // Triggers the action and answers each modal window in front until it
  // returns; a progress window is closed once its job is done, and its
  // report rows are returned.
  QStringList RunJob(QAction* action, const char* shot,
                     const std::function<void(QWidget*)>& answer = {}) {
    QStringList rows;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* progress = qobject_cast<TfrmKvProgress*>(modal)) {
        if (progress->InProgress()) return;
        for (int i = 0; i < progress->lstReport->topLevelItemCount(); ++i)
          rows << progress->lstReport->topLevelItem(i)->text(0);
        Shoot(*progress, shot);
        progress->accept();
      } else if (modal && answer) {
        answer(modal);
      }
    });
    driver.start(10);
    action->trigger();
    driver.stop();
    return rows;
  }

  // The walled inputs that have a row of their own saying they were not loaded.
  std::set<std::string> Refused(const QStringList& rows) const {
    std::set<std::string> refused;
    for (const std::string& name : walled_)
      for (const QString& row : rows)
        if (row.startsWith("Could not") && row.contains(QString::fromStdString(name)))
          refused.insert(name);
    return refused;
  }

  std::vector<std::string> walled_;
  test::ScriptedMessageUi ui;
  test::ScriptedFileDialogs dialogs;
};

TEST_F(DamagedListTest, EveryJobThroughTheWindowSurvivesTheListAndMakesTheGoodPictures) {
  ASSERT_GE(walled_.size(), 18u);
  // Well below this machine's memory: the pictures that claim gigabytes are
  // refused on their header whatever machine the test runs on.
  OpenSettings()->WriteInteger("PictureLimits", "MaxMegabytes", 1024);
  TfrmKivraMain w;
  w.show();
  const QStringList pictures = AllPictures();
  w.AddDroppedFiles(pictures);
  const int listed = w.lstFiles->FileCount();
  EXPECT_GE(listed, int(std::size(Photographs)));

  const QStringList converted =
      RunJob(w.ActionBatchConvert, "progress-batch-convert", [&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmImageDirSaveDialog*>(modal);
        if (!dialog) return;
        test::ChildOf<TButtonEdit>(*dialog, "edtOutDir")
            ->setText(QString::fromStdString(Path("png")));
        auto* formats = test::ChildOf<TLabeledComboBox>(*dialog, "cmbOutFormat");
        formats->setCurrentIndex(formats->findData(FIF_PNG));
        static_cast<QDialog*>(dialog)->accept();
      });
  // Exactly what the wall gives no picture of: a file whose decode the helper
  // survives is converted (where the decoder's overrun of its own blocks goes
  // unseen, as under the address sanitizer's allocator).
  std::set<std::string> refused;
  for (const std::string& name : walled_)
    if (!LoadPicture(Path("pictures/" + name)).bitmap) refused.insert(name);
  EXPECT_GE(refused.size(), walled_.size() / 2);
  EXPECT_EQ(Refused(converted), refused);
  for (const char* photo : Photographs)
    EXPECT_TRUE(fs::exists(Path("png/" + fs::path(photo).stem().string() + ".png"))) << photo;

  dialogs.answers = {{true, {QString::fromStdString(Path("pages/sheet"))}, 4}};
  fs::create_directories(Path("pages"));
  const QStringList pages = RunJob(w.ActionKvSave, "progress-thumb-pages");
  EXPECT_EQ(Refused(pages), refused);
  EXPECT_TRUE(fs::exists(Path("pages/sheet-01.png")));

  ui.folders.push_back(Path("gallery"));
  bool made = false;
  const QStringList gallery =
      RunJob(w.ActionMakeWebGallery, "progress-gallery", [&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmWebCreation*>(modal);
        if (!dialog || made) return;
        made = true;
        // Pressed by its own event: the driver goes on answering the progress window.
        QTimer::singleShot(0, dialog, [dialog] {
          dialog->Make();
          dialog->reject();
        });
      });
  EXPECT_EQ(Refused(gallery), refused);
  for (const char* photo : Photographs)
    EXPECT_TRUE(fs::exists(Path(std::string("gallery/images/") + photo))) << photo;

  // The window lives on with its list as it was.
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.lstFiles->FileCount(), listed);
  Shoot(w, "main-window-after-the-jobs");
}

}  // namespace
}  // namespace kivra
