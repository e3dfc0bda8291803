// save_text.h — the save as a text a player can carry: to another machine,
// into a note, through the clipboard.
//
// Form: the tag "koren1:" followed by the standard base64 (RFC 4648, with
// padding) of the save file compressed as a zlib stream (RFC 1950). One line;
// white space anywhere in it is ignored on the way back, so a text wrapped by
// a mail program still reads. zlib's own check sum catches a changed or
// missing letter; the save inside is then checked exactly as a load checks
// the file (Game::import_save).
//
// Reading never trusts the text's size: a text longer than SAVE_TEXT_MAX or
// one unpacking to more than SAVE_FILE_MAX is refused before it is unpacked
// in full.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace koren {

inline constexpr const char* SAVE_TEXT_TAG = "koren1:";
inline constexpr size_t SAVE_TEXT_MAX = size_t(4) << 20;   // letters an import reads at most
inline constexpr size_t SAVE_FILE_MAX = size_t(16) << 20;  // bytes a save text may unpack to

// The save file's content → its carried text (without a line end).
std::string pack_save_text(const std::string& file);
// The carried text → the save file's content; nullopt and `why` (a Russian
// phrase for the player, to follow "Сохранение не принято: ") when it is not
// one of ours or does not come out whole.
std::optional<std::string> unpack_save_text(const std::string& text, std::string& why);

// The two halves, exposed for tests.
std::string base64_encode(const std::string& bytes);
std::optional<std::string> base64_decode(const std::string& text);  // white space skipped

}  // namespace koren
