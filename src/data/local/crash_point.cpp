/*
 * Counts how often the process reaches the one step named in the environment and kills it at the
 * chosen pass.
 */
#include "data/local/crash_point.h"

#include <QtCore/QByteArray>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace crash_point {

namespace {

struct Plan {
    std::string step;
    long at = 0;
    long seen = 0;
};

Plan* plan()
{
    // Read once: the plan belongs to the process, whatever later changes the environment.
    static Plan* p = [] {
        const char* text = std::getenv("MORVESSA_CRASH_AT");
        if (!text || !*text)
            return static_cast<Plan*>(nullptr);
        const QByteArray asked(text);
        // Splits at the last colon, so a step name may hold colons itself: "a:b:3" means the third
        // pass of "a:b". Without a colon the first pass is meant.
        const int colon = asked.lastIndexOf(':');
        auto* made = new Plan;
        made->step = (colon > 0 ? asked.left(colon) : asked).toStdString();
        made->at = colon > 0 ? asked.mid(colon + 1).toLong() : 1;
        return made;
    }();
    return p;
}

} // namespace

void reach(const char* step)
{
    Plan* p = plan();
    if (!p || p->step != step)
        return;
    if (++p->seen == p->at)
        std::raise(SIGKILL);
}

} // namespace crash_point
