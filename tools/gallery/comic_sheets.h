// comic_sheets.h — the gallery's sheets of the story pictures, one per story
// (comic_sheets.cpp).
#pragma once

#include "sheets.h"

namespace gallery {

// Writes comic_intro.png, comic_beauties.png, comic_d_<id>.png and
// comic_<chapter key>.png; false when a picture is missing or a sheet
// cannot be written (the notes say which).
bool comic_sheets(Sheets& s);

}  // namespace gallery
