/*
 * Builds the reporting home page: a heading panel, then a section of basic and a section of
 * advanced reports, each a grid of clickable cards. The constructor puts a shimmering placeholder
 * and the real cards in one stacked layout, and the controller's loading flag decides which of the
 * two shows. The controller also decides which cards are offered, and a click on a card hands its
 * route back to it. Card sections work out their columns and tile heights from their own width,
 * while each card runs its own hover animation from a clock timer. The phone uses the same code
 * with one column, its own routes, tighter gaps and an app bar.
 */
#include "app/modules/reporting/web/views/reporting_main_web_view.h"

#include <algorithm>

#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "framework/animation.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "app/modules/reporting/shared/controllers/reporting_main_controller.h"
#include "app/modules/reporting/shared/widgets/report_widgets.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/report_theme.h"
#include "framework/route_context.h"

#include <QtCore/QEasingCurve>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QTextLayout>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

using report_ui::label;

namespace {

// A card's text on at most `lines` lines for the width it has, the last one cut with an ellipsis.
class ClampedText final : public QLabel {
public:
    // Takes over the font, palette, parent and text of `styled` and then deletes it, so the caller
    // must not touch that label afterwards. The object name is not carried over and has to be set
    // on the new label.
    ClampedText(QLabel* styled, int lines) : QLabel(styled->parentWidget()), m_full(styled->text()), m_lines(lines)
    {
        setFont(styled->font());
        setPalette(styled->palette());
        // Plain text keeps what is drawn the same as what clamped() measures; markup characters in
        // a title show as they are.
        setTextFormat(Qt::PlainText);
        setWordWrap(lines > 1);
        setToolTip(m_full);
        setMinimumWidth(0);
        // The width comes from the layout alone. With the usual policy a long title would ask for
        // its full length and push the card wider instead of being cut.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        delete styled;
        setText(m_full);
    }
    QString full() const { return m_full; }

protected:
    // Works from the full text each time, so a label that grows again gets its cut words back. The
    // comparison avoids a setText(), and the layout pass it brings, when the cut has not changed.
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        const QString shown = clamped(width());
        if (shown != text())
            setText(shown);
    }

private:
    // Lays the full text out at `width` and copies the lines up to the last one allowed. That last
    // line takes all the remaining text, elided to the width, so text that fits comes back whole.
    // With two lines, the first is copied as it wrapped and the second holds the rest, cut if need
    // be.
    QString clamped(int width) const
    {
        // Without a width there is nothing to measure against, so the text stays whole until a
        // resize brings one.
        if (width <= 0)
            return m_full;
        const QFontMetrics metrics(font());
        QTextLayout layout(m_full, font());
        layout.beginLayout();
        QString out;
        for (int i = 0; i < m_lines; ++i) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // The line has no length until it is given a width, so this must come before
            // textLength() is read.
            line.setLineWidth(width);
            if (i == m_lines - 1) {
                out += metrics.elidedText(m_full.mid(line.textStart()), Qt::ElideRight, width);
                break;
            }
            // No line break is added between the pieces: the label wraps the joined text again by
            // itself.
            out += m_full.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        return out;
    }
    QString m_full;
    int m_lines;
};

// One report's card. The hover look is a single number from 0 to 1, m_shown; painting, margins and
// the arrow all derive from it, so they stay in step during the animation.
class ReportCard final : public QWidget {
public:
    ReportCard(const ReportHomeItem& item, QColor accent, std::function<void()> onOpen, QWidget* parent)
        : QWidget(parent),
          m_accent(accent),
          m_onOpen(std::move(onOpen))
    {
        const AppColors& colors = AppColors::instance();
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(item.title);
        auto* row = new QHBoxLayout(this);
        m_row = row;
        row->setContentsMargins(kSide, kTop + kShadowRoom, kSide, kBottom);
        row->setSpacing(14);
        auto* glyph = label(item.glyph, 20, QFont::Normal, m_accent, this);
        glyph->setFixedSize(44, 44);
        glyph->setAlignment(Qt::AlignCenter);
        QColor well = m_accent;
        well.setAlphaF(0.14);
        QColor wellBorder = m_accent;
        wellBorder.setAlphaF(0.25);
        // The colours are written as HexArgb because the plain name() drops the alpha, which would
        // make the well and its border solid.
        glyph->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                 .arg(well.name(QColor::HexArgb), wellBorder.name(QColor::HexArgb)));
        row->addWidget(glyph);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        // The texts stand in the middle of the card's height, beside the icon well.
        texts->addStretch(1);
        // The title on one line and the description on two at most, each cut with an ellipsis.
        auto* title = new ClampedText(label(item.title, 15, QFont::DemiBold, colors.black, this), 1);
        title->setObjectName(QStringLiteral("reportCardTitle"));
        texts->addWidget(title);
        auto* subtitle = new ClampedText(label(item.subtitle, 12, QFont::Normal, colors.shade600, this), 2);
        subtitle->setObjectName(QStringLiteral("reportCardSubtitle"));
        texts->addWidget(subtitle);
        texts->addStretch(1);
        row->addLayout(texts, 1);
        m_arrow = label(QStringLiteral("\u203A"), 22, QFont::Bold, m_accent, this);
        m_arrow->setObjectName(QStringLiteral("reportCardArrow"));
        row->addWidget(m_arrow);
        // Sets the resting margins and the arrow's colour. It has to come last, since it uses both
        // m_row and m_arrow.
        showHover(0);
    }

    bool hovered() const { return m_hovered; }

