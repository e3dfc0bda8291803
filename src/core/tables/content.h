// tables/content.h — the story of the game as data: the speakers' remarks on
// the quests, the chapter tales and the curiosities' tales (content,
// game_content.cpp).
//
// Moved here from game.h: QUEST_REMARKS, ARC_STORY, DIKOVINY_STORY. They are
// texts for the writers, kept apart from the rules' tables on purpose: the
// remarks follow the quests of ARC1 … ARC4 by position and the tales follow
// DIKOVINY by id, and tests hold them to those tables.
#pragma once

#include "core/game.h"
#include "core/tables/quests.h"

namespace koren {

// The speakers' remarks, by chapter and quest: empty exactly where the quest
// has no speaker.
extern const std::array<std::vector<std::string>, ARCS_N> QUEST_REMARKS;
// The chapter tales, keyed "a1_in" … "a4_out": one caption per comic panel.
extern const std::map<std::string, std::vector<std::string>> ARC_STORY;
// The curiosities' tales, keyed by curiosity id.
extern const std::map<std::string, std::vector<std::string>> DIKOVINY_STORY;

}  // namespace koren
