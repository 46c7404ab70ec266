/*
 * Paints the menu rows, the cart lines and the popular items of the wide storefront page, and
 * tells the lists how tall the menu rows and cart lines are. The view works out the rectangles of
 * a card or a cart line from the row's rectangle, and its click handlers use the same functions,
 * so a button reacts where it was drawn. A menu row is painted by its kind: a heading, the reviews
 * strip, or cards placed by column. The texts, counts and cart line heights arrive ready in the
 * rows, and painting changes none of them.
 */
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_rows.h"

#include "app/core/utils/storefront_cart_rules.h"
#include "app/custom_widgets/visuals/opening_status_badge.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"

#include <QtGui/QPainter>

namespace sfweb {

// The height follows the row's kind: 64 for a heading, 150 for the reviews and 156 for cards. The
// row is looked up through the model as an fw::RowSource of the same row type; another kind of
// model, or an index without a row, keeps the base class's size.
QSize WebCatalogueDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = fw::RowDelegate<WebCatalogueRow>::sizeHint(option, index);
    const auto* rows = dynamic_cast<const fw::RowSource<WebCatalogueRow>*>(index.model());
    if (const WebCatalogueRow* row = rows ? rows->rowAt(index.row()) : nullptr)
        size.setHeight(row->kind == WebRowKind::heading       ? kWebHeadingHeight
                           : row->kind == WebRowKind::reviews ? kWebReviewsHeight
                                                              : kWebCardRowHeight);
    return size;
}

// The painter is saved on entry and restored at the end, because the branches change its font,
// pen, brush and render hint and it is used again after this row.
void WebCatalogueDelegate::paintRow(QPainter* p, const QStyleOptionViewItem& option, const WebCatalogueRow& row) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (row.kind == WebRowKind::heading) {
        // Counted from the top of the row, the title takes 6 to 40 and the subtitle 40 to 60,
        // which stays inside the 64 of kWebHeadingHeight.
        const QRect r = option.rect;
        // A group's title 24 high (18 points), the popular group's after a red flame and over its line.
        QRect title(r.left(), r.top() + 6, r.width(), 34);
        if (row.popularHeading) {
            // The flame is a character of the icon font, so the text font is kept here and put
            // back before the title is painted. The title then starts 34 further right, past the
            // 30 wide flame and a gap of 4.
            const QFont textFont = p->font();
            p->setFont(materialicons::font(26));
            p->setPen(AppColors::instance().danger);
            p->drawText(QRect(title.left(), title.top(), 30, title.height()), Qt::AlignCenter,
                        QString(QChar(char16_t(MaterialIcon::localFireDepartment))));
            p->setFont(textFont);
            title.setLeft(title.left() + 34);
        }
        sfmenu::paintHeading(p, option.font, 18, title, row.title, QRect(r.left(), r.top() + 40, r.width(), 20), row.subtitle);
    } else if (row.kind == WebRowKind::reviews) {
        paintReviews(p, option, row);
    } else {
        // The position in the list is also the column: 0 is the left card and 1 the right. A row
        // with one card leaves its right half empty.
        for (size_t i = 0; i < row.cards.size(); ++i)
            paintCard(p, option, row.cards[i], int(i));
    }
    p->restore();
}

