#pragma once

struct Feature;

// The inventory page (stock by tab, history of an item, low-stock alerts) and the desktop
// stock-in screen.
Feature inventoryFeature();

class QWidget;

// For the dashboards: the low-stock alert card, which decides by itself whether it shows.
QWidget* dashboardLowStockAlertBanner(QWidget* parent);
