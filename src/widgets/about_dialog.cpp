// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/about_dialog.h"
#include "ui/text_fit.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "core/file_helpers.h"
#include "core/messages.h"
#include "core/ui_text.h"
#include "texts/about_texts.h"
#include "texts/product_texts.h"
#include "ui/command_icons.h"
#include "version.h"
#include "widgets/process_modules.h"
#include "widgets/system_report.h"

namespace kivra {

namespace {

// addWidget reparents the label to the layout's widget. The label is returned so the caller can
// restyle it, as the product line does.
QLabel* AddLine(QLayout* layout, const char* name, const std::string& text, bool centred) {
  auto* label = new QLabel(QString::fromStdString(text));
  label->setObjectName(name);
  if (centred) label->setAlignment(Qt::AlignHCenter);
  // Mouse selection lets the user copy versions and system lines.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(label);
  return label;
}

// The program carries its version from the build, as "%d.%d.%d.%d".
std::string ProgramVersionText() {
  // The fourth component is always 0, so the text is major.minor.patch.0.
  return FormatText("%d.%d.%d.%d", build::VersionMajor, build::VersionMinor, build::VersionPatch,
                    0);
}

}  // namespace

// sortAscending_ is set before the list is filled. FitTexts runs last, after every text and the
// initial size are in place.
TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  setWindowTitle(UiText(texts::AboutCaption));

  auto* layout = new QVBoxLayout(this);

  auto* icon = new QLabel;
  icon->setObjectName("imgIcon");
  // The application icon is drawn at 32×32 pixels.
  icon->setPixmap(ApplicationIcon().pixmap(32, 32));
  icon->setAlignment(Qt::AlignHCenter);
  layout->addWidget(icon);

  QLabel* product = AddLine(layout, "lblProductName", build::ProductName, true);
  // The font is copied from the label so that only boldness changes.
  QFont bold = product->font();
  bold.setBold(true);
  product->setFont(bold);
  AddLine(layout, "lblVersion", FormatUiText(texts::AboutVersion, ProgramVersionText().c_str()),
          true);
  AddLine(layout, "lblCopyright", build::Copyright, true);
  AddLine(layout, "lblLicense", FormatUiText(texts::AboutLicense, build::LicenseName), true);
  AddLine(layout, "lblBugAddress", FormatUiText(texts::AboutBugAddress, build::BugAddress), true);

  auto* group = new QGroupBox(UiText(texts::AboutSystemGroup));
  group->setObjectName("grpSystem");
  auto* groupLayout = new QVBoxLayout(group);
  AddLine(groupLayout, "lblWinVer", OsVersionLine(), true);
  AddLine(groupLayout, "lblServicePack", DistributionLine(), true);
  AddLine(groupLayout, "lblMemory", MemoryLine(ReadMemoryStatus()), true);
  layout->addWidget(group);

  lstModules_ = new QTreeWidget;
  lstModules_->setObjectName("lstModules");
  lstModules_->setRootIsDecorated(false);
  lstModules_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lstModules_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstModules_->setUniformRowHeights(true);
  lstModules_->setHeaderLabels({UiText(texts::AboutColumnModule), UiText(texts::AboutColumnVersion),
                                UiText(texts::AboutColumnSize), UiText(texts::AboutColumnPath)});
  // Fixed starting widths in pixels for the module, version, size and path columns.
  lstModules_->setColumnWidth(0, 150);
  lstModules_->setColumnWidth(1, 120);
  lstModules_->setColumnWidth(2, 90);
  lstModules_->setColumnWidth(3, 60);
  // Sorting is never turned on in the tree itself, so row order changes only through SortByColumn.
  lstModules_->header()->setSectionsClickable(true);
  lstModules_->header()->setSortIndicatorShown(false);
  connect(lstModules_->header(), &QHeaderView::sectionClicked, this, &TfrmAbout::SortByColumn);
  layout->addWidget(lstModules_, 1);

  auto* buttons = new QDialogButtonBox;
  auto* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setObjectName("btnOK");
  auto* web = buttons->addButton(UiText(texts::AboutWeb), QDialogButtonBox::ActionRole);
  web->setObjectName("btnWeb");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(web, &QPushButton::clicked, this, &TfrmAbout::OpenWebSite);
  layout->addWidget(buttons);

  sortAscending_ = true;
  FillModuleList();
  resize(640, 480);
  FitTexts(this);
}

void TfrmAbout::FillModuleList() {
  // The canonical path resolves the process's executable link. If it cannot be resolved, the path
  // is empty and no row is matched.
  const QString self = QFileInfo("/proc/self/exe").canonicalFilePath();
  QList<QTreeWidgetItem*> rows;
  for (const ProcessModule& module : ListProcessModules()) {
    std::string version = module.version;
    // The row for the running program shows the build's version instead of the one listed for the
    // module.
    if (!self.isEmpty() && QString::fromStdString(module.path) == self)
      version = ProgramVersionText();
    auto* row = new QTreeWidgetItem;
    row->setText(0, QString::fromStdString(module.name));
    row->setText(1, QString::fromStdString(version));
    // The size is run through InsertThousandSeparators before display.
    row->setText(2, QString::fromStdString(InsertThousandSeparators(std::to_string(module.size))));
    row->setText(3, QString::fromStdString(module.path));
    rows.append(row);
  }
  // One batch: no repaint per row.
  lstModules_->setUpdatesEnabled(false);
  lstModules_->addTopLevelItems(rows);
  lstModules_->setUpdatesEnabled(true);
}

void TfrmAbout::SortByColumn(int column) {
  // One flag serves every column and is flipped before sorting. Starting from the constructor's
  // true, the first click on any column sorts descending, and a click on another column flips the
  // order again.
  sortAscending_ = !sortAscending_;
  QList<QTreeWidgetItem*> rows;
  while (lstModules_->topLevelItemCount() > 0) rows.append(lstModules_->takeTopLevelItem(0));
  const bool ascending = sortAscending_;
  std::stable_sort(
      rows.begin(), rows.end(), [column, ascending](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const int order =
            QString::localeAwareCompare(a->text(column).left(255), b->text(column).left(255));
        return ascending ? order < 0 : order > 0;
      });
  lstModules_->setUpdatesEnabled(false);
  lstModules_->addTopLevelItems(rows);
  lstModules_->setUpdatesEnabled(true);
}

// The address comes from texts::MakerWebAddress and opens in the desktop's default handler.
void TfrmAbout::OpenWebSite() { QDesktopServices::openUrl(QUrl(texts::MakerWebAddress)); }

}  // namespace kivra
