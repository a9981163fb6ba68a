// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <exception>
#include <map>

#include "app/command_line.h"
#include "app/command_line_files.h"
#include "app/process_list.h"
#include "batch/batch_command.h"
#include "core/file_helpers.h"
#include "core/folder_pictures.h"
#include "core/image_formats.h"
#include "core/messages.h"
#include "core/ui_text.h"
#include "core/xml_ini_file.h"
#include "jobs/progress_window.h"
#include "profiles/profile_manager.h"
#include "profiles/profile_object.h"
#include "texts/app_texts.h"
#include "thumbpages/preview_window.h"
#include "thumbpages/thumb_pages_request.h"
#include "ui/command_icons.h"
#include "ui/file_dialogs.h"
#include "ui/help_system.h"
#include "ui/text_fit.h"
#include "ui/whats_this_mode.h"
#include "ui/window_placement.h"
#include "version.h"
#include "web/web_dialog.h"
#include "widgets/about_dialog.h"

namespace kivra {

namespace {

// Runs the main window. The constructor builds the actions, menus, toolbar and status-bar panels,
// then restores the saved layout, so RestoreSettings must come after all of them exist. The file
// list's signals re-run UpdateActions, and each command that changes the list calls UpdateTotals
// afterwards. Files arrive from the open dialog, from drops or from the command line, and all of
// them end in lstFiles->AddFiles. The page, gallery, batch and preview commands take the list's
// JobFiles and show exceptions with ShowError. Settings live in one section of the settings store
// and are written once, on close or else in the destructor.
constexpr const char* Section = "frmKivraMain";
constexpr const char* KeyPlacement = "Placement";
constexpr const char* KeyColumns = "lstFiles";
constexpr const char* KeyBarManager = "BarManager";
constexpr const char* KeyStatusBar = "ActionViewStatusBar";
constexpr const char* KeyThumbnails = "ActionViewThumbnails";
constexpr const char* KeyLook = "LookAndFeelController";
// The add dialog's last folder and filter; dropped files also update the folder.
constexpr const char* KeyOpenFolder = "OpenDialog";
constexpr const char* KeyOpenIndex = "OpenDialog.Index";
constexpr const char* KeySaveFolder = "SaveDialog";
// The thumb-page format index is stored counting from 1, as the dialog gives it; MakeThumbPages
// subtracts 1 for the job.
constexpr const char* KeySaveIndex = "SaveDialog.ThumbIndex";
constexpr const char* KeySavePaper = "SaveDialog.PdfPaper";
constexpr int DefaultThumbIndex = 2;  // GIF
// Restored column widths are clamped to 0..4096, so a damaged record of 9000 gives 4096 and a
// negative one gives 0.
constexpr int MaxColumnWidth = 4096;

// The folder of the path, resolved against the current directory by QFileInfo and passed through
// AddTrailingBackslash; used as the start folder of the next dialog.
QString FolderOf(const QString& path) {
  return QString::fromStdString(AddTrailingBackslash(QFileInfo(path).absolutePath().toStdString()));
}

// Converts each path with toStdString (UTF-8) for the list and job code, keeping the order.
std::vector<std::string> ToStdPaths(const QStringList& paths) {
  std::vector<std::string> result;
  result.reserve(static_cast<std::size_t>(paths.size()));
  for (const QString& p : paths) result.push_back(p.toStdString());
  return result;
}

// Settings are a convenience: a store that cannot be opened gives the defaults.
std::unique_ptr<TXmlIniFile> TryOpenSettings() {
  // Any std::exception from OpenSettings becomes a null pointer; every caller checks for it and
  // falls back to defaults or skips the write.
  try {
    return OpenSettings();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The save dialog until it gives a path in an existing folder; false when
// the user cancels it.
bool ChooseThumbPagePath(QWidget* owner, const QString& start, int& index, int& paper,
                         QString& chosen) {
  // One filter per ThumbPageFormats entry, so the dialog's 1-based index is the table position
  // plus 1.
  QStringList filters;
  for (const ThumbPageFormat& format : ThumbPageFormats) filters << UiText(format.filter);
  // In the order of PdfPaper.
  const QStringList papers{UiText(texts::PaperPagePixels), UiText(texts::PaperA4),
                           UiText(texts::PaperLetter)};
  for (;;) {
    // The paper choice belongs to the entry at pdf's table index plus 1; index and paper are
    // updated in place, so a repeated dialog opens with the user's last choices.
    if (!FileDialogs().SaveFileOnPaper(owner, UiText(texts::SaveThumbPagesDialogTitle), start,
                                       filters, index, papers, ThumbPageFormatIndex("pdf") + 1,
                                       paper, chosen))
      return false;
    const QString folder = FolderOf(chosen);
    // A folder that does not exist, such as one typed by hand, brings a warning and the dialog
    // opens again; only cancelling leaves the loop without a path.
    if (QFileInfo(folder).isDir()) return true;
    ShowWarningFmt(texts::SaveFolderMissing, folder.toStdString().c_str());
  }
}

// Only local-file URLs count and remote ones are skipped; null data or data without URLs gives an
// empty list, which makes AcceptAsCopy refuse the drop.
QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
}

}  // namespace

TfrmKivraMain::TfrmKivraMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmKivraMain");
  setWindowTitle(QString::fromUtf8(build::ProductName));
  setWindowIcon(ApplicationIcon());
  // Default size; RestoreSettings below replaces it when it reads a complete placement record.
  resize(800, 520);
  SetHelpContext(this, HelpMainWindow);

