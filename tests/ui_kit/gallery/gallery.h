// The kit gallery: every component of the kit drawn on one page per section, in light and in
// dark, saved as build/screenshots/ui_kit_gallery_<section>_<light|dark>.png.
//
// A file next to a component's tests adds its section:
//
//   #include "ui_kit/gallery/gallery.h"
//
//   KIT_GALLERY_SECTION(buttons, "Buttons")
//   {
//       auto* box = new QWidget;
//       auto* column = new QVBoxLayout(box);
//       column->addWidget(new kit::CustomButtonNew({.text = "Save"}, box));
//       return box;
//   }
//
// The body runs with the theme already set (AppColors reads the current mode), on a live screen
// fixture, so a component may read the clock or the registry. It returns the section's widget;
// the gallery test places it on a page of the page background colour and takes the picture after
// letting a little virtual time pass. Objects a component borrows (form fields, list models) are
// kept alive with kitgallery::keep<T>(widget).
#pragma once

#include <QtCore/QObject>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

namespace kitgallery {

using Builder = QWidget* (*)();

struct Section {
    const char* id;
    const char* title;
    Builder build;
};

std::vector<Section>& sections();

struct Registrar {
    Registrar(const char* id, const char* title, Builder build) { sections().push_back({id, title, build}); }
};

// A T that lives as long as `owner` (for borrowed objects such as fw::FormField).
template <typename T, typename... Args>
T& keep(QWidget* owner, Args&&... args)
{
    auto held = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *held;
    QObject::connect(owner, &QObject::destroyed, [held]() mutable { held.reset(); });
    return ref;
}

} // namespace kitgallery

#define KIT_GALLERY_SECTION(id, title)                                                           \
    static QWidget* kitGalleryBuild_##id();                                                      \
    static const ::kitgallery::Registrar kitGalleryRegistrar_##id(#id, title, &kitGalleryBuild_##id); \
    static QWidget* kitGalleryBuild_##id()
