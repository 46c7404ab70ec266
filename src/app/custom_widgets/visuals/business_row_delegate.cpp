/*
 * Lays out and paints one business per row. The geometry comes from layoutFor, which measures the
 * texts for a given width and returns rectangles counted from the row's top left; sizeHint and
 * heightAt take only its height, and paintRow draws into its rectangles. Measuring and painting
 * therefore have to use the same font and line-step helpers, or the text would no longer fit the
 * room made for it. Heights are kept by content until the viewport's width changes, while
 * selection and tappability are asked at paint and never alter a height.
 */
#include "app/custom_widgets/visuals/business_row_delegate.h"

#include "app/base/account_status.h"
#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/visuals/business_office_type_pill.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtCore/QAbstractProxyModel>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextLayout>
#include <QtWidgets/QListView>

#include <algorithm>
#include <cmath>

namespace business_row {

int scaled(qreal design)
{
    return qRound(customSizeScaler(design));
}

// The row's texts: their fonts, line heights and colours.
struct TextLook {
    QFont font;
    // A multiple of the font's pixel size, not a number of pixels.
    qreal lineHeight;
    int maxLines;
    QRgb light;
    QRgb dark;
};

TextLook nameLook()
{
    return {dialog_parts::dialogFont(15, 600), 1.3, 1, 0xFF0F172A, 0xFFF1F5F9};
}

TextLook addressLook()
{
    return {dialog_parts::dialogFont(13, 500), 1.35, 2, 0xFF64748B, 0xFF94A3B8};
}

QFont inactiveFont()
{
    return dialog_parts::dialogFont(12, 600);
}

QFont chipFont()
{
    return dialog_parts::dialogFont(11, 600);
}

// The office pill's font, as the kit's pill draws it.
QFont pillFont()
{
    return TextStyle{QColor(), 600, customSizeScaler(12)}.font();
}

// One line of text is this many pixels from the next: the line height, never less than the font.
int lineStep(const TextLook& look)
{
    // A pixel size of 15 at 1.3 gives 19.5, rounded up to 20, unless the font's own height is
    // greater. A font set in points reports a pixel size of -1 and so goes by its height alone.
    const QFontMetricsF metrics(look.font);
    const qreal step = look.font.pixelSize() > 0 ? look.font.pixelSize() * look.lineHeight : metrics.height();
    return std::max(1, int(std::ceil(std::max(step, metrics.height()))));
}

// Takes lines that are already broken. The box gives only the left edge and the top to start from,
// so nothing is wrapped or clipped to it here.
void drawLines(QPainter* painter, const QRectF& box, const QStringList& lines, const TextLook& look)
{
    painter->setFont(look.font);
    painter->setPen(dialog_parts::themed(look.light, look.dark));
    const QFontMetricsF metrics(look.font);
    const int step = lineStep(look);
    // Each line sits in the middle of its step, as a taller line height spreads the text.
    const qreal lead = (step - metrics.height()) / 2;
    qreal y = box.top();
    for (const QString& line : lines) {
        // Drawing at a point places the baseline there, hence the ascent. A step of 20 with a font
        // height of 18 leaves a lead of 1 above the text.
        painter->drawText(QPointF(box.left(), y + lead + metrics.ascent()), line);
        y += step;
    }
}

// `inner` centred vertically in `outer` on whole pixels, as a layout aligns a widget.
int centredTop(int outerTop, int outerHeight, int innerHeight)
{
    // An odd difference leaves the spare pixel below: 21 inside 40, starting from 12, gives 12 + 9
    // = 21.
    return outerTop + (outerHeight - innerHeight) / 2;
}

} // namespace business_row

// Where each part of a row goes, from the row's top left, for a row width.
struct BusinessRowDelegate::Layout {
    int height = 0; // the whole row, the gap below the card included
    QRect avatar;
    QRect chip;
    QRect name;
    QStringList nameLines;
    QRect pill;
    QString pillLabel;
    QRect address;
    QStringList addressLines;
    QRect phone; // empty without a phone line
    QString phoneText;
    QRect inactive; // empty for an active business
};

