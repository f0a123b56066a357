#pragma once
// The one callback mechanism of the engine and the game: an ordered list of handlers, each tied to the object that
// subscribed it (its owner), so that a listener destroyed without unsubscribing is skipped instead of being called
// through a dangling pointer. The hub's game-wide events, the widgets' listeners and the scene-loaded handlers are
// all Events.
//
// Subscribing and unsubscribing cost O(1) amortized and, once the event has held as many handlers as it holds now,
// allocate nothing (a member-function handler never allocates; a lambda allocates only if std::function cannot
// hold it inline). Entries live in stable slots, linked in subscription order and, per owner, in a chain found
// through the owner's registry index. While a raise walks the list, removals only stamp their entry and are
// unlinked when the outermost raise ends; additions are appended with a later stamp. Each raise walks the entries
// whose stamps say they were in the list when it began, which is exactly the list it started with.
#include <cassert>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

/// Identity of one subscription; 0 means none. Unique for the process.
using SubscriptionId = uint64_t;

/// A fresh number for a subscription identity, unique for the process (never 0).
uint32_t NextSubscriptionSerial();

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  /// A copy starts with no handlers: they belong to whoever subscribed them, not to a clone of the event's holder
  /// (a widget copied by Instantiate has no listeners).
  Event(const Event&) {}
  Event& operator=(const Event&) = delete;
  ~Event() { assert(raising_ == 0 && "an event destroyed by one of its own handlers"); }

  /// Appends `handler`; it is called only while `subscriber` exists (once freed it is skipped, then dropped).
  /// Answers the id that unsubscribes this one handler.
  SubscriptionId Subscribe(const Object& subscriber, Handler handler) {
    assert(handler && "subscribing an empty handler");
    Entry& entry = Add(subscriber.id());
    entry.handler = std::move(handler);
    return entry.id;
  }
  /// Subscribes a member function of `subscriber`, called on it while it exists. Never allocates in steady state.
  template <class T>
  SubscriptionId Subscribe(T* subscriber, void (T::*method)(Args...)) {
    static_assert(std::is_base_of_v<Object, T>, "a member handler's subscriber is an Object");
    using Method = void (T::*)(Args...);
    static_assert(sizeof(Method) <= kMethodBytes && std::is_trivially_copyable_v<Method>);
    assert(subscriber && method);
    Entry& entry = Add(subscriber->id());
    std::memcpy(entry.method, &method, sizeof(Method));
    entry.callMethod = &CallMethod<T>;
    return entry.id;
  }
  /// Removes one subscription; unknown ids (and ids of other events) are ignored.
  void Unsubscribe(SubscriptionId id) {
    uint32_t slot = static_cast<uint32_t>(id & 0xffffffffu);
    if (id == 0 || slot >= slots_.size()) return;
    Entry& entry = slots_[slot];
    if (entry.id == id && entry.removedAt == kNever) Remove(slot);
  }
  /// Removes every handler `subscriber` added to this event.
  void Unsubscribe(const Object& subscriber) {
    ObjectId owner = subscriber.id();
    if (owner.index >= owners_.size()) return;
    for (uint32_t slot = owners_[owner.index]; slot != kNone;) {
      uint32_t next = slots_[slot].ownerNext;
      if (slots_[slot].owner == owner || !Object::Find(slots_[slot].owner)) Remove(slot);
      slot = next;
    }
  }

  /// Calls, synchronously and in subscription order, every handler whose subscriber still exists. The list walked
  /// is the one in place when the raise began: handlers that subscribe or unsubscribe change later raises only.
  /// A raise inside a handler nests. With no handlers it does nothing.
  /// (Const for callers: it changes only the bookkeeping, dropping entries of freed subscribers.)
  void Raise(Args... args) const { const_cast<Event*>(this)->Walk(args...); }

  /// Handlers whose subscriber still exists.
  int Count() const {
    int n = 0;
    for (uint32_t slot = head_; slot != kNone; slot = slots_[slot].next) {
      const Entry& entry = slots_[slot];
      n += entry.removedAt == kNever && Object::Find(entry.owner) ? 1 : 0;
    }
    return n;
  }
  /// Drops every handler (tools and tests that start over).
  void Clear() {
    for (uint32_t slot = head_; slot != kNone;) {
      uint32_t next = slots_[slot].next;
      if (slots_[slot].removedAt == kNever) Remove(slot);
      slot = next;
    }
  }

 private:
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
  static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
  // Room for a pointer to a member function (two words in the Itanium ABI; checked per type at compile time).
  static constexpr size_t kMethodBytes = 2 * sizeof(void*);

  struct Entry {
    SubscriptionId id = 0;
    ObjectId owner;
    uint64_t addedAt = 0;         // change stamp when subscribed
    uint64_t removedAt = kNever;  // change stamp when unsubscribed (still linked until no raise walks the list)
    uint32_t prev = kNone, next = kNone;            // subscription order
    uint32_t ownerPrev = kNone, ownerNext = kNone;  // the owner's chain
    void (*callMethod)(Object&, const Entry&, Args...) = nullptr;  // member handlers; else `handler`
    alignas(void*) unsigned char method[kMethodBytes] = {};
    Handler handler;
  };

  template <class T>
  static void CallMethod(Object& target, const Entry& entry, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, entry.method, sizeof(method));
    (static_cast<T&>(target).*method)(std::forward<Args>(args)...);
  }

  // Keeps the count of raises walking the list right even if a handler throws.
  struct RaiseScope {
    Event& event;
    explicit RaiseScope(Event& e) : event(e) { ++event.raising_; }
    ~RaiseScope() {
      if (--event.raising_ == 0) event.UnlinkRemoved();
    }
  };

  void Walk(Args... args) {
    if (head_ == kNone) return;
    const uint64_t began = changes_;
    RaiseScope scope(*this);
    // Entries stay in place while any raise walks (slots are stable and unlinked only afterwards); read `next`
    // after the call, since a handler may append after the current entry.
    for (uint32_t slot = head_; slot != kNone; slot = slots_[slot].next) {
      Entry& entry = slots_[slot];
      if (entry.addedAt > began) break;  // appended during this raise, as is everything after it
      if (entry.removedAt <= began) continue;
      Object* owner = Object::Find(entry.owner);
      if (!owner) {
        if (entry.removedAt == kNever) Remove(slot);  // freed without unsubscribing: dropped after the raise
        continue;
      }
      if (entry.callMethod) {
        entry.callMethod(*owner, entry, args...);
      } else {
        entry.handler(args...);
      }
    }
  }

  Entry& Add(ObjectId owner) {
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      assert(slot != kNone);
      slots_.emplace_back();
    }
    Entry& entry = slots_[slot];
    entry.id = (static_cast<uint64_t>(NextSubscriptionSerial()) << 32) | slot;
    entry.owner = owner;
    entry.addedAt = ++changes_;
    entry.removedAt = kNever;
    entry.prev = tail_;
    entry.next = kNone;
    (tail_ == kNone ? head_ : slots_[tail_].next) = slot;
    tail_ = slot;
    LinkToOwner(slot);
    return entry;
  }

  void LinkToOwner(uint32_t slot) {
    ObjectId owner = slots_[slot].owner;
    if (owner.index >= owners_.size()) owners_.resize(owner.index + 1, kNone);
    // A chain holds one owner; entries of an earlier object with the same registry index were left by one freed
    // without unsubscribing: drop them now, so chains stay short.
    for (uint32_t s = owners_[owner.index]; s != kNone;) {
      uint32_t next = slots_[s].ownerNext;
      if (slots_[s].owner != owner) Remove(s);
      s = next;
    }
    Entry& entry = slots_[slot];
    entry.ownerPrev = kNone;
    entry.ownerNext = owners_[owner.index];
    if (entry.ownerNext != kNone) slots_[entry.ownerNext].ownerPrev = slot;
    owners_[owner.index] = slot;
  }

  void UnlinkFromOwner(Entry& entry) {
    if (entry.ownerPrev != kNone) {
      slots_[entry.ownerPrev].ownerNext = entry.ownerNext;
    } else {
      owners_[entry.owner.index] = entry.ownerNext;
    }
    if (entry.ownerNext != kNone) slots_[entry.ownerNext].ownerPrev = entry.ownerPrev;
    entry.ownerPrev = entry.ownerNext = kNone;
  }

  // Takes the entry out of later raises at once; it leaves the subscription order (and its slot is reused) only
  // when no raise is walking the list.
  void Remove(uint32_t slot) {
    Entry& entry = slots_[slot];
    assert(entry.removedAt == kNever);
    entry.removedAt = ++changes_;
    UnlinkFromOwner(entry);
    if (raising_ > 0) {
      removed_.push_back(slot);
    } else {
      Unlink(slot);
    }
  }

  void Unlink(uint32_t slot) {
    Entry& entry = slots_[slot];
    (entry.prev == kNone ? head_ : slots_[entry.prev].next) = entry.next;
    (entry.next == kNone ? tail_ : slots_[entry.next].prev) = entry.prev;
    entry.prev = entry.next = kNone;
    entry.id = 0;
    entry.callMethod = nullptr;
    entry.handler = nullptr;  // releases what the handler captured
    free_.push_back(slot);
  }

  void UnlinkRemoved() {
    for (uint32_t slot : removed_) Unlink(slot);
    removed_.clear();
  }

  std::deque<Entry> slots_;       // stable addresses: a handler runs from its slot while others subscribe
  std::vector<uint32_t> free_;     // slots to reuse
  std::vector<uint32_t> owners_;   // by owner registry index: the first of its entries, or kNone
  std::vector<uint32_t> removed_;  // removed during a raise, unlinked after it
  uint32_t head_ = kNone, tail_ = kNone;
  uint64_t changes_ = 0;
  int raising_ = 0;
};

}  // namespace engine
