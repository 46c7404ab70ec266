/*
 * Lays a snapshot of a widget over the widget itself and fades it to nothing, so that a change
 * made underneath shows through gradually. fadeLookChange grabs the snapshot at once and therefore
 * has to run before the new look is set. The cover is found again by its object name among the
 * direct children, which lets lookFadeLeft and a second call reach a running fade with no state
 * stored elsewhere.
 */
#include "app/custom_widgets/visuals/look_fade.h"

#include "app/custom_widgets/controls/kit_motion.h"
#include "framework/animation.h"

#include <QtCore/QPointer>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>

#include <memory>

namespace kit {

namespace {

constexpr const char* kCoverName = "kitLookFadeCover";

QLabel* coverOf(const QWidget* part)
{
    return part ? part->findChild<QLabel*>(QString::fromLatin1(kCoverName), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void fadeLookChange(QWidget* part, fw::Millis length)
{
    if (!part || !part->isVisible() || part->size().isEmpty() || !fw::animationsEnabled() || length.count() <= 0)
        return;
    // A change during a fade starts from what is drawn now, the older picture left out.
    delete coverOf(part);
    const QPixmap before = part->grab();
    auto* cover = new QLabel(part);
    cover->setObjectName(QString::fromLatin1(kCoverName));
    // Clicks made during the fade still reach the part.
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover->setPixmap(before);
    cover->setGeometry(part->rect());
    auto* fade = new QGraphicsOpacityEffect(cover);
    fade->setOpacity(1);
    cover->setGraphicsEffect(fade);
    cover->show();
    cover->raise();
    auto motion = std::make_shared<KitMotion>(1, [fade](qreal v) { fade->setOpacity(v); });
    // The empty slot holds the shared pointer, so the animation lives as long as the cover and is
    // released with it.
    QObject::connect(cover, &QObject::destroyed, [motion] {});
    const QPointer<QLabel> alive = cover;
    motion->animateTo(0, length, QEasingCurve::InOutQuad, [alive] {
        if (alive)
            alive->deleteLater();
    });
}

double lookFadeLeft(const QWidget* part)
{
    const QLabel* cover = coverOf(part);
    if (!cover)
        return -1;
    const auto* fade = dynamic_cast<const QGraphicsOpacityEffect*>(cover->graphicsEffect());
    return fade ? fade->opacity() : -1;
}

} // namespace kit
