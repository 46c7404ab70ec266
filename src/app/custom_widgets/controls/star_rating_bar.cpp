/*
 * Shows a rating held in a form field and writes new choices back to it. The field is the only
 * store: clicks and arrow keys go through choose() into it, and its subscription triggers the
 * repaint. Painting and hit testing share starRect, so a press lands on the star that is drawn
 * there. The field is held by reference and must outlive the bar.
 */
#include "app/custom_widgets/controls/star_rating_bar.h"

#include "app/theme/app_colors.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

namespace {
constexpr int kGap = 6;
}

StarRatingBar::StarRatingBar(fw::FormField& rating, int starSize, QWidget* parent)
    : QWidget(parent),
      m_rating(rating),
      m_starSize(starSize)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Rating"));
    m_bindings += m_rating.text.subscribe([this](const QString&) { update(); });
}

int StarRatingBar::stars() const
{
    bool ok = false;
    const int value = m_rating.text.value().toInt(&ok);
    // "7" shows 5 stars and "0" shows 1; text that is no whole number, such as "4.5", also shows
    // 1.
    return ok ? std::clamp(value, 1, kStars) : 1;
}

QRect StarRatingBar::starRect(int n) const
{
    // Centres the stars as a block: at size 30 they take 5 * 30 + 4 * 6 = 174, so in a width of
    // 200 the first starts at 13 and the third at 85.
    const int total = kStars * m_starSize + (kStars - 1) * kGap;
    const int left = (width() - total) / 2;
    const int top = (height() - m_starSize) / 2;
    return QRect(left + (n - 1) * (m_starSize + kGap), top, m_starSize, m_starSize);
}

QSize StarRatingBar::sizeHint() const
{
    return QSize(kStars * m_starSize + (kStars - 1) * kGap, m_starSize + 8);
}

void StarRatingBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    // Sized in pixels, not points, so the glyphs keep to the star squares whatever the screen's
    // resolution setting.
    font.setPixelSize(m_starSize);
    p.setFont(font);
    const int chosen = stars();
    const QColor filled = AppColors::ratingStar();
    const QColor empty = AppColors::instance().gray400;
    for (int n = 1; n <= kStars; ++n) {
        p.setPen(n <= chosen ? filled : empty);
        p.drawText(starRect(n), Qt::AlignCenter, n <= chosen ? QStringLiteral("\u2605") : QStringLiteral("\u2606"));
    }
}

void StarRatingBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // A release in a gap between stars matches none and leaves the rating alone.
    for (int n = 1; n <= kStars; ++n) {
        if (starRect(n).contains(event->position().toPoint())) {
            choose(n);
            return;
        }
    }
}

void StarRatingBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left)
        choose(stars() - 1);
    else if (event->key() == Qt::Key_Right)
        choose(stars() + 1);
    else
        QWidget::keyPressEvent(event);
}

void StarRatingBar::choose(int n)
{
    // The clamp lets the arrow keys step past either end without harm: Left at 1 writes 1 again.
    m_rating.input(QString::number(std::clamp(n, 1, kStars)));
}
