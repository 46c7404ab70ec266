/*
 * Paints the dashboards' KPI cards and builds their chart cards. A KPI card is a single painted
 * widget: small rectangle methods measure the texts and share out the space, and painting and
 * mouse handling both read those same rectangles. One visibility switch is common to the KPI
 * cards, and each card repaints when it changes. A chart card keeps the chart it is drawing and
 * rebuilds its body inside a region whenever its own bar/line choice or its period changes. The
 * body is chosen by type, and the records are first regrouped by tag into series, slices or ranked
 * items.
 */
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"

#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/controls/filter_toggle_buttons.h"
#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/theme/material_icon.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/region.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr char16_t kPeople = 0xe7ef;
constexpr char16_t kRecycling = 0xe760;
constexpr char16_t kTrendingDown = 0xe8e3;
constexpr char16_t kVisibility = 0xe8f4;
constexpr char16_t kVisibilityOff = 0xe8f5;
// The mask has a fixed length, so its width tells nothing about the size of the hidden figure.
const QString kMaskedFigure = QStringLiteral("*********");

QFont cardFont(double size, int weight)
{
    QFont f = qdChartFont(size, weight);
    return f;
}

// The glyph is sized by the width of the box alone and placed at its top left corner, so callers
// pass square boxes. The device's pixel ratio goes into the pixmap request; a painter without a
// device counts as 1.0.
void drawGlyph(QPainter& p, char16_t glyph, const QRectF& box, const QColor& color)
{
    p.drawPixmap(box.topLeft(),
                 materialicons::pixmap(static_cast<MaterialIcon>(glyph), int(box.width()), color,
                                       p.device() ? p.device()->devicePixelRatioF() : 1.0));
}

// Points are fractions of the sparkline's height, 0 at the bottom and 1 at the top.
// sparklineValues() picks a row by card kind, and with four rows for five kinds, kind 4 wraps
// round to row 0.
const std::array<std::array<double, 7>, 4> kSparkShapes = {{
    {0.18, 0.32, 0.28, 0.42, 0.38, 0.57, 0.52},
    {0.22, 0.26, 0.34, 0.31, 0.49, 0.61, 0.68},
    {0.62, 0.56, 0.48, 0.46, 0.42, 0.38, 0.33},
    {0.25, 0.29, 0.24, 0.36, 0.32, 0.41, 0.39},
}};

} // namespace

// ---- KPI card -----------------------------------------------------------------------------------

fw::Rx<bool>& DashboardTopCard::valuesVisible()
{
    // A static inside the function is built on the first call, so it exists whichever card or
    // dashboard asks first. Callers get the object itself, and setting it reaches every subscribed
    // card.
    static fw::Rx<bool> visible{false};
    return visible;
}

// The first match wins, so the order of the tests decides titles that name two kinds: "Cost of
// sales" gives 1 because "sale" is tested before "cost", and "Profit and loss" gives 3. A title
// without a known word falls back to 0. Matching is by substring on the lowered title, so plurals
// match too.
int DashboardTopCard::cardIndex(const QString& title)
{
    const QString t = title.toLower();
    if (t.contains(u"user") || t.contains(u"customer"))
        return 0;
    if (t.contains(u"sale") || t.contains(u"revenue"))
        return 1;
    if (t.contains(u"expense") || t.contains(u"cost"))
        return 2;
    if (t.contains(u"profit"))
        return 3;
    if (t.contains(u"waste") || t.contains(u"loss"))
        return 4;
    return 0;
}

QColor DashboardTopCard::accentFor(int index)
{
    // One colour for each value cardIndex() can return, in the same order; a new kind needs a
    // colour here as well, or the modulo gives it an earlier one.
    static const std::array<QRgb, 5> colors = {0xFFB45309, 0xFF047857, 0xFF5B21B6, 0xFF0369A1, 0xFFB91C1C};
    return QColor::fromRgba(colors[static_cast<size_t>(index % 5)]);
}

// Uses the largest unit that fits and drops the remainder: 13 days read "1 week", 45 days "1
// month", 364 days "12 months" and 729 days "1 year". Months count as 30 days and years as 365.
// The plural s is left off only for exactly 1, so 0 reads "0 days".
QString DashboardTopCard::convertDaysToReadableFormat(int days)
{
    const auto worded = [](int n, const char* unit) {
        return QString::number(n) + u' ' + QLatin1String(unit) + (n == 1 ? QString() : QStringLiteral("s"));
    };
    if (days <= 6)
        return worded(days, "day");
    if (days <= 29) // 28 and 29 days still read as weeks
        return worded(days / 7, "week");
    if (days <= 364)
        return worded(days / 30, "month");
    return worded(days / 365, "year");
}

