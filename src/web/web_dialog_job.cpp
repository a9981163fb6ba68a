// SPDX-License-Identifier: GPL-3.0-or-later
// Make: the gallery job for the selected profile over the process list.
#include <QListWidget>
#include <filesystem>

#include "core/messages.h"
#include "core/ui_text.h"
#include "core/xml_ini_file.h"
#include "jobs/progress_window.h"
#include "texts/dialog_texts.h"
#include "texts/web_dialog_texts.h"
#include "web/earlier_gallery.h"
#include "web/gallery_request.h"
#include "web/web_dialog.h"

namespace kivra {

namespace {

void RunGallery(QWidget* owner, const TGalleryRequest& request) {
  const std::unique_ptr<TWebGalleryThread> job = MakeGalleryJob(request);
  std::error_code ec;
  std::filesystem::create_directories(request.galleryFolder, ec);
  TfrmKvProgress progress(owner);
  progress.SetOutputFolder(request.galleryFolder);
  progress.SetGalleryPage(FirstIndexPageOf(request));
  progress.RunJob(*job);
}

}  // namespace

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
  std::vector<std::string> files = fileListSource_ ? fileListSource_() : std::vector<std::string>{};
  TGalleryRequest request = MakeGalleryRequest(std::move(files), entries_[index], chosen);
  // A gallery made again would leave the earlier one's pictures and pages
  // beside the new ones; replacing it is the user's choice.
  request.replaceEarlier = HoldsEarlierGallery(request.galleryFolder);
  if (request.replaceEarlier &&
      AskYesNo(FormatUiText(texts::WebReplaceGallery, chosen.c_str())) != DialogButton::Yes)
    return;
  RunGallery(this, request);
}

}  // namespace kivra
