/*
 * Builds the cards, rows, banners, order detail and loading skeletons that the staff dashboards
 * are put together from. Almost everything rests on one painted tile class, which takes a set of
 * colours and an optional tap callback and serves as card, button, chip and icon backing alike.
 * The builder functions read their arguments once, lay out labels and tiles, and hand back a
 * widget without a parent, so the caller must place it in a layout or own it. Nothing here keeps a
 * link to the data: a changed order, shift or count shows only when the widget is built again.
 * Object names, fixed or made from a caller's prefix, are how other code can find the parts
 * afterwards.
 */
#include "app/modules/dashboard/web/role/role_dashboard_widgets.h"

#include "app/core/session/session.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/dashboard/shared/role/role_dashboard_controllers.h"
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "app/modules/staff_apps/staff_apps_feature.h"
#include "app/theme/app_colors.h"
#include "app/theme/role_dashboard_colors.h"
#include "app/core/utils/business_date_time.h"
#include "framework/clock.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/layout/web_shell_spacing.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace role_widgets {

namespace {

using dashboard_ui::plainLabel;

// The glyph is a bare code point cast to the icon enum, with no check that the enum names it. The
// label is fixed to the icon's size, so a layout can neither stretch nor squeeze it.
QLabel* icon(char16_t glyph, int size, const QColor& color, QWidget* parent = nullptr)
{
    auto* l = new QLabel(parent);
    l->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(glyph), size, color, 2.0));
    l->setFixedSize(size, size);
    return l;
}

// An icon on a rounded tile of its colour at `opacity`.
QWidget* iconTile(char16_t glyph, const QColor& iconColor, const QColor& tileColor, qreal opacity, int size = 40)
{
    // The opacity goes into the fill colour alone, so the icon on top keeps its full strength even
    // when both are given the same colour.
    auto* tile = new RoleTile({colourAtOpacity(tileColor, opacity), {}, {}, 10});
    tile->setFixedSize(size, size);
    auto* l = new QHBoxLayout(tile);
    l->setContentsMargins(0, 0, 0, 0);
    // The icon takes half the tile's side: a tile of 40 holds a 20 px icon, one of 44 a 22 px
    // icon.
    l->addWidget(icon(glyph, size / 2, iconColor), 0, Qt::AlignCenter);
    return tile;
}

// A flat text button in the primary colour. A glyph of 0 means no icon, and an empty label with a
// glyph gives an icon-only button, which is how the detail panel makes its close button.
QPushButton* linkButton(const QString& label, const QString& name, std::function<void()> onTap, char16_t glyph = 0)
{
    auto* b = new QPushButton(label);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(qdChartFont(13, QFont::DemiBold));
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, AppColors::primary());
    b->setPalette(pal);
    if (glyph)
        b->setIcon(QIcon(materialicons::pixmap(static_cast<MaterialIcon>(glyph), 16, AppColors::primary(), 2.0)));
    // The callback is copied into the lambda, and naming the button as context ends the connection
    // with the button. The test inside matters because calling an empty std::function throws.
    QObject::connect(b, &QPushButton::clicked, b, [onTap] {
        if (onTap)
            onTap();
    });
    return b;
}

// The look of an ordinary card. The values go by position: fill, second gradient colour, border,
// radius, and last the hover fill, left out here. An empty `{}` is an invalid QColor, which the
// painting code reads as "do not draw this".
RoleTile::Look cardLook(qreal radius = 12)
{
    return {QdChartTheme::cardSurface(), {}, QdChartTheme::cardBorder(), radius};
}

// The one place that turns an amount into text for order rows and the detail panel, so the same
// order shows its figures alike in both. It adds no currency sign of its own.
QString amountText(int64_t amount)
{
    return AppUtils::formatIndianNumber(amount);
}

} // namespace

// The test in the body must look at m_onTap: the parameter has been moved from by then and no
// longer tells whether a callback was given. A tile without a callback keeps the normal cursor
// unless its builder sets one.
RoleTile::RoleTile(Look look, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      m_look(std::move(look)),
      m_onTap(std::move(onTap))
{
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
}

// Paints one fill at most, then the border over it. A gradient comes first, then the hover fill,
// then the plain fill, and a colour that is not valid skips its step, so a tile with no valid
// colours paints nothing.
void RoleTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel on each side puts the 1 px border on whole pixels and inside the widget. A 40
    // by 40 tile gets a path from 0.5 to 39.5, and the pen then covers 0 to 40; without the inset
    // half the line would be clipped away.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, m_look.radius, m_look.radius);
    // As the gradient is tested before the hover state, a tile given both fillTo and hoverFill
    // shows no change under the pointer.
    if (m_look.fillTo.isValid()) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, m_look.fill);
        g.setColorAt(1, m_look.fillTo);
        p.fillPath(path, g);
    } else if (m_hovered && m_look.hoverFill.isValid()) {
        p.fillPath(path, m_look.hoverFill);
    } else if (m_look.fill.isValid()) {
        p.fillPath(path, m_look.fill);
    }
    if (m_look.border.isValid()) {
        p.setPen(QPen(m_look.border, 1));
        p.drawPath(path);
    }
}

