// One frame of each object kind's behaviour; updateObjects picks one by the object's kind.
#pragma once

struct GameObject;

void updateSlider(GameObject* o);
void updateDebris(GameObject* o);  // may remove the piece
void updateWalker(GameObject* o);
void updateCrawler(GameObject* o);  // may remove the crawler
void updateSpark(GameObject* o);    // may remove the spark
