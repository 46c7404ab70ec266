// A person's round picture: a circle ringed in the primary colour holding the picture, cropped to
// fill it, or the person icon while there is none or it cannot be shown.
#pragma once

#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

class CachedNetworkImageCustomer;

class RingAvatar : public QWidget {
public:
    // `size` (the whole circle, ring included) in design units, scaled when made.
    RingAvatar(qreal size, const QString& imageAddress, QWidget* parent = nullptr);

    bool hasPicture() const { return m_picture != nullptr; }
    CachedNetworkImageCustomer* picture() const { return m_picture; }
    QColor ringColour() const;
    // A ring of another colour (a picture on a coloured band rings in white); none: the primary.
    void setRingColour(std::optional<QColor> colour);
    qreal ringWidth() const { return m_ring; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_side;
    qreal m_ring;
    CachedNetworkImageCustomer* m_picture = nullptr;
    std::optional<QColor> m_ringColour;
    fw::Subscription m_theme;
};
