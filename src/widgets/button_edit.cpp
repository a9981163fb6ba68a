// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/button_edit.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStylePainter>
#include <algorithm>

#include "core/user_paths.h"

namespace kivra {

// The button inside the field; it paints the ellipsis itself.
class TEditButton : public QToolButton {
 public:
  using QToolButton::QToolButton;
  // Set by UpdateButton from the glyph kind; when true, paintEvent draws three dots over the
  // normal button.
  bool ellipsis = false;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QToolButton::paintEvent(event);
    if (!ellipsis) return;
    QPainter p(this);
    // For a 21-pixel-wide button, gap = clamp(4, 1, 3) = 3, total = 6 + 6 = 12 and x0 = 4, so the
    // dots start at x = 4, 9 and 14.
    const int gap = std::clamp((width() - 12) / 2, 1, 3);
    const int total = 3 * 2 + 2 * gap;
    const int x0 = (width() - total) / 2;
    const int y0 = (height() - 2) / 2;
    const QColor dot =
        isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::ButtonText);
    for (int i = 0; i < 3; ++i) p.fillRect(x0 + i * (2 + gap), y0, 2, 2, dot);
  }
};

TButtonEdit::TButtonEdit(QWidget* parent)
    : QLineEdit(parent), button_(new TEditButton(this)), binding_(new TBoundLabel(this)) {
  button_->setCursor(Qt::ArrowCursor);
  button_->setFocusPolicy(Qt::NoFocus);
  connect(button_, &QToolButton::clicked, this, &TButtonEdit::ClickButton);
  // When editing ends, nonblank text is replaced with its expanded path if SetExpandsUserPaths is
  // on. Blank text is left as typed.
  connect(this, &QLineEdit::editingFinished, this, [this] {
    if (expandsUserPaths_ && !text().trimmed().isEmpty())
      setText(QString::fromStdString(ExpandUserPath(text().toStdString())));
  });
  setAcceptDrops(true);
  UpdateButton();
  UpdateMinimumHeight();
}

QToolButton* TButtonEdit::Button() const { return button_; }

void TButtonEdit::SetGlyphKind(TGlyphKind kind) {
  glyphKind_ = kind;
  UpdateButton();
}

void TButtonEdit::SetGlyph(const QPixmap& glyph, int numGlyphs) {
  glyph_ = glyph;
  // At least one glyph, so UpdateButton never divides the width by zero.
  numGlyphs_ = std::max(1, numGlyphs);
  UpdateButton();
}

int TButtonEdit::ButtonWidth() const {
  // A drop-down button takes the style's scroll-bar width and ignores SetButtonWidth.
  if (glyphKind_ == TGlyphKind::gkDropDown)
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return buttonWidth_;
}

void TButtonEdit::SetButtonWidth(int width) {
  // Negative widths become 0. A width of 0 hides the button and stops ClickKey from working.
  buttonWidth_ = std::max(0, width);
  UpdateButton();
}

void TButtonEdit::SetButtonHint(const QString& hint) { button_->setToolTip(hint); }

void TButtonEdit::SetDirectInput(bool value) {
  directInput_ = value;
  UpdateButton();
}

void TButtonEdit::SetReadOnly(bool value) {
  readOnly_ = value;
  UpdateButton();
}

void TButtonEdit::SetAlwaysEnable(bool value) {
  alwaysEnable_ = value;
  UpdateButton();
}

