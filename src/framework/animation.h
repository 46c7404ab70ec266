// Animation: short property tweens through one helper, and one switch that makes every
// animation instant. Tests and screenshots turn animations off so what they see is the end
// state at once; any animation of ours asks animationDuration() for its length.
#pragma once

#include "framework/clock.h"

#include <QtCore/QByteArray>
#include <QtCore/QEasingCurve>
#include <QtCore/QVariant>

#include <functional>

class QObject;
class QPropertyAnimation;

namespace fw {

void setAnimationsEnabled(bool enabled);
bool animationsEnabled();

// The length to give an animation meant to last `nominal`: zero while animations are off.
Millis animationDuration(Millis nominal);

// Tweens `property` of `target` from its current value to `to`, replacing a tween of ours
// still running on the same property. Returns the running animation (a child of `target`,
// deleted when it ends), or null when there was nothing to animate: with animations off or a
// zero duration the property is set at once and `finished` has run before this returns.
QPropertyAnimation* tween(QObject* target, const QByteArray& property, const QVariant& to, Millis duration = Millis(200),
                          QEasingCurve curve = QEasingCurve::InOutQuad, std::function<void()> finished = {});

} // namespace fw
