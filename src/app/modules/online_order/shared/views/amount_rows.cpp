/*
 * Draws pairs of label and amount as a column of widgets. The constructor only prepares an empty
 * column; setRows() fills it and can be called again, each time dropping what stood there and
 * building new widgets. Style goes by position alone, so the caller must put the total last.
 */
#include "app/modules/online_order/shared/views/amount_rows.h"

#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/online_order/shared/views/board_text.h"
#include "app/theme/app_colors.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace order_board {

AmountRows::AmountRows(const QString& name, bool band, QWidget* parent)
    : QWidget(parent),
      m_column(new QVBoxLayout(this)),
      m_band(band)
{
    setObjectName(name);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(scaled(6));
}

void AmountRows::setRows(const std::vector<AmountRow>& rows)
{
    // The rows are plain labels drawn again whenever an amount changes: the old ones go at once.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        // A layout item does not own its widget, so both are deleted; dropping the item alone
        // would leave the old row on screen.
        delete item->widget();
        delete item;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // A single row counts as the total as well, but gets no divider because nothing stands
        // above it.
        const bool total = i + 1 == rows.size();
        if (total && i > 0) {
            auto* divider = new QFrame(this);
            divider->setFrameShape(QFrame::HLine);
            m_column->addWidget(divider);
        }
        // The total stands on the kit's tinted card where the step asks for a band.
        QWidget* row = total && m_band ? kit::listing_card::tinted(AppColors::primary(), this) : new QWidget(this);
        row->setObjectName(QStringLiteral("amountRow"));
        auto* line = new QHBoxLayout(row);
        const int weight = total ? 700 : 500;
        auto* label = order_board::label(rows[i].label, total ? 14 : 13, weight, row);
        label->setObjectName(QStringLiteral("amountRowLabel"));
        auto* amount = order_board::label(rows[i].amount, total ? 14 : 13, weight, row);
        amount->setObjectName(QStringLiteral("amountRowValue"));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The stretch gives the label all spare width, which pushes the amount to the end.
        line->addWidget(label, 1);
        line->addWidget(amount);
        if (total && m_band)
            line->setContentsMargins(scaled(10), scaled(6), scaled(10), scaled(6));
        else
            line->setContentsMargins(0, 0, 0, 0);
        m_column->addWidget(row);
    }
}

} // namespace order_board