void RoleTile::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    // The flag is kept for every tile, but a repaint is asked for only where a hover fill could
    // change the picture.
    if (m_look.hoverFill.isValid())
        update();
}

void RoleTile::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    if (m_look.hoverFill.isValid())
        update();
}

// A tap is a left-button release inside the tile, so pressing, dragging off and letting go outside
// does nothing. The callback runs at most once per release.
void RoleTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        const auto tap = m_onTap; // the tap may rebuild the page and delete this tile
        tap();
        // Nothing may touch a member or call the base class after the tap, since the tile may no
        // longer exist. The local copy keeps the callback itself alive while it runs.
        return;
    }
    // The base class ignores the event, which lets it travel on to the parent. That is why a tap
    // on the icon tile inside a card, a tile without a callback of its own, still reaches the
    // card.
    QWidget::mouseReleaseEvent(event);
}

// Forwards to the staff orders module, so the dashboards greet in the same words as that module
// does. Callers here pass the local hour, not UTC.
QString greetingFor(int hour, bool capitalised)
{
    return staff_orders::greetingFor(hour, capitalised);
}

// The order row and the detail panel both take their number from here, so an order reads the same
// in the list and when opened.
QString orderNumberText(const Order& order)
{
    return AppUtils::formatOrderNumberDisplay(order.serialNo, order.id);
}

