/*
 * Runs a search box in which a QLineEdit takes the typing while paintEvent draws the frame, the
 * glyph and the hint beneath it. The constructor binds the input to the caller's form field and
 * passes user edits on to onChanged. layoutParts places the children by hand, after a resize and
 * after a change of the loading state. The form field may go before the box does, so code that
 * reads or writes its text asks isTextUsable first, and paintEvent hides the children once the
 * field is gone.
 */
#include "app/custom_widgets/pickers/custom_search_field.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/pickers/picker_style.h"
#include "framework/animation.h"
#include "framework/clock.h"
#include "framework/form_bindings.h"
#include "app/theme/theme_state.h"
#include "framework/log.h"

#include <QtGui/QPainterPath>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace kit {

using pickers::Glyph;
using pickers::pick;

// A 20 × 20 ring segment in the primary colour that turns while shown.
class CustomSearchField::BusyIndicator : public QWidget {
public:
    explicit BusyIndicator(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    // The tick's callback captures this widget, so the timer is cancelled before the widget goes.
    ~BusyIndicator() override { m_timer.cancel(); }

protected:
    void showEvent(QShowEvent*) override
    {
        // Still while animations are off (screenshots), so every picture is the same.
        if (fw::animationsEnabled() && !m_timer.active())
            m_timer = fw::Clock::instance().every(fw::Millis(16), this, [this] {
                // 8 degrees every 16 ms make a full turn in 45 ticks, about 0.7 s; 352 + 8 wraps
                // to 0.
                m_angle = (m_angle + 8) % 360;
                update();
            });
    }
    // The angle is kept, so the next show turns on from where the ring stopped.
    void hideEvent(QHideEvent*) override { m_timer.cancel(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal stroke = customSizeScaler(2);
        QPen pen(AppColors::primary(), stroke);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // The pen is centred on the arc's path, so the ring is inset by its stroke to keep the
        // round caps inside the widget.
        const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
        // drawArc counts in sixteenths of a degree, counter-clockwise: the negated start turns the
        // ring clockwise, and 270 * 16 leaves a quarter of it open.
        p.drawArc(ring, -m_angle * 16, 270 * 16);
    }

private:
    fw::Timer m_timer;
    int m_angle = 0;
};

CustomSearchField::CustomSearchField(fw::FormField* text, SearchFieldOptions options, QWidget* parent)
    : QWidget(parent),
      m_field(text),
      m_options(std::move(options))
{
    setObjectName(m_options.name);
    setAttribute(Qt::WA_StyledBackground, false);
    if (m_field)
        m_alive = m_field->aliveToken();

    m_input = new QLineEdit(this);
    m_input->setObjectName(m_options.inputName.isEmpty() ? m_options.name + QStringLiteral("Input") : m_options.inputName);
    m_input->setFrame(false);
    m_input->setAttribute(Qt::WA_MacShowFocusRect, false);
    QFont valueFont = m_input->font();
    valueFont.setFamily(QStringLiteral("CustomFont"));
    valueFont.setPixelSize(int(std::lround(customSizeScaler(16))));
    valueFont.setWeight(QFont::Medium);
    m_input->setFont(valueFont);

    m_suffix = new QWidget(this);
    m_suffix->setObjectName(m_options.name + QStringLiteral("Suffix"));
    m_busy = new BusyIndicator(m_suffix);
    m_busy->setObjectName(m_options.name + QStringLiteral("Busy"));
    m_clear = new QToolButton(m_suffix);
    m_clear->setObjectName(m_options.name + QStringLiteral("Clear"));
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setAutoRaise(true);
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_clear->setText(pickers::glyphText(Glyph::cancel));
    m_clear->setFont(materialicons::font(int(std::lround(customSizeScaler(20)))));
    connect(m_clear, &QToolButton::clicked, this, [this] { clear(); });
    m_clear->setVisible(m_options.clearButton);

    // Without a usable text nothing is bound, and the children are hidden explicitly, so showing
    // the box later does not bring them back.
    if (isTextUsable()) {
        m_subscriptions.push_back(fw::bindText(*m_field, m_input));
        // Every edit, at once: the caller decides whether and when to search.
        // The binding (connected first) has stored the edit, shaped by the text's formatters.
        connect(m_input, &QLineEdit::textEdited, this, [this](const QString& typed) {
            // The field can go after this connection was made; the raw typed text then stands in
            // for the stored one.
            if (m_options.onChanged)
                m_options.onChanged(isTextUsable() ? m_field->text.value() : typed);
        });
    } else {
        m_input->hide();
        m_suffix->hide();
    }
    // The hint is drawn under the transparent input, in its own size, while the text is empty.
    connect(m_input, &QLineEdit::textChanged, this, [this] { update(); });
    m_subscriptions.push_back(ThemeState::instance().isDark().subscribe([this](const bool&) { restyle(); }));
    // Needs m_input and m_clear to exist, since it sets both style sheets.
    restyle();
    m_busy->setVisible(m_options.isLoading);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height is fixed here from the options; layoutParts and paintEvent then work from the
    // widget's actual height.
    setFixedHeight(int(std::lround(boxHeight())));
}

CustomSearchField::~CustomSearchField() = default;

bool CustomSearchField::isTextUsable() const
{
    // m_field is not reset when the field goes, so the pointer alone proves nothing: the expired
    // token tells. A null field leaves the token empty, which also counts as expired.
    return m_field && !m_alive.expired();
}

qreal CustomSearchField::boxHeight() const
{
    return customSizeScaler(m_options.height.value_or(52));
}

QSize CustomSearchField::sizeHint() const
{
    return {int(std::lround(customSizeScaler(320))), int(std::lround(boxHeight()))};
}

void CustomSearchField::setLoading(bool loading)
{
    if (m_options.isLoading == loading)
        return;
    // Stored before layoutParts, which reads it to size the slot.
    m_options.isLoading = loading;
    m_busy->setVisible(loading && isTextUsable());
    layoutParts();
}

void CustomSearchField::clear()
{
    // The text is emptied before onChanged runs, so a caller that reads its own field there
    // already finds it empty.
    if (isTextUsable())
        m_field->text.set(QString());
    else
        qCDebug(lcUi) << "CustomSearchField: clear ignored, the search text was already released";
    if (m_options.onChanged)
        m_options.onChanged(QString());
}

void CustomSearchField::restyle()
{
    const QColor icon = pick(0x475569, 0xCBD5E1);
    m_input->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: %1; }")
                               .arg(pickers::cssColor(pick(0x020617, 0xFFFFFF))));
    m_clear->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1; padding: 0; }")
                               .arg(pickers::cssColor(icon)));
    // paintEvent picks its own colours, which the style sheets do not reach, so a theme change
    // needs this repaint.
    update();
}

