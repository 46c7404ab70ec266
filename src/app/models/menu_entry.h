// One entry of a restaurant's online menu: the products of one base product (the base itself, or
// its variations). The same entries are held by the "All" tab, their own tab, the tab shown, its
// search result and the groups drawn, so they share one read-only list instead of copying every
// product into each of them; a copy of an entry costs a reference count.
#pragma once

#include "app/models/product.h"

#include <initializer_list>
#include <memory>
#include <vector>

class MenuEntry {
public:
    using const_iterator = std::vector<Product>::const_iterator;

    MenuEntry() = default;
    // Implicit, so that an entry can be written as its list of products.
    MenuEntry(std::vector<Product> products) // NOLINT(google-explicit-constructor)
        : m_products(products.empty() ? nullptr : std::make_shared<const std::vector<Product>>(std::move(products)))
    {}
    MenuEntry(std::initializer_list<Product> products) : MenuEntry(std::vector<Product>(products)) {}

    const std::vector<Product>& products() const { return m_products ? *m_products : none(); }
    // Where a list of products is asked for, the entry gives its own.
    operator const std::vector<Product>&() const { return products(); } // NOLINT(google-explicit-constructor)

    bool empty() const { return products().empty(); }
    size_t size() const { return products().size(); }
    const Product& front() const { return products().front(); }
    const Product& operator[](size_t i) const { return products()[i]; }
    const_iterator begin() const { return products().begin(); }
    const_iterator end() const { return products().end(); }

private:
    static const std::vector<Product>& none()
    {
        static const std::vector<Product> empty;
        return empty;
    }

    std::shared_ptr<const std::vector<Product>> m_products;
};
