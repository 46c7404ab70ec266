// What the kit's picture widgets share: the one child view shown over a picture (a placeholder, a
// caller's own view of the image, a failure view) and the load of a source through the image
// cache, answered only while the widget lives.
#pragma once

#include <QtCore/QSize>
#include "app/core/ui/image_cache.h"

#include <functional>

class QWidget;
struct ImageResult;

namespace picture_loading {

// Shows `content` (or nothing, when null) as the child filling `owner`, in place of `slot`'s
// view: the old view is hidden at once and deleted later (its own click may have led here).
void replaceContent(QWidget* owner, QWidget*& slot, QWidget* content);

// Loads `source`, decoded at most `decodeSize`, through the image cache. A picture the cache
// already holds goes to `arrived` at once, with no waiting frame; otherwise `waiting` runs first
// and `arrived` hears the answer later, only if `owner` still lives. The load itself runs on into
// the cache when the owner goes.
void load(QWidget* owner, ImageSource source, QSize decodeSize, const std::function<void()>& waiting,
          std::function<void(const ImageResult&)> arrived, const QString& tag);

} // namespace picture_loading
