// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_dialog.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "batch/batch_command.h"
#include "batch/batch_request.h"
#include "batch/resize_thread.h"
#include "batch/rotate_thread.h"
#include "cli/batch_choices.h"
#include "cli/cli.h"
#include "core/file_helpers.h"
#include "core/image_drawing.h"
#include "core/image_formats.h"
#include "core/resample_filters.h"
#include "core/xml_ini_file.h"
#include "dialog_children.h"
#include "jobs/progress_window.h"
#include "scripted_message_ui.h"
#include "test_support.h"
#include "ui/help_system.h"
#include "widgets/button_edit.h"
#include "widgets/float_edit.h"
#include "widgets/labeled_combo_box.h"
#include "widgets/mac_gauge.h"
#include "widgets/sample_pictures.h"

namespace kivra {
namespace {

using Kind = test::ScriptedMessageUi::Kind;
// This is the settings section under which the dialog keeps its keys. The tests write to it
// directly to set up earlier choices before a dialog opens.
constexpr const char* Section = "frmImageDirSaveDialog";

class BatchDialogTest : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The copy lock points into this test's temporary folder and is cleared again in TearDown.
    SetCopyLockPath(Path("copy.lock"));
  }
  void TearDown() override {
    SetCopyLockPath("");
    TempDirTest::TearDown();
  }

  // A dialog opened for the operation as the main window opens it.
  std::unique_ptr<TfrmImageDirSaveDialog> Open(TBatchOperation operation) {
    auto dialog = std::make_unique<TfrmImageDirSaveDialog>();
    // The operation is set before LoadSettings because which keys are read depends on the pages
    // shown, as OnlyTheShownPagesKeysAreReadAndWritten checks.
    dialog->ShowOperation(operation);
    dialog->LoadSettings();
    return dialog;
  }
  // The dialog's stored choice of that output format.
  void StoreFormat(int id) {
    // The key holds the position of the format in ExportFormats, not its id. An id that is absent
    // from the list stores nothing, which leaves the first-use default in place.
    for (std::size_t i = 0; i < ExportFormats().size(); ++i)
      if (ExportFormats()[i].id == id) Store("cmbOutFormat", static_cast<int>(i));
  }
  void Store(const char* key, int value) {
    // The settings are opened anew for each value, so a dialog opened afterwards reads what was
    // written.
    auto settings = OpenSettings();
    settings->WriteInteger(Section, key, value);
  }
  // The output format BMP for the next batch dialog.
  void ChooseBmp() { StoreFormat(FormatBMP); }

