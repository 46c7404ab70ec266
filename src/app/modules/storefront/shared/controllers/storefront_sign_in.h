// The customer's sign-in as the cart asks for it, behind a small interface so the cart controller
// includes no navigation and a test answers for the customer. The program's own opens the sign-in
// flow (storefront_bindings::signInFlow), registered by the storefront feature and handed to the
// cart by its binding; a cart given none asks the customer to sign in first.
#pragma once

#include <functional>

class StorefrontSignIn {
public:
    virtual ~StorefrontSignIn() = default;
    // Opens the sign-in; `completed` runs once it ended with the customer signed in.
    virtual void open(std::function<void()> completed) = 0;
};