DashboardTopCard::DashboardTopCard(dashboard::TopCard data, int height, QWidget* parent)
    : QWidget(parent),
      m_data(std::move(data))
{
    setObjectName(QStringLiteral("dashboardTopCard"));
    setFixedHeight(height);
    setMinimumWidth(150);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    // The subscriptions are members because their callbacks capture this card. A repaint is enough
    // for either change, since painting reads the current state and works out its rectangles
    // afresh.
    m_visible = valuesVisible().subscribe([this](bool) { update(); });
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

std::vector<double> DashboardTopCard::sparklineValues() const
{
    // Two points are the least that make a line; the painting divides the width by the number of
    // points less one.
    if (m_data.sparkline.size() >= 2)
        return m_data.sparkline;
    const auto& shape = kSparkShapes[static_cast<size_t>(cardIndex(m_data.title) % 4)];
    return {shape.begin(), shape.end()};
}

QString DashboardTopCard::shownValue() const
{
    return valuesVisible()() ? m_data.value : kMaskedFigure;
}

QString DashboardTopCard::shownGrowth() const
{
    return valuesVisible()() ? m_data.growthPercent : QStringLiteral("****");
}

QString DashboardTopCard::footerText() const
{
    // A duration that does not read as a whole number converts to 0 and gives "vs last 0 days".
    // For "30" the text is "vs last 1 month".
    return QStringLiteral("vs last ") + convertDaysToReadableFormat(m_data.duration.toInt());
}

// Serves as both the click target and the frame of the eye glyph, which is drawn 4 inside it. On a
// card 200 wide it spans x from 164 to 190.
QRect DashboardTopCard::eyeRect() const
{
    return QRect(width() - 10 - 26, 10, 26, 26);
}

namespace {
// The card's inner box and its icon tile, as the painting lays them out.
QRectF topCardContent(const QRect& rect)
{
    // The first step leaves the margin for border and shadow, the second is the padding. A 200 by
    // 150 card gives a box from (17, 11) to (189, 139). paintEvent() repeats both steps with the
    // same numbers, so a change here has to be made there too, or the painted parts and the
    // measured rectangles drift apart.
    return QRectF(rect).adjusted(1, 1, -1, -3).adjusted(16, 10, -10, -8);
}
} // namespace

// Decides between the two layouts of the upper part. The title counts as well as the figure,
// because a title too wide for one line wraps to a second, which is where the figure would stand
// beside the icon.
bool DashboardTopCard::figureOnOwnLine() const
{
    const QRectF content = topCardContent(rect());
    // The room between the icon and the eye: 40 for the icon tile, 12 after it and 6 before the
    // eye. On a card 200 wide that is 164 - 6 - 69 = 89.
    const double besideIcon = eyeRect().left() - 6 - (content.left() + 40 + 12);
    const QFontMetricsF titleMetrics(cardFont(12, QFont::Medium));
    const QFontMetricsF valueMetrics(cardFont(22, QFont::ExtraBold));
    // Both texts the figure can show (masked or not), so revealing it never moves it.
    const double figure = std::max(valueMetrics.horizontalAdvance(shownValue()), valueMetrics.horizontalAdvance(kMaskedFigure));
    return titleMetrics.horizontalAdvance(m_data.title) > besideIcon || figure > besideIcon;
}

QRectF DashboardTopCard::titleRect() const
{
    const QRectF content = topCardContent(rect());
    const double left = content.left() + 40 + 12;
    const QFontMetricsF titleMetrics(cardFont(12, QFont::Medium));
    // Two lines high, so a long title can wrap once. When it does, figureOnOwnLine() has already
    // moved the figure below the icon.
    return QRectF(left, content.top(), eyeRect().left() - 6 - left, titleMetrics.height() * 2);
}

QRectF DashboardTopCard::valueRect() const
{
    const QRectF content = topCardContent(rect());
    const QFontMetricsF titleMetrics(cardFont(12, QFont::Medium));
    const QFontMetricsF valueMetrics(cardFont(22, QFont::ExtraBold));
    // Starts 6 below the 40 high icon tile and takes the whole content width, since neither the
    // icon nor the eye reaches down there.
    if (figureOnOwnLine())
        return QRectF(content.left(), content.top() + 40 + 6, content.width(), valueMetrics.height());
    const QRectF title = titleRect();
    // One title line plus a gap of 2 down, not two lines: this branch is reached only when the
    // title fits on one line.
    return QRectF(title.left(), content.top() + titleMetrics.height() + 2, title.width(), valueMetrics.height());
}

namespace {
constexpr double kFooterHeight = 22;
constexpr double kSparkHeight = 20;
constexpr double kPillGap = 6;
} // namespace

// Text width plus a 13 wide arrow, a gap of 2 and 16 for the sides. A text 30 wide gives a pill of
// 61; painting takes 22 off the left and 7 off the right, which leaves 32 for the text. The fonts
// here and in paintEvent() must stay the same for that to hold.
double DashboardTopCard::pillWidthFor(const QString& growth) const
{
    return QFontMetricsF(cardFont(11, QFont::Bold)).horizontalAdvance(growth) + 13 + 2 + 16;
}

// True when the pill has to leave the footer line for the sparkline's row. It compares the full
// wording, before any shortening, with the content width. With a content width of 172, wording of
// 100 and a pill of 61 need 167 and share the line; wording of 110 needs 177 and sends the pill
// up.
bool DashboardTopCard::growthBesideSparkline() const
{
    if (m_data.title.isEmpty() || m_data.growthPercent.isEmpty())
        return false;
    const QRectF content = topCardContent(rect());
    // Both texts the pill can show (masked or not), so revealing the figures never moves it.
    const double pill = std::max(pillWidthFor(m_data.growthPercent), pillWidthFor(QStringLiteral("****")));
    const double wording = QFontMetricsF(cardFont(10, QFont::Normal)).horizontalAdvance(footerText());
    return wording + kPillGap + pill > content.width();
}

QRectF DashboardTopCard::sparklineRect() const
{
    const QRectF content = topCardContent(rect());
    // Laid out from the bottom up: the footer, a gap of 4, then the sparkline. With the content
    // ending at 139 the row runs from 93 to 113.
    const QRectF row(content.left(), content.bottom() - kFooterHeight - 4 - kSparkHeight, content.width(), kSparkHeight);
    if (!growthBesideSparkline())
        return row;
    // Reserves the wider of the masked and the real pill, so the line keeps its length when the
    // figures are revealed or hidden.
    const double pill = std::max(pillWidthFor(m_data.growthPercent), pillWidthFor(QStringLiteral("****")));
    return row.adjusted(0, 0, -(pill + kPillGap), 0);
}

QRectF DashboardTopCard::growthPillRect() const
{
    // An empty rectangle is the signal for "no pill": footerTextRect() then gives the wording the
    // whole line and paintEvent() skips the drawing.
    if (m_data.title.isEmpty() || m_data.growthPercent.isEmpty())
        return {};
    const QRectF content = topCardContent(rect());
    // Sized to the text shown at the moment and set against the right edge, so only the left edge
    // moves when the switch changes.
    const double width = pillWidthFor(shownGrowth());
    // In the sparkline's row the pill is 2 higher than the row, and centring it puts it 1 above:
    // for a row from 93 to 113 it spans 92 to 114, still clear of the footer line, which starts at
    // 117.
    const double top = growthBesideSparkline()
        ? content.bottom() - kFooterHeight - 4 - kSparkHeight + (kSparkHeight - kFooterHeight) / 2
        : content.bottom() - kFooterHeight;
    return QRectF(content.right() - width, top, width, kFooterHeight);
}

QRectF DashboardTopCard::footerTextRect() const
{
    const QRectF content = topCardContent(rect());
    const QRectF line(content.left(), content.bottom() - kFooterHeight, content.width(), kFooterHeight);
    const QRectF pill = growthPillRect();
    // Once the pill has moved up beside the sparkline, nothing shares the footer line, so the
    // wording is not shortened for it.
    if (pill.isEmpty() || growthBesideSparkline())
        return line;
    return line.adjusted(0, 0, -(pill.width() + kPillGap), 0);
}

QString DashboardTopCard::shownFooterText() const
{
    return QFontMetricsF(cardFont(10, QFont::Normal)).elidedText(footerText(), Qt::ElideRight, footerTextRect().width());
}

void DashboardTopCard::mousePressEvent(QMouseEvent* event)
{
    // The switch is common to the cards, so one click reveals or hides the figures on all those
    // subscribed. The press is passed to the base class either way, which leaves it unaccepted, so
    // a parent widget can still react to it.
    if (eyeRect().contains(event->position().toPoint()))
        valuesVisible().set(!valuesVisible()());
    QWidget::mousePressEvent(event);
}

void DashboardTopCard::enterEvent(QEnterEvent* event)
{
    // Hovering changes only the strength of the shadow and border in paintEvent(); no rectangle
    // depends on it, so a repaint is enough.
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void DashboardTopCard::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void DashboardTopCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int index = cardIndex(m_data.title);
    const QColor accent = accentFor(index);
    // The 3 left free at the bottom hold the shadow, which is the same shape moved down by 2. On a
    // card 150 high the card ends at 147 and its shadow at 149, so it is not cut off.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -3);
    // Shadow, then the card.
    QColor shade(0, 0, 0, m_hovered ? 56 : 36);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(card.translated(0, 2), 14, 14);
    p.setBrush(accent);
    QColor border(255, 255, 255, m_hovered ? 102 : 36);
    p.setPen(QPen(border, 1));
    p.drawRoundedRect(card, 14, 14);

    const QColor white(255, 255, 255);
    const QRectF content = card.adjusted(16, 10, -10, -8);
    // Icon box.
    const QRectF iconBox(content.left(), content.top(), 40, 40);
    p.setPen(QPen(QColor(255, 255, 255, 71), 1));
    p.setBrush(QColor(255, 255, 255, 41));
    p.drawRoundedRect(iconBox, 11, 11);
    static const std::array<char16_t, 4> builtIn = {kPeople, 0xef63 /*payments*/, 0xef6e /*receipt*/, kRecycling};
    drawGlyph(p, builtIn[static_cast<size_t>(index % 4)], iconBox.adjusted(9, 9, -9, -9), white);

    // Title and value.
    p.setPen(white);
    p.setFont(cardFont(12, QFont::Medium));
    const QFontMetricsF titleMetrics(p.font());
    const QRectF titleBox = titleRect();
    // Shortened to about two lines' worth of text. The 8 held back allows for the space lost at
    // the end of the first line when the text wraps between words.
    p.drawText(titleBox, Qt::TextWordWrap, titleMetrics.elidedText(m_data.title, Qt::ElideRight, titleBox.width() * 2 - 8));
    p.setFont(cardFont(22, QFont::ExtraBold));
    const QFontMetricsF valueMetrics(p.font());
    const QRectF valueBox = valueRect();
    p.drawText(valueBox, Qt::AlignLeft, valueMetrics.elidedText(shownValue(), Qt::ElideRight, valueBox.width()));
    drawGlyph(p, valuesVisible()() ? kVisibility : kVisibilityOff, QRectF(eyeRect()).adjusted(4, 4, -4, -4),
              QColor(255, 255, 255, 235));

    // Sparkline.
    const std::vector<double> values = sparklineValues();
    const QRectF spark = sparklineRect();
    if (values.size() >= 2) {
        QPainterPath line;
        QPainterPath area;
        for (size_t i = 0; i < values.size(); ++i) {
            // The points are spread evenly with the first and last on the edges: seven points
            // leave six gaps of a sixth of the width.
            const double x = spark.left() + spark.width() / double(values.size() - 1) * double(i);
            // Values are fractions of the height and y grows downwards. In a row 20 high ending at
            // 113, 0.5 is drawn at 103. Points outside 0 to 1 are held at the edge, so they cannot
            // run into the title or footer.
            const double y = spark.bottom() - std::clamp(values[i], 0.0, 1.0) * spark.height();
            if (i == 0) {
                line.moveTo(x, y);
                // The filled area starts on the baseline under the first point and rises to it
                // with the lineTo below. After the loop it drops to the baseline at the right edge
                // and closes, while the stroked line stays open.
                area.moveTo(x, spark.bottom());
            } else {
                line.lineTo(x, y);
            }
            area.lineTo(x, y);
        }
        area.lineTo(spark.right(), spark.bottom());
        area.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 56));
        p.drawPath(area);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(line);
    }

    // Footer: the period wording and the growth pill.
    if (m_data.title.isEmpty())
        return;
    if (const QRectF pill = growthPillRect(); !pill.isEmpty()) {
        p.setFont(cardFont(11, QFont::Bold));
        p.setPen(QPen(QColor(255, 255, 255, 71), 1));
        p.setBrush(QColor(255, 255, 255, 41));
        p.drawRoundedRect(pill, 10, 10);
        // Only the exact word "decrease" turns the arrow down; any other trend, an empty one
        // included, shows the rising arrow.
        const bool falling = m_data.trend == QLatin1String("decrease");
        drawGlyph(p, falling ? kTrendingDown : char16_t(MaterialIcon::trendingUp),
                  QRectF(pill.left() + 7, pill.center().y() - 6.5, 13, 13), white);
        p.setPen(white);
        p.drawText(pill.adjusted(7 + 13 + 2, 0, -7, 0), Qt::AlignVCenter | Qt::AlignLeft, shownGrowth());
    }
    p.setFont(cardFont(10, QFont::Normal));
    p.setPen(QColor(255, 255, 255, 178));
    p.drawText(footerTextRect(), Qt::AlignVCenter | Qt::AlignLeft, shownFooterText());
}

