// The card of one restaurant table on the desktop table screen: a stripe and a header in the
// colour of its state, its name with the state pill, its type, its seats and guests, and the
// actions that fit the table (its QR code, split a merged group, move the order). A tap anywhere
// else on the card is the card's own. The owner gives the texts and what may be done.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QPushButton>

#include <functional>

namespace kit {

struct TableCardSpec {
    QString key; // object names: tableCard_<key>, tableCardQr_<key>, tableCardSplit_<key>, tableCardTransfer_<key>
    QString name;
    QString statusCode;
    QString statusLabel;
    QString typeLabel;
    QString seats;
    QString guests;
    QString splitLine; // "Split: 1/3 paid"; empty: none
    bool inactive = false;
    bool occupied = false;
    bool selected = false;
    bool showQr = false;
    bool showSplit = false;
    bool showTransfer = false;
    std::function<void()> onTap, onQr, onSplit, onTransfer;
};

class TableCard : public QPushButton {
public:
    explicit TableCard(TableCardSpec spec, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // Three cards share a row whatever their texts: a long one is cut short, never widening the grid.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TableCardSpec m_spec;
    bool m_hovered = false;
    int m_bodyTop = 0;
};

} // namespace kit
