// dialogs.h — the popups the shell opens from its bars, its event strip and
// the screens' signals: the bag, the shop and speed-ups, the building card,
// the stocks, the chronicle book, the login gift, curiosities, chapter
// stories, the settings, winter, the return report, the firebird's gift and
// the load-error notice.
//
// They are plain functions over the shell: each builds a popup body from
// the shell's blocks and opens it with Shell::_popup, and install_dialogs()
// (declared in shell/shell.h) puts the openers into Shell::hooks.
#pragma once

#include "shell/shell.h"