// ---- chart card ---------------------------------------------------------------------------------

QColor parseDashboardColor(const QString& text)
{
    const QColor grey = QColor::fromRgba(0xFF9E9E9E);
    if (text.isEmpty())
        return grey;
    // Raised to upper case first, so that "0x" and "0X" are both caught by the removal below.
    // "0x0891B2" becomes "0891B2" and then "FF0891B2", six digits being taken as opaque. A short
    // form such as "#FFF" keeps three digits and gives grey, as do eight characters that are not
    // hexadecimal.
    QString t = text.toUpper();
    t.remove(u'#');
    t.remove(QStringLiteral("0X"));
    if (t.size() == 6)
        t.prepend(QStringLiteral("FF"));
    if (t.size() != 8)
        return grey;
    bool ok = false;
    const uint argb = t.toUInt(&ok, 16);
    return ok ? QColor::fromRgba(argb) : grey;
}

std::vector<DashboardTopItem> mergeTopProductsList(const dashboard::Chart& chart)
{
    std::vector<DashboardTopItem> items;
    for (const dashboard::ChartGroup& group : chart.groups)
        for (const dashboard::ChartBar& bar : group.bars) {
            // Without an order count the bar's value stands in, rounded to the nearest whole
            // number with halves away from zero, so 2.5 counts as 3 orders.
            const int64_t orders = bar.orderCount.value_or(static_cast<int64_t>(std::llround(bar.value)));
            const int64_t qty = bar.totalQty.value_or(0);
            // The tag alone identifies an item, so bars with an empty tag fall together into one.
            // Name and picture stay those of the first bar met; only the two sums grow. Bars of 3
            // and 2 orders with the same tag make one item of 5.
            auto it = std::find_if(items.begin(), items.end(), [&](const DashboardTopItem& i) { return i.tag == bar.tag; });
            if (it != items.end()) {
                it->value += orders;
                it->totalQty += qty;
            } else {
                items.push_back({bar.tag, orders, qty, bar.name, bar.imageUrl});
            }
        }
    // A stable sort, so items equal in both orders and quantity keep the order in which the chart
    // listed them and do not swap places between loads of the same data.
    std::stable_sort(items.begin(), items.end(), [](const DashboardTopItem& a, const DashboardTopItem& b) {
        return a.value != b.value ? a.value > b.value : a.totalQty > b.totalQty;
    });
    return items;
}

