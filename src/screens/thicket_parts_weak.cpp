// thicket_parts_weak.cpp — TEMPORARY: weak stand-ins for the factories of the
// field's head-up display and effects, so the field links before
// thicket_hud.cpp and thicket_fx.cpp exist. The field then runs without
// them. Delete this file once both have landed: their strong definitions
// win over these (this file sorts after them in the library).
#include "screens/thicket_parts.h"

namespace koren {

__attribute__((weak)) std::unique_ptr<ThicketHud> make_thicket_hud(ThicketView&, Game&) { return nullptr; }
__attribute__((weak)) std::unique_ptr<ThicketFx> make_thicket_fx(ThicketView&, Game&) { return nullptr; }

}  // namespace koren
