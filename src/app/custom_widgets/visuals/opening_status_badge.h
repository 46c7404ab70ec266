// The open / temporarily closed / closed badge of a restaurant card: a pill with a glowing dot and
// the caller's label, coloured by the state (open wins when both flags are set). In dark mode the
// pill is drawn from the dot colour.
#pragma once

#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class OpeningStatusBadge : public QWidget {
public:
    OpeningStatusBadge(const QString& label, bool open, bool temporarilyClosed, QWidget* parent = nullptr);
    // Another state in the same place, for a header that follows the restaurant's hours.
    void setState(const QString& label, bool open, bool temporarilyClosed);

    struct Colors {
        QColor dot, text, background;
        bool operator==(const Colors&) const = default;
    };
    // The colours for a state in the theme mode in force.
    static Colors colorsFor(bool open, bool temporarilyClosed);

    const QString& label() const { return m_label; }
    Colors colors() const { return colorsFor(m_open, m_temporarilyClosed); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    bool m_open;
    bool m_temporarilyClosed;
    fw::Subscription m_theme;
};
