#pragma once

#include "rtfdocument.h"

#include <QString>

namespace torval::richtext {

// The light markup our article sources are written in, as a document:
// "# " starts the title, "## " a section heading, "- " a bullet item; other
// lines are running text, and neighbouring lines form one paragraph until an
// empty line. Inside a line **text** is bold and *text* italic; a star
// without its partner stays a star. Blocks are separated by an empty
// paragraph, so that the text breathes in any reader.
Document documentFromMarkup(const QString &markup);

} // namespace torval::richtext
