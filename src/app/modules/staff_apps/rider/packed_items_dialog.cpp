#include "app/modules/staff_apps/rider/packed_items_dialog.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/selection_controls.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/custom_widgets/text/cut_lines.h"
#include "framework/feedback.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <memory>

namespace {

QWidget* packedItemsBody(const fw::RouteContext& ctx, std::vector<PackedItemLine> lines)
{
    using namespace kit::listing_card;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("packedItemsDialog"));
    auto* v = new QVBoxLayout(body);
    v->setSpacing(theme::space::l);
    const fw::DialogHandle self = ctx.dialog();

    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(text(QStringLiteral("Verify Order Items"), theme::TextRole::SheetTitle, body));
    QLabel* hint = muted(QStringLiteral("Please confirm that all items listed below are packed and ready for delivery. Check "
                                        "each item to proceed with starting the delivery."),
                         theme::TextRole::Label, body);
    hint->setWordWrap(true);
    kit::showCutToLines(hint, hint->text(), 4);
    titles->addWidget(hint);
    head->addLayout(titles, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), body);
    close->setObjectName(QStringLiteral("packedItemsClose"));
    close->setFlat(true);
    close->setAccessibleName(QStringLiteral("Close"));
    QObject::connect(close, &QPushButton::clicked, body, [self] { self.close(); });
    head->addWidget(close, 0, Qt::AlignTop);
    v->addLayout(head);

    // One tick per line, all unticked at each opening.
    auto ticks = std::make_shared<std::vector<bool>>(lines.size(), false);
    // The rows on the card itself: the scrolling column draws nothing of its own.
    QScrollArea* scroll = transparentScrollArea(QStringLiteral("packedItemsRows"), body);
    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(theme::space::m);
    for (size_t i = 0; i < lines.size(); ++i) {
        // A plain row: a tap anywhere flips its tick, with no highlight.
        QPushButton* row = plainTappable(QStringLiteral("packedItemRow_%1").arg(i), rows);
        auto* h = new QHBoxLayout(row);
        auto* box = new CustomCheckboxSelection(false, row);
        box->setObjectName(QStringLiteral("packedItemTick_%1").arg(i));
        h->addWidget(box);
        auto* texts = new QVBoxLayout;
        QLabel* name = text(lines[i].name, theme::TextRole::BodyStrong, row);
        name->setWordWrap(true);
        name->setObjectName(QStringLiteral("packedItemName_%1").arg(i));
        kit::showCutToLines(name, lines[i].name, 2);
        texts->addWidget(name);
        texts->addWidget(muted(QStringLiteral("Qty: %1").arg(lines[i].quantity), theme::TextRole::Label, row));
        h->addLayout(texts, 1);
        // A button sizes itself by its own text, which it has none of: the row takes its content's height.
        row->setMinimumHeight(h->sizeHint().height());
        passClicks(row);
        QObject::connect(row, &QPushButton::clicked, box, [ticks, i, box] {
            (*ticks)[i] = !(*ticks)[i];
            box->setSelected((*ticks)[i]);
        });
        rowsLayout->addWidget(row);
    }
    rowsLayout->addStretch(1);
    scroll->setWidget(rows);
    v->addWidget(scroll, 1);

    auto* start = new CustomButtonNew(QStringLiteral("Start Delivery"), [self, ticks] {
        for (bool ticked : *ticks)
            if (!ticked) {
                fw::toastError(PackedItemsDialog::kPending);
                return;
            }
        self.close(std::any(true));
    });
    start->setObjectName(QStringLiteral("packedItemsStart"));
    start->setMinimumHeight(50);
    start->setParent(body);
    v->addWidget(start);
    // No width of its own: the dialog's frame gives the card its share of the window, and a
    // wider body ran past the card's edge on a phone.
    return body;
}

} // namespace

QCoro::Task<bool> PackedItemsDialog::show(fw::Navigator*, std::vector<PackedItemLine> lines)
{
    if (lines.empty())
        co_return true;
    // A plain card, centred and growing in on a phone too, 90 % of the window wide and at most
    // 75 % of it high: the rows scroll inside it.
    PopDialogShape shape;
    shape.windowShare = 0.9;
    shape.maxHeightShare = 0.75;
    shape.centred = true;
    const fw::DialogHandle handle = PopDialog::showBaseDialog(
        true, [lines](const fw::RouteContext& ctx) -> QWidget* { return packedItemsBody(ctx, lines); }, std::nullopt,
        QStringLiteral("/packedItems"), PopDialogMotion{.length = fw::Millis(300), .fromScale = 0.9}, shape);
    auto closing = handle.outcome<bool>();
    const fw::RouteOutcome<bool> outcome = co_await std::move(closing);
    co_return outcome.hasValue() && outcome.value.value_or(false);
}