// Lays the texts out from the top down, with y moving on past each block. A row of 156 gives a
// card of 144 and a text area of 120; a priced card with the popular tag uses 24 + 24 + 44 + 20 =
// 112 of it.
void WebCatalogueDelegate::paintCard(QPainter* p, const QStyleOptionViewItem& option, const WebCard& card, int column) const
{
    using V = SfrRestaurantsItemsListingWebView;
    const AppColors& c = AppColors::instance();
    const QRect box = V::cardRect(option.rect, column);
    // The hover point is an optional behind a pointer. The pointer is null until setHoverPoint()
    // is called and the optional is empty once the mouse has left the list, so both are tested
    // before the point is read.
    const bool hovered = m_hoverAt && m_hoverAt->has_value() && box.contains(**m_hoverAt);
    if (hovered) {
        // Under the pointer the card takes a light tint and border of the brand colour and
        // grows a little, without shadow.
        const QRectF grown =
            QRectF(box).adjusted(-box.width() * 0.005, -box.height() * 0.005, box.width() * 0.005, box.height() * 0.005);
        // Half a percent on each side moves the edges of a 490 wide card out by about 2.5. The
        // solid surface goes down first and the 6% tint over it, so the page behind does not mix
        // into the tint.
        p->setPen(QPen(AppColors::primary(), 1));
        p->setBrush(c.cardSurface);
        p->drawRoundedRect(grown, 12, 12);
        p->setBrush(colourAtOpacity(AppColors::primary(), 0.06));
        p->drawRoundedRect(grown, 12, 12);
    } else {
        p->setPen(c.borderSoft);
        p->setBrush(c.cardSurface);
        p->drawRoundedRect(box, 12, 12);
    }
    // This repeats the picture's rectangle from cardRect(), which places the buttons by it. A
    // change to the inset of 12 or to the centring has to be made in both, or the buttons drift
    // off the picture.
    const QRect picture(box.right() - kWebCardPicture - 12, box.top() + (box.height() - kWebCardPicture) / 2, kWebCardPicture,
                        kWebCardPicture);
    const QRect text(box.left() + 14, box.top() + 12, picture.left() - box.left() - 28, box.height() - 24);
    QFont f = option.font;
    f.setBold(true);
    p->setFont(f);
    p->setPen(c.black);
    drawElided(p, QRect(text.left(), text.top(), text.width(), 22), card.title);
    int y = text.top() + 24;
    // A card to book shows no price, so its other texts move up by 24. The popular tag then ends
    // 88 below the top of the text area, just above the booking button, which starts at 91.
    if (card.control != WebControl::book) {
        p->setPen(AppColors::primary());
        sfmenu::paintPrice(p, f, QRect(text.left(), y, text.width(), 20), card.priceText, card.originalPriceText, &c.shade600);
        y += 24;
    }
    f.setBold(false);
    p->setFont(f);
    p->setPen(c.shade600);
    // Both wrapped lines share one cut: the text is shortened to twice the width less 20, for
    // example to 638 for a width of 329. The 20 allows for room lost when a word moves whole to
    // the second line.
    const QRect description(text.left(), y, text.width(), 40);
    p->drawText(description, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                QFontMetrics(f).elidedText(card.description, Qt::ElideRight, text.width() * 2 - 20));
    y += 44;
    if (card.popularTag) {
        // A red flame and the word, both in red.
        p->setPen(c.danger);
        const QFont textFont = p->font();
        p->setFont(materialicons::font(16));
        p->drawText(QRect(text.left(), y, 18, 20), Qt::AlignCenter, QString(QChar(char16_t(MaterialIcon::localFireDepartment))));
        p->setFont(textFont);
        drawElided(p, QRect(text.left() + 20, y, text.width() - 20, 20), QStringLiteral("Popular"));
    }
    // The picture under the pointer grows to 1.1 times about its centre; a thin line rims it.
    const bool overPicture = hovered && picture.contains(**m_hoverAt);
    // hovered is tested first, so the hover point is not read when there is none. 5% of 120 is 6
    // on each side, which makes the picture 132 across.
    const qreal grow = overPicture ? picture.width() * 0.05 : 0.0;
    const QRectF shown = QRectF(picture).adjusted(-grow, -grow, grow, grow);
    m_pictures.paint(*p, shown, card.picture, 10);
    p->setPen(QPen(c.borderSoft, 1));
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(shown, 10, 10);
    // The badge is placed from the resting picture, not the grown one, so it does not shift under
    // the pointer.
    if (!card.discountBadge.isEmpty())
        sfmenu::paintBadge(p, QRect(picture.right() - 66, picture.top() + 4, 62, 20), colourAtOpacity(c.danger, 0.92),
                           AppColors::whiteStatic(), card.discountBadge);
    sfmenu::ControlRects at;
    at.control = V::cardRect(option.rect, column, V::CardPart::control);
    at.book = V::cardRect(option.rect, column, V::CardPart::book);
    at.minus = V::cardRect(option.rect, column, V::CardPart::minus);
    at.plus = V::cardRect(option.rect, column, V::CardPart::plus);
    // The pill is the union of its two signs and comes out 96 wide: 32 for each sign and 32
    // between them for the count.
    at.pill = at.minus.united(at.plus);
    sfmenu::ControlLook look;
    look.addBrush = c.cardSurface;
    look.addPen = c.borderStrong;
    look.addText = c.black;
    look.circleBrush = AppColors::primary();
    look.circleText = AppColors::whiteStatic();
    look.pillBrush = c.cardSurface;
    look.pillPen = c.borderStrong;
    look.pillText = c.black;
    look.bookRadius = 14;
    look.bookText = AppColors::whiteStatic();
    sfmenu::paintControl(p, card.control, at, card.count, look);
}

