// A share as a ring: a neutral track and, from the top clockwise, an arc in the accent filled to
// the share, the share's text in the middle in the accent and a line under the ring (a profit
// under its margin). On a card of the charts' surface, so it stands beside them in their grid.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QdGaugeRing : public QWidget {
public:
    struct Config {
        double fraction = 0; // 0 to 1; anything outside is held to it
        QString centre;
        QString under;
        QColor accent;
    };

    explicit QdGaugeRing(Config config, QWidget* parent = nullptr);

    const Config& config() const { return m_config; }
    // The ring's square and the arc's sweep in degrees (clockwise from the top), for the size now.
    QRectF ringRect() const;
    double sweepDegrees() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Config m_config;
};
