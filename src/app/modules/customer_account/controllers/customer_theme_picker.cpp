// The app theme picker of the customer's account and settings: a sheet at the foot of the screen
// with one row per theme.
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/customer_account/controllers/customer_account_mob_controller.h"
#include "app/theme/theme_tokens.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// An id that is neither theme is never in force: it equals neither constant, so the answer is
// false in both modes.
bool customerThemeInForce(const QString& id)
{
    return AppSettings::isDarkMode().value() ? id == customer_theme::kDark : id == customer_theme::kLight;
}

} // namespace

namespace customer_theme {

std::vector<DropDown> choices()
{
    return {DropDown(kLight, QStringLiteral("Light Mode")), DropDown(kDark, QStringLiteral("Dark Mode"))};
}

// True only when the theme was changed. changeTheme() is given no id, so an unknown id and the
// theme already in force must both be turned away before it: with dark on, kDark shows the message
// and returns false, while kLight goes through and returns true.
bool pick(const QString& id)
{
    if (id != kLight && id != kDark)
        return false;
    if (customerThemeInForce(id)) {
        SnackBarHelper::error(id == kLight ? QStringLiteral("Already light mode selected")
                                           : QStringLiteral("Already dark mode selected"));
        return false;
    }
    AppSettings::changeTheme();
    return true;
}

// The sheet's own result is dropped, because the tapped row's handler does the picking itself.
void showPicker()
{
    kit::SheetSetup<bool> setup;
    setup.title = QStringLiteral("Select an option");
    setup.names = QStringLiteral("themePickerSheet");
    setup.placement = kit::SheetPlacement::Bottom;
    setup.body = [](const fw::RouteContext& ctx, QWidget* parent) {
        auto* body = new QWidget(parent);
        auto* column = kit::flatLayout<QVBoxLayout>(body, theme::space::s);
        for (const DropDown& choice : choices()) {
            QPushButton* row = kit::listing_card::tappable(QStringLiteral("themeChoice_") + choice.id, body);
            row->setAccessibleName(choice.label);
            auto* inside = new QHBoxLayout(row);
            inside->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
            inside->addWidget(kit::listing_card::text(choice.label, theme::TextRole::BodyStrong, row), 1);
            inside->addWidget(kit::listing_card::text(QStringLiteral("\u2192"), theme::TextRole::Chevron, row));
            kit::listing_card::passClicks(row);
            // The sheet closes first: the theme's change rebuilds the whole window.
            QObject::connect(row, &QPushButton::clicked, row, [handle = ctx.dialog(), id = choice.id] {
                // Closing may free this row and its handler: keep what is needed first.
                const QString chosen = id;
                const fw::DialogHandle sheet = handle;
                // Asked before pick(), which changes the answer. With light on, a tap on the dark
                // row closes the sheet and then switches; a tap on the light row leaves the sheet
                // open and pick() only shows its message.
                if (!customerThemeInForce(chosen))
                    sheet.close(true);
                pick(chosen);
            });
            // With a fixed height policy the rows keep their own height, and the stretch below
            // them takes the rest.
            row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            column->addWidget(row);
        }
        column->addStretch(1);
        return body;
    };
    (void)kit::openSheet(std::move(setup));
}

} // namespace customer_theme