  lstFiles = new TProcessList(this);
  SetHelpContext(lstFiles, HelpMainWindow);
  // Drops go to the window, which sorts and filters them.
  lstFiles->setAcceptDrops(false);
  // Item views take drops on their viewport as well as on the widget, so both are switched off for
  // drops to reach the window's handlers.
  lstFiles->viewport()->setAcceptDrops(false);
  setCentralWidget(lstFiles);

  // Order matters: the menus, toolbar and panels use the actions, and RestoreSettings sets the
  // checks and the toolbar state, so everything it touches must exist first.
  CreateActions();
  CreateMenus();
  CreateToolbar();
  CreateStatusBar();
  RestoreSettings();

  // Built once; every Add Files dialog reuses these Qt filters.
  openFilters_ = NameFiltersFromPairs(BuildOpenFilter().text);
  setAcceptDrops(true);

  connect(lstFiles, &TProcessList::ListChanged, this, &TfrmKivraMain::UpdateActions);
  connect(lstFiles, &QTreeWidget::itemSelectionChanged, this, &TfrmKivraMain::UpdateActions);
  connect(lstFiles, &TProcessList::DeleteRequested, this, &TfrmKivraMain::ActionRemoveItemExecute);
  // Fills the profile and totals panels and sets the commands for the empty list before the window
  // is shown.
  UpdateTotals();
  UpdateActions();
  FitTexts(this);
}

TfrmKivraMain::~TfrmKivraMain() {
  // closeEvent has already saved and set the flag, which prevents a second write; a window
  // destroyed without closing still saves here.
  if (!settingsSaved_) SaveSettings();
}

void TfrmKivraMain::CreateActions() {
  // Gives each action its object name, shortcut, optional help context, the hint as both status
  // tip and tooltip, and an icon by name. Adding it to the window keeps its shortcut active while
  // its menu or toolbar is hidden.
  auto make = [this](QAction*& action, const char* name, const QString& caption,
                     const QKeySequence& shortcut, int helpContext, const QString& hint,
                     const QString& icon = {}) {
    action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    if (helpContext) SetHelpContext(action, helpContext);
    if (!hint.isEmpty()) {
      action->setStatusTip(hint);
      action->setToolTip(hint);
    }
    if (!icon.isEmpty()) action->setIcon(CommandIcon(icon));
    addAction(action);
  };
  // ActionFile only supplies the File menu's caption; nothing connects to its triggered signal.
  make(ActionFile, "ActionFile", UiText(texts::FileCaption), {}, 0, {});
  make(ActionAddFiles, "ActionAddFiles", UiText(texts::AddFilesCaption), QKeySequence("Ctrl+O"),
       HelpAddFiles, UiText(texts::AddFilesHint), "add-files");
  make(ActionKvSave, "ActionKvSave", UiText(texts::KvSaveCaption), QKeySequence("Ctrl+S"),
       HelpMakeThumbPages, UiText(texts::KvSaveHint), "thumb-pages");
  make(ActionMakeWebGallery, "ActionMakeWebGallery", UiText(texts::MakeWebGalleryCaption),
       QKeySequence("Ctrl+K"), HelpMakeWebGallery, UiText(texts::MakeWebGalleryHint),
       "web-gallery");
  make(ActionBatch, "ActionBatch", UiText(texts::BatchCaption), {}, HelpBatch, {}, "batch");
  ActionBatch->setProperty("helpKeyword", texts::BatchHelpKeyword);
  make(ActionBatchConvert, "ActionBatchConvert", UiText(texts::BatchConvertCaption),
       QKeySequence("Ctrl+Alt+A"), HelpBatchConvert, {}, "batch-convert");
  make(ActionBatchRotate, "ActionBatchRotate", UiText(texts::BatchRotateCaption),
       QKeySequence("Ctrl+Alt+B"), HelpBatchRotate, UiText(texts::BatchRotateHint), "batch-rotate");
  make(ActionBatchFlip, "ActionBatchFlip", UiText(texts::BatchFlipCaption),
       QKeySequence("Ctrl+Alt+F"), HelpBatchFlip, UiText(texts::BatchFlipHint), "batch-flip");
  make(ActionBatchResize, "ActionBatchResize", UiText(texts::BatchResizeCaption),
       QKeySequence("Ctrl+Alt+Z"), HelpBatchResize, UiText(texts::BatchResizeHint), "batch-resize");
  ActionBatchResize->setProperty("helpKeyword", texts::BatchResizeHelpKeyword);
  // Tags 0 to 3, in this order, are cast straight to TBatchOperation in ActionBatchExecute, so
  // this order decides which operation each entry runs.
  for (int tag = 0;
       QAction * a : {ActionBatchConvert, ActionBatchRotate, ActionBatchFlip, ActionBatchResize})
    a->setData(tag++);
  make(ActionExit, "ActionExit", UiText(texts::ExitCaption), {}, 0, UiText(texts::ExitHint),
       "exit");
  make(ActionRemoveItem, "ActionRemoveItem", UiText(texts::RemoveItemCaption),
       QKeySequence("Ctrl+R"), HelpRemove, UiText(texts::RemoveItemHint), "remove");
  make(ActionClearAll, "ActionClearAll", UiText(texts::ClearAllCaption), QKeySequence("Ctrl+D"),
       HelpClearAll, UiText(texts::ClearAllHint), "clear-all");
  make(ActionViewStatusBar, "ActionViewStatusBar", UiText(texts::ViewStatusBarCaption),
       QKeySequence("Ctrl+Shift+S"), HelpStatusBar, UiText(texts::ViewStatusBarHint));
  make(ActionViewToolbar, "ActionViewToolbar", UiText(texts::ViewToolbarCaption),
       QKeySequence("Ctrl+Shift+T"), HelpToolbar, UiText(texts::ViewToolbarHint));
  make(ActionViewThumbnails, "ActionViewThumbnails", UiText(texts::ViewThumbnailsCaption),
       QKeySequence("Ctrl+Shift+H"), HelpThumbnails, UiText(texts::ViewThumbnailsHint));
  // These three toggle, and triggered(bool) carries the new checked state to their Execute slots.
  ActionViewStatusBar->setCheckable(true);
  ActionViewToolbar->setCheckable(true);
  ActionViewThumbnails->setCheckable(true);
  make(ActionPreview, "ActionPreview", UiText(texts::PreviewCaption), QKeySequence("Ctrl+Alt+P"),
       HelpPreview, UiText(texts::PreviewHint), "preview");
  make(ActionProfiles, "ActionProfiles", UiText(texts::ProfilesCaption), QKeySequence("Ctrl+6"),
       HelpProfiles, UiText(texts::ProfilesHint), "profiles");
  make(ActionAbout, "ActionAbout", UiText(texts::AboutCaption), {}, 0, UiText(texts::AboutHint),
       "about");
  make(ActionExamples, "ActionExamples", UiText(texts::ExamplesCaption), {}, HelpExamples,
       UiText(texts::ExamplesHint));
  // F1 needs no shortcut here: it opens the help of whatever has the focus.
  make(mnuHelp, "mnuHelp", UiText(texts::HelpCaption), {}, HelpMainWindow, UiText(texts::HelpHint),
       "help");
  make(mnuWhatsThis, "mnuWhatsThis", UiText(texts::WhatsThisCaption), {}, 0,
       UiText(texts::WhatsThisHint), "whats-this");
  make(mnuTutorials, "mnuTutorials", UiText(texts::TutorialsCaption), {}, HelpTutorials,
       UiText(texts::TutorialsHint));

  // Entry i is look number i: the triggered handler below and Look() both cast the index straight
  // to TLookAndFeel.
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
  } looks[] = {
      {"mnuLookFlat", texts::LookFlatCaption, texts::LookFlatHint},
      {"mnuLookStandard", texts::LookStandardCaption, texts::LookStandardHint},
      {"mnuLookUltraFlat", texts::LookUltraFlatCaption, texts::LookUltraFlatHint},
      {"mnuLookOffice11", texts::LookOffice11Caption, texts::LookOffice11Hint},
  };
  looks_ = new QActionGroup(this);
  // Exclusive, so checking one look unchecks the others and Look() finds at most one checked.
  looks_->setExclusive(true);
  for (int i = 0; i < 4; ++i) {
    make(mnuLooks[i], looks[i].name, UiText(looks[i].caption), {}, HelpLookAndFeel,
         UiText(looks[i].hint));
    mnuLooks[i]->setCheckable(true);
    looks_->addAction(mnuLooks[i]);
    connect(mnuLooks[i], &QAction::triggered, this,
            [this, i] { SelectLook(static_cast<TLookAndFeel>(i)); });
  }

