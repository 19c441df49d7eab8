// The per-kind update of every object in the list, once a frame.
#pragma once

void updateObjects();
