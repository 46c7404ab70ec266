/*
 * Builds the widgets the owner's and the platform team's dashboards are put together from, and
 * names the values that build those pages again. Style sheets, palettes and icons take the theme's
 * colours at the moment a piece is made, so a change shows when the region runs the page's builder
 * once more, not by updating finished widgets. wholePageRegion ties such a builder to a page, the
 * watch functions list its triggers, and buildOwnerPage fills the layout the builder receives.
 * Taps leave through the callbacks given to each piece, which the widgets keep as their own
 * copies.
 */
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/notification_controller.h"
#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/empty_states/access_not_assigned_body.h"
#include "app/custom_widgets/layout/page_scroll_column.h"
#include "app/models/user.h"
#include "app/modules/business_day/business_day_feature.h"
#include "app/modules/inventory/inventory_feature.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/custom_widgets/visuals/shimmer_canvas.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/shared/controllers/system_admin_dashboard_controller.h"
#include "app/modules/dashboard/shared/services/dashboard_cards.h"
#include "app/theme/theme_state.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtCore/QtMath>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace dashboard_ui {

// The tests run from the widest down and the first that holds decides: 899 fails the first and
// passes the second, giving 4, while 900 gives 5. A zero or negative width falls through to 1, so
// a caller can divide by the result.
int kpiColumns(int width)
{
    if (width >= 900)
        return 5;
    if (width >= 600)
        return 4;
    if (width >= 400)
        return 3;
    if (width >= 300)
        return 2;
    return 1;
}

