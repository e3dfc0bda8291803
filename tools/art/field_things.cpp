// field_things.cpp — field pictures (being drawn).
#include "field_items.h"

namespace art::field {
void add_things(std::vector<Item>&) {}
}  // namespace art::field
