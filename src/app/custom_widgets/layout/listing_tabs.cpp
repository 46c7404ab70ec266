// A strip of tabs beside a listing: chips that wrap or scroll sideways, following the light or
// dark look.
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_page_looks.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/text/widget_text.h"
#include "app/custom_widgets/visuals/notification_badge.h"
#include "app/theme/app_colors.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace kit {

using theme::TextRole;
namespace space = theme::space;
namespace radius = theme::radius;

using listing_looks::setRole;

QWidget* listingTabs(ListingTabs t, QWidget* parent)
{
    const bool wrap = t.wrap;
    const bool centred = t.centred && !wrap;
    QWidget* strip = nullptr;
    if (wrap) {
        strip = new QWidget(parent);
        strip->setMinimumHeight(theme::height::tabStrip);
    } else {
        // One row of tabs; those past the edge are reached by the wheel, as every row of the kit's.
        auto* scroll = new SidewaysScrollArea(parent);
        scroll->setWidgetResizable(true);
        scroll->setFixedHeight(theme::height::tabStrip);
        strip = scroll;
    }
    auto* region = new fw::Region(
        [tabs = t.tabs, selected = t.selected, onTab = t.onTab, prefix = t.prefix, wrap, centred](QVBoxLayout* into) {
            QWidget* owner = into->parentWidget();
            QLayout* row = nullptr;
            if (wrap) {
                auto* rows = new QWidget(owner);
                owner = rows;
                row = new kitcards::FlowLayout(space::s, space::s, rows);
                into->addWidget(rows);
            } else {
                auto* line = new QHBoxLayout;
                line->setContentsMargins(0, 0, 0, 0);
                line->setSpacing(space::s);
                if (centred)
                    line->addStretch();
                row = line;
            }
            const QString current = selected ? selected() : QString();
            QPushButton* chosen = nullptr;
            for (const ListingTab& tab : tabs ? tabs() : std::vector<ListingTab>{}) {
                auto* b = new QPushButton(asWrittenInWidget(tab.label), owner);
                b->setObjectName(prefix + tab.id);
                b->setCheckable(true);
                b->setChecked(tab.id == current);
                if (tab.id == current)
                    chosen = b;
                b->setCursor(Qt::PointingHandCursor);
                // Its own size, so a strip built again after a click looks as the first one did.
                setRole(b, TextRole::Body);
                // The badge sits inside the button after the label, the button's padding widened
                // by its width so the label keeps its room; clicks on it are the tab's.
                int badgeRoom = 0;
                if (tab.badge > 0) {
                    auto* badge = customNotificationIcon(tab.badge, b);
                    badge->setObjectName(prefix + tab.id + QStringLiteral("Badge"));
                    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
                    auto* inside = new QHBoxLayout(b);
                    inside->setContentsMargins(0, 0, space::s, 0);
                    // Held at the end by its alignment, not by a stretch: a stretch would let the
                    // tab grow across the strip.
                    inside->addWidget(badge, 0, Qt::AlignRight | Qt::AlignVCenter);
                    badgeRoom = badge->sizeHint().width() + space::s;
                }
                // In the colours of the look shown, again at each switch of it.
                kitlooks::followTheme(b, [b, badgeRoom] {
                    b->setStyleSheet(
                        QStringLiteral(
                            "QPushButton{border:1px solid %1;border-radius:%5px;padding:5px %6px 5px %7px;background:%2;color:%3;}"
                            "QPushButton:checked{background:%4;color:white;border-color:%4;}")
                            .arg(AppColors::instance().borderSoft.name(), AppColors::instance().cardSurface.name(),
                                 AppColors::instance().shade800.name(), AppColors::primary().name())
                            .arg(radius::chip)
                            .arg(space::xl + badgeRoom)
                            .arg(space::xl));
                });
                const QString id = tab.id;
                QObject::connect(b, &QPushButton::clicked, b, [onTab, selected, id, button = QPointer<QPushButton>(b)] {
                    if (onTab)
                        onTab(id);
                    // A click toggles the button by itself; it shows what the screen chose (a tab
                    // that first asks something, or the tab already chosen, stays as it was).
                    if (button)
                        button->setChecked(selected && selected() == id);
                });
                row->addWidget(b);
            }
            if (auto* line = qobject_cast<QHBoxLayout*>(row)) {
                line->addStretch();
                into->addLayout(line);
            }
            // The chosen tab is brought into view once the new row has its place (a tab chosen
            // past the strip's edge, or one the screen chose itself), gliding there over 300 ms.
            if (chosen && !wrap)
                QTimer::singleShot(0, chosen, [chosen] {
                    for (QWidget* up = chosen->parentWidget(); up; up = up->parentWidget())
                        if (auto* area = dynamic_cast<SidewaysScrollArea*>(up)) {
                            area->keepInView(chosen, space::xl, fw::Millis(300));
                            return;
                        }
                });
        },
        strip);
    if (t.watch)
        t.watch(*region);
    if (auto* scroll = qobject_cast<QScrollArea*>(strip)) {
        scroll->setWidget(region);
    } else {
        auto* column = new QVBoxLayout(strip);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(region);
    }
    return strip;
}

} // namespace kit
