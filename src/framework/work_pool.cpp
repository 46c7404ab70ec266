#include "framework/work_pool.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThreadPool>

namespace fw {

namespace {

void waitForTheWork()
{
    workPool().waitForDone();
}

} // namespace

QThreadPool& workPool()
{
    static QThreadPool pool;
    // As Qt does with its global pool: the work still running ends before the application object
    // goes, not after it, since work hands its results to objects of the application.
    static const bool waited = (qAddPostRoutine(waitForTheWork), true);
    (void)waited;
    return pool;
}

} // namespace fw
