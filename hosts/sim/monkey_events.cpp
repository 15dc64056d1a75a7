#include "hosts/sim/monkey_events.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/node.h"

namespace sim {

namespace {

constexpr engine::Rect kScreen{0, 0, 640, 1096};

// Nodes a child would go for in each scene: the way through the front scenes and back into a
// mini-game, and the frame's own buttons in every mini-game. Names match by prefix.
struct Guide {
  std::string_view scene;  // empty: every scene not listed
  std::vector<std::string_view> names;
};
const std::vector<Guide>& guides() {
  static const std::vector<Guide> table = {
      {"Scene_Home", {"playButton"}},
      {"Scene_DailyBonus", {"collectButton"}},
      {"Scene_Age", {"choicePicture", "nextButton"}},
      {"Scene_Selection", {"button"}},
      {"", {"doneButton", "completeNext", "completeReplay", "completeHome", "storeButton"}},
  };
  return table;
}

// What a child picks up in a mini-game: small sprites, tools first (by name).
constexpr float kSmallArea = 200 * 200;
constexpr std::string_view kGrabNames[] = {"tool", "Tool", "brush", "item", "Item"};

constexpr std::string_view kFrontScenes[] = {"Scene_Home", "Scene_DailyBonus", "Scene_Age",
                                             "Scene_Selection"};
constexpr std::string_view kLoadingScene = "Scene_Loading";
constexpr std::string_view kVideoScene = "Reward_Video";
constexpr std::string_view kHomeScene = "Scene_Home";
constexpr std::string_view kBonusScene = "Scene_DailyBonus";
// Steering: a scene whose share of the events so far is below kFairShare (once kSteerAfter events
// have been played) is lingered in, and the ways to the rarest ones are taken more often.
constexpr double kFairShare = 0.015;
constexpr long kSteerAfter = 2000;
// Nodes on the way to a rewarded video: a locked item's badge (the item under it opens the
// store) and the store's video button.
constexpr std::string_view kVideoWay[] = {"videoBadge", "storeButton1"};
// Rows of locked items (entries 1..4) of the coin stores; the shell locks them again so that a
// long run keeps finding videos to unlock them with.
constexpr std::string_view kLockedRows[] = {"dress", "neckless", "heart", "flowers", "cards"};

// The snack counter's sub-games open only after its own steps, which random touches hardly ever
// finish: a child who has played it before takes the known way, from a fresh scene.
struct KnownWay {
  std::string_view scene;                 // the scene it starts from, freshly entered
  std::vector<std::string_view> leadsTo;  // the sub-scenes on the way (it opens the first)
  std::vector<std::string_view> lines;
};
const std::vector<KnownWay>& knownWays() {
  static const std::vector<KnownWay> table = {
      {"Scene_ServeCustomer",
       {"Scene_Salad", "Scene_Lunch_pack"},
       {"wait 5.5", "down 85 968", "glide 120 288 0.3", "jiggle 120", "glide 470 248 0.3",
        "jiggle 120", "up", "wait 2.2", "drag 85 868 320 368 0.3", "wait 3",
        "drag 85 868 195 188 0.3", "wait 3", "tap 92 768", "wait 1.5", "tap 170 798", "wait 0.5",
        "tap 520 968", "wait 1.5", "tap 85 668"}},
      {"Scene_Salad",
       {"Scene_Lunch_pack"},
       {"drag 450 298 420 698 0.3",
        "wait 4.5",
        "drag 230 648 190 298 0.3",
        "wait 1.2",
        "drag 320 298 430 648 0.3",
        "wait 4.5",
        "drag 230 648 190 298 0.3",
        "wait 1.2",
        "drag 450 298 360 648 0.3",
        "wait 3.5",
        "drag 360 648 190 298 0.3",
        "wait 2",
        "drag 520 298 420 698 0.3",
        "wait 4.5",
        "drag 230 648 190 298 0.3",
        "wait 2",
        "drag 320 298 430 648 0.3",
        "wait 4.3",
        "drag 230 648 190 298 0.3",
        "wait 2",
        "tap 540 968",
        "wait 1.5",
        "tap 85 568"}},
  };
  return table;
}
constexpr long kFreshFrames = 30;  // a scene entered this recently is as it was built

// Scenes a visit seldom reaches: lingered in harder while below their share.
bool isRare(std::string_view scene) {
  if (scene == kBonusScene || scene == kVideoScene) return true;
  for (const KnownWay& way : knownWays())
    for (std::string_view to : way.leadsTo)
      if (to == scene) return true;
  return false;
}
// The loading scene starts its mini-game after 7.5 s; one that has not after this long never
// will (no mini-game is built for the stored level), and the app is started anew.
constexpr long kLoadingGiveUpFrames = 10 * 60;
constexpr int kLoadingRunFrames = 452;  // 7.5 s and a little

// Answers a platform may give to a rewarded video.
constexpr const char* kVideoAnswers[] = {"video_watched", "video_failed", "closed",
                                         "VIDEO_WATCHED"};

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Seconds that are exactly the given frame count once the host rounds them.
std::string seconds(int frames) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", double(frames) / 60);
  return buf;
}

std::string at(engine::Vec2 p) {
  return number(p.x) + " " + number(p.y);
}

bool clip(engine::Rect& box) {
  box.minX = std::max(box.minX, kScreen.minX);
  box.minY = std::max(box.minY, kScreen.minY);
  box.maxX = std::min(box.maxX, kScreen.maxX);
  box.maxY = std::min(box.maxY, kScreen.maxY);
  return box.maxX > box.minX && box.maxY > box.minY;
}

bool isTouchable(engine::NodeKind kind) {
  return kind == engine::NodeKind::Sprite || kind == engine::NodeKind::Button ||
         kind == engine::NodeKind::Label || kind == engine::NodeKind::ProgressBar;
}

}  // namespace

