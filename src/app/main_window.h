// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the process list, the menus, the toolbar, the status bar
// and every command of the program. Its settings live in the section
// "frmKivraMain" of the settings file.

#include <QMainWindow>
#include <QSet>
#include <array>
#include <string>

#include "ui/looks.h"

class QActionGroup;
class QLabel;
class QMenu;
class QToolBar;

namespace kivra {

class TProcessList;

class TfrmKivraMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfrmKivraMain(QWidget* parent = nullptr);
  ~TfrmKivraMain() override;

  // Adds dropped paths: sorted and without duplicates (letter case aside),
  // folders and non-images left out; remembers the last path's folder.
  void AddDroppedFiles(const QStringList& paths);
  // Adds the files and folders named on kivra's command line: files as Add
  // files adds them, a folder its readable pictures in natural name order.
  void AddCommandLineFiles(const QStringList& paths);
  // Once the events in hand are handled, starts the command named by
  // kivra's option ("thumb-pages", "web-gallery", "batch-convert") on the
  // list, when the list allows it; nothing for an empty name.
  void StartCommandLater(const QString& command);
  // Shows the window above the others, restored when minimised.
  void BringToFront();
  // Status panels 0 and 1: the active profile's name and the list totals.
  void UpdateTotals();
  // Applies the enabling rule of every command.
  void UpdateActions();
  TLookAndFeel Look() const;

  TProcessList* lstFiles;
  QToolBar* tbMain;
  QLabel* pnlProfile;
  QLabel* pnlTotals;
  QLabel* pnlHint;

  QAction* ActionFile;
  QAction* ActionAddFiles;
  QAction* ActionKvSave;
  QAction* ActionMakeWebGallery;
  QAction* ActionBatch;
  QAction* ActionBatchConvert;
  QAction* ActionBatchRotate;
  QAction* ActionBatchFlip;
  QAction* ActionBatchResize;
  QAction* ActionExit;
  QAction* ActionRemoveItem;
  QAction* ActionClearAll;
  QAction* ActionViewStatusBar;
  QAction* ActionViewToolbar;
  QAction* ActionViewThumbnails;
  QAction* ActionPreview;
  QAction* ActionProfiles;
  QAction* ActionAbout;
  QAction* ActionExamples;
  QMenu* mnuLookAndFeel;
  std::array<QAction*, 4> mnuLooks{};
  QAction* mnuHelp;
  QAction* mnuWhatsThis;
  QAction* mnuTutorials;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  static bool AcceptAsCopy(QDropEvent* event);
  void ActionAddFilesExecute();
  void AddListFiles(const QStringList& files);
  void ActionKvSaveExecute();
  void MakeThumbPages();
  void ActionRemoveItemExecute();
  void ActionClearAllExecute();
  void ActionViewStatusBarExecute(bool checked);
  void ActionViewToolbarExecute(bool checked);
  void ActionViewThumbnailsExecute(bool checked);
  void ActionMakeWebGalleryExecute();
  // The four batch commands; the tag is the operation.
  void ActionBatchExecute(int tag);
  void ActionPreviewExecute();
  void ActionProfilesExecute();
  void ActionAboutExecute();
  void SelectLook(TLookAndFeel look);

  void CreateActions();
  void CreateMenus();
  void CreateToolbar();
  void CreateStatusBar();
  void RestoreSettings();
  void SaveSettings();
  void SetPanelText(QLabel* panel, const QString& text);

  QStringList openFilters_;
  QActionGroup* looks_ = nullptr;
  bool settingsSaved_ = false;
};

}  // namespace kivra