namespace {

// The ranked rows of a top-items card, painted in one widget inside a scroll area.
class TopItemsList : public QWidget {
public:
    TopItemsList(std::vector<DashboardTopItem> items, QColor accent, QWidget* parent)
        : QWidget(parent),
          m_items(std::move(items)),
          m_accent(std::move(accent)),
          m_pictures(this, QSize(kThumb * 2, kThumb * 2))
    {
        setObjectName(QStringLiteral("dashboardTopItems"));
        // The list is painted, not laid out, so this height is what makes the scroll area scroll.
        // Five items ask for 5 * 70 + 8 = 358.
        setMinimumHeight(static_cast<int>(m_items.size()) * kRow + 8);
        m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    }
    // The pitch from one row to the next; a row itself is 8 less, 62 high, which leaves the gap
    // between rows.
    static constexpr int kRow = 70;
    static constexpr int kThumb = 52;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Relies on the items arriving sorted by orders, so the first holds the highest count. The
        // floor of 1 keeps the ratio below from dividing by zero when nothing has an order.
        const int64_t top = std::max<int64_t>(1, m_items.empty() ? 1 : m_items.front().value);
        static const std::array<QRgb, 3> rankFg = {0xFFB45309, 0xFF475569, 0xFFC2410C};
        // The podium's rings run from the top left to the bottom right, gold, silver and bronze.
        static const std::array<QRgb, 3> rankRingFrom = {0xFFFFD54F, 0xFFE2E8F0, 0xFFFDBA74};
        static const std::array<QRgb, 3> rankRing = {0xFFFF8F00, 0xFF94A3B8, 0xFFEA580C};
        for (size_t i = 0; i < m_items.size(); ++i) {
            const DashboardTopItem& item = m_items[i];
            const QRectF row(4, 4 + double(i) * kRow, width() - 8, kRow - 8);
            const bool leader = i == 0;
            QColor fill = leader ? m_accent : QdChartTheme::softSurface();
            fill.setAlphaF(leader ? 0.06 : 0.55);
            QColor edge = leader ? m_accent : QdChartTheme::cardBorder();
            if (leader)
                edge.setAlphaF(0.22);
            if (leader) {
                // The leader is lifted off the list by a faint shadow in the card's accent.
                QColor lift = m_accent;
                lift.setAlphaF(0.10);
                paintCardShadow(p, row, CardCorners::all(10), {lift, QPointF(0, 4), 12, 0});
            }
            p.setPen(QPen(edge, leader ? 1.2 : 1));
            p.setBrush(fill);
            p.drawRoundedRect(row, 10, 10);
            // Rank badge: 26 across on the podium, 24 below it.
            const bool podium = i < 3;
            const qreal side = podium ? 26 : 24;
            // The smaller badge is centred in the 26 wide slot of the podium badges, so the rank
            // numbers line up down the list.
            const QRectF badge(row.left() + 10 + (26 - side) / 2, row.center().y() - side / 2, side, side);
            if (podium) {
                // The rank colour tables hold three entries, so they are read only under the
                // podium test, here and for the share bar further down.
                QColor glow = QColor::fromRgba(rankFg[i]);
                glow.setAlphaF(0.28);
                paintCardShadow(p, badge, CardCorners::all(side / 2), {glow, QPointF(0, 2), 6, 0});
                QLinearGradient ring(badge.topLeft(), badge.bottomRight());
                ring.setColorAt(0, QColor::fromRgba(rankRingFrom[i]));
                ring.setColorAt(1, QColor::fromRgba(rankRing[i]));
                p.setPen(Qt::NoPen);
                p.setBrush(ring);
            } else {
                p.setPen(QPen(QdChartTheme::cardBorder(), 1));
                p.setBrush(QdChartTheme::softSurface());
            }
            p.drawEllipse(badge);
            p.setPen(podium ? QColor(Qt::white) : QdChartTheme::textMuted());
            p.setFont(cardFont(podium ? 12 : 11, podium ? QFont::ExtraBold : QFont::Bold));
            p.drawText(badge, Qt::AlignCenter, QString::number(i + 1));
            // The item's picture covering its box; the placeholder while it loads, when it fails
            // or when the item has none.
            const QRectF thumb(badge.right() + 10, row.center().y() - kThumb / 2.0, kThumb, kThumb);
            const QString picture = item.imageUrl.trimmed();
            // An empty address is tested first, so the picture painter is not called for it. Any
            // result other than a drawn picture gets the tinted box and glyph at the same place.
            if (picture.isEmpty() || m_pictures.paintPicture(p, thumb, picture, 10) != RowImagePainter::Drawn::picture) {
                QColor tint = m_accent;
                tint.setAlphaF(0.08);
                QColor tintEdge = m_accent;
                tintEdge.setAlphaF(0.18);
                p.setPen(QPen(tintEdge, 1));
                p.setBrush(tint);
                p.drawRoundedRect(thumb, 10, 10);
                QColor glyph = m_accent;
                glyph.setAlphaF(0.55);
                drawGlyph(p, 0xe57a /*fastfood*/, thumb.adjusted(13, 13, -13, -13), glyph);
            }
            // Name, figures and the share bar.
            const double left = thumb.right() + 12;
            const double w = row.right() - 12 - left;
            p.setPen(QdChartTheme::textStrong());
            p.setFont(cardFont(13, QFont::DemiBold));
            const QString name = item.name.isEmpty() ? QStringLiteral("Unnamed product") : item.name;
            p.drawText(QRectF(left, row.top() + 6, w, 18), Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(p.font()).elidedText(name, Qt::ElideRight, w));
            const double ratio = double(item.value) / double(top);
            // For display only; the bar uses the unrounded ratio. With 12 orders at the top, an
            // item of 3 shows 25%. A share that rounds to 0 is left out of the text.
            const int percent = static_cast<int>(std::llround(ratio * 100));
            QString figures = QString::number(item.value)
                + (item.value == 1 ? QStringLiteral(" order") : QStringLiteral(" orders")) + QStringLiteral(" · ")
                + QString::number(item.totalQty) + QStringLiteral(" sold");
            p.setFont(cardFont(11, QFont::DemiBold));
            p.setPen(QdChartTheme::textMuted());
            p.drawText(QRectF(left, row.top() + 26, w, 16), Qt::AlignLeft | Qt::AlignVCenter, figures);
            if (percent > 0) {
                // Measured before the font turns bold, because it must be the width of the text
                // just drawn; the percentage is painted right after it.
                const double used = QFontMetricsF(p.font()).horizontalAdvance(figures);
                p.setPen(m_accent);
                p.setFont(cardFont(11, QFont::Bold));
                p.drawText(QRectF(left + used, row.top() + 26, w - used, 16), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral(" · ") + QString::number(percent) + u'%');
            }
            const QRectF track(left, row.bottom() - 13, w, 5);
            p.setPen(Qt::NoPen);
            p.setBrush(QdChartTheme::cardBorder());
            p.drawRoundedRect(track, 2.5, 2.5);
            QLinearGradient shade(track.topLeft(), track.topRight());
            QColor from = podium ? QColor::fromRgba(rankFg[i]) : m_accent;
            from.setAlphaF(podium ? 0.75 : 0.5);
            shade.setColorAt(0, from);
            shade.setColorAt(1, m_accent);
            p.setBrush(shade);
            // At least 4% of the track is filled, so an item with very few orders, or none, still
            // shows a short stub. The track behind keeps the full width.
            p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * std::clamp(ratio, 0.04, 1.0), 5), 2.5, 2.5);
        }
    }

