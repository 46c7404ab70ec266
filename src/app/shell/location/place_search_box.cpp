#include "app/shell/location/place_search_box.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/theme/material_icon.h"
#include "app/models/shipping_address.h"
#include "app/shell/location/address_busy_ring.h"
#include "app/shell/location/address_suggestion_list.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace kit {

namespace {
constexpr auto kSearchIcon = static_cast<MaterialIcon>(0xe8b6); // search
} // namespace

PlaceFill placeFillOf(const PickResult& place)
{
    const CityAndCountry parts = AppUtils::getCityAndCountry(place.addressComponents);
    PlaceFill fill;
    fill.address = ShippingAddress::cleanAddressString(place.formattedAddress).trimmed();
    fill.street = QStringList{parts.streetNumber.trimmed(), parts.route.trimmed()}.join(u' ').trimmed();
    fill.area = parts.sublocality.trimmed();
    fill.city = parts.city.trimmed();
    fill.country = parts.country.trimmed();
    if (place.location) {
        fill.latitude = MapsIntegrationClient::numberText(place.location->latitude);
        fill.longitude = MapsIntegrationClient::numberText(place.location->longitude);
    }
    return fill;
}

PlaceSearchState::PlaceSearchState(std::shared_ptr<SearchProvider> provider, OnPicked onPicked)
    : m_provider(std::move(provider)),
      m_onPicked(std::move(onPicked))
{}

PlaceSearchState::~PlaceSearchState()
{
    *m_alive = false;
    m_debounce.cancel();
}

void PlaceSearchState::textChanged(const QString& text)
{
    term.set(text);
    if (text.isEmpty()) {
        m_debounce.cancel();
        searchPlace(QString());
        return;
    }
    // The text already asked for (a cursor move, a space added and taken away) asks nothing new,
    // and a word still being typed after a space waits for its first letter.
    if (text.trimmed() == m_lastSearched.trimmed() || text.back().isSpace()) {
        m_debounce.cancel();
        return;
    }
    m_debounce.run([this] { searchPlace(term.value().trimmed()); });
}

void PlaceSearchState::focusLost()
{
    m_debounce.cancel();
}

void PlaceSearchState::searchPlace(const QString& text)
{
    m_lastSearched = text;
    ++m_sequence; // an answer still out is for a text that is no longer the last searched
    suggestions.clear();
    message.set(QString());
    searching.set(false);
    if (text.isEmpty()) {
        m_answered = m_sequence; // nothing asked, nothing awaited
        return;
    }
    searching.set(true);
    fw::spawn(search(text, m_sequence), QStringLiteral("placeSearch.search"));
}

QCoro::Task<void> PlaceSearchState::search(QString text, uint64_t sequence)
{
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<SearchProvider> provider = m_provider;
    auto fetching = provider->fetchSuggestionsOrFailure(text);
    std::optional<std::vector<PlacePrediction>> found = co_await std::move(fetching);
    if (alive.expired() || sequence != m_sequence)
        co_return;
    m_answered = sequence;
    // A failed or refused search says nothing: "Searching..." stays until the text changes or is
    // emptied. One that found nothing shows an empty list.
    if (!found)
        co_return;
    searching.set(false);
    suggestions.set(std::move(*found));
}

QCoro::Task<void> PlaceSearchState::choose(PlacePrediction prediction)
{
    m_debounce.cancel();
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<SearchProvider> provider = m_provider;
    const uint64_t choice = ++m_choice;
    resolving.set(true);
    message.set(QString());
    auto fetching = provider->fetchPlaceDetails(prediction.placeId.value_or(QString()));
    const std::optional<jsonio::Object> details = co_await std::move(fetching);
    // A later choice wins over an earlier one still being read.
    if (alive.expired() || choice != m_choice)
        co_return;
    resolving.set(false);
    // A place whose details cannot be read changes nothing: the map stays where it is.
    if (!details)
        co_return;
    PickResult place = PickResult::fromPlaceDetailResult(*details);
    if (place.formattedAddress.trimmed().isEmpty())
        place.formattedAddress = prediction.description.value_or(QString());
    if (m_onPicked)
        m_onPicked(std::move(place));
}