const char* moveName(MonkeyMove move) {
  switch (move) {
    case MonkeyMove::Tap:
      return "tap";
    case MonkeyMove::Drag:
      return "drag";
    case MonkeyMove::Rub:
      return "rub";
    case MonkeyMove::Sweep:
      return "sweep";
    case MonkeyMove::Wait:
      return "wait";
    case MonkeyMove::Back:
      return "back";
    case MonkeyMove::OtherKey:
      return "other key";
    case MonkeyMove::BackgroundPair:
      return "background/foreground";
    case MonkeyMove::VideoAnswer:
      return "video answer";
    case MonkeyMove::ShellCoins:
      return "shell coins";
    case MonkeyMove::ShellBonus:
      return "shell bonus";
    case MonkeyMove::ShellRelock:
      return "shell relock";
    case MonkeyMove::Dawdle:
      return "dawdle";
    case MonkeyMove::KnownWay:
      return "known way";
    case MonkeyMove::Relaunch:
      return "relaunch";
  }
  return "?";
}

void MonkeyEvents::collectTargets(const engine::Director& director) {
  targets_.clear();
  guided_.clear();
  small_.clear();
  grab_.clear();
  video_.clear();
  const engine::Scene* scene = director.runningScene();
  if (!scene) return;
  const std::vector<std::string_view>* names = nullptr;
  for (const Guide& g : guides())
    if (g.scene == scene->className() || (g.scene.empty() && !names)) names = &g.names;
  // Depth-first over the whole tree, in drawing order, so the same tree gives the same targets.
  std::vector<const engine::Node*> todo{scene};
  while (!todo.empty()) {
    const engine::Node* n = todo.back();
    todo.pop_back();
    if (!n->visible()) continue;  // nor anything under it
    if (isTouchable(n->kind())) {
      Target t{n->boxIn(nullptr)};
      if (clip(t.box)) {
        for (std::string_view prefix : *names)
          if (n->name().rfind(prefix, 0) == 0) t.guided = true;
        targets_.push_back(t);
        if (t.guided) guided_.push_back(t);
        for (std::string_view prefix : kVideoWay)
          if (n->name().rfind(prefix, 0) == 0) video_.push_back(t);
        if (t.box.width() * t.box.height() <= kSmallArea) {
          small_.push_back(t);
          for (std::string_view word : kGrabNames)
            if (n->name().find(word) != std::string::npos) grab_.push_back(t);
        }
      }
    }
    auto children = n->sortedChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) todo.push_back(*it);
  }
}