private:
    std::vector<DashboardTopItem> m_items;
    QColor m_accent;
    RowImagePainter m_pictures;
    fw::Subscription m_theme;
};

struct SeriesOfChart {
    std::vector<QString> labels;
    std::vector<QdChartSeries> series;
};

// Distinct tags in the order first met, each series coloured by its first bar; a group without
// the tag counts 0 there.
SeriesOfChart seriesOf(const dashboard::Chart& chart, const QColor& accent)
{
    SeriesOfChart out;
    for (const dashboard::ChartGroup& g : chart.groups) {
        out.labels.push_back(g.title);
        for (const dashboard::ChartBar& b : g.bars) {
            // Bars without a tag belong to no series and are skipped, but their group keeps its
            // label on the axis.
            if (b.tag.isEmpty())
                continue;
            const bool known =
                std::any_of(out.series.begin(), out.series.end(), [&](const QdChartSeries& s) { return s.label == b.tag; });
            if (!known)
                out.series.push_back({b.tag, {}, QdChartTheme::enhanceSeriesColor(parseDashboardColor(b.color), accent)});
        }
    }
    // A second pass, made once all the series are known, gives each of them exactly one value per
    // group, so values and labels match by index. Groups Jan with A = 3 and Feb with B = 2 give A
    // the values 3, 0 and B the values 0, 2.
    for (QdChartSeries& s : out.series)
        for (const dashboard::ChartGroup& g : chart.groups) {
            double v = 0;
            for (const dashboard::ChartBar& b : g.bars)
                if (b.tag == s.label) {
                    // Only the first bar of a tag within a group counts here; pieCard() and
                    // mergeTopProductsList() add repeated tags up instead.
                    v = b.value;
                    break;
                }
            s.values.push_back(v);
        }
    return out;
}

