// Reading and writing the settings file, and keeping it in step with the running program.
#include "app/settings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "core/classic.h"
#include "core/shared_state.h"
#include "level/level_file.h"
#include "platform/host.h"
#include "ui/notice.h"

static std::string settingsFile;        // empty: the settings are neither read nor written
static bool knownFullScreen = true;     // the window choice last read or written
static int windowSeen = -1;             // what the host showed at the last look; -1 before the first
static bool writeFailureShown = false;  // a failed write was reported, and none has succeeded since

std::string settingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::string(config) + "/vorbelline/settings.ini";  // relative ones are invalid
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return "";  // unset, empty or relative: no home to use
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

int readSmallFile(const std::string& path, size_t limit, std::string* text) {
    // One byte past the limit tells a file that is too long, whatever its size said.
    text->assign(limit + 1, '\0');
    size_t got = 0;
    int error = readRegularFile(path.c_str(), reinterpret_cast<uint8_t*>(text->data()), text->size(), &got, false);
    if (!error && got > limit) error = EFBIG;
    text->resize(error ? 0 : got);
    return error;
}

SettingsRead readSettings(const std::string& path, Settings* out) {
    *out = Settings{};
    std::string text;
    const int error = readSmallFile(path, kSettingsFileLimit, &text);
    if (error == ENOENT || error == ENOTDIR) return SettingsRead::Missing;
    if (error) return SettingsRead::Damaged;  // a link, a FIFO, a folder, too long, unreadable
    std::istringstream in(text);
    Settings s;
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        if (++lines > 1000 || line.size() > 200) return SettingsRead::Damaged;
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return SettingsRead::Damaged;
        const std::string key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
        bool ok = true;
        if (key == "effects_volume") ok = readStep(value, 0, 10, &s.effectsVolume);
        else if (key == "music_volume") ok = readStep(value, 0, 10, &s.musicVolume);
        else if (key == "music") ok = readSwitch(value, &s.musicOn);
        else if (key == "fullscreen") ok = readSwitch(value, &s.fullScreen);
        else if (key == "grid") ok = readSwitch(value, &s.grid);
        else if (key.empty()) ok = false;
        if (!ok) return SettingsRead::Damaged;
    }
    *out = s;
    return SettingsRead::Read;
}

int writeSettings(const std::string& path, const Settings& s) {
    if (path.empty()) return ENOENT;
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::ostringstream text;
    text << "# Vorbelline settings, written by the program\n"
         << "effects_volume=" << s.effectsVolume << "\n"
         << "music_volume=" << s.musicVolume << "\n"
         << "music=" << (s.musicOn ? "on" : "off") << "\n"
         << "fullscreen=" << (s.fullScreen ? "on" : "off") << "\n"
         << "grid=" << (s.grid ? "on" : "off") << "\n";
    const std::string bytes = text.str();
    // A unique temporary file made beside it, flushed, renamed over it, the folder flushed: a
    // link or FIFO of either name is never opened, and a link at path is replaced.
    return replaceFileWith(path.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
}

void useSettingsFile(const std::string& path) {
    settingsFile = path;
    writeFailureShown = false;
}

int removeStaleSettingsTemps(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    std::string prefix = ".";
    prefix.append(file.filename().string()).append(".");
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    const time_t oldest = time(nullptr) - 60;
    int removed = 0;
    while (const dirent* e = readdir(dir)) {
        // The temporary names replaceFileWith makes: ".settings.ini." and six letters or digits.
        const std::string name = e->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        bool ours = true;
        for (size_t i = prefix.size(); i < name.size(); ++i)
            ours = ours && std::isalnum(static_cast<unsigned char>(name[i]));
        struct stat st;
        if (!ours || fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_mtime >= oldest) continue;
        if (unlinkat(dirfd(dir), e->d_name, 0) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

SettingsRead loadSettings(Settings* read) {
    *read = Settings{};
    if (settingsFile.empty() || classicMode) return SettingsRead::Missing;
    removeStaleSettingsTemps(settingsFile);
    const SettingsRead result = readSettings(settingsFile, read);
    musicOn = read->musicOn;
    effectsVolume = read->effectsVolume;
    musicVolume = read->musicVolume;
    gridShown = read->grid;
    knownFullScreen = read->fullScreen;
    return result;
}

// Says once, until a write succeeds again, that the settings are not being kept: on stderr with
// the reason, and in the notice line, after what the notice showed (the key's own notice).
static void reportWriteFailure(int error) {
    if (writeFailureShown) return;
    writeFailureShown = true;
    std::fprintf(stderr, "vorbelline: cannot write the settings file %s: %s; the changes last until the program ends\n",
                 settingsFile.c_str(), std::strerror(error));
    static char text[96];  // the notice shows it; it lives for the whole run
    const char* shown = shownNotice();
    if (shown && shown != text) std::snprintf(text, sizeof text, "%s - settings not saved", shown);
    else std::snprintf(text, sizeof text, "settings not saved");
    showNotice(text);
}

void saveSettings() {
    if (settingsFile.empty() || classicMode) return;
    Settings s;
    s.effectsVolume = effectsVolume;
    s.musicVolume = musicVolume;
    s.musicOn = musicOn != 0;
    s.grid = gridShown != 0;
    s.fullScreen = knownFullScreen;
    const int error = writeSettings(settingsFile, s);
    if (error) reportWriteFailure(error);
    else writeFailureShown = false;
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
