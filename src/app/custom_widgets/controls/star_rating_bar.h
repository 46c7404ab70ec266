// A row of five stars for a rating of whole stars, at least one: the chosen number of stars is
// filled in the review stars' colour and the rest drawn as outlines. A press on the n-th star (or
// the Left and Right keys) chooses n. It follows a form field holding "1" … "5" and writes the
// choice into it, so a form reads the rating as any other field.
#pragma once

#include "framework/form_field.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

class StarRatingBar final : public QWidget {
public:
    static constexpr int kStars = 5;

    // `starSize` in logical pixels.
    StarRatingBar(fw::FormField& rating, int starSize, QWidget* parent = nullptr);

    // The stars shown now, 1 … 5 (an unreadable or missing value shows 1).
    int stars() const;
    // Where the n-th star (1 … 5) is drawn and takes presses.
    QRect starRect(int n) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int n);

    fw::FormField& m_rating;
    int m_starSize;
    fw::SubscriptionBag m_bindings;
};
