// The balance of the mix in the default mode: the effects a little lower, the music ducked
// under the explosions, the voices and the jingle, and a limiter that only guards the true peak.
// Under --classic the mix stays the plain sum through the fast sample-peak limiter.
#pragma once
#include "platform/sound_mixer.h"

// The default mode's balance.
MixBalance defaultMixBalance();

// Called by initSound once the effects and the music are made: gives the device its balance and
// marks the sounds that duck the music (nothing under --classic).
void setUpMixBalance();
