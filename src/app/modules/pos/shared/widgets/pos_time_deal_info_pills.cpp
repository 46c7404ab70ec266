/*
 * Works out what a time-deal card has to say about a product and draws it.
 * PosTimeDealCardContent::of() turns the schedule into ready labels, and the card's constructor
 * adds one PosInfoBlock for each part that isn't empty, filled with pills or with lines of days
 * and hours. The content is worked out once, at construction, so a later change to the product
 * needs a new card. When there is nothing to say, the card builds no children, takes no height and
 * paints nothing.
 */
#include "app/modules/pos/shared/widgets/pos_time_deal_info_pills.h"

#include "app/custom_widgets/cards/flow_layout.h"
#include "app/models/product.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

using kitcards::CardText;

PosTimeDealCardContent PosTimeDealCardContent::of(const Product& product)
{
    PosTimeDealCardContent content;
    // Both the flag and a schedule are needed; otherwise the default content goes back with
    // visible still false.
    if (!product.isTimeDealProduct || !product.timeDealSchedule)
        return content;
    const TimeDealSchedule& schedule = *product.timeDealSchedule;
    content.dateRange = schedule.displayDateRangeLabel();
    content.sharedHours = schedule.displaySharedHoursLabel();
    const QStringList enabledDays = schedule.enabledDayFullLabels();
    // The grouped hour lines aren't asked for here, so they can't make the card visible by
    // themselves: a date range, an enabled day or a shared window must be there first.
    if (content.dateRange.isEmpty() && enabledDays.isEmpty() && content.sharedHours.isEmpty())
        return content;
    content.visible = true;
    // Exactly one of hourLines and availableDays is asked for. With one window for all days, that
    // window gets a pill and the days get their own block; otherwise each line names its days, and
    // a separate list would repeat them.
    if (content.sharedHours.isEmpty())
        content.hourLines = schedule.hoursGroupedByDayLabels();
    else
        content.availableDays = enabledDays; // differing hours name their days on their own lines
    return content;
}

// ---- PosInfoBlock ---------------------------------------------------------------------------

PosInfoBlock::PosInfoBlock(MaterialIcon icon, const QString& label, QWidget* child, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(customSizeScaler(10)));
    auto* well = new pos_ui::IconWell(icon, 28, 16, pos_ui::primary(), pos_ui::kNeutralFill, 8, this);
    // Aligned to the top so that the icon stays level with the title when the content under it
    // grows to several lines.
    row->addWidget(well, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(int(customSizeScaler(6)));
    auto* title = new CardText(label.toUpper(), 10, 600, pos_ui::kMutedText, CardText::Lines::OneLineElided, this);
    QFont font = title->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    title->setFont(font);
    column->addWidget(title);
    // The layout makes this block the child's parent, so whatever parent the caller built it with
    // holds only until here.
    column->addWidget(child);
    row->addLayout(column, 1);
}

// ---- PosValuePill ---------------------------------------------------------------------------

namespace {

QFont valuePillFont()
{
    return kitcards::cardFont(12, 600);
}

} // namespace

PosValuePill::PosValuePill(QString text, bool muted, QWidget* parent) : QWidget(parent), m_text(std::move(text)), m_muted(muted)
{
    setObjectName(muted ? QStringLiteral("posValuePillMuted") : QStringLiteral("posValuePill"));
    setAccessibleName(m_text);
    // Maximum lets a row squeeze the pill below its hint, where the text is elided, but never
    // stretch it beyond; the height stays at the hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize PosValuePill::sizeHint() const
{
    // Text plus 10 units of padding on each side and 2 pixels for the border, rounded up. At scale
    // 1 a text 80 wide gives 80 + 20 + 2 = 102. It must measure with the same font that
    // paintEvent() draws with, or the text would be elided at its own hint.
    const QFontMetricsF metrics(valuePillFont());
    return {int(std::ceil(metrics.horizontalAdvance(m_text) + 2 * customSizeScaler(10) + 2)),
            int(std::ceil(metrics.height() + 2 * customSizeScaler(4) + 2))};
}

void PosValuePill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that the 1-pixel outline falls on whole pixels and isn't cut at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    // The theme is read on each paint, so a change of theme shows with the next repaint and no
    // colour has to be stored.
    const bool dark = appThemeIsDarkMode().value();
    const QColor fill = m_muted ? pos_ui::kNeutralFill.now() : colourAtOpacity(AppColors::primary(), dark ? 0.22 : 0.10);
    const QColor border = m_muted ? pos_ui::kBorder.now() : colourAtOpacity(AppColors::primary(), 0.30);
    const QColor text = m_muted ? pos_ui::kStrongText.now() : (dark ? AppColors::primaryLite() : AppColors::primaryDark());
    painter.fillPath(path, fill);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
    painter.setFont(valuePillFont());
    painter.setPen(text);
    // The same side padding as in sizeHint(): a pill 102 wide at scale 1 has a box of 101 and 81
    // left for its text of 80, so eliding starts only when the row squeezes it.
    const QRectF inner = box.adjusted(customSizeScaler(10), 0, -customSizeScaler(10), 0);
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetricsF(valuePillFont()).elidedText(m_text, Qt::ElideRight, inner.width()));
}

// ---- PosTimeDealInfoPills -------------------------------------------------------------------