engine::Vec2 MonkeyEvents::anywhere() {
  const float px = rng_.uniform(kScreen.minX, kScreen.maxX);
  return {px, rng_.uniform(kScreen.minY, kScreen.maxY)};
}

engine::Vec2 MonkeyEvents::point(bool preferGuided) {
  const std::vector<Target>* from = nullptr;
  if (preferGuided && !guided_.empty())
    from = &guided_;
  else if (!targets_.empty() && chance(0.85))
    from = &targets_;
  return inside(from);
}

engine::Vec2 MonkeyEvents::grabPoint() {
  if (!grab_.empty() && chance(0.5)) return inside(&grab_);
  if (!small_.empty() && chance(0.7)) return inside(&small_);
  return point();
}

engine::Vec2 MonkeyEvents::inside(const std::vector<Target>* from) {
  if (!from || from->empty()) return anywhere();
  const Target& t = (*from)[std::size_t(between(0, int(from->size()) - 1))];
  if (chance(0.5)) return t.box.center();
  const float px = rng_.uniform(t.box.minX, t.box.maxX);
  return {px, rng_.uniform(t.box.minY, t.box.maxY)};
}

MonkeyEvent MonkeyEvents::tap(engine::Vec2 p) {
  return {MonkeyMove::Tap, {"tap " + at(p) + " " + seconds(between(1, 6))}};
}

MonkeyEvent MonkeyEvents::drag() {
  engine::Vec2 from = grabPoint(), to = point();
  return {MonkeyMove::Drag, {"drag " + at(from) + " " + at(to) + " " + seconds(between(4, 24))}};
}

MonkeyEvent MonkeyEvents::rub() {
  MonkeyEvent e{MonkeyMove::Rub, {"down " + at(point())}};
  if (chance(0.5)) e.lines.push_back("glide " + at(point()) + " " + seconds(between(3, 15)));
  e.lines.push_back("jiggle " + std::to_string(between(6, 40)) + " " + number(between(2, 12)));
  e.lines.push_back("up");
  return e;
}

MonkeyEvent MonkeyEvents::sweep() {
  MonkeyEvent e{MonkeyMove::Sweep, {"down " + at(grabPoint())}};
  for (int stops = between(2, 4); stops > 0; --stops) {
    e.lines.push_back("glide " + at(point()) + " " + seconds(between(3, 15)));
    if (chance(0.5)) e.lines.push_back("jiggle " + std::to_string(between(4, 20)) + " 4");
  }
  e.lines.push_back("up");
  return e;
}

MonkeyEvent MonkeyEvents::wait(int minFrames, int maxFrames) {
  return {MonkeyMove::Wait, {"frames " + std::to_string(between(minFrames, maxFrames))}};
}

MonkeyEvent MonkeyEvents::back() {
  return {MonkeyMove::Back, {"key back", "frames " + std::to_string(between(1, 4))}};
}

MonkeyEvent MonkeyEvents::backgroundPair() {
  return {MonkeyMove::BackgroundPair,
          {"background", "frames " + std::to_string(between(0, 3)), "foreground"}};
}

MonkeyEvent MonkeyEvents::frontEvent() {
  const double r = rng_.unit();
  if (r < 0.55) return tap(point(true));
  if (r < 0.75) return tap(point());
  if (r < 0.80) return drag();
  if (r < 0.83) return back();
  if (r < 0.85) return backgroundPair();
  if (r < 0.86) return {MonkeyMove::OtherKey, {chance(0.5) ? "key menu" : "key enter"}};
  return wait(1, chance(0.05) ? 60 : 12);
}

MonkeyEvent MonkeyEvents::loadingEvent(long framesInScene) {
  if (framesInScene > kLoadingGiveUpFrames) return {MonkeyMove::Relaunch, {}};
  if (chance(0.1)) return {MonkeyMove::Wait, {"frames " + std::to_string(kLoadingRunFrames)}};
  return frontEvent();  // the loading scene takes none of it; the clock runs on
}

