// dialogs.cpp — fills the shell's dialog hooks.
//
// No dialog is built yet: every hook stays empty, and the shell does
// nothing on those presses (the chronicle plate still claims a waiting
// reward, and a load error goes to stderr).
#include "shell/dialogs.h"

namespace koren {

void install_dialogs(Shell& s) { (void)s; }

}  // namespace koren
