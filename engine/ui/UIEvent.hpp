#pragma once
// C++ listeners of a widget event (a click, a new slider value). Copies of a widget start with no listeners: a
// listener belongs to whoever added it, not to clones. Listeners may add or remove listeners while being called;
// the call goes to those present when it began. A listener that refers to objects should hold weak handles.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  UIEvent() = default;
  UIEvent(const UIEvent&) {}
  UIEvent& operator=(const UIEvent&) { return *this; }

  /// Adds a listener; answers a handle for RemoveListener (never 0).
  int AddListener(Listener listener) {
    listeners_.push_back({++lastHandle_, std::move(listener)});
    return lastHandle_;
  }
  void RemoveListener(int handle) { std::erase_if(listeners_, [handle](const Entry& e) { return e.handle == handle; }); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  /// Calls every listener, in the order they were added.
  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot)
      if (entry.listener) entry.listener(args...);
  }

 private:
  struct Entry {
    int handle;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int lastHandle_ = 0;
};

}  // namespace engine
