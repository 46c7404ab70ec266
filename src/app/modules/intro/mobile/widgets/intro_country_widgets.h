// The country selection's pieces: the box that shows the chosen country and opens the picker,
// and the picker itself, a sheet listing the countries of the world with a search field.
#pragma once

#include "framework/subscription.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class AppIntroSelectCountryS2Controller;
class QLabel;
class QLineEdit;
class QListWidget;
struct IntroCountry;

// Shows the controller's flag and name (redrawn whenever they change) and a forward arrow; a
// click runs `onTap`.
class IntroCountryBox : public fw::ControllerView<AppIntroSelectCountryS2Controller> {
public:
    IntroCountryBox(std::shared_ptr<AppIntroSelectCountryS2Controller> controller, std::function<void()> onTap,
                    QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

// The picker's content: the search field ("countrySearchField") over the list ("countryList").
// A click on a row reports the country through `onPicked`.
class IntroCountryPickerSheet : public QWidget {
public:
    explicit IntroCountryPickerSheet(std::function<void(const IntroCountry&)> onPicked, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    void refill(const QString& query);

    std::function<void(const IntroCountry&)> m_onPicked;
    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_label = nullptr;
    fw::Subscription m_themeSub;
};

// Opens the picker from the bottom of the window; a pick closes it and selects the country.
void openIntroCountryPicker(const std::shared_ptr<AppIntroSelectCountryS2Controller>& controller, QWidget* context);
