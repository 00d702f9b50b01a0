#include "sim/sim_host.h"

#include <algorithm>

#include "platform/media/mci_strings.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/textbox.h"
#include "platform/ui/timer.h"
#include "platform/ui/treeview.h"
#include "sim/measure.h"

namespace sim {

namespace ui = platform::ui;

namespace {

// Media and pictures are keyed without regard to ASCII case or to "\"
// versus "/", as the program's paths are.
Str PathKey(const Str& path) {
  Str k = path;
  for (char16_t& c : k) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c == u'\\') c = u'/';
  }
  return k;
}

}  // namespace

SimHost::SimHost() : factory_(*this) { previous_ = platform::SetHost(this); }

SimHost::~SimHost() {
  platform::media::MciSendString(u"close all", nullptr);
  queue_.clear();
  events_.clear();
  timerKeys_.clear();
  timers_.clear();
  factory_.detachAll();
  if (platform::CurrentHost() == this) platform::SetHost(previous_);
}

platform::ScreenInfo SimHost::DefaultScreen() {
  platform::ScreenInfo s;
  s.width = 1920 * 15.0;
  s.height = 1080 * 15.0;
  s.twipsPerPixelX = s.twipsPerPixelY = 15;
  s.dpi = 96;
  s.workArea = ui::Rect{0, 0, 1920 * 15.0, (1080 - 40) * 15.0};
  return s;
}

// ---- clock ------------------------------------------------------------------

void SimHost::advance(int ms) {
  const std::int64_t target = now_ + std::max(ms, 0);
  while (!queue_.empty()) {
    auto it = queue_.begin();
    const Key key = it->first;
    if (key.first > target) break;
    const Entry entry = it->second;
    queue_.erase(it);
    now_ = std::max(now_, key.first);
    if (entry.timer) {
      fireTimer(entry.timer, key.first);
    } else {
      auto ev = events_.find(entry.event);
      if (ev == events_.end()) continue;
      std::function<void()> fn = std::move(ev->second.second);
      events_.erase(ev);
      if (fn) fn();
    }
  }
  now_ = std::max(now_, target);  // a nested advance may have gone further
}

void SimHost::fireTimer(const ui::Control* key, std::int64_t at) {
  timerKeys_.erase(key);
  auto it = timers_.find(key);
  if (it == timers_.end()) return;
  it->second.armedAt = at;  // the periodic re-arming; a handler's own re-arming overrides it
  ui::Timer* timer = it->second.timer;
  // After the handler (also when it throws): the timer may have been
  // disarmed, re-armed or destroyed meanwhile; if it is still armed, queue it.
  struct After {
    SimHost& host;
    const ui::Control* key;
    ~After() {
      host.busy_.erase(std::find(host.busy_.begin(), host.busy_.end(), key));
      auto info = host.timers_.find(key);
      if (info == host.timers_.end() || host.timerKeys_.count(key)) return;
      const Key k{std::max(info->second.armedAt + info->second.interval, host.now_), info->second.seq};
      host.queue_[k] = Entry{key, 0};
      host.timerKeys_[key] = k;
    }
  };
  busy_.push_back(key);
  After after{*this, key};
  timer->Fire();
}

void SimHost::unqueueTimer(const ui::Control* key) {
  auto k = timerKeys_.find(key);
  if (k == timerKeys_.end()) return;
  queue_.erase(k->second);
  timerKeys_.erase(k);
}

void SimHost::ArmTimer(ui::Timer& timer, int intervalMs) {
  const ui::Control* key = &timer;
  unqueueTimer(key);
  TimerInfo& info = timers_[key];
  info.timer = &timer;
  info.interval = std::max(intervalMs, 1);
  info.seq = nextSeq_++;
  info.armedAt = now_;
  if (std::find(busy_.begin(), busy_.end(), key) != busy_.end()) return;  // queued when its handler returns
  const Key k{now_ + info.interval, info.seq};
  queue_[k] = Entry{key, 0};
  timerKeys_[key] = k;
}

void SimHost::DisarmTimer(ui::Timer& timer) {
  const ui::Control* key = &timer;
  unqueueTimer(key);
  timers_.erase(key);
}

std::optional<std::int64_t> SimHost::dueTime(const ui::Timer& timer) const {
  auto k = timerKeys_.find(&timer);
  if (k == timerKeys_.end()) return std::nullopt;
  return k->second.first;
}

std::optional<std::int64_t> SimHost::nextDue() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first.first;
}

std::uint64_t SimHost::schedule(std::int64_t delayMs, std::function<void()> fn) {
  const std::uint64_t id = nextSeq_++;
  const Key k{now_ + std::max<std::int64_t>(delayMs, 0), id};
  queue_[k] = Entry{nullptr, id};
  events_[id] = {k, std::move(fn)};
  return id;
}

