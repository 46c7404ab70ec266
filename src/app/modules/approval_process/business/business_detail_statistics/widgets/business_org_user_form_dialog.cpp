#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_org_user_form_dialog.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/controls/choice_chips.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/controls/selection_controls.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/dialogs/modern_compact_dialog.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/visuals/look_fade.h"
#include "app/theme/material_icon.h"
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_detail_statistics_layout.h"
#include "app/modules/approval_process/business/business_orga_group_utils.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/layout/page_scroll_column.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "framework/feedback.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

namespace org_user_form {

struct State {
    OrgUserFormSetup setup;
    QStringList ticked;
    QString defaultId;
    OrgUserLoginMethod method = OrgUserLoginMethod::password;
};

// The Material "person_add" glyph of the create form's header tile.
constexpr char16_t kPersonAddGlyph = 0xe7fe;

// A kit field over a model of its own, which goes with the field (after it, so the field never
// outlives what it is bound to).
kit::TextInputField* kitField(kit::TextInputOptions options, const QString& value = {})
{
    auto* model = new fw::FormField(value);
    options.showLabel = false;
    options.isTopMarginRequired = false;
    // As compact as the form's other fields.
    options.inputFieldStyle = QStringLiteral("outlined");
    options.contentPadding = QMarginsF(10, 4, 6, 4);
    auto* f = new kit::TextInputField(*model, std::move(options));
    QObject::connect(f, &QObject::destroyed, [model] { delete model; });
    // The form's column is squeezed to fit the dialog; the field keeps the height it needs.
    f->ensurePolished();
    f->setMinimumHeight(std::max(40, f->sizeHint().height()));
    return f;
}

// A masked field with the kit's show/hide eye.
kit::TextInputField* secretField(const QString& name, const QString& hint, int maxLength = 0)
{
    kit::TextInputOptions o;
    o.name = name;
    o.hintText = hint;
    o.isPassword = true;
    o.requiredPasswordIcon = true;
    o.maxLength = maxLength;
    return kitField(std::move(o));
}

// A text field with `glyph` in front of it.
kit::TextInputField* iconField(const QString& name, const QString& hint, const QString& value, MaterialIcon glyph)
{
    kit::TextInputOptions o;
    o.name = name;
    o.hintText = hint;
    o.prefixIcon = [glyph](QWidget* parent) -> QWidget* {
        auto* icon = new QLabel(parent);
        icon->setFixedSize(18, 18);
        icon->setPixmap(materialicons::pixmap(glyph, 18, bds::mutedText(), parent->devicePixelRatioF()));
        return icon;
    };
    return kitField(std::move(o), value);
}

// The field under its label, and under the field the line that says what is wrong with it
// (hidden while nothing is), named after the field.
QWidget* labelled(const QString& label, QWidget* input, const QString& errorName)
{
    auto* box = new QWidget;
    auto* column = kit::flatLayout<QVBoxLayout>(box, 4);
    column->addWidget(bds::text(label, 12, QFont::Medium, bds::mutedText()));
    column->addWidget(input);
    QLabel* error = bds::text(QString(), 12, QFont::Medium, appTheme().scheme.error, 2);
    error->setObjectName(errorName);
    error->hide();
    column->addWidget(error);
    return box;
}

// A section's title with the line under it that says what the section decides.
QWidget* sectionLabel(const QString& title, const QString& subtitle, QLabel** subtitleLabel = nullptr)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(1);
    column->addWidget(bds::text(title, 13, QFont::DemiBold, bds::mainText()));
    QLabel* sub = bds::text(subtitle, 11, QFont::Normal, bds::mutedText(), 2);
    column->addWidget(sub);
    if (subtitleLabel)
        *subtitleLabel = sub;
    return box;
}

