/*
 * Connects both scroll bars of an area to one handler that asks each hover-aware widget under the
 * viewport to check the pointer again.
 */
#include "app/custom_widgets/controls/pointer_states.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

namespace kit {

void followPointerOnScroll(QAbstractScrollArea* area)
{
    const auto follow = [guard = QPointer<QAbstractScrollArea>(area)] {
        if (!guard)
            return;
        // Searched anew at each scroll, so widgets added after the connection are covered too.
        for (QWidget* w : guard->viewport()->findChildren<QWidget*>())
            if (auto* follower = dynamic_cast<PointerFollower*>(w))
                follower->followPointer();
    };
    QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area, follow);
    QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, area, follow);
}

} // namespace kit
