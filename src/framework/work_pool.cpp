#include "framework/work_pool.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#endif

namespace fw {

namespace {

void waitForTheWork()
{
    workPool().waitForDone();
}

#if defined(Q_OS_LINUX)
int niceOfThisThread(bool& known)
{
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(gettid()));
    known = errno == 0;
    return nice;
}

// The nice value of the thread that made the pool, the program's own (its UI thread).
int programsNice = 0;
#endif

void lowerThisThread()
{
#if defined(Q_OS_LINUX)
    // Qt's thread priorities do nothing under Linux's normal scheduling, and the idle class starved
    // the till's work behind other programs (its catalogue settled thirty times later on a loaded
    // machine). A nice value is a thread's own on Linux and can only be set by the thread itself
    // here, before it runs the work; a higher one than the program's is always allowed. A thread
    // the pool starts from one of its own threads begins at that one's value already.
    bool known = false;
    const int own = niceOfThisThread(known);
    const int lowered = std::min(programsNice + kWorkerNiceAbove, 19);
    if (known && own < lowered)
        (void)setpriority(PRIO_PROCESS, id_t(gettid()), lowered);
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

} // namespace

QThreadPool& workPool()
{
    static QThreadPool pool;
#if defined(Q_OS_LINUX)
    static const bool noted = [] {
        bool known = false;
        const int nice = niceOfThisThread(known);
        programsNice = known ? nice : 0;
        return true;
    }();
    (void)noted;
#endif
    // As Qt does with its global pool: the work still running ends before the application object
    // goes, not after it, since work hands its results to objects of the application.
    static const bool waited = (qAddPostRoutine(waitForTheWork), true);
    (void)waited;
    return pool;
}

void lowerWhenAWorker()
{
    // Asked once a thread (a pool's thread stays in it until the pool ends it).
    thread_local const bool lowered = [] {
        if (!workPool().contains(QThread::currentThread()))
            return false;
        lowerThisThread();
        return true;
    }();
    (void)lowered;
}

} // namespace fw