  connect(ActionAddFiles, &QAction::triggered, this, &TfrmKivraMain::ActionAddFilesExecute);
  connect(ActionKvSave, &QAction::triggered, this, &TfrmKivraMain::ActionKvSaveExecute);
  // Exit closes the window through closeEvent, so the settings are saved as on any other close.
  connect(ActionExit, &QAction::triggered, this, &QWidget::close);
  connect(ActionRemoveItem, &QAction::triggered, this, &TfrmKivraMain::ActionRemoveItemExecute);
  connect(ActionClearAll, &QAction::triggered, this, &TfrmKivraMain::ActionClearAllExecute);
  connect(ActionViewStatusBar, &QAction::triggered, this,
          &TfrmKivraMain::ActionViewStatusBarExecute);
  connect(ActionViewToolbar, &QAction::triggered, this, &TfrmKivraMain::ActionViewToolbarExecute);
  connect(ActionViewThumbnails, &QAction::triggered, this,
          &TfrmKivraMain::ActionViewThumbnailsExecute);
  connect(ActionExamples, &QAction::triggered, this, [] { ShowHelpContext(HelpExamples); });
  connect(mnuHelp, &QAction::triggered, this, [] { ShowHelpContext(HelpMainWindow); });
  connect(mnuTutorials, &QAction::triggered, this, [] { ShowHelpContext(HelpTutorials); });
  connect(mnuWhatsThis, &QAction::triggered, this, [] { TWhatsThisMode::Instance().Start(); });

