/*
 * Builds the delivery details form and carries the saved address back to whoever opened it.
 * editOver() puts a controller of its own in the route's registry and opens page() as a dialog;
 * page() finds that controller and gives the view a callback that navigates back with the address.
 * The address and the label are drawn through subscriptions to the controller, while the text
 * fields are read when Save is pressed. After a successful save a dialog comes first, and its
 * callback stores the address in OnlineOrderUtil before it runs the view's own callback.
 */
#include "app/modules/storefront/web/views/add_update_delivery_instructions_mob_view.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/add_update_delivery_instructions_mob_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/shell/location/platform_map_preview.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

// The narrowest window the sheet is laid out for: the three label buttons side by side.
constexpr int kNarrowest = 320;
// The most characters the back end keeps of a floor, a street or an instruction.
constexpr int kMostText = 500;

double coordinateOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

// The text goes in before the caller sets a length limit, and QLineEdit::setMaxLength cuts a text
// that is already too long, so the limits below hold for prefilled values too.
QLineEdit* entry(const QString& hint, QWidget* parent, const char* objectName, const QString& text)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    e->setPlaceholderText(hint);
    e->setText(text);
    return e;
}

// A house, a briefcase, or a plus for any other label.
MaterialIcon iconOf(const QString& label)
{
    // The match is exact, case included: "home" would get the plus.
    if (label == QLatin1String("Home"))
        return MaterialIcon::home;
    if (label == QLatin1String("Work"))
        return MaterialIcon::work;
    return MaterialIcon::add;
}

} // namespace

// Keeps the callback for the view's lifetime; Save takes a copy for its coroutine, which may run
// longer than the view.
struct AddUpdateDeliveryInstructionsMobView::Parts {
    std::function<void(const ShippingAddress&)> onFinished;
};

