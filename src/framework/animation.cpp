/*
 * Starts property tweens on Qt objects, with one atomic switch that cuts their length to zero. The
 * switch is read when a tween starts, so turning it off does not shorten one already running.
 */
#include "framework/animation.h"

#include <QtCore/QObject>
#include <QtCore/QPropertyAnimation>

#include <atomic>

namespace fw {

namespace {
std::atomic<bool> g_enabled{true};
}

void setAnimationsEnabled(bool enabled)
{
    g_enabled = enabled;
}

bool animationsEnabled()
{
    return g_enabled;
}

Millis animationDuration(Millis nominal)
{
    return g_enabled ? nominal : Millis(0);
}

QPropertyAnimation* tween(QObject* target, const QByteArray& property, const QVariant& to, Millis duration, QEasingCurve curve,
                          std::function<void()> finished)
{
    if (!target)
        return nullptr;
    // Two tweens of one property would fight; the newer one wins.
    for (auto* running : target->findChildren<QPropertyAnimation*>(Qt::FindDirectChildrenOnly)) {
        if (running->targetObject() == target && running->propertyName() == property) {
            // Stopping early does not emit finished(), so the replaced tween's callback never
            // runs. The property stays where it was, and the new tween starts from there.
            running->stop();
            running->deleteLater();
        }
    }
    const Millis length = animationDuration(duration);
    if (length <= Millis(0)) {
        target->setProperty(property.constData(), to);
        if (finished)
            finished();
        return nullptr;
    }
    auto* animation = new QPropertyAnimation(target, property, target);
    animation->setDuration(int(length.count()));
    animation->setEndValue(to);
    animation->setEasingCurve(curve);
    // With `target` as context, the callback is dropped if the target is destroyed first.
    if (finished)
        QObject::connect(animation, &QPropertyAnimation::finished, target, std::move(finished));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

} // namespace fw
