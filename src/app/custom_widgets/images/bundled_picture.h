// Pictures shipped inside the program (its resources), decoded by the reader their file type
// names. Left to guess, Qt asks every installed image plug-in whether it reads the file before
// it tries its own PNG reader, and loading those ten or so libraries is most of what the first
// picture of the run costs: the splash and the sign-in page would wait for it.
#pragma once

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtCore/QString>

namespace bundled_picture {

// The picture at `path` (a resource path such as ":/assets/…/logo.png"), read as the type its
// suffix names; a null image when the file is missing or is not of that type.
QImage image(const QString& path);
QPixmap pixmap(const QString& path);

// Starts decoding the picture at `path` on another thread: the first image() or pixmap() of it
// takes that picture (waiting for it when it is not done yet), later ones decode it again.
void decodeAhead(const QString& path);
// Lets go of the pictures decoded ahead that nothing has taken.
void dropDecodedAhead();

} // namespace bundled_picture