// Turns a state code into words for display: "ASSIGNED_TO_PREPARING" becomes "ASSIGNED TO
// PREPARING", with the capitals kept. The copy is needed because replace() edits the string in
// place.
QString statusText(const QString& state)
{
    QString s = state;
    return s.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Returns the background first and the text colour second. It expects the raw state with its
// underscores; the output of statusText, such as "ASSIGNED TO PREPARING", would miss the exact
// matches and end up neutral. All comparisons are case-sensitive.
std::pair<QColor, QColor> statusChipColors(const QString& s)
{
    using namespace role_colors;
    // Matches the whole word, unlike the contains() tests below. "PREPARING_COMPLETED" is
    // therefore not taken for "PREPARING" and goes on to the green of a completed step.
    const auto is = [&](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (s == QLatin1String(w))
                return true;
        return false;
    };
    if (is({"DELIVERED"}))
        return {green50(), greenDark()};
    if (is({"PENDING", "ACCEPTED"}))
        return {orange50(), orange700()};
    // Tested ahead of the "COMPLETED" search, so a state holding both a cancel word and
    // "COMPLETED" turns red, not green. The short stems catch any ending, such as REJECTED or
    // CANCELLED.
    if (s.contains(QLatin1String("REJECT")) || s.contains(QLatin1String("CANCEL")))
        return {red50(), red()};
    if (is({"PREPARING", "PACKAGING", "ASSIGNED_TO_PREPARING", "ASSIGNED_TO_PACKAGING", "ASSIGNED_TO_DELIVERY_PERSON",
            "HOME_DELIVERY"}))
        return {blue50(), blue()};
    if (s.contains(QLatin1String("COMPLETED")))
        return {green50(), greenDark()};
    // Any state not known above, the empty one included, gets a neutral chip instead of a
    // misleading colour.
    return {QdChartTheme::cardBorder(), QdChartTheme::textStrong()};
}

// The header shared by role screens: icon, greeting and a refresh link. The title does two jobs,
// as the second line ("Cashier" gives "Cashier Dashboard") and as the name to greet when the
// session's user has none.
QWidget* header(const QColor& accent, char16_t glyph, const QString& title, std::function<void()> onRefresh)
{
    auto* bar = new RoleTile(cardLook(14));
    bar->setObjectName(QStringLiteral("roleDashboardHeader"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(iconTile(glyph, accent, accent, 0.12, 44));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Trimmed first, so a name made only of spaces counts as missing. The name and the hour are
    // read once, at build time, so the greeting moves on with the time of day only when the page
    // is rebuilt.
    const QString name = Session::getLoggedInUser().name.trimmed();
    auto* greeting =
        plainLabel(greetingFor(fw::localNow().time().hour()) + QStringLiteral(", ") + (name.isEmpty() ? title : name),
                   17, QFont::Bold, QdChartTheme::textStrong());
    greeting->setObjectName(QStringLiteral("roleDashboardGreeting"));
    greeting->setWordWrap(true); // a long name on a phone wraps rather than widen the page
    texts->addWidget(greeting);
    auto* sub = plainLabel(title + QStringLiteral(" Dashboard"), 12, QFont::Normal, QdChartTheme::textMuted());
    sub->setObjectName(QStringLiteral("roleDashboardTitle"));
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    row->addWidget(linkButton(QStringLiteral("Refresh"), QStringLiteral("roleDashboardRefresh"), std::move(onRefresh), 0xe5d5));
    return bar;
}

// The other header, with the user's initial in place of an icon. The prefix starts the object name
// of each named part ("Header", "Initial", "Greeting", "Workspace", "Refresh"), so two screens
// using different prefixes can be told apart.
QWidget* workspaceHeader(const QString& prefix, const QString& fallbackName, const QString& workspace,
                         std::function<void()> onRefresh, bool compact, bool refreshHover)
{
    using namespace role_colors;
    auto* card = new RoleTile(cardLook(16));
    card->setObjectName(prefix + QStringLiteral("Header"));
    // A plain QBoxLayout is used because the direction is picked at run time: compact puts the
    // refresh tile under the title block, otherwise it sits beside it.
    auto* outer = new QBoxLayout(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, card);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(compact ? 10 : 12);
    auto* titleBlock = new QHBoxLayout;
    titleBlock->setSpacing(12);
    QString name = Session::getLoggedInUser().name.trimmed();
    if (name.isEmpty())
        name = fallbackName;
    const QColor white = AppColors::whiteStatic();
    auto* tile = new RoleTile({teal(), colourAtOpacity(teal(), 0.7), {}, 12});
    tile->setFixedSize(48, 48);
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(0, 0, 0, 0);
    // The initial comes from the name already settled above, so a user without a name shows the
    // first letter of the fallback: "packer" gives "P".
    auto* initial = plainLabel(name.left(1).toUpper(), 20, QFont::Bold, white);
    initial->setObjectName(prefix + QStringLiteral("Initial"));
    tileRow->addWidget(initial, 0, Qt::AlignCenter);
    titleBlock->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* greeting = plainLabel(greetingFor(fw::localNow().time().hour(), false) + QStringLiteral(", ") + name, 17,
                                QFont::Bold, QdChartTheme::textStrong());
    greeting->setObjectName(prefix + QStringLiteral("Greeting"));
    greeting->setWordWrap(true); // a long name on a phone wraps rather than widen the page
    texts->addWidget(greeting);
    auto* line = plainLabel(workspace, 12, QFont::Normal, QdChartTheme::textMuted());
    line->setObjectName(prefix + QStringLiteral("Workspace"));
    line->setWordWrap(true);
    texts->addWidget(line);
    titleBlock->addLayout(texts, 1);
    outer->addLayout(titleBlock, 1);
    // An invalid QColor as the last value switches the hover effect off, so refreshHover needs no
    // separate branch. The refresh here is a tile, not a button, hence the accessible name set by
    // hand below.
    auto* refresh = new RoleTile({colourAtOpacity(AppColors::primary(), 0.10), {}, {}, 10,
                                  refreshHover ? colourAtOpacity(AppColors::primary(), 0.18) : QColor()},
                                 std::move(onRefresh));
    refresh->setObjectName(prefix + QStringLiteral("Refresh"));
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    refresh->setCursor(Qt::PointingHandCursor);
    auto* refreshRow = new QHBoxLayout(refresh);
    refreshRow->setContentsMargins(12, 8, 12, 8);
    refreshRow->setSpacing(6);
    refreshRow->addWidget(icon(0xe5d5, 16, AppColors::primary()));
    refreshRow->addWidget(plainLabel(QStringLiteral("Refresh"), 13, QFont::DemiBold, AppColors::primary()));
    // Stacked, the tile keeps to the right edge on its own line; side by side, it is also held at
    // the top, so a greeting that wraps to more lines does not drag it down.
    outer->addWidget(refresh, 0, compact ? Qt::AlignRight : Qt::AlignRight | Qt::AlignTop);
    return card;
}

// One accent, chosen from the shift state, colours the border, the icon tile and the arrow, so the
// three cannot disagree. checkInTime is printed as given and must arrive already formatted.
QWidget* shiftCard(const QString& prefix, bool checkedIn, const QString& checkInTime, std::function<void()> onTap)
{
    using namespace role_colors;
    const QColor accent = checkedIn ? onShiftGreen() : teal();
    auto* card = new RoleTile({QdChartTheme::cardSurface(), {}, colourAtOpacity(accent, 0.35), 14}, std::move(onTap));
    card->setObjectName(prefix + QStringLiteral("ShiftCard"));
    // Set here for every case, so the card shows the hand cursor even when onTap is empty and the
    // tile would not set it itself.
    card->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    auto* tile = new RoleTile({accent, colourAtOpacity(accent, 0.75), {}, 10});
    tile->setFixedSize(40, 40);
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->addWidget(icon(checkedIn ? 0xe8e8 : 0xea77, 20, AppColors::whiteStatic()), 0, Qt::AlignCenter);
    row->addWidget(tile);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = plainLabel(checkedIn ? QStringLiteral("On shift") : QStringLiteral("Start your shift"), 15, QFont::DemiBold,
                             QdChartTheme::textStrong());
    title->setObjectName(prefix + QStringLiteral("ShiftTitle"));
    texts->addWidget(title);
    auto* sub = plainLabel(checkedIn && !checkInTime.isEmpty() ? QStringLiteral("Checked in at ") + checkInTime
                                                               : QStringLiteral("Tap to check in and record attendance"),
                           12, QFont::Normal, QdChartTheme::textMuted());
    sub->setObjectName(prefix + QStringLiteral("ShiftSubtitle"));
    sub->setWordWrap(true);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    row->addWidget(icon(0xe5cc, 20, accent));
    return card;
}

// A filled version of the shift card, with white text on a gradient. Once checked in it is green
// whatever accent the role has; the accent counts only before that. `since` is shown as given.
QWidget* checkInCard(bool checkedIn, const QString& since, const QColor& accent, std::function<void()> onOpen)
{
    using namespace role_colors;
    RoleTile::Look look =
        checkedIn ? RoleTile::Look{green(), greenDark(), {}, 14} : RoleTile::Look{accent, colourAtOpacity(accent, 0.85), {}, 14};
    auto* card = new RoleTile(look, std::move(onOpen));
    card->setObjectName(QStringLiteral("roleDashboardCheckIn"));
    card->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    const QColor white = AppColors::whiteStatic();
    // White serves for both the icon and its tile; the tile is thinned to 20 percent, so the
    // gradient shows through and the icon stands out on it.
    row->addWidget(iconTile(checkedIn ? 0xe86c : 0xe836, white, white, 0.2, 40));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title =
        plainLabel(checkedIn ? QStringLiteral("Checked In") : QStringLiteral("Not Checked In"), 15, QFont::DemiBold, white);
    title->setObjectName(QStringLiteral("roleDashboardCheckInTitle"));
    texts->addWidget(title);
    auto* line = plainLabel(checkedIn && !since.isEmpty() ? QStringLiteral("Since ") + since : QStringLiteral("Tap to check in"),
                            12, QFont::Normal, white);
    line->setObjectName(QStringLiteral("roleDashboardCheckInLine"));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    row->addWidget(icon(0xe5c8, 20, white), 0, Qt::AlignVCenter); // forward arrow
    return card;
}

// Returns null when there is nothing waiting, so the caller must test the result before adding it
// to a layout. In that case onTap is simply dropped.
QWidget* urgentBanner(const QColor& accent, int count, char16_t glyph, const QString& title, const QString& name,
                      std::function<void()> onTap)
{
    if (count <= 0)
        return nullptr;
    auto* banner = new RoleTile({colourAtOpacity(accent, 0.08), {}, colourAtOpacity(accent, 0.25), 12}, std::move(onTap));
    banner->setObjectName(name);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(iconTile(glyph, AppColors::whiteStatic(), accent, 1.0, 38));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainLabel(title, 14, QFont::DemiBold, QdChartTheme::textStrong()));
    // The plural follows the count: 1 gives "1 order waiting" and 3 gives "3 orders waiting". Zero
    // never gets this far.
    auto* waiting = plainLabel(QString::number(count) + QStringLiteral(" order") + (count > 1 ? QStringLiteral("s") : QString())
                                   + QStringLiteral(" waiting"),
                               12, QFont::Normal, QdChartTheme::textMuted());
    waiting->setObjectName(name + QStringLiteral("Count"));
    texts->addWidget(waiting);
    row->addLayout(texts, 1);
    row->addWidget(icon(0xe5e1, 16, accent));
    return banner;
}

// The value is ready-made text, so counts and amounts can share the card. The card carries `name`
// and its figure `name` plus "Value", so names must differ between the cards of one page if they
// are to be found singly.
QWidget* statCard(const QString& label, const QString& value, char16_t glyph, const QColor& accent, const QString& name)
{
    auto* card = new RoleTile(cardLook());
    card->setObjectName(name);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 10, 10);
    row->setSpacing(10);
    row->addWidget(iconTile(glyph, accent, accent, 0.10, 32), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = plainLabel(label, 12, QFont::Normal, QdChartTheme::textMuted());
    caption->setWordWrap(true); // a narrow card wraps its label rather than cut it
    // Room for a label of two lines on every card, so a label that wraps never pushes its figure
    // out of the card, and the cards of a row stay one height.
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Measured from the label's own font, so it has to come after the label is made with its size.
    // With a line spacing of 15 px, it keeps 30 px even for a label of one word.
    caption->setMinimumHeight(caption->fontMetrics().lineSpacing() * 2);
    texts->addWidget(caption);
    auto* v = plainLabel(value, 20, QFont::Bold, AppColors::primary());
    v->setObjectName(name + QStringLiteral("Value"));
    texts->addWidget(v);
    row->addLayout(texts, 1);
    return card;
}

// A one-line card for a single sum. The label takes the spare width, which pushes the value to the
// right edge; its names follow the same pattern as the stat card's.
QWidget* amountStrip(const QString& label, const QString& value, char16_t glyph, const QColor& accent, const QString& name)
{
    auto* card = new RoleTile(cardLook());
    card->setObjectName(name);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 14, 10);
    row->setSpacing(10);
    row->addWidget(iconTile(glyph, AppColors::whiteStatic(), accent, 1.0, 32));
    row->addWidget(plainLabel(label, 13, QFont::DemiBold, QdChartTheme::textStrong()), 1);
    auto* v = plainLabel(value, 18, QFont::Bold, QdChartTheme::textStrong());
    v->setObjectName(name + QStringLiteral("Value"));
    row->addWidget(v, 0, Qt::AlignRight | Qt::AlignVCenter);
    return card;
}

// The title row above a block, with an optional tile, subtitle and link. Without onViewAll no link
// is made and linkText goes unused, whatever else is given.
QWidget* sectionHeader(const QString& title, const QString& name, std::function<void()> onViewAll, const QString& linkText,
                       const QString& subtitle, std::optional<SectionHeaderTile> tile)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(2, 4, 2, 0);
    if (tile) {
        auto* mark = new RoleTile({tile->colour, colourAtOpacity(tile->colour, 0.75), {}, 10});
        mark->setObjectName(name + QStringLiteral("Tile"));
        mark->setFixedSize(36, 36);
        auto* markRow = new QHBoxLayout(mark);
        markRow->setContentsMargins(0, 0, 0, 0);
        markRow->addWidget(icon(tile->glyph, 18, AppColors::whiteStatic()), 0, Qt::AlignCenter);
        row->addWidget(mark, 0, Qt::AlignTop);
        row->addSpacing(10);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainLabel(title, 15, QFont::DemiBold, QdChartTheme::textStrong()));
    if (!subtitle.isEmpty()) {
        QLabel* under = plainLabel(subtitle, 12, QFont::Normal, QdChartTheme::textMuted());
        under->setObjectName(name + QStringLiteral("Subtitle"));
        under->setWordWrap(true);
        texts->addWidget(under);
    }
    row->addLayout(texts, 1);
    // With a tile the link is a tinted tile of its own; without one it is a plain text button.
    // Both carry `name`, but the first is a RoleTile and the second a QPushButton, so code that
    // looks it up by type must know which form was built. Only one branch runs, so the callback is
    // moved once.
    if (onViewAll && tile) {
        auto* link = new RoleTile({colourAtOpacity(AppColors::primary(), 0.10), {}, {}, 10,
                                   colourAtOpacity(AppColors::primary(), 0.18)},
                                  std::move(onViewAll));
        link->setObjectName(name);
        link->setAccessibleName(linkText);
        auto* linkRow = new QHBoxLayout(link);
        linkRow->setContentsMargins(12, 6, 10, 6);
        linkRow->setSpacing(4);
        auto* label = plainLabel(linkText, 13, QFont::DemiBold, AppColors::primary());
        label->setObjectName(name + QStringLiteral("Label"));
        linkRow->addWidget(label);
        linkRow->addWidget(icon(0xe5c8, 14, AppColors::primary()));
        row->addWidget(link, 0, Qt::AlignVCenter);
    } else if (onViewAll) {
        row->addWidget(linkButton(linkText, name, std::move(onViewAll)));
    }
    return box;
}

