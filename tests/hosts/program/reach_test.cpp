// The reach of a real click, on a small window made for it on a real X
// server: a click on a control that another one lies over runs the other's
// handler, and that is told by the control aimed at and the one reached; a
// control in the open, and a panel whose middle holds a child of its own,
// take their clicks.
#include "reach.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "../event_loop.h"
#include "probe_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "qt/qt_host.h"

namespace programtest {
namespace {

using namespace platform::ui;
using hosttest::Pump;

using ClickReach = ProbeWindow;

TEST_F(ClickReach, AClickThatRunsAnotherControlsHandlerIsTold) {
  std::vector<std::string> ran;
  // Created first, so on top of the button it lies over.
  auto& lid = probe->add<Label>(u"Lid");
  lid.setCaption(u"lid");
  lid.Move(150, 150, 1500, 600);
  lid.on().Click = [&](int) { ran.push_back("Lid"); };
  auto& under = probe->add<Button>(u"Under");
  under.setCaption(u"under");
  under.Move(300, 300, 1200, 300);
  under.on().Click = [&](int) { ran.push_back("Under"); };
  auto& open = probe->add<Image>(u"Open");
  open.Move(2400, 150, 900, 600);
  open.on().MouseDown = [&](int, int, int, double, double) { ran.push_back("Open"); };
  // A panel with a caption of its own in its middle, and ground round it.
  auto& pad = probe->add<PictureBox>(u"Pad");
  pad.Move(150, 1500, 3000, 1500);
  pad.on().MouseDown = [&](int, int, int, double, double) { ran.push_back("Pad"); };
  auto& title = probe->add<Label>(u"Title", &pad);
  title.setCaption(u"title");
  title.Move(750, 450, 1500, 600);
  probe->Show();
  Pump(400);

  const Reach covered = ClickAndWatch(*host, under);
  ASSERT_TRUE(covered.aimed);
  EXPECT_FALSE(covered.reached);
  EXPECT_EQ(ran, std::vector<std::string>{"Lid"}) << "the click did not go to the control over the button";
  EXPECT_NE(covered.Fault("Under").find("reached Lid, not Under"), std::string::npos) << covered.Fault("Under");

  ran.clear();
  const Reach free = ClickAndWatch(*host, open);
  EXPECT_TRUE(free.reached) << free.Fault("Open");
  EXPECT_EQ(free.Fault("Open"), "");
  EXPECT_EQ(ran, std::vector<std::string>{"Open"});

  ran.clear();
  const Reach ground = ClickAndWatch(*host, pad);
  EXPECT_TRUE(ground.reached) << ground.Fault("Pad");
  EXPECT_EQ(ran, std::vector<std::string>{"Pad"});

  // Raised from a test, not by the X server: nothing is watched after.
  ran.clear();
  under.RaiseClick();
  EXPECT_EQ(ran, std::vector<std::string>{"Under"});
}

// A control hidden, cut off whole by its container or under a page laid
// over it, is not clicked.
TEST_F(ClickReach, WhatCannotBeSeenIsNotAimedAt) {
  auto& box = probe->add<PictureBox>(u"Box");
  box.Move(150, 150, 1500, 600);
  auto& outside = probe->add<Image>(u"Outside", &box);
  outside.Move(3000, 0, 600, 300);
  outside.on().Click = [](int) {};
  auto& hidden = probe->add<Image>(u"Hidden");
  hidden.Move(2400, 150, 600, 300);
  hidden.setVisible(false);
  // A page laid over another hides the other's button whole; a caption
  // over part of a button leaves it to be clicked (and the click taken).
  auto& page = probe->add<PictureBox>(u"Page");  // made first: on top
  page.Move(3600, 1500, 1800, 1200);
  auto& beneath = probe->add<Button>(u"Beneath");
  beneath.Move(3900, 1800, 900, 300);
  beneath.on().Click = [](int) {};
  auto& lid = probe->add<Label>(u"Lid");
  lid.Move(150, 1500, 600, 600);
  auto& half = probe->add<Button>(u"Half");
  half.Move(300, 1800, 1200, 300);
  half.on().Click = [](int) {};
  probe->Show();
  Pump(300);
  EXPECT_FALSE(AimAt(*host, outside).has_value());
  EXPECT_FALSE(AimAt(*host, hidden).has_value());
  EXPECT_FALSE(AimAt(*host, beneath).has_value());
  EXPECT_TRUE(AimAt(*host, half).has_value());
  EXPECT_FALSE(ClickAndWatch(*host, outside).aimed);
}

}  // namespace
}  // namespace programtest