QWidget* legendRow(const std::vector<std::pair<QString, QString>>& legend)
{
    // A null result means no legend row, and barLineCard() passes it on to the shell as it is.
    if (legend.empty())
        return nullptr;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 6);
    layout->setSpacing(15);
    // Equal stretches before and after the entries keep them in the middle of the row.
    layout->addStretch();
    for (const auto& [color, label] : legend)
        layout->addWidget(new QdChartDotLegend(parseDashboardColor(color), label));
    layout->addStretch();
    return row;
}

} // namespace

DashboardChartCard::DashboardChartCard(Config config, QWidget* parent) : QWidget(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("dashboardChartCard"));
    // Any type other than "lineChart" is stored as bars. That does no harm to donut and top-items
    // cards, because activeType() answers from the configuration before it looks here.
    m_ownType.set(m_config.chartType == QLatin1String("lineChart") ? QStringLiteral("lineChart") : QStringLiteral("barChart"));
    setFixedHeight(m_config.height);
    // The plain chart is the default; a period tree replaces it just below. This is settled before
    // the region is created, as its builder reads the drawn chart.
    m_drawn = m_config.chart;
    if (!m_config.tree.empty()) {
        // The tree is read once; the card starts on the first year.
        m_levels = dashboard::treeLevelsOf(m_config.tree);
        // Matches the starting period, "yearly". A tree without years leaves the key empty, and
        // the lookup below is made with that.
        if (!m_levels.years.isEmpty())
            m_graphKey = m_levels.years.front();
        m_drawn = dashboard::chartOfPeriod(m_config.tree, m_graphKey);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The body follows the card's own bar/line choice; a choice shared by several cards comes
    // in a new configuration instead. Built after the frame, so the toggle that was pressed is
    // not deleted under its own click.
    auto* body = new fw::Region(
        [this](QVBoxLayout* into) {
            // Read afresh at each build, so the same builder serves the first body and the later
            // ones.
            const QString type = activeType();
            into->addWidget(type == QLatin1String("pieChart")            ? pieCard()
                                : type == QLatin1String("topLevelItems") ? topItemsCard()
                                                                         : barLineCard());
        },
        this);
    // These two values are the only triggers for a new body. The drawn chart is a plain member, so
    // whoever changes it must also set one of them.
    body->watch(m_ownType).watch(m_period);
    layout->addWidget(body);
}

