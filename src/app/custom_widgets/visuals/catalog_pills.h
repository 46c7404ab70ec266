// The small pills of the point-of-sale catalogue: the product type pill and the stock pill, and the
// "Book Now" chip of a product that is booked. Each is drawn by one painting function, so a
// catalogue delegate paints them on its tiles without a widget per product; the pills' widgets
// serve the pop-ups and pickers that show one product.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QPainter;

struct PosPillColors {
    QColor background;
    QColor border;
    QColor text;
    bool operator==(const PosPillColors&) const = default;
};

struct PosPillLook {
    PosPillColors colors;
    qreal fontSize = 10; // before scaling
    qreal maxWidth = 92; // before scaling
};

namespace pos_pills {
// The pill's size for `label`, no wider than the look's maximum or `available`, whichever is less.
QSizeF size(const QString& label, const PosPillLook& look, qreal available = -1);
// Draws the pill in `box`: rounded, a 1-unit border, the label on one line cut with an ellipsis.
void paint(QPainter& painter, const QRectF& box, const QString& label, const PosPillLook& look);

inline const QString kBookNow = QStringLiteral("Book Now");
// Where the "Book Now" chip stands inside `area`, placed by `alignment`.
QRectF bookNowBox(const QRectF& area, Qt::Alignment alignment);
// The outlined "Book Now" chip with a restaurant icon, placed by `alignment` inside `area`.
QRectF paintBookNow(QPainter& painter, const QRectF& area, Qt::Alignment alignment);
} // namespace pos_pills

class PosCatalogTypePill : public QWidget {
public:
    explicit PosCatalogTypePill(QString label, QWidget* parent = nullptr);
    // A known product type has its own colours; any other label (raw items, time deals) the
    // theme's neutral ones. A label naming two types ("Deal/Variation") is set smaller to fit.
    static PosPillLook lookFor(const QString& label);
    const QString& label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
};

class PosCatalogStockPill : public QWidget {
public:
    PosCatalogStockPill(QString label, bool low, bool out, QWidget* parent = nullptr);
    // Out of stock wins over low stock.
    static PosPillLook lookFor(bool low, bool out);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    bool m_low;
    bool m_out;
};
