#pragma once
// Every image and picture box the window shows must show something: a
// marker drawn as nothing is a marker the learner never sees. Judged on the
// real window:
//   "blank"  an image in sight (the window shows it, not another control
//            over it, at its middle or at an inner corner) with no picture
//            the host could load (a plain image paints its raised face and
//            is not blank), or a picture box in sight with no picture,
//            nothing shown inside it, and the very colour of what lies round
//            it on the screen; or either of them shown with no size and no
//            picture at a place in sight.
// Design cases (screen_check.h) name the ones meant so, with the check
// "blank".
#include <QImage>
#include <span>
#include <vector>

#include "screen_check.h"

namespace programtest {

// The blank pictures of the shown window, in the window's order of its
// controls; `only` and `judged` as for CheckScreen.
std::vector<ScreenFault> CheckPictures(qthost::QtHost& host, const platform::ui::Form& form, const QImage& shot,
                                       std::span<const DesignCase> design, const platform::ui::Control* only = nullptr,
                                       int* judged = nullptr);

// Over a whole suite: the images and picture boxes judged, and the blank
// ones told.
struct PictureTally {
  int judged = 0, blank = 0;
};
PictureTally& Pictures();

}  // namespace programtest
