// The ticks of an approval listing: whether rows can be ticked, and the ids of the ticked ones.
// Turning the mode on or off always empties the ticks.
#pragma once

#include "framework/rx.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <vector>

namespace approval {

class Ticks {
public:
    Ticks(fw::Rx<bool>& mode, fw::Rx<QSet<QString>>& ids) : m_mode(mode), m_ids(ids) {}

    void enter()
    {
        if (m_mode.value())
            return;
        m_mode.set(true);
        m_ids.set({});
    }
    void exit()
    {
        m_mode.set(false);
        m_ids.set({});
    }
    void clear() { m_ids.set({}); }
    // Turns the mode on and ticks every id given.
    void tickAll(const std::vector<QString>& ids)
    {
        enter();
        QSet<QString> ticked = m_ids.value();
        for (const QString& id : ids)
            ticked.insert(id);
        m_ids.set(std::move(ticked));
    }
    void toggle(const QString& id)
    {
        QSet<QString> ticked = m_ids.value();
        if (!ticked.remove(id))
            ticked.insert(id);
        m_ids.set(std::move(ticked));
    }

private:
    fw::Rx<bool>& m_mode;
    fw::Rx<QSet<QString>>& m_ids;
};

} // namespace approval
