// sheets.h — the gallery's contact sheets, each built as an interface tree
// with the kit and drawn into an offscreen target.
#pragma once

#include <string>
#include <vector>

#include "platform/render.h"
#include "ui/element.h"

namespace gallery {

struct Sheets {
    plat::Renderer& r;
    std::string out;                   // folder for the PNG files
    std::vector<std::string> written{};  // files made
    std::vector<std::string> notes{};    // what a reviewer should know (missing glyphs, files)

    bool fonts(const std::string& font_name);  // fonts_<name>.png
    bool frames();                             // frames.png: frames, buttons, bars, slider, texts
    bool icons();                              // icons.png
    bool dusk();                               // dusk.png
    bool sounds();                             // sound_music.png, sound_sfx.png: waveform and spectrum

    // Lays the tree out `w` wide and as tall as its content (at least
    // min_h), draws it over the background colour and saves it.
    bool save(ui::Root& root, ui::Element* content, int w, const std::string& file, int min_h = 0);
};

}  // namespace gallery
