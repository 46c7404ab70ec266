// The loading skeletons of the reservation screens: a column of booking cards while a list of
// bookings loads, and the cards of one booking's detail while it loads. Like the other list
// skeletons, one widget paints the whole column, laid out for the width it is given, and the
// blocks follow the theme at each paint.
#pragma once

#include "app/custom_widgets/visuals/loading_skeletons.h"

#include <QtCore/QLineF>

struct ReservationSkeletonCard : SkeletonCard {
    bool framed = true;        // false: blocks alone (a section title)
    bool filled = false;       // the desktop detail's cards are filled and shimmer with their frame
    bool subtleFill = false;   // filled with the subtle shade rather than the card's surface
    std::vector<QLineF> rules; // dividers in the border colour, not shimmering
};

// The bookings about to load: 8 cards on a phone, 15 on the desktop board, each shaped like a
// pending booking's card (its header, date and guests, customer, and the Reject and Accept
// buttons).
class ShimmerReservationCards : public ShimmerCanvas {
public:
    explicit ShimmerReservationCards(bool desktop, QWidget* parent = nullptr);

    int cardCount() const { return m_desktop ? 15 : 8; }
    std::vector<ReservationSkeletonCard> cards(qreal width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;

private:
    bool m_desktop;
};

// The customer's own bookings about to load: 15 cards of a booking's outline, each with the
// picture's square at the left and, beside it, the name and status chip, the business, the date
// and time, and the guests.
class ShimmerBookingCards : public ShimmerCanvas {
public:
    explicit ShimmerBookingCards(QWidget* parent = nullptr);

    static constexpr int kCards = 15;
    std::vector<ReservationSkeletonCard> cards(qreal width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;
};

// The reservable products about to load: 6 cards one under the other on a phone, 15 square
// cells of the desktop's grid, each with the picture's banner, the badge's circle (and the phone's
// "View" button), the name, the date row and the figures.
class ShimmerReservableProducts : public ShimmerCanvas {
public:
    explicit ShimmerReservableProducts(bool desktop, QWidget* parent = nullptr);

    int cardCount() const { return m_desktop ? 15 : 6; }
    std::vector<ReservationSkeletonCard> cards(qreal width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;

private:
    bool m_desktop;
};

// One booking's detail about to load: its header, a section title, and its customer, booking,
// guests, price and actions cards, in that order.
class ShimmerReservationDetail : public ShimmerCanvas {
public:
    explicit ShimmerReservationDetail(bool desktop, QWidget* parent = nullptr);

    static constexpr int kParts = 7;
    std::vector<ReservationSkeletonCard> cards(qreal width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override;

private:
    bool m_desktop;
};