  connect(ActionMakeWebGallery, &QAction::triggered, this,
          &TfrmKivraMain::ActionMakeWebGalleryExecute);
  // Each lambda captures its own action and reads the tag when triggered, so all four share one
  // slot.
  for (QAction* a : {ActionBatchConvert, ActionBatchRotate, ActionBatchFlip, ActionBatchResize})
    connect(a, &QAction::triggered, this, [this, a] { ActionBatchExecute(a->data().toInt()); });
  connect(ActionPreview, &QAction::triggered, this, &TfrmKivraMain::ActionPreviewExecute);
  connect(ActionProfiles, &QAction::triggered, this, &TfrmKivraMain::ActionProfilesExecute);
  connect(ActionAbout, &QAction::triggered, this, &TfrmKivraMain::ActionAboutExecute);
}

void TfrmKivraMain::CreateMenus() {
  QMenu* file = menuBar()->addMenu(ActionFile->text());
  file->setObjectName("mnuFile");
  file->addAction(ActionAddFiles);
  file->addSeparator();
  file->addAction(ActionKvSave);
  file->addAction(ActionMakeWebGallery);
  file->addSeparator();
  // The batch submenu hangs off ActionBatch, so the same action opens it from the File menu and
  // from the toolbar.
  auto* batch = new QMenu(ActionBatch->text(), this);
  batch->setObjectName("mnuBatch");
  batch->addActions({ActionBatchConvert, ActionBatchRotate, ActionBatchFlip, ActionBatchResize});
  ActionBatch->setMenu(batch);
  file->addAction(ActionBatch);
  file->addSeparator();
  file->addAction(ActionExit);

  QMenu* view = menuBar()->addMenu(UiText(texts::ViewMenuCaption));
  view->setObjectName("mnuView");
  view->addAction(ActionViewStatusBar);
  view->addAction(ActionViewToolbar);
  view->addAction(ActionViewThumbnails);
  view->addSeparator();
  mnuLookAndFeel = view->addMenu(UiText(texts::LookAndFeelCaption));
  mnuLookAndFeel->setObjectName("mnuLookAndFeel");
  SetHelpContext(mnuLookAndFeel, HelpLookAndFeel);
  // The submenu and the action that opens it each carry the help context.
  SetHelpContext(mnuLookAndFeel->menuAction(), HelpLookAndFeel);
  mnuLookAndFeel->addActions(looks_->actions());
  view->addSeparator();
  view->addAction(ActionPreview);

  QMenu* edit = menuBar()->addMenu(UiText(texts::EditMenuCaption));
  edit->setObjectName("mnuEdit");
  edit->addAction(ActionRemoveItem);
  edit->addAction(ActionClearAll);

  QMenu* options = menuBar()->addMenu(UiText(texts::OptionsMenuCaption));
  options->setObjectName("mnuOptions");
  options->addAction(ActionProfiles);

  QMenu* help = menuBar()->addMenu(UiText(texts::HelpMenuCaption));
  help->setObjectName("mnuHelpMenu");
  help->addAction(mnuHelp);
  help->addAction(mnuWhatsThis);
  help->addAction(ActionExamples);
  help->addAction(mnuTutorials);
  help->addSeparator();
  help->addAction(ActionAbout);
}

