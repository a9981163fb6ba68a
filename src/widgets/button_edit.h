// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text field with a button inside its right edge and a bound label, used
// for folder and file fields with a browse button.

#include <QKeySequence>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include "widgets/bound_label.h"

class QMimeData;

namespace kivra {

class TEditButton;

enum class TGlyphKind { gkDefault, gkCustom, gkEllipsis, gkDropDown };

class TButtonEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TButtonEdit(QWidget* parent = nullptr);

  TGlyphKind GlyphKind() const { return glyphKind_; }
  void SetGlyphKind(TGlyphKind kind);
  const QPixmap& Glyph() const { return glyph_; }
  // A glyph strip holds NumGlyphs pictures side by side: normal, then disabled.
  void SetGlyph(const QPixmap& glyph, int numGlyphs = 1);
  int ButtonWidth() const;
  void SetButtonWidth(int width);
  void SetButtonHint(const QString& hint);
  QKeySequence ClickKey() const { return clickKey_; }
  void SetClickKey(const QKeySequence& key) { clickKey_ = key; }
  bool DirectInput() const { return directInput_; }
  void SetDirectInput(bool value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  bool AlwaysEnable() const { return alwaysEnable_; }
  void SetAlwaysEnable(bool value);
  bool AcceptFiles() const { return acceptFiles_; }
  void SetAcceptFiles(bool value) { acceptFiles_ = value; }
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }
  // A folder or file field: once edited, it shows the absolute path the
  // typed text stands for ("~" and relative names from the home folder).
  void SetExpandsUserPaths(bool value) { expandsUserPaths_ = value; }

  QToolButton* Button() const;
  TBoundLabel* Binding() const { return binding_; }
  QLabel* SubLabel() const { return binding_->Label(); }

  // What a click on the button does: fires ButtonClick unless the field is
  // read-only and AlwaysEnable is off.
  void ClickButton();

 signals:
  void ButtonClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool TakesFiles(const QMimeData* data) const;
  void UpdateButton();
  void UpdateMinimumHeight();

  TEditButton* button_;
  TBoundLabel* binding_;
  TGlyphKind glyphKind_ = TGlyphKind::gkCustom;
  QPixmap glyph_;
  int numGlyphs_ = 1;
  int buttonWidth_ = 21;
  QKeySequence clickKey_{Qt::ALT | Qt::Key_Down};
  bool directInput_ = true;
  bool readOnly_ = false;
  bool alwaysEnable_ = false;
  bool expandsUserPaths_ = false;
  bool acceptFiles_ = true;
  bool autoSelect_ = true;
};

}  // namespace kivra
