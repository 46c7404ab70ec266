/*
 * Paints a card with a pulsing badge, a status label and a wrapped sentence. The status code
 * selects the icon and sentence from one table, while label and colours come from the StatusConfig
 * handed in. Measuring and painting share the same geometry helpers and fonts: heightForWidth
 * works out the height that paintEvent then needs, so a change to a margin or font has to reach
 * both.
 */
#include "app/custom_widgets/order_status_detail_card/order_status_detail_card.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/theme/material_icon.h"
#include "app/models/order.h"
#include "app/theme/app_colors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {

// One status code with its glyph and its sentence. The sentence is a function pointer, not a text,
// so it is fetched when asked for and follows the language set at that time.
struct OsdcRow {
    const char* code;
    char16_t icon;
    QString (*sentence)();
};

// In table order; the first exact match wins.
const OsdcRow kOsdcRows[] = {
    {"PENDING", 0xe8b5, &TranslationKeys::textOrderStatusDescPending},
    {"ACCEPTED", 0xe92d, &TranslationKeys::textOrderStatusDescAccepted},
    {"PREPARING", 0xe56c, &TranslationKeys::textOrderStatusDescPreparing},
    {"ASSIGNED_TO_PREPARING", 0xe56c, &TranslationKeys::textOrderStatusDescPreparing},
    {"PREPARING_COMPLETED", 0xe56c, &TranslationKeys::textOrderStatusDescPreparing},
    {"PACKAGING", 0xe1a1, &TranslationKeys::textOrderStatusDescPackaging},
    {"ASSIGNED_TO_PACKAGING", 0xe1a1, &TranslationKeys::textOrderStatusDescPackaging},
    {"PACKAGING_COMPLETED", 0xe1a1, &TranslationKeys::textOrderStatusDescPackaging},
    {"ASSIGNED_TO_DELIVERY_PERSON", 0xea72, &TranslationKeys::textOrderStatusDescAssignedForDelivery},
    {"HOME_DELIVERY", 0xea72, &TranslationKeys::textOrderStatusDescOnTheWay},
    {"DELIVERED", 0xe877, &TranslationKeys::textOrderStatusDescDelivered},
    {"REFUNDED", 0xe25c, &TranslationKeys::textOrderStatusDescRefunded},
    {"REJECTED_BY_ADMIN", 0xe5c9, &TranslationKeys::textOrderStatusDescRejected},
    {"REJECTED_BY_PREPARING", 0xe5c9, &TranslationKeys::textOrderStatusDescRejected},
    {"REJECTED_BY_PACKAGING", 0xe5c9, &TranslationKeys::textOrderStatusDescRejected},
    {"REJECTED_BY_DELIVERY_PERSON", 0xe5c9, &TranslationKeys::textOrderStatusDescRejected},
    {"ASSIGNED_TO_ORDER_TAKER", 0xe56c, &TranslationKeys::textOrderStatusDescPreparing},
    {"HOLD", 0xe1a2, &TranslationKeys::textOrderStatusDescOnHold},
};

// Exact and case-sensitive. Returns null for a code with no row, and both callers supply their own
// fallback for that.
const OsdcRow* osdcRowOf(const QString& code)
{
    for (const OsdcRow& row : kOsdcRows)
        if (code == QLatin1String(row.code))
            return &row;
    return nullptr;
}

constexpr int kOsdcBadge = 52;
constexpr fw::Millis kOsdcPulse{3600}; // 1800 ms growing, 1800 ms shrinking

QFont osdcFont(int pixels, int weight)
{
    QFont f;
    f.setFamily(QStringLiteral("CustomFont"));
    f.setPixelSize(pixels);
    f.setWeight(QFont::Weight(weight));
    return f;
}

} // namespace

QString OrderStatusDetailCard::getDescriptionForState(const QString& code)
{
    const OsdcRow* row = osdcRowOf(code);
    // An unlisted code gets the pending sentence, though its icon is the general fallback of
    // iconForState and not that of the PENDING row.
    return row ? row->sentence() : TranslationKeys::textOrderStatusDescPending();
}

char16_t OrderStatusDetailCard::iconForState(const QString& code)
{
    const OsdcRow* row = osdcRowOf(code);
    return row ? row->icon : char16_t(0xef6e); // receipt_long
}

// The refund flag affects only the config, that is label and colours. The code is passed on
// unchanged, so a refunded order stored as DELIVERED keeps the icon and sentence of DELIVERED.
OrderStatusDetailCard* OrderStatusDetailCard::forOrder(const Order& order, QWidget* parent)
{
    return new OrderStatusDetailCard(AppEnums::getStatusConfigForMyOrders(order.hasRefund(), order.currentState),
                                     order.currentState, parent);
}

