// field_giants.cpp — field pictures (being drawn).
#include "field_items.h"

namespace art::field {
void add_giants(std::vector<Item>&) {}
}  // namespace art::field
