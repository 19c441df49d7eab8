// Menu panel: arrives with the menu work; opening the menu is all it does for now.
#include "ui/menu_panel.h"

#include "core/shared_state.h"

void drawMenuPanel(int, int) { menuOpen = 1; }
