#include "app/modules/online_order/shared/views/amount_rows.h"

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
        delete item->widget();
        delete item;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool total = i + 1 == rows.size();
        if (total && i > 0) {
            auto* divider = new QFrame(this);
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color: palette(mid);"));
            m_column->addWidget(divider);
        }
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("amountRow"));
        auto* line = new QHBoxLayout(row);
        const int weight = total ? 700 : 500;
        auto* label = order_board::label(rows[i].label, total ? 14 : 13, weight, row);
        label->setObjectName(QStringLiteral("amountRowLabel"));
        auto* amount = order_board::label(rows[i].amount, total ? 14 : 13, weight, row);
        amount->setObjectName(QStringLiteral("amountRowValue"));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(label, 1);
        line->addWidget(amount);
        if (total && m_band) {
            QColor tint = AppColors::primary();
            tint.setAlphaF(0.08);
            row->setAttribute(Qt::WA_StyledBackground);
            row->setStyleSheet(QStringLiteral("QWidget#amountRow { background: %1; border-radius: %2px; }")
                                   .arg(tint.name(QColor::HexArgb))
                                   .arg(scaled(8)));
            line->setContentsMargins(scaled(10), scaled(6), scaled(10), scaled(6));
        } else {
            line->setContentsMargins(0, 0, 0, 0);
        }
        m_column->addWidget(row);
    }
}

} // namespace order_board