// The base is given the height of a row no taller than its avatar: at a scale of 1 that is 40 + 24
// + 10 = 74. Rows with more to show get their real height from sizeHint.
BusinessRowDelegate::BusinessRowDelegate(QListView* view, RowTest isSelected, RowTest isTappable, BusinessRowLook look)
    : fw::RowDelegate<Business>(
        qRound(customSizeScaler(business_row::kAvatar + 2 * business_row::kPadding + business_row::kRowGap)), view),
      m_view(view),
      m_isSelected(std::move(isSelected)),
      m_isTappable(std::move(isTappable)),
      m_look(look)
{
    // Pictures inside the avatar's 1-pixel frame, decoded sharp enough for a high-density screen.
    const int inner = std::max(1, int(std::lround(customSizeScaler(business_row::kAvatar))) - 2);
    // Twice the inner side in both directions, so an avatar of 40 asks for pictures of 76 by 76.
    m_pictures = std::make_unique<RowImagePainter>(view, QSize(inner, inner) * 2);
}

// Defined here because the unique_ptr needs the complete RowImagePainter to delete it, and the
// header only declares that class.
BusinessRowDelegate::~BusinessRowDelegate() = default;

QRect BusinessRowDelegate::cardRect(const QRect& rowRect)
{
    return rowRect.adjusted(0, 0, 0, -business_row::scaled(business_row::kRowGap));
}

const Business* BusinessRowDelegate::businessAt(const QModelIndex& index)
{
    // Goes down through the proxies to the model that holds the rows, since a row number means
    // something else in a sorted or filtered model. An invalid index has no model and ends as
    // null, as does a model that is no source of businesses.
    QModelIndex source = index;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model()))
        source = proxy->mapToSource(source);
    const auto* rows = dynamic_cast<const fw::RowSource<Business>*>(source.model());
    return rows && source.isValid() ? rows->rowAt(source.row()) : nullptr;
}

