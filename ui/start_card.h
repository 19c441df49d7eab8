// The first start card: the five things to know, on a small panel, until the first input.
#pragma once

// In the editor while the level is empty and no key, button or wheel has been used yet.
// Nothing under --classic.
void drawStartCard();
// The card's own surface is let go; it is drawn again when next shown.
void forgetStartCard();
