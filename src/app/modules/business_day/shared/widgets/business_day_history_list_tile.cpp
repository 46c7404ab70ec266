/*
 * Builds one history card in the constructor from a copy of the day and never updates it
 * afterwards, so a changed day needs a new tile. The sections go into one column from top to
 * bottom: header, times, people, then either a hint or the summary figures, the drawer balances
 * and the report link. Which of them appear depends on the day's state and on whether it carries a
 * summary. isTappable ties the pointer cursor, the report link and the mouse handler together, so
 * the tile looks clickable exactly when a click does something.
 */
#include "app/base/date_pattern.h"
#include "app/modules/business_day/shared/widgets/business_day_history_list_tile.h"

#include "app/core/utils/business_date_time.h"
#include "app/modules/business_day/shared/widgets/business_day_banner_card.h"
#include "app/modules/business_day/shared/widgets/business_day_widgets.h"
#include "app/theme/app_colors.h"

#include <QtCore/QLocale>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using business_day_ui::label;
using business_day_ui::money;

namespace {

// The fallback grey covers a closed day and any state that is neither open nor closing, matching
// the order of tests in statusLabel. The result colours both the left stripe and the status chip.
QColor tileStatusColour(const BusinessDay& day)
{
    if (day.isOpen())
        return QColor(0x2E, 0x7D, 0x32);
    if (day.isClosing())
        return QColor(0xEF, 0x6C, 0x00);
    return AppColors::instance().shade600;
}

} // namespace

