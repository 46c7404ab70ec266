/*
 * Provides the button, bar and rows that end a form or an intro step. Most lengths pass through
 * the size scaler, so paddings, heights and fonts grow together. The bar fills its own rectangle
 * in paintEvent, while its shadow lies outside that rectangle and is painted by a spill effect,
 * with the room for it derived from the same shadow values. Colours of both are read from the
 * theme while painting, so a theme change has to repaint the two of them and nothing more.
 */
#include "app/custom_widgets/controls/bottom_bar.h"
#include "app/custom_widgets/visuals/spill_effect.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace bottom_bar_detail {

// Layout margins and fixed heights take whole pixels, so the scaled length is rounded: 10.4 gives
// 10 and 10.5 gives 11.
int bbScaled(qreal length)
{
    return int(std::round(customSizeScaler(length)));
}

CustomButtonOptions bottomButtonOptions()
{
    CustomButtonOptions options;
    options.buttonPadding = QMargins(bbScaled(8), bbScaled(10), bbScaled(8), bbScaled(10));
    options.textStyle = TextStyle{AppColors::whiteStatic(), 600, customSizeScaler(16)};
    return options;
}

int barShadowRoom()
{
    const CardShadow s = CustomBottomContainerWithShadow::shadow();
    // How far the shadow reaches above the bar. Unscaled that is 6 + 3 - 3 = 6; at a scale of 1.5
    // it is 9 + 4.5 - 3 = 10.5, taken up to 11 so that the last partial row is not cut off. A
    // downward offset larger than blur and spread together gives 0, not a negative margin.
    return int(std::ceil(std::max<qreal>(0, s.blur + s.spread - s.offset.y())));
}

// The intro's wide pill: the primary colour, rounded, a white label that wraps as it needs.
class ActiveButtonPill : public QWidget {
public:
    ActiveButtonPill(const QString& label, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("activeButtonPill"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, bbScaled(8), 0, bbScaled(8));
        m_label = new QLabel(label, this);
        m_label->setObjectName(QStringLiteral("activeButtonLabel"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setWordWrap(true);
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); // its lines start-aligned, the block centred
        // A QFont carries no colour, so the empty QColor has no effect here; the white comes from
        // the palette's WindowText below.
        m_label->setFont(TextStyle{QColor(), 500, customSizeScaler(16)}.font());
        QPalette palette = m_label->palette();
        palette.setColor(QPalette::WindowText, AppColors::whiteStatic());
        m_label->setPalette(palette);
        column->addWidget(m_label, 0, Qt::AlignHCenter);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal r = customSizeScaler(10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        painter.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    QLabel* m_label;
};

} // namespace bottom_bar_detail

using namespace bottom_bar_detail;

CustomBottomButton::CustomBottomButton(std::function<void()> onTap, const QString& label, QWidget* parent)
    : CustomButtonNew(label, std::move(onTap), bottomButtonOptions(), parent)
{}

CustomBottomContainerWithShadow::CustomBottomContainerWithShadow(QWidget* content, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bottomContainer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Without content the bar is still shown, empty, at its full height.
    if (content)
        column->addWidget(content);
    // The height is fixed whatever the content asks for, so taller content is squeezed into it.
    setFixedHeight(bbScaled(80));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The shadow falls on the content above the bar, outside the bar's own 80.
    auto* spill = kit::SpillEffect::install(
        this, [] { return QMarginsF(0, barShadowRoom(), 0, 0); },
        [this](QPainter& painter) { paintCardShadow(painter, QRectF(barRect()), {}, CustomBottomContainerWithShadow::shadow()); });
    // Two repaints are needed: update() covers the bar's own rectangle, while the shadow belongs
    // to the spill effect outside it.
    m_themeSub = ThemeState::instance().isDark().subscribe([this, spill](bool) {
        spill->update();
        update();
    });
}

// White ink on the dark theme and black on the light one, at 20 % opacity. Blur and spread are
// scaled but the offset stays at 3, which barShadowRoom takes into account by reading these values
// instead of repeating them. It is static so that the room can be worked out without a bar at
// hand.
CardShadow CustomBottomContainerWithShadow::shadow()
{
    QColor ink = ThemeState::instance().isDark().value() ? QColor(Qt::white) : QColor(Qt::black);
    ink.setAlphaF(0.20f);
    return {ink, QPointF(0, 3), customSizeScaler(6), customSizeScaler(3)};
}

QRect CustomBottomContainerWithShadow::barRect() const
{
    // The whole widget is the bar; the room for the shadow is added outside it through the margins
    // given to the spill effect.
    return rect();
}

QColor CustomBottomContainerWithShadow::fill() const
{
    // Both colours are fully opaque, so content behind the bar does not show through.
    return QColor::fromRgba(ThemeState::instance().isDark().value() ? 0xFF1E293B : 0xFFFFFFFF);
}

void CustomBottomContainerWithShadow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow is drawn under the bar by the spill effect; sideways and below, the window ends.
    painter.fillRect(QRectF(barRect()), fill());
}

// The margins belong to an outer widget because the pill paints its entire rectangle; set on the
// pill itself they would be coloured too.
QWidget* activeButton(const QString& label, QWidget* parent)
{
    auto* outer = new QWidget(parent);
    outer->setObjectName(QStringLiteral("activeButton"));
    auto* column = new QVBoxLayout(outer);
    column->setContentsMargins(bbScaled(15), 0, bbScaled(15), bbScaled(10));
    column->addWidget(new ActiveButtonPill(label, outer));
    return outer;
}

QWidget* chooseFromContact(bool largeScreen, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("chooseFromContact"));
    if (largeScreen) {
        // No contact book on large screens: an empty piece that takes no room.
        row->setFixedSize(0, 0);
        return row;
    }
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(bbScaled(10));
    line->addWidget(AppIconWell::fromAsset(QStringLiteral("assets/common/svgs/ic_select_from_contact.svg"), std::nullopt,
                                           std::nullopt, std::nullopt, row));
    auto* text = new QLabel(TranslationKeys::textChooseFromContacts(), row);
    text->setObjectName(QStringLiteral("chooseFromContactText"));
    text->setTextFormat(Qt::PlainText);
    text->setFont(TextStyle{QColor(), 600, customSizeScaler(14)}.font());
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, AppColors::primary());
    text->setPalette(palette);
    line->addWidget(text);
    // Takes the remaining width, so the icon and the text stay together at the start of the row.
    line->addStretch(1);
    return row;
}
