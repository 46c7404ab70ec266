/*
 * Turns an order's status logs into a vertical timeline in two steps. The static entries() does
 * the sorting and wording and hands back plain data; the constructor then makes one row of widgets
 * for each entry with entryWidget(), which draws its circle and connector through TimelineMark.
 * Everything is built once, in the constructor, and the logs are not kept, so a changed history
 * needs a new card. The position of an entry in the sorted list becomes the number in its widgets'
 * object names.
 */
#include "app/custom_widgets/cards/order_activity_card.h"

#include "app/base/date_pattern.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/theme/app_colors.h"
#include "framework/ui_text.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace order_activity_detail {

using kitcards::CardText;
using kitcards::ModeColor;

const ModeColor kDefaultText{QColor(Qt::black), QColor(0xFFFFFF)};
const ModeColor kSecondary{QColor(0x334155), QColor(0xE2E8F0)};
const ModeColor kBody{QColor(0x1E293B), QColor(0xF1F5F9)};
const ModeColor kBorder{QColor(0xCBD5E1), QColor(0x475569)};
const ModeColor kSubtleFill{QColor(0xF1F5F9), QColor(0x1E293B)};
const ModeColor kConnector{QColor(0x94A3B8), QColor(0x64748B)};

// Layout margins and spacings take whole numbers, so a scaled length is rounded to the nearest
// one: 12.6 becomes 13, where a plain cast would give 12.
int scaled(qreal length)
{
    return int(std::lround(customSizeScaler(length)));
}

// The timeline column of one entry: the person circle and, unless it is the last entry, the
// connector line under it.
class TimelineMark : public QWidget {
public:
    // The size is fixed here from the same lengths that paintEvent draws with, so the two must be
    // changed together. At a scale of one the mark is 40 wide and 40 high, or 40 + 5 + 40 = 85
    // high with a connector. Rounding up keeps a fractional length from being cut off at the edge.
    TimelineMark(bool connector, QWidget* parent) : QWidget(parent), m_connector(connector)
    {
        const qreal circle = customSizeScaler(40);
        const qreal height = m_connector ? circle + customSizeScaler(5) + customSizeScaler(40) : circle;
        setFixedSize(int(std::ceil(circle)), int(std::ceil(height)));
    }
    bool hasConnector() const { return m_connector; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal circle = customSizeScaler(40);
        const QRectF disc(0, 0, circle, circle);
        // The white border lies inside the circle's 40: its stroke is centred a pixel in.
        painter.setPen(QPen(AppColors::whiteStatic(), 2));
        painter.setBrush(kBorder.now());
        painter.drawEllipse(disc.adjusted(1, 1, -1, -1));
        painter.setFont(materialicons::font(int(std::lround(customSizeScaler(24)))));
        // drawText uses the painter's pen, so the white pen of the border has to be replaced
        // before the glyph is drawn.
        painter.setPen(AppColors::primary());
        painter.drawText(disc, Qt::AlignCenter, QString(QChar(char16_t(MaterialIcon::person))));
        if (m_connector) {
            // At a scale of one the line starts at 45 and ends at 85, the widget's bottom edge,
            // and covers 19 to 21 across, which centres it under the circle.
            const qreal top = disc.bottom() + customSizeScaler(5);
            painter.fillRect(QRectF(disc.center().x() - 1, top, 2, customSizeScaler(40)), kConnector.now());
        }
    }

private:
    bool m_connector;
};

// A text inside its own padding (a layout's margins, so its height for a width counts them).
QWidget* paddedText(CardText* text, QMargins padding, QWidget* parent)
{
    // Adding the text to the layout also moves it under the new box, whatever parent it was
    // created with, so the box owns it from then on.
    auto* box = new QWidget(parent);
    auto* inset = new QVBoxLayout(box);
    inset->setContentsMargins(padding);
    inset->addWidget(text);
    return box;
}

// Builds one row: the mark at the left, and at its right a column of title with optional pill,
// time, and the optional modified and notes lines. The widgets are created with the box as parent,
// so they belong to it even while their layouts are not yet attached.
QWidget* entryWidget(const OrderActivityEntry& entry, int index, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("orderActivityEntry%1").arg(index));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(scaled(5), scaled(10), scaled(5), scaled(10));
    row->setSpacing(0);
    auto* mark = new TimelineMark(!entry.last, box);
    mark->setObjectName(QStringLiteral("orderActivityMark%1").arg(index));
    mark->setProperty("connector", !entry.last);
    // Top alignment keeps the mark at its own height beside the title when long notes make the row
    // taller than the mark.
    row->addWidget(mark, 0, Qt::AlignTop);
    row->addSpacing(scaled(12));

    auto* details = new QVBoxLayout;
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(0);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    auto* title = new CardText(entry.title, 14, 600, kDefaultText, CardText::Lines::Wrap, box);
    title->setObjectName(QStringLiteral("orderActivityTitle%1").arg(index));
    // The stretch gives the title all the width the pill leaves, so the pill sits at the right end
    // and a long name wraps beside it.
    titleRow->addWidget(title, 1);
    if (entry.showsPill) {
        kitcards::StatusPill* pill =
            kitcards::orderStatusPill(entry.status.currentState, entry.status.stateBackgroundColor, entry.status.stateTextColor,
                                      entry.status.stateDotColor, true, box);
        pill->setObjectName(QStringLiteral("orderActivityPill%1").arg(index));
        titleRow->addWidget(pill, 0, Qt::AlignTop);
    }
    details->addLayout(titleRow);
    details->addSpacing(scaled(6));
    auto* time = new CardText(entry.time, 12, 400, kSecondary, CardText::Lines::Wrap, box);
    time->setObjectName(QStringLiteral("orderActivityTime%1").arg(index));
    details->addWidget(time);
    // The gap is added together with its line, here and for the notes, so an absent line leaves no
    // empty space behind.
    if (entry.modified) {
        details->addSpacing(scaled(4));
        auto* modified = new CardText(TranslationKeys::textOrderModified(), 12, 600,
                                      ModeColor{AppColors::primary(), AppColors::primary()}, CardText::Lines::Wrap, box);
        modified->setObjectName(QStringLiteral("orderActivityModified%1").arg(index));
        details->addWidget(modified);
    }
    if (!entry.notes.isEmpty()) {
        details->addSpacing(scaled(4));
        auto* notes = new CardText(entry.notes, 12, 400, kBody, CardText::Lines::Wrap, box);
        notes->setObjectName(QStringLiteral("orderActivityNotes%1").arg(index));
        details->addWidget(notes);
    }
    // Takes up spare height when the mark is taller than the texts, which keeps the lines together
    // at the top instead of spread over the row.
    details->addStretch(1);
    row->addLayout(details, 1);
    return box;
}

} // namespace order_activity_detail