bool SimHost::cancel(std::uint64_t id) {
  auto ev = events_.find(id);
  if (ev == events_.end()) return false;
  queue_.erase(ev->second.first);
  events_.erase(ev);
  return true;
}

void SimHost::ControlDestroyed(ui::Control& c) {
  ++destroyed;
  unqueueTimer(&c);
  timers_.erase(&c);
  for (auto& w : watched_)
    if (w == &c) w = nullptr;
}

// ---- text -------------------------------------------------------------------

ui::TextSize SimHost::MeasureText(const ui::Font& font, platform::StrView text, double wrapWidth) {
  return platform::FallbackMeasure(font, text, wrapWidth);
}

double SimHost::BoxRowsHeight(const ui::Font& font, int rows) {
  return rows * (platform::FallbackMeasure(font, u"X", 0).height + boxRowLeading);
}

int SimHost::CharFromPos(const ui::TextBox& box, double x, double y) {
  return CharIndexAt(box.font(), box.Text(), box.MultiLine(), box.alignment(), box.Width(), x, y);
}

// ---- modal interaction ----------------------------------------------------------

int SimHost::MessageBox(const Str& text, const Str& title) {
  messageBoxes.push_back({text, title, now_});
  if (onMessageBox) {
    const MessageBoxCall call = messageBoxes.back();  // the hook may show more boxes
    onMessageBox(call);
  }
  return 1;
}

ui::Menu* SimHost::PopupMenu(ui::Form& form, ui::Menu& menu, std::optional<ui::Point> at) {
  popups.push_back({&form, &menu, at, now_});
  if (!onPopupMenu) return nullptr;
  const PopupCall call = popups.back();
  return onPopupMenu(call);
}

std::optional<ui::Color> SimHost::ChooseColor(ui::Color initial) {
  colorRequests.push_back(initial);
  if (colorAnswers.empty()) return std::nullopt;
  std::optional<ui::Color> answer = colorAnswers.front();
  colorAnswers.pop_front();
  return answer;
}

bool SimHost::ShellOpen(const Str& target) {
  shellOpened.push_back(target);
  return shellOpenResult;
}

// ---- media ---------------------------------------------------------------------------

void SimHost::setPicturePixels(const Str& path, int width, int height) {
  pictures_[PathKey(path)] = {width, height};
}

std::optional<platform::PixelSize> SimHost::PicturePixels(const Str& picture) {
  const auto it = pictures_.find(PathKey(picture));
  if (it == pictures_.end()) return std::nullopt;
  return it->second;
}

void SimHost::setMediaLength(const Str& path, double seconds) { lengths_[PathKey(path)] = seconds; }
void SimHost::removeMedia(const Str& path) { lengths_.erase(PathKey(path)); }

std::optional<double> SimHost::mediaLength(const Str& path) const {
  if (path.empty()) return std::nullopt;
  auto it = lengths_.find(PathKey(path));
  if (it == lengths_.end()) return std::nullopt;
  return it->second;
}

// ---- input -------------------------------------------------------------------------------

bool SimHost::Clickable(const ui::Control& c) {
  if (!c.IsVisual() || !c.IsShown()) return false;
  for (const ui::Control* p = &c; p; p = p->Parent()) {
    if (!p->Enabled()) return false;
    if (p->kind() == ui::Kind::Form) break;
  }
  return true;
}

bool SimHost::alive(const ui::Control& c) const {
  return !watched_.empty() && watched_.back() == &c && Clickable(c);
}

namespace {
// Keeps a control on the host's watch list for one input sequence, so that a
// handler destroying it ends the sequence instead of touching freed memory.
struct Watch {
  std::vector<const ui::Control*>& list;
  Watch(std::vector<const ui::Control*>& l, const ui::Control* c) : list(l) { list.push_back(c); }
  ~Watch() { list.pop_back(); }
};
}  // namespace

bool SimHost::mouseDown(ui::Control& c, int button, int shift, double x, double y) {
  if (!Clickable(c)) return false;
  c.RaiseMouseDown(button, shift, x, y);
  return true;
}

bool SimHost::mouseMove(ui::Control& c, int button, int shift, double x, double y) {
  if (!Clickable(c)) return false;
  c.RaiseMouseMove(button, shift, x, y);
  return true;
}

bool SimHost::mouseUp(ui::Control& c, int button, int shift, double x, double y) {
  if (!Clickable(c)) return false;
  c.RaiseMouseUp(button, shift, x, y);
  return true;
}

bool SimHost::click(ui::Control& c) { return click(c, c.Width() / 2, c.Height() / 2); }

bool SimHost::click(ui::Control& c, double x, double y) {
  if (!Clickable(c)) return false;
  Watch w(watched_, &c);
  c.RaiseMouseDown(ui::kLeftButton, 0, x, y);
  if (alive(c)) c.RaiseMouseUp(ui::kLeftButton, 0, x, y);
  if (alive(c)) c.RaiseClick();
  return true;
}

