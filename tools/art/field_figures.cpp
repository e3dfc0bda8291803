// field_figures.cpp — field pictures (being drawn).
#include "field_items.h"

namespace art::field {
void add_figures(std::vector<Item>&) {}
}  // namespace art::field
