#include "app/modules/settings/shared/views/pin_code_screen_view.h"

#include "app/shell/theme/custom_font_style.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/pin_field.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/settings/shared/controllers/pin_code_controller_base.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "app/shell/theme/theme_state.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace pin_code_screen_detail {

TextStyle instructionStyle()
{
    TextStyle style = CustomFontStyle::instance().s14w400P10;
    style.size = customSizeScaler(15);
    return style;
}

TextStyle labelStyle()
{
    TextStyle style = CustomFontStyle::instance().s14w600P2;
    style.size = customSizeScaler(14);
    return style;
}

} // namespace pin_code_screen_detail

PinCodeScreenView::PinCodeScreenView(std::shared_ptr<PinCodeControllerBase> controller, PinCodeScreenTexts texts,
                                     std::vector<PinCodeFieldRow> rows, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    using namespace pin_code_screen_detail;
    setObjectName(texts.objectName);
    setAutoFillBackground(true);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto c = m_controller;
    // Going back closes the screen with an empty map, of the same type as the saved result.
    auto* appBar = new CustomAppBarCustom(
        [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("pin.back"), std::any(fw::ArgMap{})); },
        texts.title, {}, this);
    appBar->setObjectName(QStringLiteral("pinCodeAppBar"));
    if (appBar->backButton())
        appBar->backButton()->setObjectName(QStringLiteral("pinCodeBackButton"));
    page->addWidget(appBar);

    // The body scrolls when the window is too low for it.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pinCodeScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* centre = new QHBoxLayout(body);
    const int margin = int(customSizeScaler(15));
    centre->setContentsMargins(margin, int(customSizeScaler(30)), margin, int(customSizeScaler(20)));
    auto* column = new QWidget(body);
    column->setObjectName(QStringLiteral("pinCodeColumn"));
    column->setMaximumWidth(int(customSizeScaler(360)));
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    centre->addStretch(1);
    centre->addWidget(column, 100, Qt::AlignTop);
    centre->addStretch(1);
    auto* items = new QVBoxLayout(column);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(0);

    CustomTextOptions instructionOptions;
    instructionOptions.liveStyle = instructionStyle;
    instructionOptions.textAlign = Qt::AlignHCenter;
    auto* instruction = new CustomText(texts.instruction, instructionOptions, column);
    instruction->setObjectName(QStringLiteral("pinCodeInstruction"));
    items->addWidget(instruction);
    items->addSpacing(int(customSizeScaler(24)));

    for (size_t i = 0; i < rows.size(); ++i) {
        const PinCodeFieldRow& row = rows[i];
        CustomTextOptions labelOptions;
        labelOptions.liveStyle = labelStyle;
        auto* label = new CustomText(row.label, labelOptions, column);
        label->setObjectName(row.name + QStringLiteral("Label"));
        items->addWidget(label);
        kit::PinFieldOptions options;
        options.name = row.name;
        options.obscureText = true;
        // Enter in the last field saves, as the button does.
        if (i + 1 == rows.size())
            options.onSubmitted = [this](const QString&) { save(); };
        auto* field = new kit::AppMaterialPinField(*row.field, options, column);
        items->addWidget(field);
        items->addSpacing(int(customSizeScaler(10)));
    }
    items->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    // The footer: "Save", always enabled, busy while the controller checks or saves.
    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("pinCodeFooter"));
    m_footer->setAutoFillBackground(true);
    auto* footerRow = new QHBoxLayout(m_footer);
    footerRow->setContentsMargins(margin, int(customSizeScaler(12)), margin, int(customSizeScaler(16)));
    CustomButtonOptions buttonOptions;
    buttonOptions.isLoading = m_busy;
    buttonOptions.buttonHeight = int(customSizeScaler(48));
    auto* saveButton = new CustomButtonNew(
        QStringLiteral("Save"), [this] { save(); }, buttonOptions, m_footer);
    saveButton->setObjectName(QStringLiteral("pinCodeSaveButton"));
    saveButton->setMaximumWidth(int(customSizeScaler(360)));
    footerRow->addStretch(1);
    footerRow->addWidget(saveButton, 100);
    footerRow->addStretch(1);
    page->addWidget(m_footer);

    m_bindings += m_controller->isSaving.subscribe([busy = m_busy](const bool& saving) { busy->set(saving); });
    m_busy->set(m_controller->isSaving.value());
    m_bindings += ThemeState::instance().isDark().subscribe([this](bool) { applyTheme(); });
    applyTheme();
}

PinCodeScreenView::~PinCodeScreenView() = default;

void PinCodeScreenView::save()
{
    // A screen closed meanwhile ends the run quietly (the controller's life token).
    fw::spawnHeld(m_controller, &PinCodeControllerBase::validatePinAndNavigate, QStringLiteral("pin.save"));
}

void PinCodeScreenView::applyTheme()
{
    const AppColors& colors = AppColors::instance();
    QPalette page = palette();
    page.setColor(QPalette::Window, colors.pageBackground);
    setPalette(page);
    QPalette footer = m_footer->palette();
    footer.setColor(QPalette::Window, colors.cardSurface);
    m_footer->setPalette(footer);
}
