// KeychainSecureStore: SecureStore over the operating system's credential store (Secret Service
// on Linux, Credential Manager on Windows) through qtkeychain. Its insecure fallback (plain
// settings files) is switched off: when no credential store answers, calls fail with
// Error::Unavailable and a message naming the cause.
#pragma once

#include "app/core/secure/secure_store.h"

class KeychainSecureStore final : public SecureStore {
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("Morvessa"));

    QCoro::Task<ReadResult> read(QString key) override;
    QCoro::Task<Status> write(QString key, QByteArray value) override;
    QCoro::Task<Status> remove(QString key) override;

private:
    QString m_service;
};
