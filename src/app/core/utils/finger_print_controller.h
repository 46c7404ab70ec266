// Per-device and per-user choices: which user may sign in with a fingerprint on this device,
// and whether the product and waste lists show a grid or a list. Fingerprint sign-in exists only
// on mobile builds; on the desktop every fingerprint operation refuses or does nothing.
#pragma once

#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>

#include <qcoro/qcorotask.h>

class FingerPrintController {
public:
    static inline const QString kKey = QStringLiteral("isFingerPrintEnable");

    // One per program: the choices belong to the device, and the splash, the sign-in and the settings

    // all read the same stored values.

    static FingerPrintController& instance();

    fw::Rx<bool> fingerprintEnabled{false};
    fw::Rx<bool> fingerprintSupported{false};

    void checkFingerprintSupport();
    void authenticate(const std::function<void(bool)>& onResult);
    void saveFingerprintDataForUser();
    void clearFromDB();
    void clearFromDBIfDifferentUser();

private:
    FingerPrintController();
};

// "GRID" or "LIST" per signed-in user; `defaultMode` without a user or a valid stored mode.
class DisplayModePreference {
public:
    explicit DisplayModePreference(QString suffix, QString defaultMode = QStringLiteral("GRID"))
        : m_suffix(std::move(suffix)),
          m_default(std::move(defaultMode))
    {}
    QString loadForCurrentUser() const;
    // Stores a valid mode (trimmed, upper-cased) for the signed-in user and waits for the write.
    QCoro::Task<void> saveForCurrentUser(QString mode) const;

private:
    QString m_suffix;
    QString m_default;
};

class ProductListingDisplayModePreference {
public:
    static QString loadForCurrentUser();
    static QCoro::Task<void> saveForCurrentUser(QString mode);
};

class WasteDisplayModePreference {
public:
    static QString loadForCurrentUser();
    static QCoro::Task<void> saveForCurrentUser(QString mode);
};

// The collection paths of the orders kept per business and per receiver ("businesses/<id>/orders",
// "receivers/<id>/orders"); the gateway sends a collection path as one encoded segment.
class DBCollections {
public:
    static QString businessOrdersPath(const QString& businessId);
    static QString receiverOrdersPath(const QString& receiverId);
};