  struct CommandRun {
    bool sawProgress = false;
    // This starts true, so a false result can only come from a progress window that was seen with
    // its file gauge hidden.
    bool fileGaugeShown = true;
  };
  // Two 20 x 10 PNGs whose pixels differ from each other.
  std::vector<std::string> WriteSources() {
    for (const char* name : {"a.png", "b.png"}) {
      FIBITMAP* dib = FreeImage_Allocate(20, 10, 24);
      for (unsigned y = 0; y < 10; ++y)
        for (unsigned x = 0; x < 20; ++x) {
          // The fields run blue, green, red. Blue grows by 12 per column up to 228 and green by 25
          // per row up to 225. Red is twice the first letter of the name, 194 for a.png and 196
          // for b.png, so the two files differ in every pixel.
          RGBQUAD colour{BYTE(12 * x), BYTE(25 * y), BYTE(name[0] * 2), 0};
          FreeImage_SetPixelColor(dib, x, y, &colour);
        }
      FreeImage_Save(FIF_PNG, dib, Path(name).c_str(), 0);
      FreeImage_Unload(dib);
    }
    return {Path("a.png"), Path("b.png")};
  }
  // Runs the batch command over the two sources into target, answering the
  // dialog and closing the progress window when the job is done.
  CommandRun RunWindowCommand(const std::string& target,
                              TBatchOperation operation = TBatchOperation::Convert) {
    const std::vector<std::string> sources = WriteSources();
    CommandRun run;
    QTimer driver;
    // The command runs its own modal loops, and this timer fires inside them to answer whichever
    // modal window is on top. It gives the batch dialog the target folder and accepts it; it notes
    // the progress window and closes it once its job has ended.
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<TfrmImageDirSaveDialog*>(modal)) {
        dialog->findChild<TButtonEdit*>("edtOutDir")->setText(QString::fromStdString(target));
        dialog->accept();
      } else if (auto* progress = qobject_cast<TfrmKvProgress*>(modal)) {
        run.sawProgress = true;
        // This is overwritten on every tick, so it holds the visibility of the gauge at the last
        // look before the window closed.
        run.fileGaugeShown = progress->prgFileProgress->isVisible();
        // While the job is still in progress the window stays open and later ticks keep polling.
        if (!progress->InProgress()) progress->accept();
      }
    });
    // The timer is started before the command, because the command's first modal window opens
    // inside RunBatchCommand and only a running timer can answer it.
    driver.start(10);
    // No parent window is passed; the two sources just written are the files to process.
    RunBatchCommand(nullptr, operation, sources);
    return run;
  }
  // The job that the command makes of the dialog's choices.
  static std::unique_ptr<TConvertThread> JobOf(const TfrmImageDirSaveDialog& dialog) {
    // An empty file list is enough here because only the job's settings are checked. Choices that
    // make no request give nullptr.
    const std::optional<TBatchRequest> request = MakeBatchRequest({}, dialog.Choices());
    return request ? MakeBatchJob(*request) : nullptr;
  }
  template <class T = QWidget>
  static T* Child(const QWidget& dialog, const QString& name) {
    return test::ChildOf<T>(dialog, name);
  }
  static QString Label(const QWidget& dialog, const char* name) {
    return Child<QLabel>(dialog, name)->text();
  }

  // This records the messages shown and the folder browses started during a test; folders pushed
  // into ui.folders answer the browses that follow.
  test::ScriptedMessageUi ui;
};

TEST_F(BatchDialogTest, FirstUseDefaults) {
  ASSERT_GT(ExportFormats().size(), 1u);
  auto rotate = Open(TBatchOperation::Rotate);
  EXPECT_EQ(rotate->windowTitle(), "Batch process");
  EXPECT_EQ(rotate->FormatCount(), static_cast<int>(ExportFormats().size()));
  auto* formats = Child<TLabeledComboBox>(*rotate, "cmbOutFormat");
  // With nothing stored, the first format of ExportFormats is chosen, quality starts at 80,
  // rotation at 0, and the output folder is empty.
  EXPECT_EQ(formats->currentIndex(), 0);
  const TExportFormat& first = ExportFormats()[0];
  // Each entry is the description followed by the extension as a file pattern, for example "PNG
  // (*.png)" for an extension png.
  EXPECT_EQ(formats->itemText(0).toStdString(),
            first.Description() + " (*." + first.Extension() + ")");
  EXPECT_EQ(rotate->OutputFormatId(), first.id);
  EXPECT_EQ(Child<QSlider>(*rotate, "trkQuality")->value(), 80);
  EXPECT_EQ(Label(*rotate, "lblQuality"), "80");
  // The slider counts tenths of a degree: 0 reads "0.0°", and 450 in later tests reads "45.0°".
  EXPECT_EQ(Child<QSlider>(*rotate, "trkRotation")->value(), 0);
  EXPECT_EQ(Label(*rotate, "lblRotation"), QString::fromUtf8("0.0\u00b0"));
  EXPECT_TRUE(Child<TButtonEdit>(*rotate, "edtOutDir")->text().isEmpty());

  auto flip = Open(TBatchOperation::Flip);
  EXPECT_TRUE(Child<QAbstractButton>(*flip, "RadioFlip0")->isChecked());

  auto resize = Open(TBatchOperation::Resize);
  EXPECT_TRUE(Child<QAbstractButton>(*resize, "RadioResize0")->isChecked());
  EXPECT_EQ(Child<TFloatEdit>(*resize, "edtResizeToPercentage")->ValueAsInteger(), 100);
  EXPECT_EQ(Child<TFloatEdit>(*resize, "edtResizeToXY")->ValueAsInteger(), 1024);
  auto* filters = Child<TLabeledComboBox>(*resize, "cmbResample");
  EXPECT_EQ(filters->count(), 6);
  // There are six filters, and the third one (index 2) is preselected and labelled from
  // ResampleFilterNames.
  EXPECT_EQ(filters->currentIndex(), 2);
  EXPECT_EQ(filters->currentText(), ResampleFilterNames[2]);
}

