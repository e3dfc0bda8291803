// comic_title.h — the studio's mark on its splash (comic_title.cpp). The
// title picture is composed from its scene row (comic_scenes.h TITLE).
#pragma once
#include <string>

#include "canvas.h"

namespace art::comic {

// The studio's mark, 209 × 209 art px, written three times enlarged so the
// splash's smooth filtering keeps every pixel sharp; src is art-src (for
// the title font the name is lettered in).
Canvas studio_logo(const std::string& src);

}  // namespace art::comic
