/*
 * Builds the grey shapes that stand in for the menu, the restaurant's header, the cart panel's
 * body and its foot. Small helpers make the recurring pieces, a column, a pair of bars and a
 * product card, and the public functions put them together under the parent they are given. Each
 * returns one named widget that owns its bars, so the caller can show, hide or delete a whole
 * placeholder at once. Nothing here reads the controller or any data.
 */
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_skeletons.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QWidget>

namespace sfweb {

namespace {

// The column's layout is a QVBoxLayout installed on the box. Callers take it back with a
// static_cast of box->layout(), so another layout type here would break them without a compile
// error.
QWidget* sfrWebSkeletonColumn(QWidget* parent, const char* name, int spacing = 8)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QLatin1String(name));
    kit::flatLayout<QVBoxLayout>(box, spacing);
    return box;
}

// Two bars at the ends of one row, a label and its value.
QHBoxLayout* sfrWebSkeletonPair(QWidget* owner, qreal right, qreal left)
{
    // The right bar's width comes before the left one's in the parameters: a call with 80, 90 puts
    // a bar of 90 on the left and one of 80 on the right. The row has no parent yet, so the caller
    // has to add it to a layout, while the bars belong to the owner from the start.
    auto* row = new QHBoxLayout();
    row->addWidget(new ShimmerBox(left, 16, 4, owner));
    row->addStretch();
    row->addWidget(new ShimmerBox(right, 16, 4, owner));
    return row;
}

// One product card: four text bars on the left, the picture block with its round button.
QWidget* sfrWebSkeletonCard(QWidget* parent)
{
    auto* card = sfui::card(parent);
    auto* row = new QHBoxLayout(card);
    auto* bars = new QVBoxLayout();
    // A bar with a width is aligned left and keeps it. The bar of width 0 goes in without an
    // alignment, so the layout can give it the whole column.
    for (const qreal width : {160.0, 0.0, 200.0, 80.0})
        bars->addWidget(new ShimmerBox(width, 14, 4, card), 0, width > 0 ? Qt::AlignLeft : Qt::Alignment());
    bars->addStretch();
    row->addLayout(bars, 1);
    auto* picture = new ShimmerBox(120, 120, 10, card);
    auto* button = new ShimmerBox(32, 32, 16, picture);
    // The button is a child of the picture and in no layout, so it is placed by hand. The size
    // hint is used because the picture has not been laid out yet; with a hint of 120 the button
    // runs from 84 to 116, 4 short of the edge.
    button->move(picture->sizeHint().width() - 36, picture->sizeHint().height() - 36);
    row->addWidget(picture);
    return card;
}

} // namespace

QWidget* sfrWebCatalogueSkeleton(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("webMenuSkeleton"));
    auto* grid = kit::flatLayout<QGridLayout>(box, 20);
    // Two cards a row, like the menu itself: card 5 goes to row 2, column 1.
    for (int i = 0; i < 6; ++i)
        grid->addWidget(sfrWebSkeletonCard(box), i / 2, i % 2);
    // Row 3 holds nothing and takes the spare height, so the three rows of cards are not pulled
    // apart.
    grid->setRowStretch(3, 1);
    return box;
}

QWidget* sfrWebHeaderSkeleton(QWidget* parent)
{
    auto* card = sfui::card(parent);
    card->setObjectName(QStringLiteral("webHeaderSkeleton"));
    auto* column = new QVBoxLayout(card);
    auto* crumbs = new QHBoxLayout();
    crumbs->addWidget(new ShimmerBox(80, 12, 4, card));
    crumbs->addWidget(new ShimmerBox(120, 12, 4, card));
    crumbs->addStretch();
    column->addLayout(crumbs);
    auto* facts = new QHBoxLayout();
    // The 180 square and the gap of 25 repeat the measures of the real header's picture, so the
    // texts beside it start in about the same place.
    facts->addWidget(new ShimmerBox(180, 180, 10, card), 0, Qt::AlignTop);
    facts->addSpacing(25);
    auto* bars = new QVBoxLayout();
    bars->addWidget(new ShimmerBox(180, 12, 4, card));
    bars->addWidget(new ShimmerBox(260, 24, 4, card));
    bars->addWidget(new ShimmerBox(140, 12, 4, card));
    auto* delivery = new QHBoxLayout();
    delivery->addWidget(new ShimmerBox(16, 16, 8, card));
    delivery->addWidget(new ShimmerBox(120, 12, 4, card));
    delivery->addWidget(new ShimmerBox(16, 16, 8, card));
    delivery->addWidget(new ShimmerBox(70, 20, 10, card));
    delivery->addStretch();
    bars->addLayout(delivery);
    bars->addWidget(new ShimmerBox(160, 12, 4, card));
    bars->addStretch();
    facts->addLayout(bars, 1);
    column->addLayout(facts);
    column->addWidget(new ShimmerBox(0, 12, 4, card));
    return card;
}

QWidget* sfrWebPanelSkeleton(QWidget* parent)
{
    QWidget* box = sfrWebSkeletonColumn(parent, "webPanelSkeleton", 12);
    // Valid because sfrWebSkeletonColumn() installs a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    auto* delivery = sfui::card(box);
    auto* deliveryRow = new QHBoxLayout(delivery);
    deliveryRow->addWidget(new ShimmerBox(45, 45, 8, delivery));
    auto* deliveryBars = new QVBoxLayout();
    deliveryBars->addWidget(new ShimmerBox(120, 12, 4, delivery));
    deliveryBars->addWidget(new ShimmerBox(160, 12, 4, delivery));
    deliveryRow->addLayout(deliveryBars, 1);
    column->addWidget(delivery);
    for (int i = 0; i < 3; ++i) {
        auto* tile = new QHBoxLayout();
        tile->addWidget(new ShimmerBox(60, 60, 8, box));
        auto* bars = new QVBoxLayout();
        bars->addWidget(new ShimmerBox(0, 12, 4, box));
        bars->addWidget(new ShimmerBox(140, 12, 4, box), 0, Qt::AlignLeft);
        tile->addLayout(bars, 1);
        tile->addWidget(new ShimmerBox(40, 12, 4, box));
        column->addLayout(tile);
    }
    column->addWidget(new ShimmerBox(200, 16, 4, box), 0, Qt::AlignLeft);
    column->addWidget(new ShimmerBox(180, 12, 4, box), 0, Qt::AlignLeft);
    auto* popular = new QHBoxLayout();
    popular->setSpacing(12);
    for (int i = 0; i < 4; ++i)
        popular->addWidget(new ShimmerBox(120, 150, 8, box));
    // Keeps the four blocks together at the left; without it the spare width would be shared out
    // between them.
    popular->addStretch();
    column->addLayout(popular);
    column->addLayout(sfrWebSkeletonPair(box, 80, 90));
    column->addLayout(sfrWebSkeletonPair(box, 70, 120));
    column->addLayout(sfrWebSkeletonPair(box, 60, 100));
    column->addWidget(new ShimmerBox(0, 48, 8, box));
    column->addSpacing(20);
    column->addStretch();
    return box;
}

QWidget* sfrWebBottomSkeleton(QWidget* parent)
{
    QWidget* box = sfrWebSkeletonColumn(parent, "webBottomSkeleton");
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    column->addLayout(sfrWebSkeletonPair(box, 80, 100));
    column->addWidget(new ShimmerBox(0, 52, 10, box));
    return box;
}

} // namespace sfweb