// Works in two passes: first the natural height of each part, then their positions, once spare
// height has been shared out. The width is that of the card, and the rectangles start at 0, 0, so
// the painter has to be moved to the card's corner before they are used.
BusinessRowDelegate::Layout BusinessRowDelegate::layoutFor(const Business& business, int width) const
{
    using namespace business_row;
    Layout out;
    const int pad = business_row::scaled(kPadding);
    const int gap = business_row::scaled(12);
    const int avatarSide = std::max(0, int(std::lround(customSizeScaler(kAvatar))));
    out.avatar = QRect(pad, pad, avatarSide, avatarSide);

    const bool arrow = m_look.end == BusinessRowLook::End::forwardArrow;
    const QFontMetrics chipMetrics(chipFont());
    // The sum 8 + 6 + 6 + 8 is the left margin, the dot, the gap before the word and the right
    // margin. paintRow places the dot and the word by the same numbers, so both places have to
    // change together.
    const QSize chipSize =
        arrow ? QSize(business_row::scaled(20), business_row::scaled(20))
              : QSize(business_row::scaled(8 + 6 + 6 + 8) + chipMetrics.horizontalAdvance(TranslationKeys::textBusiness()),
                      business_row::scaled(6) * 2 + chipMetrics.height());
    out.chip = QRect(QPoint(width - pad - chipSize.width(), pad), chipSize);

    // QRect::right() is the last pixel inside, so 1 is added to reach the true edge. At a scale of
    // 1 the column starts at 12 + 40 + 12 = 64.
    const int left = out.avatar.right() + 1 + gap;
    // The column keeps clear of the chip or arrow over its whole height. A card 400 wide with an
    // arrow of 20 has the arrow at 368 and a column of 368 - 12 - 64 = 292; a very narrow card
    // gives 0, not a negative width.
    const int columnWidth = std::max(0, out.chip.left() - gap - left);

    // The name takes what it needs (up to 360) and gives way before the pill does, down to 40.
    out.pillLabel = BusinessOfficeTypePill::labelFor(business).value_or(QString());
    QSize pillSize;
    if (!out.pillLabel.isEmpty()) {
        const QFontMetricsF metrics(pillFont());
        // The 6 is a margin to the left of the pill that paintRow leaves unpainted; the two 8s are
        // the padding around the label.
        pillSize = QSize(int(std::ceil(customSizeScaler(6) + 2 * customSizeScaler(8) + metrics.horizontalAdvance(out.pillLabel))),
                         int(std::ceil(metrics.height() + 2 * customSizeScaler(3))));
    }
    const TextLook name = nameLook();
    const int natural = std::min(int(std::ceil(QFontMetricsF(name.font).horizontalAdvance(business.name))) + 1, 360);
    // With a pill of 60 and a gap of 8, a name that wants 300 gets 224 in a column of 292. In a
    // column of 100 only 32 would remain, so it is raised to 40. A name that needs less than 40
    // keeps its natural width.
    const int nameWidth =
        std::max(std::min(natural, columnWidth - pillSize.width() - business_row::scaled(8)), std::min(natural, 40));
    out.nameLines = dialog_parts::wrappedLines(business.name, name.font, nameWidth, name.maxLines);
    // The name's line is at least as tall as the pill beside it, so the pill cannot reach into the
    // address.
    int nameLineHeight = std::max(int(out.nameLines.size()) * lineStep(name), pillSize.height());

    // An address of nothing but spaces counts as none: it then takes no spacing and no share of
    // the spare height. The phone number is treated the same way.
    const QString address = business.addressInfo.address.trimmed();
    const TextLook addressText = addressLook();
    out.addressLines = dialog_parts::wrappedLines(address, addressText.font, columnWidth, addressText.maxLines);
    int addressHeight = int(out.addressLines.size()) * lineStep(addressText);
    out.phoneText = m_look.showPhone ? business.phoneNo.trimmed() : QString();
    const bool phone = !out.phoneText.isEmpty();
    // The phone line borrows the address's step because paintRow draws it in the address's look.
    int phoneHeight = phone ? lineStep(addressText) : 0;
    const bool inactive = BusinessStatusUtils::isInactive(business.status);
    int inactiveHeight = inactive ? QFontMetrics(inactiveFont()).height() : 0;

    const int spacing = business_row::scaled(4);
    // Reads the heights by reference, so the spare height has to be worked out from it before the
    // lines below start raising them.
    const auto columnHeight = [&] {
        return nameLineHeight + (address.isEmpty() ? 0 : spacing + addressHeight) + (phone ? spacing + phoneHeight : 0) +
            (inactive ? spacing + inactiveHeight : 0);
    };
    // Beside a taller avatar or chip the column's lines share the room left over.
    const int content = std::max({avatarSide, chipSize.height(), columnHeight()});
    const int parts = 1 + (address.isEmpty() ? 0 : 1) + (phone ? 1 : 0) + (inactive ? 1 : 0);
    const int extra = content - columnHeight();
    // The name also takes the remainder, so that the parts add up to the content exactly. A name
    // of 20 and a phone line of 13 with a spacing of 4 make 37 beside an avatar of 40; the 3 left
    // over give the name 2 and the phone 1, and 22 + 4 + 14 is 40.
    nameLineHeight += extra / parts + extra % parts;
    if (!address.isEmpty())
        addressHeight += extra / parts;
    if (phone)
        phoneHeight += extra / parts;
    if (inactive)
        inactiveHeight += extra / parts;

    int y = pad;
    out.name = QRect(left, y, nameWidth, nameLineHeight);
    if (!out.pillLabel.isEmpty())
        out.pill =
            QRect(QPoint(left + nameWidth + business_row::scaled(8), centredTop(y, nameLineHeight, pillSize.height())), pillSize);
    y += nameLineHeight;
    if (!address.isEmpty()) {
        y += spacing;
        out.address = QRect(left, y, columnWidth, addressHeight);
        y += addressHeight;
    }
    if (phone) {
        y += spacing;
        out.phone = QRect(left, y, columnWidth, phoneHeight);
        y += phoneHeight;
    }
    if (inactive) {
        y += spacing;
        out.inactive = QRect(left, y, columnWidth, inactiveHeight);
    }
    // The arrow sits in the middle of the row's height, the chip at its top.
    if (arrow)
        out.chip.moveTop(centredTop(pad, content, chipSize.height()));
    // The gap is part of the row's height and is taken off again by cardRect. At a scale of 1 a
    // content of 40 makes a row of 74 holding a card of 64.
    out.height = content + 2 * pad + business_row::scaled(kRowGap);
    return out;
}

// Measures afresh and leaves the kept heights alone, because those hold for the viewport's width
// only and this one may differ.
int BusinessRowDelegate::heightAt(const QModelIndex& index, int width) const
{
    const Business* business = businessAt(index);
    return business ? layoutFor(*business, width).height : 0;
}