QLabel* plainLabel(const QString& text, double size, int weight, const QColor& color, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // QLabel guesses the format by default; plain text shows a name holding angle brackets exactly
    // as typed instead of reading it as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(qdChartFont(size, weight));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

QWidget* elevatedCard(QWidget* parent)
{
    auto* card = new QWidget(parent);
    // The style sheet selects by this name, which keeps the border and fill off the card's
    // children. Code that renames the card has to rewrite the selector with it, as
    // metricsEmptyPanel does.
    card->setObjectName(QStringLiteral("dashboardElevatedCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // Only the red, green and blue of the theme's border are used; its opacity is set to 178 of
    // 255, about 70 per cent.
    QColor border = QdChartTheme::cardBorder();
    card->setStyleSheet(QStringLiteral("#dashboardElevatedCard { background: %1; border: 1px solid rgba(%2,%3,%4,178); "
                                       "border-radius: 14px; }")
                            .arg(QdChartTheme::cardSurface().name())
                            .arg(border.red())
                            .arg(border.green())
                            .arg(border.blue()));
    return card;
}

QWidget* metricsEmptyPanel(const QString& message, std::function<void()> onRefresh)
{
    // A bordered box in the palette's fill and border, with an icon, the message and a refresh
    // action in one centred column.
    auto* panel = elevatedCard();
    // The new name and the rewritten sheet belong together: under the new name the old selector
    // matches nothing, and the panel would lose its fill, border and rounding. The second
    // replacement tightens the corner from 14 to 12 and relies on elevatedCard writing the radius
    // as exactly "14px".
    panel->setObjectName(QStringLiteral("dashboardMetricsEmptyPanel"));
    panel->setStyleSheet(panel->styleSheet()
                             .replace(QStringLiteral("#dashboardElevatedCard"), QStringLiteral("#dashboardMetricsEmptyPanel"))
                             .replace(QStringLiteral("14px"), QStringLiteral("12px")));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 20, 16, 16);
    layout->setSpacing(10);
    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("dashboardEmptyIcon"));
    icon->setPixmap(
        materialicons::pixmap(static_cast<MaterialIcon>(0xf092), 40, QdChartTheme::textMuted(), panel->devicePixelRatioF()));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    // A message of nothing but blanks counts as none, so the built-in sentence appears instead of
    // an icon over an empty line.
    const QString trimmed = message.trimmed();
    auto* text = plainLabel(trimmed.isEmpty()
                                ? QStringLiteral("No dashboard data for the selected period. Try another date range or refresh.")
                                : trimmed,
                            13, QFont::Medium, QdChartTheme::textMuted(), panel);
    text->setObjectName(QStringLiteral("dashboardEmptyMessage"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    layout->addWidget(text);
    auto* refresh = new QToolButton(panel);
    refresh->setObjectName(QStringLiteral("dashboardRefreshButton"));
    refresh->setText(QStringLiteral("Refresh"));
    refresh->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    refresh->setIcon(QIcon(materialicons::pixmap(MaterialIcon::refresh, 18, AppColors::primary(), panel->devicePixelRatioF())));
    refresh->setIconSize(QSize(18, 18));
    refresh->setCursor(Qt::PointingHandCursor);
    kitlooks::linkButton(refresh);
    // The callback is called without a test, so it must hold a function. With the panel as context
    // the connection ends when the panel is destroyed.
    QObject::connect(refresh, &QToolButton::clicked, panel, [onRefresh] { onRefresh(); });
    layout->addWidget(refresh, 0, Qt::AlignHCenter);
    return panel;
}

QWidget* sectionBand(char16_t glyph, const QString& title, const QString& subtitle)
{
    auto* band = new QWidget;
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(2, 4, 2, 4);
    layout->setSpacing(10);
    auto* badge = new QLabel(band);
    badge->setFixedSize(34, 34);
    badge->setAlignment(Qt::AlignCenter);
    QColor soft = AppColors::primary();
    soft.setAlpha(30);
    badge->setStyleSheet(
        QStringLiteral("background: rgba(%1,%2,%3,30); border-radius: 10px;").arg(soft.red()).arg(soft.green()).arg(soft.blue()));
    badge->setPixmap(
        materialicons::pixmap(static_cast<MaterialIcon>(glyph), 18, AppColors::primary(), band->devicePixelRatioF()));
    layout->addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainLabel(title, 15, QFont::Bold, QdChartTheme::textStrong()));
    auto* sub = plainLabel(subtitle, 12, QFont::Normal, QdChartTheme::textMuted());
    sub->setWordWrap(true);
    texts->addWidget(sub);
    // Adding the column here gives both labels their parent, as they were made without one. The
    // stretch of 1 hands the text all the width the badge leaves, which is what the subtitle wraps
    // in.
    layout->addLayout(texts, 1);
    return band;
}

// An outer column with no margins holds the row, so the rules run the band's full width while only
// the row between them is inset.
QWidget* sectionBand(char16_t glyph, const QString& title, const QString& subtitle, const SectionBandLook& look)
{
    auto* band = new QWidget;
    auto* column = new QVBoxLayout(band);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Makes a new line per call, since one widget can stand in a layout only once. Both rules
    // carry the same object name, so a lookup by name has to expect two.
    const auto rule = [band] {
        auto* line = new QFrame(band);
        line->setObjectName(QStringLiteral("sectionBandRule"));
        line->setFixedHeight(1);
        kit::paintRule(line, AppColors::instance().borderSoft);
        return line;
    };
    if (look.rules)
        column->addWidget(rule());
    auto* layout = new QHBoxLayout;
    // Only the side inset goes through the scaler, rounded to the nearest whole pixel; the 10
    // above and below and the 34 by 34 tile stay the same at every scale.
    const int side = int(std::lround(customSizeScaler(look.insetH)));
    layout->setContentsMargins(side, 10, side, 10);
    layout->setSpacing(10);
    auto* badge = new QLabel(band);
    badge->setObjectName(QStringLiteral("sectionBandTile"));
    badge->setFixedSize(34, 34);
    badge->setAlignment(Qt::AlignCenter);
    // The blend ends in the tile's own colour at three quarters opacity. setAlphaF replaces the
    // opacity rather than multiplying it, so an already translucent tile also ends at 0.75.
    QColor to = look.tile;
    to.setAlphaF(0.75);
    kit::blendTile(badge, look.tile, to, 10);
    badge->setPixmap(
        materialicons::pixmap(static_cast<MaterialIcon>(glyph), 18, AppColors::whiteStatic(), band->devicePixelRatioF()));
    layout->addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainLabel(title, 15, QFont::Bold, QdChartTheme::textStrong()));
    auto* sub = plainLabel(subtitle, 12, QFont::Normal, QdChartTheme::textMuted());
    sub->setWordWrap(true);
    texts->addWidget(sub);
    layout->addLayout(texts, 1);
    column->addLayout(layout);
    if (look.rules)
        column->addWidget(rule());
    return band;
}

// The highlight is settled while the buttons are made, by comparing each index with `selected`; a
// value outside the labels, such as -1, highlights none. A press only reports its index, so the
// highlight moves when the caller builds the row again.
QWidget* periodButtons(const std::vector<QString>& labels, int selected, std::function<void(int)> onPick)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("dashboardPeriodButtons"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#dashboardPeriodButtons { border: 1px solid %1; border-radius: 8px; }")
                           .arg(QdChartTheme::cardBorder().name()));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
        auto* b = new QPushButton(labels[static_cast<size_t>(i)], box);
        // The name comes from the label as shown, so it changes with the label's wording, and two
        // equal labels give two buttons of one name.
        b->setObjectName(QStringLiteral("dashboardPeriod_") + labels[static_cast<size_t>(i)]);
        b->setCursor(Qt::PointingHandCursor);
        b->setCheckable(true);
        b->setChecked(i == selected);
        // The chosen period in a light tint of the brand with a thin brand border and bold brand
        // text; the others on no ground, lit in a light neutral under the pointer. Hovering the
        // chosen one leaves it as it is.
        const QColor primary = AppColors::primary();
        // Both looks keep a 1 px border, transparent on the others, so the frame does not grow
        // when a period becomes the chosen one. HexArgb writes the opacity into the colour; the
        // plain name() would drop it and turn the light tint into a solid fill.
        const QString look = i == selected
            ? QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 6px; "
                             "padding: 5px 12px; font-weight: 700; }")
                  .arg(colourAtOpacity(primary, 0.15).name(QColor::HexArgb), primary.name(),
                       colourAtOpacity(primary, 0.35).name(QColor::HexArgb))
            : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid transparent; "
                             "border-radius: 6px; padding: 5px 12px; font-weight: 600; }"
                             " QPushButton:hover { background: %2; color: %3; }")
                  .arg(QdChartTheme::textMuted().name(),
                       colourAtOpacity(AppColors::instance().shade200, 0.5).name(QColor::HexArgb),
                       QdChartTheme::textStrong().name());
        b->setStyleSheet(look);
        // Each button holds its own copy of the callback and index, so nothing refers back to this
        // call's arguments. The chosen button reports its press too.
        QObject::connect(b, &QPushButton::clicked, box, [onPick, i] { onPick(i); });
        layout->addWidget(b);
    }
    return box;
}

