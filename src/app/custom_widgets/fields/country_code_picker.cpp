/*
 * Draws a button for one dial country and lets the user change it through a list dialog. The table
 * of countries is fixed data; the picker holds a pointer into it, and lookups go by ISO code
 * because several countries share a dial code. A click runs openList, whose row click looks the
 * code up again, closes the dialog and hands the entry to pick, which stores it, redraws and then
 * reports it. setCountry takes the same path without the report. Text, font and size all derive
 * from the current country and theme, so each change of either goes through refresh.
 */
#include "app/custom_widgets/fields/country_code_picker.h"

#include "app/custom_widgets/fields/field_base.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "app/theme/theme_state.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <array>
#include <cmath>

namespace kit {

namespace {

// Every country and territory one can dial, by name: ISO code, name and international dial
// code (one code per country; the North American plan's countries carry their own area prefix).
constexpr std::array<DialCountry, 246> kDialCountries{{
    {"AF", "Afghanistan", "+93"},
    {"AX", "Åland Islands", "+358"},
    {"AL", "Albania", "+355"},
    {"DZ", "Algeria", "+213"},
    {"AS", "American Samoa", "+1684"},
    {"AD", "Andorra", "+376"},
    {"AO", "Angola", "+244"},
    {"AI", "Anguilla", "+1264"},
    {"AQ", "Antarctica", "+672"},
    {"AG", "Antigua and Barbuda", "+1268"},
    {"AR", "Argentina", "+54"},
    {"AM", "Armenia", "+374"},
    {"AW", "Aruba", "+297"},
    {"AU", "Australia", "+61"},
    {"AT", "Austria", "+43"},
    {"AZ", "Azerbaijan", "+994"},
    {"BS", "Bahamas", "+1242"},
    {"BH", "Bahrain", "+973"},
    {"BD", "Bangladesh", "+880"},
    {"BB", "Barbados", "+1246"},
    {"BY", "Belarus", "+375"},
    {"BE", "Belgium", "+32"},
    {"BZ", "Belize", "+501"},
    {"BJ", "Benin", "+229"},
    {"BM", "Bermuda", "+1441"},
    {"BT", "Bhutan", "+975"},
    {"BO", "Bolivia", "+591"},
    {"BQ", "Bonaire, Sint Eustatius and Saba", "+599"},
    {"BA", "Bosnia and Herzegovina", "+387"},
    {"BW", "Botswana", "+267"},
    {"BR", "Brazil", "+55"},
    {"IO", "British Indian Ocean Territory", "+246"},
    {"VG", "British Virgin Islands", "+1284"},
    {"BN", "Brunei", "+673"},
    {"BG", "Bulgaria", "+359"},
    {"BF", "Burkina Faso", "+226"},
    {"BI", "Burundi", "+257"},
    {"KH", "Cambodia", "+855"},
    {"CM", "Cameroon", "+237"},
    {"CA", "Canada", "+1"},
    {"CV", "Cape Verde", "+238"},
    {"KY", "Cayman Islands", "+1345"},
    {"CF", "Central African Republic", "+236"},
    {"TD", "Chad", "+235"},
    {"CL", "Chile", "+56"},
    {"CN", "China", "+86"},
    {"CX", "Christmas Island", "+61"},
    {"CC", "Cocos (Keeling) Islands", "+61"},
    {"CO", "Colombia", "+57"},
    {"KM", "Comoros", "+269"},
    {"CG", "Congo", "+242"},
    {"CD", "Congo, Democratic Republic of the", "+243"},
    {"CK", "Cook Islands", "+682"},
    {"CR", "Costa Rica", "+506"},
    {"CI", "Côte d'Ivoire", "+225"},
    {"HR", "Croatia", "+385"},
    {"CU", "Cuba", "+53"},
    {"CW", "Curaçao", "+599"},
    {"CY", "Cyprus", "+357"},
    {"CZ", "Czechia", "+420"},
    {"DK", "Denmark", "+45"},
    {"DJ", "Djibouti", "+253"},
    {"DM", "Dominica", "+1767"},
    {"DO", "Dominican Republic", "+1809"},
    {"EC", "Ecuador", "+593"},
    {"EG", "Egypt", "+20"},
    {"SV", "El Salvador", "+503"},
    {"GQ", "Equatorial Guinea", "+240"},
    {"ER", "Eritrea", "+291"},
    {"EE", "Estonia", "+372"},
    {"SZ", "Eswatini", "+268"},
    {"ET", "Ethiopia", "+251"},
    {"FK", "Falkland Islands", "+500"},
    {"FO", "Faroe Islands", "+298"},
    {"FJ", "Fiji", "+679"},
    {"FI", "Finland", "+358"},
    {"FR", "France", "+33"},
    {"GF", "French Guiana", "+594"},
    {"PF", "French Polynesia", "+689"},
    {"GA", "Gabon", "+241"},
    {"GM", "Gambia", "+220"},
    {"GE", "Georgia", "+995"},
    {"DE", "Germany", "+49"},
    {"GH", "Ghana", "+233"},
    {"GI", "Gibraltar", "+350"},
    {"GR", "Greece", "+30"},
    {"GL", "Greenland", "+299"},
    {"GD", "Grenada", "+1473"},
    {"GP", "Guadeloupe", "+590"},
    {"GU", "Guam", "+1671"},
    {"GT", "Guatemala", "+502"},
    {"GG", "Guernsey", "+44"},
    {"GN", "Guinea", "+224"},
    {"GW", "Guinea-Bissau", "+245"},
    {"GY", "Guyana", "+592"},
    {"HT", "Haiti", "+509"},
    {"VA", "Holy See", "+39"},
    {"HN", "Honduras", "+504"},
    {"HK", "Hong Kong", "+852"},
    {"HU", "Hungary", "+36"},
    {"IS", "Iceland", "+354"},
    {"IN", "India", "+91"},
    {"ID", "Indonesia", "+62"},
    {"IR", "Iran", "+98"},
    {"IQ", "Iraq", "+964"},
    {"IE", "Ireland", "+353"},
    {"IM", "Isle of Man", "+44"},
    {"IL", "Israel", "+972"},
    {"IT", "Italy", "+39"},
    {"JM", "Jamaica", "+1876"},
    {"JP", "Japan", "+81"},
    {"JE", "Jersey", "+44"},
    {"JO", "Jordan", "+962"},
    {"KZ", "Kazakhstan", "+7"},
    {"KE", "Kenya", "+254"},
    {"KI", "Kiribati", "+686"},
    {"XK", "Kosovo", "+383"},
    {"KW", "Kuwait", "+965"},
    {"KG", "Kyrgyzstan", "+996"},
    {"LA", "Laos", "+856"},
    {"LV", "Latvia", "+371"},
    {"LB", "Lebanon", "+961"},
    {"LS", "Lesotho", "+266"},
    {"LR", "Liberia", "+231"},
    {"LY", "Libya", "+218"},
    {"LI", "Liechtenstein", "+423"},
    {"LT", "Lithuania", "+370"},
    {"LU", "Luxembourg", "+352"},
    {"MO", "Macao", "+853"},
    {"MG", "Madagascar", "+261"},
    {"MW", "Malawi", "+265"},
    {"MY", "Malaysia", "+60"},
    {"MV", "Maldives", "+960"},
    {"ML", "Mali", "+223"},
    {"MT", "Malta", "+356"},
    {"MH", "Marshall Islands", "+692"},
    {"MQ", "Martinique", "+596"},
    {"MR", "Mauritania", "+222"},
    {"MU", "Mauritius", "+230"},
    {"YT", "Mayotte", "+262"},
    {"MX", "Mexico", "+52"},
    {"FM", "Micronesia", "+691"},
    {"MD", "Moldova", "+373"},
    {"MC", "Monaco", "+377"},
    {"MN", "Mongolia", "+976"},
    {"ME", "Montenegro", "+382"},
    {"MS", "Montserrat", "+1664"},
    {"MA", "Morocco", "+212"},
    {"MZ", "Mozambique", "+258"},
    {"MM", "Myanmar", "+95"},
    {"NA", "Namibia", "+264"},
    {"NR", "Nauru", "+674"},
    {"NP", "Nepal", "+977"},
    {"NL", "Netherlands", "+31"},
    {"NC", "New Caledonia", "+687"},
    {"NZ", "New Zealand", "+64"},
    {"NI", "Nicaragua", "+505"},
    {"NE", "Niger", "+227"},
    {"NG", "Nigeria", "+234"},
    {"NU", "Niue", "+683"},
    {"NF", "Norfolk Island", "+672"},
    {"KP", "North Korea", "+850"},
    {"MK", "North Macedonia", "+389"},
    {"MP", "Northern Mariana Islands", "+1670"},
    {"NO", "Norway", "+47"},
    {"OM", "Oman", "+968"},
    {"PK", "Pakistan", "+92"},
    {"PW", "Palau", "+680"},
    {"PS", "Palestine", "+970"},
    {"PA", "Panama", "+507"},
    {"PG", "Papua New Guinea", "+675"},
    {"PY", "Paraguay", "+595"},
    {"PE", "Peru", "+51"},
    {"PH", "Philippines", "+63"},
    {"PN", "Pitcairn Islands", "+64"},
    {"PL", "Poland", "+48"},
    {"PT", "Portugal", "+351"},
    {"PR", "Puerto Rico", "+1787"},
    {"QA", "Qatar", "+974"},
    {"RE", "Réunion", "+262"},
    {"RO", "Romania", "+40"},
    {"RU", "Russia", "+7"},
    {"RW", "Rwanda", "+250"},
    {"BL", "Saint Barthélemy", "+590"},
    {"SH", "Saint Helena", "+290"},
    {"KN", "Saint Kitts and Nevis", "+1869"},
    {"LC", "Saint Lucia", "+1758"},
    {"MF", "Saint Martin", "+590"},
    {"PM", "Saint Pierre and Miquelon", "+508"},
    {"VC", "Saint Vincent and the Grenadines", "+1784"},
    {"WS", "Samoa", "+685"},
    {"SM", "San Marino", "+378"},
    {"ST", "São Tomé and Príncipe", "+239"},
    {"SA", "Saudi Arabia", "+966"},
    {"SN", "Senegal", "+221"},
    {"RS", "Serbia", "+381"},
    {"SC", "Seychelles", "+248"},
    {"SL", "Sierra Leone", "+232"},
    {"SG", "Singapore", "+65"},
    {"SX", "Sint Maarten", "+1721"},
    {"SK", "Slovakia", "+421"},
    {"SI", "Slovenia", "+386"},
    {"SB", "Solomon Islands", "+677"},
    {"SO", "Somalia", "+252"},
    {"ZA", "South Africa", "+27"},
    {"GS", "South Georgia and the South Sandwich Islands", "+500"},
    {"KR", "South Korea", "+82"},
    {"SS", "South Sudan", "+211"},
    {"ES", "Spain", "+34"},
    {"LK", "Sri Lanka", "+94"},
    {"SD", "Sudan", "+249"},
    {"SR", "Suriname", "+597"},
    {"SJ", "Svalbard and Jan Mayen", "+47"},
    {"SE", "Sweden", "+46"},
    {"CH", "Switzerland", "+41"},
    {"SY", "Syria", "+963"},
    {"TW", "Taiwan", "+886"},
    {"TJ", "Tajikistan", "+992"},
    {"TZ", "Tanzania", "+255"},
    {"TH", "Thailand", "+66"},
    {"TL", "Timor-Leste", "+670"},
    {"TG", "Togo", "+228"},
    {"TK", "Tokelau", "+690"},
    {"TO", "Tonga", "+676"},
    {"TT", "Trinidad and Tobago", "+1868"},
    {"TN", "Tunisia", "+216"},
    {"TR", "Turkey", "+90"},
    {"TM", "Turkmenistan", "+993"},
    {"TC", "Turks and Caicos Islands", "+1649"},
    {"TV", "Tuvalu", "+688"},
    {"UG", "Uganda", "+256"},
    {"UA", "Ukraine", "+380"},
    {"AE", "United Arab Emirates", "+971"},
    {"GB", "United Kingdom", "+44"},
    {"US", "United States", "+1"},
    {"UY", "Uruguay", "+598"},
    {"VI", "U.S. Virgin Islands", "+1340"},
    {"UZ", "Uzbekistan", "+998"},
    {"VU", "Vanuatu", "+678"},
    {"VE", "Venezuela", "+58"},
    {"VN", "Vietnam", "+84"},
    {"WF", "Wallis and Futuna", "+681"},
    {"EH", "Western Sahara", "+212"},
    {"YE", "Yemen", "+967"},
    {"ZM", "Zambia", "+260"},
    {"ZW", "Zimbabwe", "+263"},
}};

} // namespace

// The span views an array with static storage, so it and the entries it yields stay valid for the
// whole run. That is also why the picker can keep a bare pointer to an entry instead of a copy.
std::span<const DialCountry> dialCountries()
{
    return kDialCountries;
}

// Scans the table from the start and stops at the first match, so " pk " becomes "PK" and finds
// Pakistan. An empty or blank text equals no entry and gives null, which callers must test before
// use.
const DialCountry* findDialCountry(const QString& isoCode)
{
    const QString code = isoCode.trimmed().toUpper();
    for (const DialCountry& country : kDialCountries)
        if (code == QLatin1String(country.isoCode))
            return &country;
    return nullptr;
}

// Maps each letter to its regional indicator symbol, A being 0x1F1E6. For "PK", P is 15 past A and
// gives 0x1F1F5, K is 10 past A and gives 0x1F1F0, and a font with flags shows the pair as one
// picture. The code is not looked up in the table, so two letters that name no country still give
// a pair.
QString flagEmoji(const QString& isoCode)
{
    const QString code = isoCode.trimmed().toUpper();
    // The size test must come first: at(1) on a shorter string is out of range. The letter tests
    // keep the subtraction below within 0 to 25, so the result stays among the 26 indicator
    // symbols.
    if (code.size() != 2 || code.at(0) < u'A' || code.at(0) > u'Z' || code.at(1) < u'A' || code.at(1) > u'Z')
        return {};
    QString flag;
    for (QChar letter : code) {
        // These code points lie above 0xFFFF, so each needs two UTF-16 units and cannot be held in
        // one QChar; a finished flag is a string of size 4.
        const char32_t indicator = 0x1F1E6 + (letter.unicode() - u'A');
        flag += QString::fromUcs4(&indicator, 1);
    }
    return flag;
}

CountryCodePicker::CountryCodePicker(const QString& initialIso, bool showOnlyCountryName, QWidget* parent,
                                     std::optional<TextStyle> style)
    : QToolButton(parent),
      m_onlyName(showOnlyCountryName),
      m_style(std::move(style))
{
    // The country must be set before refresh runs, since refresh and country() dereference the
    // pointer without a test. The fallback works because "PK" is in the table; removing that row
    // would leave the pointer null for an unknown start code.
    m_country = findDialCountry(initialIso);
    if (!m_country)
        m_country = findDialCountry(QStringLiteral("PK"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // A click on the picker leaves the keyboard focus where it was, for example in the number
    // field beside it.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] { openList(); });
    // The default text colour depends on the mode, so a switch between light and dark has to run
    // refresh again. The new value itself is not needed: textStyle asks for the current colours
    // each time.
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { refresh(); });
    refresh();
}

// An unknown code leaves the shown country as it was, which keeps the pointer non-null. The
// owner's callback is not run here, so it may call this from its own handler without starting a
// loop.
void CountryCodePicker::setCountry(const QString& isoCode)
{
    if (const DialCountry* found = findDialCountry(isoCode)) {
        m_country = found;
        refresh();
    }
}

// Brings the button in line with the current country, style and theme. It has to follow every
// change of m_country, because sizeHint, shownText and paintEvent work from the text set here and
// not from the country.
void CountryCodePicker::refresh()
{
    const QString iso = QLatin1String(m_country->isoCode);
    // Names are read as UTF-8 because some hold accented letters, such as "Côte d'Ivoire"; ISO and
    // dial codes are plain ASCII, for which Latin-1 is enough. Pakistan shows as its flag, a space
    // and "+92", or as "Pakistan" in name-only mode.
    setText(m_onlyName ? QString::fromUtf8(m_country->name) : flagEmoji(iso) + u' ' + QLatin1String(m_country->dialCode));
    // The tooltip carries the full name, which the button itself may show cut short or not at all.
    setToolTip(QString::fromUtf8(m_country->name));
    setFont(textStyle().font());
    // No frame or fill of its own: the button is drawn by paintEvent. A page's style sheet must
    // not give it one either.
    setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0px; }"));
    // The width follows the text, so the layout has to ask for the size hints again; a repaint
    // alone would keep the old room.
    updateGeometry();
    update();
}

// Builds the style anew on each call, so nothing is cached that a theme change could leave stale.
// A style given to the constructor keeps its own colour in both modes; only the default one takes
// the colour of the current mode. The line height is replaced in either case.
TextStyle CountryCodePicker::textStyle() const
{
    TextStyle style = m_style.value_or(FieldTextStyles::current().value);
    if (!m_style)
        style.color = FieldBaseColors::current().value; // the value colour of the mode in force
    style.lineHeight = 1.3;
    return style;
}

int CountryCodePicker::padding() const
{
    return int(std::lround(customSizeScaler(8)));
}

// Asks for the whole text on one line plus the padding on both sides. With a text size of 14 and a
// scaler that returns its input, the line is 14 × 1.3 = 18.2, rounded up to 19, and the height is
// 19 + 2 × 8 = 35. Rounding up keeps a fraction of a pixel from cutting the last letter.
QSize CountryCodePicker::sizeHint() const
{
    const TextStyle style = textStyle();
    const QFontMetricsF metrics(style.font());
    const int line = int(std::ceil(style.size * style.lineHeight));
    return {int(std::ceil(metrics.horizontalAdvance(text()))) + 2 * padding(), line + 2 * padding()};
}

QSize CountryCodePicker::minimumSizeHint() const
{
    // A long name gives way to the number beside it: it is cut, down to its ellipsis.
    const QFontMetricsF metrics(textStyle().font());
    // 0x2026 is the ellipsis character. The height is the one of sizeHint, so a squeezed button
    // gets narrower but not lower.
    return {int(std::ceil(metrics.horizontalAdvance(QChar(0x2026)))) + 2 * padding(), sizeHint().height()};
}

// Cuts the text to the width the button has now, so the answer changes with each resize.
// paintEvent draws this same string, which means a caller reading it sees what is on screen.
QString CountryCodePicker::shownText() const
{
    const int room = width() - 2 * padding();
    // A button narrower than its two paddings would give a negative room; it is held at 0.
    return QFontMetrics(textStyle().font()).elidedText(text(), Qt::ElideRight, std::max(0, room));
}

// Draws the text alone and does not call the base class, so none of the usual tool button look
// appears, such as a hover or pressed panel. The rectangle is inset by the same padding that
// sizeHint adds and shownText subtracts; the three must change together.
void CountryCodePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TextStyle style = textStyle();
    painter.setFont(style.font());
    painter.setPen(style.color);
    const QRect room = rect().marginsRemoved(QMargins(padding(), padding(), padding(), padding()));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

// Takes an entry of the table, not a copy made by the caller, because its address is kept. The
// country is stored and shown before the callback runs, so a handler that reads country() gets the
// new one. Picking the country already shown is reported too.
void CountryCodePicker::pick(const DialCountry& country)
{
    m_country = &country;
    refresh();
    if (m_onPicked)
        m_onPicked(country);
}

// Does nothing when there is no root navigator. Otherwise it hands the navigator a builder for the
// dialog's content.
void CountryCodePicker::openList()
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    // The name is worked out here and copied into the builder, which then needs no picker to name
    // the list. A picker named "phone" gives its list the name "phoneList".
    const QString listName = objectName() + QStringLiteral("List");
    // The dialog belongs to the root navigator and not to this button, so the button may be
    // destroyed while the list is open. The guarded pointer then turns null, and a later click
    // only closes the dialog.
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
                // Passing the list as parent both appends the row and makes the list its owner, so
                // rows keep the order of the table.
                auto* row = new QListWidgetItem(flagEmoji(iso) + QStringLiteral("  ") + QString::fromUtf8(country.name)
                                                    + QStringLiteral("  ") + QLatin1String(country.dialCode),
                                                list);
                // The row carries its ISO code because the dial code could not identify it: "+1"
                // stands for both Canada and the United States, and "+44" for four entries.
                row->setData(Qt::UserRole, iso);
            }
            list->setMinimumSize(int(customSizeScaler(340)), int(customSizeScaler(480)));
            column->addWidget(list);
            // With the box as context, the connection ends when the dialog's content is destroyed.
            // The dialog handle is copied into the handler, since the route context is only a
            // parameter of the builder.
            QObject::connect(list, &QListWidget::itemClicked, box, [self, handle = ctx.dialog()](QListWidgetItem* item) {
                // The item belongs to the list inside the dialog, so its code is read before the
                // close. The entry found lies in the static table and stays usable afterwards,
                // when pick receives it.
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
