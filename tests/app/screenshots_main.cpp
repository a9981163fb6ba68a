// SPDX-License-Identifier: GPL-3.0-or-later
// Takes a picture of every window and dialog, each tab of its own, and of the
// main window in every look: scripts/screenshots runs it under a virtual
// display in each theme, language and scale.
//
//   kivra_screenshots OUTDIR PREFIX [--dark] [--font-scale F] PICTURE...
//
// --dark stands in for a dark desktop theme when the platform theme gave the
// program a light palette; --font-scale makes the desktop's font F times as large.

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPalette>
#include <cstdio>

#include "app/main_window.h"
#include "core/image_library.h"
#include "core/ui_text.h"
#include "profiles/profile_object.h"
#include "ui/looks.h"
#include "web/web_profiles.h"
#include "window_gallery.h"

namespace {

bool IsDark(const QPalette& palette) {
  return palette.color(QPalette::Window).lightnessF() <
         palette.color(QPalette::WindowText).lightnessF();
}

QPalette DarkDesktop() {
  QPalette palette(QColor("#353535"), QColor("#2d2d2d"));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, QColor("#eeeeee"));
  palette.setColor(QPalette::Base, QColor("#1e1e1e"));
  palette.setColor(QPalette::AlternateBase, QColor("#262626"));
  palette.setColor(QPalette::Highlight, QColor("#2a5fa8"));
  return palette;
}

void Save(QWidget& window, const QString& path) {
  if (!window.grab().save(path))
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  else
    std::printf("%s %dx%d\n", qPrintable(path), window.width(), window.height());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kivra::InstallTranslations();
  QStringList args = QApplication::arguments().mid(1);
  if (args.size() < 2) {
    std::fprintf(stderr,
                 "usage: kivra_screenshots OUTDIR PREFIX [--dark] [--font-scale F] PICTURE...\n");
    return 2;
  }
  const QDir out(args.takeFirst());
  const QString prefix = args.takeFirst();
  if (args.removeAll("--dark") && !IsDark(QApplication::palette())) {
    std::printf("the platform theme is light; using a dark palette of our own\n");
    QApplication::setPalette(DarkDesktop());
  }
  if (const int at = args.indexOf("--font-scale"); at >= 0 && at + 1 < args.size()) {
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * args[at + 1].toDouble());
    QApplication::setFont(font);
    args.remove(at, 2);
  }
  std::vector<std::string> pictures;
  for (const QString& arg : args) pictures.push_back(arg.toStdString());

  kivra::ImageLibraryScope library;
  kivra::EnsureProfilesFile();
  kivra::CreateDefaultWebProfiles();
  kivra::RememberNativeLook();
  kivra::ApplyLook(kivra::TLookAndFeel::Standard);

  for (const kivra::test::GalleryWindow& entry : kivra::test::Gallery(pictures)) {
    const std::unique_ptr<QWidget> window = entry.make();
    window->show();
    entry.whileShown(*window);
    QApplication::processEvents();
    kivra::test::ForEachTab(*window, [&](const QString& tab) {
      const QString name = tab.isEmpty() ? entry.name : entry.name + "-" + tab;
      Save(*window, out.filePath(prefix + "-" + name + ".png"));
    });
  }
  const std::pair<kivra::TLookAndFeel, const char*> looks[] = {
      {kivra::TLookAndFeel::Flat, "flat"},
      {kivra::TLookAndFeel::UltraFlat, "ultraflat"},
      {kivra::TLookAndFeel::Office11, "office11"}};
  for (const auto& [look, name] : looks) {
    for (const kivra::test::GalleryWindow& entry : kivra::test::Gallery(pictures)) {
      if (entry.name != "main" && entry.name != "batch-convert") continue;
      const std::unique_ptr<QWidget> window = entry.make();
      // After the main window has applied the look its settings keep.
      kivra::ApplyLook(look);
      window->show();
      QApplication::processEvents();
      Save(*window, out.filePath(QString("%1-look-%2-%3.png").arg(prefix, name, entry.name)));
    }
  }
  return 0;
}
