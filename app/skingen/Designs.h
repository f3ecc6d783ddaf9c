#pragma once
// The three skins shipped with the program: one above the list, one beside it, one with an animation.
#include <vector>

#include "SkinDesign.h"

namespace skingen {

SkinDesign SlateDesign();   // dark blue-grey bar above the list
SkinDesign MeadowDesign();  // light green column at the left of the list, with a hanging hole
SkinDesign OrbitDesign();   // purple capsule with a round import button and a running light

std::vector<SkinDesign> ShippedDesigns();

}  // namespace skingen
