#include "app/shell/location/address_search_sheet.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/theme/custom_font_style.h"
#include "app/shell/location/address_busy_ring.h"
#include "app/shell/location/address_suggestion_list.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/form_bindings.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace kit {

namespace {

constexpr auto kSheetSearchIcon = static_cast<MaterialIcon>(0xe8b6); // search
constexpr auto kSheetClearIcon = static_cast<MaterialIcon>(0xe5c9);  // cancel (filled circle)

QColor sheetWhite(qreal alpha)
{
    QColor c = AppColors::whiteStatic();
    c.setAlphaF(alpha);
    return c;
}

QString sheetRgba(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

int sheetLength(qreal design)
{
    return int(customSizeScaler(design));
}

// A column centring a busy ring (or nothing) over one line of text.
QWidget* sheetCentredState(QWidget* parent, AddressBusyRing* ring, QLabel* text)
{
    auto* box = new QWidget(parent);
    auto* column = kit::flatLayout<QVBoxLayout>(box, 0);
    column->addStretch(1);
    if (ring) {
        column->addWidget(ring, 0, Qt::AlignHCenter);
        column->addSpacing(sheetLength(12));
    }
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

QLabel* sheetText(const QString& text, int weight, qreal size, qreal alpha, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(TextStyle{sheetWhite(alpha), weight, customSizeScaler(size)}.font());
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(sheetRgba(sheetWhite(alpha))));
    return label;
}

// The cover over the whole sheet while a chosen place is resolved.
class AddressSheetCover final : public QWidget {
public:
    explicit AddressSheetCover(QWidget* parent) : QWidget(parent)
    {
        auto* column = new QVBoxLayout(this);
        column->addStretch(1);
        column->addWidget(new AddressBusyRing(sheetLength(40), 2, this), 0, Qt::AlignHCenter);
        column->addSpacing(sheetLength(12));
        column->addWidget(sheetText(QStringLiteral("Getting address details..."), 500, 15, 0.96, this), 0, Qt::AlignHCenter);
        column->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppColors::splashBg();
        fill.setAlphaF(0.95);
        const qreal r = customSizeScaler(16);
        QPainterPath path;
        const QRectF box(rect());
        // Top corners rounded, bottom square.
        path.addRoundedRect(box, r, r);
        path.addRect(box.adjusted(0, r, 0, 0));
        path.setFillRule(Qt::WindingFill);
        painter.fillPath(path.simplified(), fill);
    }
};

} // namespace

AddressSearchSheet::AddressSearchSheet(std::shared_ptr<SearchProvider> provider, QString hint, OnSelect onSelect, QWidget* parent)
    : QWidget(parent),
      m_provider(std::move(provider)),
      m_onSelect(std::move(onSelect)),
      m_debounce(fw::Millis(400), this)
{
    setObjectName(QStringLiteral("addressSearchSheet"));
    query.setRequired(false);
    auto* column = kit::flatLayout<QVBoxLayout>(this, 0);

    // Search row: a rounded outlined box with the search icon, the text box and the clear icon.
    auto* rowHolder = new QWidget(this);
    auto* rowMargins = new QHBoxLayout(rowHolder);
    rowMargins->setContentsMargins(sheetLength(18), sheetLength(12), sheetLength(18), sheetLength(12));
    auto* box = new QWidget(rowHolder);
    box->setObjectName(QStringLiteral("addressSheetSearchBox"));
    box->setFixedHeight(sheetLength(45));
    box->setAttribute(Qt::WA_StyledBackground);
    // Qt drops a corner radius above half the height, so the 24 is capped at the box's half.
    box->setStyleSheet(
        QStringLiteral("#addressSheetSearchBox { border: 1px solid %1; border-radius: %2px; background: transparent; }")
            .arg(sheetRgba(sheetWhite(0.28)))
            .arg(std::min(sheetLength(24), sheetLength(45) / 2)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(sheetLength(16), sheetLength(4), sheetLength(16), sheetLength(4));
    row->setSpacing(0);
    auto* icon = new QLabel(box);
    const int iconSize = sheetLength(22);
    icon->setPixmap(materialicons::pixmap(kSheetSearchIcon, iconSize, sheetWhite(0.55), devicePixelRatioF()));
    row->addWidget(icon);
    row->addSpacing(sheetLength(8));
    m_input = new QLineEdit(box);
    m_input->setObjectName(QStringLiteral("addressSheetInput"));
    m_input->setPlaceholderText(hint);
    // The hint in its own smaller, regular style; what is typed in bold.
    const QFont typedFont = TextStyle{sheetWhite(0.96), 700, customSizeScaler(15)}.font();
    const QFont hintFont = TextStyle{sheetWhite(0.55), 400, customSizeScaler(14)}.font();
    m_input->setFont(hintFont);
    connect(m_input, &QLineEdit::textChanged, this, [input = m_input, typedFont, hintFont](const QString& text) {
        const QFont& font = text.isEmpty() ? hintFont : typedFont;
        if (input->font() != font)
            input->setFont(font);
    });
    m_input->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; color: %1; padding: 0; }")
                               .arg(sheetRgba(sheetWhite(0.96))));
    QPalette inputPalette = m_input->palette();
    inputPalette.setColor(QPalette::PlaceholderText, sheetWhite(0.55));
    m_input->setPalette(inputPalette);
    row->addWidget(m_input, 1);
    m_clear = new QToolButton(box);
    m_clear->setObjectName(QStringLiteral("addressSheetClear"));
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setFocusPolicy(Qt::NoFocus);
    const int clearSize = sheetLength(20);
    m_clear->setIcon(QIcon(materialicons::pixmap(kSheetClearIcon, clearSize, sheetWhite(0.55), devicePixelRatioF())));
    m_clear->setIconSize(QSize(clearSize, clearSize));
    m_clear->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_clear->hide();
    row->addWidget(m_clear);
    rowMargins->addWidget(box);
    column->addWidget(rowHolder);

    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(sheetRgba(sheetWhite(0.20))));
    column->addWidget(divider);

