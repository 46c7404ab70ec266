#include "app/modules/waste/shared/waste_widgets.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/waste/shared/waste_recording_controller.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

QString wasteMoney(std::optional<int64_t> amount)
{
    return amount ? AppUtils::getAmountWithCurrency(QString::number(*amount)) : QStringLiteral("—");
}

QPushButton* wasteStepButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAccessibleName(name);
    b->setFixedWidth(36);
    return b;
}

} // namespace

namespace waste_widgets {

QWidget* selectedItems(std::shared_ptr<WasteRecordingController> controller, bool withSave, QWidget* parent)
{
    WasteRecordingController* c = controller.get();
    auto* region = new fw::Region(
        [controller, c, withSave](QVBoxLayout* into) {
            QWidget* holder = into->parentWidget();
            const auto& bundles = c->bundles.value();
            auto* title = kit::listing_card::text(
                withSave ? fw::text("Selected Waste Items")
                         : fw::text("Selected for waste ({count} qty)", {{"count", QString::number(c->totalQuantity())}}),
                theme::TextRole::SheetTitle, holder);
            title->setObjectName(QStringLiteral("wasteSelectedTitle"));
            into->addWidget(title);
            if (bundles.empty()) {
                auto* none =
                    kit::listing_card::muted(fw::text("Tap a product to add it to the waste."), theme::TextRole::Body, holder);
                none->setObjectName(QStringLiteral("wasteSelectedEmpty"));
                into->addWidget(none);
            }
            for (const waste::Bundle& b : bundles) {
                QFrame* card = kit::listing_card::plain(holder);
                card->setObjectName(QStringLiteral("wasteBundle_") + b.bundleId);
                auto* col = new QVBoxLayout(card);
                auto* head = new QHBoxLayout;
                auto* name = kit::listing_card::text(b.sourceProductName, theme::TextRole::BodyStrong, card);
                name->setWordWrap(true);
                head->addWidget(name, 1);
                const QString id = b.bundleId;
                auto* remove = wasteStepButton(QStringLiteral("✕"), QStringLiteral("wasteBundleRemove_") + id, card);
                remove->setToolTip(fw::text("Remove"));
                head->addWidget(remove);
                col->addLayout(head);
                col->addWidget(kit::listing_card::muted(fw::text("{price} each", {{"price", wasteMoney(b.valuationPerBundle())}}),
                                                        theme::TextRole::Caption, card));
                auto* steps = new QHBoxLayout;
                auto* minus = wasteStepButton(QStringLiteral("−"), QStringLiteral("wasteBundleMinus_") + id, card);
                auto* count = kit::listing_card::text(QString::number(b.bundleQuantity), theme::TextRole::BodyStrong, card);
                count->setObjectName(QStringLiteral("wasteBundleCount_") + id);
                count->setAlignment(Qt::AlignCenter);
                count->setMinimumWidth(36);
                auto* plus = wasteStepButton(QStringLiteral("+"), QStringLiteral("wasteBundlePlus_") + id, card);
                steps->addWidget(minus);
                steps->addWidget(count);
                steps->addWidget(plus);
                steps->addStretch(1);
                steps->addWidget(kit::listing_card::text(wasteMoney(b.totalValuation()), theme::TextRole::BodyStrong, card));
                col->addLayout(steps);
                QObject::connect(minus, &QPushButton::clicked, card, [controller, id] {
                    fw::spawn(controller->bundleMinus(id), QStringLiteral("waste.bundleMinus"));
                });
                QObject::connect(plus, &QPushButton::clicked, card, [controller, id] { controller->bundlePlus(id); });
                QObject::connect(remove, &QPushButton::clicked, card,
                                 [controller, id] { fw::spawn(controller->confirmRemove(id), QStringLiteral("waste.remove")); });
                into->addWidget(card);
            }
            if (!withSave)
                return;
            into->addStretch(1);
            auto* total = kit::listing_card::text(fw::text("Total: {amount}", {{"amount", wasteMoney(c->totalValue())}}),
                                                  theme::TextRole::SheetTitle, holder);
            total->setObjectName(QStringLiteral("wasteSelectedTotal"));
            into->addWidget(total);
            QPushButton* save = kit::primaryButton(c->isSaving.value() ? fw::text("Saving…") : fw::text("Save"),
                                                   QStringLiteral("wasteSaveButton"), holder);
            save->setEnabled(!c->isSaving.value());
            QObject::connect(save, &QPushButton::clicked, holder,
                             [controller] { fw::spawn(controller->save(), QStringLiteral("waste.save")); });
            into->addWidget(save);
        },
        parent);
    region->watch(c->bundles).watch(c->isSaving);
    return region;
}

} // namespace waste_widgets