void DashboardChartCard::choosePeriod(const QString& key)
{
    const QStringList& level = dashboard::levelOfPeriod(m_levels, key);
    // The key and the chart are replaced before the period is set, because setting it triggers the
    // rebuild that draws them. Picking "monthly" draws the first month of the tree. When the level
    // has no nodes the old chart stays, yet the period still changes, so the filter shows the new
    // choice.
    if (!level.isEmpty() && !m_config.tree.empty()) {
        m_graphKey = level.front();
        m_drawn = dashboard::chartOfPeriod(m_config.tree, m_graphKey);
    }
    m_period.set(key);
}

QWidget* DashboardChartCard::periodFilter()
{
    // Options without a tree would have nothing to switch between, and a tree without options
    // nothing to show, so both are needed. Only barLineCard() asks for this filter; donut and
    // top-items cards have none.
    if (m_config.filterOptions.empty() || m_config.tree.empty())
        return nullptr;
    const auto chosen = [this](const QString& key) {
        // After the click that chose it has returned: the filter is rebuilt with the body.
        QMetaObject::invokeMethod(
            this, [this, key] { choosePeriod(key); }, Qt::QueuedConnection);
    };
    if (m_config.showFilterButtonsAsDropDown) {
        kit::FilterDropdownOptions o;
        o.options = m_config.filterOptions;
        // The filter is a new widget after every choice, so it has to be told the current period
        // to show it as selected.
        o.selectedKey = m_period();
        o.onChanged = chosen;
        auto* d = new kit::ProfessionalFilterDropdown(std::move(o));
        d->setObjectName(QStringLiteral("chartPeriodDropdown"));
        return d;
    }
    auto* b = new kit::FilterToggleButtons(m_config.filterOptions, chosen, m_period());
    b->setObjectName(QStringLiteral("chartPeriodButtons"));
    return b;
}

// The configured type decides for donuts and top items. For bars and lines a shared choice goes
// before the card's own.
QString DashboardChartCard::activeType() const
{
    const QString& t = m_config.chartType;
    if (t == QLatin1String("pieChart") || t == QLatin1String("topLevelItems"))
        return t;
    return m_config.sharedBarLineType.isEmpty() ? m_ownType.value() : m_config.sharedBarLineType;
}

