// In-game menu: arrives with the menu work.
#include "ui/menu.h"

void runMenu(int, int) {}