namespace {

constexpr qreal kCardRadius = 14;
constexpr qreal kStripe = 4;

// The pills wrap onto further lines when the card is narrow (seven day names rarely fit one).
QWidget* pillRow(QWidget* parent, const QStringList& texts, bool muted)
{
    // The holder gives the flow layout a widget of its own, so the row can be handed to
    // PosInfoBlock as its single child.
    auto* holder = new QWidget(parent);
    const int gap = int(customSizeScaler(6));
    auto* flow = new kitcards::FlowLayout(gap, gap, holder);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& text : texts)
        flow->addWidget(new PosValuePill(text, muted, holder));
    return holder;
}

} // namespace

PosTimeDealInfoPills::PosTimeDealInfoPills(const Product& product, QWidget* parent)
    : kitcards::ThemedCard({}, parent),
      m_content(PosTimeDealCardContent::of(product))
{
    setObjectName(QStringLiteral("posTimeDealInfoPills"));
    if (!m_content.visible) {
        // The early return leaves the widget without a layout or children, and the fixed height of
        // 0 keeps it from taking room in the pop-up.
        setFixedHeight(0);
        return;
    }
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(colourAtOpacity(AppColors::primary(), 0.06));
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    const int pad = int(customSizeScaler(14));
    // The left margin is wider by the stripe that paintEvent() draws there: 14 + 4 = 18 at scale
    // 1, so the content stands equally far from the stripe and from the right edge.
    column->setContentsMargins(pad + int(customSizeScaler(kStripe)), pad, pad, pad);
    column->setSpacing(int(customSizeScaler(12)));

    auto* header = new QHBoxLayout;
    header->setSpacing(int(customSizeScaler(10)));
    header->addWidget(new pos_ui::IconWell(MaterialIcon::schedule, 36, 20, pos_ui::primary(), pos_ui::primaryAt(0.12), 10, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(int(customSizeScaler(2)));
    auto* title = new CardText(QStringLiteral("Time Deal"), 15, 700, pos_ui::kStrongText, CardText::Lines::OneLineElided, this);
    title->setObjectName(QStringLiteral("timeDealTitle"));
    titles->addWidget(title);
    titles->addWidget(new CardText(QStringLiteral("Limited-time availability"), 12, 400, pos_ui::kMutedText,
                                   CardText::Lines::OneLineElided, this));
    header->addLayout(titles, 1);
    column->addLayout(header);
    auto* divider = new kitcards::ThemedCard({0, {}, 0, pos_ui::kBorder}, this);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    if (!m_content.dateRange.isEmpty()) {
        auto* block = new PosInfoBlock(MaterialIcon::calendarToday, QStringLiteral("Date range"),
                                       pillRow(this, {m_content.dateRange}, false), this);
        block->setObjectName(QStringLiteral("timeDealDateRange"));
        column->addWidget(block);
    }
    // A shared window takes precedence over the lines per window. Both branches give their block
    // the same object name, so it is found as timeDealHours whichever form it has.
    if (!m_content.sharedHours.isEmpty()) {
        auto* block = new PosInfoBlock(MaterialIcon::schedule, QStringLiteral("Hours"),
                                       pillRow(this, {m_content.sharedHours}, false), this);
        block->setObjectName(QStringLiteral("timeDealHours"));
        column->addWidget(block);
    } else if (!m_content.hourLines.empty()) {
        auto* lines = new QWidget(this);
        auto* list = new QVBoxLayout(lines);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(int(customSizeScaler(6)));
        for (const auto& [range, days] : m_content.hourLines) {
            auto* line = new QHBoxLayout;
            // The days take the spare width and wrap, while the pill keeps to its hint; a long
            // list of days therefore grows downwards beside its hours.
            line->addWidget(
                new CardText(days.join(QStringLiteral(", ")), 12, 500, pos_ui::kStrongText, CardText::Lines::Wrap, lines), 1);
            line->addWidget(new PosValuePill(range, false, lines));
            list->addLayout(line);
        }
        auto* block = new PosInfoBlock(MaterialIcon::schedule, QStringLiteral("Hours"), lines, this);
        block->setObjectName(QStringLiteral("timeDealHours"));
        column->addWidget(block);
    }
    // Filled only beside a shared window, so this block and the lines per window never appear
    // together.
    if (!m_content.availableDays.isEmpty()) {
        auto* block = new PosInfoBlock(MaterialIcon::eventAvailable, QStringLiteral("Available days"),
                                       pillRow(this, m_content.availableDays, true), this);
        block->setObjectName(QStringLiteral("timeDealDays"));
        column->addWidget(block);
    }
}

void PosTimeDealInfoPills::paintEvent(QPaintEvent*)
{
    if (!m_content.visible)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = customSizeScaler(kCardRadius);
    QPainterPath card;
    card.addRoundedRect(box, radius, radius);
    painter.fillPath(card, pos_ui::kSurface.now());
    // The stripe is a plain rectangle, and the clip cuts its left corners to the card's rounding.
    // The clip has to be gone before the outline is drawn, as it would cut away the outer half of
    // that line.
    painter.save();
    painter.setClipPath(card);
    painter.fillRect(QRectF(box.left(), box.top(), customSizeScaler(kStripe), box.height()), AppColors::primary());
    painter.restore();
    // The outline comes last so that it runs over the edge of the stripe as well as of the fill.
    painter.setPen(QPen(colourAtOpacity(AppColors::primary(), 0.18), 1));
    painter.drawPath(card);
}