void WebCatalogueDelegate::paintReviews(QPainter* p, const QStyleOptionViewItem& option, const WebCatalogueRow& row)
{
    // The row of 150 keeps 6 free above and below. The title stops 90 short of the right edge, so
    // it does not run under the 80 wide link there; the view's click handler looks for that link
    // in the same corner.
    const QRect area = option.rect.adjusted(0, 6, 0, -6);
    sfmenu::ReviewsLook look;
    look.cardWidth = 350;
    look.minimumRoom = 160;
    look.starsWidth = 86;
    look.nameRoom = 110;
    look.starColour = OpeningStatusBadge::colorsFor(false, false).dot;
    look.descriptionTop = 28;
    look.descriptionHeight = 48;
    look.wrapDescription = true;
    sfmenu::paintReviews(p, option.font, QRect(area.left(), area.top(), area.width() - 90, 26),
                         QRect(area.right() - 80, area.top(), 80, 26), area.left(), area.top() + 30, area.right(), area.bottom(),
                         row.reviews, look);
}

// Cart lines grow with their options text, so the hint hands out the height stored in the row.
// Without a row the base class's size stays.
QSize WebCartLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = fw::RowDelegate<WebCartLine>::sizeHint(option, index);
    const auto* rows = dynamic_cast<const fw::RowSource<WebCartLine>*>(index.model());
    if (const WebCartLine* row = rows ? rows->rowAt(index.row()) : nullptr)
        size.setHeight(row->height);
    return size;
}

