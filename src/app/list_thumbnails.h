// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process list's thumbnails on the GUI thread: the ones made lately,
// ready to paint, and the helpers that make the ones asked for.

#include <QCache>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

#include "jobs/thumbnail_maker.h"

namespace kivra {

class TListThumbnails : public QObject {
  Q_OBJECT
 public:
  // Thumbnails within a square of boxSize pixels on a screen of that pixel ratio.
  TListThumbnails(int boxSize, qreal pixelRatio, QObject* parent = nullptr);
  ~TListThumbnails() override;

  // The thumbnail of the path when it is ready, else a null icon.
  QIcon Find(const QString& path) const;
  // Asks for the paths, the most wanted first, that are neither ready nor
  // known to have none; every earlier wish not started yet is dropped.
  // Gives the paths asked for.
  QStringList Want(const QStringList& paths);

  // Thumbnails kept ready: a few screens of rows.
  static constexpr int KeptThumbnails = 600;

 signals:
  // A thumbnail came (or a picture proved to have none).
  void Arrived(const QString& path);

 private:
  void Take(const QString& path, const QImage& thumbnail);

  qreal pixelRatio_;
  mutable QCache<QString, QIcon> icons_{KeptThumbnails};
  QSet<QString> without_;
  // Last, so that its helpers are gone before anything they deliver to.
  std::unique_ptr<TThumbnailMaker> maker_;
};

}  // namespace kivra
