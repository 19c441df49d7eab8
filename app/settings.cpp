// Reading and writing the settings file, and keeping it in step with the running program.
#include "app/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/classic.h"
#include "core/shared_state.h"
#include "platform/host.h"

// Settings pass between a key=value file and the shared values musicOn, effectsVolume and
// musicVolume, while the window choice is held here. Until useSettingsFile has named a file, and
// under classicMode even then, loadSettings, saveSettings and keepWindowChoice leave both the file
// and the shared values alone. loadSettings fills the values through readSettings; saveSettings
// gathers them again for writeSettings. keepWindowChoice polls the host and saves after a switch.
static std::string settingsFile;     // empty: the settings are neither read nor written
static bool knownFullScreen = true;  // the window choice last read or written
static int windowSeen = -1;          // what the host showed at the last look; -1 before the first

std::string settingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::string(config) + "/vorbelline/settings.ini";  // relative ones are invalid
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "";
    return std::string(home) + "/.config/vorbelline/settings.ini";
}

// A whole number in lo .. hi, and nothing else.
static bool readStep(const std::string& text, int lo, int hi, int* out) {
    // Three digits at most keep v below 1000, so it cannot overflow: "007" gives 7, while "+5" and
    // "11" with hi 10 fail and leave *out as it was.
    if (text.empty() || text.size() > 3) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}

static bool readSwitch(const std::string& text, bool* out) {
    if (text == "on") return *out = true, true;
    if (text == "off") return *out = false, true;
    return false;
}

// Carriage return counts as blank because the file is opened in binary mode, where CRLF line ends
// keep it.
static std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

SettingsRead readSettings(const std::string& path, Settings* out) {
    *out = Settings{};
    std::ifstream in(path, std::ios::binary);
    if (!in) return SettingsRead::Missing;
    // Values gather in a local copy, so damage on a late line cannot hand the caller half a file.
    Settings s;
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count towards the limit, and the length is taken before
        // trimming.
        if (++lines > 1000 || line.size() > 200) return SettingsRead::Damaged;
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return SettingsRead::Damaged;
        const std::string key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
        // Stays true for an unknown key, which is how such keys pass; a repeated key takes its
        // last value.
        bool ok = true;
        if (key == "effects_volume") ok = readStep(value, 0, 10, &s.effectsVolume);
        else if (key == "music_volume") ok = readStep(value, 0, 10, &s.musicVolume);
        else if (key == "music") ok = readSwitch(value, &s.musicOn);
        else if (key == "fullscreen") ok = readSwitch(value, &s.fullScreen);
        else if (key.empty()) ok = false;
        if (!ok) return SettingsRead::Damaged;
    }
    // getline stops at the end of the file and on a read error alike; bad() tells them apart.
    if (in.bad()) return SettingsRead::Damaged;
    *out = s;
    return SettingsRead::Read;
}

bool writeSettings(const std::string& path, const Settings& s) {
    if (path.empty()) return false;
    std::error_code ec;
    const std::filesystem::path target(path);
    // The error code goes unread: without the folder, the open below fails.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::ostringstream text;
    text << "# Vorbelline settings, written by the program\n"
         << "effects_volume=" << s.effectsVolume << "\n"
         << "music_volume=" << s.musicVolume << "\n"
         << "music=" << (s.musicOn ? "on" : "off") << "\n"
         << "fullscreen=" << (s.fullScreen ? "on" : "off") << "\n";
    const std::string bytes = text.str();
    const std::string temporary = path + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    // Flushed before the rename, so the new name never stands for unwritten data. The call comes
    // before "&& ok" so that it, and the close after it, run even when an earlier step failed.
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

void useSettingsFile(const std::string& path) { settingsFile = path; }

SettingsRead loadSettings(Settings* read) {
    *read = Settings{};
    if (settingsFile.empty() || classicMode) return SettingsRead::Missing;
    const SettingsRead result = readSettings(settingsFile, read);
    // A missing or damaged file reaches here too, and sets the shared values to the defaults.
    musicOn = read->musicOn;
    effectsVolume = read->effectsVolume;
    musicVolume = read->musicVolume;
    knownFullScreen = read->fullScreen;
    return result;
}

void saveSettings() {
    if (settingsFile.empty() || classicMode) return;
    Settings s;
    s.effectsVolume = effectsVolume;
    s.musicVolume = musicVolume;
    s.musicOn = musicOn != 0;
    // The remembered choice, not the window's present state, so a volume change in a --window run
    // does not overwrite it.
    s.fullScreen = knownFullScreen;
    if (!writeSettings(settingsFile, s))
        std::fprintf(stderr, "vorbelline: cannot write the settings file %s\n", settingsFile.c_str());
}

void keepWindowChoice() {
    if (settingsFile.empty() || classicMode) return;
    bool on = false;
    if (!host().fullScreen(&on)) return;
    // Only a switch counts: a run started with --window keeps the remembered choice.
    const int before = windowSeen;
    windowSeen = on;
    // Starting at -1, a first look at a window (0) is only noted; a later 1 differs from 0 and is
    // saved as full screen.
    if (before < 0 || before == int(on)) return;
    knownFullScreen = on;
    saveSettings();
}