QWidget* DashboardChartCard::barLineCard()
{
    const SeriesOfChart data = seriesOf(m_drawn, m_config.accent);
    const QdBarLineChartType type =
        activeType() == QLatin1String("lineChart") ? QdBarLineChartType::line : QdBarLineChartType::bar;
    QdChartCardShell::Options options;
    options.title = m_config.title;
    options.height = m_config.height;
    options.accentColor = m_config.accent;
    options.showTypeToggle = true;
    options.chartType = type;
    options.onTypeChanged = [this](QdBarLineChartType picked) {
        const QString name = picked == QdBarLineChartType::line ? QStringLiteral("lineChart") : QStringLiteral("barChart");
        // Picking the type already shown does nothing, which spares a needless rebuild or
        // callback.
        if (name == activeType())
            return;
        // With a callback the choice belongs to the owner of the shared value: the card only
        // reports it and leaves its own type alone.
        if (m_config.onSharedBarLineTypeChanged) {
            m_config.onSharedBarLineTypeChanged(name);
            return;
        }
        m_ownType.set(name);
    };
    options.headerAction = periodFilter();
    // Both tests are needed: a chart whose bars all lack a tag can have groups and still yield no
    // series to draw.
    const bool hasData = m_drawn.hasData() && !data.series.empty();
    QWidget* body = nullptr;
    QdChartEmptyState* empty = nullptr;
    if (hasData) {
        QdBarLineChartInput input;
        input.labels = data.labels;
        input.series = data.series;
        input.accent = m_config.accent;
        body =
            new QdBarLineChartView(qdDescribeBarLineChart(input), data.series, type, false, static_cast<int>(data.labels.size()));
    } else {
        body = new QWidget;
        empty = new QdChartEmptyState(m_config.emptyStateLabel.isEmpty() ? QStringLiteral("No records for this period")
                                                                         : m_config.emptyStateLabel);
    }
    return new QdChartCardShell(options, body, legendRow(m_config.legend), empty);
}

QWidget* DashboardChartCard::pieCard()
{
    std::vector<QdChartSlice> slices;
    for (const dashboard::ChartGroup& g : m_drawn.groups)
        for (const dashboard::ChartBar& b : g.bars) {
            if (b.tag.isEmpty())
                continue;
            // The donut has no time axis, so a tag's values are added up over all the groups: 4 in
            // one group and 6 in another make one slice of 10. The colour is that of the first bar
            // with the tag. A bar without a colour gets the pale default given here, while an
            // unreadable one gets the grey of parseDashboardColor().
            auto it = std::find_if(slices.begin(), slices.end(), [&](const QdChartSlice& s) { return s.label == b.tag; });
            if (it != slices.end())
                it->value += b.value;
            else
                slices.push_back(
                    {b.tag, b.value,
                     QdChartTheme::enhancePieColor(parseDashboardColor(b.color.isEmpty() ? QStringLiteral("#EEF2F6") : b.color),
                                                   m_config.accent)});
        }
    // Tests for tags, not amounts: a tagged bar worth 0 still makes a slice and goes to the donut.
    if (slices.empty()) {
        // No slice to draw: the card's own words for its empty state, under the donut's header.
        QdChartCardShell::Options options;
        options.title = m_config.title;
        options.height = m_config.height;
        options.accentColor = m_config.accent;
        options.compact = true;
        options.icon = MaterialIcon::donutLarge;
        return new QdChartCardShell(options, new QWidget, nullptr,
                                    new QdChartEmptyState(m_config.emptyStateLabel.isEmpty()
                                                              ? QStringLiteral("No records for this period")
                                                              : m_config.emptyStateLabel));
    }
    QdDonutChartCard::Config config;
    config.title = m_config.title;
    config.slices = std::move(slices);
    config.height = m_config.height;
    config.accentColor = m_config.accent;
    config.legendInColumn = m_config.showPieChartInColumn;
    return new QdDonutChartCard(std::move(config));
}

QWidget* DashboardChartCard::topItemsCard()
{
    std::vector<DashboardTopItem> items = mergeTopProductsList(m_drawn);
    QdChartCardShell::Options options;
    options.title = m_config.title;
    options.height = m_config.height;
    options.accentColor = m_config.accent;
    options.compact = true;
    options.icon = MaterialIcon::inventory2; // the top items' box, whatever the card's title
    if (items.empty())
        return new QdChartCardShell(options, new QWidget, nullptr,
                                    new QdChartEmptyState(m_config.emptyStateLabel.isEmpty()
                                                              ? QStringLiteral("No records for this period")
                                                              : m_config.emptyStateLabel));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The item count is read here, before the list is moved into the widget below. From five items
    // on the scroll bar is permanently shown; with fewer it appears only when the card is too low
    // for them.
    scroll->setVerticalScrollBarPolicy(items.size() > 4 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* list = new TopItemsList(std::move(items), m_config.accent, scroll);
    // The scroll area takes ownership of the list. Being resizable, it gives the list the
    // viewport's width, which the rows are painted to, and does not go below the list's minimum
    // height.
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which turns this property on for the widget it receives; set
    // earlier, it would be undone and the list would paint a background of its own over the card.
    list->setAutoFillBackground(false);
    return new QdChartCardShell(options, scroll);
}
