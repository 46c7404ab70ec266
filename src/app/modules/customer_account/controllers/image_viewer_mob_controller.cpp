/*
 * Keeps the index of the picture on show within the list: opening, paging and the timer's steps
 * all end in a clamped write to currentIndex, which the page follows.
 */
#include "app/modules/customer_account/controllers/image_viewer_mob_controller.h"

#include "framework/navigator.h"
#include "framework/route_context.h"

#include <algorithm>

ImageViewerMobController::ImageViewerMobController(const std::any& arguments)
{
    QStringList urls = fw::argValue<QStringList>(arguments, QStringLiteral("IMAGE_VIEWER_URLS")).value_or(QStringList());
    if (urls.isEmpty())
        urls << QString();
    const int initial = fw::argValue<int>(arguments, QStringLiteral("IMAGE_VIEWER_INITIAL_INDEX")).value_or(0);
    // Worked out while `urls` still has its entries, before the move below: an index of 9 with
    // three pictures becomes 2.
    currentIndex.set(std::clamp(initial, 0, int(urls.size()) - 1));
    imageUrls.set(std::move(urls));
}

void ImageViewerMobController::onPageChanged(int index)
{
    currentIndex.set(std::clamp(index, 0, int(imageUrls.value().size()) - 1));
}

void ImageViewerMobController::step(int by)
{
    const int count = int(imageUrls.value().size());
    if (count < 2)
        return;
    // Adding `count` lifts a negative remainder: of three pictures, -1 from 0 gives -1 and then 2,
    // and +1 from 2 gives 0.
    onPageChanged(((currentIndex.value() + by) % count + count) % count);
}

void ImageViewerMobController::startAdvance(std::function<bool()> onTop)
{
    // A second call replaces the first timer. A tick that comes while the pictures are held is
    // skipped, not made up later.
    m_advance.cancel();
    if (!hasMultipleImages())
        return;
    const fw::LifeToken life = lifeToken();
    m_advance = fw::Clock::instance().every(kAdvance, nullptr, [this, life, onTop = std::move(onTop)] {
        if (life && !m_held && (!onTop || onTop()))
            step(1);
    });
}

void ImageViewerMobController::onBack()
{
    if (auto* navigator = fw::Navigator::root())
        navigator->back();
}

void ImageViewerMobController::onClose()
{
    m_advance.cancel();
    fw::Controller::onClose();
}