// Shown in place of a list with no rows. An empty detail adds no second label, so no blank line is
// left under the message.
QWidget* emptyState(const QString& message, const QString& detail)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("roleDashboardEmpty"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 24, 0, 24);
    column->addWidget(icon(0xe156, 36, QdChartTheme::textMuted()), 0, Qt::AlignHCenter);
    auto* l = plainLabel(message, 13, QFont::Normal, QdChartTheme::textMuted());
    l->setAlignment(Qt::AlignHCenter);
    column->addWidget(l);
    if (!detail.isEmpty()) {
        auto* under = plainLabel(detail, 12, QFont::Normal, QdChartTheme::textMuted());
        under->setObjectName(QStringLiteral("roleDashboardEmptyDetail"));
        under->setAlignment(Qt::AlignHCenter);
        under->setWordWrap(true);
        column->addWidget(under);
    }
    return box;
}

QWidget* statusChip(const QString& state)
{
    // The colours are looked up with the raw state, and only the label below gets the readable
    // form; swapping the two would break the colour match.
    const auto [bg, fg] = statusChipColors(state);
    auto* chip = new RoleTile({bg, {}, {}, 10});
    chip->setObjectName(QStringLiteral("roleDashboardStatusChip"));
    auto* l = new QHBoxLayout(chip);
    l->setContentsMargins(10, 3, 10, 3);
    l->addWidget(plainLabel(statusText(state), 11, QFont::DemiBold, fg));
    // Holds the chip to the size its text asks for. Otherwise the row's layout could stretch it
    // into a wide bar.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

// One order in a list, in a two-line form for narrow space or a single line of columns. Both forms
// give the number and the total the same object names, so code that looks for them need not know
// which was built.
QWidget* orderRow(const Order& order, bool selected, const QString& name, std::function<void()> onTap, bool compact)
{
    const QColor primary = AppColors::primary();
    // Selection is only a look: a light tint and a stronger border in the primary colour, at the
    // same radius as the normal row, so the row's size does not change when it is picked.
    RoleTile::Look look =
        selected ? RoleTile::Look{colourAtOpacity(primary, 0.07), {}, colourAtOpacity(primary, 0.40), 10} : cardLook(10);
    auto* row = new RoleTile(look, std::move(onTap));
    row->setObjectName(name);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(10);
    auto* number = plainLabel(orderNumberText(order), 13, QFont::DemiBold, QdChartTheme::textStrong());
    number->setObjectName(name + QStringLiteral("Number"));
    const QString customer = order.receiverInfo.name.trimmed();
    if (compact) {
        auto* left = new QVBoxLayout;
        left->setSpacing(2);
        left->addWidget(number);
        // An order without a customer name shows a dash before the bullet and date, so the line
        // keeps its shape.
        auto* who = plainLabel((customer.isEmpty() ? QStringLiteral("\u2014") : customer) + QStringLiteral(" \u2022 ")
                                   + RoleDashboardWebController::formatDate(order.createdDate),
                               11, QFont::Normal, QdChartTheme::textMuted());
        who->setWordWrap(true);
        left->addWidget(who);
        l->addLayout(left, 1);
        auto* right = new QVBoxLayout;
        right->setSpacing(4);
        auto* total = plainLabel(amountText(order.cart.cartGrandTotalAmount), 13, QFont::DemiBold, primary);
        total->setObjectName(name + QStringLiteral("Total"));
        right->addWidget(total, 0, Qt::AlignRight);
        right->addWidget(statusChip(order.currentState), 0, Qt::AlignRight);
        l->addLayout(right);
        return row;
    }
    // The stretches 2, 2, 2 and 1 share out the width left by the chip and the gaps: from 700 px
    // the number, customer and date get about 200 each and the total about 100.
    l->addWidget(number, 2);
    l->addWidget(
        plainLabel(customer.isEmpty() ? QStringLiteral("\u2014") : customer, 13, QFont::Normal, QdChartTheme::textMuted()), 2);
    l->addWidget(
        plainLabel(RoleDashboardWebController::formatDate(order.createdDate), 11, QFont::Normal, QdChartTheme::textMuted()), 2);
    auto* total = plainLabel(amountText(order.cart.cartGrandTotalAmount), 13, QFont::DemiBold, primary);
    total->setObjectName(name + QStringLiteral("Total"));
    l->addWidget(total, 1);
    l->addWidget(statusChip(order.currentState));
    return row;
}

// Shows one order in full, with the top bar above a scrolling body so the number and close button
// stay in reach on a long order. The options leave parts out: no valid accent means no icon, and
// the payment and address rows have their own switches. The panel copies what it shows into labels
// and keeps no reference to the order.
QWidget* detailPanel(const Order& order, const DetailOptions& options, std::function<void()> onClose)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("roleDashboardDetail"));
    auto* column = kit::flatLayout<QVBoxLayout>(panel, 0);
    auto* top = new RoleTile(cardLook(0));
    top->setVisible(options.topBar);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(14, 10, 10, 10);
    topRow->setSpacing(10);
    if (options.accent.isValid()) {
        QWidget* tile = iconTile(options.glyph, options.accent, options.accent, 0.12, 36);
        tile->setObjectName(QStringLiteral("roleDashboardDetailIcon"));
        topRow->addWidget(tile);
    }
    auto* number = plainLabel(orderNumberText(order), 16, QFont::Bold, QdChartTheme::textStrong());
    number->setObjectName(QStringLiteral("roleDashboardDetailNumber"));
    topRow->addWidget(number, 1);
    if (onClose) { // a sheet has its own close
        // The label is empty and only the icon shows, so the tooltip set next is the only text
        // that tells what the button does.
        auto* close = linkButton(QString(), QStringLiteral("roleDashboardDetailClose"), std::move(onClose), 0xe5cd);
        close->setToolTip(QStringLiteral("Close"));
        topRow->addWidget(close);
    }
    column->addWidget(top);

    auto* scroll = new QScrollArea;
    // Lets the body follow the width of the panel, which the wrapping names and address need in
    // order to break their lines at the right place.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(14, 12, 14, 12);
    rows->setSpacing(8);
    // Adds a caption and a value to the body. The fixed 80 px caption makes all the values start
    // at the same edge, and a long value wraps without moving its caption from the top.
    const auto detailRow = [&](const QString& label, const QString& value, const QString& name) {
        auto* line = new QHBoxLayout;
        auto* l = plainLabel(label, 12, QFont::Normal, QdChartTheme::textMuted());
        l->setFixedWidth(80);
        line->addWidget(l, 0, Qt::AlignTop);
        auto* v = plainLabel(value, 13, QFont::DemiBold, QdChartTheme::textStrong());
        v->setWordWrap(true);
        v->setObjectName(name);
        line->addWidget(v, 1);
        rows->addLayout(line);
    };
    // Trims as well as filling in, so a value of spaces shows a dash and " 123 " shows as "123".
    const auto orDash = [](const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("\u2014") : s.trimmed(); };
    detailRow(QStringLiteral("Customer"), orDash(order.receiverInfo.name), QStringLiteral("roleDashboardDetailCustomer"));
    detailRow(QStringLiteral("Phone"), orDash(order.receiverInfo.phoneNo), QStringLiteral("roleDashboardDetailPhone"));
    detailRow(QStringLiteral("Date"), RoleDashboardWebController::formatDate(order.createdDate),
              QStringLiteral("roleDashboardDetailDate"));
    if (options.showPayment)
        detailRow(QStringLiteral("Payment"), order.getPaymentMethodDesc(), QStringLiteral("roleDashboardDetailPayment"));
    detailRow(QStringLiteral("Status"), statusText(order.currentState), QStringLiteral("roleDashboardDetailStatus"));
    // A blank address drops the whole row, where a missing customer or phone keeps its row with a
    // dash. The test reads the address field alone, though the row prints the full display line.
    if (options.showAddress && !order.shippingAddress.address.trimmed().isEmpty())
        detailRow(QStringLiteral("Address"), order.shippingAddress.displayLine(),
                  QStringLiteral("roleDashboardDetailAddress"));
    auto* rule = new RoleTile({QdChartTheme::cardBorder(), {}, {}, 0});
    rule->setFixedHeight(1);
    rows->addWidget(rule);
    rows->addWidget(plainLabel(QStringLiteral("Items"), 14, QFont::DemiBold, QdChartTheme::textStrong()));
    // Runs on through products, variants and deals, so each line's amount gets a name of its own:
    // roleDashboardDetailLine0, then 1, and so on in the order shown.
    int lineIndex = 0;
    // The amount is worked out here as price times quantity: 250 with a quantity of 3 gives 750. A
    // negative price counts as 0, so a price of -1 shows 0 and never takes anything off.
    const auto itemLine = [&](const QString& name, int64_t qty, int64_t price) {
        auto* line = new QHBoxLayout;
        auto* n = plainLabel(name, 13, QFont::Normal, QdChartTheme::textStrong());
        n->setWordWrap(true);
        line->addWidget(n, 1);
        line->addWidget(plainLabel(QStringLiteral("x") + QString::number(qty), 12, QFont::Normal, QdChartTheme::textMuted()));
        auto* amount = plainLabel(amountText(std::max<int64_t>(price, 0) * qty), 13, QFont::DemiBold, AppColors::primary());
        amount->setObjectName(QStringLiteral("roleDashboardDetailLine%1").arg(lineIndex++));
        line->addWidget(amount);
        rows->addLayout(line);
    };
    // Each product takes one of two ways. If its own quantity is at least 1, it is one line at its
    // selling price; if it is below 1 and the product has variations, the quantities are read from
    // the variants.
    for (const Product& p : order.cart.productsList) {
        // A line that carries its quantity on its variant was sold as that variant.
        if (p.selectedQuantity.value() < 1 && p.hasCatalogVariations()) {
            // One line per variant sold: 2 of one at 120 and 1 of another at 200 give lines of 240
            // and 200. The variant pointer may be null, and then the product's selling price
            // stands in. If no sold line comes back, the product adds nothing.
            for (const pos_lines::SoldLine& sold : pos_lines::soldLines(p))
                itemLine(pos_lines::soldLineName(p, sold.variant), sold.qty, sold.variant ? sold.variant->price : p.sellingPrice);
            continue;
        }
        // Reached also by a product with a quantity of 0 and no variations, which is listed as x0
        // with an amount of 0. A blank product name falls back to the display name.
        itemLine(p.productName.trimmed().isEmpty() ? p.displayName : p.productName, p.selectedQuantity.value(), p.sellingPrice);
    }
    // Deals are lines of the order too: without them the lines would not add up to the total.
    for (const Deal& d : order.cart.dealsList)
        itemLine(d.name, d.selectedQuantity.value(), d.sellingPrice);
    auto* rule2 = new RoleTile({QdChartTheme::cardBorder(), {}, {}, 0});
    rule2->setFixedHeight(1);
    rows->addWidget(rule2);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(plainLabel(QStringLiteral("Total"), 14, QFont::DemiBold, QdChartTheme::textStrong()), 1);
    // Taken from the cart's stored grand total, the same figure the order row shows, and not
    // summed from the lines above.
    auto* total = plainLabel(amountText(order.cart.cartGrandTotalAmount), 14, QFont::Bold, AppColors::primary());
    total->setObjectName(QStringLiteral("roleDashboardDetailTotal"));
    totalRow->addWidget(total);
    rows->addLayout(totalRow);
    // Takes up the spare height, so a short order stays at the top of the body instead of
    // spreading its rows apart.
    rows->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    return panel;
}

