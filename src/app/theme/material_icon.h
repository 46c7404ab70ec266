// Icons of the Material icon font (Debian's fonts-material-design-icons-iconfont): the glyphs the
// kit draws, by their code point in that font, and a pixmap of one glyph in one colour.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPixmap>

enum class MaterialIcon : char16_t {
    brokenImage = 0xe3ad,
    imageNotSupported = 0xf116,
    image = 0xe3f4,
    personOutline = 0xe7ff,
    person = 0xe7fd,
    homeWork = 0xea09,
    locationOn = 0xe0c8,
    receiptLong = 0xef6e,
    payments = 0xef63,
    localOffer = 0xe54e,
    notes = 0xe26c,
    infoOutline = 0xe88f,
    // toasts, connection and notification bars, empty views
    error = 0xe000,
    checkCircle = 0xe86c,
    info = 0xe88e,
    warning = 0xe002,
    close = 0xe5cd,
    wifiOff = 0xe648,
    inbox = 0xe156,
    lockOutline = 0xe899,
    notifications = 0xe7f4,
    searchOff = 0xea76,
    search = 0xe8b6,
    arrowForwardIos = 0xe5e1,
    egg = 0xeacc,
    phone = 0xe0cd,
    payment = 0xe8a1,
    sell = 0xf05b,
    schedule = 0xe8b5,
    badge = 0xea67,
    deleteOutline = 0xe92e,
    addPhotoAlternate = 0xe43e,
    contacts = 0xe0ba,
    accessTime = 0xe192,
    deliveryDining = 0xea72,
    timer = 0xe425,
    accountBalanceWallet = 0xe850,
    message = 0xe0c9,
    chat = 0xe0b7,
    tune = 0xe429,
    hourglassEmpty = 0xe88b,
    checkCircleOutline = 0xe92d,
    swapHoriz = 0xe8d4,
    business = 0xe0af,
    settings = 0xe8b8,
    logout = 0xe9ba,
    login = 0xea77,
    history = 0xe889,
    menuBook = 0xea19,
    personRemove = 0xef66,
    description = 0xe873,
    qrCode = 0xef6b,
    category = 0xe574,
    storefront = 0xea12,
    map = 0xe55b,
    // phone homes' tab bars
    dashboard = 0xe871,
    localShipping = 0xe558,
    restaurant = 0xe56c,
    straighten = 0xe41c,
    place = 0xe55f,
    myLocation = 0xe55c,
    // sign-in
    fingerprint = 0xe90d,
    arrowBack = 0xe5c4,
    expandMore = 0xe5cf,
    expandLess = 0xe5ce,
    arrowForward = 0xe5c8,
    // chart cards
    barChart = 0xe26b,
    showChart = 0xe6e1,
    donutLarge = 0xe917,
    // point-of-sale checkout and catalogue
    stars = 0xe8d0,
    trendingUp = 0xe8e5,
    trendingDown = 0xe8e3,
    calendarToday = 0xe935,
    eventAvailable = 0xe614,
    chevronRight = 0xe5cc,
    pause = 0xe034,
    dragIndicator = 0xe945,
    openWith = 0xe89f,
    shoppingBag = 0xf1cc,
    edit = 0xe3c9,
    tableRestaurant = 0xea52,
    print = 0xe8ad,
    moreVert = 0xe5d4,
    viewList = 0xe8ef,
    list = 0xe896,
    gridView = 0xe9b0,
    sync = 0xe627,
    shoppingCart = 0xe8cc,
    add = 0xe145,
    remove = 0xe15b,
    menu = 0xe5d2,
    lightMode = 0xe518,
    darkMode = 0xe51c,
    palette = 0xe40a,
    security = 0xe32a,
    headsetMic = 0xe311,
    manageAccounts = 0xf02e,
    block = 0xe14b,
    // tools console
    contentCopy = 0xe14d,
    refresh = 0xe5d5,
    playArrow = 0xe037,
    pictureAsPdf = 0xe415,
    email = 0xe0be,
    send = 0xe163,
};

namespace materialicons {
// The icon font at that pixel size; loaded once from the copy bundled in the resources.
// isAvailable() is false when it cannot be loaded (a glyph then draws as nothing).
QFont font(int pixelSize);
bool isAvailable();
// The glyph centred in a square of `size` logical pixels, for the device pixel ratio given.
QPixmap pixmap(MaterialIcon icon, int size, const QColor& color, qreal devicePixelRatio = 1.0);
} // namespace materialicons