protected:
    void enterEvent(QEnterEvent* event) override
    {
        QWidget::enterEvent(event);
        setHovered(true);
    }
    void leaveEvent(QEvent* event) override
    {
        QWidget::leaveEvent(event);
        setHovered(false);
    }
    // Paints the shadow, the body and the border from m_shown. In a widget 92 high the body runs
    // from 7 to 85 at rest and from 5 to 83 when fully hovered: it moves up by 2 and keeps its
    // height.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Raised by 2 while the pointer is over it, its shadow deeper and further down; on the
        // way between the two looks each value stands as far as the change has gone.
        const qreal h = m_shown;
        const qreal lift = kLift * h;
        const QRectF card = QRectF(rect()).adjusted(1, 1 + kShadowRoom - lift, -1, -1 - kShadowRoom - lift);
        const qreal blur = 8 + 8 * h;
        const qreal drop = 2 + 2 * h;
        const qreal strength = 0.04 + 0.04 * h;
        // The shadow as rings fading outwards, together about the given strength under the card.
        const int rings = 4;
        QColor shade = AppColors::blackStatic();
        shade.setAlphaF(float(strength / rings));
        // The largest ring goes first. At rest the rings reach 4, 3, 2 and 1 beyond the card, each
        // with an alpha of 0.01, so they add up to about 0.04 where all four overlap. Fully
        // hovered they reach 8, 6, 4 and 2 at 0.02 each.
        for (int i = rings; i >= 1; --i) {
            QPainterPath ring;
            const qreal grow = blur / 2 * i / rings;
            ring.addRoundedRect(card.translated(0, drop).adjusted(-grow, -grow, grow, grow), 12 + grow, 12 + grow);
            p.fillPath(ring, shade);
        }
        QPainterPath path;
        path.addRoundedRect(card, 12, 12);
        p.fillPath(path, ReportTheme::tableRowEven());
        QColor hoverBorder = m_accent;
        hoverBorder.setAlphaF(0.5);
        // The border moves from the table's colour to the half-transparent accent and from 1 to
        // 1.5 in width.
        p.setPen(QPen(mixed(ReportTheme::tableBorder(), hoverBorder, h), 1 + 0.5 * h));
        p.drawPath(path);
    }
    // Opens on release, and only inside the card, so a press can be called off by dragging away.
    // An empty callback makes the card do nothing.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onOpen)
            m_onOpen();
    }

