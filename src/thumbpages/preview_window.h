// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview of the first thumb page: the page at its real size with its
// background or wallpaper, the titles with sample values, and for each of the
// first Rows x Cols files a frame where its thumbnail will stand with its
// name below. Only the frames are drawn; each file is opened only for its size.

#include <QDialog>
#include <QFont>
#include <QImage>
#include <string>
#include <vector>

#include "core/geometry.h"

class QLabel;
class QScrollArea;

namespace kivra {

class TProfileObject;

// One row of the process list as the preview needs it.
struct PreviewEntry {
  std::string fileName;  // the text of the File column
  std::string path;      // the full path of the listed file
};

struct PreviewFrame {
  TRect rect;           // the fitted outline
  std::string caption;  // the file name in lower case, drawn below
};

class TfrmPreview : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmPreview(QWidget* parent = nullptr);
  ~TfrmPreview() override;

  void SetList(const std::vector<PreviewEntry>* list) { list_ = list; }
  void SetProfile(const TProfileObject* profile) { profile_ = profile; }
  // Renders the page into the picture; called once before the window is shown.
  void Draw();

  // The font asked for: 8 points at 70 points per inch of the screen.
  static QFont PreviewFont();
  // The cell of each of count files, in list order, for text of the given height.
  static std::vector<TRect> CellRects(const TProfileObject& profile, int textHeight, int count);

  // What the last Draw made, for whoever wants to look.
  const QImage& Page() const { return page_; }
  const std::vector<PreviewFrame>& Frames() const { return frames_; }
  int TextHeight() const { return textHeight_; }

 private:
  void RestorePlacement();
  void SavePlacement();

  const std::vector<PreviewEntry>* list_ = nullptr;
  const TProfileObject* profile_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* picture_ = nullptr;
  QImage page_;
  std::vector<PreviewFrame> frames_;
  int textHeight_ = 0;
};

}  // namespace kivra
