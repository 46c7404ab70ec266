#pragma once

struct Feature;

// The business-day screens: start of day, end of day and their combined management page, with
// the end-of-day report and its exports.
Feature businessDayFeature();

class QWidget;

// For the dashboards: the business-day status card, with or without its action buttons (the
// role dashboards show it without), and the slot the business dashboards place, which shows the
// card with its actions unless the gate's own bars speak instead.
QWidget* dashboardBusinessDayStatusBanner(bool showActions, QWidget* parent);
QWidget* dashboardBusinessDayStatusBannerSlot(QWidget* parent);
