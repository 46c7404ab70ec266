/*
 * Builds the strip in one pass: a row with the caption and the add button, then a row of
 * thumbnails whose parts sit at fixed positions inside a holder. Presses leave through copies of
 * the setup's callbacks kept by the buttons, and a removal reports the index the picture had when
 * the strip was built. Nothing here updates a strip afterwards, so those indexes hold only as long
 * as the owner's list is unchanged.
 */
#include "app/custom_widgets/images/picture_strip.h"

#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kit {
namespace {

constexpr int kBadge = 20;

// The round red badge with a white cross.
class RemoveBadge final : public QAbstractButton {
public:
    explicit RemoveBadge(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(kBadge, kBadge);
        setCursor(Qt::PointingHandCursor);
        // Reached with the Tab key but not focused by a click, so removing a picture does not pull
        // the focus out of a form field.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::instance().danger);
        // Drawn one unit in on each side, an 18-wide circle in the 20-wide badge, so its smoothed
        // edge is not cut off by the widget's bounds.
        p.drawEllipse(rect().adjusted(1, 1, -1, -1));
        const int glyph = kBadge - 6;
        p.drawPixmap((width() - glyph) / 2, (height() - glyph) / 2,
                     materialicons::pixmap(MaterialIcon::close, glyph, AppColors::whiteStatic(), devicePixelRatioF()));
    }
};

// With a 72 thumbnail the overlap is 10 and the holder 82 square. The picture takes x 0 to 72 and
// y 10 to 82, and the badge starts at x 72 + 10 - 20 = 62, y 0, so its centre (72, 10) lies
// exactly on the picture's top-right corner. `index` must be a valid position in the sources.
QWidget* thumbnail(const PictureStripSetup& s, int index, QWidget* parent)
{
    // The badge overlaps the picture's corner, so the holder is a little larger than the picture.
    const int overlap = kBadge / 2;
    auto* holder = new QWidget(parent);
    holder->setObjectName(s.names + QStringLiteral("Thumb_") + QString::number(index));
    holder->setFixedSize(s.thumbSize + overlap, s.thumbSize + overlap);
    CachedNetworkImageCustomer::Options o;
    o.source = s.sources[index];
    o.width = s.thumbSize;
    o.height = s.thumbSize;
    o.fit = ImageFit::cover;
    o.radius = CornerRadii::all(theme::radius::well);
    // Decoded at twice the shown size (144 for 72), which keeps it sharp on screens of up to
    // double density.
    o.memCacheWidth = s.thumbSize * 2;
    o.memCacheHeight = s.thumbSize * 2;
    auto* picture = new CachedNetworkImageCustomer(std::move(o), holder);
    picture->setObjectName(s.names + QStringLiteral("Picture_") + QString::number(index));
    picture->setGeometry(0, overlap, s.thumbSize, s.thumbSize);
    // A strip that takes no removal (a settled record's pictures) shows no badge that does nothing.
    if (!s.onRemove)
        return holder;
    // Made after the picture: later siblings stack on top, and the badge has to cover the corner
    // and receive its clicks.
    auto* badge = new RemoveBadge(holder);
    badge->setObjectName(s.names + QStringLiteral("Remove_") + QString::number(index));
    badge->setToolTip(QStringLiteral("Remove"));
    badge->move(s.thumbSize + overlap - kBadge, 0);
    // The callback is copied into the connection because `s` refers to the setup of
    // pictureStrip(), which is gone by the time of a click.
    QObject::connect(badge, &QAbstractButton::clicked, badge, [remove = s.onRemove, index] {
        if (remove)
            remove(index);
    });
    return holder;
}

} // namespace

QWidget* pictureStrip(PictureStripSetup s, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    strip->setObjectName(s.names);
    auto* v = new QVBoxLayout(strip);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(theme::space::m);

    auto* top = new QHBoxLayout;
    QLabel* caption = listing_card::text(s.caption, theme::TextRole::Label, strip);
    caption->setWordWrap(true);
    // The stretch gives the caption all the width the button leaves, and a long caption wraps
    // within it.
    top->addWidget(caption, 1);
    auto* add = new QPushButton(s.addText, strip);
    add->setObjectName(s.names + QStringLiteral("Add"));
    add->setFlat(true);
    add->setCursor(Qt::PointingHandCursor);
    add->setIcon(QIcon(materialicons::pixmap(MaterialIcon::addPhotoAlternate, 18,
                                             s.canAdd ? AppColors::primary() : AppColors::instance().gray400, 2.0)));
    // Both are needed: room in the list and a callback to hear the press.
    add->setEnabled(s.canAdd && bool(s.onAdd));
    QObject::connect(add, &QPushButton::clicked, add, [onAdd = s.onAdd] {
        if (onAdd)
            onAdd();
    });
    top->addWidget(add);
    v->addLayout(top);

    // The row keeps its height while empty, so a sheet sized on opening has room for the pictures.
    auto* row = new QHBoxLayout;
    row->setSpacing(theme::space::m);
    // Zero wide and as high as a thumbnail's holder (72 + 10 = 82), so adding the first picture
    // does not change the row's height.
    row->addSpacerItem(new QSpacerItem(0, s.thumbSize + kBadge / 2, QSizePolicy::Fixed, QSizePolicy::Fixed));
    for (int i = 0; i < s.sources.size(); ++i)
        row->addWidget(thumbnail(s, i, strip));
    // Takes up the spare width, which keeps the thumbnails together at the start of the row.
    row->addStretch(1);
    v->addLayout(row);
    return strip;
}

} // namespace kit
