#pragma once
// How the program's process is set up before and as its application object
// is made: the environment, the display's settings, the session-bus choice
// and the application's look. The program and the start-up benchmark's bare
// window both start through here, so the two start alike.

class QApplication;
class QString;

namespace qthost {

// Makes the C library's text encoding UTF-8 (before the application object
// exists, so Qt and the file names agree).
void UseUtf8Locale();
// Before the application object exists, too: on an X server the window's
// pictures travel over the connection rather than through shared memory.
// Qt makes a new shared picture of the window's size at every resize, and
// filling a fresh one costs: a bare window took some 60 ms to show itself
// maximised that way, against 4 ms over the connection. Left as it is when
// the environment already says (QT_XCB_NO_MITSHM).
// Qt's walk over the siblings above each repainted widget stays on
// (QT_NO_SUBTRACTOPAQUESIBLINGS unset): without it a control that repaints
// alone, a text box at each blink of its caret, paints over what lies on it
// (the note box's placeholder lost its first characters). A whole-text font
// step costs the same with it, some 5 ms for 200 sentences.
void PrepareDisplay();
// True when no session bus can be reached from here: none is named in
// `address` (DBUS_SESSION_BUS_ADDRESS), there is no "bus" socket in
// `runtimeDir` (XDG_RUNTIME_DIR), no accessibility bus is named in
// `atspiAddress` (AT_SPI_BUS_ADDRESS), and no "dbus-launch" lies in
// `launcherDir` or on `path` to start one. Null or empty means unset.
bool SessionBusUnreachable(const char* address, const char* atspiAddress, const char* runtimeDir, const char* path,
                           const char* launcherDir);
// With no session bus to be had, the bus library would still try to start
// one at the first connection: it forks the whole program to run
// "dbus-launch", which is not there. That child lives some 12 ms, and while
// it does every page the window's construction writes is copied (some
// 15 ms of the start here). Where SessionBusUnreachable holds, the session
// bus's address is set to "disabled:", which the library refuses at once.
// Nothing is lost: no connection was possible. Called before any thread
// that reads the environment starts.
void SkipUnreachableSessionBus();
// The toolkit's own texts in Chinese: the captions and buttons of its
// standard dialogs (the colour picker, file dialogs, message boxes), from
// "qtbase_zh_CN.qm" in the folder where the toolkit keeps its translations
// (Debian's qt6-translations-l10n). The learner reads Chinese whatever the
// desktop's language. Installed once per application object, by
// ConfigureApplication; true when the translation is in use. Without the
// file the dialogs keep the toolkit's English.
bool UseChineseToolkitTexts(QApplication& app);
// Where that translation is looked for.
QString ToolkitTranslationFile();
// The application's name, look and the toolkit's Chinese texts, the same
// on every desktop.
void ConfigureApplication(QApplication& app);
// Everything above that comes before the application object, in the
// program's order: UseUtf8Locale, PrepareDisplay, SkipUnreachableSessionBus.
void PrepareProcess();

}  // namespace qthost
