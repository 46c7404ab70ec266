/*
 * Turns a PIN into a salted PBKDF2 record, checks a PIN against such a record, and keeps one
 * record per user in the preferences box. Storing and checking each exist in a blocking form and
 * in a coroutine form that hands the derivation to the work pool and touches the box only before
 * or after it. Both storing forms and forget raise a ticket count per box key, which is how a
 * derivation that ends late learns that it was overtaken.
 */
#include "app/core/session/pin_hash.h"

#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QByteArray>
#include <QtCore/QFuture>
#include <QtCore/QHash>
#include <QtCore/QList>

#include <qcoro/qcorofuture.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace pin_hash_detail {

const QByteArray kScheme = QByteArrayLiteral("pbkdf2-sha256");
constexpr int kMaxIterations = 10000000; // refuses records that would stall the program

// Gives an empty array when OpenSSL reports failure, so callers test the result's size before they
// use it.
QByteArray derive(const QString& pin, const QByteArray& salt, int iterations, int length)
{
    QByteArray secret = pin.toUtf8();
    QByteArray out(length, '\0');
    const int ok =
        PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), length, reinterpret_cast<unsigned char*>(out.data()));
    // Wiped before the result is looked at, so the UTF-8 copy of the PIN goes on failure too; a
    // plain memset on a buffer about to be freed could be optimised away.
    OPENSSL_cleanse(secret.data(), size_t(secret.size()));
    if (ok != 1)
        return {};
    return out;
}

// The latest derivation started per box key (UI thread only).
QHash<QString, quint64>& rememberTickets()
{
    static QHash<QString, quint64> tickets;
    return tickets;
}

} // namespace pin_hash_detail

QString PinHash::make(const QString& pin, int iterations)
{
    using namespace pin_hash_detail;
    // The same bounds as in verify, so a count accepted here is also accepted when the record is
    // read back.
    if (iterations < 1 || iterations > kMaxIterations)
        return {};
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        return {};
    const QByteArray hash = derive(pin, salt, iterations, kHashBytes);
    if (hash.isEmpty())
        return {};
    // The separator '$' is not in the base64 alphabet, so the text splits back into exactly four
    // parts. With the default count a record has 13 + 6 + 24 + 44 characters and three separators,
    // 90 in all.
    return QString::fromLatin1(kScheme + '$' + QByteArray::number(iterations) + '$' + salt.toBase64() + '$' + hash.toBase64());
}

bool PinHash::verify(const QString& pin, const QString& record)
{
    using namespace pin_hash_detail;
    const QList<QByteArray> parts = record.toLatin1().split('$');
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool numeric = false;
    const int iterations = parts[1].toInt(&numeric);
    if (!numeric || iterations < 1 || iterations > kMaxIterations)
        return false;
    // Without the abort option the decoder skips characters outside the alphabet, and a damaged
    // record would decode to other bytes instead of being refused.
    const auto saltRead = QByteArray::fromBase64Encoding(parts[2], QByteArray::AbortOnBase64DecodingErrors);
    const auto expectedRead = QByteArray::fromBase64Encoding(parts[3], QByteArray::AbortOnBase64DecodingErrors);
    // A shorter hash would still match a prefix of the derived key: only full-length hashes and
    // salts count.
    if (!saltRead || !expectedRead || saltRead.decoded.size() < kSaltBytes || expectedRead.decoded.size() != kHashBytes)
        return false;
    const QByteArray& expected = expectedRead.decoded;
    const QByteArray actual = derive(pin, saltRead.decoded, iterations, int(expected.size()));
    // A failed derivation arrives as 0 bytes against 32 and ends here; CRYPTO_memcmp takes a
    // single length and needs both buffers to have it.
    if (actual.size() != expected.size())
        return false;
    return CRYPTO_memcmp(actual.constData(), expected.constData(), size_t(actual.size())) == 0;
}

QString PinVault::boxKey(const QString& userId)
{
    // Trimming makes " u1 " and "u1" share the key "u1@pinHash". A blank id would give the bare
    // suffix, so the callers refuse it first.
    return userId.trimmed() + QStringLiteral("@pinHash");
}

void PinVault::remember(const QString& userId, const QString& pin)
{
    if (userId.trimmed().isEmpty() || pin.isEmpty())
        return;
    const QString record = PinHash::make(pin);
    if (record.isEmpty())
        return;                                           // no record rather than a weak one
    ++pin_hash_detail::rememberTickets()[boxKey(userId)]; // a derivation still running is older
    AppSharedPreferences::putString(boxKey(userId), record);
}

bool PinVault::matches(const QString& userId, const QString& pin)
{
    if (userId.trimmed().isEmpty())
        return false;
    const QString record = AppSharedPreferences::getString(boxKey(userId));
    return !record.isEmpty() && PinHash::verify(pin, record);
}

bool PinVault::hasRecord(const QString& userId)
{
    return !userId.trimmed().isEmpty() && !AppSharedPreferences::getString(boxKey(userId)).isEmpty();
}

void PinVault::forget(const QString& userId)
{
    if (userId.trimmed().isEmpty())
        return;
    // The count is raised, not removed: a removed entry would start again at 1 and could equal the
    // ticket of a derivation still running.
    ++pin_hash_detail::rememberTickets()[boxKey(userId)]; // nor does a derivation still running bring it back
    AppSharedPreferences::remove(boxKey(userId));
}

QCoro::Task<void> PinVault::rememberOffUiThread(QString userId, QString pin)
{
    using namespace pin_hash_detail;
    if (userId.trimmed().isEmpty() || pin.isEmpty())
        co_return;
    // Two derivations for one user may end in either order: only the latest started is kept.
    const QString key = boxKey(userId);
    // Taken before the first suspension, so tickets follow the order of the calls. If calls 1 and
    // 2 overlap and 1 ends last, it finds 2 in the table and writes nothing.
    const quint64 ticket = ++rememberTickets()[key];
    QFuture<QString> making = QtConcurrent::run(&fw::workPool(), fw::asWorker([pin] { return PinHash::make(pin); }));
    const QString record = co_await making;
    if (record.isEmpty() || rememberTickets().value(key) != ticket)
        co_return; // no record rather than a weak one; a newer PIN is on its way
    if (!HiveService::isInitialized())
        co_return; // the box closed meanwhile
    AppSharedPreferences::putString(key, record);
}

QCoro::Task<bool> PinVault::matchesOffUiThread(QString userId, QString pin)
{
    if (userId.trimmed().isEmpty())
        co_return false;
    // Read before the wait: the answer refers to the record held at the call, even if it is
    // replaced or forgotten during the derivation.
    const QString record = AppSharedPreferences::getString(boxKey(userId));
    if (record.isEmpty())
        co_return false;
    QFuture<bool> checking =
        QtConcurrent::run(&fw::workPool(), fw::asWorker([pin, record] { return PinHash::verify(pin, record); }));
    const bool matched = co_await checking;
    co_return matched;
}
