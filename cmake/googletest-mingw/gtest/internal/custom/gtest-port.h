// GoogleTest's place for a build's own settings, taken instead of the empty one of its sources in
// the 32-bit Windows build. The toolchain's C++ library there has no std::mutex or
// std::condition_variable, which GoogleTest's Notification needs; this one waits on an atomic
// flag instead. GoogleTest uses it only to start threads of its own, which our tests never do.
#ifndef VANTREL_GTEST_CUSTOM_PORT_H
#define VANTREL_GTEST_CUSTOM_PORT_H

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
  public:
    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { notified_.store(true); }
    void WaitForNotification() {
        while (!notified_.load()) {
        }
    }

  private:
    std::atomic<bool> notified_{false};
};

} // namespace internal
} // namespace testing

#endif
