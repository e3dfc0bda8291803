// ui_sprites.h — text-grid sprites of the interface (icons and portraits).
//
// Sources: art-src/ui/legend.txt (colour keys) and art-src/ui/<group>/*.txt,
// blocks of
//   == name [size]        a sprite; size of its square image, default 14
//   # comment
//   rows of legend keys   at most size − 2 wide and high
// The rows are centred in the image by their opaque box and then ringed
// with the outline colour, so every sprite gets the same closed outline.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "canvas.h"

namespace art::ui {

struct Sprite {
    std::string name;
    int size = 14;
    std::vector<std::string> rows;
    int line = 0;  // source line of the header, for messages
};

bool read_legend(const std::string& text, std::map<char, RGBA>& out, std::string& err);
bool read_sprites(const std::string& text, std::vector<Sprite>& out, std::string& err);
// Draws the sprite: rows centred by their opaque box, then outlined.
Canvas render(const Sprite& s, const std::map<char, RGBA>& legend, std::string& err);

}  // namespace art::ui
