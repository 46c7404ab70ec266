/*
 * Declares the order deletion page's builder, naming its types without their headers.
 */
#pragma once

class QWidget;

namespace fw {
class RouteContext;
}

QWidget* orderDeletionListingPage(const fw::RouteContext& ctx);
