#include "puzzle/tray/ScrollElementsContainer.h"