void TfrmKivraMain::CreateToolbar() {
  tbMain = addToolBar("Toolbar");
  tbMain->setObjectName("tbMain");
  tbMain->setIconSize(QSize(48, 48));
  tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
  tbMain->addAction(ActionAddFiles);
  tbMain->addAction(ActionKvSave);
  tbMain->addAction(ActionMakeWebGallery);
  tbMain->addAction(ActionBatch);
  // InstantPopup opens the batch menu on a plain click, because ActionBatch has no handler of its
  // own.
  if (auto* button = qobject_cast<QToolButton*>(tbMain->widgetForAction(ActionBatch)))
    button->setPopupMode(QToolButton::InstantPopup);
  tbMain->addSeparator();
  tbMain->addAction(ActionRemoveItem);
  tbMain->addAction(ActionClearAll);
  tbMain->addSeparator();
  tbMain->addAction(ActionProfiles);
  tbMain->addSeparator();
  tbMain->addAction(ActionPreview);
  tbMain->addAction(mnuWhatsThis);
  tbMain->addSeparator();
  tbMain->addAction(mnuHelp);
  // Keeps the View toggle in step when the toolbar is shown or hidden by other means, such as
  // restoreState or the toolbar's own context menu.
  connect(tbMain, &QToolBar::visibilityChanged, ActionViewToolbar, &QAction::setChecked);
}

void TfrmKivraMain::CreateStatusBar() {
  auto panel = [this](const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setContentsMargins(2, 0, 2, 0);
    return label;
  };
  pnlProfile = panel("pnlProfile");
  pnlTotals = panel("pnlTotals");
  pnlHint = panel("pnlHint");
  statusBar()->setObjectName("StatusBar");
  statusBar()->addWidget(pnlProfile);
  statusBar()->addWidget(pnlTotals);
  // Only the hint panel stretches; SetPanelText gives the other two fixed widths.
  statusBar()->addWidget(pnlHint, 1);
}

bool TfrmKivraMain::event(QEvent* e) {
  // Hints go to the third panel instead of covering the whole status bar.
  if (e->type() == QEvent::StatusTip) {
    pnlHint->setText(static_cast<QStatusTipEvent*>(e)->tip());
    // Returning true consumes the tip, so QMainWindow does not also show it over the status bar's
    // panels.
    return true;
  }
  return QMainWindow::event(e);
}

// The width is the text's pixel advance plus 10, two frame widths and both margins: text 80 pixels
// wide with a 1-pixel frame and the margins of 2 set in CreateStatusBar gives 80 + 10 + 2 + 4 =
// 96.
void TfrmKivraMain::SetPanelText(QLabel* panel, const QString& text) {
  panel->setText(text);
  panel->setFixedWidth(panel->fontMetrics().horizontalAdvance(text) + 10 + 2 * panel->frameWidth() +
                       panel->contentsMargins().left() + panel->contentsMargins().right());
}

void TfrmKivraMain::UpdateTotals() {
  std::string profile;
  try {
    profile = ActiveProfileName();
  } catch (const std::exception&) {
    // A profiles file that does not parse is reported by the commands that need it.
  }
  // After a parse failure the name stays empty and the panel shrinks to its padding.
  SetPanelText(pnlProfile, QString::fromStdString(profile));
  SetPanelText(pnlTotals, QString::fromStdString(lstFiles->TotalsText()));
}

void TfrmKivraMain::UpdateActions() {
  // The nine list commands need at least one file, Remove needs a selection, and every other
  // command listed stays enabled.
  const bool filled = lstFiles->FileCount() > 0;
  const bool selected = !lstFiles->selectedItems().isEmpty();
  auto enable = [](QAction* action, bool rule) { action->setEnabled(rule); };
  for (QAction* a :
       {ActionKvSave, ActionMakeWebGallery, ActionBatch, ActionBatchConvert, ActionBatchRotate,
        ActionBatchFlip, ActionBatchResize, ActionPreview, ActionClearAll})
    enable(a, filled);
  enable(ActionRemoveItem, selected);
  for (QAction* a : {ActionFile, ActionAddFiles, ActionExit, ActionViewStatusBar, ActionViewToolbar,
                     ActionViewThumbnails, ActionProfiles, ActionAbout, ActionExamples})
    enable(a, true);
}

