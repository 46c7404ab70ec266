// Holds every thread of the program's worker pool (fw::workPool()) until released, so work handed to the pool
// meanwhile is certain to be still running when the test acts on it, however busy the machine.
#pragma once

#include "framework/work_pool.h"

#include <QtCore/QSemaphore>
#include <QtCore/QThreadPool>

#include <memory>

namespace testsupport {

class PoolGate {
public:
    PoolGate()
        : m_pool(&fw::workPool())
        , m_count(m_pool->maxThreadCount())
    {
        auto started = std::make_shared<QSemaphore>();
        for (int i = 0; i < m_count; ++i)
            m_pool->start([started, gate = m_gate] {
                started->release();
                gate->acquire();
            });
        started->acquire(m_count);
    }
    ~PoolGate() { open(); }
    PoolGate(const PoolGate&) = delete;
    PoolGate& operator=(const PoolGate&) = delete;

    void open()
    {
        if (m_open)
            return;
        m_open = true;
        m_gate->release(m_count);
    }

private:
    QThreadPool* m_pool;
    int m_count;
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    bool m_open = false;
};

} // namespace testsupport
