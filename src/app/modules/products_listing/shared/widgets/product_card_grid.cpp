/*
 * Shows a product catalogue as cards inside one list view: a model flattens category groups into
 * heading and card rows, and a delegate picked at construction paints them. Rows point into the
 * caller's record list instead of copying it, so that list has to stay alive and unmoved until the
 * groups are set again. An optional footer is a real child widget laid over an empty last row; the
 * row takes its height from the widget, and the widget takes its place from the row after a scroll
 * or a new layout. On the phone a press starts a timer, and the release decides between a finished
 * long press, a tap on the cost button and a tap that opens the card.
 */
#include "app/modules/products_listing/shared/widgets/product_card_grid.h"

#include "app/core/session/session_view.h"
#include "app/custom_widgets/images/product_image_placeholder_util.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/models/business.h"
#include "app/theme/app_colors.h"
#include "app/theme/status_colors.h"

#include <QtGui/QPainter>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainterPath>

namespace {

// A category's heading over its cards: its name and count, `pixelSize` high, `inset` in from the sides.
void productGridSectionHeader(QPainter* painter, const QStyleOptionViewItem& option, const QString& title, int pixelSize,
                              int inset)
{
    QFont f = option.font;
    // Set in pixels because the heading rows have fixed pixel heights (40 in the wide grid, 36 on
    // the phone); a point size would grow with the screen's resolution and could outgrow them.
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::DemiBold);
    painter->setFont(f);
    painter->setPen(AppColors::instance().shade800);
    painter->drawText(option.rect.adjusted(inset, 0, -inset, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
}

// Starts painting a row of the grid: the painter saved, with smoothing on. A category's heading
// row is painted whole there (see productGridSectionHeader) and the painter restored: true; a
// card's row is left to the caller, who restores the painter when done.
bool beginGridRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, int headerPixelSize,
                  int headerInset)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Has to come before the heading test: the footer row answers IsHeaderRole with an invalid
    // value, which reads as false, so it would otherwise be painted as a card.
    if (index.data(ProductCardModel::FooterHeightRole).isValid()) {
        painter->restore(); // the footer widget draws itself over this row
        return true;
    }
    if (!index.data(ProductCardModel::IsHeaderRole).toBool())
        return false;
    productGridSectionHeader(painter, option, index.data().toString(), headerPixelSize, headerInset);
    painter->restore();
    return true;
}

} // namespace

// Turns the groups into a flat list, a heading followed by its cards. Groups of 2 and 3 positions
// give a heading at row 0, cards at 1 and 2, a heading at 3 and cards at 4 to 6. A group without
// positions still gets its heading, with a count of 0. Positions are used as indexes into
// `records` without a check, so they must lie inside it.
void ProductCardModel::setGroups(std::vector<CategoryGroup> groups, const std::vector<ViewProduct>* records)
{
    // A reset makes the view drop its old indexes along with the old rows. m_footerHeight is left
    // alone, so a footer row that was there simply ends up behind the new last card.
    beginResetModel();
    m_groups = std::move(groups);
    m_items.clear();
    for (const auto& g : m_groups) {
        // A heading has no product behind it, which is why data() must answer for headings before
        // it reads the pointer.
        m_items.push_back({true, QStringLiteral("%1 (%2)").arg(g.title).arg(g.positions.size()), nullptr});
        for (int i : g.positions)
            m_items.push_back({false, QString(), &(*records)[size_t(i)]});
    }
    endResetModel();
}

// Reports a height change in the narrowest way: going from -1 to 50 inserts a row, 50 to 80
// reports changed data, and 80 to -1 removes the row. Zero still counts as a footer, so a footer
// that shows nothing keeps its row, with no height.
void ProductCardModel::setFooterHeight(int height)
{
    const int was = m_footerHeight;
    if (height == was)
        return;
    const int footerRow = int(m_items.size());
    if (was < 0) {
        beginInsertRows({}, footerRow, footerRow);
        // Assigned between the begin and end calls because rowCount() depends on it: the view must
        // see the old count before the one and the new count after the other.
        m_footerHeight = height;
        endInsertRows();
    } else if (height < 0) {
        beginRemoveRows({}, footerRow, footerRow);
        m_footerHeight = height;
        endRemoveRows();
    } else {
        m_footerHeight = height;
        Q_EMIT dataChanged(index(footerRow), index(footerRow), {FooterHeightRole, Qt::SizeHintRole});
    }
}