// A location the user may sign in at: its head-office or branch tile, its name with the type
// badge, its place, and at the right the mark that says whether it is ticked. A tap anywhere on
// the card flips it.
QPushButton* locationCard(const Business& b)
{
    const QColor primary = AppColors::primary();
    const bool head = b.isHeadOffice();
    auto* card = new QPushButton;
    card->setObjectName(QStringLiteral("orgUserDialogLocation:") + b.id);
    card->setCheckable(true);
    card->setCursor(Qt::PointingHandCursor);
    card->setAccessibleName(b.name);
    kit::tickCardLook(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    QWidget* tile = bds::iconBadge(primary, static_cast<char16_t>(head ? MaterialIcon::business : MaterialIcon::storefront), 18, 36);
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(tile);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    QLabel* name = bds::text(b.name, 13, QFont::DemiBold, bds::mainText());
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(name, 1);
    const QColor typeColour = head ? AppColors::successStatic() : primary;
    QLabel* type = kit::listing_card::pill(BusinessOrgaGroupUtils::officeTypeLabel(b), colourAtOpacity(typeColour, 0.12), typeColour, nullptr);
    type->setObjectName(QStringLiteral("orgUserDialogLocationType:") + b.id);
    type->setTextFormat(Qt::PlainText);
    type->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(type, 0, Qt::AlignVCenter);
    texts->addLayout(top);
    QLabel* place = bds::text(BusinessOrgaGroupUtils::locationLabel(b), 11, QFont::Normal, bds::mutedText());
    place->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(place);
    row->addLayout(texts, 1);
    auto* mark = new QLabel;
    mark->setObjectName(QStringLiteral("orgUserDialogLocationMark:") + b.id);
    mark->setFixedSize(22, 22);
    mark->setAlignment(Qt::AlignCenter);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark, 0, Qt::AlignVCenter);
    card->setMinimumHeight(row->sizeHint().height());
    // The tint and the border pass to the new look over 180 ms: the look is taken as the press
    // begins, before the button flips its own state.
    QObject::connect(card, &QPushButton::pressed, card, [card] { kit::fadeLookChange(card, fw::Millis(180)); });
    return card;
}

// The mark of a card as ticked (a white tick on the primary colour) or not (an empty ring).
void showTicked(QPushButton* card, bool ticked)
{
    const QSignalBlocker quiet(card);
    card->setChecked(ticked);
    auto* mark = card->findChild<QLabel*>(QStringLiteral("orgUserDialogLocationMark:") + card->objectName().section(QLatin1Char(':'), 1));
    if (!mark)
        return;
    mark->setText(ticked ? QStringLiteral("\u2713") : QString());
    kit::tickMarkLook(mark, ticked);
}

