// The entrance motion of the mobile sign-in screen, timed on fw::Clock so tests drive it:
//   - MobileLoginMotion: when a piece starts (after it is built), how long it fades in, how long
//     and how far it slides into place (up from below, or in from the left), with which curves;
//   - MobileLoginEntranceBox: holds one piece and plays a motion on it once;
//   - MobileLoginAnimateX::loginStagger: the form's stagger, element i starting 80 + 70 × i ms
//     after it is built, fading in over 420 ms while sliding up from 6 % of its height over 480 ms.
//   - MobileLoginTween: one number eased to a target on the same clock.
// With the framework's animations off every piece stands in place at once.
#pragma once

#include "framework/clock.h"

#include <QtCore/QEasingCurve>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include <functional>

class QGraphicsOpacityEffect;

struct MobileLoginMotion {
    enum class From { below, left };

    fw::Millis delay{0};
    fw::Millis fade{420};
    fw::Millis slide{480};
    qreal distance = 0.06; // of the piece's height (below) or width (left); 0 for a fade alone
    From from = From::below;
    QEasingCurve fadeCurve{QEasingCurve::OutCubic};
    QEasingCurve slideCurve{QEasingCurve::OutCubic};
    // Called on every frame with the time since the motion's start (after the delay, never
    // negative) while it plays, and once at its end with the motion's full length.
    std::function<void(fw::Millis sinceStart)> onFrame;

    fw::Millis length() const { return delay + std::max(fade, slide); }
};

// One child, laid out to the box's full size, shifted by the motion's offset while it slides.
class MobileLoginShiftLayout final : public QLayout {
public:
    explicit MobileLoginShiftLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    ~MobileLoginShiftLayout() override;

    void setShift(QPoint shift);
    QPoint shift() const { return m_shift; }

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override { return index == 0 ? m_item : nullptr; }
    QLayoutItem* takeAt(int index) override;
    int count() const override { return m_item ? 1 : 0; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

private:
    QLayoutItem* m_item = nullptr;
    QPoint m_shift;
};

class MobileLoginEntranceBox final : public QWidget {
public:
    // The motion's clock starts now: a piece enters after it is built, shown or not.
    MobileLoginEntranceBox(QWidget* child, MobileLoginMotion motion, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    const MobileLoginMotion& motion() const { return m_motion; }
    // On fw::Clock's elapsed scale: when the fade and slide begin.
    fw::Millis startsAt() const { return m_builtAt + m_motion.delay; }
    // Where the motion stands now (also between frames): the piece's opacity and its shift.
    qreal opacity() const;
    QPoint shift() const;
    bool finished() const { return m_finished; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Inside a box that still fades in (the sheet around the form), this box's own fade is
    // carried by that one: two opacity effects, one inside the other, cannot both draw.
    bool insideAFadingBox() const;
    void leaveTheFadeToTheBoxAround();
    void frame();
    qreal fadeProgress(fw::Millis since) const;
    qreal slideProgress(fw::Millis since) const;
    fw::Millis sinceStart() const;

    QWidget* m_child;
    MobileLoginMotion m_motion;
    MobileLoginShiftLayout* m_layout;
    fw::Millis m_builtAt{0};
    bool m_finished = false;
    QGraphicsOpacityEffect* m_fade = nullptr;
    bool m_fadeCarried = false; // the box around faded this one in
    fw::Timer m_timer;
};

// One number moved to a target over a time on fw::Clock (the buttons' press and busy changes,
// the back button's entrance); with animations off it jumps at once. Retargeting starts from
// where it stands.
class MobileLoginTween {
public:
    MobileLoginTween(QObject* context, qreal value, std::function<void(qreal)> apply);
    void moveTo(qreal target, fw::Millis duration, QEasingCurve curve = QEasingCurve(QEasingCurve::OutCubic));
    qreal value() const { return m_value; }
    qreal target() const { return m_to; }

private:
    void frame();

    QObject* m_context;
    std::function<void(qreal)> m_apply;
    qreal m_value;
    qreal m_from;
    qreal m_to;
    fw::Millis m_startedAt{0};
    fw::Millis m_duration{0};
    QEasingCurve m_curve;
    fw::Timer m_timer;
};

class MobileLoginAnimateX {
public:
    static constexpr fw::Millis kStaggerFirst{80};
    static constexpr fw::Millis kStaggerStep{70};

    // When element `index` of the form starts entering, after it is built.
    static constexpr fw::Millis loginStaggerDelay(int index) { return kStaggerFirst + kStaggerStep * index; }
    // The stagger's motion for element `index`.
    static MobileLoginMotion loginStaggerMotion(int index);
    // `child` in a box that plays the stagger of element `index`.
    static MobileLoginEntranceBox* loginStagger(QWidget* child, int index, QWidget* parent = nullptr);
};
