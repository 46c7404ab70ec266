/*
 * Builds the empty view as a column of picture, title, adjustable gap and optional subtitle, and a
 * wrapper that centres this column. The constructor sets up the fixed parts and leaves the rest to
 * setTexts(), which creates or deletes the subtitle, sizes the gap and recolours. Theme changes
 * reach the labels through applyColours(), while the default picture has its own subscription and
 * repaints itself.
 */
#include "app/custom_widgets/empty_states/no_record_body.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace no_record_body_detail {

int scaled(qreal length)
{
    return int(std::lround(customSizeScaler(length)));
}

// The default picture: an empty tray in a soft round well, drawn in the palette of the moment.
class NoRecordPicture : public QWidget {
public:
    // `side` is in final pixels; the caller has scaled it already.
    NoRecordPicture(int side, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("noRecordPicture"));
        setFixedSize(side, side);
        // Only a repaint is needed, since paintEvent() looks up its colours each time.
        m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(resolveColor(QColor::fromRgb(0x1E293B), QColor::fromRgb(0xF1F5F9)));
        p.drawEllipse(QRectF(rect()));
        // The glyph is half the picture's width: 50 in a picture of 100.
        const int glyph = int(width() * 0.5);
        p.setFont(materialicons::font(glyph));
        p.setPen(resolveColor(QColor::fromRgb(0x64748B), QColor::fromRgb(0x94A3B8)));
        // The cast works for a code point that fits one UTF-16 unit; a glyph above 0xFFFF would
        // need a surrogate pair.
        p.drawText(rect(), Qt::AlignCenter, QString(QChar(static_cast<char16_t>(MaterialIcon::inbox))));
    }

private:
    fw::Subscription m_theme;
};

QLabel* centredLabel(const QString& text, const TextStyle& style, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(style.font());
    return label;
}

// Changes one role in a copy of the label's palette, leaving the rest untouched.
void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace no_record_body_detail

namespace nrb = no_record_body_detail;

// A given icon becomes this widget's child and keeps its own size; `pictureSize` then has no
// effect.
NoRecordBody::NoRecordBody(const QString& title, const QString& subtitle, QWidget* icon, std::optional<qreal> pictureSize,
                           QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("noRecordBody"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (icon) {
        icon->setParent(this);
        m_picture = icon;
    } else {
        m_picture = new nrb::NoRecordPicture(nrb::scaled(pictureSize.value_or(100)), this);
    }
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addSpacing(nrb::scaled(15));
    m_title = nrb::centredLabel(QString(), TextStyle{{}, 600, 16}, "noRecordTitle", this);
    column->addWidget(m_title);
    // Starts at zero height. The layout owns the spacer; the pointer is kept so that setTexts()
    // can resize it.
    m_subtitleGap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addSpacerItem(m_subtitleGap);
    // Must come after the title and the gap exist, as it uses both. It also applies the first
    // colours.
    setTexts(title, subtitle);
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { applyColours(); });
}

// Can be called repeatedly: the subtitle label is reused while there is a subtitle, and deleted or
// created only when that changes.
void NoRecordBody::setTexts(const QString& title, const QString& subtitle)
{
    m_title->setText(title);
    // A subtitle of spaces counts as blank, but one that is shown keeps its own leading and
    // trailing spaces.
    const bool shown = !subtitle.trimmed().isEmpty();
    if (!shown && m_subtitle) {
        // Deleting the label also takes it out of the layout. A pointer obtained earlier from
        // subtitleLabel() is dangling after this.
        delete m_subtitle;
        m_subtitle = nullptr;
    } else if (shown && !m_subtitle) {
        m_subtitle = nrb::centredLabel(QString(), TextStyle{{}, 400, 14}, "noRecordSubtitle", this);
        // Appending puts the label in the right place only because the gap is the column's last
        // fixed item.
        layout()->addWidget(m_subtitle);
    }
    if (m_subtitle)
        m_subtitle->setText(subtitle);
    // changeSize() does not tell the layout by itself; without the invalidate() that follows, the
    // old gap could remain.
    m_subtitleGap->changeSize(0, shown ? nrb::scaled(10) : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout()->invalidate();
    // A newly created subtitle still has the default palette, so colours are applied again here.
    applyColours();
}

// The dark mode colour is the first argument of resolveColor(), the reverse of the order in the
// note below.
void NoRecordBody::applyColours()
{
    // Main text #0F172A / #F8FAFC; secondary text #334155 / #E2E8F0.
    nrb::setTextColour(m_title, resolveColor(QColor::fromRgb(0xF8FAFC), QColor::fromRgb(0x0F172A)));
    if (m_subtitle)
        nrb::setTextColour(m_subtitle, resolveColor(QColor::fromRgb(0xE2E8F0), QColor::fromRgb(0x334155)));
}

// With three arguments the widget is the parent, not an icon; passing an icon takes the form with
// four.
CustomNoRecord::CustomNoRecord(const QString& title, const QString& subtitle, QWidget* parent)
    : CustomNoRecord(title, subtitle, nullptr, parent)
{}

CustomNoRecord::CustomNoRecord(const QString& title, const QString& subtitle, QWidget* icon, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("customNoRecord"));
    auto* layout = new QVBoxLayout(this);
    const int side = nrb::scaled(24);
    layout->setContentsMargins(side, 0, side, 0);
    // Equal stretches above and below keep the body in the vertical middle.
    layout->addStretch(1);
    m_body = new NoRecordBody(title, subtitle, icon, std::nullopt, this);
    layout->addWidget(m_body);
    layout->addStretch(1);
}