QWidget* skeleton(int height)
{
    auto* box = new ShimmerBox(-1, height, 12);
    // The fixed vertical policy holds the box at its hinted height, and the minimum stops a tight
    // layout from squeezing it below `height`; the width is left to the layout.
    box->setMinimumHeight(height);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

// Works out the blocks from the size alone. For 300 by 100 the right edge is 290 and the bottom
// 92: the title is (290 - 68) * 0.55 = 122.1 wide, the footer starts at y 72 and is 208 wide, and
// the pill stands at x 234, y 68.
std::vector<QRectF> kpiSkeletonBlocks(const QSizeF& size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    // The card's padding: 16 left, 10 top, 10 right, 8 bottom.
    const qreal left = 16, top = 10, right = w - 10, bottom = h - 8;
    // The text begins after the left padding, the 40 wide icon and a gap of 12, at x 68. On a card
    // narrower than 78 nothing is left for it, and the max calls below turn the negative width
    // into 0.
    const qreal textLeft = left + 40 + 12;
    const qreal pillWidth = 56;
    // The footer line, 12 high, and the pill, 20 high, start at different heights so that both are
    // centred 14 above the padded bottom.
    return {
        QRectF(left, top, 40, 40),                                                     // icon
        QRectF(textLeft, top + 2, std::max<qreal>(0, (right - textLeft) * 0.55), 12),  // title
        QRectF(textLeft, top + 20, std::max<qreal>(0, (right - textLeft) * 0.75), 20), // value
        QRectF(left, bottom - 20, std::max<qreal>(0, right - left - pillWidth - 10), 12), // footer
        QRectF(right - pillWidth, bottom - 24, pillWidth, 20),                         // growth pill
    };
}

// Places the header from the right edge inwards, since the switch square and the pills have fixed
// sizes and the title bar takes what remains.
std::vector<QRectF> chartSkeletonBlocks(const QSizeF& size, bool footer)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal pad = 16;
    const qreal headerTop = 3.5 + 12; // under the accent strip
    // The switch square at the header's right end, the four pills before it, the title bar in
    // what is left at the left.
    const QRectF square(w - pad - 30, headerTop - 3, 30, 30);
    // Each pass moves 44 left, draws a pill 40 wide and moves 4 more, which leaves 8 between
    // pills. On a card 500 wide the square starts at 454 and the pills at 400, 352, 304 and 256.
    qreal x = square.left() - 10;
    std::vector<QRectF> pills;
    for (int i = 0; i < 4; ++i) {
        x -= 44;
        pills.emplace_back(x, headerTop, 40, 24);
        x -= 4;
    }
    std::vector<QRectF> blocks;
    // The last pill made is the leftmost, so its left edge limits the title bar. At width 500 the
    // room is 256 - 8 - 16 = 232 and the bar stops at 160; at 400 the room is 132 and the bar
    // fills it. On a very narrow card it keeps a width of 1.
    blocks.emplace_back(pad, headerTop, std::max<qreal>(1, std::min<qreal>(160, pills.back().left() - 8 - pad)), 24);
    // The pills were gathered from right to left; inserting them reversed makes the list run from
    // left to right across the header.
    blocks.insert(blocks.end(), pills.rbegin(), pills.rend());
    blocks.push_back(square);
    const qreal bodyTop = 3.5 + 54 + 1 + 12;
    const qreal footerHeight = footer ? 14 + 12 : 0;
    // The body starts at 70.5 and stops 12 above the card's bottom, or 12 above the legends when
    // there is a footer. At height 300 that is 217.5 high without a footer and 191.5 with one; a
    // card too low for a body gets height 0.
    blocks.emplace_back(pad, bodyTop, w - 2 * pad, std::max<qreal>(0, h - bodyTop - 12 - footerHeight));
    if (footer) {
        // The two legend bars stand 15 apart around the card's middle: at width 500 they cover
        // 162.5 to 242.5 and 257.5 to 337.5.
        const qreal y = h - 12 - 14;
        blocks.emplace_back(w / 2 - 7.5 - 80, y, 80, 14);
        blocks.emplace_back(w / 2 + 7.5, y, 80, 14);
    }
    return blocks;
}