TEST_F(BatchDialogTest, OnlyTheFirstPageAndTheOperationsPageAreShown) {
  // Operations 1 to 3 are Rotate, Flip and Resize, in the order of names. Operation 0 has only the
  // properties page, while the others add their own page after it.
  for (int op = 0; op < 4; ++op) {
    auto dialog = Open(static_cast<TBatchOperation>(op));
    auto* pages = Child<QTabWidget>(*dialog, "PageControl");
    const char* names[] = {"tabProperties", "tabRotate", "tabFlip", "tabResize"};
    // Pages are taken out, not hidden: Ctrl+Tab visits only what is shown.
    ASSERT_EQ(pages->count(), op == 0 ? 1 : 2) << op;
    EXPECT_EQ(pages->widget(0)->objectName(), "tabProperties");
    if (op > 0) EXPECT_EQ(pages->widget(1)->objectName(), names[op]);
    // Ctrl+Tab moves from page 0 to the operation's page when there are two pages, and stays on
    // page 0 when there is only one.
    QTest::keyClick(pages, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), op == 0 ? 0 : 1) << op;
    // Each operation has its own help context, 300 plus its number, so Flip (2) gives 302, which
    // is the page HelpOpensThePageOfTheOperation expects.
    EXPECT_EQ(HelpContextOf(dialog.get()), 300 + op);
  }
}

TEST_F(BatchDialogTest, HelpOpensThePageOfTheOperation) {
  SetHelpFolder(KIVRA_HELP_DIR);
  QUrl opened;
  // The opener is replaced so that the click only records the page it asks for, and returning true
  // reports the page as opened.
  const HelpOpener previous = SetHelpOpener([&](const QUrl& page) {
    opened = page;
    return true;
  });
  auto dialog = Open(TBatchOperation::Flip);
  Child<QAbstractButton>(*dialog, "btnHelp")->click();
  // Both settings are restored right after the click, so later tests see the previous opener and
  // help folder whatever the checks below find.
  SetHelpOpener(previous);
  SetHelpFolder(QString());
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(opened.fileName(), HelpPageName(302));
}

TEST_F(BatchDialogTest, StoredValuesAreBroughtIntoTheirRanges) {
  // Every stored value lies outside its control's range and is clamped to the nearest end when
  // loaded. Rotation 5000 becomes 3600 (360.0°), quality 150 becomes 100, format 999 becomes the
  // last entry, and flip 3 becomes the second button. Resize -1 becomes the first button,
  // percentage 1 becomes 5, length 99999 becomes 16384, and filter 9 becomes index 5.
  Store("trkRotation", 5000);
  Store("trkQuality", 150);
  Store("cmbOutFormat", 999);
  Store("RadioFlip", 3);
  Store("RadioResize", -1);
  Store("edtResizeToPercentage", 1);
  Store("edtResizeToXY", 99999);
  Store("cmbResample", 9);
  auto rotate = Open(TBatchOperation::Rotate);
  EXPECT_EQ(Child<QSlider>(*rotate, "trkRotation")->value(), 3600);
  EXPECT_EQ(Label(*rotate, "lblRotation"), QString::fromUtf8("360.0\u00b0"));
  EXPECT_EQ(Child<QSlider>(*rotate, "trkQuality")->value(), 100);
  EXPECT_EQ(Child<TLabeledComboBox>(*rotate, "cmbOutFormat")->currentIndex(),
            rotate->FormatCount() - 1);
  auto flip = Open(TBatchOperation::Flip);
  EXPECT_TRUE(Child<QAbstractButton>(*flip, "RadioFlip1")->isChecked());
  auto resize = Open(TBatchOperation::Resize);
  EXPECT_TRUE(Child<QAbstractButton>(*resize, "RadioResize0")->isChecked());
  EXPECT_EQ(Child<TFloatEdit>(*resize, "edtResizeToPercentage")->ValueAsInteger(), 5);
  EXPECT_EQ(Child<TFloatEdit>(*resize, "edtResizeToXY")->ValueAsInteger(), 16384);
  EXPECT_EQ(Child<TLabeledComboBox>(*resize, "cmbResample")->currentIndex(), 5);
}

