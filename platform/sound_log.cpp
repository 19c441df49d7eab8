// Storage of the sounds-played record.
#include "platform/sound_log.h"

std::vector<PlayedSound>& playedSounds() {
    static std::vector<PlayedSound> log;
    return log;
}
