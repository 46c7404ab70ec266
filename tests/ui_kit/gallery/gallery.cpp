/*
 * Keeps the section list in a function-local static, so registrars running during static
 * initialisation in other files always find it constructed.
 */
#include "ui_kit/gallery/gallery.h"

namespace kitgallery {

std::vector<Section>& sections()
{
    static std::vector<Section> all;
    return all;
}

} // namespace kitgallery
