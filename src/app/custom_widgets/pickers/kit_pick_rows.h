// How the picker paints its choices: a row per choice (radio or tick, quantity controls, the
// row's action) or a grid of cards under their groups' headings, and where a row's parts sit.
// For the picker's own files.
#pragma once

#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "framework/row_delegate.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QStyledItemDelegate>

#include <memory>

class QAbstractItemView;
class QListView;
class QVariantAnimation;

namespace kit::pickview {

struct PickState;

// Where the parts of a row sit inside its rectangle `rect` (in the rectangle's own coordinates when
// it starts at 0,0): the "−" and "+" of a counted row, the box of a typed one, the radio or tick
// mark, the row's action button, and how far right its texts may run.
struct RowZones {
    QRect minus, plus, box, mark, action;
    int textRight = 0;
};

RowZones zonesOf(const QRect& rect, const PickState& state, const ChoiceRow& row);

// Where a row's title and subtitle sit in its card between `left` and `right`, the title set in
// `title`: the title as shown (cut with an ellipsis when it runs past its last line), its lines
// and its box, and the subtitle's box (empty for a row without one).
struct TitleLayout {
    QString shown;
    int lines = 1;
    QRect title, subtitle;
};

TitleLayout titleLayoutOf(const QRect& card, int left, int right, const QFontMetrics& title, const ChoiceRow& row,
                          bool oneLineRows);

class ChoiceRowDelegate final : public fw::RowDelegate<ChoiceRow> {
public:
    ChoiceRowDelegate(std::shared_ptr<const PickState> state, QString actionText, QObject* parent);

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const ChoiceRow& row) const override;

private:
    std::shared_ptr<const PickState> m_state;
    QString m_actionText;
    // The rows' thumbnails, from the image cache of the view painted in.
    mutable std::unique_ptr<RowImagePainter> m_images;
    mutable const QAbstractItemView* m_imageView = nullptr;
};

// The card grid: headings across the whole width, cards `kCardGap` apart in as many columns as
// the width holds. A card's cell carries the gap at its right (but the last column's) and below,
// so the view's own flow lays the cells out without spacing of its own.
// A card that can be taken rises under the pointer (200 ms, easing out); the pointer is the click
// cursor over it and "forbidden" over any other card.
class ChoiceCardDelegate final : public QStyledItemDelegate {
public:
    ChoiceCardDelegate(std::shared_ptr<const PickState> state, QListView* view);
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // How far the card of `key` has risen, from 0 (at rest) to 1 (hovered).
    qreal lift(const QString& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hover(const QString& key);
    void animateLift(const QString& key, qreal to);
    void setLift(const QString& key, qreal value);
    int rowWidth() const;
    const ChoiceRow* rowOf(const QModelIndex& index) const;
    // The card's place among its group's cards, from 0.
    int columnOf(const QModelIndex& index) const;

    std::shared_ptr<const PickState> m_state;
    QListView* m_view;
    QString m_hovered;
    QHash<QString, qreal> m_lift;
    QHash<QString, QPointer<QVariantAnimation>> m_lifting;
};

} // namespace kit::pickview
