/*
 * Draws the list of bundles picked for waste, with step buttons, values, a total and Save, and
 * wires it to the controller that owns the selection. bundlePanel keeps its setup in shared memory
 * and builds every widget inside a region that is drawn again when a watched value changes. The
 * widgets hold no counts of their own: a click passes a bundle id to a callback, the owner of the
 * list changes it, and the redraw shows the result. selectedItems fills such a setup from a
 * WasteRecordingController, so the callbacks and the watched lists have one source.
 */
#include "app/modules/waste/shared/waste_widgets.h"

#include <algorithm>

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

// A missing amount shows as a dash and not as 0, so a sum too large for 64 bits is not mistaken
// for a worthless one. Two units at 5,000,000,000,000,000,000 each would pass the limit of about
// 9.22 * 10^18, so their total shows as the dash.
QString wasteMoney(std::optional<int64_t> amount)
{
    return amount ? AppUtils::getAmountWithCurrency(QString::number(*amount)) : QStringLiteral("—");
}

// The text is a bare glyph, the same on each card, so `name`, which callers end with the bundle
// id, is what tells one button from another.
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

NamedCard namedCard(const QString& objectName, const QString& name, QWidget* holder)
{
    QFrame* card = kit::listing_card::plain(holder);
    card->setObjectName(objectName);
    auto* column = new QVBoxLayout(card);
    auto* head = new QHBoxLayout;
    auto* label = kit::listing_card::text(name, theme::TextRole::BodyStrong, card);
    label->setWordWrap(true);
    // The stretch of 1 gives the label the spare width, so buttons added to `head` later line up
    // at the right edge in the order they are added.
    head->addWidget(label, 1);
    column->addLayout(head);
    // The layouts belong to the card, so all three pointers are good only while the card lives.
    return {card, column, head};
}