TEST_F(BatchDialogTest, OnlyTheShownPagesKeysAreReadAndWritten) {
  // These keys belong to pages that a Convert dialog does not show, so it must neither read nor
  // overwrite them.
  Store("trkRotation", 450);
  Store("RadioFlip", 1);
  Store("edtResizeToPercentage", 50);
  auto convert = Open(TBatchOperation::Convert);
  EXPECT_EQ(Child<QSlider>(*convert, "trkRotation")->value(), 0);  // not read
  Child<TButtonEdit>(*convert, "edtOutDir")->setText("/out");
  Child<QSlider>(*convert, "trkRotation")->setValue(-900);
  Child<QSlider>(*convert, "trkQuality")->setValue(33);
  convert->StoreSettings();
  {
    auto settings = OpenSettings();
    // The properties page's keys are written, including the untouched format index 0. Rotation
    // keeps 450 even though the slider was set to -900, and RadioResize stays absent, as the -7
    // fallback shows.
    EXPECT_EQ(settings->ReadString(Section, "edtOutDir", ""), "/out");
    EXPECT_EQ(settings->ReadInteger(Section, "trkQuality", 0), 33);
    EXPECT_EQ(settings->ReadInteger(Section, "cmbOutFormat", -1), 0);
    EXPECT_EQ(settings->ReadInteger(Section, "trkRotation", 0), 450);
    EXPECT_EQ(settings->ReadInteger(Section, "RadioFlip", 0), 1);
    EXPECT_EQ(settings->ReadInteger(Section, "edtResizeToPercentage", 0), 50);
    EXPECT_EQ(settings->ReadInteger(Section, "RadioResize", -7), -7);  // never written
  }

  auto rotate = Open(TBatchOperation::Rotate);
  // A Rotate dialog reads the rotation page and the properties page, so it gets 450 and the
  // quality 33 that the Convert dialog stored.
  EXPECT_EQ(Child<QSlider>(*rotate, "trkRotation")->value(), 450);
  EXPECT_EQ(Child<QSlider>(*rotate, "trkQuality")->value(), 33);
  Child<QSlider>(*rotate, "trkRotation")->setValue(-125);
  // The flip page is not shown in this dialog, so this change is not stored and RadioFlip stays 1.
  Child<QAbstractButton>(*rotate, "RadioFlip0")->setChecked(true);
  rotate->StoreSettings();
  auto settings = OpenSettings();
  EXPECT_EQ(settings->ReadInteger(Section, "trkRotation", 0), -125);
  EXPECT_EQ(settings->ReadInteger(Section, "RadioFlip", 0), 1);
}

