// save_file.h — what the writing side of the save (game_save.cpp) asks of
// the reading side (game_load.cpp) about a file standing under the save's
// name. Internal to the model: screens use Game's operations.
#pragma once

#include <string>

namespace koren {

// Why the file at `path` is not a usable save (empty when it is one),
// checked exactly as a load checks it.
std::string save_unusable(const std::string& path);

// Renames a file that is not a usable save out of the save's way, to
// "<path>.broken-<unix_time>" (or that with "-2", "-3"… when taken);
// returns its new path, empty when it could not be moved.
std::string keep_aside(const std::string& path, double unix_time);

}  // namespace koren
