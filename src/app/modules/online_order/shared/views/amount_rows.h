// The money of an order at its delivery, as the payment step shows it on both layouts.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <vector>

class QVBoxLayout;

namespace order_board {

struct AmountRow {
    QString label;
    QString amount;
};

// One row per amount, its label at the start and the amount at the end; a divider stands before
// the last row, the total, which is drawn stronger (on a tinted band where `band` is set). Each
// row is a widget named "amountRow" holding "amountRowLabel" and "amountRowValue".
class AmountRows final : public QWidget {
public:
    AmountRows(const QString& name, bool band, QWidget* parent);
    void setRows(const std::vector<AmountRow>& rows);

private:
    QVBoxLayout* m_column = nullptr;
    bool m_band = false;
};

} // namespace order_board