AddUpdateDeliveryInstructionsMobView::AddUpdateDeliveryInstructionsMobView(
    std::shared_ptr<AddUpdateDeliveryInstructionsMobController> controller,
    std::function<void(const ShippingAddress&)> onFinished, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("AddUpdateDeliveryInstructionsMobView"), parent),
      m_parts(std::make_unique<Parts>())
{
    sfui::stylePage(this);
    // Narrow enough for a phone's window: the pop-up is bounded by the window, and a larger
    // minimum kept the sheet wider than a 412-pixel window, cutting its fields and their hint.
    setMinimumSize(kNarrowest, 400);
    Parts& p = *m_parts;
    p.onFinished = std::move(onFinished);
    // The constructor's own pointer was moved into the base class, so the controller is read from
    // m_controller from here on. The handlers below copy this shared pointer and so keep the
    // controller alive while they exist.
    auto c = m_controller;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 12);

    // The map of the point, with the way back over its corner.
    auto* mapBox = new QWidget(this);
    auto* mapLayout = new QVBoxLayout(mapBox);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    // Height and zoom are set only here. showAddress below starts from the preview's present
    // config and replaces the two coordinates alone, so both survive every change of address.
    PlatformMapPreview::Config map;
    map.latitude = coordinateOf(c->currentAddress.value().latitude);
    map.longitude = coordinateOf(c->currentAddress.value().longitude);
    map.height = 130;
    map.zoom = 17;
    auto* preview = new PlatformMapPreview(map, mapBox);
    preview->setObjectName(QStringLiteral("deliveryMap"));
    mapLayout->addWidget(preview);
    auto* back = sfui::quietButton({}, mapBox, "deliveryDetailsBack");
    sfui::buttonIcon(back, MaterialIcon::arrowBack, 20, [] { return AppColors::instance().black; });
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(QStringLiteral("Back"));
    // As wide as the storefront's other back buttons, so the button's padding leaves the arrow room.
    back->setFixedSize(44, 36);
    // The button is a child of mapBox but not in its layout, so it needs its own size and
    // position, and raise() to lie above the preview.
    back->move(12, 12);
    back->raise();
    root->addWidget(mapBox);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("deliveryDetailsBody"));
    auto* form = sfui::pageColumn(body);
    form->addWidget(sfui::label(QStringLiteral("Delivery details"), body, 14, true));
    auto* addressCard = sfui::card(body);
    auto* addressRow = new QHBoxLayout(addressCard);
    addressRow->addWidget(sfui::iconMark(MaterialIcon::locationOn, 20, AppColors::primary(), addressCard, "deliveryAddressIcon"));
    auto* addressLines = new QVBoxLayout();
    // Both address lines start blank; showAddress fills them at the end of the constructor and
    // again at each change.
    auto* addressText = sfui::label({}, addressCard, 10, true, "deliveryAddressText");
    addressText->setWordWrap(true);
    auto* cityText = sfui::label({}, addressCard, 10, false, "deliveryCityText");
    addressLines->addWidget(addressText);
    addressLines->addWidget(cityText);
    addressRow->addLayout(addressLines, 1);
    form->addWidget(addressCard);

    form->addWidget(sfui::label(QStringLiteral("We're missing your street"), body, 12, true));
    // The fields take the controller's entries once. Unlike the address and the label they have no
    // subscription, so a later change to the entries does not reach them.
    auto* floor = entry(QStringLiteral("Floor"), body, "floorField", c->entries.floor);
    auto* street = entry(QStringLiteral("Street Name/Number"), body, "streetNumberField", c->entries.street);
    auto* phone = entry(PhoneNumberUtils::getPlaceholder(), body, "contactPhoneField", c->entries.contactPhone);
    // The back end keeps at most 500 characters of each; more is stopped here, not refused after Save.
    floor->setMaxLength(kMostText);
    street->setMaxLength(kMostText);
    // The limit counts the national digits alone, so the stored phone must come without its dial
    // code: with a limit of 10, a text of 12 characters would keep its first 10.
    phone->setMaxLength(PhoneNumberUtils::getPhoneNumberLength());
    // The star lets an empty text pass, so a missing number is reported at Save and not while
    // typing. The field is the validator's parent and deletes it.
    phone->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), phone));
    // This asks an on-screen keyboard for its dial keys; the validator above is what turns other
    // characters away.
    phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    auto* phoneRow = new QHBoxLayout();
    phoneRow->addWidget(sfui::label(PhoneNumberUtils::getDialCode(), body, 10, true));
    phoneRow->addWidget(phone, 1);
    auto* phoneError = sfui::label(QStringLiteral("This field is required"), body, 9, false, "contactPhoneError");
    phoneError->setStyleSheet(QStringLiteral("color: #C62828;"));
    phoneError->hide();
    // Once the error is shown, it goes as soon as a number is typed again.
    QObject::connect(phone, &QLineEdit::textChanged, phoneError, [phoneError](const QString& text) {
        // Typing can only hide the error. A field emptied again stays without it until the next
        // Save.
        if (!text.trimmed().isEmpty())
            phoneError->hide();
    });
    // The example is written the way the field takes the number: the national digits after the
    // dial code shown beside it. A leading 0 would not fit the field's length and would cut the
    // number's last digit.
    auto* example =
        sfui::label(QStringLiteral("e.g. ") + PhoneNumberUtils::getPlaceholder(), body, 9, false, "contactPhoneExample");
    example->setAlignment(Qt::AlignRight);
    form->addWidget(floor);
    form->addWidget(street);
    form->addLayout(phoneRow);
    form->addWidget(phoneError);
    form->addWidget(example);
    form->addWidget(sfui::label(QStringLiteral("Delivery instructions"), body, 12, true));
    form->addWidget(sfui::label(QStringLiteral("Give us more information about your address."), body, 10));
    auto* instruction =
        entry(QStringLiteral("Add your delivery instructions here"), body, "instructionField", c->entries.instruction);
    instruction->setMaxLength(kMostText);
    form->addWidget(instruction);

    form->addWidget(sfui::label(QStringLiteral("Add a label"), body, 12, true));
    auto* labels = new QHBoxLayout();
    std::vector<QPushButton*> labelButtons;
    for (const QString& caption : AddUpdateDeliveryInstructionsMobController::kLabels) {
        auto* b = sfui::quietButton(caption, body, nullptr);
        // The name is also the key by which showLabel finds the chosen button, so the prefix must
        // be the same in both places: "Home" is "label_Home".
        b->setObjectName(QStringLiteral("label_") + caption);
        sfui::buttonIcon(b, iconOf(caption), 18, [] { return AppColors::instance().black; });
        // Three buttons take 3 x 88 = 264 pixels, which leaves 56 of the narrowest 320 for margins
        // and spacing.
        b->setFixedSize(88, 64);
        b->setCheckable(true);
        // No button group makes the buttons exclusive: the click reports its caption to the
        // controller, and showLabel unchecks the others when selectedLabel changes.
        connect(b, &QPushButton::clicked, this, [c, caption] { c->selectLabel(caption); });
        labels->addWidget(b);
        labelButtons.push_back(b);
    }
    labels->addStretch();
    form->addLayout(labels);
    form->addStretch();
    // The scroll area gets the body only after its layout is filled; Qt asks for the layout to be
    // in place by then, or the content may not show.
    scroll->setWidget(body);
    root->addWidget(scroll, 1);

    auto* save = sfui::primaryButton(QStringLiteral("Save"), this, "deliveryDetailsSave");
    auto* saveRow = new QHBoxLayout();
    saveRow->setContentsMargins(16, 0, 16, 0);
    saveRow->addWidget(save);
    root->addLayout(saveRow);

    // The header and the map follow the address; the label buttons follow the chosen label.
    const auto showAddress = [addressText, cityText, preview](const ShippingAddress& a) {
        addressText->setText(a.address);
        cityText->setText(a.city);
        cityText->setVisible(!a.city.isEmpty());
        PlatformMapPreview::Config config = preview->config();
        config.latitude = coordinateOf(a.latitude);
        config.longitude = coordinateOf(a.longitude);
        preview->setConfig(config);
    };
    // The callback holds bare widget pointers and must not outlive them, so the subscription is
    // kept in the view's m_bindings. The direct call after it draws the address that is already
    // there.
    m_bindings += c->currentAddress.subscribe(showAddress);
    showAddress(c->currentAddress.value());
    const auto showLabel = [labelButtons](const QString& chosen) {
        const QString primary = AppColors::primary().name();
        for (QPushButton* b : labelButtons) {
            const bool on = b->objectName() == QStringLiteral("label_") + chosen;
            b->setChecked(on);
            // The empty style sheet takes the border off the button chosen before. A label that
            // has no button leaves them all unchecked and plain.
            b->setStyleSheet(on ? QStringLiteral("QPushButton { border: 2px solid %1; background: %2; color: %1; }")
                                      .arg(primary, AppColors::primaryLite().name())
                                : QString());
        }
    };
    m_bindings += c->selectedLabel.subscribe(showLabel);
    showLabel(c->selectedLabel.value());

    Parts* parts = &p;
    // Going back without a value is how leaving unsaved is told: editOver() then gives nullopt.
    connect(back, &QPushButton::clicked, this, [] {
        if (auto* navigator = fw::Navigator::root())
            navigator->back();
    });
    connect(save, &QPushButton::clicked, this, [parts, c, floor, street, phone, instruction, phoneError] {
        // This only shows or hides the message. The entries go to saveAddress() either way, and
        // its answer decides whether anything was saved.
        phoneError->setVisible(phone->text().trimmed().isEmpty());
        const AddUpdateDeliveryInstructionsMobController::Entries typed{floor->text(), street->text(), phone->text(),
                                                                        instruction->text()};
        auto finished = parts->onFinished;
        // The coroutine gets what it needs as parameters, which are copied into its frame.
        // Captures would live in the lambda object, which may be gone once the first co_await
        // suspends. It does not touch the view, so the view may close while the save is still
        // running.
        fw::spawn(
            [](std::shared_ptr<AddUpdateDeliveryInstructionsMobController> controller,
               AddUpdateDeliveryInstructionsMobController::Entries entries,
               std::function<void(const ShippingAddress&)> done) -> QCoro::Task<void> {
                const bool saved = co_await controller->saveAddress(std::move(entries));
                if (!saved || !controller->savedAddress)
                    co_return;
                // A copy, because the dialog's callback runs later, when the controller's
                // savedAddress may have changed or gone.
                const ShippingAddress address = *controller->savedAddress;
                PopDialog::successDialog(
                    QStringLiteral("Record has been updated successfully"),
                    [address, done] {
                        // The shared address is set before the callback, so the opener already
                        // finds the new one there when it resumes.
                        OnlineOrderUtil::getInstance().onlineShippingAddress.set(address);
                        if (done)
                            done(address);
                    },
                    QStringLiteral("Continue"));
            }(c, typed, finished),
            QStringLiteral("storefront.delivery_details.save"));
    });
}

