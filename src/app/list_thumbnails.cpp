// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/list_thumbnails.h"

#include <QPixmap>
#include <cmath>
#include <vector>

#include "jobs/prefetch_options.h"

namespace kivra {

// Keeps the process list's thumbnails as icons on the GUI thread. Want drops paths that are
// already cached or known to have no picture, and passes the rest to the TThumbnailMaker. Its
// helper threads call the deliver lambda, which queues Take onto this object's thread. There a
// null image marks the path as having no thumbnail, and any other image becomes a cached icon at
// the screen's pixel ratio; Arrived is emitted in both cases.
TListThumbnails::TListThumbnails(int boxSize, qreal pixelRatio, QObject* parent)
    : QObject(parent), pixelRatio_(pixelRatio) {
  // The maker works in device pixels: a box of 50 at ratio 1.25 is 62.5, rounded up to 63.
  const int boxPixels = static_cast<int>(std::ceil(boxSize * pixelRatio));
  // Helpers deliver to the GUI thread; the maker is gone before this object.
  auto deliver = [this](const std::string& path, const QImage& thumbnail) {
    QMetaObject::invokeMethod(
        this, [this, path = QString::fromStdString(path), thumbnail] { Take(path, thumbnail); },
        Qt::QueuedConnection);
  };
  maker_ = std::make_unique<TThumbnailMaker>(TThumbnailCache(), boxPixels, deliver,
                                             ThumbnailThreadsForCores(AvailableCores()));
}

TListThumbnails::~TListThumbnails() = default;

QIcon TListThumbnails::Find(const QString& path) const {
  const QIcon* icon = icons_.object(path);
  return icon ? *icon : QIcon();
}

QStringList TListThumbnails::Want(const QStringList& paths) {
  QStringList asked;
  std::vector<std::string> wanted;
  for (const QString& path : paths) {
    if (icons_.contains(path) || without_.contains(path)) continue;
    asked << path;
    wanted.push_back(path.toStdString());
  }
  maker_->Want(wanted);
  return asked;
}

void TListThumbnails::Take(const QString& path, const QImage& thumbnail) {
  if (thumbnail.isNull()) {
    without_.insert(path);
  } else {
    QPixmap pixmap = QPixmap::fromImage(thumbnail);
    pixmap.setDevicePixelRatio(pixelRatio_);
    // A selected row shows its picture as it is, not tinted like an icon.
    auto* icon = new QIcon(pixmap);
    icon->addPixmap(pixmap, QIcon::Selected);
    icons_.insert(path, icon);
  }
  emit Arrived(path);
}

}  // namespace kivra
