// The rows of the business lists, painted by the list view's delegate: a bordered card with the
// business's avatar, its name (one line) and office-type pill, its address (two lines), its phone
// number where the list asks for it, "Inactive" for an inactive business and, at the end, the
// green "Business" chip of the switch-profile list or the forward arrow of the manage list
// (dimmed where a tap does nothing). A system administrator may
// list thousands of businesses, so no row is a widget: a new selection or a switch starting or
// ending only repaints the view.
//
// A row is as tall as what it shows (an address of two lines, the "Inactive" line), plus the gap
// to the next row, which belongs to no card.
#pragma once

#include "app/models/business.h"
#include "framework/row_delegate.h"
#include "framework/subscription.h"

#include <QtCore/QHash>

#include <functional>
#include <memory>

class QListView;
class RowImagePainter;

namespace business_row {
// Design sizes (before scaling), shared with the loading placeholder.
constexpr qreal kAvatar = 40;
constexpr qreal kPadding = 12;
constexpr qreal kRadius = 12;
constexpr qreal kRowGap = 10;
} // namespace business_row

// What a list shows beside the common parts of a row.
struct BusinessRowLook {
    enum class End { businessChip, forwardArrow };
    End end = End::businessChip;
    bool showPhone = false;
};

class BusinessRowDelegate final : public fw::RowDelegate<Business> {
public:
    using RowTest = std::function<bool(const Business&)>;

    // `view` shows the rows (its width sets their height); `isSelected` and `isTappable` are
    // asked at every paint, so a change needs only a repaint.
    BusinessRowDelegate(QListView* view, RowTest isSelected, RowTest isTappable, BusinessRowLook look = {});
    ~BusinessRowDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The height of the row at `index` were the list `width` wide (0 outside the model).
    int heightAt(const QModelIndex& index, int width) const;

    // The card inside a row's rectangle; the rest is the gap below it.
    static QRect cardRect(const QRect& rowRect);
    // The business behind `index` of the view's model (through its proxies), or null.
    static const Business* businessAt(const QModelIndex& index);

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const Business& row) const override;

private:
    struct Layout;
    Layout layoutFor(const Business& business, int width) const;

    QListView* m_view;
    RowTest m_isSelected;
    RowTest m_isTappable;
    BusinessRowLook m_look;
    std::unique_ptr<RowImagePainter> m_pictures;
    // Row heights by what decides them, for the width they were measured at: a long list asks
    // for every row's height at each layout.
    mutable QHash<QString, int> m_heights;
    mutable int m_heightsWidth = -1;
};
