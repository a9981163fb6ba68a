// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/labeled_color_box.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyledItemDelegate>

#include "core/ui_text.h"
#include "texts/widget_texts.h"

namespace kivra {

namespace {

// Qt::UserRole holds an entry's encoded colour value; this role holds the QColor it is drawn with.
constexpr int ColorRole = Qt::UserRole + 1;

TLabeledColorBox::ColorChooser& Chooser() {
  // One chooser is shared by every box and is replaced through SetColorChooser. The default
  // changes the colour in place and returns false when the dialog gives an invalid colour, which
  // happens on cancel.
  static TLabeledColorBox::ColorChooser chooser = [](QWidget* owner, QColor& color) {
    // The dialog offers the entry's colour as its first custom colour too.
    QColorDialog::setCustomColor(0, color);
    const QColor chosen = QColorDialog::getColor(color, owner);
    if (!chosen.isValid()) return false;
    color = chosen;
    return true;
  };
  return chooser;
}

QColor SwatchBorder(const QColor& c, bool selected) {
  // If any channel is above 192, the border is black so a pale swatch stays visible. Otherwise the
  // border is the colour itself, or white on a selected row. For example, (200,10,10) gets black,
  // and unselected (100,100,100) gets grey.
  if (c.red() > 192 || c.green() > 192 || c.blue() > 192) return Qt::black;
  return selected ? QColor(Qt::white) : c;
}

void PaintSwatch(QPainter& p, const QRect& item, const QColor& color, bool selected) {
  const int side = item.height();
  // The swatch is a square inset one pixel from the item, its side taken from the item height: a
  // 16-pixel row gives a 14-pixel swatch.
  const QRect swatch(item.left() + 1, item.top() + 1, side - 2, side - 2);
  p.fillRect(swatch, color);
  p.setPen(SwatchBorder(color, selected));
  p.drawRect(swatch.adjusted(0, 0, -1, -1));
}

class ColorItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    p->save();
    p->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    const QColor color = index.data(ColorRole).value<QColor>();
    PaintSwatch(*p, option.rect, color, selected);
    p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // The text starts one row height plus 4 pixels to the right, past the square swatch.
    const QRect text = option.rect.adjusted(option.rect.height() + 4, 0, 0, 0);
    p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
    p->restore();
  }
};

QIcon SwatchIcon(const QColor& color, int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  PaintSwatch(p, QRect(0, 0, side, side), color, false);
  return QIcon(pixmap);
}

}  // namespace

TLabeledColorBox::TLabeledColorBox(QWidget* parent)
    : QComboBox(parent), binding_(new TBoundLabel(this)) {
  setItemDelegate(new ColorItemDelegate(this));
  connect(this, &QComboBox::activated, this, &TLabeledColorBox::OnActivated);
  connect(this, &QComboBox::currentIndexChanged, this,
          [this] { emit SelectedChanged(Selected()); });
  Populate();
}

void TLabeledColorBox::SetStyle(unsigned style) {
  style_ = style;
  Populate();
}

void TLabeledColorBox::SetColorsProvider(ColorsProvider provider) {
  provider_ = std::move(provider);
  Populate();
}

void TLabeledColorBox::SetColorChooser(ColorChooser chooser) { Chooser() = std::move(chooser); }

void TLabeledColorBox::AddColor(TColorValue value, const QString& name) {
  addItem(name);
  // DrawnColor reads the UserRole value back, so that value must be stored first.
  setItemData(count() - 1, value, Qt::UserRole);
  const QColor drawn = DrawnColor(count() - 1);
  setItemData(count() - 1, drawn, ColorRole);
  // The icon side is the font height minus 2, but never below 8.
  const int side = std::max(8, fontMetrics().height() - 2);
  setItemIcon(count() - 1, SwatchIcon(drawn, side));
}

