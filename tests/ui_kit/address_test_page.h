// The address bar on a page of its own, as the address tests show it: the bar at the top, the
// caller's choices and submissions recorded in `selected` and `submitted`.
#pragma once

#include "app/shell/location/address_bar.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QVBoxLayout>

#include <vector>

namespace kittest {

inline kit::AutoCompleteAddressBar* showAddressBarPage(testsupport::ScreenFixture& screen, fw::FormField& text,
                                                       kit::AddressBarOptions options, std::vector<AddressResult>& selected,
                                                       std::vector<AddressResult>& submitted)
{
    options.callbacks.onSelected = [&selected](const AddressResult& r) { selected.push_back(r); };
    options.callbacks.onSubmit = [&submitted](const AddressResult& r) { submitted.push_back(r); };
    kit::AutoCompleteAddressBar* made = nullptr;
    screen.showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        made = new kit::AutoCompleteAddressBar(text, std::move(options), page);
        column->addWidget(made);
        column->addStretch(1);
        return page;
    });
    screen.settle();
    return made;
}

} // namespace kittest
