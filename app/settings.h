// The settings remembered between runs: volumes, music on or off, window or full screen, kept in
// $XDG_CONFIG_HOME/vorbelline/settings.ini (by default ~/.config) as plain key=value lines.
#pragma once
#include <string>

struct Settings {
    int effectsVolume = 10;  // volume steps 0 .. 10
    int musicVolume = 10;
    bool musicOn = true;
    bool fullScreen = true;
};

enum class SettingsRead { Missing, Read, Damaged };

// The settings file's path; empty when neither XDG_CONFIG_HOME nor HOME says where it is.
std::string settingsPath();
// Reads the file. A missing file or a damaged one (a line that is not key=value, a value out of
// range) leaves *out at the defaults. Unknown keys are passed over, for later versions.
SettingsRead readSettings(const std::string& path, Settings* out);
// Writes the file whole or not at all: a temporary file beside it, flushed, then renamed over
// it. Makes the folder when missing. False (the old file untouched) when anything fails.
bool writeSettings(const std::string& path, const Settings& settings);

// The program's settings file: read at start (not under --classic) into the shared values and the
// window choice; written whenever they change. With no file set (the replay tool, tests) nothing
// is read or written.
void useSettingsFile(const std::string& path);
// Reads the file into musicOn, effectsVolume and musicVolume; the result says how it went.
SettingsRead loadSettings(Settings* read);
// Writes the shared values and the last known window choice.
void saveSettings();
// Once a frame: a switch between window and full screen (Alt+Enter) is written down.
void keepWindowChoice();