// The sentence is looked up from m_code, not from the parameter, which has been moved from by
// then. This relies on m_code being declared before m_description in the class. The sentence is
// kept from here on, so a later language change does not alter it.
OrderStatusDetailCard::OrderStatusDetailCard(StatusConfig config, QString code, QWidget* parent)
    : QWidget(parent),
      m_config(std::move(config)),
      m_code(std::move(code)),
      m_description(getDescriptionForState(m_code))
{
    setObjectName(QStringLiteral("orderStatusDetailCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    kitticker::animate(this);
}

namespace {

// The card inside the widget (room at the bottom for its shadow) and the text block inside it.
QRectF osdcCard(const QSize& size)
{
    return QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -5);
}
// Leaves 16 of padding, the badge and a gap of 14 on the left, 16 on the right and 18 above and
// below. In a widget 420 wide the card is 418 and the text starts at 83 with a width of 418 - 32 -
// 52 - 14 = 320.
QRectF osdcText(const QRectF& card)
{
    return QRectF(card.left() + 16 + kOsdcBadge + 14, card.top() + 18, card.width() - 32 - kOsdcBadge - 14, card.height() - 36);
}
int osdcLabelHeight()
{
    return QFontMetrics(osdcFont(16, QFont::DemiBold)).height();
}

} // namespace

QFont OrderStatusDetailCard::descriptionFont() const
{
    return osdcFont(13, QFont::Normal);
}

// The part of the text block below the label, with a gap of 4. Both the measuring and the painting
// of the sentence use this box.
QRectF OrderStatusDetailCard::descriptionBox(const QSize& size) const
{
    const QRectF text = osdcText(osdcCard(size));
    return QRectF(text.left(), text.top() + osdcLabelHeight() + 4, text.width(), text.height() - osdcLabelHeight() - 4);
}

// Reverses the geometry above. With a label of 20 and a sentence of 34, the text is 58 high and
// the widget 58 + 36 + 6 = 100; descriptionBox then gives back 100 - 6 - 36 - 20 - 4 = 34. The
// badge sets a minimum of 52 + 42 = 94. The height of 1000 is a filler, as only the box's width is
// read, and the floor of 40 keeps the wrap width positive on very narrow widgets.
int OrderStatusDetailCard::heightForWidth(int width) const
{
    // Measured in the very box the sentence is painted in, so its last line keeps its descenders.
    const qreal textWidth = std::max<qreal>(40, descriptionBox(QSize(width, 1000)).width());
    // The width is rounded down so that the text is never measured wider than it is painted, which
    // could count one line too few.
    const int bodyHeight = QFontMetrics(descriptionFont())
                               .boundingRect(QRect(0, 0, int(std::floor(textWidth)), 10000), Qt::TextWordWrap, m_description)
                               .height();
    const int textHeight = osdcLabelHeight() + 4 + bodyHeight;
    // The card's margins: 18 above and below the text, 1 above and 5 below the card (its shadow).
    return std::max(kOsdcBadge, textHeight) + 36 + 6;
}

QSize OrderStatusDetailCard::sizeHint() const
{
    return {420, heightForWidth(420)};
}

void OrderStatusDetailCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor bg = m_config.stateBackgroundColor;
    const QColor dot = m_config.stateDotColor;
    const QRectF card = osdcCard(size());
    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0, bg);
    fill.setColorAt(1, colourAtOpacity(bg, 0.85));
    p.setPen(QPen(colourAtOpacity(dot, 0.35), 1.2));
    p.setBrush(fill);
    p.drawRoundedRect(card, 14, 14);
    // The badge breathes between 92 % and 100 % of its size.
    const double t = kitticker::phase(kOsdcPulse, 0.5);
    // A cosine gives a smooth swing with no jump where the cycle restarts: t = 0 and t = 1 both
    // give 0, and t = 0.5 gives 1. The badge radius thus moves between 23.92 and 26, and the icon
    // between 25 and 28 whole pixels.
    const double wave = 0.5 - 0.5 * std::cos(t * 2 * M_PI);
    const double scale = 0.92 + 0.08 * wave;
    const QPointF centre(card.left() + 16 + kOsdcBadge / 2.0, card.center().y());
    const double r = kOsdcBadge / 2.0 * scale;
    p.setPen(QPen(colourAtOpacity(dot, 0.40), 1.5));
    p.setBrush(colourAtOpacity(dot, 0.15));
    p.drawEllipse(centre, r, r);
    const int iconSize = int(28 * scale);
    // Rendered again at each paint for the current size and the screen's pixel ratio, so the icon
    // stays sharp while it pulses.
    const QPixmap icon =
        materialicons::pixmap(static_cast<MaterialIcon>(iconForState(m_code)), iconSize, dot, devicePixelRatioF());
    p.drawPixmap(QPointF(centre.x() - iconSize / 2.0, centre.y() - iconSize / 2.0), icon);
    const QRectF text = osdcText(card);
    // Must stay the font that osdcLabelHeight measures, because descriptionBox places the sentence
    // below a label of that height.
    const QFont labelFont = osdcFont(16, QFont::DemiBold);
    p.setFont(labelFont);
    p.setPen(m_config.stateTextColor);
    const int labelHeight = QFontMetrics(labelFont).height();
    p.drawText(QRectF(text.left(), text.top(), text.width(), labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
               m_config.currentState);
    p.setFont(descriptionFont());
    p.setPen(colourAtOpacity(m_config.stateTextColor, 0.92));
    p.drawText(descriptionBox(size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_description);
}
