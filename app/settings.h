// The settings remembered between runs: volumes, music on or off, window or full screen, kept in
// $XDG_CONFIG_HOME/vorbelline/settings.ini (by default ~/.config) as plain key=value lines.
#pragma once
#include <cstddef>
#include <string>

struct Settings {
    int effectsVolume = 10;  // volume steps 0 .. 10
    int musicVolume = 10;
    bool musicOn = true;
    bool fullScreen = true;
    bool grid = false;  // the editor's grid (G)
};

enum class SettingsRead { Missing, Read, Damaged };

// A settings file longer than this is damaged; no more than this is ever read of it.
constexpr size_t kSettingsFileLimit = 64 * 1024;

// At most limit + 1 bytes of the regular file at path, not through a symbolic link: 0, or an
// errno value (EINVAL: not a regular file; EFBIG: longer than limit). Never blocks on a FIFO.
int readSmallFile(const std::string& path, size_t limit, std::string* text);

// The settings file's path; empty when neither an absolute XDG_CONFIG_HOME nor an absolute HOME
// says where it is.
std::string settingsPath();
// Reads the file. A missing file or a damaged one (a line that is not key=value, a value out of
// range, longer than kSettingsFileLimit, not a regular file: a symbolic link, FIFO or folder)
// leaves *out at the defaults. Unknown keys are passed over, for later versions.
SettingsRead readSettings(const std::string& path, Settings* out);
// Writes the file whole or not at all: a unique temporary file beside it, flushed, renamed over
// it (a symbolic link there is replaced, never written through), the folder flushed. Makes the
// folder when missing. 0, or an errno value with the old file untouched.
int writeSettings(const std::string& path, const Settings& settings);
// Temporary files of this file's writes (".settings.ini.XXXXXX" beside it) that a killed program
// left: removes the regular ones older than a minute. The number removed.
int removeStaleSettingsTemps(const std::string& path);

// The program's settings file: read at start (not under --classic) into the shared values and the
// window choice; written whenever they change. With no file set (the replay tool, tests) nothing
// is read or written.
void useSettingsFile(const std::string& path);
// Reads the file into musicOn, effectsVolume, musicVolume and gridShown, after removing stale temporary
// files of its writes; the result says how it went.
SettingsRead loadSettings(Settings* read);
// Writes the shared values and the last known window choice. A failure goes on stderr and into
// the notice line once, and again only after a write has succeeded in between.
void saveSettings();
// Once a frame: a switch between window and full screen (Alt+Enter) is written down.
void keepWindowChoice();
