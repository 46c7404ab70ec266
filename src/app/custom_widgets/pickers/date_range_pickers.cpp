/*
 * Lets the user choose a from-to range of days in a dialog and turns the answer into UTC moments,
 * and draws a tile that shows such a period and opens that dialog. A tap on the tile starts
 * openListDateRangePicker, which goes through pickAppDateRange to pickBusinessDateRange and there
 * waits for the dialog. On Save the new ends are written to the caller's two reactive dates, and
 * the rebuild callback then makes the tile read them again. The tile keeps its own copies of the
 * dates, so it shows a change only after setPeriod.
 */
#include "app/custom_widgets/pickers/date_range_pickers.h"

#include "app/base/date_pattern.h"
#include "app/custom_widgets/pickers/business_date_range.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "app/custom_widgets/pickers/picker_style.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "app/theme/theme_state.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

namespace kit {

namespace {

// Scales a design size and rounds it to a whole pixel, so that sizeHint and paintEvent get the
// same integers from the same design numbers.
int rangePx(qreal design)
{
    return int(std::lround(customSizeScaler(design)));
}

QFont rangeFont(qreal size, QFont::Weight weight)
{
    QFont font(QStringLiteral("CustomFont"));
    font.setPixelSize(rangePx(size));
    font.setWeight(weight);
    return font;
}

} // namespace

// The parameters are taken by value because the coroutine still needs them after it suspends;
// dayOf refers to the coroutine's own copy of zone. Note the order: currentEnd comes before
// currentStart, and both are QDateTime, so the compiler won't catch a mix-up.
QCoro::Task<std::optional<DateRange>> pickBusinessDateRange(fw::Navigator* navigator, QTimeZone zone, QDateTime first,
                                                            QDateTime last, QDateTime currentEnd, QDateTime currentStart,
                                                            QString helpText)
{
    if (!navigator)
        navigator = fw::Navigator::root();
    if (!navigator)
        co_return std::nullopt;
    // Days are read in the business's own zone, minutes and all: a clock half an hour off the
    // hour (+05:30, -03:30) would otherwise put a midnight start on the day before.
    auto dayOf = [&zone](const QDateTime& moment) { return moment.toTimeZone(zone).date(); };
    // Both ends as business days, the earlier one first.
    QDate start = dayOf(currentStart);
    QDate end = dayOf(currentEnd);
    // DateRange requires a start that is not after its end, so a reversed pair from the caller is
    // swapped before the dialog sees it.
    if (end < start)
        std::swap(start, end);
    const QDate firstDay = dayOf(first);
    const QDate lastDay = dayOf(last);
    const QString title = helpText.isEmpty() ? kDateRangeDefaultTitle : helpText;

    fw::PopupOptions popup;
    popup.name = QStringLiteral("/date-range-picker");
    popup.placement = fw::Placement::Center;
    // Today is read in the business zone as well: at 22:30 UTC a zone of +03:00 is already on the
    // next day, and that is the day to ring.
    const QDate today = dayOf(fw::Clock::instance().now());
    // Everything is captured by value, so the page factory depends on nothing that lives in this
    // coroutine.
    fw::PageFactory content = [firstDay, lastDay, start, end, title, today](const fw::RouteContext& ctx) -> QWidget* {
        return new DateRangePickerDialog(ctx.dialog(), firstDay, lastDay, start, end, title, today);
    };
    const fw::TypedRouteResult<DateRange> opened = navigator->openDialog<DateRange>(std::move(content), std::move(popup));
    const fw::RouteOutcome<DateRange> outcome = co_await opened;
    if (!outcome.hasValue())
        co_return std::nullopt;
    // The dialog answers in days; each end becomes the UTC start of its business day.
    DateRange chosen{outcome.value->start.date().startOfDay(zone).toUTC(), outcome.value->end.date().startOfDay(zone).toUTC()};
    // Picking 10 to 12 March at +05:30 gives 9 March 18:30 UTC and 11 March 18:30 UTC. The end is
    // thus the first moment of the last day; a caller that needs the whole of that day has to
    // extend it, for instance with an end normaliser.
    co_return chosen;
}

QCoro::Task<std::optional<DateRange>> pickAppDateRange(fw::Navigator* navigator, int offsetHours, QDateTime first, QDateTime last,
                                                       QDateTime currentEnd, QDateTime currentStart, QString helpText)
{
    // QTimeZone takes seconds east of UTC, so 3 becomes 10800 and -5 becomes -18000. Only whole
    // hours fit here; a zone such as +05:30 has to call pickBusinessDateRange directly.
    return pickBusinessDateRange(navigator, QTimeZone(offsetHours * 3600), std::move(first), std::move(last),
                                 std::move(currentEnd), std::move(currentStart), std::move(helpText));
}

// Runs the picker and stores its answer in the two reactive dates. A cancelled dialog leaves both
// untouched, and a null toDate or fromDate ends the call before anything opens.
QCoro::Task<> openListDateRangePicker(fw::Navigator* navigator, int offsetHours, std::shared_ptr<fw::Rx<QDateTime>> toDate,
                                      QDateTime first, QDateTime last, DateNormaliser endNormaliser,
                                      DateNormaliser startNormaliser, RebuildFunction rebuild,
                                      std::shared_ptr<fw::Rx<QDateTime>> fromDate, QPointer<QObject> owner)
{
    if (!toDate || !fromDate)
        co_return;
    // A QPointer is null both when no owner was given and when the owner has been destroyed.
    // Noting the difference before the wait lets ownerless calls still store their result, while a
    // call whose owner died drops it.
    const bool owned = !owner.isNull();
    auto picking = pickAppDateRange(navigator, offsetHours, first, last, toDate->value(), fromDate->value());
    const std::optional<DateRange> range = co_await std::move(picking);
    if (!range || (owned && owner.isNull()))
        co_return;
    fromDate->set(startNormaliser ? startNormaliser(range->start) : range->start);
    toDate->set(endNormaliser ? endNormaliser(range->end) : range->end);
    // Runs after both dates are set, so the callback reads the complete new pair. The change
    // passed to it is empty because there is nothing left to alter.
    if (rebuild)
        rebuild([] {});
}

DateRangeListFilterPickTile::DateRangeListFilterPickTile(QDateTime fromDate, QDateTime toDate, int offsetHours,
                                                         std::function<void()> onTap, QWidget* parent)
    : KeyActivated<Hoverable<QWidget>>(parent),
      m_from(std::move(fromDate)),
      m_to(std::move(toDate)),
      m_offsetHours(offsetHours),
      m_onTap(std::move(onTap))
{
    // Uses the member, since the onTap parameter has already been moved from. Keyboard and mouse
    // thus run the same action.
    setKeyAction(m_onTap);
    setObjectName(QStringLiteral("dateRangeTile"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The colours are chosen inside paintEvent, so a repaint is enough to follow a theme switch.
    m_themeSubscription = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
}

DateRangeListFilterPickTile::~DateRangeListFilterPickTile() = default;

void DateRangeListFilterPickTile::setPeriod(QDateTime fromDate, QDateTime toDate)
{
    m_from = std::move(fromDate);
    m_to = std::move(toDate);
    update();
}

QString DateRangeListFilterPickTile::periodText() const
{
    const QString pattern = kDateFieldFormat;
    return date_pattern::formatAtOffset(m_from, pattern, m_offsetHours) + QStringLiteral(" \u2014 ")
        + date_pattern::formatAtOffset(m_to, pattern, m_offsetHours);
}

// Height is the taller of the text block and the icon, plus padding above and below: text lines of
// 15 and 17 pixels at scale 1 give 15 + 4 + 17 + 28 = 64. The fonts, gap, icon and padding must
// match those in paintEvent, or the text no longer fits.
QSize DateRangeListFilterPickTile::sizeHint() const
{
    const int text =
        QFontMetrics(rangeFont(12, QFont::Medium)).height() + rangePx(4) + QFontMetrics(rangeFont(14, QFont::DemiBold)).height();
    return {rangePx(320), std::max(text, rangePx(22)) + 2 * rangePx(14)};
}

void DateRangeListFilterPickTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = customSizeScaler(12);
    QColor surface = pickers::pick(0xF1F5F9, 0x1E293B);
    // Pressed wins over hover and focus. QColor::darker lightens when its factor is below 100, so
    // in dark mode 80 and 90 brighten the surface, while 108 and 104 dim it slightly in light
    // mode.
    if (m_pressed)
        surface = surface.darker(appThemeIsDarkMode().value() ? 80 : 108);
    else if (hovered() || hasFocus())
        surface = surface.darker(appThemeIsDarkMode().value() ? 90 : 104);
    p.setPen(Qt::NoPen);
    p.setBrush(surface);
    p.drawRoundedRect(QRectF(rect()), radius, radius);

    const int pad = rangePx(14);
    const int icon = rangePx(22);
    const QRect inner = rect().adjusted(pad, pad, -pad, -pad);
    const QColor muted = pickers::pick(0x334155, 0xE2E8F0);
    pickers::drawGlyph(p, QRectF(inner.left(), inner.top(), icon, inner.height()), pickers::Glyph::dateRange, icon,
                       AppColors::primary());
    // QRect::right() is left + width - 1, hence the + 1 that puts the glyph flush with the inner
    // edge: with left 14 and width 292, right() is 305 and the icon spans 284 to 306.
    pickers::drawGlyph(p, QRectF(inner.right() - icon + 1, inner.top(), icon, inner.height()), pickers::Glyph::chevronRight, icon,
                       muted);

    const int textLeft = inner.left() + icon + rangePx(12);
    // Clamped at zero so that a very narrow tile gives no negative width. At scale 1 and 320
    // pixels wide it is 305 - 22 - 8 - 48 = 227; longer text is elided.
    const int textWidth = std::max(0, inner.right() - icon - rangePx(8) - textLeft);
    const QFont captionFont = rangeFont(12, QFont::Medium);
    const QFont periodFont = rangeFont(14, QFont::DemiBold);
    const QFontMetrics captionMetrics(captionFont);
    const QFontMetrics periodMetrics(periodFont);
    const int block = captionMetrics.height() + rangePx(4) + periodMetrics.height();
    int y = inner.top() + (inner.height() - block) / 2;
    p.setFont(captionFont);
    p.setPen(muted);
    p.drawText(QRect(textLeft, y, textWidth, captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               captionMetrics.elidedText(caption(), Qt::ElideRight, textWidth));
    y += captionMetrics.height() + rangePx(4);
    p.setFont(periodFont);
    p.setPen(pickers::pick(0x0F172A, 0xF8FAFC));
    p.drawText(QRect(textLeft, y, textWidth, periodMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               periodMetrics.elidedText(periodText(), Qt::ElideRight, textWidth));
}

// A press only arms the tile; the action waits for the release, so the user can still back out by
// dragging away.
void DateRangeListFilterPickTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void DateRangeListFilterPickTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    // Cleared before the callback, which comes last: no member is touched after it returns.
    m_pressed = false;
    update();
    if (rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void DateRangeListFilterPickTile::hoverChanged(bool on)
{
    // Losing the hover disarms the tile, so a later release does not count as a tap.
    if (!on)
        m_pressed = false;
    update();
}

// Builds a tile wired to the picker. setup.from, setup.to and setup.bounds must be set, as they
// are used without a check; missing normalisers are replaced by ones that return the date
// unchanged.
DateRangeListFilterPickTile* dateRangeFilterTile(DateRangeFilterTileSetup setup, QWidget* parent)
{
    const auto same = [](const QDateTime& t) { return t; };
    if (!setup.startNormaliser)
        setup.startNormaliser = same;
    if (!setup.endNormaliser)
        setup.endNormaliser = same;
    // The tap handler has to exist before the tile it refers to, so both share this slot, which is
    // filled once the tile is built. The QPointer inside does not own the tile and turns null when
    // it is destroyed.
    auto shown = std::make_shared<QPointer<DateRangeListFilterPickTile>>();
    auto tap = [setup, shown] {
        // Asked on each tap rather than once, so bounds that depend on the current time stay up to
        // date.
        const auto [first, last] = setup.bounds();
        auto redraw = [setup, shown](std::function<void()> change) {
            change();
            if (*shown)
                (*shown)->setPeriod(setup.from->value(), setup.to->value());
        };
        // The tile is passed as owner: if it is destroyed while the dialog is open, the answer is
        // discarded and the dates keep their values.
        fw::spawn(openListDateRangePicker(setup.navigator, setup.offsetHours, setup.to, first, last, setup.endNormaliser,
                                          setup.startNormaliser, redraw, setup.from, QPointer<QObject>(shown->data())),
                  setup.task);
    };
    auto* tile = new DateRangeListFilterPickTile(setup.from->value(), setup.to->value(), setup.offsetHours, tap, parent);
    if (!setup.objectName.isEmpty())
        tile->setObjectName(setup.objectName);
    *shown = tile;
    return tile;
}

} // namespace kit