TLookAndFeel TfrmKivraMain::Look() const {
  // Standard is the fallback when no look is checked.
  for (int i = 0; i < 4; ++i)
    if (mnuLooks[i]->isChecked()) return static_cast<TLookAndFeel>(i);
  return TLookAndFeel::Standard;
}

void TfrmKivraMain::SelectLook(TLookAndFeel look) {
  // look must be 0..3, the mnuLooks index; RestoreSettings runs the stored integer through
  // LookFromNumber first.
  mnuLooks[static_cast<int>(look)]->setChecked(true);
  ApplyLook(look);
}

void TfrmKivraMain::ActionViewStatusBarExecute(bool checked) { statusBar()->setVisible(checked); }

void TfrmKivraMain::ActionViewToolbarExecute(bool checked) { tbMain->setVisible(checked); }

void TfrmKivraMain::ActionViewThumbnailsExecute(bool checked) { lstFiles->SetThumbnails(checked); }

void TfrmKivraMain::RestoreSettings() {
  auto ini = TryOpenSettings();
  bool statusBarShown = true;
  bool thumbnailsShown = false;
  int look = static_cast<int>(TLookAndFeel::Standard);
  if (ini) {
    TWindowPlacement placement;
    // Only a read of the full struct size is applied; a shorter or missing record leaves the
    // default size.
    if (ini->ReadRecord(Section, KeyPlacement, sizeof placement, &placement) == sizeof placement)
      ApplyPlacement(*this, placement);

    // Five 32-bit widths, one per column, read as one record and clamped one by one.
    std::int32_t widths[5];
    if (ini->ReadRecord(Section, KeyColumns, sizeof widths, widths) == sizeof widths)
      for (int c = 0; c < 5; ++c)
        lstFiles->setColumnWidth(c, std::clamp<std::int32_t>(widths[c], 0, MaxColumnWidth));

    std::vector<std::uint8_t> layout;
    // restoreState gets the saved toolbar layout only when at least one byte was read.
    if (ini->ReadBinaryStream(Section, KeyBarManager, layout) >= 1)
      restoreState(QByteArray(reinterpret_cast<const char*>(layout.data()),
                              static_cast<qsizetype>(layout.size())));

    statusBarShown = ini->ReadBool(Section, KeyStatusBar, true);
    thumbnailsShown = ini->ReadBool(Section, KeyThumbnails, false);
    look = ini->ReadInteger(Section, KeyLook, look);
  }
  ActionViewStatusBar->setChecked(statusBarShown);
  statusBar()->setVisible(statusBarShown);
  // The toolbar has no key of its own; its visibility comes from restoreState, so the check is
  // read back from the toolbar.
  ActionViewToolbar->setChecked(!tbMain->isHidden());
  ActionViewThumbnails->setChecked(thumbnailsShown);
  // Applied even without a store, so the list and the View menu start in agreement.
  lstFiles->SetThumbnails(thumbnailsShown);
  SelectLook(LookFromNumber(look));
}