// The cashier's loading skeleton. It needs no data, so it can stand in before any values are
// there. Its heights are fixed by hand, so a change to the real cards' heights has to be repeated
// here, or the page will jump when the load ends.
QWidget* cashierShimmer()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("roleDashboardShimmer"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(WebShellSpacing::contentPadding());
    column->setSpacing(12);
    // The fixed vertical policy with the minimum height holds each block at its given height,
    // while the expanding width lets blocks in one row share it equally.
    const auto block = [](int height) {
        auto* b = new ShimmerBox(-1, height, 14);
        b->setObjectName(QStringLiteral("cashierShimmerBlock"));
        b->setMinimumHeight(height);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return b;
    };
    column->addWidget(block(96));
    column->addWidget(block(56));
    // Four across at every width.
    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    for (int i = 0; i < 4; ++i)
        cards->addWidget(block(152));
    column->addLayout(cards);
    // Two rows of two tall blocks. With the parts above, the blocks come to 96 + 56 + 152 + 330 +
    // 330 = 964 px, and four gaps of 12 make it 1012, padding aside.
    for (int r = 0; r < 2; ++r) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(12);
        pair->addWidget(block(330));
        pair->addWidget(block(330));
        column->addLayout(pair);
    }
    column->addStretch();
    return box;
}

// The plainer skeleton: a bar, four tiles, another bar and five rows. It carries the same object
// name as the cashier's, so code looking for a running load finds either one, but its blocks have
// no names. With gaps and margins it stands 594 px high before the closing stretch.
QWidget* shimmer()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("roleDashboardShimmer"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    const auto block = [](int height) {
        auto* b = new ShimmerBox(-1, height, 12);
        b->setMinimumHeight(height);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return b;
    };
    column->addWidget(block(60));
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    for (int i = 0; i < 4; ++i)
        tiles->addWidget(block(80));
    column->addLayout(tiles);
    column->addWidget(block(60));
    for (int i = 0; i < 5; ++i)
        column->addWidget(block(50));
    column->addStretch();
    return box;
}

} // namespace role_widgets