// Both by-value arguments are moved into members, so the body must read m_day and m_onViewReport;
// the parameters are spent by then.
BusinessDayHistoryListTile::BusinessDayHistoryListTile(BusinessDay day, bool isSelected, std::function<void()> onViewReport,
                                                       bool compact, QWidget* parent)
    : QFrame(parent),
      m_day(std::move(day)),
      m_onViewReport(std::move(onViewReport))
{
    // The day's id makes the object name distinct per day, and the style sheet below selects by
    // that name.
    const QString name = QStringLiteral("historyTile_") + m_day.id;
    setObjectName(name);
    const AppColors& colors = AppColors::instance();
    const QColor accent = tileStatusColour(m_day);
    // The selector names this one frame because QLabel is itself a QFrame: a bare QFrame rule
    // would draw the border round each text inside the tile. The left border comes after the
    // general one so that it overrides that side. Selection changes the border's width and colour
    // but leaves the status stripe alone.
    setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: %3px solid %4; border-left: 5px solid %5; "
                                 "border-radius: 12px; }")
                      .arg(name, colors.cardSurface.name(QColor::HexArgb), QString::number(isSelected ? 2 : 1),
                           (isSelected ? AppColors::primary() : colors.borderSoft).name(QColor::HexArgb), accent.name()));
    if (isTappable())
        setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    const int pad = compact ? 10 : 14;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(compact ? 6 : 8);

    auto* header = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    auto* title = label(formatBusinessDate(m_day), 15, QFont::DemiBold, colors.black, this);
    title->setObjectName(QStringLiteral("historyTileDate"));
    titles->addWidget(title);
    if (m_day.eodMode == QLatin1String("auto"))
        titles->addWidget(label(QStringLiteral("\u23f0 Auto EOD"), 12, QFont::Normal, colors.shade600, this));
    // The titles take all the spare width, which keeps the chip at its own size against the right
    // edge.
    header->addLayout(titles, 1);
    auto* chip = label(statusLabel(m_day), 11, QFont::Bold, accent, this);
    chip->setObjectName(QStringLiteral("historyTileStatus"));
    // label() switches wrapping on; the chip turns it off again so that its one word is not
    // squeezed by a long title.
    chip->setWordWrap(false);
    header->addWidget(chip, 0, Qt::AlignTop);
    column->addLayout(header);

    const QString opened = m_day.openedAt ? BusinessDateTime::formatTime(*m_day.openedAt) : business_day_ui::kDash;
    // A recorded closing time wins whatever the state. Without one an open day reads "Active",
    // while a closing day, or a closed one lacking the time, gets the dash.
    const QString closed = m_day.closedAt ? BusinessDateTime::formatTime(*m_day.closedAt)
                                          : (m_day.isOpen() ? QStringLiteral("Active") : business_day_ui::kDash);
    // Two cells, each its caption over its value, so an open day's "Active" reads as the closing
    // time it stands for and not as a state beside "Closed".
    auto* times = new QHBoxLayout();
    const struct {
        QString caption;
        QString value;
        QString name;
    } cells[] = {{QStringLiteral("Opened"), opened, QStringLiteral("historyTileOpened")},
                 {QStringLiteral("Closed"), closed, QStringLiteral("historyTileClosed")}};
    for (const auto& cell : cells) {
        auto* stack = new QVBoxLayout();
        stack->setSpacing(2);
        stack->addWidget(label(cell.caption, 11, QFont::Normal, colors.shade600, this));
        auto* value = label(cell.value, 12, QFont::Medium, colors.shade700, this);
        value->setObjectName(cell.name);
        stack->addWidget(value);
        times->addLayout(stack, 1);
    }
    column->addLayout(times);

    // Each name is added when personLabel finds one, so the line may hold both, one or neither;
    // with neither, no empty row is added.
    QStringList people;
    if (const QString sod = business_day_banner::personLabel(m_day.openedBy); !sod.isEmpty())
        people << QStringLiteral("SOD: ") + sod;
    if (const QString eod = business_day_banner::personLabel(m_day.closedBy); !eod.isEmpty())
        people << QStringLiteral("EOD: ") + eod;
    if (!people.isEmpty()) {
        auto* line = label(people.join(QStringLiteral("   ")), 12, QFont::Medium, colors.shade700, this);
        line->setObjectName(QStringLiteral("historyTilePeople"));
        column->addWidget(line);
    }

    // The hint depends on the missing summary, not on the state alone: a closing day, or a closed
    // one without a summary, also gets the "after close" text.
    if (m_day.summary.empty()) {
        auto* hint = m_day.isOpen()
            ? label(QStringLiteral("\u25b6 Day is currently active"), 12, QFont::Medium, QColor(0x22, 0xC5, 0x5E), this)
            : label(QStringLiteral("\u24d8 Summary available after close"), 12, QFont::Normal, colors.shade500, this);
        hint->setObjectName(QStringLiteral("historyTileHint"));
        column->addWidget(hint);
    } else {
        auto* grid = new QGridLayout();
        const struct {
            QString label;
            QString value;
            QColor colour;
        } metrics[] = {{QStringLiteral("Total sales"), money(m_day.totalSales()), colors.black},
                       {QStringLiteral("Net revenue"), money(m_day.netRevenue()), colors.black},
                       {QStringLiteral("Orders"), business_day_ui::ordersRatio(m_day), colors.black},
                       {QStringLiteral("Expenses"), money(m_day.totalExpenses()), QColor(0xDC, 0x26, 0x26)}};
        // Fills two columns row by row: index 2 lands in row 1, column 0, and index 3 beside it.
        // The bound is written out, so it must change along with the metrics array, and the index
        // also ends the object name.
        for (int i = 0; i < 4; ++i) {
            auto* cell = new QVBoxLayout();
            cell->addWidget(label(metrics[i].label, 11, QFont::Normal, colors.shade600, this));
            auto* value = label(metrics[i].value, 14, QFont::DemiBold, metrics[i].colour, this);
            value->setObjectName(QStringLiteral("historyTileMetric") + QString::number(i));
            cell->addWidget(value);
            grid->addLayout(cell, i / 2, i % 2);
        }
        column->addLayout(grid);
    }

    // The balance strip needs a closed day whose own opening balance is above zero; the summary's
    // opening figure plays no part in this test.
    if (m_day.isClosed() && m_day.openingBalance > Decimal()) {
        // Opening and closing amounts are taken from the same source, both through the
        // summary-side accessors or both from the day's own fields. A closing balance that was not
        // recorded is shown as zero in the second case.
        const bool hasSummary = !m_day.summary.empty();
        const Decimal open = hasSummary ? m_day.openingBalance2() : m_day.openingBalance;
        const Decimal close = hasSummary ? m_day.actualClosingBalance2() : m_day.actualClosingBalance.value_or(Decimal());
        // Each column its caption over its amount, so that a third of a narrow tile never breaks
        // an amount between its currency and its figure.
        auto* strip = new QHBoxLayout();
        // One table describes all three columns, so the loop below can treat them alike. Variance
        // differs by its heavier weight, its colour from varianceColour and its right alignment,
        // which applies to caption and amount both.
        const struct {
            QString caption;
            QString amount;
            int weight;
            QColor colour;
            Qt::Alignment align;
            QString name;
        } cells[] = {
            {QStringLiteral("Open"), money(open), QFont::Medium, colors.shade700, Qt::AlignLeft,
             QStringLiteral("historyTileBalanceOpen")},
            {QStringLiteral("Close"), money(close), QFont::Medium, colors.shade700, Qt::AlignLeft,
             QStringLiteral("historyTileBalanceClose")},
            {QStringLiteral("Variance"), money(m_day.cashVariance()), QFont::DemiBold,
             business_day_ui::varianceColour(m_day.cashVariance()), Qt::AlignRight, QStringLiteral("historyTileBalanceVariance")},
        };
        for (const auto& cell : cells) {
            auto* stack = new QVBoxLayout();
            stack->setSpacing(2);
            auto* caption = label(cell.caption, 11, QFont::Normal, colors.shade600, this);
            caption->setAlignment(cell.align);
            stack->addWidget(caption);
            auto* amount = label(cell.amount, 12, cell.weight, cell.colour, this);
            amount->setAlignment(cell.align);
            amount->setObjectName(cell.name);
            stack->addWidget(amount);
            // Equal stretch gives each column a third of the width, whatever the length of its
            // amount.
            strip->addLayout(stack, 1);
        }
        column->addLayout(strip);
    }

    if (isTappable()) {
        auto* bar = label(QStringLiteral("View full report  \u2192"), 13, QFont::DemiBold, AppColors::primary(), this);
        bar->setObjectName(QStringLiteral("historyTileViewReport"));
        column->addWidget(bar);
    }
}

