// The business detail page's colours (sRGB) and icon-font glyphs: one set for the figures the
// controller fills and for the page that shows them, so an icon or a shade is named once.
#pragma once

#include <QtGui/QRgb>

namespace bds_palette {

constexpr QRgb kGreen = 0xFF15803D;
constexpr QRgb kOrange = 0xFFFF9800;
constexpr QRgb kBlue = 0xFF3B82F6;
constexpr QRgb kViolet = 0xFF8B5CF6;
constexpr QRgb kAmber = 0xFFF59E0B;
constexpr QRgb kEmerald = 0xFF10B981;
constexpr QRgb kIndigo = 0xFF6366F1;
constexpr QRgb kSky = 0xFF0EA5E9;
constexpr QRgb kSlate = 0xFF64748B;
constexpr QRgb kDarkSlate = 0xFF334155;

namespace glyph {
constexpr char16_t payments = 0xef63, receiptLong = 0xef6e, people = 0xe7fb, wallet = 0xe850, deleteOutline = 0xe92e,
                   inventory2 = 0xe1a1, storefront = 0xea12, language = 0xe894, pointOfSale = 0xf17e, checkCircleOutline = 0xe92d,
                   hourglassTop = 0xea5b, category = 0xe574, check = 0xe5ca, pauseCircleOutline = 0xe1a2, cloud = 0xe2bd,
                   offlineBolt = 0xe932, verifiedUser = 0xe8e8, personAddAlt1 = 0xef65, rateReview = 0xe560, star = 0xe838,
                   badge = 0xea67, savings = 0xe2eb, moneyOffCsred = 0xf038, deleteSweep = 0xe16c,
                   productionQuantityLimits = 0xe1d1, calculate = 0xea5f, hub = 0xe9f4, localOffer = 0xe54e,
                   localShipping = 0xe558, description = 0xe873, locationOn = 0xe0c8, groups = 0xf233, factCheck = 0xf0c5,
                   eventBusy = 0xe615, schedule = 0xe8b5, power = 0xe8ac, edit = 0xe3c9, phone = 0xe0cd, infoOutline = 0xe88f,
                   tune = 0xe429, tag = 0xe9ef, pin = 0xf045, publicIcon = 0xe80b, map = 0xe55b, locationCity = 0xe7f1,
                   homeWork = 0xea09, creditCard = 0xe870, shoppingCart = 0xe8cc, accessTime = 0xe192, place = 0xe55f,
                   save = 0xe161, labelOutline = 0xe893;
}

} // namespace bds_palette
