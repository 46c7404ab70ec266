/*
 * Builds the deletion screen once, in the constructor, as a single column inside a scroll area. A
 * theme change does not rebuild it: applyTheme recolours the background, and the texts get their
 * style through functions they can call again. "Continue" starts the controller's coroutine, which
 * carries the request from there.
 */
#include "app/modules/delete_user_account/shared/views/delete_user_account_view.h"

#include "app/custom_widgets/layout/column_scroll_area.h"
#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/delete_user_account/shared/controllers/delete_user_account_controller.h"
#include "app/modules/delete_user_account/shared/widgets/deletion_smilies_picture.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "app/theme/theme_state.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace delete_user_account_view_detail {

// Starts from the shared style at each call, so a caller that asks again after a theme change gets
// the current one. Only the size is replaced, by 30 put through the scaler.
TextStyle titleStyle()
{
    TextStyle style = CustomFontStyle::instance().s30w700P2;
    style.size = customSizeScaler(30);
    return style;
}

TextStyle descriptionStyle()
{
    TextStyle style = CustomFontStyle::instance().s20w600P2;
    // Replaces the shared style's own weight, on this copy only.
    style.weight = 500;
    style.size = customSizeScaler(20);
    return style;
}

} // namespace delete_user_account_view_detail

DeleteUserAccountView::DeleteUserAccountView(std::shared_ptr<DeleteUserAccountController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("deleteUserAccountView"), parent)
{
    using namespace delete_user_account_view_detail;
    // Without this a plain child widget does not paint its Window colour, and the palette set in
    // applyTheme would not show.
    setAutoFillBackground(true);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);

    auto* scroll = kit::columnScrollArea(QStringLiteral("deleteAccountScroll"), this);
    auto* column = new QWidget(scroll);
    // Leaves the column unpainted, so it does not cover the page colour with a background of its
    // own.
    column->setAutoFillBackground(false);
    auto* items = new QVBoxLayout(column);
    const int side = int(customSizeScaler(15));
    const int gap = int(customSizeScaler(30));
    items->setContentsMargins(side, 0, side, gap);
    // No automatic spacing: the gaps between the items come only from the explicit addSpacing
    // calls.
    items->setSpacing(0);
    items->addSpacing(int(customSizeScaler(50)));
    items->addWidget(new DeletionSmiliesPicture(column), 0, Qt::AlignLeft);
    items->addSpacing(gap);

    // The title, then the description: each a text that follows the theme, a gap below it.
    const auto addText = [&](const QString& text, std::function<TextStyle()> style, const QString& name) {
        CustomTextOptions options;
        // The function itself is handed over, not its result, so the style is not frozen at the
        // theme in force now.
        options.liveStyle = std::move(style);
        auto* label = new CustomText(text, options, column);
        label->setObjectName(name);
        items->addWidget(label);
        items->addSpacing(gap);
    };
    addText(TranslationKeys::textAccountDeletionTitle(), titleStyle, QStringLiteral("deleteAccountTitle"));
    addText(TranslationKeys::textAccountDeletionDescription(), descriptionStyle, QStringLiteral("deleteAccountDescription"));

    // "Continue" in the left half; the right half stays empty.
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    CustomButtonOptions buttonOptions;
    buttonOptions.buttonHeight = int(customSizeScaler(48));
    // Read from the member, as the parameter was moved into the base class. The button's callback
    // then holds its own reference to the controller.
    auto c = m_controller;
    auto* continueButton = new CustomButtonNew(
        TranslationKeys::textContinue(),
        [c] { fw::spawnHeld(c, &DeleteUserAccountController::confirmAccountDelete, QStringLiteral("account.delete")); },
        buttonOptions, column);
    continueButton->setObjectName(QStringLiteral("deleteAccountContinueButton"));
    row->addWidget(continueButton, 1);
    // Equal stretch factors and no spacing divide the row into two equal halves.
    row->addStretch(1);
    items->addLayout(row);
    // Absorbs the spare height when the window is taller than the content.
    items->addStretch(1);
    scroll->setWidget(column);
    page->addWidget(scroll);

    // The direct call after subscribing sets the first colour without relying on the subscription
    // to report the current value.
    m_bindings += ThemeState::instance().isDark().subscribe([this](bool) { applyTheme(); });
    applyTheme();
}

DeleteUserAccountView::~DeleteUserAccountView() = default;

QWidget* DeleteUserAccountView::page(const fw::RouteContext& ctx)
{
    return new DeleteUserAccountView(ctx.find<DeleteUserAccountController>());
}

void DeleteUserAccountView::applyTheme()
{
    // Starts from the widget's present palette, so that only the Window role changes.
    QPalette page = palette();
    page.setColor(QPalette::Window, AppColors::instance().pageBackground);
    setPalette(page);
}