bool SimHost::doubleClick(ui::Control& c) { return doubleClick(c, c.Width() / 2, c.Height() / 2); }

bool SimHost::doubleClick(ui::Control& c, double x, double y) {
  if (!Clickable(c)) return false;
  Watch w(watched_, &c);
  c.RaiseMouseDown(ui::kLeftButton, 0, x, y);
  if (alive(c)) c.RaiseMouseUp(ui::kLeftButton, 0, x, y);
  if (alive(c)) c.RaiseClick();
  if (alive(c)) c.RaiseDblClick();
  if (alive(c)) c.RaiseMouseUp(ui::kLeftButton, 0, x, y);
  return true;
}

bool SimHost::rightClick(ui::Control& c) { return rightClick(c, c.Width() / 2, c.Height() / 2); }

bool SimHost::rightClick(ui::Control& c, double x, double y) {
  if (!Clickable(c)) return false;
  Watch w(watched_, &c);
  c.RaiseMouseDown(ui::kRightButton, 0, x, y);
  if (alive(c)) c.RaiseMouseUp(ui::kRightButton, 0, x, y);
  return true;
}

void SimHost::keyDown(ui::Form& f, int keyCode, int shift) { f.DispatchKeyDown(keyCode, shift); }
void SimHost::keyUp(ui::Form& f, int keyCode, int shift) { f.DispatchKeyUp(keyCode, shift); }
void SimHost::keyPress(ui::Form& f, int keyAscii) { f.DispatchKeyPress(keyAscii); }

namespace {
// The US layout's keys that give a character besides letters and digits.
constexpr char16_t kShiftedDigits[] = u")!@#$%^&*(";
constexpr struct {
  char16_t plain, shifted;
  int code;
} kOem[] = {
    {u';', u':', 186}, {u'=', u'+', 187}, {u',', u'<', 188}, {u'-', u'_', 189},
    {u'.', u'>', 190}, {u'/', u'?', 191}, {u'`', u'~', 192}, {u'[', u'{', 219},
    {u'\\', u'|', 220}, {u']', u'}', 221}, {u'\'', u'"', 222},
};

// The key (US layout) that gives a character, and whether Shift is held.
std::pair<int, int> KeyOfChar(char16_t c) {
  if (c >= u'a' && c <= u'z') return {c - 32, 0};
  if (c >= u'A' && c <= u'Z') return {c, ui::kShiftMask};
  if ((c >= u'0' && c <= u'9') || c == u' ') return {c, 0};
  if (c == u'\r' || c == u'\n') return {ui::key::Return, 0};
  if (c == u'\b') return {ui::key::Back, 0};
  if (c == u'\t') return {ui::key::Tab, 0};
  for (int d = 0; d < 10; ++d)
    if (c == kShiftedDigits[d]) return {'0' + d, ui::kShiftMask};
  for (const auto& k : kOem) {
    if (c == k.plain) return {k.code, 0};
    if (c == k.shifted) return {k.code, ui::kShiftMask};
  }
  return {229, 0};  // VK_PROCESSKEY: what an input method gives
}
}  // namespace

int SimHost::AsciiOfKey(int code, int shift) {
  const bool shifted = (shift & ui::kShiftMask) != 0;
  switch (code) {
    case ui::key::Back: case ui::key::Tab: case ui::key::Return: case ui::key::Escape: case ui::key::Space:
      return code;
    default:
      break;
  }
  if (code >= '0' && code <= '9') return shifted ? kShiftedDigits[code - '0'] : code;
  if (code >= 96 && code <= 105) return '0' + (code - 96);  // numeric pad
  if (code >= 'A' && code <= 'Z') return shifted ? code : code + 32;
  for (const auto& k : kOem)
    if (code == k.code) return shifted ? k.shifted : k.plain;
  return 0;
}

void SimHost::pressKey(ui::Form& f, int keyCode, int shift) {
  const int ascii = AsciiOfKey(keyCode, shift);
  f.DispatchKey(keyCode, shift, ascii ? Str(1, static_cast<char16_t>(ascii)) : Str());
  f.DispatchKeyUp(keyCode, shift);
}

void SimHost::type(ui::Form& f, const Str& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;  // one Return
    if (c == u'\n') c = u'\r';
    const auto [code, shift] = KeyOfChar(c);
    f.DispatchKey(code, shift, Str(1, c));
    f.DispatchKeyUp(code, shift);
  }
}

bool SimHost::pick(ui::Menu& item) {
  for (const ui::Menu* m = &item; m; m = m->ParentMenu())
    if (!m->Enabled() || !m->Visible()) return false;
  if (item.IsSeparator()) return false;
  item.Pick();
  return true;
}

bool SimHost::clickNode(ui::TreeView& tree, int index) {
  if (!Clickable(tree)) return false;
  tree.RaiseNodeClick(tree.Node(index));
  return true;
}

void SimHost::focus(ui::Control& c) { c.SetFocus(); }

}  // namespace sim
