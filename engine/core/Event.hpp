#pragma once
// The one callback mechanism of the engine and the game: an ordered list of handlers, each tied to the object that
// subscribed it (its owner), so that a listener destroyed without unsubscribing is skipped instead of being called
// through a dangling pointer. The hub's game-wide events, the widgets' listeners and the scene-loaded handlers are
// all Events.
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

/// Identity of one subscription; 0 means none.
using SubscriptionId = uint64_t;

/// A fresh subscription identity, unique for the process.
SubscriptionId NextSubscriptionId();

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  constexpr Event() = default;
  /// A copy starts with no handlers: they belong to whoever subscribed them, not to a clone of the event's holder
  /// (a widget copied by Instantiate has no listeners).
  Event(const Event&) {}
  Event& operator=(const Event&) = delete;

  /// Appends `handler`; it is called only while `subscriber` exists (once freed it is skipped, then dropped).
  /// Answers the id that unsubscribes this one handler.
  SubscriptionId Subscribe(const Object& subscriber, Handler handler) {
    assert(handler && "subscribing an empty handler");
    auto next = std::make_shared<List>();
    if (list_) {
      next->reserve(list_->size() + 1);
      for (const Entry& e : *list_)
        if (Object::Find(e.owner)) next->push_back(e);  // drop handlers of freed subscribers
    }
    SubscriptionId id = NextSubscriptionId();
    next->push_back({id, subscriber.id(), std::move(handler)});
    list_ = std::move(next);
    return id;
  }
  /// Subscribes a member function; the call goes through a weak handle to `subscriber`.
  template <class T>
  SubscriptionId Subscribe(T* subscriber, void (T::*method)(Args...)) {
    assert(subscriber && method);
    Ref<T> self(subscriber);
    return Subscribe(*subscriber, [self, method](Args... args) {
      if (T* target = self.get()) (target->*method)(std::forward<Args>(args)...);
    });
  }
  /// Removes one subscription; unknown ids are ignored.
  void Unsubscribe(SubscriptionId id) {
    Rebuild([id](const Entry& e) { return e.id == id; });
  }
  /// Removes every handler `subscriber` added to this event.
  void Unsubscribe(const Object& subscriber) {
    ObjectId owner = subscriber.id();
    Rebuild([owner](const Entry& e) { return e.owner == owner; });
  }

  /// Calls, synchronously and in subscription order, every handler whose subscriber still exists. The list walked
  /// is the one in place when the raise began: handlers that subscribe or unsubscribe change later raises only.
  /// A raise inside a handler nests. With no handlers it does nothing.
  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot = list_;  // keeps the walked list alive if a handler replaces it
    if (!snapshot) return;
    for (const Entry& e : *snapshot)
      if (Object::Find(e.owner)) e.handler(args...);
  }

  /// Handlers whose subscriber still exists.
  int Count() const {
    int n = 0;
    if (list_)
      for (const Entry& e : *list_) n += Object::Find(e.owner) ? 1 : 0;
    return n;
  }
  /// Drops every handler (tools and tests that start over).
  void Clear() { list_.reset(); }

 private:
  struct Entry {
    SubscriptionId id;
    ObjectId owner;
    Handler handler;
  };
  using List = std::vector<Entry>;

  template <class Pred>
  void Rebuild(Pred remove) {
    if (!list_) return;
    auto next = std::make_shared<List>();
    for (const Entry& e : *list_)
      if (!remove(e) && Object::Find(e.owner)) next->push_back(e);
    list_ = std::move(next);
  }

  // Replaced as a whole on every change, never edited in place (see Raise).
  std::shared_ptr<const List> list_;
};

}  // namespace engine