    auto* searchingText = sheetText(QStringLiteral("Searching..."), 500, 14, 0.55, this);
    m_busy = sheetCentredState(this, new AddressBusyRing(sheetLength(32), 2, this), searchingText);
    m_busy->setObjectName(QStringLiteral("addressSheetSearching"));
    column->addWidget(m_busy, 1);
    m_message = sheetText(QString(), 400, 14, 0.55, this);
    m_message->setObjectName(QStringLiteral("addressSheetMessage"));
    column->addWidget(m_message, 1);
    m_list = new AddressSuggestionList(
        SuggestionLook::Sheet, suggestions, [this](const PlacePrediction& p) { choose(p); }, this);
    m_list->setObjectName(QStringLiteral("addressSheetList"));
    column->addWidget(m_list, 1);

    m_cover = new AddressSheetCover(this);
    m_cover->setObjectName(QStringLiteral("addressSheetCover"));
    m_cover->hide();

    m_subscriptions += fw::bindText(query, m_input);
    m_subscriptions += query.text.subscribe([this](const QString& text) { queryChanged(text); });
    m_subscriptions += searching.subscribe([this](const bool&) { showState(); });
    m_subscriptions += suggestions.onChange([this](const auto&) { showState(); });
    m_subscriptions += gettingDetails.subscribe([this](const bool&) { showState(); });
    connect(m_clear, &QToolButton::clicked, this, [this] { query.text.set(QString()); });
    showState();
    // The keyboard goes to the search box as soon as the sheet shows.
    fw::afterFrame(m_input, [input = m_input] { input->setFocus(Qt::OtherFocusReason); });
}

AddressSearchSheet::~AddressSearchSheet()
{
    *m_alive = false;
    m_debounce.cancel();
}

void AddressSearchSheet::queryChanged(const QString& text)
{
    m_debounce.cancel();
    ++m_sequence; // a search already sent is for a text that is no longer current
    if (text.trimmed().isEmpty()) {
        suggestions.clear();
        searching.set(false);
    } else {
        searching.set(true);
        const uint64_t sequence = m_sequence;
        m_debounce.run([this, text, sequence] { fw::spawn(search(text, sequence), QStringLiteral("addressSheet.search")); });
    }
    showState();
}

QCoro::Task<void> AddressSearchSheet::search(QString text, uint64_t sequence)
{
    const std::weak_ptr<bool> token = m_alive;
    const std::shared_ptr<SearchProvider> provider = m_provider;
    auto fetching = provider->fetchSuggestions(text);
    std::vector<PlacePrediction> answer = co_await std::move(fetching);
    if (token.expired() || sequence != m_sequence || query.text.value() != text)
        co_return;
    suggestions.set(std::move(answer));
    searching.set(false);
}

void AddressSearchSheet::choose(const PlacePrediction& prediction)
{
    gettingDetails.set(true);
    if (m_onSelect)
        fw::spawn(m_onSelect(prediction), QStringLiteral("addressSheet.select"));
}

void AddressSearchSheet::showState()
{
    const bool typed = !query.text.value().trimmed().isEmpty();
    m_clear->setVisible(!query.text.value().isEmpty());
    m_busy->setVisible(searching.value());
    m_list->setVisible(!searching.value() && !suggestions.empty());
    m_message->setVisible(!searching.value() && suggestions.empty());
    m_message->setText(typed ? QStringLiteral("No results found") : QStringLiteral("Type to search for your address"));
    m_cover->setVisible(gettingDetails.value());
    if (gettingDetails.value()) {
        m_cover->setGeometry(rect());
        m_cover->raise();
    }
}

void AddressSearchSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_cover->setGeometry(rect());
}

AddressSheetFrame::AddressSheetFrame(QWidget* content, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("addressSheetFrame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 0);
    column->addWidget(content);
    m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
}

void AddressSheetFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal r = customSizeScaler(20);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 0.5);
    QPainterPath path;
    path.moveTo(box.left(), box.bottom());
    path.lineTo(box.left(), box.top() + r);
    path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(box.right() - r, box.top());
    path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(box.right(), box.bottom());
    path.closeSubpath();
    painter.fillPath(path, AppColors::splashBg());
    painter.setPen(QPen(QColor::fromRgb(appThemeIsDarkMode().value() ? 0xCBD5E1 : 0x475569), 1));
    painter.drawPath(path);
}

} // namespace kit