namespace {

// The skeleton of a dashboard card: the card's rounded outline with its blocks shimmering inside.
class CardSkeleton final : public ShimmerCanvas {
public:
    // Takes a function that places the blocks rather than the blocks themselves, because the width
    // is unknown until the layout gives the widget its size.
    CardSkeleton(const QString& name, int height, std::function<std::vector<QRectF>(const QSizeF&)> blocks)
        : ShimmerCanvas(name),
          m_blocks(std::move(blocks))
    {
        setFixedHeight(height);
        setMinimumWidth(150);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    // Computes the blocks from the present size and reads the theme's colours on each paint, so a
    // resize needs no handling of its own. The last argument is left unused: the whole card is
    // drawn each time.
    void paintSkeleton(QPainter& painter, double phase, const QRectF&) override
    {
        SkeletonCard card;
        // The same radius as elevatedCard's corner, so the outline keeps its shape when the real
        // card takes the skeleton's place.
        card.frame = QRectF(rect());
        card.radius = 14;
        for (const QRectF& r : m_blocks(QSizeF(size())))
            card.blocks.push_back({r, 6});
        shimmer::framedCard(painter, card, QdChartTheme::cardSurface(), QdChartTheme::cardBorder(), 1, phase);
    }

private:
    std::function<std::vector<QRectF>(const QSizeF&)> m_blocks;
};

} // namespace

QWidget* kpiSkeleton(int height)
{
    return new CardSkeleton(QStringLiteral("dashboardKpiSkeleton"), height, kpiSkeletonBlocks);
}

QWidget* chartSkeleton(int height, bool footer)
{
    // `footer` is captured by value because the widget calls the lambda while painting, long after
    // this function has returned. The object name differs with it too, so the two kinds can be
    // told apart.
    return new CardSkeleton(footer ? QStringLiteral("dashboardChartSkeletonWithFooter") : QStringLiteral("dashboardChartSkeleton"),
                            height, [footer](const QSizeF& size) { return chartSkeletonBlocks(size, footer); });
}

QWidget* addBusinessButton(std::function<void()> onPress)
{
    CustomButtonOptions options;
    options.buttonColor = AppColors::primary();
    // There is no widget yet whose pixel ratio could be asked, so the icon is drawn at a fixed
    // ratio of 2.
    options.icon = QIcon(materialicons::pixmap(static_cast<MaterialIcon>(0xe729), 18, Qt::white, 2.0));
    options.iconSize = 18;
    options.iconPadding = QMargins(0, 0, 6, 0);
    options.buttonPadding = QMargins(14, 8, 14, 8);
    options.textStyle = CustomFontStyle::instance().s14w600W;
    options.expandWidth = false;
    // The options are moved into the button, so every one of them has to be set above this line.
    // The button has no parent until the caller puts it in a layout.
    auto* button = new CustomButtonNew(TranslationKeys::textAddBusiness(), std::move(onPress), std::move(options));
    button->setObjectName(QStringLiteral("systemAdminAddBusinessButton"));
    return button;
}

QWidget* thinProgressBar()
{
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("systemAdminAppConfigLoading"));
    // A range from 0 to 0 is QProgressBar's busy state: the bar shows movement without a share
    // done, and no value needs to be set.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(3);
    return bar;
}