std::vector<OrderActivityEntry> OrderActivityCard::entries(const std::vector<OrderStatusLog>& logs, const QString& viewerRole,
                                                           const StatusLookup& lookup, int businessOffsetHours)
{
    // Pointers into the caller's list are sorted, so no log is copied or moved. They stay valid
    // because the list outlives this call, and each entry takes its own copy of the notes and
    // name.
    std::vector<const OrderStatusLog*> sorted;
    sorted.reserve(logs.size());
    for (const OrderStatusLog& log : logs)
        sorted.push_back(&log);
    // Newest first; equal times keep the order they were given in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const OrderStatusLog* a, const OrderStatusLog* b) {
        // The comparison must stay strict, since a sort needs equal items to rank neither before
        // the other. Logs A at 09:00, B at 11:00 and C at 09:00 come out as B, A, C.
        return a->orderStatusModifiedDate > b->orderStatusModifiedDate;
    });
    const bool customer = isCustomerViewer(viewerRole);
    std::vector<OrderActivityEntry> out;
    out.reserve(sorted.size());
    for (const OrderStatusLog* log : sorted) {
        OrderActivityEntry entry;
        // Calling an empty std::function throws, so without a lookup the entry gets a default
        // StatusConfig. The status is filled in for customers too, because their title is taken
        // from it.
        entry.status = lookup ? lookup(log->orderStatus) : StatusConfig{};
        if (customer) {
            entry.title = fw::text(entry.status.currentState);
        } else {
            // Only an empty name is replaced. This branch is also the one place that turns the
            // pill on, so a customer's entry keeps the default of false.
            entry.title = log->userName.isEmpty() ? QStringLiteral("Unknown User") : log->userName;
            entry.showsPill = true;
        }
        // An invalid date is passed on as no date at all, so the formatter can tell it from a real
        // moment.
        const std::optional<QDateTime> when =
            log->orderStatusModifiedDate.isValid() ? std::optional<QDateTime>(log->orderStatusModifiedDate) : std::nullopt;
        entry.time = date_pattern::formatAtOffset(when, QStringLiteral("dd MMM yyyy, hh:mm aa"), businessOffsetHours);
        entry.modified = log->isOrderModified;
        entry.notes = log->notes;
        out.push_back(std::move(entry));
    }
    // The mark can only be set after sorting, and back() must not be called on an empty list. A
    // single log is both newest and last, so it has no connector.
    if (!out.empty())
        out.back().last = true;
    return out;
}

OrderActivityCard::OrderActivityCard(std::vector<OrderStatusLog> logs, QString viewerRole, StatusLookup lookup,
                                     int businessOffsetHours, QWidget* parent)
    : kitcards::ThemedCard({1, order_activity_detail::kBorder, customSizeScaler(10), order_activity_detail::kSubtleFill}, parent)
{
    using namespace order_activity_detail;
    setObjectName(QStringLiteral("orderActivityCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(scaled(10), scaled(5), scaled(10), scaled(5));
    column->setSpacing(0);
    auto* heading = new CardText(QStringLiteral("Order Activity"), 16, 600, kDefaultText, CardText::Lines::Wrap, this);
    heading->setObjectName(QStringLiteral("orderActivityHeading"));
    column->addWidget(paddedText(heading, QMargins(scaled(5), scaled(10), scaled(5), scaled(10)), this));
    const std::vector<OrderActivityEntry> shown = entries(logs, viewerRole, lookup, businessOffsetHours);
    // There is one entry for each log, so this is reached only when no logs were given; the
    // heading above stays in place.
    if (shown.empty()) {
        auto* empty =
            new CardText(QStringLiteral("No activity logs available"), 14, 400, kSecondary, CardText::Lines::Wrap, this);
        empty->setObjectName(QStringLiteral("orderActivityEmpty"));
        column->addWidget(paddedText(empty, QMargins(scaled(5), scaled(20), scaled(5), scaled(20)), this));
        return;
    }
    for (size_t i = 0; i < shown.size(); ++i)
        column->addWidget(entryWidget(shown[i], int(i), this));
}
