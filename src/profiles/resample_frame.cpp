// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles/resample_frame.h"

#include <FreeImage.h>

#include <QLabel>
#include <QPixmap>
#include <algorithm>

#include "core/fi_bitmap.h"
#include "core/image_drawing.h"
#include "core/resample_filters.h"
#include "core/resampler.h"
#include "core/ui_text.h"
#include "texts/profile_manager_texts.h"
#include "widgets/labeled_combo_box.h"

namespace kivra {

// Each child sits at fixed pixel coordinates. The minimum size of 482 x 278 comes from the
// Resampled view's right edge (276 + 198 = 474) and the Original view's bottom edge (76 + 194 =
// 270), each plus an 8 pixel margin.
TTResampleFrame::TTResampleFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("TTResampleFrame");
  cmbResample_ = new TLabeledComboBox(this);
  cmbResample_->setObjectName("cmbResample");
  cmbResample_->setGeometry(8, 24, 200, 24);
  cmbResample_->Binding()->SetText(UiText(texts::ResampleFilterLabel));
  // Items are added in the order of ResampleFilterNames, so a combo index is a position in that
  // list; RefreshPreview turns that position into a filter through ResampleFilterForIndex.
  for (const char* name : ResampleFilterNames) cmbResample_->addItem(UiText(name));
  // The signal is connected only after the items exist, so selecting the first added item triggers
  // no refresh. Until SetOriginal stores a sample, RefreshPreview returns at once anyway.
  connect(cmbResample_, &QComboBox::currentIndexChanged, this, [this] { RefreshPreview(); });

  auto* original = new QLabel(UiText(texts::ResampleOriginal), this);
  original->setGeometry(8, 58, 259, 16);
  imgOriginal_ = new QLabel(this);
  imgOriginal_->setObjectName("imgOriginal");
  imgOriginal_->setGeometry(8, 76, 259, 194);

  auto* resampled = new QLabel(UiText(texts::ResampleResampled), this);
  resampled->setGeometry(276, 58, ResampledWidth, 16);
  imgResampled_ = new QLabel(this);
  imgResampled_->setObjectName("imgResampled");
  imgResampled_->setGeometry(276, 76, ResampledWidth, ResampledHeight);
  imgResampled_->setFrameShape(QFrame::Box);
  setMinimumSize(482, 278);
}

// This only stores and shows the sample as 24-bit RGB. The Resampled view keeps its old picture
// until RefreshPreview or SetFilterIndex runs.
void TTResampleFrame::SetOriginal(const QImage& sample) {
  sample_ = sample.convertToFormat(QImage::Format_RGB888);
  imgOriginal_->setPixmap(QPixmap::fromImage(sample_));
  // The label takes the sample's own size in place of the 259 x 194 it was laid out with.
  imgOriginal_->resize(sample_.size());
}

// This is -1 while the combo box has no current item.
int TTResampleFrame::FilterIndex() const { return cmbResample_->currentIndex(); }

void TTResampleFrame::SetFilterIndex(int index) {
  // Selecting the index that is already current emits no change signal, so the preview is
  // refreshed here directly.
  if (cmbResample_->currentIndex() == index)
    RefreshPreview();
  else
    cmbResample_->setCurrentIndex(index);  // refreshes through the change signal
}

void TTResampleFrame::RefreshPreview() {
  if (sample_.isNull()) return;
  FiBitmap source(SurfaceToBitmap(sample_));
  if (!source) return;
  // currentIndex() is -1 while nothing is selected; the clamp to 0 then uses the first filter.
  FiBitmap scaled = Rescale(source.get(), ResampledWidth, ResampledHeight,
                            static_cast<FREE_IMAGE_FILTER>(
                                ResampleFilterForIndex(std::max(cmbResample_->currentIndex(), 0))));
  if (!scaled) return;
  // For a 198 x 173 result, the doubled picture is 396 x 346, and the copied 198 x 173 corner
  // shows source columns 0 to 98 and rows 0 to 86, with row 86 appearing once instead of twice.
  const QImage rescaled = BitmapToImage(scaled.get());
  // Twice the size, pixels repeated: the view shows the top-left quarter.
  resampled_ = rescaled
                   .scaled(rescaled.width() * 2, rescaled.height() * 2, Qt::IgnoreAspectRatio,
                           Qt::FastTransformation)
                   .copy(0, 0, rescaled.width(), rescaled.height());
  // The label is sized to the result before the pixmap is set, so the Box frame drawn in the label
  // follows the result's size.
  imgResampled_->resize(rescaled.size());
  imgResampled_->setPixmap(QPixmap::fromImage(resampled_));
}

}  // namespace kivra
