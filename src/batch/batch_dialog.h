// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch options dialog shown before every batch job: the output folder,
// format and JPEG quality, plus the page of the chosen operation with live
// previews on a built-in sample picture. Every choice is kept in the settings.

#include <QDialog>
#include <array>
#include <string>

#include "batch/batch_request.h"
#include "core/fi_bitmap.h"

class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class QTabWidget;

namespace kivra {

class TButtonEdit;
class TFloatEdit;
class TLabeledComboBox;

class TfrmImageDirSaveDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmImageDirSaveDialog(QWidget* parent = nullptr);
  ~TfrmImageDirSaveDialog() override;

  // Hides every page but the first and shows the operation's page; sets the help context.
  void ShowOperation(TBatchOperation operation);
  TBatchOperation Operation() const { return operation_; }
  // Reads and writes the settings of the first page and of the shown page only.
  void LoadSettings();
  void StoreSettings();

  // Accepting checks the output folder first.
  void done(int result) override;
  void BrowseOutputFolder();

  // What the dialog's fields choose for the operation.
  TBatchChoices Choices() const;
  // The folder the job writes to, with its trailing "/".
  std::string OutputFolder() const;
  // The library format of the chosen output format item.
  int OutputFormatId() const;
  int FormatCount() const { return formatCount_; }

 private:
  void BuildPropertiesPage(QWidget* page);
  void BuildRotatePage(QWidget* page);
  void BuildFlipPage(QWidget* page);
  void BuildResizePage(QWidget* page);
  void MakeSampleImage();
  void UpdateRotation();
  void UpdateFlip();
  void ApplyResizeMethod();

  TBatchOperation operation_ = TBatchOperation::Convert;
  int formatCount_ = 0;
  FiBitmap sample_;

  QTabWidget* PageControl_ = nullptr;
  std::array<QWidget*, 4> pages_{};  // properties, rotate, flip, resize
  TButtonEdit* edtOutDir_ = nullptr;
  TLabeledComboBox* cmbOutFormat_ = nullptr;
  QSlider* trkQuality_ = nullptr;
  QLabel* lblQuality_ = nullptr;
  QLabel* ImageRotate_ = nullptr;
  QSlider* trkRotation_ = nullptr;
  QLabel* lblRotation_ = nullptr;
  QDoubleSpinBox* edtAngle_ = nullptr;  // the slider's angle, typed
  QLabel* ImageFlipOriginal_ = nullptr;
  QLabel* ImageFlip_ = nullptr;
  QButtonGroup* RadioFlip_ = nullptr;
  TFloatEdit* edtResizeToPercentage_ = nullptr;
  TFloatEdit* edtResizeToXY_ = nullptr;
  QButtonGroup* RadioResize_ = nullptr;
  TLabeledComboBox* cmbResample_ = nullptr;
  QWidget* btnHelp_ = nullptr;
};

}  // namespace kivra