QWidget* appConfigBanner(bool canInsert, std::function<void()> onInsert)
{
    // The card sits inside a plain outer widget that carries the banner's name. The card so keeps
    // the object name its style sheet selects by, and no selector has to be rewritten as in
    // metricsEmptyPanel.
    auto* banner = new QWidget;
    banner->setObjectName(QStringLiteral("systemAdminAppConfigBanner"));
    auto* outer = new QVBoxLayout(banner);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* box = elevatedCard(banner);
    outer->addWidget(box);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    auto* icon = new QLabel(box);
    icon->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(0xe8b8), 22, AppColors::primary(), box->devicePixelRatioF()));
    layout->addWidget(icon);
    auto* text =
        plainLabel(TranslationKeys::textAppConfigurationsMissingInDb(), 13, QFont::Medium, QdChartTheme::textStrong(), box);
    text->setObjectName(QStringLiteral("systemAdminAppConfigMessage"));
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    CustomButtonOptions options;
    // The flag is wrapped in an observable made here and handed over with the options, so the
    // caller has no hold on it. A later change of `canInsert` reaches the button when the banner
    // is built again.
    options.isEnabled = std::make_shared<fw::Rx<bool>>(canInsert);
    options.buttonPadding = QMargins(14, 8, 14, 8);
    options.textStyle = CustomFontStyle::instance().s14w600W;
    options.expandWidth = false;
    auto* insert =
        new CustomButtonNew(TranslationKeys::textInsertAppConfigurations(), std::move(onInsert), std::move(options), box);
    insert->setObjectName(QStringLiteral("systemAdminInsertAppConfigButton"));
    layout->addWidget(insert);
    return banner;
}

