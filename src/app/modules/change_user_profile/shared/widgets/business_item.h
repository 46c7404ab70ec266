// One row of the switch-profile list: a bordered card with the business's avatar, its name (one
// line) and office-type pill, its address (two lines), "Inactive" for an inactive business and
// the green "Business" chip. The row is made once per entry; a change of the selection or of the
// switch in progress only restyles it (setState), so the list is never rebuilt for a tap.
#pragma once

#include "app/models/business.h"
#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <functional>

class BusinessProfileListAvatar;

class ChangeProfileBusinessItem final : public QWidget {
public:
    ChangeProfileBusinessItem(const Business& business, std::function<void()> onTap, QWidget* parent = nullptr);

    const QString& businessId() const { return m_id; }
    bool isInactive() const { return m_inactive; }
    bool isSelected() const { return m_selected; }
    bool isTappable() const { return m_tappable; }
    BusinessProfileListAvatar* avatar() const { return m_avatar; }

    // Selected or not, and whether a tap does anything now; repaints in place.
    void setState(bool selected, bool tappable);

    // The card's colours now: fill and border.
    QColor fillColor() const;
    QColor borderColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_id;
    bool m_inactive = false;
    bool m_selected = false;
    bool m_tappable = true;
    bool m_pressed = false;
    std::function<void()> m_onTap;
    BusinessProfileListAvatar* m_avatar = nullptr;
    fw::Subscription m_theme;
};

// The list's placeholder while it loads: eight bordered rows, 10 apart, each with a 40 x 40
// square, two bars (150 x 16 over 100 x 15) and a 20 x 20 square at the end, shimmering with the
// kit's shared sweep. One widget paints them all.
class ShimmerBusinessItem final : public QWidget {
public:
    static constexpr int kRows = 8;

    explicit ShimmerBusinessItem(QWidget* parent = nullptr);

    // The outer box of each row for a width (scaled).
    std::vector<QRectF> rowRects(qreal width) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fw::Subscription m_theme;
};