// The callbacks that are set decide what is drawn. `bundles` must not be null; `onPlus` needs
// `onMinus` beside it; `onSave` needs `totalValue`, and `totalQuantity` too when there is no
// `onPlus`. The lists and flags are held as plain pointers and read at each redraw, so they must
// outlive the panel.
QWidget* bundlePanel(BundlePanel s, QWidget* parent)
{
    // The builder and the click handlers run long after this function has returned, so each
    // captures this shared copy of the setup.
    const auto setup = std::make_shared<BundlePanel>(std::move(s));
    auto* region = new fw::Region(
        [setup](QVBoxLayout* into) {
            const BundlePanel& p = *setup;
            QWidget* holder = into->parentWidget();
            const auto& bundles = p.bundles->value();
            // `titleOf` is called at each draw, which is how a title with a count in it keeps up
            // with the bundles.
            auto* title = kit::listing_card::text(p.titleOf ? p.titleOf() : p.title, theme::TextRole::SheetTitle, holder);
            title->setObjectName(QStringLiteral("wasteSelectedTitle"));
            into->addWidget(title);
            const bool editable = bool(p.onPlus);
            if (bundles.empty()) {
                auto* none = kit::listing_card::muted(p.emptyText,
                                                      theme::TextRole::Body, holder);
                none->setObjectName(QStringLiteral("wasteSelectedEmpty"));
                none->setWordWrap(true);
                into->addWidget(none);
            }
            for (const waste::Bundle& b : bundles) {
                const auto [card, col, head] = namedCard(QStringLiteral("wasteBundle_") + b.bundleId, b.sourceProductName, holder);
                // Handlers capture a copy of the id, not `b`, which refers into a list that may
                // have changed by the time of the click.
                const QString id = b.bundleId;
                // Without `canEdit` no bundle gets the edit button, even when `onEdit` is set.
                if (p.onEdit && p.canEdit && p.canEdit(b)) {
                    auto* edit = wasteStepButton(QStringLiteral("✎"), QStringLiteral("wasteBundleEdit_") + id, card);
                    edit->setToolTip(fw::text("Edit"));
                    head->addWidget(edit);
                    QObject::connect(edit, &QPushButton::clicked, card, [setup, id] { setup->onEdit(id); });
                }
                if (p.onRemove) {
                    auto* remove = wasteStepButton(QStringLiteral("✕"), QStringLiteral("wasteBundleRemove_") + id, card);
                    remove->setToolTip(fw::text("Remove"));
                    head->addWidget(remove);
                    QObject::connect(remove, &QPushButton::clicked, card, [setup, id] { setup->onRemove(id); });
                }
                // What the bundle is made of: the configuration's name, then what one of it takes
                // out of stock, so two configurations of one product can be told apart.
                const std::vector<waste::BundleLine> shownLines = waste::panelLines(b);
                const QString subtitle = b.detailSubtitle.trimmed();
                const bool repeated = std::any_of(shownLines.begin(), shownLines.end(), [&subtitle](const waste::BundleLine& l) {
                    return l.productName.trimmed().compare(subtitle, Qt::CaseInsensitive) == 0;
                });
                // The subtitle is dropped when it equals the title or when a listed line already
                // says it: "Medium" is hidden beside a line named "medium". One that ends in "
                // only" stays even then, because it tells that the product was wasted without its
                // options.
                if (!subtitle.isEmpty() && subtitle != b.sourceProductName.trimmed()
                    && (subtitle.endsWith(QStringLiteral(" only"), Qt::CaseInsensitive) || !repeated)) {
                    auto* sub = kit::listing_card::muted(subtitle, theme::TextRole::Label, card);
                    sub->setObjectName(QStringLiteral("wasteBundleSubtitle_") + id);
                    sub->setWordWrap(true);
                    col->addWidget(sub);
                }
                // A configured bundle lists what the till lists in its cart for that product.
                if (b.product) {
                    // These lines are for the whole `bundleQuantity`, unlike the price below them,
                    // which is for one bundle.
                    const QString bullets = waste::posStyleBulletText(*b.product, b.bundleQuantity, p.products, p.names);
                    if (!bullets.isEmpty()) {
                        auto* detail = kit::listing_card::muted(bullets, theme::TextRole::Caption, card);
                        detail->setObjectName(QStringLiteral("wasteBundleLines_") + id);
                        detail->setWordWrap(true);
                        col->addWidget(detail);
                    }
                }
                col->addWidget(kit::listing_card::muted(fw::text("{price} each", {{"price", wasteMoney(b.valuationPerBundle())}}),
                                                        theme::TextRole::Caption, card));
                auto* steps = new QHBoxLayout;
                auto* count =
                    kit::listing_card::text(editable ? QString::number(b.bundleQuantity)
                                                     : fw::text("Qty {count}", {{"count", QString::number(b.bundleQuantity)}}),
                                            theme::TextRole::BodyStrong, card);
                count->setObjectName(QStringLiteral("wasteBundleCount_") + id);
                if (editable) {
                    auto* minus = wasteStepButton(QStringLiteral("−"), QStringLiteral("wasteBundleMinus_") + id, card);
                    auto* plus = wasteStepButton(QStringLiteral("+"), QStringLiteral("wasteBundlePlus_") + id, card);
                    count->setAlignment(Qt::AlignCenter);
                    count->setMinimumWidth(36);
                    steps->addWidget(minus);
                    steps->addWidget(count);
                    steps->addWidget(plus);
                    QObject::connect(minus, &QPushButton::clicked, card, [setup, id] { setup->onMinus(id); });
                    QObject::connect(plus, &QPushButton::clicked, card, [setup, id] { setup->onPlus(id); });
                } else {
                    steps->addWidget(count);
                }
                steps->addStretch(1);
                // The row ends with the value of all units: a bundle worth 120 with a count of 3
                // has 120 in the "each" line and 360 here.
                steps->addWidget(kit::listing_card::text(wasteMoney(b.totalValuation()), theme::TextRole::BodyStrong, card));
                col->addLayout(steps);
                into->addWidget(card);
            }
            // A panel without `onSave` ends with its cards and shows neither total nor button.
            if (!p.onSave)
                return;
            // The stretch is still added here, so the cards stay at the top when the totals are
            // held back.
            if (p.saveShown && !p.saveShown()) {
                into->addStretch(1);
                return;
            }
            into->addStretch(1);
            if (!editable) {
                auto* qty =
                    kit::listing_card::text(fw::text("Selected Qty: {count}", {{"count", QString::number(p.totalQuantity())}}),
                                            theme::TextRole::Body, holder);
                qty->setObjectName(QStringLiteral("wasteSelectedQty"));
                into->addWidget(qty);
            }
            auto* total = kit::listing_card::text(fw::text("Total: {amount}", {{"amount", wasteMoney(p.totalValue())}}),
                                                  theme::TextRole::SheetTitle, holder);
            total->setObjectName(QStringLiteral("wasteSelectedTotal"));
            into->addWidget(total);
            // Both flags are optional: a null `saving` counts as not saving, and a null `canSave`
            // as allowed. The button is disabled during a save so that it takes no second press.
            const bool saving = p.saving && p.saving->value();
            QPushButton* save =
                kit::primaryButton(saving ? fw::text("Saving…") : fw::text("Save"), QStringLiteral("wasteSaveButton"), holder);
            save->setEnabled(!saving && (!p.canSave || p.canSave->value()));
            QObject::connect(save, &QPushButton::clicked, holder, [setup] { setup->onSave(); });
            into->addWidget(save);
        },
        parent);
    // Only these values bring a redraw. `totalValue`, `titleOf`, `canEdit` and `saveShown` are
    // plain functions, so whatever they read must change along with one of the watched values or
    // be listed in `alsoWatch`.
    region->watch(*setup->bundles);
    if (setup->saving)
        region->watch(*setup->saving);
    if (setup->canSave)
        region->watch(*setup->canSave);
    for (const fw::Rx<bool>* also : setup->alsoWatch)
        region->watch(*also);
    return region;
}

