#pragma once
// Layers among siblings: a control of a higher layer always lies in front of
// those of a lower one, whatever either is brought to the front or sent to
// the back later; ZOrder then moves a control inside its own layer only.
// Every control starts on layer 0. Few controls ever take another (a
// window's popups and floating panels), so the layers are kept beside the
// controls, not in each of the thousands a lesson makes.
#include "platform/ui/control.h"

namespace platform::ui {

// Puts the control on `layer` (0 or more; less fails with
// InvalidPropertyValue), at the front of that layer among its siblings. A
// control moved to another container keeps its layer there.
void SetLayer(Control& c, int layer);
int LayerOf(const Control& c);

}  // namespace platform::ui
