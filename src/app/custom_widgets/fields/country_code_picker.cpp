#include "app/custom_widgets/fields/country_code_picker.h"

#include "app/custom_widgets/fields/field_base.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "app/theme/theme_state.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <array>

namespace kit {

namespace {

// The countries our restaurants and their customers dial from most, by dial code order of use.
constexpr std::array<DialCountry, 20> kDialCountries{{
    {"PK", "Pakistan", "+92"},      {"AE", "United Arab Emirates", "+971"},
    {"SA", "Saudi Arabia", "+966"}, {"QA", "Qatar", "+974"},
    {"KW", "Kuwait", "+965"},       {"OM", "Oman", "+968"},
    {"BH", "Bahrain", "+973"},      {"IN", "India", "+91"},
    {"BD", "Bangladesh", "+880"},   {"AF", "Afghanistan", "+93"},
    {"CN", "China", "+86"},         {"MY", "Malaysia", "+60"},
    {"TR", "Turkey", "+90"},        {"GB", "United Kingdom", "+44"},
    {"DE", "Germany", "+49"},       {"FR", "France", "+33"},
    {"US", "United States", "+1"},  {"CA", "Canada", "+1"},
    {"AU", "Australia", "+61"},     {"ZA", "South Africa", "+27"},
}};

} // namespace

std::span<const DialCountry> dialCountries()
{
    return kDialCountries;
}

const DialCountry* findDialCountry(const QString& isoCode)
{
    const QString code = isoCode.trimmed().toUpper();
    for (const DialCountry& country : kDialCountries)
        if (code == QLatin1String(country.isoCode))
            return &country;
    return nullptr;
}

QString flagEmoji(const QString& isoCode)
{
    const QString code = isoCode.trimmed().toUpper();
    if (code.size() != 2 || code.at(0) < u'A' || code.at(0) > u'Z' || code.at(1) < u'A' || code.at(1) > u'Z')
        return {};
    QString flag;
    for (QChar letter : code) {
        const char32_t indicator = 0x1F1E6 + (letter.unicode() - u'A');
        flag += QString::fromUcs4(&indicator, 1);
    }
    return flag;
}

CountryCodePicker::CountryCodePicker(const QString& initialIso, bool showOnlyCountryName, QWidget* parent)
    : QToolButton(parent),
      m_onlyName(showOnlyCountryName)
{
    m_country = findDialCountry(initialIso);
    if (!m_country)
        m_country = &kDialCountries.front();
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] { openList(); });
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { refresh(); });
    refresh();
}

void CountryCodePicker::setCountry(const QString& isoCode)
{
    if (const DialCountry* found = findDialCountry(isoCode)) {
        m_country = found;
        refresh();
    }
}

void CountryCodePicker::refresh()
{
    const QString iso = QLatin1String(m_country->isoCode);
    setText(m_onlyName ? QString::fromUtf8(m_country->name) : flagEmoji(iso) + u' ' + QLatin1String(m_country->dialCode));
    setToolTip(QString::fromUtf8(m_country->name));
    QFont f = FieldTextStyles::current().value.font();
    setFont(f);
    // The colour is in its own sheet so that a page's style sheet cannot decide it; this runs only
    // on a pick or a theme switch.
    const int pad = int(std::lround(customSizeScaler(8)));
    setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: %1px; color: %2; }")
                      .arg(pad)
                      .arg(FieldBaseColors::current().value.name()));
}

void CountryCodePicker::pick(const DialCountry& country)
{
    m_country = &country;
    refresh();
    if (m_onPicked)
        m_onPicked(country);
}

void CountryCodePicker::openList()
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    const QString listName = objectName() + QStringLiteral("List");
    QPointer<CountryCodePicker> self(this);
    fw::PopupOptions options;
    options.name = QStringLiteral("/dialog/country");
    navigator->openDialog(
        [self, listName](const fw::RouteContext& ctx) -> QWidget* {
            auto* box = new QWidget;
            box->setAutoFillBackground(true);
            QPalette p = box->palette();
            p.setColor(QPalette::Window, FieldBaseColors::current().outlinedFill);
            box->setPalette(p);
            auto* column = new QVBoxLayout(box);
            const int margin = int(std::lround(customSizeScaler(16)));
            column->setContentsMargins(margin, margin, margin, margin);
            auto* list = new QListWidget(box);
            list->setObjectName(listName);
            list->setFrameShape(QFrame::NoFrame);
            list->setSpacing(int(std::lround(customSizeScaler(6)))); // rows easy to hit with a hurried click
            QFont rowFont = FieldTextStyles::current().value.font();
            rowFont.setPixelSize(int(std::lround(customSizeScaler(16))));
            list->setFont(rowFont);
            QPalette lp = list->palette();
            lp.setColor(QPalette::Base, FieldBaseColors::current().outlinedFill);
            lp.setColor(QPalette::Text, FieldBaseColors::current().value);
            list->setPalette(lp);
            for (const DialCountry& country : kDialCountries) {
                const QString iso = QLatin1String(country.isoCode);
                auto* row = new QListWidgetItem(flagEmoji(iso) + QStringLiteral("  ") + QString::fromUtf8(country.name)
                                                    + QStringLiteral("  ") + QLatin1String(country.dialCode),
                                                list);
                row->setData(Qt::UserRole, iso);
            }
            list->setMinimumSize(int(customSizeScaler(340)), int(customSizeScaler(480)));
            column->addWidget(list);
            QObject::connect(list, &QListWidget::itemClicked, box, [self, handle = ctx.dialog()](QListWidgetItem* item) {
                const DialCountry* chosen = findDialCountry(item->data(Qt::UserRole).toString());
                handle.close();
                if (self && chosen)
                    self->pick(*chosen);
            });
            return box;
        },
        std::move(options));
}

} // namespace kit
