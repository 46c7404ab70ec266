// PinHash: a PIN kept only as a salted, slow hash (PBKDF2-HMAC-SHA256 with a random salt per
// record), and PinVault, which keeps one such record per user in the encrypted box so that the
// PIN change can check the old PIN without the PIN itself ever resting on the device.
//
// A record is the text "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>": the iteration
// count travels with it, so records made with another count still verify. The clear PIN is in
// no record, no log line and no debug text.
#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class PinHash {
public:
    static constexpr int kIterations = 600000; // PBKDF2-HMAC-SHA256 work factor for new records
    static constexpr int kSaltBytes = 16;
    static constexpr int kHashBytes = 32;

    // A new record for `pin` with a fresh random salt; empty when the system's random source or
    // the hash failed (nothing is stored then).
    static QString make(const QString& pin, int iterations = kIterations);
    // Whether `pin` hashes to `record` (compared in constant time); false for an empty or
    // malformed record.
    static bool verify(const QString& pin, const QString& record);
};

class PinVault {
public:
    // The box key of a user's record.
    static QString boxKey(const QString& userId);
    // Replaces the user's record with one for `pin`. A blank user id or an empty PIN changes
    // nothing; an empty PIN does not erase a record (a reply without a PIN says nothing about it).
    static void remember(const QString& userId, const QString& pin);
    // Whether `pin` is the user's PIN as last recorded; false when no record is held.
    static bool matches(const QString& userId, const QString& pin);
    static bool hasRecord(const QString& userId);

    // remember and matches with the slow derivation (0.1 to 0.5 s) on a worker thread of the
    // global pool, so the window keeps painting meanwhile; the box is read and written on the
    // calling thread (the UI thread). Each task ends on the calling thread.
    static QCoro::Task<void> rememberOffUiThread(QString userId, QString pin);
    static QCoro::Task<bool> matchesOffUiThread(QString userId, QString pin);
    static void forget(const QString& userId);
};
