/*
 * Builds a modal card with a title, a message and a row of buttons, and turns the button pressed
 * into the awaited result. NavigatorLocationPrompts::show() hands buildPrompt() to the root
 * navigator as the dialog's builder and then suspends. A click closes the dialog through its
 * handle with the button's text, which resumes show(). An empty string stands for a dialog that
 * ended with no choice.
 */
#include "app/shell/location/location_prompt_dialog.h"

#include "app/theme/app_colors.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/window_size.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace location_prompt_detail {

QWidget* buildPrompt(const fw::RouteContext& ctx, const LocationPromptTexts& texts)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("locationPrompt"));
    box->setAutoFillBackground(true);
    // 420 wide, but never wider than a phone's window leaves beside a margin on each side.
    const int window = fw::windowSize().width().value();
    // A 360 window gives 328 and a 1000 one gives 420; a reported width of 0 also takes 420.
    const int width = window > 0 ? std::clamp(window - 32, 240, 420) : 420;
    box->setFixedWidth(width);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    auto* title = new QLabel(texts.title, box);
    title->setObjectName(QStringLiteral("locationPromptTitle"));
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    layout->addWidget(title);
    auto* message = new QLabel(texts.message, box);
    message->setObjectName(QStringLiteral("locationPromptMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    // 48 is the left and right margin together, so at 420 the text is measured at 372.
    message->setMinimumHeight(message->heightForWidth(width - 48)); // a wrapped label asks too little height
    layout->addWidget(message);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const fw::DialogHandle handle = ctx.dialog();
    for (int i = 0; i < texts.buttons.size(); ++i) {
        const QString text = texts.buttons[i];
        auto* button = new QPushButton(text, box);
        button->setObjectName(QStringLiteral("locationPromptButton%1").arg(i));
        if (i == 0) {
            button->setDefault(true);
            button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;"
                                                 "padding:8px 18px;}")
                                      .arg(AppColors::primary().name()));
        }
        // The handle and text are captured by value, because a click comes long after this
        // function and its loop have ended.
        QObject::connect(button, &QPushButton::clicked, box, [handle, text] { handle.close(text); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    return box;
}

} // namespace location_prompt_detail

QCoro::Task<QString> NavigatorLocationPrompts::show(QWidget*, LocationPromptTexts texts)
{
    QPointer<fw::Navigator> navigator(fw::Navigator::root());
    // With no root navigator nothing is shown, and the caller gets the same empty answer as for a
    // dismissed prompt.
    if (!navigator)
        co_return QString();
    fw::PopupOptions options;
    options.name = QStringLiteral("/locationPrompt");
    auto opened = navigator->openDialog<QString>(
        [texts](const fw::RouteContext& ctx) -> QWidget* { return location_prompt_detail::buildPrompt(ctx, texts); },
        std::move(options));
    const fw::RouteOutcome<QString> outcome = co_await opened;
    co_return outcome.hasValue() ? *outcome.value : QString();
}
