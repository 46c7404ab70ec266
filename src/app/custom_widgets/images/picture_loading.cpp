/*
 * Serves a picture by one of two routes: straight from the cache within the call, or through a
 * spawned coroutine that finishes after the call has returned. The view over the owner is swapped
 * through the caller's own slot pointer, so that pointer stays the one record of what is on show.
 */
#include "app/custom_widgets/images/picture_loading.h"

#include "app/core/ui/image_cache.h"
#include "framework/async.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace picture_loading {

void replaceContent(QWidget* owner, QWidget*& slot, QWidget* content)
{
    // `content` must not be the view already in the slot, as that one is about to be deleted.
    if (slot) {
        slot->hide();
        slot->deleteLater();
    }
    slot = content;
    if (!slot)
        return;
    // Changing the parent hides a widget, so show() has to come last.
    slot->setParent(owner);
    slot->setGeometry(owner->rect());
    slot->show();
}

namespace {

QCoro::Task<void> deliverPicture(QPointer<QWidget> owner, ImageSource source, QSize decodeSize,
                                 std::function<void(const ImageResult&)> arrived)
{
    auto request = ImageCache::instance().load(std::move(source), decodeSize);
    const ImageResult result = co_await std::move(request);
    // `arrived` usually captures the owner, so it may run only while this pointer is still set.
    if (owner)
        arrived(result);
}

} // namespace

void load(QWidget* owner, ImageSource source, QSize decodeSize, const std::function<void()>& waiting,
          std::function<void(const ImageResult&)> arrived, const QString& tag)
{
    if (QImage kept = ImageCache::instance().cached(ImageCache::keyFor(source, decodeSize)); !kept.isNull()) {
        arrived(ImageResult{std::move(kept), {}});
        return;
    }
    // Runs before the spawn because a QCoro task starts at once: an answer that came without a
    // wait would otherwise be covered by the waiting view.
    if (waiting)
        waiting();
    fw::spawn(deliverPicture(QPointer<QWidget>(owner), std::move(source), decodeSize, std::move(arrived)), tag);
}

} // namespace picture_loading
