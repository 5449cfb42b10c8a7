/*
 * Plays the part of an ad network inside the game: loads and shows take their outcome from a
 * script, and the resulting events are posted to the world's ServiceCallbacks with the outcome's
 * delay. Each ad handle shares a record or state object with the service, so a posted event can
 * still check whether its ad was destroyed, released or closed early before it runs. Calls and
 * events are also written to the event trace, and loads, shows and banners are kept as records to
 * be read back.
 */
#include "engine/services/fake_ads.h"

#include <algorithm>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/event_trace.h"
#include "engine/core/world.h"
#include "engine/services/service_callbacks.h"

namespace eng {

namespace {

// Events go out through here instead of being called directly, which keeps them out of the call
// that caused them. The owner's id goes along so that the callback is tied to that object.
void post(World& world, ObjectId owner, double delay_seconds, std::function<void()> call) {
  world.system<ServiceCallbacks>().post(owner, delay_seconds, std::move(call));
}

const char* kind_name(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::Interstitial:
      break;
  }
  return "interstitial";
}

// Reports a call or an event as "ad" "KIND.WHAT" ("banner.load", "rewarded.reward") or "WHAT" without a kind.
void report(World& world, const char* kind, const char* what, std::vector<TraceField> details = {}) {
  // Tracing is optional: without a trace the details are simply dropped.
  EventTrace* trace = world.services().trace;
  if (!trace) return;
  trace->record("ad", kind ? std::string(kind) + "." + what : std::string(what), std::move(details));
}

void report(World& world, AdKind kind, const char* what, const std::string& unit_id,
            std::vector<TraceField> more = {}) {
  // The unit id comes first, followed by the details particular to the event.
  std::vector<TraceField> details{{"unit", unit_id}};
  details.insert(details.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  report(world, kind_name(kind), what, std::move(details));
}

// What a load asks of the network: its keywords and how the player is to be treated.
std::vector<TraceField> request_details(const AdRequest& request) {
  return {{"keywords", request.keywords},
          {"child_directed", request.child_directed},
          {"non_personalised", request.non_personalised},
          {"content_rating", std::string(ad_content_rating_name(request.max_content_rating))}};
}

std::vector<TraceField> error_details(const std::optional<AdError>& error) {
  if (!error) return {};
  return {{"code", static_cast<int64_t>(error->code)}, {"error", error->message}};
}

}  // namespace

// --- Handles ---

class FakeAds::Banner final : public BannerView, public std::enable_shared_from_this<Banner> {
 public:
  Banner(FakeAds& ads, World& world, ObjectId owner, std::shared_ptr<BannerRecord> record)
      : ads_(ads), world_(world), owner_(owner), record_(std::move(record)) {}
  // The service's list shares the record and outlives the view, so releasing the view has to mark
  // it there.
  ~Banner() override { record_->destroyed = true; }

  void load(const AdRequest& request) override {
    // A destroyed view neither records the load nor uses up a scripted outcome.
    if (!record_->destroyed) ads_.load_banner(*this, request);
  }
  void show() override {
    // Just the flag changes, and a finished load leaves it alone, so a banner hidden before its ad
    // arrives stays hidden afterwards.
    record_->hidden = false;
    report(world_, AdKind::Banner, "show", record_->unit_id);
  }
  void hide() override {
    record_->hidden = true;
    report(world_, AdKind::Banner, "hide", record_->unit_id);
  }
  void destroy() override {
    // The trace gets one "destroy" however often this is called.
    if (!record_->destroyed) report(world_, AdKind::Banner, "destroy", record_->unit_id);
    record_->destroyed = true;
  }

  // Open to FakeAds, whose load_banner reads them; an enclosing class has no special access to the
  // private members of a nested one.
  FakeAds& ads_;
  World& world_;
  ObjectId owner_;
  std::shared_ptr<BannerRecord> record_;
};

// The life of one full-screen ad, shared by its handle, the service's list and the posted events.
// It can therefore outlive the handle, and an event that comes late still finds valid flags to
// check.
struct FakeAds::FullScreenState {
  World& world;
  ObjectId owner;
  AdKind kind;
  std::string unit_id;
  bool shown = false;
  bool open = false;
  bool ended = false;                       // closed early: the pending reward and closed events are void
  bool destroyed = false;                   // destroy() called or the ad released
  double ends_at = 0;                       // game time at which the ad ends by itself
  std::weak_ptr<FullScreenAd> handle = {};  // the ad, once shown
};

// A thin handle over the shared state; the service does the work. It passes itself on as a weak
// pointer, so pending events do not keep a released ad alive.
class FakeAds::Rewarded final : public RewardedAd, public std::enable_shared_from_this<Rewarded> {
 public:
  Rewarded(FakeAds& ads, std::shared_ptr<FullScreenState> state) : ads_(ads), state_(std::move(state)) {}
  ~Rewarded() override { state_->destroyed = true; }

