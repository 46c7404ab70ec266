// The address one picked picture was stored at, for callers that want the upload as a value
// rather than through the base's callbacks (the forms' image fields).
#pragma once

#include "app/modules/base/base_controller.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// Runs `base`'s gallery pick, compression and upload into `folder`. None when the pick was
// cancelled or the upload failed (the base has already said why in a toast).
inline QCoro::Task<std::optional<QString>> storedGalleryImageAddress(std::shared_ptr<BaseController> base, QString folder)
{
    auto address = std::make_shared<std::optional<QString>>();
    auto capturing =
        base->captureImage(ImageSourceKind::gallery, folder, [address](const QString& reference) { *address = reference; }, {});
    co_await std::move(capturing);
    co_return *address;
}
