#pragma once
// The thumb of a view's own scroll bar (the whole text, the masking drill)
// dragged by the pointer: it stays between its top stop under the up button
// and the down button, and the content behind the view follows in whole
// percents of the track.
#include "platform/ui/controls.h"

namespace reading {

struct ThumbTrack {
  double stop;     // the thumb's top stop, under the up button
  double upTop;    // the up button's top
  double downTop;  // the down button's top: the thumb's bottom stops there
};

// `top` is where the pointer would put the thumb's top.
void DragThumb(platform::ui::Control& thumb, double top, const ThumbTrack& track, platform::ui::Control& content,
               double viewHeight);

}  // namespace reading