QWidget* barPieRow(QWidget* bar, QWidget* pie, bool stacked, int barFlex, int pieFlex)
{
    auto* row = new QWidget;
    // The two branches make different pointer types; casting one to the common base is what lets
    // the conditional compile.
    QBoxLayout* layout = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout(row)) : new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Side by side, the factors share the width and the top alignment lets each card keep its own
    // height instead of stretching to its neighbour's. Stacked, the factors are dropped, and the
    // empty alignment lets each card fill the row's width.
    layout->addWidget(bar, stacked ? 0 : barFlex, stacked ? Qt::Alignment() : Qt::AlignTop);
    layout->addWidget(pie, stacked ? 0 : pieFlex, stacked ? Qt::Alignment() : Qt::AlignTop);
    return row;
}

LabeledSwitch::LabeledSwitch(const QString& label, bool value, const QString& tooltip, std::function<void(bool)> onChange,
                             QWidget* parent)
    : QWidget(parent),
      m_label(label),
      m_value(value),
      m_onChange(std::move(onChange))
{
    setToolTip(tooltip);
    // Only the switch takes a tap (the label beside it is words, not a second switch), so the hand
    // shows over the switch alone.
    setMouseTracking(true);
    // The font has to be set before the next line, which measures the label with it; in the other
    // order the fixed width would belong to the default font.
    setFont(qdChartFont(13, QFont::DemiBold));
    // The width is the slot of 40, the gap of 2, the label and 4 spare: a label measuring 80 gives
    // 126. It is fixed here for good, which holds because the label has no setter.
    setFixedSize(qCeil(kSwitchSlot.width() + kLabelGap) + QFontMetrics(font()).horizontalAdvance(label) + 4, 24);
}

bool LabeledSwitch::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // The platform's own wake-up delay is longer than this header wants; the hint is shown
        // from the pointer's arrival instead.
        event->accept();
        // Returning true ends the event here, so QWidget's own handler never opens a second hint.
        return true;
    // Each arrival drops the pending hint and starts the delay afresh, so a pointer passing in and
    // out quickly shows nothing. The tooltip's text is read when the timer fires, not when it is
    // set.
    case QEvent::Enter:
        cancelHint();
        m_hintTimer = fw::Clock::instance().singleShot(kTooltipDelay, this, [this] {
            if (!toolTip().isEmpty())
                QToolTip::showText(QCursor::pos(), toolTip(), this, rect());
        });
        break;
    // Hiding counts as leaving, because a hint must not open for a switch no longer on screen. The
    // timer goes first, so it cannot open the hint again after it is closed.
    case QEvent::Leave:
    case QEvent::Hide:
        cancelHint();
        if (QToolTip::isVisible())
            QToolTip::hideText();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Also runs when nothing is pending, as on the first arrival of the pointer; resetting the timer
// leaves no handle to a finished one.
void LabeledSwitch::cancelHint()
{
    m_hintTimer.cancel();
    m_hintTimer = {};
}

// Changes the picture without calling m_onChange, so a caller may set the value from within its
// own change handler without starting a loop.
void LabeledSwitch::setValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    update();
}

// Centres the reduced switch in its full slot. In the widget's height of 24 the slot starts at y
// 1, and the drawn part is 31.2 by 17.16 with its corner at (4.4, 3.42).
QRectF LabeledSwitch::switchArea() const
{
    const QRectF slot(QPointF(0, (height() - kSwitchSlot.height()) / 2), kSwitchSlot);
    const QSizeF drawn = kSwitchSlot * kDrawnScale;
    return QRectF(slot.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
}

// Reports the opposite value and leaves m_value alone, so the knob stays put until setValue or a
// new build. The base handler is not called, so a press on the label ends here as well and does
// not reach the parent.
void LabeledSwitch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_onChange && switchArea().contains(event->position()))
        m_onChange(!m_value);
}