void TLabeledColorBox::Populate() {
  // The selection is saved before clear, and an empty box saves 0. The blocker stays alive until
  // the function ends, so clearing, refilling and the final SetSelected emit neither
  // currentIndexChanged nor SelectedChanged.
  const TColorValue keep = count() > 0 ? Selected() : 0;
  QSignalBlocker block(this);
  clear();
  // The custom entry is added first, so CustomIndex is 0 whenever cbCustomColor is set. It starts
  // with value 0.
  if (style_ & cbCustomColor) AddColor(0, UiText(texts::CustomColor));
  if (style_ & cbIncludeNone) AddColor(clNone, UiText(texts::ColorNone));
  if (style_ & cbIncludeDefault) AddColor(clDefault, UiText(texts::ColorDefault));
  if (style_ & cbStandardColors)
    for (const auto& c : StandardColors()) AddColor(c.value, UiText(c.name));
  if (style_ & cbExtendedColors)
    for (const auto& c : ExtendedColors()) AddColor(c.value, UiText(c.name));
  if (style_ & cbSystemColors)
    for (const auto& c : SystemColors()) AddColor(c.value, UiText(c.name));
  // The provider is asked again on every rebuild.
  if ((style_ & cbCustomColors) && provider_) {
    std::vector<TNamedColor> own;
    provider_(own);
    for (const auto& c : own) AddColor(c.value, c.name);
  }
  SetSelected(keep);
}

int TLabeledColorBox::CustomIndex() const { return (style_ & cbCustomColor) ? 0 : -1; }

TColorValue TLabeledColorBox::ColorAt(int index) const {
  return static_cast<TColorValue>(itemData(index, Qt::UserRole).toInt());
}

QColor TLabeledColorBox::DrawnColor(int index) const {
  const TColorValue value = ColorAt(index);
  // Listed clNone and clDefault entries are drawn with the colours set through SetNoneColorColor
  // and SetDefaultColorColor, read when the entry is built. The custom entry resolves its value
  // directly.
  if (value == clNone && !(index == CustomIndex())) return ResolveColorValue(noneColor_);
  if (value == clDefault && !(index == CustomIndex())) return ResolveColorValue(defaultColor_);
  return ResolveColorValue(value);
}

TColorValue TLabeledColorBox::Selected() const {
  const int index = currentIndex();
  return index < 0 ? 0 : ColorAt(index);
}

// The first listed entry with the value wins, skipping the custom entry. A value not listed is
// written into the custom entry, updating its swatch and icon. Without a custom entry, the
// selection is cleared instead.
void TLabeledColorBox::SetSelected(TColorValue value) {
  const int custom = CustomIndex();
  for (int i = 0; i < count(); ++i) {
    if (i != custom && ColorAt(i) == value) {
      setCurrentIndex(i);
      return;
    }
  }
  if (custom < 0) {
    setCurrentIndex(-1);
    return;
  }
  setItemData(custom, value, Qt::UserRole);
  const QColor drawn = DrawnColor(custom);
  setItemData(custom, drawn, ColorRole);
  setItemIcon(custom, SwatchIcon(drawn, std::max(8, fontMetrics().height() - 2)));
  // If the custom entry is already current, the index does not change, so the signal is emitted by
  // hand.
  if (currentIndex() == custom)
    emit SelectedChanged(value);
  else
    setCurrentIndex(custom);
}

void TLabeledColorBox::OnActivated(int index) {
  // activated fires even when the same entry is picked again, so picking the custom entry always
  // reopens the chooser.
  if (index >= 0 && index == CustomIndex()) ChooseCustomColor();
}

void TLabeledColorBox::ChooseCustomColor() {
  const int custom = CustomIndex();
  // The dialog starts from the custom entry's colour. On cancel nothing changes. On accept the
  // entry is updated in place and SelectedChanged is emitted while the index stays the same.
  QColor color = ResolveColorValue(ColorAt(custom));
  if (!Chooser()(this, color)) return;
  const TColorValue value = ColorValueFromQColor(color);
  setItemData(custom, value, Qt::UserRole);
  setItemData(custom, color, ColorRole);
  setItemIcon(custom, SwatchIcon(color, std::max(8, fontMetrics().height() - 2)));
  emit SelectedChanged(value);
}

}  // namespace kivra
