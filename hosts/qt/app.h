#pragma once
// Start-up pieces of the real program that main() and the program's own
// start-up share.
#include <functional>
#include <string>
#include <thread>

#include "qt/start_settings.h"

class QApplication;
class QObject;
class QWidget;

namespace platform::ui {
class Form;
}

namespace qthost {

// Connects to the desktop's session bus on a worker thread, started once the
// application object exists. The accessibility bridge connects to that bus
// the first time an item view is made (the course tree, during the start),
// and the start would stand still until the connection was made or had
// failed; made aside, alongside the window's construction, it is there by
// then. The thread is joined before the application object goes; a thread
// that cannot be had leaves the connection to the bridge, as before.
std::thread ConnectSessionBusAside();
// Loads the font configuration, then opens the code page 936 table, on a
// worker thread started before the application object. Fontconfig reads its
// configuration files and font caches at its first use, some 6 ms here, and
// the first caption measured would wait for it; the table loads the C
// library's conversion module, and the settings file, the first data file
// the start reads, would wait for it. Made aside while Qt starts, both are
// ready by then. Both are the process's one, so Qt and the reader find them
// made. Joined like the bus's thread; without a thread, the first use loads
// each, as before.
std::thread PrepareTextAside();

// The learner's folder for what the program keeps only to start faster
// (made when first written): "tawei" in $XDG_CACHE_HOME, else in
// $HOME/.cache; empty when neither names an absolute folder.
std::string CacheFolder();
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
// The toolkit splits a large fill (a gradient, a scaled picture) among the
// threads of its shared pool, and at the first such fill starts those
// threads, one a core. On the first paint that was some 2-3 ms of thread
// starts for fills that take a fraction of that. Until the first paint of
// `window()` the pool keeps to one thread; after it, it has its usual size.
void PaintOnOneThreadUntilShown(std::function<QWidget*()> window);

}  // namespace qthost
