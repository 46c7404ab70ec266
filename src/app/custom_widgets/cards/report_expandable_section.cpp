/*
 * Builds a collapsible section from an expansion tile and paints the rounded frame behind it. The
 * constructor assembles heading and body, reads the stored state once through
 * readInitialExpanded() and hands the tile a callback that writes later toggles back, so the
 * section itself takes no part in a tap. The texts follow a change of look through a subscription
 * that resets their palette, while the divider and the frame read their colours at each paint.
 */
#include "app/custom_widgets/cards/report_expandable_section.h"

#include "app/custom_widgets/cards/expansion_tile.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/report_theme.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace report_section_detail {

// A label in the report's cell colour (or the muted one) that follows a change of look.
class SectionText final : public QLabel {
public:
    SectionText(const QString& text, bool muted, QWidget* parent) : QLabel(text, parent), m_muted(muted)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        QFont f = font();
        // The font is scaled and set once here; only the colour is renewed when the look changes.
        f.setPixelSize(qRound(customSizeScaler(muted ? 12 : 14)));
        f.setWeight(muted ? QFont::Normal : QFont::DemiBold);
        setFont(f);
        apply();
        // The callback captures this, so the subscription is kept in a member and ends together
        // with the label.
        m_look = appLookApplied().connect([this] { apply(); });
    }

private:
    void apply()
    {
        // Starting from the label's own palette changes the text role alone and keeps the other
        // roles.
        QPalette p = palette();
        p.setColor(QPalette::WindowText, m_muted ? AppColors::instance().shade600 : ReportTheme::tableCellText());
        setPalette(p);
    }
    bool m_muted;
    fw::Subscription m_look;
};

// The 1-pixel rule between the header and the content.
class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ReportTheme::tableBorder()); }
};

} // namespace report_section_detail

bool ReportExpandableSection::readInitialExpanded(const QString& storageKey, const ReportSectionStore& store)
{
    // Both tests come before the call: an empty key must not reach the store, and calling an empty
    // std::function would throw. After them only a stored false starts the section closed.
    if (storageKey.isEmpty() || !store.read)
        return true;
    return store.read(storageKey).value_or(true);
}

ReportExpandableSection::ReportExpandableSection(const QString& name, const QString& title, const QString& subtitle,
                                                 QWidget* content, QString storageKey, ReportSectionStore store, QWidget* parent)
    : QWidget(parent),
      m_key(std::move(storageKey))
{
    using report_section_detail::SectionText;
    setObjectName(name + QStringLiteral("Section"));
    auto* heading = new QWidget;
    auto* texts = new QVBoxLayout(heading);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(qRound(customSizeScaler(2)));
    auto* titleLabel = new SectionText(title, false, heading);
    titleLabel->setObjectName(name + QStringLiteral("Title"));
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        auto* sub = new SectionText(subtitle, true, heading);
        sub->setObjectName(name + QStringLiteral("Subtitle"));
        texts->addWidget(sub);
    }

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The divider goes straight into the column, outside the inset, so it spans the full width and
    // hides with the body.
    column->addWidget(new report_section_detail::Divider(body));
    auto* inset = new QWidget(body);
    auto* insetLayout = new QVBoxLayout(inset);
    const int pad = qRound(customSizeScaler(10));
    insetLayout->setContentsMargins(pad, pad, pad, pad);
    // The content must not be null. Its new parent deletes it, so the caller must not.
    content->setParent(inset);
    insetLayout->addWidget(content);
    column->addWidget(inset);

    kitcards::ExpansionTileOptions options;
    options.name = name;
    // Uses m_key because storageKey was moved from in the initialiser list and no longer holds the
    // key.
    options.initiallyExpanded = readInitialExpanded(m_key, store);
    const QColor primary = AppColors::primary();
    options.expandedArrowColor = {primary, primary};
    options.collapsedArrowColor = {primary, primary};
    // Down while open, a quarter turn clockwise while closed.
    options.openTurn = 0;
    options.closedTurn = 90;
    // The arrow turns a little quicker than the body opens, both easing out.
    options.arrowMs = 220;
    options.heightMs = 250;
    options.curve = QEasingCurve::OutCubic;
    // The callback holds copies of the key and the write function, so it does not depend on this
    // object or on the store parameter, which ends with the constructor.
    if (!m_key.isEmpty() && store.write)
        options.onTapToggled = [key = m_key, write = store.write](bool open) { write(key, open); };
    auto* tile = new kitcards::CustomExpansionTile(heading, body, std::move(options), this);
    // The tile would take the bare name, which the content (a chart) may carry already.
    tile->setObjectName(name + QStringLiteral("Tile"));

    auto* outer = new QVBoxLayout(this);
    // One pixel on each side keeps the tile off the border drawn by paintEvent().
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    outer->addWidget(tile);
}

void ReportExpandableSection::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The pen is centred on the path, so half a pixel of inset keeps the whole stroke inside: in a
    // section 200 wide the left edge runs at 0.5 and covers 0 to 1, the right one at 199.5 and
    // covers 199 to 200.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.fillPath(path, ReportTheme::tableRowEven());
    p.setPen(QPen(ReportTheme::tableBorder(), 1));
    p.drawPath(path);
}
