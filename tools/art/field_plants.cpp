// field_plants.cpp — field pictures (being drawn).
#include "field_items.h"

namespace art::field {
void add_plants(std::vector<Item>&) {}
}  // namespace art::field
