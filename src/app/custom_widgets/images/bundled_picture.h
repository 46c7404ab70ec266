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

// Who lets go of a picture decoded ahead that nothing took: dropDecodedAhead() (the start, once
// the first frame has drawn), or only dropDecodedAhead(path), for a picture meant for a later page.
enum class Release { withFirstFrame, byPath };

// Starts decoding the picture at `path` on another thread: the first image() or pixmap() of it
// takes that picture (waiting for it when it is not done yet), later ones decode it again.
void decodeAhead(const QString& path, Release release = Release::withFirstFrame);
// Lets go of the pictures decoded ahead with Release::withFirstFrame that nothing has taken.
void dropDecodedAhead();
// Lets go of the picture at `path` decoded ahead, unless something has taken it.
void dropDecodedAhead(const QString& path);

} // namespace bundled_picture
