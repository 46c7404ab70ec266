/*
 * Loads, saves and clears a fixed set of string entries through a SecureStore. Reading, writing
 * and clearing each take the same asynchronous lock first, hold it until their coroutine ends, and
 * walk the keys in one fixed order. Each key stands alone: a failure is logged and the loop goes
 * on, so a result or a save can be partial.
 */
#include "app/core/secure/v1_secure_token_store.h"

#include "app/core/secure/secure_store.h"
#include "framework/clock.h"
#include "framework/log.h"

#include "framework/async.h"

#include <exception>

namespace {

void logTokenStoreFailure(const char* operation, const QString& key, const QString& why)
{
    // The three-argument arg() fills all places in one pass, so a percent sign inside the store's
    // message is not taken for a placeholder.
    qCWarning(lcStorage).noquote()
        << QStringLiteral("V1SecureTokenStore.%1(%2) failed: %3").arg(QLatin1String(operation), key, why);
}

QString describeTokenStoreException(const std::exception_ptr& error)
{
    return fw::describeError(error, QStringLiteral("unknown error"));
}

} // namespace

const QStringList& V1SecureTokenStore::keys()
{
    static const QStringList all = {kAccessToken, kRefreshToken, kAccessExpiresAt, kRefreshExpiresAt};
    // The loops below hold a reference to this list across suspension points; being static, it
    // outlives them.
    return all;
}

V1SecureTokenStore::V1SecureTokenStore(std::shared_ptr<SecureStore> store) : m_store(std::move(store)) {}

QCoro::Task<QMap<QString, QString>> V1SecureTokenStore::readAll()
{
    auto locking = m_ioLock.lock();
    auto guard = co_await std::move(locking);
    QMap<QString, QString> out;
    for (const QString& key : keys()) {
        try {
            auto read = m_store->read(key);
            const SecureStore::ReadResult result = co_await std::move(read);
            if (!result.status.ok()) {
                logTokenStoreFailure("read", key, result.status.message);
                continue;
            }
            // An absent entry and one holding only white space both end as an empty string and are
            // left out of the map.
            const QString value = result.value ? QString::fromUtf8(*result.value).trimmed() : QString();
            if (!value.isEmpty())
                out.insert(key, value);
        } catch (...) {
            logTokenStoreFailure("read", key, describeTokenStoreException(std::current_exception()));
        }
    }
    co_return out;
}

QCoro::Task<void> V1SecureTokenStore::writeAll(QMap<QString, QString> values)
{
    auto locking = m_ioLock.lock();
    auto guard = co_await std::move(locking);
    for (const QString& key : keys()) {
        const QString value = values.value(key).trimmed();
        if (value.isEmpty()) {
            // The lock is already held here, and deleteKey does not take it itself.
            co_await deleteKey(key);
            continue;
        }
        try {
            auto write = m_store->write(key, value.toUtf8());
            const SecureStore::Status status = co_await std::move(write);
            if (!status.ok())
                logTokenStoreFailure("write", key, status.message);
        } catch (...) {
            logTokenStoreFailure("write", key, describeTokenStoreException(std::current_exception()));
        }
    }
}

QCoro::Task<void> V1SecureTokenStore::clearAll()
{
    auto locking = m_ioLock.lock();
    auto guard = co_await std::move(locking);
    for (const QString& key : keys())
        co_await deleteKey(key);
}

QCoro::Task<void> V1SecureTokenStore::deleteKey(QString key)
{
    // A failure is carried out of the try block in `why` because co_await is not allowed inside a
    // catch handler. The caller's lock stays held through the pause, so other operations wait;
    // after a second failure the method returns normally.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString why;
        try {
            auto remove = m_store->remove(key);
            const SecureStore::Status status = co_await std::move(remove);
            if (status.ok())
                co_return;
            why = status.message;
        } catch (...) {
            why = describeTokenStoreException(std::current_exception());
        }
        if (attempt == 0) {
            logTokenStoreFailure("delete", key, why);
            co_await fw::sleepFor(fw::Millis(250));
        } else {
            qCWarning(lcStorage).noquote() << QStringLiteral("V1SecureTokenStore.delete(%1) retry failed: %2").arg(key, why);
        }
    }
}