// Defined here because the header only declares Parts, and unique_ptr needs the complete type to
// delete it.
AddUpdateDeliveryInstructionsMobView::~AddUpdateDeliveryInstructionsMobView() = default;

QSize AddUpdateDeliveryInstructionsMobView::sizeHint() const
{
    return {480, 720};
}

QWidget* AddUpdateDeliveryInstructionsMobView::page(const fw::RouteContext& ctx)
{
    // The view is made without a parent, so the caller takes it over. The address is packed as a
    // ShippingAddress under "shippingAddress"; editOver() reads it back by the same key and type,
    // so they must change together.
    return new AddUpdateDeliveryInstructionsMobView(
        ctx.find<AddUpdateDeliveryInstructionsMobController>(), [](const ShippingAddress& address) {
            if (auto* navigator = fw::Navigator::root())
                navigator->back(std::any(fw::ArgMap{{QStringLiteral("shippingAddress"), std::any(address)}}));
        });
}

// The address is taken by value because a reference might not last until the coroutine resumes.
QCoro::Task<std::optional<ShippingAddress>> AddUpdateDeliveryInstructionsMobView::editOver(ShippingAddress address)
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return std::nullopt;
    auto editor = std::make_shared<AddUpdateDeliveryInstructionsMobController>(std::move(address));
    fw::PopupOptions options;
    options.name = Routes::MORVESSA_SFR_RESTAURANTS_ADD_UPDATE_DELIVERY_INSTRUCTIONS_MOB;
    // The binding has to run before the page is built, since page() looks its controller up in the
    // route's registry and must find this one, which already holds the address.
    options.bindings.push_back([editor](const fw::RouteContext& ctx) { ctx.registry().put(editor); });
    auto opened = navigator->openDialog<fw::ArgMap>(
        [](const fw::RouteContext& ctx) -> QWidget* { return AddUpdateDeliveryInstructionsMobView::page(ctx); },
        std::move(options));
    // Resumes when the dialog is closed, with or without a saved address.
    const fw::RouteOutcome<fw::ArgMap> outcome = co_await opened;
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return fw::argValue<ShippingAddress>(std::any(*outcome.value), QStringLiteral("shippingAddress"));
}
