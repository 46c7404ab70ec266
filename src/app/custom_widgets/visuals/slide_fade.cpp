#include "app/custom_widgets/visuals/slide_fade.h"

#include "framework/animation.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>

namespace kit {

namespace {

// Draws its widget moved sideways and faded by how far the exit has gone (0: in place, 1: gone).
class SlideFadeEffect final : public QGraphicsEffect {
public:
    explicit SlideFadeEffect(QObject* parent) : QGraphicsEffect(parent) {}

    void setGone(qreal gone)
    {
        m_gone = std::clamp(gone, 0.0, 1.0);
        update();
    }
    qreal gone() const { return m_gone; }

protected:
    void draw(QPainter* painter) override
    {
        if (m_gone >= 1.0)
            return;
        QPoint offset;
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset);
        const qreal shift = m_gone * boundingRect().width() / 3.0;
        painter->save();
        painter->setOpacity(1.0 - m_gone);
        painter->drawPixmap(QPointF(offset) + QPointF(shift, 0), picture);
        painter->restore();
    }

private:
    qreal m_gone = 0;
};

// The exit's state: its effect, its clock and the promise of its end. Lives as a child of the
// widget, so it goes with it; an exit that never ended then tells so (its promise ends unkept).
class SlideFadeRun final : public QObject {
public:
    SlideFadeRun(QWidget* widget, fw::Millis length) : QObject(widget), m_length(length)
    {
        // The widget owns its effect (and deletes it itself): it is no child of the widget too.
        m_effect = new SlideFadeEffect(nullptr);
        widget->setGraphicsEffect(m_effect);
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_start = fw::Clock::instance().elapsed();
    }
    fw::Completion<bool> done() const { return m_done.completion(); }

    void run()
    {
        m_tick = fw::Clock::instance().every(fw::Millis(16), this, [this] { step(); });
    }

private:
    void step()
    {
        const auto passed = fw::Clock::instance().elapsed() - m_start;
        const qreal t = std::min(1.0, qreal(passed.count()) / qreal(m_length.count()));
        // Eases in: the card starts slowly and is quickest as it goes.
        m_effect->setGone(t * t);
        if (t >= 1.0)
            finish();
    }
    void finish()
    {
        m_tick.cancel();
        m_effect->setGone(1.0);
        m_done.complete(true);
    }

    fw::Millis m_length;
    fw::Millis m_start{0};
    SlideFadeEffect* m_effect = nullptr;
    fw::Timer m_tick;
    fw::Completer<bool> m_done;
};

} // namespace

fw::Completion<bool> slideFadeOut(QWidget* widget, fw::Millis nominal)
{
    if (!widget) {
        fw::Completer<bool> none;
        none.complete(false);
        return none.completion();
    }
    const fw::Millis length = fw::animationDuration(nominal);
    if (length <= fw::Millis(0)) {
        // Nothing to play: the widget is gone from sight at once.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget->hide();
        fw::Completer<bool> now;
        now.complete(true);
        return now.completion();
    }
    auto* run = new SlideFadeRun(widget, length);
    fw::Completion<bool> done = run->done();
    run->run();
    return done;
}

} // namespace kit
