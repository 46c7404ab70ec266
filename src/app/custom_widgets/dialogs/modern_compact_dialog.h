// ModernCompactDialog: a small kit for card-style dialogs that carry their own controls (the
// prompt for a reason, a blocking notice). show() opens the caller's content as a modal dialog
// on the root navigator with the dimmed barrier; neither a tap on the barrier nor Escape closes
// it, only the content's own buttons (through ctx.dialog()). The parts: the card, a hero header,
// a tinted message box and full-width buttons; and a title bar with a close control, for the
// storefront's too-far notice that asks for one.
//
//   ModernCompactDialog::show([](const fw::RouteContext& ctx) -> QWidget* {
//       return ModernCompactDialog::card({
//           ModernCompactDialog::hero(icon, tint, iconColor, subtitle, title),
//           ModernCompactDialog::messageBox(text),
//           ModernCompactDialog::actionRow(tr("Cancel"), tr("Save"),
//               [h = ctx.dialog()] { h.close(); }, [h = ctx.dialog()] { h.close(true); }),
//       });
//   });
#pragma once

#include "app/theme/material_icon.h"
#include "framework/routes.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

class CustomButtonNew;

class ModernCompactDialog {
public:
    static constexpr qreal kButtonRadius = 10;

    // `maxWidth` is a design length (scaled like the rest); the dialog keeps 22 from the
    // window's sides and 28 from its top and bottom.
    static fw::DialogHandle show(fw::PageFactory content, qreal maxWidth = 420);

    static QWidget* card(std::initializer_list<QWidget*> children);
    static QWidget* hero(MaterialIcon icon, const QColor& tint, const QColor& iconColor, const QString& subtitle,
                         const QString& title);
    static QWidget* messageBox(const QString& text);
    // A title bar: the title on the left and, on the right, a close control that runs `onClose`
    // (named "compactClose").
    static QWidget* titleBar(const QString& title, std::function<void()> onClose);
    static CustomButtonNew* primaryButton(const QString& label, std::function<void()> onTap,
                                          std::optional<MaterialIcon> icon = std::nullopt);
    // The outlined button, inside a holder that makes it again when the theme changes (the
    // button itself is named "compactSecondaryButton").
    static QWidget* secondaryButton(const QString& label, std::function<void()> onTap);
    static QWidget* actionRow(const QString& secondaryLabel, const QString& primaryLabel, std::function<void()> onSecondary,
                              std::function<void()> onPrimary);
};

// The width the compact dialog's content gets in a window: the window less 22 on each side,
// at most `maxWidth` (scaled), never below zero.
qreal compactDialogWidth(qreal windowWidth, qreal maxWidth);