TEST_F(BatchDialogTest, AcceptanceChecksAndMendsTheFolder) {
  // The name of this existing folder holds '?', which shows that an existing folder is kept as
  // typed while only new folders are mended.
  std::filesystem::create_directories(Path("has?mark"));
  const struct {
    const char* label;
    std::string typed;
    bool closes;
    std::string fieldAfter;  // empty: as typed
    const char* message;     // nullptr: none
  } cases[] = {
      {"empty", "", false, "", "Invalid Directory Specified"},
      {"blank", "   ", false, "", "Invalid Directory Specified"},
      {"existing folder kept as typed", Path("has?mark"), true, "", nullptr},
      {"new folder mended", Path("out\\new?dir*\"x\"|<a>!'"), true, Path("out/new_dir__x___a___"),
       "%s doesn't exist. It will be automatically created."},
      // Never a folder named "~": typed names are taken from the home folder.
      {"tilde", "~/rotated", true, Path("rotated"),
       "%s doesn't exist. It will be automatically created."},
      {"relative", "out/rotated", true, Path("out/rotated"),
       "%s doesn't exist. It will be automatically created."},
      {"existing, relative", "has?mark/", true, Path("has?mark"), nullptr},
  };
  // HOME is saved and pointed at the temporary folder so that "~" and relative names resolve
  // inside it; it is restored after the loop.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", dir_.c_str(), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh recorder is made for each case, so each case's messages are checked on their own.
    test::ScriptedMessageUi local;
    auto dialog = Open(TBatchOperation::Convert);
    dialog->show();
    auto* folder = Child<TButtonEdit>(*dialog, "edtOutDir");
    folder->setText(QString::fromStdString(c.typed));
    // accept runs the folder check; a refused folder keeps the dialog open without an Accepted
    // result.
    dialog->accept();
    EXPECT_EQ(dialog->isVisible(), !c.closes);
    EXPECT_EQ(dialog->result() == QDialog::Accepted, c.closes);
    // This is the expected field text: the mended name where a case gives one, else the typed one.
    // For the new-folder case "\\" became "/" and each of ? * " | < > ! ' became "_", which gives
    // "out/new_dir__x___a___".
    const std::string after = c.fieldAfter.empty() ? c.typed : c.fieldAfter;
    EXPECT_EQ(folder->text().toStdString(), after);
    if (!c.message) {
      EXPECT_TRUE(local.shown.empty());
    } else if (c.closes) {
      // A folder that is about to be created is announced once, as information, with its mended
      // path in place of %s.
      EXPECT_EQ(local.Texts(Kind::Information),
                std::vector<std::string>{FormatText(c.message, after.c_str())});
    } else {
      // A refused folder gives one error with the message text as it stands.
      EXPECT_EQ(local.Texts(Kind::Error), std::vector<std::string>{c.message});
    }
    if (c.closes) {
      // The accepted folder is handed on with one trailing "/", including for "has?mark/", which
      // the field shows without it.
      EXPECT_EQ(dialog->OutputFolder(), after + "/");
    }
  }
  setenv("HOME", home.c_str(), 1);
  // The tilde case must not have created a folder literally named "~" in the working directory.
  EXPECT_FALSE(std::filesystem::exists("~"));
  // Cancel closes whatever the field holds.
  auto dialog = Open(TBatchOperation::Convert);
  dialog->show();
  // reject skips the folder check, so the empty field does not keep the dialog open.
  dialog->reject();
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(BatchDialogTest, BrowseReplacesTheFolderOnlyWhenConfirmed) {
  auto dialog = Open(TBatchOperation::Convert);
  auto* folder = Child<TButtonEdit>(*dialog, "edtOutDir");
  folder->setText("/start/here");
  // With no folder queued, the browse counts as cancelled. It started from the field's text and
  // left that text unchanged.
  dialog->BrowseOutputFolder();  // cancelled
  EXPECT_EQ(folder->text(), "/start/here");
  EXPECT_EQ(ui.browseStarts, std::vector<std::string>{"/start/here"});
  ui.folders.push_back("/chosen");
  // The field's button starts a browse, which is now answered by the queued "/chosen".
  folder->ClickButton();
  EXPECT_EQ(folder->text(), "/chosen");
}

TEST_F(BatchDialogTest, MethodChoiceEnablesOneNumberField) {
  auto dialog = Open(TBatchOperation::Resize);
  auto* percentage = Child<TFloatEdit>(*dialog, "edtResizeToPercentage");
  auto* length = Child<TFloatEdit>(*dialog, "edtResizeToXY");
  // The first method, by percentage, is the default and enables only its own field; choosing the
  // second method swaps which field is enabled.
  EXPECT_TRUE(percentage->isEnabled());
  EXPECT_FALSE(length->isEnabled());
  Child<QAbstractButton>(*dialog, "RadioResize1")->click();
  EXPECT_FALSE(percentage->isEnabled());
  EXPECT_TRUE(length->isEnabled());
  // A disabled field takes the active button colour as its background.
  EXPECT_EQ(percentage->palette().color(QPalette::Disabled, QPalette::Base),
            percentage->palette().color(QPalette::Active, QPalette::Button));
  Store("RadioResize", 1);
  // A stored second method disables the percentage field as soon as the dialog opens, not only
  // after a click.
  auto again = Open(TBatchOperation::Resize);
  EXPECT_FALSE(Child<TFloatEdit>(*again, "edtResizeToPercentage")->isEnabled());
}