private:
    static constexpr int kSide = 16;
    static constexpr int kTop = 14;
    static constexpr int kBottom = 14;
    static constexpr int kLift = 2;
    // Room above and under the card for its shadow and its lift.
    static constexpr int kShadowRoom = 6;

    static constexpr fw::Millis kHoverTime{200};

    // Blends each channel in a straight line, alpha included: `t` = 0 gives `from`, 1 gives `to`.
    static QColor mixed(const QColor& from, const QColor& to, qreal t)
    {
        return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                                float(from.greenF() + (to.greenF() - from.greenF()) * t),
                                float(from.blueF() + (to.blueF() - from.blueF()) * t),
                                float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
    }

    // The look moves to the new state over 200 ms, easing out, from wherever it stands (a pointer
    // that leaves half-way turns it back from there). With animations off it changes at once.
    void setHovered(bool hovered)
    {
        m_hovered = hovered;
        const fw::Millis length = fw::animationDuration(kHoverTime);
        // Leaving here also keeps m_length above zero whenever the timer runs, which step() relies
        // on when it divides by it.
        if (length.count() <= 0) {
            m_tick.cancel();
            showHover(hovered ? 1 : 0);
            return;
        }
        // A change of direction starts again from the look on screen with the full duration, so
        // nothing jumps.
        m_from = m_shown;
        m_start = fw::Clock::instance().elapsed();
        m_length = length;
        // A timer already running is kept; it picks up the new start, length and target at its
        // next tick.
        if (!m_tick.active())
            m_tick = fw::Clock::instance().every(fw::Millis(16), this, [this] { step(); });
    }
    // One tick of the animation. A card left at 0.5 has m_from 0.5 and target 0; half-way through
    // the time the easing gives 0.75, so it shows 0.5 - 0.5 * 0.75 = 0.125.
    void step()
    {
        // Capped at 1, so a late tick lands exactly on the target and the timer then stops.
        const qreal t = std::min<qreal>(1.0, qreal((fw::Clock::instance().elapsed() - m_start).count()) / qreal(m_length.count()));
        const qreal target = m_hovered ? 1 : 0;
        showHover(m_from + (target - m_from) * QEasingCurve(QEasingCurve::OutQuad).valueForProgress(t));
        if (t >= 1.0)
            m_tick.cancel();
    }
    // Shows the card `h` of the way from its resting look (0) to its hover look (1).
    void showHover(qreal h)
    {
        m_shown = h;
        const int lift = qRound(kLift * h);
        // What the top margin loses the bottom one gains: 20 and 20 at rest, 18 and 22 when
        // raised. The contents rise with the painted card while the height the layout asks for
        // stays the same.
        m_row->setContentsMargins(kSide, kTop + kShadowRoom - lift, kSide, kBottom + kShadowRoom + lift);
        // The end arrow at 60 % until the pointer is over the card.
        QColor arrow = m_accent;
        arrow.setAlphaF(float(0.6 + 0.4 * h));
        QPalette palette = m_arrow->palette();
        palette.setColor(QPalette::WindowText, arrow);
        m_arrow->setPalette(palette);
        // The body, shadow and border are drawn only in paintEvent, so they need a repaint to
        // follow m_shown.
        update();
    }

    QColor m_accent;
    std::function<void()> m_onOpen;
    QHBoxLayout* m_row = nullptr;
    QLabel* m_arrow = nullptr;
    bool m_hovered = false;
    qreal m_shown = 0;
    // Where m_shown stood when the running change began; step() moves from here to the target.
    qreal m_from = 0;
    fw::Millis m_start{0};
    fw::Millis m_length{0};
    fw::Timer m_tick;
};

// Cards in columns that follow the section's width, each tile 2.6 times as wide as it is high;
// on a phone one card under the other, each as high as its texts need.
class CardSection final : public QWidget {
public:
    explicit CardSection(QWidget* parent, bool oneColumn = false) : QWidget(parent), m_oneColumn(oneColumn)
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(oneColumn ? 12 : 16);
    }
    // Takes the card into the grid, which makes it a child of this section.
    void add(QWidget* card)
    {
        if (m_oneColumn)
            card->setFixedHeight(92);
        m_cards.push_back(card);
        // Forced, because the column count is usually the same as before and the new card would
        // otherwise not be placed.
        relayout(true);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        relayout(false);
    }

