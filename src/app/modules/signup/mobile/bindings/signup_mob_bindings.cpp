#include "app/modules/signup/mobile/bindings/signup_mob_bindings.h"

#include "app/modules/signup/mobile/controllers/signup_mob_controllers.h"
#include "framework/registry.h"
#include "framework/route_context.h"

void SignupOptionsMobBinding::dependencies(const fw::RouteContext& ctx)
{
    std::any arguments = ctx.arguments;
    ctx.registry().lazyPut<SignupOptionsMobController>(
        [arguments] { return std::make_shared<SignupOptionsMobController>(arguments); });
}

void SignupUserDetailsMobBinding::dependencies(const fw::RouteContext& ctx)
{
    std::any arguments = ctx.arguments;
    ctx.registry().lazyPut<SignupUserDetailsMobController>(
        [arguments] { return std::make_shared<SignupUserDetailsMobController>(arguments); });
}

void SignupOtpVerificationMobBinding::dependencies(const fw::RouteContext& ctx)
{
    std::any arguments = ctx.arguments;
    ctx.registry().lazyPut<SignupOtpVerificationMobController>(
        [arguments] { return std::make_shared<SignupOtpVerificationMobController>(arguments); });
}

void SignupSuccessMobBinding::dependencies(const fw::RouteContext& ctx)
{
    ctx.registry().lazyPut<SignupSuccessMobController>([] { return std::make_shared<SignupSuccessMobController>(); });
}

void SignupS1SelectCountryBinding::dependencies(const fw::RouteContext& ctx)
{
    fw::Navigator* navigator = ctx.navigator();
    ctx.registry().lazyPut<SignupS1SelectCountryController>(
        [navigator] { return std::make_shared<SignupS1SelectCountryController>(navigator); });
}