TEST_F(BatchDialogTest, PreviewsTurnAndFlipTheSample) {
  auto rotate = Open(TBatchOperation::Rotate);
  auto* turned = Child<QLabel>(*rotate, "ImageRotate");
  // The rotation preview starts at 128 x 128 and grows as it turns. At 45° its width is about 181,
  // and the bounds leave room for rounding.
  EXPECT_EQ(turned->size(), QSize(128, 128));
  Child<QSlider>(*rotate, "trkRotation")->setValue(450);
  EXPECT_EQ(Label(*rotate, "lblRotation"), QString::fromUtf8("45.0\u00b0"));
  EXPECT_GT(turned->width(), 178);  // 128 * sqrt(2)
  EXPECT_LE(turned->width(), 182);

  auto flip = Open(TBatchOperation::Flip);
  const QImage sample = BatchSamplePicture();
  auto after = [&] { return Child<QLabel>(*flip, "ImageFlip")->pixmap().toImage(); };
  // By default the top-left pixel of the preview is the sample's top-right pixel, a left-right
  // mirror. The second button gives the sample's bottom-left pixel instead, a top-bottom mirror.
  EXPECT_EQ(after().pixelColor(0, 0), sample.pixelColor(127, 0));
  Child<QAbstractButton>(*flip, "RadioFlip1")->click();
  EXPECT_EQ(after().pixelColor(0, 0), sample.pixelColor(0, 127));
}

// The angle is typed beside the slider, and each follows the other.
TEST_F(BatchDialogTest, TheAngleFieldAndTheSliderFollowEachOther) {
  Store("trkRotation", -125);
  auto rotate = Open(TBatchOperation::Rotate);
  auto* field = Child<QDoubleSpinBox>(*rotate, "edtAngle");
  auto* slider = Child<QSlider>(*rotate, "trkRotation");
  // The stored -125 tenths appear in the field as -12.5 degrees.
  EXPECT_DOUBLE_EQ(field->value(), -12.5);
  rotate->show();
  // The dialog is shown and the field focused so that the key clicks reach it; Return then commits
  // 90, which the slider holds as 900 tenths.
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, "90");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(slider->value(), 900);
  EXPECT_EQ(Child<QLabel>(*rotate, "lblRotation")->text(), QString::fromUtf8("90.0\u00b0"));
  // Choices reports the angle in degrees.
  EXPECT_DOUBLE_EQ(rotate->Choices().angle, 90.0);
  slider->setValue(-3600);
  EXPECT_DOUBLE_EQ(field->value(), -360.0);
  field->setValue(400);  // beyond the slider's range
  // 400 degrees would be 4000 tenths, so the slider stops at its end, 3600.
  EXPECT_EQ(slider->value(), 3600);
}

TEST_F(BatchDialogTest, JobTakesTheDialogsValues) {
  Store("trkRotation", -125);
  Store("trkQuality", 61);
  auto rotate = Open(TBatchOperation::Rotate);
  Child<TButtonEdit>(*rotate, "edtOutDir")->setText("/tmp/out");
  auto job = JobOf(*rotate);
  auto* rotateJob = dynamic_cast<TRotateThread*>(job.get());
  ASSERT_NE(rotateJob, nullptr);
  // The stored -125 becomes an Angle of -12.5, the folder gains a trailing "/", and with no stored
  // format the first entry of the list is used.
  EXPECT_DOUBLE_EQ(rotateJob->Angle, -12.5);
  EXPECT_EQ(job->OutputFolder, "/tmp/out/");
  EXPECT_EQ(job->JpegQuality, 61);
  EXPECT_EQ(job->OutputFormat, ExportFormats()[0].id);

  Store("cmbResample", 3);
  Store("RadioResize", 1);
  Store("edtResizeToXY", 300);
  auto resize = Open(TBatchOperation::Resize);
  auto job2 = JobOf(*resize);
  auto* resizeJob = dynamic_cast<TResizeThread*>(job2.get());
  ASSERT_NE(resizeJob, nullptr);
  // The stored index is turned into a filter by ResampleFilterForIndex rather than passed on as it
  // is. Mode 1 resizes the longest side, here to 300.
  EXPECT_EQ(resizeJob->ResampleFilter, ResampleFilterForIndex(3));
  EXPECT_EQ(resizeJob->ResizeMode, 1);
  EXPECT_EQ(resizeJob->TargetSize, 300);
}

