/*
 * Hands each message to fw::toast with its kind and a title; info takes its title from the caller,
 * while the other three use a fixed word.
 */
#include "app/custom_widgets/toasts/snack_bar_helper.h"

#include "framework/feedback.h"

void SnackBarHelper::error(const QString& message)
{
    fw::toast(fw::ToastKind::Error, message, QStringLiteral("Error"));
}

void SnackBarHelper::success(const QString& message)
{
    fw::toast(fw::ToastKind::Success, message, QStringLiteral("Success"));
}

void SnackBarHelper::info(const QString& message, const QString& title)
{
    fw::toast(fw::ToastKind::Info, message, title);
}

void SnackBarHelper::warning(const QString& message)
{
    fw::toast(fw::ToastKind::Warning, message, QStringLiteral("Warning"));
}
