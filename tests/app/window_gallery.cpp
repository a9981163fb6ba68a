// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_gallery.h"

#include <QApplication>
#include <QTabWidget>

#include "app/main_window.h"
#include "app/process_list.h"
#include "batch/batch_dialog.h"
#include "core/ui_text.h"
#include "jobs/progress_window.h"
#include "profiles/profile_manager.h"
#include "profiles/profile_object.h"
#include "texts/web_texts.h"
#include "thumbpages/preview_window.h"
#include "web/web_dialog.h"
#include "widgets/about_dialog.h"

namespace kivra::test {

namespace {

// The preview keeps pointers to its list and profile; they live with it.
class GalleryPreview : public TfrmPreview {
 public:
  // The members are initialised before this body runs, so the pointers handed to SetList and
  // SetProfile are valid, and Draw comes only after both are set.
  explicit GalleryPreview(const std::vector<std::string>& pictures) {
    for (const std::string& path : pictures)
      list_.push_back({path.substr(path.find_last_of('/') + 1), path});
    SetList(&list_);
    SetProfile(&profile_);
    Draw();
  }

 private:
  std::vector<PreviewEntry> list_;
  TProfileObject profile_ = DefaultProfile();
};

GalleryWindow BatchWindow(const char* name, TBatchOperation operation) {
  // The operation is captured by value, so the maker stays valid after this call returns.
  return {name, [operation] {
            auto dialog = std::make_unique<TfrmImageDirSaveDialog>();
            dialog->ShowOperation(operation);
            dialog->LoadSettings();  // as the batch command opens it
            return std::unique_ptr<QWidget>(std::move(dialog));
          }};
}

// A job part way through: rows, gauges and a status line with descenders, as
// the gallery job words it in the user's language.
void ReportSomeProgress(QWidget& window) {
  // Valid only for windows made as TfrmKvProgress, which is what both progress entries in Gallery
  // pair this with.
  auto& progress = static_cast<TfrmKvProgress&>(window);
  progress.JobMessageReceived(JobMessage::WM_JOB_CREATE, 40, "/pictures/trip/jpg_page_1.jpg");
  progress.JobMessageReceived(JobMessage::WM_JOB_PROCESSING, 40, "/pictures/trip/gaps.png");
  progress.JobMessageReceived(JobMessage::WM_JOB_STATUS, 0, UiTextUtf8(texts::CopyingImagesStatus));
}

// A gallery job at its end: the summary row, Close, and what can be opened.
void ReportTheEnd(QWidget& window) {
  // Static, so the pointer passed to SetJob stays valid after this function returns; every call
  // writes the same two counts again.
  static TKvThread job;  // never run: it only carries the counts
  job.MadeFiles = 94;
  job.SkippedFiles = 2;
  auto& progress = static_cast<TfrmKvProgress&>(window);
  progress.SetJob(&job);
  // Twelve rows with the values 8, 16, up to 96.
  for (int i = 1; i <= 12; ++i)
    progress.JobMessageReceived(JobMessage::WM_JOB_PROCESSING, i * 8,
                                "/pictures/trip/photo-" + std::to_string(i) + ".jpg");
  progress.JobMessageReceived(JobMessage::WM_JOB_ERROR, 0,
                              FormatUiText(texts::GalleryImageNotSaved, "notes.jpg"));
  progress.JobMessageReceived(JobMessage::WM_JOB_DONE, 0, "");
}

}  // namespace

std::vector<GalleryWindow> Gallery(const std::vector<std::string>& pictures) {
  // Each maker that uses pictures captures its own copy of the list, so it can build windows after
  // this call has returned.
  return {
      {"main",
       [pictures] {
         auto main = std::make_unique<TfrmKivraMain>();
         main->lstFiles->AddFiles(pictures);
         main->UpdateTotals();
         return std::unique_ptr<QWidget>(std::move(main));
       }},
      {"progress", [] { return std::make_unique<TfrmKvProgress>(); }, ReportSomeProgress},
      {"progress-done",
       [] {
         auto progress = std::make_unique<TfrmKvProgress>();
         progress->SetOutputFolder("/pictures/trip-gallery/");
         progress->SetGalleryPage("/pictures/trip-gallery/index1.html");
         return std::unique_ptr<QWidget>(std::move(progress));
       },
       ReportTheEnd},
      BatchWindow("batch-convert", TBatchOperation::Convert),
      BatchWindow("batch-rotate", TBatchOperation::Rotate),
      BatchWindow("batch-flip", TBatchOperation::Flip),
      BatchWindow("batch-resize", TBatchOperation::Resize),
      {"web", [] { return std::make_unique<TfrmWebCreation>(); }},
      {"profiles", [] { return std::make_unique<TfrmProfileManager>(); }},
      {"preview", [pictures] { return std::make_unique<GalleryPreview>(pictures); }},
      {"about", [] { return std::make_unique<TfrmAbout>(); }},
  };
}

void ForEachTab(QWidget& window, const std::function<void(const QString& tab)>& visit) {
  const auto tabWidgets = window.findChildren<QTabWidget*>();
  // A window without tab widgets is still visited once, with an empty tab name.
  if (tabWidgets.isEmpty()) visit({});
  for (QTabWidget* tabs : tabWidgets) {
    for (int i = 0; i < tabs->count(); ++i) {
      // Each page is made current and events are processed before the visit, so the page is shown
      // and laid out when it is checked.
      tabs->setCurrentIndex(i);
      QApplication::processEvents();
      visit(tabs->widget(i)->objectName());
    }
  }
}

}  // namespace kivra::test