private:
    // Sets tile heights at each call but moves cards only when the column count changes or `force`
    // is set. The heights depend on the width alone, so the height change they cause in this
    // section cannot set off an endless run of resizes.
    void relayout(bool force)
    {
        const int columns = m_oneColumn ? 1 : ReportingMainWebView::columnsFor(width());
        if (!m_oneColumn) {
            // The gaps are taken off before dividing: 1120 wide with three columns and gaps of 16
            // leaves (1120 - 32) / 3, about 362.7 a tile, and so a height of 139.
            const qreal cell = (width() - (columns - 1) * m_grid->horizontalSpacing()) / qreal(columns);
            // Never below 1, even when the section has no width yet.
            const int height = std::max(1, qRound(cell / ReportingMainWebView::kTileRatio));
            for (QWidget* card : m_cards)
                card->setFixedHeight(height);
        }
        if (!force && columns == m_columns)
            return;
        m_columns = columns;
        for (QWidget* card : m_cards)
            m_grid->removeWidget(card);
        // Three is the most columnsFor() gives. Columns no longer used go back to 0, or they would
        // keep their share of the width after the window narrows. A used column keeps its stretch
        // even without a card, so two cards in three columns stay a third wide each.
        for (int c = 0; c < 3; ++c)
            m_grid->setColumnStretch(c, c < columns ? 1 : 0);
        // Fills row by row: with three columns the card at index 4 goes to row 1, column 1.
        for (size_t i = 0; i < m_cards.size(); ++i)
            m_grid->addWidget(m_cards[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
    QGridLayout* m_grid;
    std::vector<QWidget*> m_cards;
    // Starts at 0, which columnsFor() never returns, so the first layout always places the cards.
    int m_columns = 0;
    bool m_oneColumn;
};

// A short accent bar beside a title and its subtitle. An `accent` of 0 gives the palette's primary
// colour.
QWidget* sectionHeading(const QString& title, const QString& subtitle, QRgb accent, QWidget* parent)
{
    const AppColors& colors = AppColors::instance();
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(box);
    bar->setFixedSize(4, 36);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(report_ui::accentColor(accent).name()));
    row->addWidget(bar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(title, 18, QFont::Bold, colors.black, box));
    texts->addWidget(label(subtitle, 13, QFont::Normal, colors.shade600, box));
    row->addLayout(texts, 1);
    return box;
}

// The tinted panel at the top of the page, with an icon, the page's title and a description.
QWidget* hero(QWidget* parent, bool phone)
{
    const AppColors& colors = AppColors::instance();
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("reportingHero"));
    QColor tint = AppColors::primary();
    tint.setAlphaF(0.08);
    QColor border = AppColors::primary();
    border.setAlphaF(0.25);
    panel->setAttribute(Qt::WA_StyledBackground);
    // The selector ties the style to this panel; without it the labels inside would take on the
    // border and background too.
    panel->setStyleSheet(QStringLiteral("#reportingHero { background: %1; border: 1px solid %2; border-radius: 16px; }")
                             .arg(tint.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(24, 22, 24, 22);
    row->setSpacing(18);
    auto* icon = label(QStringLiteral("\U0001F4CA"), 26, QFont::Normal, AppColors::primary(), panel);
    icon->setFixedSize(56, 56);
    icon->setAlignment(Qt::AlignCenter);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    auto* title = label(QStringLiteral("Reporting"), 24, QFont::Bold, colors.black, panel);
    title->setObjectName(QStringLiteral("reportingTitle"));
    texts->addWidget(title);
    auto* text =
        label(QStringLiteral("Basic and advanced reports for sales, orders, products, expenses, waste, and inventory. Export "
                             "to PDF, Excel, or CSV."),
              14, QFont::Normal, colors.shade600, panel);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("reportingHeroText"));
    // The phone's narrow card cuts the text after three lines.
    if (phone) {
        auto* cut = new ClampedText(text, 3);
        // The name is set again and `text` pointed at the new label because ClampedText has
        // deleted the old one.
        cut->setObjectName(QStringLiteral("reportingHeroText"));
        text = cut;
    }
    texts->addWidget(text);
    row->addLayout(texts, 1);
    return panel;
}

// Mirrors the loaded page: a block for the heading panel, then two sections of six and three
// tiles. The numbers are fixed, so the real page may show fewer cards than its placeholder.
QWidget* placeholder(QWidget* parent, bool phone)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("reportingPlaceholder"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto block = [box](int height) { return new ShimmerBox(0, height, 12, box); };
    column->addWidget(block(110));
    for (int section = 0; section < 2; ++section) {
        column->addSpacing(20);
        column->addWidget(block(36));
        auto* cards = new CardSection(box, phone);
        for (int i = 0; i < (section == 0 ? 6 : 3); ++i)
            cards->add(block(0));
        column->addWidget(cards);
    }
    column->addStretch(1);
    return box;
}

} // namespace

// The limits themselves belong to the smaller count: 900 gives two columns and 901 three, 580
// gives one and 581 two. The result is at least 1, so callers can divide by it.
int ReportingMainWebView::columnsFor(int width)
{
    return width > 900 ? 3 : width > 580 ? 2 : 1;
}

