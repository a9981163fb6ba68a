// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The resample filter list with a preview of the chosen filter on the
// built-in sample picture: the sample rescaled to 198 x 173 and shown two
// times enlarged, so the view holds the top-left quarter of the result.

#include <QImage>
#include <QWidget>

class QLabel;

namespace kivra {

class TLabeledComboBox;

class TTResampleFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int ResampledWidth = 198;
  static constexpr int ResampledHeight = 173;

  explicit TTResampleFrame(QWidget* parent = nullptr);

  // Puts the sample picture into the "Original" view.
  void SetOriginal(const QImage& sample);
  int FilterIndex() const;
  // Selects the filter and refreshes the preview.
  void SetFilterIndex(int index);
  // Rescales the sample with the chosen filter and repaints the "Resampled" view.
  void RefreshPreview();

  TLabeledComboBox* FilterList() const { return cmbResample_; }
  // The picture the "Resampled" view shows.
  const QImage& Resampled() const { return resampled_; }

 private:
  TLabeledComboBox* cmbResample_;
  QLabel* imgOriginal_;
  QLabel* imgResampled_;
  QImage sample_;
  QImage resampled_;
};

}  // namespace kivra
