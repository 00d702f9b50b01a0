#pragma once
// Start-up pieces of the real program that main() and the program's own
// start-up share.
#include <functional>
#include <thread>

class QApplication;
class QObject;
class QWidget;

namespace platform::ui {
class Form;
}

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
// And Qt's saving of paint under opaque siblings is turned off: it walks
// every sibling of each widget it repaints, which on the whole text's panel
// of thousands of labels cost more than the paint it saves (a font step took
// twice as long). Left as it is when the environment already says
// (QT_NO_SUBTRACTOPAQUESIBLINGS).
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
// The application's name and look, the same on every desktop.
void ConfigureApplication(QApplication& app);
// Connects to the desktop's session bus on a worker thread, started once the
// application object exists. The accessibility bridge connects to that bus
// the first time an item view is made (the course tree, during the start),
// and the start would stand still until the connection was made or had
// failed; made aside, alongside the window's construction, it is there by
// then. The thread is joined before the application object goes; a thread
// that cannot be had leaves the connection to the bridge, as before.
std::thread ConnectSessionBusAside();
// Loads the font configuration on a worker thread, started before the
// application object. Fontconfig reads its configuration files and font
// caches at its first use, some 8 ms here, and the first caption measured
// would wait for it; made aside while Qt starts, it is ready by then. The
// configuration is the process's one, so Qt finds it made. Joined like the
// bus's thread; without a thread, the first use loads it, as before.
std::thread LoadFontConfigAside();
// Half a second after the first paint of `window()`, the labels of `form`
// still waiting to be measured are measured (Form::MeasurePending). The
// start leaves the labels of screens not shown unmeasured; a learner's
// first lesson would otherwise load their faces and measure them itself.
void MeasureWhenShown(platform::ui::Form& form, std::function<QWidget*()> window);
// The main window's frame: name "MainForm", caption "塔维软件", 12000 x 8000
// twips, centred in the screen's work area.
void SetUpMainWindow(platform::ui::Form& form);
// Runs `then` once, from the event loop, after the first paint of
// `window()` has been handed to the window system. The watch returned
// belongs to the application object.
QObject* OnFirstPaint(std::function<QWidget*()> window, std::function<void()> then);
// The same, `delayMs` after that paint (0: once more round the event loop,
// after what the paint itself queued).
QObject* AfterFirstPaint(std::function<QWidget*()> window, int delayMs, std::function<void()> then);
// The default engine's players made from now on start their engine once
// `window()` has been painted for the first time (or at the first call that
// needs it), so the library's load does not hold the first picture back.
void StartEnginesWhenShown(std::function<QWidget*()> window);

}  // namespace qthost
