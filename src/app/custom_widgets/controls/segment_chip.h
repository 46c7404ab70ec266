// SegmentChip: one of the equal chips of a small segmented choice (single or several). The owner
// says which chip is chosen; the chip does not change itself on a press. A chosen chip has a tint
// of the primary colour, a primary border 1.5 wide instead of the plain 1-wide one and its text in
// the primary colour, semi-bold; between the two looks it changes over 180 ms, easing out (at once
// while the framework's animations are off).
#pragma once

#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QPushButton>

#include <memory>

class KitMotion;

class SegmentChip : public QPushButton {
public:
    SegmentChip(const QString& text, const QString& name, QWidget* parent = nullptr);
    ~SegmentChip() override;

    // `animated` false: the new look at once (a chip shown for the first time).
    void setChosen(bool chosen, bool animated = true);
    bool isChosen() const { return m_chosen; }
    // How far the chip is in its chosen look: 0 plain, 1 chosen, in between while it changes.
    qreal chosenness() const;

    // The look drawn at `chosenness` t in the mode given.
    struct Look {
        QColor fill;
        QColor border;
        qreal borderWidth = 1;
        QColor ink;
        int weight = 400;
    };
    static Look lookAt(qreal t, bool dark);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_chosen = false;
    std::unique_ptr<KitMotion> m_motion;
    fw::Subscription m_theme;
};