// Builds both pages of the stack at once. Which reports are offered is asked only here, so the set
// of cards stays as it was when the page was made.
ReportingMainWebView::ReportingMainWebView(std::shared_ptr<ReportingMainController> controller, bool phone, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("reportingHome"), parent)
{
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, AppColors::instance().pageBackground);
    setPalette(page);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (phone) {
        // The phone's page has no side menu around it: its own bar leads back.
        auto* bar = new CustomAppBarCustom(
            [c = m_controller.get()] { fw::spawn(c->handleBackClicked(), QStringLiteral("reporting.back")); },
            QStringLiteral("Reporting"), {}, this);
        bar->setObjectName(QStringLiteral("reportingAppBar"));
        outer->addWidget(bar);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Neither the viewport nor the widget in it fills its background, so the page colour set above
    // shows through.
    scroll->viewport()->setAutoFillBackground(false);
    auto* centre = new QWidget(scroll);
    centre->setAutoFillBackground(false);
    auto* centreRow = new QHBoxLayout(centre);
    centreRow->setContentsMargins(24, 24, 24, 24);
    auto* content = new QWidget(centre);
    // On a wider page the content stays at 1120 and sits in the middle.
    content->setMaximumWidth(1120);
    centreRow->addWidget(content, 1);
    m_stack = new QStackedLayout(content);
    // The placeholder must go in first and the cards second: the loading flag picks them by index,
    // 0 and 1.
    m_stack->addWidget(placeholder(content, phone));

    auto* cards = new QWidget(content);
    cards->setObjectName(QStringLiteral("reportingCards"));
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(hero(cards, phone));
    // Adds a heading and its cards to the column. It captures by reference because it is called
    // only while the constructor runs; the cards' own callbacks live longer and copy what they
    // need.
    const auto addSection = [&](const QString& title, const QString& subtitle, QRgb accent,
                                const std::vector<ReportHomeItem>& items, int spaceAbove) {
        // A section with nothing to offer leaves out its heading and spacing as well.
        const bool any = std::any_of(items.begin(), items.end(),
                                     [&](const ReportHomeItem& item) { return m_controller->offers(item, phone); });
        if (!any)
            return;
        // The phone's column is tighter: 24 above a section and 16 under its heading.
        column->addSpacing(phone ? 24 : spaceAbove);
        column->addWidget(sectionHeading(title, subtitle, accent, cards));
        column->addSpacing(phone ? 16 : 18);
        auto* section = new CardSection(cards, phone);
        // The accents follow the cards shown, so the phone's inventory card takes the sixth.
        size_t shown = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const QString route = phone ? items[i].phoneRoute : items[i].route;
            if (!m_controller->offers(items[i], phone))
                continue;
            auto* card = new ReportCard(
                items[i], ReportTheme::kpiAccentAt(static_cast<int>(shown++)), [c = m_controller.get(), route] { c->open(route); }, section);
            // Named after the last part of the route: one ending in "/sales" gives
            // "reportCard_sales".
            card->setObjectName(QStringLiteral("reportCard_") + route.section(QLatin1Char('/'), -1));
            section->add(card);
        }
        column->addWidget(section);
    };
    // The accent 0 stands for the primary colour, while the advanced section below brings a colour
    // of its own.
    addSection(QStringLiteral("Basic Reports"), QStringLiteral("Operational reports for day-to-day metrics"), 0,
               ReportingMainController::basicReports(), 36);
    addSection(QStringLiteral("Advanced Reports"), QStringLiteral("Analytics, dashboards, and comparative analysis"), 0xFF2563EB,
               ReportingMainController::advancedReports(), 32);
    column->addStretch(1);
    m_stack->addWidget(cards);
    scroll->setWidget(centre);
    outer->addWidget(scroll);

    m_watch += m_controller->isLoading.subscribe([this](bool loading) { m_stack->setCurrentIndex(loading ? 0 : 1); });
    // Shows the right page for the present state at once, without waiting for the flag to change.
    m_stack->setCurrentIndex(m_controller->isLoading() ? 0 : 1);
}

ReportingMainWebView::~ReportingMainWebView() = default;

QWidget* ReportingMainWebView::page(const fw::RouteContext& ctx)
{
    return new ReportingMainWebView(ctx.find<ReportingMainController>());
}

// Passes `phone` as true, which brings the app bar, the single column and the phone's routes.
QWidget* ReportingMainWebView::phonePage(const fw::RouteContext& ctx)
{
    return new ReportingMainWebView(ctx.find<ReportingMainController>(), true);
}