bool BusinessDayHistoryListTile::isTappable() const
{
    // A std::function that holds no target compares equal to nullptr, so a caller can pass an
    // empty one to get a tile without a report action.
    return m_day.isClosed() && m_onViewReport != nullptr;
}

QString BusinessDayHistoryListTile::formatBusinessDate(const BusinessDay& day)
{
    // Without a business date the opening time's date stands in, and the dash appears when that is
    // missing too.
    if (day.businessDate.isEmpty())
        return day.openedAt ? BusinessDateTime::formatDate(*day.openedAt) : business_day_ui::kDash;
    // Anything but three parts is shown unchanged. Three parts still have to be whole numbers:
    // "2025-01-31T08:00" splits into three, but "31T08:00" fails toInt and the stored text is
    // returned.
    const QStringList parts = day.businessDate.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return day.businessDate;
    bool y = false, m = false, d = false;
    // The three flags catch text that is not a number; isValid catches numbers that form no real
    // date, such as 2025-02-30.
    const QDate date(parts[0].toInt(&y), parts[1].toInt(&m), parts[2].toInt(&d));
    // Out-of-range month or day numbers show the text as stored.
    if (!y || !m || !d || !date.isValid())
        return day.businessDate;
    return date_pattern::qt(date, QStringLiteral("ddd, dd MMM yyyy"));
}

QString BusinessDayHistoryListTile::statusLabel(const BusinessDay& day)
{
    if (day.isOpen())
        return QStringLiteral("OPEN");
    if (day.isClosing())
        return QStringLiteral("CLOSING");
    return QStringLiteral("CLOSED");
}

void BusinessDayHistoryListTile::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // Qt sends the release to where the press began, even when the pointer has since moved away.
    // The rectangle test lets a user cancel by dragging off the tile before letting go.
    if (isTappable() && rect().contains(event->position().toPoint()))
        m_onViewReport();
}