QWidget* content(const fw::RouteContext& ctx, std::shared_ptr<State> state)
{
    const bool editing = state->setup.existing.has_value();
    const User existing = state->setup.existing.value_or(User::empty());
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("BusinessOrgUserFormDialog"));
    auto* outer = kit::flatLayout<QVBoxLayout>(body, 10);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    QWidget* headerTile = bds::iconBadge(AppColors::primary(), editing ? static_cast<char16_t>(MaterialIcon::edit) : kPersonAddGlyph, 20, 40);
    headerTile->setObjectName(QStringLiteral("orgUserDialogHeaderIcon"));
    header->addWidget(headerTile, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(bds::text(editing ? fw::text("Update business user") : fw::text("Create business user"), 17, QFont::Bold, bds::mainText()));
    titles->addWidget(bds::text(editing ? fw::text("Manage login locations and default branch")
                                        : fw::text("Add a team member with location-based login access"),
                                12, QFont::Normal, bds::mutedText(), 2));
    header->addLayout(titles, 1);
    QToolButton* closeButton = kit::iconToolButton(MaterialIcon::close, 18, bds::mutedText(), QStringLiteral("orgUserDialogClose"),
                                                   fw::text("Close"), [handle = ctx.dialog()] { handle.close(); });
    kitlooks::bareIconButton(closeButton);
    closeButton->setFixedSize(28, 28);
    header->addWidget(closeButton, 0, Qt::AlignTop);
    outer->addLayout(header);
    // Between the header and the footer the form scrolls; both stay in view.
    const kit::PageScrollColumn scroll = kit::pageScrollColumn(QStringLiteral("orgUserDialogScroll"), body->palette(), QMargins(0, 0, 4, 0), 10, true);
    scroll.content->setAutoFillBackground(false);
    scroll.area->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll.area, 1);
    QVBoxLayout* column = scroll.column;
    kit::TextInputField* nameField = iconField(QStringLiteral("orgUserDialogName"), fw::text("Enter user name"), existing.name, MaterialIcon::person);
    QLineEdit* name = nameField->input();
    kit::TextInputField* userIdField =
        iconField(QStringLiteral("orgUserDialogUserId"), QStringLiteral("e.g. sara.k or emp001"), existing.userId, MaterialIcon::badge);
    QLineEdit* userId = userIdField->input();
    kit::TextInputField* passwordField = secretField(QStringLiteral("orgUserDialogPassword"),
                                                     editing ? fw::text("Leave blank to keep current") : fw::text("Enter password"));
    QLineEdit* password = passwordField->input();
    kit::TextInputField* pinField =
        secretField(QStringLiteral("orgUserDialogPin"), editing ? fw::text("Leave blank to keep current") : fw::text("Enter 6-digit PIN"), 6);
    QLineEdit* pin = pinField->input();
    // Number fields: digits and the point only.
    const auto numbersOnly = [](QLineEdit* e) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), e));
    };
    numbersOnly(pin);
    // The phone is typed after the country's dial code, which the field shows in front of it.
    kit::TextInputOptions phoneOptions;
    phoneOptions.name = QStringLiteral("orgUserDialogPhone");
    phoneOptions.hintText = PhoneNumberUtils::getPlaceholder();
    phoneOptions.prefixText = PhoneNumberUtils::phoneCodeText();
    phoneOptions.prefixCode = PhoneNumberUtils::getDialCode();
    phoneOptions.maxLength = PhoneNumberUtils::getPhoneNumberLength();
    kit::TextInputField* phoneField = kitField(std::move(phoneOptions), PhoneNumberUtils::stripDialCode(existing.phoneNo));
    QLineEdit* phone = phoneField->input();
    numbersOnly(phone);
    column->addWidget(sectionLabel(fw::text("User details"), editing ? fw::text("Update profile and login access")
                                                                     : fw::text("Create a team user with SUPER_ADMIN access")));
    column->addWidget(labelled(fw::text("Full name"), nameField, QStringLiteral("orgUserDialogError_name")));
    column->addWidget(labelled(fw::text("User ID"), userIdField, QStringLiteral("orgUserDialogError_userId")));
    // How the user signs in: the chosen way's fields are shown and checked, the others ignored.
    auto* methods = new QWidget;
    auto* methodRow = kit::flatLayout<QHBoxLayout>(methods, 8);
    auto* group = new QButtonGroup(methods);
    const std::pair<const char*, OrgUserLoginMethod> choices[] = {
        {"Password", OrgUserLoginMethod::password}, {"PIN", OrgUserLoginMethod::pin}, {"Both", OrgUserLoginMethod::both}};
    QWidget* passwordBox = labelled(editing ? fw::text("New password (optional)") : fw::text("Password"), passwordField,
                                    QStringLiteral("orgUserDialogError_password"));
    QWidget* pinBox = labelled(editing ? fw::text("New PIN (optional)") : fw::text("Pin Code"), pinField, QStringLiteral("orgUserDialogError_pin"));
    const auto showFields = [state, passwordBox, pinBox] {
        passwordBox->setVisible(state->method != OrgUserLoginMethod::pin);
        pinBox->setVisible(state->method != OrgUserLoginMethod::password);
    };
    // Each chip is drawn as chosen or not from the group's checked button.
    const auto markChosen = [group] {
        for (QAbstractButton* chip : group->buttons())
            kitlooks::filterChip(chip, chip->isChecked(), 0.08);
    };
    for (const auto& [label, method] : choices) {
        auto* chip = new QPushButton(fw::text(label));
        chip->setObjectName(QStringLiteral("orgUserDialogMethod_") + QString::fromLatin1(label));
        chip->setCheckable(true);
        chip->setChecked(method == state->method);
        chip->setCursor(Qt::PointingHandCursor);
        group->addButton(chip);
        methodRow->addWidget(chip, 1);
        // A copy: a structured binding cannot be captured under C++20's rules on every compiler.
        const OrgUserLoginMethod chosen = method;
        QObject::connect(chip, &QPushButton::clicked, chip, [state, chosen, showFields, markChosen] {
            state->method = chosen;
            showFields();
            markChosen();
        });
    }
    markChosen();
    column->addWidget(methods);
    column->addWidget(passwordBox);
    column->addWidget(pinBox);
    showFields();
    column->addWidget(labelled(TranslationKeys::textLabelPhone() + QStringLiteral(" (optional)"), phoneField,
                               QStringLiteral("orgUserDialogError_phone")));

    QLabel* allowedCount = nullptr;
    auto* allowedHead = new QHBoxLayout;
    allowedHead->addWidget(sectionLabel(fw::text("Allowed login locations"), QString(), &allowedCount), 1);
    allowedCount->setObjectName(QStringLiteral("orgUserDialogAllowedCount"));
    // The number ticked, in a small pill tinted with the primary colour.
    QLabel* countBadge = kit::listing_card::pill(QString(), colourAtOpacity(AppColors::primary(), 0.12), AppColors::primary(), nullptr);
    countBadge->setObjectName(QStringLiteral("orgUserDialogCountBadge"));
    countBadge->setTextFormat(Qt::PlainText);
    countBadge->setAlignment(Qt::AlignCenter);
    countBadge->setMinimumWidth(28);
    countBadge->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    allowedHead->addWidget(countBadge, 0, Qt::AlignVCenter);
    column->addLayout(allowedHead);
    // One chip per ticked location, in the offered order; the chosen one is filled.
    auto* defaults = new QWidget;
    defaults->setObjectName(QStringLiteral("orgUserDialogDefaults"));
    auto* defaultsRow = new kitcards::FlowLayout(8, 8, defaults);
    defaultsRow->setContentsMargins(0, 0, 0, 0);
    auto refreshDefaults = std::make_shared<std::function<void()>>();
    const std::weak_ptr<std::function<void()>> redrawDefaults = refreshDefaults;
    *refreshDefaults = [state, defaults, defaultsRow, allowedCount, countBadge, redrawDefaults] {
        allowedCount->setText(fw::text("Select branches this user can access (") + QString::number(state->ticked.size()) + QLatin1Char('/') +
                              QString::number(state->setup.locations.size()) + QLatin1Char(')'));
        countBadge->setText(QString::number(state->ticked.size()));
        // The chips pass to their new looks over 180 ms.
        kit::fadeLookChange(defaults, fw::Millis(180));
        while (QLayoutItem* item = defaultsRow->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        std::vector<const Business*> candidates;
        for (const Business& b : state->setup.locations)
            if (state->ticked.contains(b.id))
                candidates.push_back(&b);
        if (!candidates.empty()
            && std::none_of(candidates.begin(), candidates.end(), [&](const Business* b) { return b->id == state->defaultId; }))
            state->defaultId = candidates.front()->id;
        if (candidates.empty()) {
            QLabel* hint = bds::text(fw::text("Select at least one allowed location above"), 12, QFont::Normal, bds::mutedText(), 2);
            hint->setObjectName(QStringLiteral("orgUserDialogDefaultHint"));
            defaultsRow->addWidget(hint);
            return;
        }
        const std::weak_ptr<std::function<void()>> again = redrawDefaults;
        for (const Business* b : candidates) {
            const bool chosen = b->id == state->defaultId;
            QPushButton* chip = kit::choiceChip((chosen ? QStringLiteral("\u2605 ") : QStringLiteral("\u2606 ")) + b->name, chosen,
                                                QStringLiteral("orgUserDialogDefault:") + b->id, defaults);
            QObject::connect(chip, &QPushButton::clicked, defaults, [state, id = b->id, again] {
                state->defaultId = id;
                if (auto redraw = again.lock())
                    QTimer::singleShot(0, [redraw] { (*redraw)(); });
            });
            defaultsRow->addWidget(chip);
        }
    };
    for (const Business& b : state->setup.locations) {
        QPushButton* card = locationCard(b);
        showTicked(card, state->ticked.contains(b.id));
        column->addWidget(card);
        QObject::connect(card, &QPushButton::clicked, card, [state, card, id = b.id, refreshDefaults](bool on) {
            orgUserFormToggle(state->ticked, state->defaultId, id, on);
            // The last location cannot be unticked: the card stays as it was.
            showTicked(card, state->ticked.contains(id));
            (*refreshDefaults)();
        });
    }
    column->addWidget(sectionLabel(fw::text("Default location"), fw::text("Opens on login from allowed locations only")));
    column->addWidget(defaults);
    (*refreshDefaults)();
    const auto submit = [state, editing, existing, name, userId, password, pin, phone, body, handle = ctx.dialog()] {
        OrgUserFormInput in;
        in.editing = editing;
        in.existingUserId = existing.userId;
        in.name = name->text();
        in.userId = userId->text();
        in.password = password->text();
        in.pin = pin->text();
        in.phone = phone->text();
        in.method = state->method;
        in.ticked = state->ticked;
        in.defaultId = state->defaultId;
        const OrgUserFormCheck check = checkOrgUserForm(in);
        // Each field shows its own error under it; the others are cleared.
        for (const char* field : {"name", "userId", "password", "pin", "phone"}) {
            QLabel* error = body->findChild<QLabel*>(QStringLiteral("orgUserDialogError_") + QLatin1String(field));
            if (!error)
                continue;
            const bool failed = !check.result && check.field == QLatin1String(field);
            error->setText(failed ? check.error : QString());
            error->setVisible(failed);
        }
        if (!check.result) {
            // A failure of no field (no location ticked) is said as a toast, and so is a number
            // the phone formatter cannot make sense of, besides the field's own error.
            if (check.field.isEmpty())
                fw::toastError(check.error);
            else if (check.field == QLatin1String("phone"))
                fw::toastError(TranslationKeys::textInvalidPhoneNumberEntered());
            return;
        }
        handle.close(*check.result);
    };
    column->addStretch(1);
    outer->addWidget(ModernCompactDialog::actionRow(fw::text("Cancel"), editing ? fw::text("Save changes") : fw::text("Create user"),
                                                     [handle = ctx.dialog()] { handle.close(); }, submit));
    return body;
}

} // namespace org_user_form

QCoro::Task<std::optional<OrgUserFormResult>> BusinessOrgUserFormDialog::show(OrgUserFormSetup setup)
{
    auto state = std::make_shared<org_user_form::State>();
    state->setup = std::move(setup);
    std::tie(state->ticked, state->defaultId) = orgUserFormStart(state->setup);
    // Over the whole window, a primary strip along its top; it comes in over 200 ms growing from
    // 96 %, a tap beside it closes it without a result, and it is at most 560 wide and 90 % of
    // the window high (the form scrolls between its header and footer past that).
    PopDialogShape shape;
    shape.maxCardWidth = 560;
    shape.widthShare = 0.35;
    shape.maxHeightShare = 0.9;
    shape.barrierOpacity = 0.45;
    auto handle = PopDialog::showBaseDialog(
        true, [state](const fw::RouteContext& ctx) -> QWidget* { return org_user_form::content(ctx, state); },
        PopDialogVariant::Confirmation, QStringLiteral("/orgUserForm"), PopDialogMotion{fw::Millis(200), 0.96, true}, shape);
    auto outcome = co_await handle.outcome<OrgUserFormResult>();
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return outcome.value;
}
