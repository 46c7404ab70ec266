// The point-of-sale catalogue's place on disk while the local database is not open: the key-value
// box, where only the default business's products are kept (the session's product list) and every
// business's watermark and payload version are plain keys.
#pragma once

#include "data/local/pos/pos_catalog_disk.h"

class PosCatalogBoxDisk : public PosCatalogDisk {
public:
    static inline const QString kWatermarkPrefix = QStringLiteral("pos.catalog.watermark.");
    static inline const QString kPayloadVersionPrefix = QStringLiteral("pos.catalog.payloadVersion.");

    std::vector<Product> load(const QString& businessId, size_t limit) override;
    QString watermark(const QString& businessId) override;
    bool setWatermark(const QString& businessId, const QString& watermark, QString* error) override;
    VersionCheck ensurePayloadVersion(const QString& businessId) override;
    bool persist(const QString& businessId, const PosCatalogChange& change, QString* error) override;
};
