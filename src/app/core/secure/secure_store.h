// SecureStore: the operating system's credential store behind one small interface (the box key,
// the auth tokens). The desktop build uses the session keyring; tests use InMemorySecureStore.
// There is deliberately no plain-text fallback: an unavailable store is reported, not bypassed.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class SecureStore {
public:
    enum class Error { None, Unavailable, AccessDenied, Other };

    struct Status {
        Error error = Error::None;
        QString message; // never holds the secret itself
        bool ok() const { return error == Error::None; }
    };
    struct ReadResult {
        Status status;
        std::optional<QByteArray> value; // empty when the entry does not exist
    };

    virtual ~SecureStore() = default;
    virtual QCoro::Task<ReadResult> read(QString key) = 0;
    virtual QCoro::Task<Status> write(QString key, QByteArray value) = 0;
    // Removing an entry that does not exist succeeds.
    virtual QCoro::Task<Status> remove(QString key) = 0;
};

// Keeps entries in memory only; for tests and for callers that must not persist.
// `failWith` makes every call fail with that error, to exercise the unavailable paths.
class InMemorySecureStore final : public SecureStore {
public:
    QCoro::Task<ReadResult> read(QString key) override
    {
        if (failWith != Error::None)
            co_return ReadResult{{failWith, QStringLiteral("credential store unavailable")}, std::nullopt};
        auto it = entries.constFind(key);
        co_return ReadResult{{}, it == entries.constEnd() ? std::nullopt : std::optional<QByteArray>(*it)};
    }
    QCoro::Task<Status> write(QString key, QByteArray value) override
    {
        if (failWith != Error::None)
            co_return Status{failWith, QStringLiteral("credential store unavailable")};
        entries.insert(key, value);
        co_return Status{};
    }
    QCoro::Task<Status> remove(QString key) override
    {
        if (failWith != Error::None)
            co_return Status{failWith, QStringLiteral("credential store unavailable")};
        entries.remove(key);
        co_return Status{};
    }

    QHash<QString, QByteArray> entries;
    Error failWith = Error::None;
};