void CustomSearchField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void CustomSearchField::layoutParts()
{
    const int h = height();
    const int prefix = int(std::lround(customSizeScaler(m_options.searchGlyph ? 50 : 16)));
    const int icon = int(std::lround(customSizeScaler(20)));
    const int gap = int(std::lround(customSizeScaler(4)));
    // Capped by the box's height, so a low box does not cut the button; 0 without a button, which
    // also gives it an empty geometry below.
    const int clearSide = m_options.clearButton ? std::min(h, int(std::lround(customSizeScaler(32)))) : 0;
    const int content = (m_options.isLoading ? icon + (clearSide > 0 ? gap : 0) : 0) + clearSide;
    const int least = m_options.clearButton || m_options.isLoading ? (m_options.isLoading ? 92 : 50) : 16;
    // The slot has a least width by what it holds. Before scaling, loading with a clear button has
    // 20 + 4 + 32 = 56 of content in a slot of 92, so the ring starts at (92 - 56) / 2 = 18 and
    // the button at 42. The button alone starts at 9 in a slot of 50.
    const int slot = std::max(content, int(std::lround(customSizeScaler(least))));
    m_suffix->setGeometry(width() - slot, 0, slot, h);
    // The suffix row is as narrow as its content, centred in its slot.
    int x = (slot - content) / 2;
    if (m_options.isLoading) {
        m_busy->setGeometry(x, (h - icon) / 2, icon, icon);
        x += icon + gap;
    }
    m_clear->setGeometry(x, (h - clearSide) / 2, clearSide, clearSide);
    // A box narrower than its prefix and slot would give a negative width: 100 - 50 - 92 = -42
    // becomes 0.
    m_input->setGeometry(prefix, 0, std::max(0, width() - prefix - slot), h);
}

void CustomSearchField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isTextUsable()) {
        // The text went while this box is shown: only an empty box of the field's height, with
        // nothing drawn in it.
        if (m_input->isVisible()) {
            // Hidden from within the paint, as nothing else here reacts to the field's end; the
            // isVisible check makes later paints skip it.
            m_input->hide();
            m_suffix->hide();
        }
        return;
    }
    const qreal radius = customSizeScaler(m_options.borderRadius.value_or(12));
    // Half a pixel in, so the 1-pixel outline falls on whole pixels and is not cut at the widget's
    // edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(pick(0x94A3B8, 0x64748B), 1));
    p.setBrush(pick(0xE2E8F0, 0x334155));
    p.drawRoundedRect(box, radius, radius);
    const QColor muted = pick(0x475569, 0xCBD5E1);
    if (m_options.searchGlyph) {
        const qreal prefix = customSizeScaler(50);
        pickers::drawGlyph(p, QRectF(0, 0, prefix, height()), Glyph::search, int(std::lround(customSizeScaler(20))), muted);
    }
    if (m_input->text().isEmpty() && !m_options.hintText.isEmpty()) {
        QFont hint = m_input->font();
        hint.setPixelSize(int(std::lround(customSizeScaler(14))));
        hint.setWeight(QFont::Normal);
        p.setFont(hint);
        p.setPen(muted);
        // QLineEdit keeps 2 pixels before its text; the hint starts where the text will.
        const QRect area = m_input->geometry().adjusted(2, 0, -2, 0);
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(hint).elidedText(m_options.hintText, Qt::ElideRight, area.width()));
    }
}

} // namespace kit