PlaceSearchBox::PlaceSearchBox(QString name, std::shared_ptr<SearchProvider> provider, PlaceSearchState::OnPicked onPicked,
                               QWidget* parent)
    : QWidget(parent),
      m_state(std::make_unique<PlaceSearchState>(std::move(provider), std::move(onPicked)))
{
    setObjectName(name + QStringLiteral("Box"));
    auto* column = kit::flatLayout<QVBoxLayout>(this, int(customSizeScaler(6)));

    // The field is the kit's own input, with a search icon before the text and the clear icon
    // after it.
    TextInputOptions options;
    options.name = name;
    options.hintText = QStringLiteral("Find a place ...");
    options.maxLength = 200;
    options.prefixIcon = [](QWidget* p) -> QWidget* {
        auto* icon = new QLabel(p);
        icon->setPixmap(
            materialicons::pixmap(kSearchIcon, int(customSizeScaler(20)), AppColors::primary(), p->devicePixelRatioF()));
        return icon;
    };
    options.suffixIcon = [this, name](QWidget* p) -> QWidget* {
        m_clear = new QToolButton(p);
        m_clear->setObjectName(name + QStringLiteral("Clear"));
        m_clear->setText(QStringLiteral("×"));
        m_clear->setAutoRaise(true);
        m_clear->setCursor(Qt::PointingHandCursor);
        m_clear->setFocusPolicy(Qt::NoFocus);
        m_clear->setToolTip(QStringLiteral("Clear"));
        return m_clear;
    };
    m_field = new TextInputField(m_query, std::move(options), this);
    m_input = m_field->input();
    m_input->installEventFilter(this);
    column->addWidget(m_field);

    m_searching = new QWidget(this);
    m_searching->setObjectName(name + QStringLiteral("Searching"));
    auto* searchingRow = new QHBoxLayout(m_searching);
    searchingRow->setContentsMargins(0, 0, 0, 0);
    searchingRow->addWidget(new AddressBusyRing(int(customSizeScaler(18)), 2, m_searching));
    auto* searchingText = new QLabel(QStringLiteral("Searching..."), m_searching);
    searchingText->setTextFormat(Qt::PlainText);
    searchingRow->addWidget(searchingText, 1);
    column->addWidget(m_searching);

    m_list = new AddressSuggestionList(
        SuggestionLook::Tile, m_state->suggestions,
        [this](const PlacePrediction& row) {
            // A copy: emptying the field empties the list the row belongs to. The field empties
            // and gives up the keyboard before the place is read.
            PlacePrediction chosen = row;
            m_input->clear();
            m_input->clearFocus();
            fw::spawn(m_state->choose(std::move(chosen)), QStringLiteral("placeSearch.choose"));
        },
        this);
    m_list->setObjectName(name + QStringLiteral("Suggestions"));
    column->addWidget(m_list);

    m_message = new QLabel(this);
    m_message->setObjectName(name + QStringLiteral("Message"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    column->addWidget(m_message);

    connect(m_input, &QLineEdit::textChanged, this, [this](const QString& text) { m_state->textChanged(text); });
    connect(m_clear, &QToolButton::clicked, this, [this] { m_input->clear(); });
    m_subscriptions += m_state->searching.subscribe([this](const bool&) { showState(); });
    m_subscriptions += m_state->resolving.subscribe([this](const bool&) { showState(); });
    m_subscriptions += m_state->message.subscribe([this](const QString&) { showState(); });
    m_subscriptions += m_state->term.subscribe([this](const QString&) { showState(); });
    m_subscriptions += m_state->suggestions.onChange([this](const auto&) { showState(); });
    showState();
}

PlaceSearchBox::~PlaceSearchBox()
{
    // The list reads the state's suggestions and the field its text: both go before them.
    m_subscriptions.clear();
    delete m_list;
    m_list = nullptr;
    delete m_field;
    m_field = nullptr;
}

bool PlaceSearchBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && event->type() == QEvent::FocusOut)
        m_state->focusLost();
    return QWidget::eventFilter(watched, event);
}

void PlaceSearchBox::showState()
{
    if (!m_list)
        return;
    m_clear->setVisible(!m_state->term.value().isEmpty());
    m_searching->setVisible(m_state->searching.value() || m_state->resolving.value());
    const bool listed = !m_state->searching.value() && !m_state->suggestions.empty();
    m_list->setVisible(listed);
    if (listed) {
        m_list->setFixedHeight(m_list->contentHeight());
        // The suggestions open under the field: in a form that scrolls, its page is moved so they
        // stand inside the visible part, not under whatever lies below it (the form's Save bar).
        // Queued, so that the form has grown by the list's height first.
        QMetaObject::invokeMethod(
            m_list,
            [list = QPointer<QWidget>(m_list)] {
                for (QWidget* up = list ? list->parentWidget() : nullptr; up; up = up->parentWidget())
                    if (auto* area = qobject_cast<QScrollArea*>(up)) {
                        if (area->widget())
                            if (QLayout* grown = area->widget()->layout())
                                grown->activate();
                        area->ensureWidgetVisible(list, 0, 8);
                        return;
                    }
            },
            Qt::QueuedConnection);
    }
    m_message->setText(m_state->message.value());
    m_message->setVisible(!m_state->message.value().isEmpty());
}

} // namespace kit
