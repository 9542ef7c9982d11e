#pragma once
#include "puzzle/Joint.h"

namespace pw {

// A joint that is only heavier: its weight is the mass of its template's body.
class Weight : public Joint {};

}  // namespace pw
