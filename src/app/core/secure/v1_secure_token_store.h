// V1SecureTokenStore: the session's four token values in the operating system's credential
// store. Reads, writes and clears of one process run one after another in call order. A failure
// of the credential store never raises out of here: it is logged by key name only (never a value)
// and that key reads as absent; a delete is tried twice, 250 ms apart.
#pragma once

#include "framework/async.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

#include <qcoro/qcorotask.h>

class SecureStore;

class V1SecureTokenStore {
public:
    static inline const QString kAccessToken = QStringLiteral("v1AccessToken");
    static inline const QString kRefreshToken = QStringLiteral("v1RefreshToken");
    static inline const QString kAccessExpiresAt = QStringLiteral("v1AccessExpiresAt");
    static inline const QString kRefreshExpiresAt = QStringLiteral("v1RefreshExpiresAt");
    // The order of every read, write and delete.
    static const QStringList& keys();

    explicit V1SecureTokenStore(std::shared_ptr<SecureStore> store);

    // The entries present and non-empty.
    QCoro::Task<QMap<QString, QString>> readAll();
    // Each of the four keys gets its trimmed value, or is deleted when the value is missing or blank.
    QCoro::Task<void> writeAll(QMap<QString, QString> values);
    QCoro::Task<void> clearAll();

private:
    QCoro::Task<void> deleteKey(QString key);

    std::shared_ptr<SecureStore> m_store;
    fw::AsyncLock m_ioLock;
};
