// The last applied app configuration, kept in the local key-value box so that it survives
// restarts; its revision is what the sync sends.
#pragma once

#include "app/models/config/app_config.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class AppConfigLocalCache {
public:
    static inline const QString kKey = QStringLiteral("cached_app_config_v1");

    // The cached configuration; none when nothing is cached, the box is not open, or the stored
    // text no longer reads as a configuration.
    static std::optional<AppConfig> load();
    // Finishes when the write reached the disk (or failed to).
    static QCoro::Task<void> save(AppConfig config);
    // The cached revision when one above 0 is cached, else the built-in revision, as text.
    static QString revisionForSync();
};