// paintRow() wraps the options text with this font, so a height measured for that text has to use
// it too, or the lines will not fit. The size has to be set in points: 10 becomes 8.5, while a
// font sized in pixels reports -1.
QFont WebCartLineDelegate::optionsFont(QFont font)
{
    font.setBold(false);
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

void WebCartLineDelegate::paintRow(QPainter* p, const QStyleOptionViewItem& option, const WebCartLine& row) const
{
    using V = SfrRestaurantsItemsListingWebView;
    const AppColors& c = AppColors::instance();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect.adjusted(4, 4, -4, -4);
    const QRect picture(r.left(), r.top() + 2, 100, 100);
    const QString image = row.line.approvalStatus == QLatin1String("01") ? row.line.firstImage() : QString();
    m_pictures.paint(*p, QRectF(picture), image, 10);
    // right() is the last pixel inside the picture, so the text starts 109 from r.left(), the
    // offset optionsLineRect() uses for the lines under the name.
    const int textLeft = picture.right() + 10;
    const QRect edit = V::lineRect(option.rect, V::LinePart::edit);
    QFont f = option.font;
    f.setBold(true);
    p->setFont(f);
    p->setPen(c.black);
    drawElided(p, QRect(textLeft, r.top(), edit.left() - textLeft - 6, 20), row.title);
    f = optionsFont(option.font);
    p->setFont(f);
    p->setPen(c.shade600);
    // A piece a line, wrapped at its words where it is wider; the row is as tall as its lines
    // need, and a line left without room would end the last one shown with an ellipsis.
    const QFontMetrics optionsMetrics(f);
    // This repeats the split that cartLineHeight() counts, so the font and the row's width have to
    // match those the height was measured with.
    const QStringList lines = V::optionsLines(row.optionsText, optionsMetrics, option.rect.width());
    for (int i = 0; i < lines.size(); ++i) {
        const QRect line = V::optionsLineRect(option.rect, i, optionsMetrics.height());
        if (line.isEmpty())
            break;
        // True for the last line with room when the text goes on. In a row of 112 with lines of 15
        // two lines fit, so of three the second gets the ellipsis.
        const bool more = i + 1 < lines.size() && V::optionsLineRect(option.rect, i + 1, optionsMetrics.height()).isEmpty();
        p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                    optionsMetrics.elidedText(more ? lines[i] + QStringLiteral(" \u2026") : lines[i], Qt::ElideRight, line.width()));
    }
    // Edit and delete, the pill, and the price of one.
    p->setPen(c.borderStrong);
    p->setBrush(c.cardSurface);
    p->drawEllipse(edit);
    p->drawEllipse(V::lineRect(option.rect, V::LinePart::remove));
    // A pencil and a red bin.
    const QFont textFont = p->font();
    p->setFont(materialicons::font(16));
    p->setPen(c.black);
    p->drawText(edit, Qt::AlignCenter, QString(QChar(char16_t(MaterialIcon::edit))));
    p->setPen(c.danger);
    p->drawText(V::lineRect(option.rect, V::LinePart::remove), Qt::AlignCenter,
                QString(QChar(char16_t(MaterialIcon::deleteOutline))));
    p->setFont(textFont);
    const QRect minus = V::lineRect(option.rect, V::LinePart::minus);
    const QRect plus = V::lineRect(option.rect, V::LinePart::plus);
    // The pill covers both signs and the 30 between them, 90 in all, so a number centred in the
    // pill stands between the signs.
    const QRect pill = minus.united(plus);
    p->setPen(c.borderStrong);
    p->setBrush(c.cardSurface);
    p->drawRoundedRect(pill, 14, 14);
    p->setPen(c.black);
    // f still has the reduced size of the options text, so the row's own size is put back before
    // the quantity and price are drawn.
    f.setPointSizeF(option.font.pointSizeF());
    f.setBold(true);
    p->setFont(f);
    p->drawText(minus, Qt::AlignCenter, QStringLiteral("−"));
    p->drawText(pill, Qt::AlignCenter, QString::number(row.line.selectedQuantity.value()));
    p->drawText(plus, Qt::AlignCenter, QStringLiteral("+"));
    p->drawText(QRect(pill.right() + 8, pill.top(), r.right() - pill.right() - 8, pill.height()),
                Qt::AlignRight | Qt::AlignVCenter, row.priceText);
    p->restore();
}

void WebPopularDelegate::paintRow(QPainter* p, const QStyleOptionViewItem& option, const Product& product) const
{
    const AppColors& c = AppColors::instance();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect picture(option.rect.left(), option.rect.top(), 130, 130);
    m_pictures.paint(*p, QRectF(picture), product.approvalStatus == QLatin1String("01") ? product.firstImage() : QString(), 10);
    // The view tests a press against this same rectangle. The button is 30 across and stops 4
    // short of the picture's right and lower edges.
    const QRect plus = plusRect(option.rect);
    p->setPen(c.borderStrong);
    p->setBrush(c.cardSurface);
    p->drawEllipse(plus);
    p->setPen(c.black);
    p->drawText(plus, Qt::AlignCenter, QStringLiteral("+"));
    QFont f = option.font;
    f.setBold(true);
    p->setFont(f);
    // Counted from the top of the item, the price takes 133 to 153 and the name 153 to 173, within
    // the 185 that sizeHint() gives.
    drawElided(p, QRect(picture.left(), picture.bottom() + 4, 130, 20), storefront::amountText(product.sellingPrice));
    f.setBold(false);
    p->setFont(f);
    p->setPen(c.shade600);
    drawElided(p, QRect(picture.left(), picture.bottom() + 24, 130, 20), product.productName);
    p->restore();
}

} // namespace sfweb