void TButtonEdit::UpdateButton() {
  // Typing, paste and cut need both DirectInput and a writable field.
  QLineEdit::setReadOnly(readOnly_ || !directInput_);
  // The button stays enabled when only DirectInput is off, so picking a value through it still
  // works.
  button_->setEnabled(!readOnly_ || alwaysEnable_);
  button_->ellipsis = glyphKind_ == TGlyphKind::gkEllipsis;
  button_->setArrowType(glyphKind_ == TGlyphKind::gkDropDown ? Qt::DownArrow : Qt::NoArrow);
  QIcon icon;
  if (glyphKind_ == TGlyphKind::gkCustom && !glyph_.isNull()) {
    // A 32-pixel strip with 2 glyphs gives w = 16: the normal icon is taken from x 0 and the
    // disabled one from x 16.
    const int w = glyph_.width() / numGlyphs_;
    icon.addPixmap(glyph_.copy(0, 0, w, glyph_.height()), QIcon::Normal);
    if (numGlyphs_ > 1) icon.addPixmap(glyph_.copy(w, 0, w, glyph_.height()), QIcon::Disabled);
    button_->setIconSize(QSize(w, glyph_.height()));
  }
  button_->setIcon(icon);
  const int width = ButtonWidth();
  button_->setVisible(width > 0);
  // The right text margin equals the button width so text never runs under the button.
  setTextMargins(0, 0, width, 0);
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // The button fills the field's height inside the frame along the right edge. This is why
  // resizeEvent calls UpdateButton.
  button_->setGeometry(this->width() - frame - width, frame, width, height() - 2 * frame);
  button_->update();
}

void TButtonEdit::UpdateMinimumHeight() {
  const int fontHeight =
      std::min(QFontMetrics(QApplication::font()).height(), QFontMetrics(font()).height());
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // The smaller of the application and own font heights is used. With a 16-pixel font and a
  // 2-pixel frame, the minimum height is 16 + 8 + 1 = 25.
  setMinimumHeight(fontHeight + 4 * frame + 1);
}

void TButtonEdit::ClickButton() {
  // Checked again here because the click key calls ClickButton directly, not through the button.
  if (readOnly_ && !alwaysEnable_) return;
  emit ButtonClick();
}

void TButtonEdit::keyPressEvent(QKeyEvent* event) {
  // The keypad modifier is dropped so the keypad's Alt+Down matches too. Only the first key of
  // ClickKey is compared.
  const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier,
                                static_cast<Qt::Key>(event->key()));
  if (!clickKey_.isEmpty() && clickKey_[0] == pressed && ButtonWidth() > 0) {
    ClickButton();
    return event->accept();
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      // Ignored keys pass to the parent, so a dialog's default and cancel buttons still react to
      // them.
      return event->ignore();
    default:
      break;
  }
  QLineEdit::keyPressEvent(event);
}

void TButtonEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  UpdateButton();
}

void TButtonEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    UpdateMinimumHeight();
    UpdateButton();
  }
}

void TButtonEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const bool fromKeyboard = event->reason() == Qt::TabFocusReason ||
                            event->reason() == Qt::BacktabFocusReason ||
                            event->reason() == Qt::ShortcutFocusReason;
  // Keyboard focus normally selects all the text; with AutoSelect off, that selection is removed.
  if (fromKeyboard && !autoSelect_) deselect();
}

bool TButtonEdit::TakesFiles(const QMimeData* data) const {
  if (!acceptFiles_ || !isEnabled() || readOnly_ || !data || !data->hasUrls()) return false;
  const auto urls = data->urls();
  // At least one dragged URL has to be a local file for the drag to be taken.
  return std::any_of(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); });
}

void TButtonEdit::dragEnterEvent(QDragEnterEvent* event) {
  if (TakesFiles(event->mimeData())) return event->acceptProposedAction();
  QLineEdit::dragEnterEvent(event);
}

void TButtonEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (TakesFiles(event->mimeData())) return event->acceptProposedAction();
  QLineEdit::dragMoveEvent(event);
}

void TButtonEdit::dropEvent(QDropEvent* event) {
  if (!TakesFiles(event->mimeData())) return QLineEdit::dropEvent(event);
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    // Only the first local file is used; any others in the drop are skipped.
    setText(url.toLocalFile());
    break;
  }
  event->acceptProposedAction();
}

}  // namespace kivra
