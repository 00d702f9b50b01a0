#pragma once
// The window's layers: where the floating picture and the popups stand among
// the controls of the main window, whatever is brought to the front later.

namespace app {

class MainWindow;

// The backup engine's floating picture lies in front of the screens' panels,
// and every popup and panel the learner opens over the screens lies in front
// of the picture. Set once, when every control of the window exists.
void SetWindowLayers(MainWindow& w);

}  // namespace app
