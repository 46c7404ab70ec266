// The customer's profile (name, phone number, e-mail address) and the two sign-in style pages that
// add a phone number: the number with "Send OTP", then the six-digit code with its countdown,
// "RESEND" and "Verify".
#pragma once

#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

namespace customer_phone_views {
QWidget* profilePage(const fw::RouteContext& ctx);
QWidget* addPhonePage(const fw::RouteContext& ctx);
QWidget* verificationPage(const fw::RouteContext& ctx);
} // namespace customer_phone_views

namespace customer_account_views {
QWidget* accountPage(const fw::RouteContext& ctx);
QWidget* settingsPage(const fw::RouteContext& ctx);
QWidget* imageViewerPage(const fw::RouteContext& ctx);
} // namespace customer_account_views
