// The page's Ogg Vorbis decoder: Debian's stb_vorbis compiled in (the desktop links libstb).
#include <stb_vorbis.h>
