#pragma once
// PhoneWheel::I18::SingleInstance<T>: a plain singleton of the lucky wheel, made on first use
// under a lock and released on request.

#include <memory>
#include <mutex>

namespace PhoneWheel::I18 {

/// T needs a public parameterless constructor that does not reach Instance() itself. Holders
/// get shared ownership, so Release() never frees a T that someone still uses.
template <class T>
class SingleInstance {
 public:
  /// The one T, made now if there is none; safe from any thread.
  [[nodiscard]] static std::shared_ptr<T> Instance() { return GetInstance(); }
  /// The same as Instance().
  [[nodiscard]] static std::shared_ptr<T> GetInstance() {
    std::lock_guard lock(m_lockObj());
    if (!m_Instance()) m_Instance() = std::make_shared<T>();
    return m_Instance();
  }
  /// Forgets the T; the next Instance() makes a fresh one.
  static void Release() {
    std::lock_guard lock(m_lockObj());
    m_Instance().reset();
  }

 protected:
  SingleInstance() = default;
  ~SingleInstance() = default;

 private:
  static std::shared_ptr<T>& m_Instance() {
    static std::shared_ptr<T> instance;
    return instance;
  }
  static std::mutex& m_lockObj() {
    static std::mutex mutex;
    return mutex;
  }
};

}  // namespace PhoneWheel::I18
