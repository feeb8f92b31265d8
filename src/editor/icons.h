#pragma once

#include <QIcon>

namespace torval::editor {

// The pictures of the editor's tool buttons.
enum class ToolIcon {
    New,
    Open,
    Save,
    Print,
    Run,
    Undo,
    Cut,
    Copy,
    Paste,
    Find,
    Bold,
    Italic,
    Underline,
    AlignLeft,
    AlignCenter,
    AlignRight,
    Bullets,
    Date,
    Time
};

// From the desktop's icon theme, else from the classic theme shipped with
// the program's dependencies, else drawn here: a tool button never stays
// blank.
QIcon toolIcon(ToolIcon which);

} // namespace torval::editor
