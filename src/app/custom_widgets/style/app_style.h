// AppStyle: the toolkit's own widgets drawn in the installed theme's look, over the platform's
// style: check boxes (all fill with a white tick when checked, an empty bordered box otherwise),
// radio buttons (a ring, with a dot when selected), slim scroll bars without arrow buttons, and
// pop-up menus on the menu surface with a rounded border.
//
// Colours are read from the installed theme while painting, so a mode change only repaints. It
// is a style rather than an application style sheet on purpose: changing a style sheet at run
// time re-polishes every widget and puts back the palette each had when first polished, which
// would undo the colours views set on themselves when the mode changes.
#pragma once

#include <QtWidgets/QProxyStyle>

struct AppTheme;

class AppStyle : public QProxyStyle {
public:
    // `theme` is asked for the theme in force each time something is drawn.
    explicit AppStyle(const AppTheme& (*theme)());

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::unpolish;
    // Widens a combo box's list to its widest entry as it shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    // A menu marked for a finger (the property kTouchMenuProperty) has rows at least
    // kTouchMenuRow high; one given a row height (the property kMenuRowProperty, in pixels) has
    // rows of exactly that height.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;

    static constexpr const char* kTouchMenuProperty = "kitTouchMenu";
    static constexpr int kTouchMenuRow = 44;
    static constexpr const char* kMenuRowProperty = "kitMenuRow";

    // A line edit given an icon size (the property kLineEditIconProperty, in pixels) draws its
    // actions' icons at that size instead of the small-icon size.
    static constexpr const char* kLineEditIconProperty = "kitLineEditIcon";
    // A line edit typed hidden given a character (the property kMaskCharacterProperty, its code)
    // draws that one for each character typed instead of the platform's.
    static constexpr const char* kMaskCharacterProperty = "kitMaskCharacter";

    static constexpr int kScrollBarExtent = 10;
    static constexpr int kIndicatorSize = 18;

private:
    const AppTheme& (*m_theme)();
};