MonkeyEvent MonkeyEvents::gameEvent() {
  const double r = rng_.unit();
  if (r < 0.26) return drag();
  if (r < 0.40) return rub();
  if (r < 0.46) return sweep();
  if (r < 0.56) return tap(point(chance(0.3)));
  if (r < 0.62) return tap(chance(0.5) ? anywhere() : point(true));
  if (r < 0.623) return back();
  if (r < 0.627) return backgroundPair();
  if (r < 0.629) return {MonkeyMove::OtherKey, {"key menu"}};
  if (r < 0.631) return {MonkeyMove::ShellCoins, {"set COINS int 100"}};
  return wait(1, chance(0.06) ? 150 : 12);
}

MonkeyEvent MonkeyEvents::videoEvent() {
  if (chance(0.4)) {
    const char* answer = kVideoAnswers[between(0, int(std::size(kVideoAnswers)) - 1)];
    return {MonkeyMove::VideoAnswer, {std::string("video ") + answer}};
  }
  if (chance(0.2)) return tap(anywhere());
  if (chance(0.05)) return back();
  return wait(1, 10);
}

MonkeyEvent MonkeyEvents::fadeEvent() {
  const double r = rng_.unit();
  if (r < 0.3) return tap(anywhere());  // dropped: no scene takes input during a fade
  if (r < 0.4) return back();
  if (r < 0.45) return backgroundPair();
  return wait(1, 12);
}

bool MonkeyEvents::underServed(std::string_view scene) const {
  if (total_ < kSteerAfter) return false;
  auto it = seen_.find(scene);
  return (it == seen_.end() ? 0 : it->second) < long(double(total_) * kFairShare);
}

// A child lingers where it has hardly been (a frame of hesitation at a time, so a scene that
// ends by itself still ends), asks the shell for a due daily bonus and goes home for it, and
// heads for a video wherever the way to one is shown.
MonkeyEvent MonkeyEvents::steer(std::string_view scene, MonkeyEvent planned) {
  if (planned.move == MonkeyMove::Relaunch) return planned;
  for (const KnownWay& way : knownWays()) {
    if (way.scene != scene || framesInScene_ > kFreshFrames) continue;
    bool wanted = false;
    for (std::string_view to : way.leadsTo) wanted = wanted || underServed(to);
    if (!wanted || !chance(0.3)) continue;
    MonkeyEvent e{MonkeyMove::KnownWay, {}};
    for (std::string_view line : way.lines) e.lines.emplace_back(line);
    return e;
  }
  if (underServed(scene) && chance(isRare(scene) ? 0.9 : 0.5))
    return {MonkeyMove::Dawdle, {"frames 1"}};
  if (underServed(kVideoScene) && !video_.empty() && chance(0.5)) return tap(inside(&video_));
  if (underServed(kBonusScene) && scene != kHomeScene && scene != kBonusScene &&
      scene != kLoadingScene && scene != kVideoScene && chance(0.02)) {
    // The home scene offers the bonus when "DBCOUNT" is the schedule's first entry (0) for
    // "ARRVAL" 0; the day is any of the seven. Back then leads home, where play is guided.
    return {MonkeyMove::ShellBonus,
            {"set ARRVAL int 0", "set DBCOUNT int 0",
             "set DAY int " + std::to_string(between(0, 6)), "key back", "frames 2"}};
  }
  if (underServed(kVideoScene) && video_.empty() && chance(0.01)) {
    MonkeyEvent relock{MonkeyMove::ShellRelock, {}};
    for (std::string_view row : kLockedRows)
      for (int entry = 1; entry <= 4; ++entry)
        relock.lines.push_back("set " + std::string(row) + std::to_string(entry) + " int 0");
    return relock;
  }
  return planned;
}

MonkeyEvent MonkeyEvents::next(const engine::Director& director, long framesInScene) {
  collectTargets(director);
  framesInScene_ = framesInScene;
  const engine::Scene* running = director.runningScene();
  const std::string_view name = running ? running->className() : std::string_view("(fade)");
  ++total_;
  auto it = seen_.find(name);
  if (it == seen_.end()) it = seen_.emplace(std::string(name), 0).first;
  ++it->second;
  if (!running) return fadeEvent();
  if (name == kLoadingScene) return steer(name, loadingEvent(framesInScene));
  if (name == kVideoScene) return steer(name, videoEvent());
  for (std::string_view front : kFrontScenes)
    if (name == front) return steer(name, frontEvent());
  return steer(name, gameEvent());
}

}  // namespace sim
