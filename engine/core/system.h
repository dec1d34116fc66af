#pragma once
// Process-wide services of the engine that talk to the operating system: the
// start-up probe, the millisecond clock, the data and documents folders,
// opening web pages and documents, the clipboard, folder listing and a
// warning box. The program runs the probe first thing in main; the clock and
// the folders work before it.
#include <cstddef>
#include <string>

// Runs once; later calls do nothing. Logs the system, the clock and the data
// folder, switches the input-method editor's window off and creates the
// file-system resource archive.
void initSystem();
// Runs once: reports the clock, which counts from static initialisation.
void initTimer();

// Milliseconds since the program started; wraps after about 24.8 days.
int getMilliseconds();
// Waits until ms have passed or the clock went backwards; returns the time
// that passed. It sleeps for most of the wait and spins on the clock only
// for about its last millisecond.
int busyWait(int ms);

// Bytes of video memory the system reports; 0 when it cannot tell, which is
// always the case here, so a renderer takes its device's own figure.
size_t getVideoMemory();

// "Linux <release> (<machine>)": what the log and GetOSVersion read.
const char *getSystemDescription();
// The folder the program reads its data from, followed by one "/": the
// executable's folder unless setDataFolder named another.
std::string getDataFolder();
// Tools and tests that run on a game folder other than their own name it
// here before the application starts; an empty name restores the default.
void setDataFolder(const std::string &folder);
// The user's documents folder without a trailing separator, created when
// missing; the data folder when it cannot be had.
std::wstring getDocumentsFolder();
// The local time as "%Y-%m-%d.%X", at most 79 characters.
std::wstring getDateTimeString();

// Opens an http or https address in the user's browser; nothing for an empty
// text. Other addresses are refused and logged as errors.
void openUrl(const std::wstring &url);
// Opens a file or folder inside the program's own folders (the user data
// folder, the documents folder) with the desktop's handler; others are refused.
void openDocument(const std::wstring &path);

void setClipboardText(const std::wstring &text);
std::wstring getClipboardText();

// callback(name, isFolder, userData) for each entry of the folder, "." and ".."
// included, until it returns false. Nothing when path or callback is null.
using EnumerateFolderCallback = bool (*)(const char *name, bool isFolder, void *userData);
void enumerateFolder(const char *path, EnumerateFolderCallback callback, void *userData);

// A warning box with an OK button over everything; the system cursor is shown
// while it is open. Returns 1 when a box was shown, 0 when the text went to stderr.
int showMessageBox(const char *caption, const char *text);
