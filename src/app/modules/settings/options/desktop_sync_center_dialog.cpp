/*
 * Builds and opens the sheet that shows how the offline queue stands and lets it be worked on.
 * `show` fills a sheet setup whose body factory makes two parts: a scrolled region with the
 * figures and rows, and below it two fixed lines of buttons. The region's builder reads the
 * service afresh on each run and runs again when a watched value changes. No button touches the
 * widgets: it calls the service, and the change in a watched value brings the new picture. The
 * small helpers above `show` give lines and buttons their look and object names.
 */
#include "app/modules/settings/options/desktop_sync_center_dialog.h"

#include "app/custom_widgets/layout/column_scroll_area.h"
#include "app/core/offline/offline_runtime_service.h"
#include "app/custom_widgets/bars/desktop_sync_status_bar.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/text/cut_lines.h"
#include "app/models/offline_sync_item.h"
#include "app/models/offline_sync_operation.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/registry.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace DesktopSyncCenterDialog {

namespace {

using kitcards::CardText;

// The cast cuts the fraction off rather than rounding: a scaled 33.9 becomes 33 pixels.
int px(qreal design)
{
    return int(customSizeScaler(design));
}

// Each text in the dialog is made here, at size 14. Without a colour it takes the form's ink; the
// label has no parent until a layout takes it in.
CardText* line(const QString& name, const QString& text, int weight = 400, std::optional<kitcards::ModeColor> colour = {})
{
    auto* label = new CardText(text, 14, weight, colour.value_or(kit::formInk()));
    label->setObjectName(name);
    return label;
}

// A queued write's line: at most two lines at the width it is given, cut with an ellipsis (whole
// in its tooltip), however long the entity.
CardText* itemLine(const QString& name, const QString& text)
{
    CardText* label = line(name, text);
    kit::showCutToLines(label, text, 2);
    // Ignored keeps a long entity's own width out of the layout's sums, so it can't push the row's
    // buttons aside. Height for width then lets the layout ask how tall the text is at the width
    // it really got.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

// The button itself is the connection's context, so the handler and all that it captured go when a
// rebuild deletes the button.
QPushButton* button(const QString& name, const QString& text, std::function<void()> onTap, bool filled = false)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    if (filled)
        kitlooks::filledAction(b);
    else
        kitlooks::outlinedAction(b);
    b->setMinimumHeight(px(34));
    // Measured after the look is applied, so that the hint reckons with the style the button will
    // be drawn in.
    b->setMinimumWidth(b->sizeHint().width() + px(20));
    QObject::connect(b, &QPushButton::clicked, b, [onTap = std::move(onTap)] { onTap(); });
    return b;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

std::vector<OfflineSyncItem> latest(const std::vector<OfflineSyncItem>& queue, size_t count)
{
    // The test comes before the subtraction because `size_t` can't go below zero: 5 - 8 would wrap
    // to a huge number. With 11 items and a count of 8, `from` is 3 and items 3 to 10 are copied;
    // with 5 items it is 0 and the whole queue is.
    const size_t from = queue.size() > count ? queue.size() - count : 0;
    return {queue.begin() + std::ptrdiff_t(from), queue.end()};
}

QString rowText(const OfflineSyncItem& item, bool withRetries)
{
    // Only the operation's name is put in capitals; the entity keeps its own letters, since case
    // can matter in an address.
    QString text = offlineSyncOperationName(item.operation).toUpper() + QLatin1Char(' ') + item.entity;
    // `arg` works on this short piece alone and not on the joined text, so an entity that holds a
    // "%1" of its own stays as it is.
    if (withRetries)
        text += QStringLiteral(" (retry: %1)").arg(item.retryCount);
    return text;
}

// A coroutine, so the service is taken by value: the frame holds a share of it while the sheet is
// open, and the body and the button handlers below copy their own.
QCoro::Task<void> show(std::shared_ptr<OfflineRuntimeService> offline)
{
    kit::SheetCore setup;
    setup.title = QStringLiteral("Desktop Sync Center");
    setup.names = QStringLiteral("syncCenter");
    setup.primaryText = QStringLiteral("Close");
    setup.busyText = QStringLiteral("Close");
    // Does no work; it hands back true, the type that `outcome<bool>` asks for at the end.
    setup.primary = []() -> QCoro::Task<std::optional<std::any>> { co_return std::optional<std::any>(std::any(true)); };
    // The content column is 560 wide: the card takes it with its margins, so that each failed
    // row's "Retry" and "Discard" stand inside it rather than past its edge.
    setup.shape.maxCardWidth = 660;
    // Closed by "Close" or a tap outside; the title row carries no cross of its own.
    setup.closeIcon = false;
    // The figures are those of every write waiting on this computer (the till's sales and parked
    // writes too), as the bar over each page counts them; the lists and actions are the queue's.
    const std::shared_ptr<OfflineQueueStatus> waiting = fw::Registry::instance().find<OfflineQueueStatus>();
    // Captures by value, since `setup` is moved away below. `waiting` is null when the registry
    // has no such status, and the figures then come from the service.
    setup.body = [offline, waiting](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        // A themed root: its texts take the other mode's inks when the mode changes.
        auto* holder = new kitcards::ThemedCard({}, parent);
        holder->setObjectName(QStringLiteral("syncCenterContent"));
        holder->setFixedWidth(px(560));
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(px(10));

        // Each run makes new widgets in `body`, so nothing outside should keep a pointer to a line
        // or row from an earlier run.
        auto* region = new fw::Region([offline, waiting](QVBoxLayout* body) {
            // The three figures choose their source by the same test, so the counts and the
            // running state describe one and the same set of writes.
            const bool syncing = waiting ? waiting->isSyncing().value() : offline->isSyncing.value();
            const int pending = waiting ? waiting->pendingCount().value() : offline->pendingCount.value();
            const int failed = waiting ? waiting->failedCount().value() : offline->failedCount.value();
            body->setSpacing(px(4));
            body->addWidget(line(QStringLiteral("syncCenterBootstrap"),
                                 QStringLiteral("Bootstrap completed: ") + yesNo(offline->bootstrapCompleted.value())));
            body->addWidget(line(QStringLiteral("syncCenterRunning"), QStringLiteral("Sync running: ") + yesNo(syncing)));
            body->addWidget(line(QStringLiteral("syncCenterPending"), QStringLiteral("Pending: ") + QString::number(pending)));
            body->addWidget(line(QStringLiteral("syncCenterFailed"), QStringLiteral("Failed: ") + QString::number(failed)));
            // Without an error there is no line at all, not an empty one; its gap belongs to the
            // block for the same reason.
            if (!offline->lastSyncError.value().isEmpty()) {
                body->addSpacing(px(8));
                const QColor red = AppColors::instance().danger;
                body->addWidget(line(QStringLiteral("syncCenterLastError"),
                                     QStringLiteral("Last error: ") + offline->lastSyncError.value(), 400,
                                     kitcards::ModeColor{red, red}));
            }
            body->addSpacing(px(14));
            body->addWidget(line(QStringLiteral("syncCenterFailedHeading"), QStringLiteral("Failed items (latest 8)"), 700));
            body->addSpacing(px(6));
            // `latest` returns a vector of its own, which the loop keeps until it ends, whatever
            // becomes of the snapshot.
            for (const OfflineSyncItem& item : latest(offline->getFailedItemsSnapshot())) {
                auto* row = new QWidget;
                row->setObjectName(QStringLiteral("syncCenterFailedRow"));
                auto* h = new QHBoxLayout(row);
                h->setContentsMargins(0, 0, 0, px(6));
                auto* text = itemLine(QStringLiteral("syncCenterFailedText"), rowText(item, true));
                h->addWidget(text, 1);
                // The click comes long after the loop, when `item` is gone, so the handlers carry
                // a copy of the id.
                const QString id = item.id;
                h->addWidget(button(QStringLiteral("syncCenterRetry"), QStringLiteral("Retry"), [offline, id] {
                    fw::spawn(offline->retryFailedItem(id), QStringLiteral("sync centre retry"));
                }));
                h->addWidget(button(QStringLiteral("syncCenterDiscard"), QStringLiteral("Discard"), [offline, id] {
                    offline->discardFailedItem(id);
                }));
                body->addWidget(row);
            }
            body->addSpacing(px(10));
            body->addWidget(line(QStringLiteral("syncCenterPendingHeading"), QStringLiteral("Pending items (latest 8)"), 700));
            body->addSpacing(px(6));
            for (const OfflineSyncItem& item : latest(offline->getPendingItemsSnapshot())) {
                auto* text = itemLine(QStringLiteral("syncCenterPendingText"), rowText(item, false));
                body->addWidget(text);
                body->addSpacing(px(4));
            }
            // Takes up the spare height, so that a short list stays at the top instead of being
            // spread over the scroll area.
            body->addStretch(1);
        });
        // The two snapshots are plain calls and can't be watched: the rows are read again only
        // when one of these values changes. A further value shown by the builder has to be added
        // here too.
        region->watch(offline->bootstrapCompleted)
            .watch(offline->isSyncing)
            .watch(offline->pendingCount)
            .watch(offline->failedCount)
            .watch(offline->lastSyncError);
        if (waiting)
            region->watch(waiting->pendingCount()).watch(waiting->failedCount()).watch(waiting->isSyncing());

        auto* scroll = kit::columnScrollArea(QStringLiteral("syncCenterScroll"));
        scroll->setWidget(region);
        // Keeps the area usable when the lists are empty; the stretch on the next line gives it
        // any height left over.
        scroll->setMinimumHeight(px(320));
        column->addWidget(scroll, 1);

        // Two rows, so that every button reads whole in the dialog's width.
        auto* actions = new QHBoxLayout;
        actions->setSpacing(px(8));
        auto* resets = new QHBoxLayout;
        resets->setSpacing(px(8));
        // These buttons stand outside the region, so a rebuild neither replaces them nor takes the
        // focus from one. The queue work is spawned, which lets the click handler return at once.
        actions->addWidget(button(QStringLiteral("syncCenterSyncNow"), QStringLiteral("Sync now"), [offline] {
            fw::spawn(offline->syncPendingQueue(), QStringLiteral("sync centre sync"));
        }, true));
        actions->addWidget(button(QStringLiteral("syncCenterRetryAll"), QStringLiteral("Retry all failed"), [offline] {
            fw::spawn(offline->retryFailedQueueNow(), QStringLiteral("sync centre retry all"));
        }));
        actions->addStretch(1);
        resets->addWidget(button(QStringLiteral("syncCenterClearFailed"), QStringLiteral("Clear failed"), [offline] {
            offline->clearFailedQueue();
        }));
        resets->addWidget(button(QStringLiteral("syncCenterRebootstrap"), QStringLiteral("Force re-bootstrap"),
                                  [offline] {
                                      fw::spawn(offline->resetAllOfflineState(), QStringLiteral("sync centre reset"));
                                  }));
        resets->addStretch(1);
        column->addLayout(actions);
        column->addLayout(resets);
        return holder;
    };
    const fw::DialogHandle handle = kit::openSheetRoute(std::move(setup));
    // An id of 0 is taken as no dialog to wait for, and `show` then completes straight away.
    if (handle.id() != 0)
        co_await handle.outcome<bool>();
}

} // namespace DesktopSyncCenterDialog