TEST_F(BatchDialogTest, CommandRunsTheJobIntoANewFolderWithoutTheFileGauge) {
  // The target folder does not exist yet. The command creates it, writes one BMP per source, and
  // stores the folder given in the dialog.
  ChooseBmp();
  const std::string target = Path("made/here");
  const CommandRun run = RunWindowCommand(target);
  EXPECT_TRUE(run.sawProgress);
  // The progress window of a batch command keeps its per-file gauge hidden.
  EXPECT_FALSE(run.fileGaugeShown);
  EXPECT_TRUE(std::filesystem::exists(target + "/a.bmp"));
  EXPECT_TRUE(std::filesystem::exists(target + "/b.bmp"));
  EXPECT_EQ(OpenSettings()->ReadString(Section, "edtOutDir", ""), target);
  EXPECT_TRUE(ui.Texts(Kind::Error).empty());
}

// A settings file that cannot be written costs the remembered choices, not
// the user's batch: the failure is reported once and the job runs.
TEST_F(BatchDialogTest, CommandRunsTheJobWhenTheSettingsCannotBeSaved) {
  ChooseBmp();
  // Storing the format first makes the settings file exist, so that its permissions can be
  // narrowed to owner read only.
  const std::string settingsFile = OpenSettings()->FileName();
  std::filesystem::permissions(settingsFile, std::filesystem::perms::owner_read);
  const std::string target = Path("out");
  const CommandRun run = RunWindowCommand(target);
  EXPECT_TRUE(run.sawProgress);
  EXPECT_TRUE(std::filesystem::exists(target + "/a.bmp"));
  EXPECT_TRUE(std::filesystem::exists(target + "/b.bmp"));
  // There is exactly one error, and it names the settings file. The folder was not stored, so the
  // fallback "none" comes back.
  ASSERT_EQ(ui.Texts(Kind::Error).size(), 1u);
  EXPECT_NE(ui.Texts(Kind::Error)[0].find(settingsFile), std::string::npos);
  EXPECT_EQ(OpenSettings()->ReadString(Section, "edtOutDir", "none"), "none");
}

// The same choices in the dialog and on kivra-cli's command line.
struct SameChoices {
  const char* name;
  TBatchOperation operation;
  int formatId;
  std::vector<std::pair<const char*, int>> fields;  // the dialog's, by settings key
  std::vector<std::string> command;                 // "OUT" stands for the folder
};

class BatchSameChoicesTest : public BatchDialogTest,
                             public ::testing::WithParamInterface<SameChoices> {
 protected:
  // SetUp stores the case's format and dialog fields before each test, so any dialog opened in the
  // test reads them.
  void SetUp() override {
    BatchDialogTest::SetUp();
    StoreFormat(GetParam().formatId);
    for (const auto& [key, value] : GetParam().fields) Store(key, value);
  }
  std::vector<std::string> CommandArguments(const std::string& folder) const {
    // The command name is dropped and "OUT" is replaced by the folder. For example, the Rotate
    // case becomes -o <folder> -f png --angle -12.5.
    std::vector<std::string> args(GetParam().command.begin() + 1, GetParam().command.end());
    for (std::string& arg : args)
      if (arg == "OUT") arg = folder;
    return args;
  }
  TBatchChoices CommandLineChoices(const std::string& folder) const {
    // The arguments are parsed against all options of the named command and turned into the same
    // TBatchChoices that the dialog gives.
    const cli::Command& command = cli::Commands().at(GetParam().command[0]);
    return cli::BatchChoicesOf(GetParam().operation, cli::ParseArguments(cli::AllOptionsOf(command),
                                                                         CommandArguments(folder)));
  }
};