QWidget* selectedItems(std::shared_ptr<WasteRecordingController> controller, bool withSave, QWidget* parent)
{
    // The plain pointer serves the callbacks that finish at once. It stays valid because other
    // callbacks in the same setup, such as `onMinus`, hold the shared pointer and so keep the
    // controller alive as long as the panel's setup.
    WasteRecordingController* c = controller.get();
    BundlePanel p;
    p.title = withSave ? fw::text("Selected Waste Items") : QString();
    p.emptyText = fw::text("No Record Found\nWe couldn't find any activity at this moment");
    p.bundles = &c->bundles;
    p.totalQuantity = [c] { return c->totalQuantity(); };
    p.totalValue = [c] { return c->totalValue(); };
    // Without `withSave` the missing `onSave` leaves out the total as well as the button.
    // `canSave` is left null, so only `isSaving` disables Save, and save() can be called with an
    // empty selection.
    if (withSave) {
        p.onSave = [controller] { fw::spawn(controller->save(), QStringLiteral("waste.save")); };
        p.saving = &c->isSaving;
    }
    p.onPlus = [c](const QString& id) { c->bundlePlus(id); };
    // Minus, remove and edit are tasks, so they are spawned and the click returns at once; plus
    // changes the selection directly.
    p.onMinus = [controller](const QString& id) { fw::spawn(controller->bundleMinus(id), QStringLiteral("waste.bundleMinus")); };
    p.onRemove = [controller](const QString& id) { fw::spawn(controller->confirmRemove(id), QStringLiteral("waste.remove")); };
    p.onEdit = [controller](const QString& id) { fw::spawn(controller->editBundle(id), QStringLiteral("waste.edit")); };
    p.canEdit = [c](const waste::Bundle& b) { return c->isEditable(b); };
    p.products = c->productLookup();
    p.names = c->nameLookup();
    if (!withSave) // the phone's title counts the selection
        p.titleOf = [c] {
            return fw::text("Selected for waste ({count} qty)", {{"count", QString::number(c->totalQuantity())}});
        };
    return bundlePanel(std::move(p), parent);
}

} // namespace waste_widgets
