// SingleCopy: one running copy of the program per user. Two copies would each keep their own
// cache of the box and write it back over the other's, so a second start hands over to the
// running copy (which brings its window to the front) and ends.
//
// The claim is an exclusive flock on "instance.lock" in a private folder "morvessa-<uid>"
// (0700, owned by the user, never followed through a link) under the user's runtime folder
// (XDG_RUNTIME_DIR). The running copy listens on the local socket "instance.sock" in the same
// folder; a later start connects, asks for activation and waits for the answer.
//
// FileLock is the same kind of lock on any file, taken within a time limit (the box key is
// created under one, so two first starts cannot each make a key).
#pragma once

#include <QtCore/QString>

class QWidget;

#include <chrono>
#include <functional>
#include <optional>

namespace storage {

class FileLock {
public:
    FileLock() = default;
    FileLock(FileLock&& other) noexcept : error(std::move(other.error)), m_fd(other.m_fd), m_busy(other.m_busy)
    {
        other.m_fd = -1;
    }
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    ~FileLock();

    // Opens (creating it 0600) `path` without following a link and takes an exclusive lock,
    // waiting up to `wait` while another process holds it.
    static FileLock acquire(const QString& path, std::chrono::milliseconds wait);
    bool held() const { return m_fd >= 0; }
    QString error; // why the lock was not taken

private:
    friend class SingleCopy;
    int m_fd = -1;
    bool m_busy = false; // another process held it for the whole wait
};

class SingleCopy {
public:
    enum class Outcome { First, HandedOver, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString error;
    };

    // Claims the one running copy. `runtimeFolder` empty: the user's runtime folder. When this
    // is the first copy, the lock is kept for the life of the process and `onActivate` runs (on
    // this thread) each time a later start hands over.
    // `dataFolder`, when given, is locked too ("instance.lock" in it): a copy whose runtime
    // folder differs but whose data folder is in use hands over when it can and otherwise fails.
    static Result claim(const QString& runtimeFolder, std::function<void()> onActivate, const QString& dataFolder = QString());

    // What the running copy does on a hand-over: brings `window` to the front (unminimised and
    // activated); while the start is still running, as soon as the window is shown.
    static std::function<void()> raiser(QWidget* window);

    // The private folder the claim lives in (created 0700 when missing), or an error. The
    // session's epoch and refresh-lock files live there too.
    static QString privateFolder(const QString& runtimeFolder, QString* error);
};

} // namespace storage
