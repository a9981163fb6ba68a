// SPDX-License-Identifier: GPL-3.0-or-later
// Make: the gallery job for the selected profile over the process list.
#include <QListWidget>
#include <filesystem>

#include "core/file_helpers.h"
#include "core/messages.h"
#include "core/ui_text.h"
#include "core/xml_ini_file.h"
#include "jobs/progress_window.h"
#include "texts/dialog_texts.h"
#include "texts/web_dialog_texts.h"
#include "web/earlier_gallery.h"
#include "web/web_dialog.h"
#include "web/web_gallery_thread.h"

namespace kivra {

void TfrmWebCreation::Make() {
  const int index = SelectedIndex();
  if (index < 0) {
    ShowError(UiTextUtf8(texts::DlgSelectToSet));
    lstProfiles_->setFocus();
    return;
  }
  std::string folder;
  try {
    folder = OpenSettings()->ReadString(SettingsSection, "btnMake", "");
  } catch (...) {
  }
  std::string chosen;
  if (!BrowseForFolder(UiTextUtf8(texts::WebSelectDirectory), folder, chosen)) return;
  try {
    auto settings = OpenSettings();
    settings->WriteString(SettingsSection, "btnMake", chosen);
    settings->UpdateFile();
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
  // The folder is used as chosen: names differ by case on this system.
  const std::string galleryFolder = AddTrailingBackslash(chosen);
  // A gallery made again would leave the earlier one's pictures and pages
  // beside the new ones; replacing it is the user's choice.
  const bool replace = HoldsEarlierGallery(galleryFolder);
  if (replace &&
      AskYesNo(FormatUiText(texts::WebReplaceGallery, chosen.c_str())) != DialogButton::Yes)
    return;

  TfrmKvProgress progress(this);
  std::vector<std::string> files = fileListSource_ ? fileListSource_() : std::vector<std::string>{};
  TWebGalleryThread job;
  job.SetWebProgressWindow(&progress);
  progress.SetJob(&job);
  job.SetGalleryFolder(galleryFolder);
  job.SetReplaceEarlierGallery(replace);
  progress.SetOutputFolder(galleryFolder);
  progress.SetGalleryPage(galleryFolder + FirstIndexPage);
  std::error_code ec;
  std::filesystem::create_directories(galleryFolder, ec);
  job.SetProfile(entries_[index]);
  job.SetFiles(std::move(files));
  progress.RunJob(job);
}

}  // namespace kivra