// The list is flat, so a valid parent has no rows; the footer adds one row beyond m_items, even at
// height 0.
int ProductCardModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size()) + (m_footerHeight >= 0 ? 1 : 0);
}

Qt::ItemFlags ProductCardModel::flags(const QModelIndex& index) const
{
    // The bounds test comes before the item is read, because the footer's row is one past the end
    // of m_items. Headings and the footer are enabled but cannot be selected.
    if (!index.isValid() || index.row() >= int(m_items.size()) || m_items[size_t(index.row())].header)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Answers in the order footer, heading, card. The order matters: the footer row has no entry in
// m_items and a heading's product is null, so both must be dealt with before the product is
// dereferenced.
QVariant ProductCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // This is the one row with a valid FooterHeightRole, and the delegates recognise the footer by
    // that validity, not by the number.
    if (index.row() >= int(m_items.size()))
        return role == FooterHeightRole ? QVariant(m_footerHeight) : QVariant();
    const Item& item = m_items[size_t(index.row())];
    if (role == IsHeaderRole)
        return item.header;
    if (item.header)
        return role == Qt::DisplayRole ? QVariant(item.title) : QVariant();
    const ViewProduct& p = *item.product;
    switch (role) {
    case Qt::DisplayRole: return p.name;
    case ProductIdRole: return p.id;
    case CategoryRole: return p.categoryName;
    case TypeRole: return p.productType;
    case AvailableRole: return p.isAvailable;
    case DescriptionRole: return p.displayDescription();
    case ImageRole: return p.image;
    default: return {};
    }
}

ProductCardDelegate::ProductCardDelegate(QListView* view) : QStyledItemDelegate(view), m_view(view) {}

// Footer and headings ask for nearly the whole viewport, so no card fits beside them and the
// wrapping puts them on a row of their own. At a viewport of 800 a heading is 796 wide and three
// 236 wide cards fit in a row; below 240 a heading stays as wide as one card.
QSize ProductCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (const QVariant footer = index.data(ProductCardModel::FooterHeightRole); footer.isValid())
        return {std::max(kCard.width(), m_view->viewport()->width() - 4), footer.toInt()};
    if (index.data(ProductCardModel::IsHeaderRole).toBool())
        return {std::max(kCard.width(), m_view->viewport()->width() - 4), 40};
    return kCard;
}

void ProductCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const AppColors& colors = AppColors::instance();
    if (beginGridRow(painter, option, index, 16, 8))
        return;
    // The gap between cards is made here: insetting the 236 by 132 item by 6 on every side leaves
    // a card of 224 by 120, with 12 between neighbours.
    const QRectF card = QRectF(option.rect).adjusted(6, 6, -6, -6);
    QPainterPath path;
    path.addRoundedRect(card, 10, 10);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillPath(path, colors.cardSurface);
    painter->setPen(QPen(hovered ? AppColors::primary() : colors.borderSoft, 1));
    painter->drawPath(path);

    // The initial in a tinted square stands in for the picture.
    const QRectF thumb(card.left() + 12, card.top() + 12, 44, 44);
    QPainterPath thumbPath;
    thumbPath.addRoundedRect(thumb, 8, 8);
    painter->fillPath(thumbPath, colourAtOpacity(AppColors::primary(), 0.12));
    QFont f = option.font;
    f.setPixelSize(18);
    f.setWeight(QFont::Bold);
    painter->setFont(f);
    painter->setPen(AppColors::primary());
    const QString name = index.data().toString();
    painter->drawText(thumb, Qt::AlignCenter, name.left(1).toUpper());

    const qreal textLeft = thumb.right() + 10;
    const QRectF nameRect(textLeft, card.top() + 10, card.right() - textLeft - 10, 40);
    f.setPixelSize(14);
    f.setWeight(QFont::DemiBold);
    painter->setFont(f);
    painter->setPen(colors.shade900);
    // The name may wrap onto a second line, so it is cut to about two widths. A name area 148 wide
    // allows 276 pixels of text; the 20 held back allow for the space that word wrapping leaves at
    // the end of the first line.
    const QString elided = QFontMetrics(f).elidedText(name, Qt::ElideRight, int(nameRect.width()) * 2 - 20);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, elided);

    f.setPixelSize(12);
    f.setWeight(QFont::Normal);
    painter->setFont(f);
    painter->setPen(colors.shade500);
    const QRectF descRect(card.left() + 12, thumb.bottom() + 8, card.width() - 24, 18);
    painter->drawText(descRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(f).elidedText(index.data(ProductCardModel::DescriptionRole).toString(), Qt::ElideRight,
                                                 int(descRect.width())));

    // Type and availability chips along the bottom.
    const QString type = index.data(ProductCardModel::TypeRole).toString();
    // A type other than the two codes, an empty one included, is labelled General here; the phone
    // card leaves an unknown type blank instead.
    const QString typeLabel = type == QLatin1String("CP") ? QStringLiteral("Composite")
        : type == QLatin1String("RM")                     ? QStringLiteral("Raw Item")
                                                          : QStringLiteral("General");
    const bool available = index.data(ProductCardModel::AvailableRole).toBool();
    // Draws one chip and returns where the next may start: text 60 wide gives a chip of 76, and
    // the next begins 82 further right. It measures with `f`, so `f` must still be the font set on
    // the painter when it is called.
    auto chip = [&](qreal left, const QString& text, const QColor& fg) {
        const qreal w = QFontMetrics(f).horizontalAdvance(text) + 16;
        const QRectF r(left, card.bottom() - 28, w, 20);
        QPainterPath p;
        p.addRoundedRect(r, 10, 10);
        painter->fillPath(p, colourAtOpacity(fg, 0.12));
        painter->setPen(fg);
        painter->drawText(r, Qt::AlignCenter, text);
        return r.right() + 6;
    };
    qreal x = chip(card.left() + 12, typeLabel, AppColors::primary());
    chip(x, available ? QStringLiteral("Available") : QStringLiteral("Unavailable"),
         available ? status_colors::goodStrong() : status_colors::badStrong());
    // Undoes the save made in beginGridRow(), which leaves the painter saved for card rows.
    painter->restore();
}

// The cast gives both branches of the conditional one common pointer type. Model and delegate are
// children of the view and go with it.
ProductCardGrid::ProductCardGrid(QWidget* parent, bool phone)
    : QListView(parent),
      m_model(new ProductCardModel(this)),
      m_delegate(phone ? static_cast<QStyledItemDelegate*>(new PhoneProductCardDelegate(this)) : new ProductCardDelegate(this)),
      m_phone(phone)
{
    setObjectName(QStringLiteral("productCardGrid"));
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    // The delegates work out widths from the viewport, so the items have to be laid out again when
    // the view is resized.
    setResizeMode(QListView::Adjust);
    // Items are laid out 200 at a time with the event loop running in between, so a long catalogue
    // does not hold up the window until its last card has a place.
    setLayoutMode(QListView::Batched);
    setBatchSize(200);
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setModel(m_model);
    setItemDelegate(m_delegate);
}

void ProductCardGrid::setGroups(std::vector<CategoryGroup> groups, const std::vector<ViewProduct>* records)
{
    m_model->setGroups(std::move(groups), records);
}

void ProductCardGrid::setFooter(QWidget* footer)
{
    m_footer = footer;
    // A child of the viewport, not of the view, so it is clipped to the scrolled area and shares
    // the coordinates that visualRect() returns.
    footer->setParent(viewport());
    footer->installEventFilter(this);
    // The row has to exist before placeFooter() runs, since that takes the model's last row to be
    // the footer's.
    m_model->setFooterHeight(footer->sizeHint().height());
    // Changing a widget's parent hides it, so it has to be shown again.
    footer->show();
    placeFooter();
}

bool ProductCardGrid::eventFilter(QObject* watched, QEvent* event)
{
    // What the footer shows changed (a button for a spinner, or nothing): its row follows its height.
    if (watched == m_footer && event->type() == QEvent::LayoutRequest) {
        m_model->setFooterHeight(m_footer->sizeHint().height());
        // Lets the row take its new height. The layout is delayed, so several requests in a row
        // cost one pass, and updateGeometries() then puts the footer in its place.
        scheduleDelayedItemsLayout();
    }
    return QListView::eventFilter(watched, event);
}

void ProductCardGrid::updateGeometries()
{
    QListView::updateGeometries();
    placeFooter();
}

