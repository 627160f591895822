#include "playlist/ListOps.h"

// Placeholder bodies, replaced as the handlers are built.
void SetListHeights(int, int) {}
void RenumberRows(int) {}
void RefreshNameRows() {}