TEST_P(BatchSameChoicesTest, TheWindowAndTheCommandLineMakeOneRequest) {
  auto dialog = Open(GetParam().operation);
  Child<TButtonEdit>(*dialog, "edtOutDir")->setText(QString::fromStdString(Path("out")));
  const std::vector<std::string> files = {Path("a.png"), Path("b.png")};
  // Both sides get the same files and folder, so the requests compare equal only if every choice
  // matches.
  const auto fromWindow = MakeBatchRequest(files, dialog->Choices());
  const auto fromCommandLine = MakeBatchRequest(files, CommandLineChoices(Path("out")));
  ASSERT_TRUE(fromWindow);
  ASSERT_TRUE(fromCommandLine);
  EXPECT_EQ(*fromWindow, *fromCommandLine);
  // This also checks that the stored format index led back to the case's format id.
  EXPECT_EQ(fromWindow->choices.formatId, GetParam().formatId);
}

// What each front end writes, byte for byte.
TEST_P(BatchSameChoicesTest, TheWindowAndTheCommandLineWriteTheSameFiles) {
  // The window run goes first because it writes a.png and b.png, which the command line then reads
  // as well.
  ASSERT_TRUE(RunWindowCommand(Path("window"), GetParam().operation).sawProgress);
  std::vector<std::string> args = CommandArguments(Path("cli"));
  args.insert(args.end(), {Path("a.png"), Path("b.png")});
  // The command line gets the same sources, with the folder "cli" in place of "window".
  ASSERT_EQ(cli::RunCommand(GetParam().command[0], args), cli::ExitOk);
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::directory_iterator(Path("window")))
    made.push_back(entry.path().filename());
  std::sort(made.begin(), made.end());
  // The window run makes two files, and each is compared byte for byte with the command line's
  // file of the same name.
  ASSERT_EQ(made.size(), 2u);
  for (const std::string& name : made)
    EXPECT_EQ(test::ReadFileBytes(Path("window/" + name)), test::ReadFileBytes(Path("cli/" + name)))
        << name;
}

// Each case pairs dialog values with matching arguments. Rotation -125 tenths is --angle -12.5 and
// RadioFlip 1 is --vertical. RadioResize 0 and 1 are --percent and --longest, and cmbResample 4 is
// --filter 4. Convert gives no -f, so that case needs the command line to default to JPEG. Each
// resize case also stores the other method's value, which must not reach the request. Tests are
// named after each case's name.
INSTANTIATE_TEST_SUITE_P(
    Operations, BatchSameChoicesTest,
    ::testing::Values(
        SameChoices{"Convert",
                    TBatchOperation::Convert,
                    FormatJPEG,
                    {{"trkQuality", 61}},
                    {"convert", "-o", "OUT", "-q", "61"}},
        SameChoices{"Rotate",
                    TBatchOperation::Rotate,
                    FormatPNG,
                    {{"trkRotation", -125}},
                    {"rotate", "-o", "OUT", "-f", "png", "--angle", "-12.5"}},
        SameChoices{"Flip",
                    TBatchOperation::Flip,
                    FormatBMP,
                    {{"RadioFlip", 1}, {"trkQuality", 5}},
                    {"flip", "-o", "OUT", "-f", "bmp", "--vertical", "-q", "5"}},
        SameChoices{"ResizeByPercent",
                    TBatchOperation::Resize,
                    FormatTIFF,
                    {{"RadioResize", 0},
                     {"edtResizeToPercentage", 370},
                     {"cmbResample", 4},
                     {"edtResizeToXY", 64}},
                    {"resize", "-o", "OUT", "-f", "tif", "--percent", "370", "--filter", "4"}},
        SameChoices{"ResizeToLongestSide",
                    TBatchOperation::Resize,
                    FormatPNG,
                    {{"RadioResize", 1}, {"edtResizeToXY", 33}, {"edtResizeToPercentage", 50}},
                    {"resize", "-o", "OUT", "-f", "png", "--longest", "33"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kivra