void LabeledSwitch::mouseMoveEvent(QMouseEvent* event)
{
    if (switchArea().contains(event->position()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void buildOwnerPage(const std::shared_ptr<BusinessDashboardDesktopController>& controller, QWidget* page, QVBoxLayout* into,
                    const OwnerPageParts& parts)
{
    auto& c = *controller;
    // Filling comes before the access test so the "no access" page gets the same ground; the
    // palette is used again for the scrolling column.
    const QPalette pal = kit::fillWithPageColour(page);
    // The access value is text, and only exactly "false" closes the page; anything else, an empty
    // value included, shows the dashboard. The early return means none of the parts' functions run
    // for an owner without access.
    if (c.sideMenusAvailable() == QLatin1String("false")) {
        // The logout callback holds the shared pointer itself, not the reference `c`, so the
        // controller stays alive for as long as the callback does.
        QWidget* none = new AccessNotAssignedBody(
            c.orgContactUser, [controller] { controller->handleLogout(); },
            QStringLiteral("You currently do not have access to any dashboard options.\nIf you believe this is an error or "
                           "require access, please contact your system administrator:"));
        none->setObjectName(QStringLiteral("dashboardNoAccess"));
        into->addWidget(none);
        return;
    }
    const kit::PageScrollColumn scroll = kit::pageScrollColumn(parts.scrollName, pal, parts.margins, 12);
    QVBoxLayout* column = scroll.column;
    // The header, figures and charts functions are called without a test, once per build, so all
    // three must be set. Their order here is the order down the page.
    column->addWidget(parts.header());
    // The banner slot may be null; leaving it out of the column also avoids an empty gap.
    if (QWidget* banner = dashboardBusinessDayStatusBannerSlot(scroll.content))
        column->addWidget(banner);
    column->addWidget(dashboardLowStockAlertBanner(scroll.content));
    column->addWidget(parts.figures());
    column->addWidget(sectionBand(parts.bandGlyph, QStringLiteral("Analytics & Insights"), parts.bandSubtitle));
    column->addWidget(parts.charts());
    // Takes the spare height on a tall window, so the sections stay together at the top.
    column->addStretch();
    into->addWidget(scroll.area);
}

// The value, the hint and the comparison are all fixed by `on` at the time of building, so a
// changed flag is shown by making the switch again.
LabeledSwitch* flagSwitch(const QString& label, bool on, const QString& onHint, const QString& offHint, const QString& name,
                          std::function<void(bool)> ask)
{
    auto* flag = new LabeledSwitch(label, on, on ? onHint : offHint, [on, ask = std::move(ask)](bool wanted) {
        if (wanted != on)
            ask(wanted);
    });
    flag->setObjectName(name);
    return flag;
}

void LabeledSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF slot(QPointF(0, (height() - kSwitchSlot.height()) / 2), kSwitchSlot);
    // Drawing in the same rectangle the press test uses keeps the visible switch and the pressable
    // area equal.
    const QRectF track = switchArea();
    const double inset = 3 * kDrawnScale;
    const double knob = track.height() - 2 * inset;
    p.setPen(Qt::NoPen);
    p.setBrush(m_value ? AppColors::primary() : QdChartTheme::cardBorder());
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    p.setBrush(Qt::white);
    // The knob is 17.16 - 2 * 2.34 = 12.48 across. Its left edge is at 6.74 when off and at 20.78
    // when on, 2.34 from the track's end in both cases.
    const double knobX = m_value ? track.right() - inset - knob : track.left() + inset;
    p.drawEllipse(QRectF(knobX, track.top() + inset, knob, knob));
    p.setPen(QdChartTheme::textStrong());
    // The label starts from the full slot, not from the smaller track, at x 42; the constructor
    // reserved its width from the same point.
    const double labelX = slot.right() + kLabelGap;
    p.drawText(QRectF(labelX, 0, width() - labelX, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

QWidget* periodFilterButtons(const std::vector<dashboard::PeriodFilter>& filters, const QString& selectedKey, int unmatched,
                             std::function<void(const dashboard::PeriodFilter&)> onPick)
{
    std::vector<QString> labels;
    int selected = unmatched;
    for (size_t i = 0; i < filters.size(); ++i) {
        labels.push_back(filters[i].label);
        // The loop runs on after a match, so if several filters share the key the last one is
        // highlighted; with no match `unmatched` stays. periodChips differs and marks every match.
        if (filters[i].key == selectedKey)
            selected = static_cast<int>(i);
    }
    // The lambda keeps its own copy of the filters, since the caller's list may be gone by the
    // time of a press and the index must still fit.
    return periodButtons(labels, selected,
                         [filters, onPick = std::move(onPick)](int i) { onPick(filters[static_cast<size_t>(i)]); });
}

QWidget* periodChips(const std::vector<dashboard::PeriodFilter>& filters, const QString& selectedKey,
                     std::function<void(const dashboard::PeriodFilter&)> onPick)
{
    auto* scroll = new SidewaysScrollArea;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const dashboard::PeriodFilter& filter : filters) {
        auto* chip = new QPushButton(filter.label, row);
        chip->setObjectName(QStringLiteral("dashboardPeriod_") + filter.label);
        chip->setCursor(Qt::PointingHandCursor);
        // Every chip whose key is the chosen one's is drawn chosen.
        kitlooks::periodChip(chip, filter.key == selectedKey);
        // Each chip carries a copy of its own filter, so a press needs neither the list nor an
        // index.
        QObject::connect(chip, &QPushButton::clicked, row, [onPick, filter] { onPick(filter); });
        layout->addWidget(chip);
        layout->addSpacing(8);
    }
    // Keeps the chips at the left when they need less than the row's width.
    layout->addStretch(1);
    scroll->setRow(row);
    return scroll;
}

namespace {

// What both dashboards draw from, named alike on both controllers.
template <typename Controller>
fw::Region& watchFigures(fw::Region& region, const Controller& c)
{
    // A template, so it serves any controller with members of these names. The theme is among them
    // because the pieces write its colours into style sheets and icons while being built.
    return region.watch(c.dashboardDataVersion)
        .watch(c.isTopCardsLoading)
        .watch(c.isGraphsLoading)
        .watch(c.dashboardBarLineChartType)
        .watch(c.selectedTopLevelFilter)
        .watch(ThemeState::instance().isDark());
}

} // namespace

fw::Region& watchOwnerPage(fw::Region& region, const BusinessDashboardDesktopController& c)
{
    // A value the owner's page reads outside this chain and the shared one does not build it again
    // by changing, so a new reading in the page needs its watch added here.
    return watchFigures(region, c)
        .watch(c.hasDashboardLoaded)
        .watch(c.sideMenusAvailable)
        .watch(c.isTemporarilyClosed)
        .watch(c.useCopiedOrdersMode)
        .watch(c.businessName);
}

fw::Region& watchAdminPage(fw::Region& region, const SystemAdminDashboardDesktopController& c)
{
    return watchFigures(region, c)
        .watch(c.dashboardErrorMessage)
        .watch(c.isAppConfigPresent)
        .watch(c.isAppConfigStatusLoading)
        .watch(c.isSeedingAppConfig);
}

fw::Region* wholePageRegion(QWidget* page, std::function<void(QVBoxLayout*)> build)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The region is a child of the page, which deletes it; the pointer returned is for watching
    // and must not outlive the page. The page must come without a layout, as Qt does not install a
    // second one.
    auto* region = new fw::Region(std::move(build), page);
    layout->addWidget(region);
    return region;
}

QWidget* enableAlertsButton(const QString& name, const QString& tip, QWidget* parent)
{
    // The flag is read once, here, and not watched, so the button goes only when its page is built
    // again. Callers have to test for null before adding the result to a layout.
    if (NotificationCommon::isNotificationAudioUnlocked().value())
        return nullptr;
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // The button shows only an icon, so the tip also serves as the name a screen reader speaks.
    if (!tip.isEmpty()) {
        button->setToolTip(tip);
        button->setAccessibleName(tip);
    }
    button->setFixedSize(30, 30);
    button->setCursor(Qt::PointingHandCursor);
    constexpr auto kNotificationsActive = static_cast<MaterialIcon>(0xe7f7);
    button->setIcon(QIcon(materialicons::pixmap(kNotificationsActive, 15, AppColors::whiteStatic(), 2.0)));
    button->setIconSize(QSize(15, 15));
    kitlooks::alertRoundIconButton(button);
    // The press is the user's gesture the tone's unlock needs.
    QObject::connect(button, &QToolButton::clicked, button,
                     [] { fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("dashboard.enableAlerts")); });
    return button;
}

} // namespace dashboard_ui
