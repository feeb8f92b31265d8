#pragma once

#include <QIcon>

namespace torval::gui {

// An icon of the desktop's theme; without a desktop theme of its own the
// program takes the classic one it depends on. Null when neither has it.
QIcon themeIcon(const char *name);

} // namespace torval::gui
