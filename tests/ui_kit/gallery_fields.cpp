#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/fields/custom_input_field.h"
#include "app/custom_widgets/fields/pin_field.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/material_icon.h"
#include "framework/form_field.h"
#include "ui_kit/gallery/gallery.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QHoverEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

KIT_GALLERY_SECTION(text, "Text")
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addWidget(new CustomText(QStringLiteral("  Order #1042 ready for pickup"), {}, box));
    column->addWidget(new CustomText(QStringLiteral("Total"), {.fontWeight = 700}, box));
    TextStyle big;
    big.size = 20;
    big.weight = 600;
    big.color = QColor::fromRgb(0xFF5722);
    column->addWidget(new CustomText(QStringLiteral("Styled title"), {.style = big}, box));
    const QString longText =
        QStringLiteral("Chicken karahi with extra green chillies, two garlic naans, a large raita and a bottle of mineral water "
                       "for table twelve, served together please");
    auto addLimited = [&](std::optional<TextOverflow> overflow) {
        auto* text = new CustomText(longText, {.maxLines = 1, .overflow = overflow}, box);
        text->setFixedWidth(360);
        column->addWidget(text);
    };
    addLimited(std::nullopt); // clipped
    addLimited(TextOverflow::Ellipsis);
    addLimited(TextOverflow::Fade);
    auto* wrapped = new CustomText(longText, {}, box);
    wrapped->setFixedWidth(360);
    column->addWidget(wrapped);
    auto* hovered =
        new CustomText(QStringLiteral("View receipt"), {.onTap = [] {}, .enableHover = true, .showHoverUnderline = true}, box);
    column->addWidget(hovered, 0, Qt::AlignLeft);
    // The underline as the pointer rests on it (the hover wrapper around the text takes the pointer).
    QHoverEvent enter(QEvent::HoverEnter, QPointF(2, 2), QPointF(2, 2), QPointF(-1, -1));
    QCoreApplication::sendEvent(hovered->hoverWrapper(), &enter);
    return box;
}

KIT_GALLERY_SECTION(fields, "Fields")
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(24);
    auto field = [box](const QString& text = {}, bool required = true) -> fw::FormField& {
        auto& made = kitgallery::keep<fw::FormField>(box, text);
        made.setRequired(required);
        return made;
    };
    grid->addWidget(new kit::TextInputField(field("Ana Lima"), {.name = "outlined", .labelText = "Full name"}, box), 0, 0);
    grid->addWidget(new kit::TextInputField(field(), {.name = "filled", .labelText = "Email", .inputFieldStyle = "filled"}, box),
                    0, 1);
    grid->addWidget(new kit::TextInputField(field("ana@example.com"),
                                            {.name = "filledValue", .labelText = "Email", .inputFieldStyle = "filled"}, box),
                    0, 2);
    grid->addWidget(
        new kit::TextInputField(field(), {.name = "box", .labelText = "City", .inputFieldStyle = "box", .radius = 12}, box), 1,
        0);
    grid->addWidget(new kit::TextInputField(field("Leave at the door"),
                                            {.name = "underline", .labelText = "Notes", .inputFieldStyle = "underline"}, box),
                    1, 1);
    grid->addWidget(
        new kit::TextInputField(field("hunter22"),
                                {.name = "pw", .labelText = "Password", .isPassword = true, .requiredPasswordIcon = true}, box),
        1, 2);
    grid->addWidget(new kit::TextInputField(field(), {.name = "amount", .labelText = "Amount", .prefixText = "PKR"}, box), 2, 0);
    grid->addWidget(new kit::TextInputField(field("1250"), {.name = "paid", .labelText = "Paid", .prefixText = "PKR"}, box), 2,
                    1);
    grid->addWidget(
        new kit::TextInputField(field(), {.name = "phone", .labelText = "Phone number", .isCountryPicker = true}, box), 2, 2);
    grid->addWidget(new kit::TextInputField(field(), {.name = "cityPick", .labelText = "Select city", .isDropDown = true}, box),
                    3, 0);
    grid->addWidget(new kit::TextInputField(field(),
                                            {.name = "search",
                                             .labelText = "Search",
                                             .showLabel = false,
                                             .prefixIcon = [](QWidget* parent) -> QWidget* {
                                                 auto* icon = new QLabel(QString(QChar(char16_t(0xE8B6))), parent);
                                                 icon->setFont(materialicons::font(20));
                                                 return icon;
                                             }},
                                            box),
                    3, 1);
    grid->addWidget(new kit::TextInputField(field("Ring twice.\nSecond floor."),
                                            {.name = "address", .labelText = "Delivery note", .maxLines = 3, .minLines = 2}, box),
                    3, 2);
    auto* inError = new kit::TextInputField(field(), {.name = "error", .labelText = "Customer name"}, box);
    grid->addWidget(inError, 4, 0);
    auto* filledError =
        new kit::TextInputField(field(), {.name = "filledError", .labelText = "Table", .inputFieldStyle = "filled"}, box);
    grid->addWidget(filledError, 4, 1);
    auto& off = field("Read only value");
    off.enabled.set(false);
    grid->addWidget(new kit::TextInputField(off, {.name = "disabled", .labelText = "Disabled"}, box), 4, 2);
    inError->validate();
    filledError->validate();
    return box;
}

KIT_GALLERY_SECTION(pin, "PIN")
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    auto& empty = kitgallery::keep<fw::FormField>(box);
    auto& partly = kitgallery::keep<fw::FormField>(box, QStringLiteral("482"));
    auto& full = kitgallery::keep<fw::FormField>(box, QStringLiteral("482913"));
    column->addWidget(new kit::AppMaterialPinField(empty, {.name = "pinEmpty"}, box));
    auto* typing = new kit::AppMaterialPinField(partly, {.name = "pinTyping"}, box);
    column->addWidget(typing);
    column->addWidget(new kit::AppMaterialPinField(full, {.name = "pinFull"}, box));
    typing->input()->setFocus();
    return box;
}