QSize BusinessRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const Business* business = businessAt(index);
    if (!business)
        return {0, rowHeight()};
    // cardRect leaves the width untouched, so a row that spans the viewport is painted with the
    // layout it was measured with. A kept height is of no use at another width, as names and
    // addresses may break differently.
    const int width = m_view->viewport()->width();
    if (width != m_heightsWidth) {
        m_heights.clear();
        m_heightsWidth = width;
    }
    // Holds what can change a row's height. A new field that layoutFor measures or tests has to be
    // added here, or rows would be given the height of a business that differs in it. The codes
    // count because they decide the pill; the picture's address is left out because the avatar's
    // size is fixed. The separator keeps "ab", "c" apart from "a", "bc".
    const QString key = QStringList{business->name, business->addressInfo.address, business->status, business->orgaCode,
                                    business->locaCode, m_look.showPhone ? business->phoneNo : QString()}
                            .join(QChar(0x1F));
    auto found = m_heights.constFind(key);
    if (found == m_heights.constEnd())
        found = m_heights.insert(key, layoutFor(*business, width).height);
    // No width of its own: the view gives every row its full width.
    return {0, *found};
}

void BusinessRowDelegate::paintRow(QPainter* painter, const QStyleOptionViewItem& option, const Business& row) const
{
    using namespace business_row;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRect card = cardRect(option.rect);
    const Layout layout = layoutFor(row, card.width());
    const bool inactive = BusinessStatusUtils::isInactive(row.status);
    // Without a selection test nothing is selected, whereas without a tap test every active
    // business can be tapped. An inactive one never can, and its tap test isn't even asked.
    const bool selected = m_isSelected && m_isSelected(row);
    const bool tappable = !inactive && (!m_isTappable || m_isTappable(row));
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const QColor primary = AppColors::primary();
    const AppColors& palette = AppColors::instance();

    // The card: muted for an inactive business, a faint brand tint under a brand border when
    // selected, a fainter tint under the pointer where a tap does something.
    QColor fill = palette.cardSurface;
    QColor border = dialog_parts::themed(0xFFE2E8F0, 0xFF334155);
    // Inactive is tested first, so a selected business that is inactive keeps the muted card. The
    // fill is made from the border colour, which therefore has to be set before it.
    if (inactive) {
        border = dialog_parts::themed(0xFFCBD5E1, 0xFF475569);
        fill = dialog_parts::withOpacity(border, 0.45);
    } else if (selected) {
        fill = dialog_parts::withOpacity(primary, 0.07);
        border = primary;
    }
    if (tappable && hovered && !selected)
        fill = dialog_parts::withOpacity(primary, 0.04);
    const qreal borderWidth = selected ? 1.5 : 1.0;
    // Half the pen's width keeps the stroke inside the card: a selected border of 1.5 moves in by
    // 0.75.
    const qreal inset = borderWidth / 2;
    const qreal radius = customSizeScaler(kRadius);
    painter->setPen(QPen(border, borderWidth));
    painter->setBrush(fill);
    painter->drawRoundedRect(QRectF(card).adjusted(inset, inset, -inset, -inset), radius, radius);

    // From here on the origin is the card's corner, as layoutFor counts from 0, 0. The card itself
    // is drawn before this because its rectangle is in the view's coordinates.
    painter->translate(card.topLeft());

    // The avatar: a rounded frame holding the picture, or the storefront glyph without one.
    const QRectF frame = QRectF(layout.avatar).adjusted(0.5, 0.5, -0.5, -0.5);
    // Kept as a lambda, like the glyph, because both are needed a second time when a picture turns
    // out to be unusable.
    const auto drawFrame = [&] {
        painter->setPen(QPen(selected ? dialog_parts::withOpacity(primary, 0.20) : palette.shade200, 1));
        painter->setBrush(selected ? dialog_parts::withOpacity(primary, 0.12) : palette.cardSurface);
        painter->drawRoundedRect(frame, radius, radius);
    };
    const auto drawGlyph = [&] {
        const int side = business_row::scaled(22);
        QRect box(0, 0, side, side);
        box.moveCenter(layout.avatar.center());
        painter->drawPixmap(
            box, materialicons::pixmap(MaterialIcon::storefront, side, primary, painter->device()->devicePixelRatioF()));
    };
    drawFrame();
    const QString picture = row.imageUrl.trimmed();
    if (picture.isEmpty()) {
        drawGlyph();
    } else {
        // One pixel in on each side leaves the frame's border visible; the constructor takes off
        // the same 2 pixels when it sets the decoding size.
        const QRectF inner = QRectF(layout.avatar).adjusted(1, 1, -1, -1);
        const qreal innerRadius = std::max<qreal>(0, radius - 1);
        // Only an error brings in the glyph. After any other result, what paint put there stays.
        if (m_pictures->paint(*painter, inner, picture, innerRadius) == RowImagePainter::Drawn::error) {
            // A picture that cannot be shown leaves the glyph, as with none at all.
            drawFrame();
            drawGlyph();
        }
    }

    drawLines(painter, layout.name, layout.nameLines, nameLook());

    if (!layout.pillLabel.isEmpty()) {
        // Skips the margin that layoutFor counted into the pill's width, so the coloured ground
        // starts after it.
        const QRectF pill = QRectF(layout.pill).adjusted(customSizeScaler(6), 0, 0, 0);
        // Capped at half the height, which makes the ends half circles: a pill 21 tall gets 10.5
        // at a scale of 1.
        const qreal pillRadius = std::min(customSizeScaler(20), pill.height() / 2);
        QPainterPath path;
        path.addRoundedRect(pill, pillRadius, pillRadius);
        // A QColor made from a plain number ignores the alpha byte and is opaque, so six digits
        // are enough. The ground is the same colour at 12 %.
        const QColor colour = BusinessOfficeTypePill::isListingHeadOffice(row) ? QColor(0x15803D) : primary;
        painter->fillPath(path, dialog_parts::withOpacity(colour, 0.12));
        painter->setFont(pillFont());
        painter->setPen(colour);
        painter->drawText(pill, Qt::AlignCenter, layout.pillLabel);
    }

    if (!layout.addressLines.isEmpty())
        drawLines(painter, layout.address, layout.addressLines, addressLook());

    // The rectangle stays empty unless layoutFor found a phone number to show, so it doubles as
    // the test for one.
    if (!layout.phone.isEmpty()) {
        TextLook phoneLook = addressLook();
        phoneLook.maxLines = 1;
        drawLines(painter, layout.phone, {layout.phoneText}, phoneLook);
    }

    if (!layout.inactive.isEmpty()) {
        painter->setFont(inactiveFont());
        painter->setPen(QColor(0xEF4444));
        // Elided because layoutFor measured only this text's height and never checked its width
        // against the column.
        fw::RowDelegateBase::drawElided(painter, layout.inactive, TranslationKeys::textInactive());
    }

    if (m_look.end == BusinessRowLook::End::forwardArrow) {
        QColor tint = dialog_parts::themed(0xFF64748B, 0xFF94A3B8);
        if (!tappable)
            tint = dialog_parts::withOpacity(tint, 0.35);
        painter->drawPixmap(layout.chip, materialicons::pixmap(MaterialIcon::arrowForwardIos, layout.chip.width(), tint,
                                                                painter->device()->devicePixelRatioF()));
        // The arrow stands in the chip's rectangle, so the drawing of the chip below has to be
        // skipped.
        return;
    }

    // The green "Business" chip: a dot and the word on a light green ground.
    const QRectF chip(layout.chip);
    const QColor green(0x16A34A);
    painter->setPen(Qt::NoPen);
    painter->setBrush(dialog_parts::withOpacity(green, ThemeState::instance().isDark().value() ? 0.22 : 0.12));
    painter->drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
    const qreal dot = customSizeScaler(6);
    painter->setBrush(green);
    // At a scale of 1 a chip starting at 300 has its dot from 308 to 314 and its word from 320.
    painter->drawEllipse(QRectF(chip.left() + customSizeScaler(8), chip.top() + (chip.height() - dot) / 2, dot, dot));
    painter->setPen(dialog_parts::themed(0xFF15803D, 0xFF4ADE80));
    painter->setFont(chipFont());
    painter->drawText(chip.adjusted(customSizeScaler(8) + dot + customSizeScaler(6), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      TranslationKeys::textBusiness());
}