  bool can_show() const override { return !state_->shown && !state_->destroyed; }
  void destroy() override { ads_.destroy_full_screen(*state_); }
  void show(std::function<void(const Reward&)> on_earned) override {
    ads_.show_full_screen(state_, weak_from_this(), std::move(on_earned));
  }

 private:
  FakeAds& ads_;
  std::shared_ptr<FullScreenState> state_;
};

class FakeAds::Interstitial final : public InterstitialAd, public std::enable_shared_from_this<Interstitial> {
 public:
  Interstitial(FakeAds& ads, std::shared_ptr<FullScreenState> state) : ads_(ads), state_(std::move(state)) {}
  ~Interstitial() override { state_->destroyed = true; }

  // One show per ad: shown is set at the first attempt and not reset, even when that attempt
  // fails.
  bool can_show() const override { return !state_->shown && !state_->destroyed; }
  void destroy() override { ads_.destroy_full_screen(*state_); }
  void show() override { ads_.show_full_screen(state_, weak_from_this(), nullptr); }

 private:
  FakeAds& ads_;
  std::shared_ptr<FullScreenState> state_;
};

// --- Script ---

FakeAds::FakeAds() {
  // Until a script says otherwise, loads of every kind fill and shows are watched to the end.
  default_loads_.fill(LoadOutcome::fill());
  default_shows_.fill(ShowOutcome::watched());
}

FakeAds::~FakeAds() = default;

void FakeAds::queue_load(AdKind kind, LoadOutcome outcome) {
  queued_loads_[index(kind)].push_back(std::move(outcome));
}
void FakeAds::set_default_load(AdKind kind, LoadOutcome outcome) {
  default_loads_[index(kind)] = std::move(outcome);
}
void FakeAds::queue_show(AdKind kind, ShowOutcome outcome) {
  queued_shows_[index(kind)].push_back(std::move(outcome));
}
void FakeAds::set_default_show(AdKind kind, ShowOutcome outcome) {
  default_shows_[index(kind)] = std::move(outcome);
}

LoadOutcome FakeAds::take_load(AdKind kind) {
  auto& queue = queued_loads_[index(kind)];
  // Queued outcomes are used up one per load in the order they were queued; after that the default
  // answers, and it is copied, so it lasts. With one failure queued and a filling default, the
  // first load fails and the later ones fill.
  if (queue.empty()) return default_loads_[index(kind)];
  LoadOutcome outcome = std::move(queue.front());
  queue.pop_front();
  return outcome;
}

ShowOutcome FakeAds::take_show(AdKind kind) {
  auto& queue = queued_shows_[index(kind)];
  // The same rule as for loads: the queue first, then the lasting default.
  if (queue.empty()) return default_shows_[index(kind)];
  ShowOutcome outcome = std::move(queue.front());
  queue.pop_front();
  return outcome;
}

// --- Records ---

std::vector<FakeAds::LoadRecord> FakeAds::loads(AdKind kind) const {
  std::vector<LoadRecord> out;
  for (const auto& load : loads_)
    if (load.kind == kind) out.push_back(load);
  return out;
}

std::vector<FakeAds::BannerRecord> FakeAds::banners() const {
  std::vector<BannerRecord> out;
  // Copies, so the caller gets a snapshot that later events do not change. Destroyed banners are
  // included.
  for (const auto& banner : banners_) out.push_back(*banner);
  return out;
}

std::optional<FakeAds::BannerRecord> FakeAds::visible_banner() const {
  // Searched from the newest back, so of several visible banners the one created last wins.
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
    if ((*it)->visible()) return **it;
  return std::nullopt;
}

bool FakeAds::full_screen_open() const {
  return open_ad().has_value();
}

std::optional<FakeAds::OpenAd> FakeAds::open_ad() const {
  // A state counts as open from its "opened" event, not from the call to show. With an end at 15
  // and game time 12.5 it has 2.5 seconds left; past the end the value stays at 0 until the
  // "closed" event has run.
  for (const auto& state : full_screens_)
    if (state->open && !state->destroyed)
      return OpenAd{state->kind, std::max(0.0, state->ends_at - state->world.time())};
  return std::nullopt;
}

bool FakeAds::close_early() {
  // Ends the first open ad and returns true, or returns false when none is open.
  for (const auto& state : full_screens_) {
    if (!state->open || state->destroyed) continue;
    // Cleared at once, so open_ad stops reporting the ad without waiting for the "closed" event.
    // The ended flag then silences the reward and closed events that show_full_screen has already
    // posted.
    state->open = false;
    state->ended = true;
    report(state->world, state->kind, "close_early", state->unit_id);
    // The replacement "closed" event makes its own checks, because the ones in show_full_screen
    // would reject it now that ended is set.
    post(state->world, state->owner, 0, [state, ad = state->handle] {
      std::shared_ptr<FullScreenAd> held = ad.lock();
      if (!held || state->destroyed) return;
      report(state->world, state->kind, "closed", state->unit_id);
      // The handler is copied before the call, so it may replace or clear on_closed while it runs.
      // The other events do the same.
      if (auto closed = held->on_closed) closed();
    });
    return true;
  }
  return false;
}

// --- AdsService ---

void FakeAds::initialize(Behaviour& owner, std::function<void()> done) {
  World& world = owner.world();
  // Stores the main-thread setting as it is at this moment, so the record shows whether it was set
  // before the call.
  initializations_.push_back({world.frame(), events_on_main_thread_});
  report(world, nullptr, "initialize", {{"events_on_main_thread", events_on_main_thread_}});
  post(world, owner.object().id(), initialize_delay_, [&world, done = std::move(done)] {
    report(world, nullptr, "initialized");
    done();
  });
}

std::shared_ptr<BannerView> FakeAds::create_banner_view(Behaviour& owner, const std::string& unit_id,
                                                        AdSize size, AdPosition position) {
  auto record = std::make_shared<BannerRecord>(BannerRecord{unit_id, size, position});
  // The list and the view share one record: what the view changes shows up in banners() and
  // visible_banner().
  banners_.push_back(record);
  report(owner.world(), AdKind::Banner, "create", unit_id,
         {{"width", static_cast<int64_t>(size.width)},
          {"height", static_cast<int64_t>(size.height)},
          {"position", position == AdPosition::Top ? "top" : "bottom"}});
  return std::make_shared<Banner>(*this, owner.world(), owner.object().id(), std::move(record));
}

void FakeAds::load_banner(Banner& banner, const AdRequest& request) {
  loads_.push_back(
      {AdKind::Banner, banner.record_->unit_id, request.keywords, banner.world_.frame(), request});
  report(banner.world_, AdKind::Banner, "load", banner.record_->unit_id, request_details(request));
  // The outcome is taken when the load is requested, not when it answers, so loads with different
  // delays still match the script in call order.
  LoadOutcome outcome = take_load(AdKind::Banner);
  // Held weakly, so that a pending load does not keep a released view alive. The lock below then
  // holds the view for the length of its handler, even if the handler lets go of the last other
  // reference.
  std::weak_ptr<Banner> weak = banner.weak_from_this();
  post(banner.world_, banner.owner_, outcome.delay_seconds, [weak, outcome] {
    std::shared_ptr<Banner> view = weak.lock();
    if (!view || view->record_->destroyed) return;
    if (outcome.fills) {
      view->record_->loaded = true;
      report(view->world_, AdKind::Banner, "loaded", view->record_->unit_id);
      if (auto on_loaded = view->on_loaded) on_loaded();
    } else {
      // The banner's failure handler takes an error, not an optional one, so a failure scripted
      // without an error arrives as code 0 with an empty message.
      const AdError error = outcome.error.value_or(AdError{});
      report(view->world_, AdKind::Banner, "failed", view->record_->unit_id, error_details(error));
      if (auto on_failed = view->on_load_failed) on_failed(error);
    }
  });
}

std::shared_ptr<FakeAds::FullScreenState> FakeAds::new_full_screen(World& world, ObjectId owner, AdKind kind,
                                                                   const std::string& unit_id) {
  // Destroyed states are cleared out here, when the next ad fills; until then the searches skip
  // them. Events still pending for such a state keep their own reference to it.
  std::erase_if(full_screens_, [](const auto& state) { return state->destroyed; });
  auto state = std::make_shared<FullScreenState>(FullScreenState{world, owner, kind, unit_id});
  full_screens_.push_back(state);
  return state;
}

void FakeAds::load_rewarded(Behaviour& owner, const std::string& unit_id, const AdRequest& request,
                            RewardedLoaded done) {
  World& world = owner.world();
  // The posted call takes the world and the object's id, not the behaviour, which may be gone by
  // the time it runs.
  const ObjectId id = owner.object().id();
  loads_.push_back({AdKind::Rewarded, unit_id, request.keywords, world.frame(), request});
  report(world, AdKind::Rewarded, "load", unit_id, request_details(request));
  LoadOutcome outcome = take_load(AdKind::Rewarded);
  post(world, id, outcome.delay_seconds, [this, &world, id, unit_id, outcome, done = std::move(done)] {
    if (!outcome.fills) {
      report(world, AdKind::Rewarded, "failed", unit_id, error_details(outcome.error));
      // An unfilled load may carry no error at all; it is passed on as it is, so done must cope
      // with neither ad nor error.
      return done(nullptr, outcome.error);
    }
    report(world, AdKind::Rewarded, "loaded", unit_id);
    // The state is made only for a load that fills. The callback receives the one strong reference
    // to the ad: if it keeps no copy, the ad is released on return and its state marked destroyed.
    done(std::make_shared<Rewarded>(*this, new_full_screen(world, id, AdKind::Rewarded, unit_id)),
         std::nullopt);
  });
}

void FakeAds::load_interstitial(Behaviour& owner, const std::string& unit_id, const AdRequest& request,
                                InterstitialLoaded done) {
  World& world = owner.world();
  const ObjectId id = owner.object().id();
  loads_.push_back({AdKind::Interstitial, unit_id, request.keywords, world.frame(), request});
  report(world, AdKind::Interstitial, "load", unit_id, request_details(request));
  LoadOutcome outcome = take_load(AdKind::Interstitial);
  // Runs the same way as load_rewarded, with its own queue and kind of handle.
  post(world, id, outcome.delay_seconds, [this, &world, id, unit_id, outcome, done = std::move(done)] {
    if (!outcome.fills) {
      report(world, AdKind::Interstitial, "failed", unit_id, error_details(outcome.error));
      return done(nullptr, outcome.error);
    }
    report(world, AdKind::Interstitial, "loaded", unit_id);
    done(std::make_shared<Interstitial>(*this, new_full_screen(world, id, AdKind::Interstitial, unit_id)),
         std::nullopt);
  });
}

void FakeAds::show_full_screen(const std::shared_ptr<FullScreenState>& state, std::weak_ptr<FullScreenAd> ad,
                               std::function<void(const Reward&)> on_earned) {
  // A destroyed ad is ignored without a record, a trace entry or a failure event.
  if (state->destroyed) return;
  shows_.push_back({state->kind, state->unit_id, state->world.frame()});
  report(state->world, state->kind, "show", state->unit_id);
  // Kept for close_early, which has just the state to work from. It is weak because the ad owns
  // the state, and a strong pointer back would keep both alive for good.
  state->handle = ad;
  // Each event runs only while the ad is still held and not destroyed, and (once shown) not closed early.
  auto deliver = [state, ad](const char* name, auto event, std::vector<TraceField> details = {}) {
    return [state, ad, name, event, details] {
      // Locked for the whole event, so a handler may drop its own reference to the ad without
      // destroying it in the middle of the call.
      std::shared_ptr<FullScreenAd> held = ad.lock();
      if (!held || state->destroyed || state->ended) return;
      report(state->world, state->kind, name, state->unit_id, details);
      event(*held);
    };
  };
  auto show_failed = [&](const AdError& error) {
    post(state->world, state->owner, 0,
         deliver(
             "show_failed",
             [error](FullScreenAd& a) {
               if (auto failed = a.on_failed_to_show) failed(error);
             },
             error_details(error)));
  };
  // Checked before take_show, so a repeated show is recorded and fails but does not use up a
  // scripted outcome.
  if (state->shown) return show_failed(AdError{0, "The ad has already been shown."});
  state->shown = true;
  const ShowOutcome outcome = take_show(state->kind);
  if (outcome.error) return show_failed(*outcome.error);
  // On the same clock that open_ad reads: shown at 10 for 5 seconds, the ad ends at 15.
  state->ends_at = state->world.time() + outcome.seconds_on_screen;
  post(state->world, state->owner, 0, deliver("opened", [state](FullScreenAd& a) {
         state->open = true;
         if (auto opened = a.on_opened) opened();
       }));
  // Posted ahead of "closed" with the same delay, so the reward is queued first. An interstitial,
  // an outcome without a reward or an empty callback posts nothing here.
  if (state->kind == AdKind::Rewarded && outcome.earns_reward && on_earned)
    post(state->world, state->owner, outcome.seconds_on_screen,
         deliver("reward", [on_earned, reward = outcome.reward](FullScreenAd&) { on_earned(reward); },
                 {{"type", outcome.reward.type}, {"amount", outcome.reward.amount}}));
  post(state->world, state->owner, outcome.seconds_on_screen, deliver("closed", [state](FullScreenAd& a) {
         state->open = false;
         if (auto closed = a.on_closed) closed();
       }));
}

void FakeAds::destroy_full_screen(FullScreenState& state) {
  // Marking the state is enough to stop its events, since each of them checks the flag when it
  // runs; a "closed" event still pending is dropped as well.
  if (!state.destroyed) report(state.world, state.kind, "destroy", state.unit_id);
  state.destroyed = true;
}

}  // namespace eng