void TfrmKivraMain::SaveSettings() {
  // Set before anything can fail, so the destructor does not try again even when the store cannot
  // be opened.
  settingsSaved_ = true;
  auto ini = TryOpenSettings();
  if (!ini) return;
  const TWindowPlacement placement = PlacementOf(*this);
  ini->WriteRecord(Section, KeyPlacement, sizeof placement, &placement);
  std::int32_t widths[5];
  for (int c = 0; c < 5; ++c) widths[c] = lstFiles->PlainColumnWidth(c);
  ini->WriteRecord(Section, KeyColumns, sizeof widths, widths);
  const QByteArray layout = saveState();
  ini->DeleteKey(Section, KeyBarManager);
  ini->WriteBinaryStream(Section, KeyBarManager,
                         std::vector<std::uint8_t>(layout.begin(), layout.end()));
  ini->WriteBool(Section, KeyStatusBar, ActionViewStatusBar->isChecked());
  ini->WriteBool(Section, KeyThumbnails, ActionViewThumbnails->isChecked());
  ini->WriteInteger(Section, KeyLook, static_cast<int>(Look()));
  try {
    // The writes above stay in memory until UpdateFile; a failure there is shown as an error and
    // the close goes on.
    ini->UpdateFile();
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
}

void TfrmKivraMain::closeEvent(QCloseEvent* event) {
  // Saves while the window still exists, so placement and layout come from the live window; the
  // destructor then skips its save.
  SaveSettings();
  event->accept();
}

void TfrmKivraMain::ActionAddFilesExecute() {
  auto ini = TryOpenSettings();
  int index = ini ? ini->ReadInteger(Section, KeyOpenIndex, 0) : 0;
  const QString start =
      ini ? QString::fromStdString(ini->ReadString(Section, KeyOpenFolder, "")) : QString();
  QStringList files;
  if (!FileDialogs().OpenFiles(this, UiText(texts::AddFilesDialogTitle), start, openFilters_, index,
                               files))
    return;
  if (ini) {
    // The folder of the first chosen file and the chosen filter become the next dialog's starting
    // point.
    ini->WriteString(Section, KeyOpenFolder, FolderOf(files.first()).toStdString());
    ini->WriteInteger(Section, KeyOpenIndex, index);
  }
  AddListFiles(files);
}

void TfrmKivraMain::AddListFiles(const QStringList& files) {
  // Every way of adding ends here or in AddDroppedFiles; the totals are refreshed afterwards.
  lstFiles->AddFiles(ToStdPaths(files));
  UpdateTotals();
}

void TfrmKivraMain::AddCommandLineFiles(const QStringList& paths) {
  const TCommandLineFiles named = ExpandCommandLineFiles(paths);
  // Accepted names, with folders already expanded, are added as one batch; when nothing is
  // accepted the list and the totals are left alone.
  if (!named.files.isEmpty()) AddListFiles(named.files);
  // The start itself told the terminal; the window says it where it is seen.
  if (!named.refusals.empty())
    pnlHint->setText(QString::fromStdString(RefusalsSummary(named.refusals)));
}

void TfrmKivraMain::StartCommandLater(const QString& command) {
  // Maps a start command to its action by its position in StartCommands(): 0 is thumb pages, 1 is
  // web gallery and 2 is batch convert. An unknown or empty command does nothing.
  const std::map<QString, QAction*> actions = {{StartCommands()[0], ActionKvSave},
                                               {StartCommands()[1], ActionMakeWebGallery},
                                               {StartCommands()[2], ActionBatchConvert}};
  const auto found = actions.find(command);
  if (found == actions.end()) return;
  // Queued: a later start waits for its confirmation, which goes out only
  // when the receivers have returned, and the dialog is modal.
  QTimer::singleShot(0, this, [this, action = found->second] {
    // UpdateActions runs first, so files added just before count; with an empty list the action
    // stays disabled and the command is not run.
    UpdateActions();
    if (action->isEnabled()) action->trigger();
  });
}

void TfrmKivraMain::BringToFront() {
  // Clears only the minimized flag and keeps maximized or full screen, so files handed over by a
  // later start are seen.
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void TfrmKivraMain::AddDroppedFiles(const QStringList& paths) {
  if (paths.isEmpty()) return;
  // Sorted without regard to case; a.jpg and A.jpg are two files here, so
  // only the same path byte for byte is a duplicate.
  QStringList sorted = paths;
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
    // Example: b.jpg, A.jpg, a.jpg, A.jpg sort by lowercase to A.jpg, A.jpg, a.jpg, b.jpg. Equal
    // lowercase keys fall back to plain comparison, and uppercase comes first.
    const int order = QString::localeAwareCompare(a.toLower(), b.toLower());
    return order != 0 ? order < 0 : a < b;
  });
  // std::unique removes only adjacent equals; the tie-break puts exact duplicates next to each
  // other, so the example above keeps three paths.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  lstFiles->AddFiles(ToStdPaths(sorted));
  if (auto ini = TryOpenSettings())
    ini->WriteString(Section, KeyOpenFolder, FolderOf(sorted.last()).toStdString());
  UpdateTotals();
}

