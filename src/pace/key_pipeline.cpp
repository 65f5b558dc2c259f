// key_pipeline.cpp: the sources, taps and filters between the pace layer and the game.
#include "pace/key_pipeline.h"

#include <algorithm>

namespace tarvos {

ScopedKeyFilter::~ScopedKeyFilter() { pipeline_->removeFilter(id_); }

void KeyPipeline::removeSource(KeySource& source) { std::erase(sources_, &source); }

int KeyPipeline::addFilter(KeyFilter filter) {
  const int id = nextFilterId_++;
  filters_.push_back(Filter{id, std::move(filter)});
  return id;
}

void KeyPipeline::removeFilter(int id) {
  std::erase_if(filters_, [id](const Filter& filter) { return filter.id == id; });
}

void KeyPipeline::ask(const Question& question) {
  for (KeySource* source : sources_) source->ask(question);
}

KeySource* KeyPipeline::answeringSource() const {
  for (KeySource* source : sources_) {
    if (source->answering()) return source;
  }
  return nullptr;
}

std::optional<Key> KeyPipeline::pollKey() {
  if (KeySource* source = answeringSource()) return source->pollKey(pace_);
  return pace_.pollKey();
}

Key KeyPipeline::nextKey() {
  if (kept_) {
    Key key = std::move(*kept_);
    kept_.reset();
    return key;
  }
  for (KeySource* source : sources_) {
    if (std::optional<Key> key = source->nextKey()) return std::move(*key);
  }
  return pace_.waitKey();
}

bool KeyPipeline::filtered(const Key& key) {
  // A key read while a filter runs (the answer to its question, the key that closes its
  // overlay) is for that filter alone.
  if (filtering_) return false;
  filtering_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{filtering_};
  // A copy: a filter may leave the pipeline (or bring another) while it runs.
  const std::vector<Filter> filters = filters_;
  for (const Filter& filter : filters) {
    if (filter.take(key)) return true;
  }
  return false;
}

Key KeyPipeline::waitKey() {
  for (;;) {
    Key key = nextKey();
    for (const KeyTap& tap : taps_) tap(key);
    // Read by a filter for its own screen: the game never sees it.
    if (filtering_) return key;
    if (!filtered(key)) {
      for (const KeyTap& tap : gameTaps_) tap(key);
      return key;
    }
  }
}

void KeyPipeline::pause(double seconds) {
  if (KeySource* source = answeringSource()) return source->pause(pace_, seconds);
  pace_.pause(seconds);
}

void KeyPipeline::hold(double seconds) {
  if (KeySource* source = answeringSource()) return source->hold(pace_, seconds);
  pace_.hold(seconds);
}

bool KeyPipeline::silenced() const {
  return std::any_of(sources_.begin(), sources_.end(), [](const KeySource* source) { return source->silencing(); });
}

void KeyPipeline::tone(double frequencyHz, double durationSeconds) {
  if (!silenced()) sound_.tone(frequencyHz, durationSeconds);
}

void KeyPipeline::rest(double durationSeconds) {
  if (!silenced()) sound_.rest(durationSeconds);
}

void KeyPipeline::beep() {
  if (!silenced()) sound_.beep();
}

std::optional<Key> ReplaySource::nextKey() {
  if (keys_.empty()) return std::nullopt;
  if (warEnded_) {
    // Keys that hurried the replay on are no answer to this screen.
    while (pace_.pollKey()) {
    }
    pace_.waitKey();
  } else {
    // The screen stands a moment before the recorded key answers it; a key hurries it on.
    pace_.pauseUntilKey(secondsPerKey_);
  }
  Key key = std::move(keys_.front());
  keys_.pop_front();
  if (keys_.empty() && endWatcher_) endWatcher_();
  return key;
}

std::optional<Key> ReplaySource::pollKey(PaceLayer& pace) {
  while (pace.pollKey()) {
  }
  return std::nullopt;
}

}  // namespace tarvos