// The base class moves the contents first; visualRect() would otherwise still answer for the old
// scroll position.
void ProductCardGrid::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    placeFooter();
}

void ProductCardGrid::placeFooter()
{
    if (!m_footer)
        return;
    const QModelIndex row = m_model->index(m_model->rowCount() - 1);
    const QRect at = visualRect(row);
    // The height comes from the widget, not from the row, so the footer has its right size even
    // before the delayed layout has resized the row. It spans the full viewport, a few pixels more
    // than the row.
    m_footer->setGeometry(0, at.top(), viewport()->width(), m_footer->sizeHint().height());
}

// Starts the long-press timer on a phone card. Whatever the button or mode, a new press first
// drops an earlier hold, so a stale timer or flag cannot affect this one.
void ProductCardGrid::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    m_hold.cancel();
    m_held = false;
    if (!m_phone || event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    const QString id = index.data(ProductCardModel::ProductIdRole).toString();
    // Headings, the footer row and blank space have no product id, so a press there starts
    // nothing.
    if (id.isEmpty())
        return;
    m_hold = fw::Clock::instance().start(kLongPress, false, this, [this, id] {
        // Set even when no handler is installed, so the release after a long hold is not taken for
        // a tap.
        m_held = true;
        if (onLongPress)
            onLongPress(id);
    });
}

void ProductCardGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    m_hold.cancel();
    // The exchange reads and clears the flag in one step: the release that ends a long press is
    // ignored, and the next tap counts again.
    if (!m_phone || event->button() != Qt::LeftButton || std::exchange(m_held, false))
        return;
    // The card is looked up where the button came up, which need not be the card that was pressed.
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    const QString id = index.data(ProductCardModel::ProductIdRole).toString();
    if (id.isEmpty())
        return;
    const bool composite = index.data(ProductCardModel::TypeRole).toString() == QLatin1String("CP");
    // Tested before the card's own tap, since the button lies inside the card. It returns even
    // without an onCost handler, so a tap on the button does not open the product.
    if (composite && PhoneProductCardDelegate::costButtonRect(visualRect(index)).contains(at)) {
        if (onCost)
            onCost(id);
        return;
    }
    if (onOpen)
        onOpen(id);
}

PhoneProductCardDelegate::PhoneProductCardDelegate(QListView* view)
    : QStyledItemDelegate(view),
      m_view(view),
      // Decoded at about a phone card's size, so a large upload costs a card's worth of memory.
      m_pictures(std::make_unique<RowImagePainter>(view, QSize(400, 400)))
{
    m_pictures->setLook({.spinnerWhileLoading = true});
}

// Defined here because the header only declares RowImagePainter, and the unique_ptr needs the
// complete type to delete it.
PhoneProductCardDelegate::~PhoneProductCardDelegate() = default;

// Half the viewport less 2 pixels, so two cards fit in a row: a viewport of 402 gives 200. The
// floor of 120 holds for a very narrow view or one without a size yet.
int PhoneProductCardDelegate::cardWidth() const
{
    return std::max(120, (m_view->viewport()->width() - 2) / 2);
}

QSize PhoneProductCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (const QVariant footer = index.data(ProductCardModel::FooterHeightRole); footer.isValid())
        return {std::max(cardWidth(), m_view->viewport()->width() - 2), footer.toInt()};
    if (index.data(ProductCardModel::IsHeaderRole).toBool())
        return {std::max(cardWidth(), m_view->viewport()->width() - 2), 36};
    // At a viewport of 402 the item is 200 wide and 180 + 86 = 266 high; paint() takes 5 off each
    // side, which leaves a card of 190 by 256.
    const int width = cardWidth();
    // The picture is half the screen less 20 high, as wide as the card.
    return {width, (width - kSpacing) - 10 + kTextHeight};
}

// Shared by paint() and the release handler, so the button drawn and the area that reacts stay the
// same. An item of 200 by 266 at the origin puts it at (156, 13), 30 by 30.
QRect PhoneProductCardDelegate::costButtonRect(const QRect& rect)
{
    const QRect card = rect.adjusted(kSpacing / 2, kSpacing / 2, -kSpacing / 2, -kSpacing / 2);
    return {card.right() - 8 - 30, card.top() + 8, 30, 30};
}

void PhoneProductCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const AppColors& colors = AppColors::instance();
    if (beginGridRow(painter, option, index, 15, 6))
        return;
    const QRectF card = QRectF(option.rect).adjusted(kSpacing / 2.0, kSpacing / 2.0, -kSpacing / 2.0, -kSpacing / 2.0);
    QPainterPath path;
    path.addRoundedRect(card, 10, 10);
    painter->fillPath(path, colors.cardSurface);
    painter->setPen(QPen(colors.borderSoft, 1));
    painter->drawPath(path);

    // The picture area, as wide as the card with its top corners rounded: the product's picture,
    // or the business type's placeholder picture when it has none or it cannot be shown.
    const QRectF image(card.left(), card.top(), card.width(), card.height() - kTextHeight);
    painter->save();
    // The clip is the whole card's outline, which rounds the picture's top corners and leaves its
    // lower edge straight. The inner save and restore confine the clip to the picture.
    painter->setClipPath(path);
    const QString reference = index.data(ProductCardModel::ImageRole).toString().trimmed();
    if (reference.isEmpty() || m_pictures->paint(*painter, image, reference, 0) == RowImagePainter::Drawn::error) {
        // There may be no business; the placeholder is then asked for with an empty business type.
        const Business* business = session_view::defaultBusiness();
        ProductImagePlaceholderUtil::paint(*painter, image, 0, business ? business->businessType : QString(), 24);
    }
    painter->restore();
    QFont f = option.font;
    const QString name = index.data().toString();

    const QString type = index.data(ProductCardModel::TypeRole).toString();
    if (type == QLatin1String("CP")) {
        const QRectF button = costButtonRect(option.rect);
        QPainterPath b;
        b.addRoundedRect(button, 8, 8);
        painter->fillPath(b.translated(0, 1), QColor(0, 0, 0, 40));
        painter->fillPath(b, AppColors::primary());
        QFont bf = option.font;
        bf.setPixelSize(15);
        painter->setFont(bf);
        painter->setPen(Qt::white);
        painter->drawText(button, Qt::AlignCenter, QStringLiteral("🧮"));
    }

    const qreal left = card.left() + 10;
    const qreal width = card.width() - 20;
    f.setPixelSize(14);
    f.setWeight(QFont::DemiBold);
    painter->setFont(f);
    painter->setPen(colors.shade900);
    const QRectF nameRect(left, image.bottom() + 8, width, 20);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(f).elidedText(name, Qt::ElideRight, int(width)));
    f.setPixelSize(12);
    f.setWeight(QFont::Normal);
    painter->setFont(f);
    painter->setPen(colors.shade500);
    const QRectF descRect(left, nameRect.bottom() + 2, width, 18);
    painter->drawText(
        descRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(f).elidedText(index.data(ProductCardModel::DescriptionRole).toString(), Qt::ElideRight, int(width)));
    const QString typeLabel = type == QLatin1String("RM") ? QStringLiteral("Raw Items")
        : type == QLatin1String("G")                      ? QStringLiteral("General")
        : type == QLatin1String("CP")                     ? QStringLiteral("Composite Product")
                                                          : QString();
    f.setPixelSize(11);
    painter->setFont(f);
    const bool available = index.data(ProductCardModel::AvailableRole).toBool();
    const QString pill = available ? QStringLiteral("Available") : QStringLiteral("Unavailable");
    const QColor fg = available ? status_colors::goodDot() : status_colors::badDot();
    // The pill is placed from the right and the type label gets what is left. On a card 190 wide,
    // text of 60 makes a pill of 74 starting at 106, which leaves the label 92 pixels from 10 on.
    const qreal pillWidth = QFontMetrics(f).horizontalAdvance(pill) + 14;
    const QRectF pillRect(card.right() - 10 - pillWidth, card.bottom() - 28, pillWidth, 20);
    painter->setPen(colors.shade600);
    painter->drawText(QRectF(left, pillRect.top(), pillRect.left() - left - 4, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(f).elidedText(typeLabel, Qt::ElideRight, int(pillRect.left() - left - 4)));
    QPainterPath pillPath;
    pillPath.addRoundedRect(pillRect, 10, 10);
    painter->fillPath(pillPath, colourAtOpacity(fg, 0.10));
    painter->setPen(QPen(fg, 1));
    painter->drawPath(pillPath);
    painter->drawText(pillRect, Qt::AlignCenter, pill);
    painter->restore();
}