// Dropped files are copied into the list, never moved: a drag source that
// honours a Move would delete the originals. Without a copy on offer, no drop.
bool TfrmKivraMain::AcceptAsCopy(QDropEvent* event) {
  if (!(event->possibleActions() & Qt::CopyAction) || LocalFiles(event->mimeData()).isEmpty())
    return false;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

void TfrmKivraMain::dragEnterEvent(QDragEnterEvent* event) {
  // A refused drag goes to the base handler, which ignores it.
  if (!AcceptAsCopy(event)) QMainWindow::dragEnterEvent(event);
}

void TfrmKivraMain::dragMoveEvent(QDragMoveEvent* event) {
  if (!AcceptAsCopy(event)) QMainWindow::dragMoveEvent(event);
}

void TfrmKivraMain::dropEvent(QDropEvent* event) {
  // The drop is checked again rather than relying on the enter and move checks.
  if (!AcceptAsCopy(event)) return QMainWindow::dropEvent(event);
  AddDroppedFiles(LocalFiles(event->mimeData()));
}

void TfrmKivraMain::ActionRemoveItemExecute() {
  // Guarded because the list's DeleteRequested signal can also arrive with nothing selected.
  if (lstFiles->selectedItems().isEmpty()) return;
  lstFiles->RemoveSelected();
  UpdateTotals();
}

void TfrmKivraMain::ActionClearAllExecute() {
  lstFiles->ClearAll();
  UpdateTotals();
}

void TfrmKivraMain::ActionKvSaveExecute() {
  try {
    MakeThumbPages();
  } catch (const std::exception& e) {
    // A profiles file that does not parse ends up here with the parser's message.
    ShowError(e.what());
  }
}

void TfrmKivraMain::MakeThumbPages() {
  // Plain OpenSettings here: a store that cannot be opened throws, and ActionKvSaveExecute shows
  // the error before any dialog opens.
  auto ini = OpenSettings();
  // A stored 0 or 99 is clamped into 1..ThumbPageFormatCount, and paper into 0..LastPdfPaper, so
  // the dialog always opens on a valid entry.
  int index = std::clamp(ini->ReadInteger(Section, KeySaveIndex, DefaultThumbIndex), 1,
                         ThumbPageFormatCount);
  int paper = std::clamp(ini->ReadInteger(Section, KeySavePaper, 0), 0, LastPdfPaper);
  const QString start = QString::fromStdString(ini->ReadString(Section, KeySaveFolder, ""));
  QString chosen;
  if (!ChooseThumbPagePath(this, start, index, paper, chosen)) return;
  // Clamped again because the dialog can hand back any index.
  index = std::clamp(index, 1, ThumbPageFormatCount);
  paper = std::clamp(paper, 0, LastPdfPaper);
  const QString folder = FolderOf(chosen);
  ini->WriteString(Section, KeySaveFolder, folder.toStdString());
  ini->WriteInteger(Section, KeySaveIndex, index);
  ini->WriteInteger(Section, KeySavePaper, paper);
  ini.reset();  // saved now: a failure is reported before the job, not after it

  const std::unique_ptr<TThumbPageThread> job = MakeThumbPagesJob(
      MakeThumbPagesRequest(lstFiles->JobFiles(), ActiveProfileNode(), chosen.toStdString(),
                            index - 1, static_cast<PdfPaper>(paper)));
  // The progress window is modal and runs the job; this method returns after RunJob does.
  TfrmKvProgress progress(this);
  progress.SetOutputFolder(job->OutputFolder);
  progress.RunJob(*job);
}

void TfrmKivraMain::ActionMakeWebGalleryExecute() {
  TfrmWebCreation dialog(this);
  // The dialog pulls the files through this callback, so it reads JobFiles when it needs them
  // rather than once at opening.
  dialog.SetFileListSource([this] { return lstFiles->JobFiles(); });
  dialog.exec();
}

void TfrmKivraMain::ActionBatchExecute(int tag) {
  try {
    // tag is the action's data, 0 to 3 as set in CreateActions.
    RunBatchCommand(this, static_cast<TBatchOperation>(tag), lstFiles->JobFiles());
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
}

void TfrmKivraMain::ActionPreviewExecute() {
  try {
    // The profile is loaded before the list is built, so a profile that fails to load shows an
    // error and no preview.
    const TProfileObject profile = LoadActiveProfile();
    std::vector<PreviewEntry> list;
    // Each entry pairs the File column's text with the task path of the same row, in list order.
    for (int row = 0; row < lstFiles->FileCount(); ++row)
      list.push_back(
          {lstFiles->topLevelItem(row)->text(static_cast<int>(TListColumn::File)).toStdString(),
           lstFiles->Task(row).Path});
    TfrmPreview preview(this);
    // The list and the profile are passed by address; both are locals that outlive preview.exec().
    preview.SetList(&list);
    preview.SetProfile(&profile);
    preview.Draw();
    preview.exec();
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
}

void TfrmKivraMain::ActionProfilesExecute() {
  TfrmProfileManager manager(this);
  // Profiles are saved only when the manager is accepted.
  if (manager.exec() != QDialog::Accepted) return;
  try {
    manager.SaveProfiles();
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
  // Runs even after a failed save, so the panel shows the active profile as it now reads.
  UpdateTotals();
}

void TfrmKivraMain::ActionAboutExecute() {
  TfrmAbout about(this);
  about.exec();
}

}  // namespace kivra
