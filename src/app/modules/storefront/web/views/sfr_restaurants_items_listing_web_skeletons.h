// The large-window storefront's loading placeholders: the shapes of what is coming, shimmering,
// so the page does not jump when the menu arrives.
#pragma once

class QWidget;

namespace sfweb {

QWidget* sfrWebCatalogueSkeleton(QWidget* parent);
QWidget* sfrWebHeaderSkeleton(QWidget* parent);
// The cart panel's body while the restaurant loads: the delivery card, three lines, the popular
// row and the summary.
QWidget* sfrWebPanelSkeleton(QWidget* parent);
QWidget* sfrWebBottomSkeleton(QWidget* parent);

} // namespace sfweb
