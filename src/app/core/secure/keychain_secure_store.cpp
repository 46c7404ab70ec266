/*
 * Runs each read, write and delete as one asynchronous qtkeychain job and turns its outcome into a
 * SecureStore result. The three methods share one path: build a configured job, start it, suspend
 * until it finishes, then translate its error code. Nothing but the service name is kept between
 * calls.
 */
#include "app/core/secure/keychain_secure_store.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// A missing entry is not singled out here and would come back as Other, so read and remove test
// for EntryNotFound before calling this.
SecureStore::Status statusOf(const QKeychain::Job& job)
{
    using E = SecureStore::Error;
    switch (job.error()) {
    case QKeychain::NoError: return {};
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return {E::Unavailable, QStringLiteral("no credential store is available: ") + job.errorString()};
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return {E::AccessDenied, QStringLiteral("access to the credential store was denied: ") + job.errorString()};
    default: return {E::Other, QStringLiteral("the credential store failed: ") + job.errorString()};
    }
}

template <typename JobT>
std::unique_ptr<JobT> makeJob(const QString& service, const QString& key)
{
    auto job = std::make_unique<JobT>(service);
    // The unique_ptr owns the job; with qtkeychain's default auto-delete the job would also delete
    // itself after finishing and be freed twice.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<SecureStore::ReadResult> KeychainSecureStore::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    // A missing entry is an ok status with no value, so callers can tell absence from failure.
    if (job->error() == QKeychain::EntryNotFound)
        co_return ReadResult{{}, std::nullopt};
    Status status = statusOf(*job);
    if (!status.ok())
        co_return ReadResult{status, std::nullopt};
    co_return ReadResult{{}, job->binaryData()};
}

QCoro::Task<SecureStore::Status> KeychainSecureStore::write(QString key, QByteArray value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setBinaryData(value);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    co_return statusOf(*job);
}

QCoro::Task<SecureStore::Status> KeychainSecureStore::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() == QKeychain::EntryNotFound)
        co_return Status{};
    co_return statusOf(*job);
}
