#pragma once
// PhoneWheel::Singleton::SingletonComponent<T>: the lucky wheel's single-instance component base.

#include "framework/core/find_or_create_singleton.h"

namespace PhoneWheel::Singleton {

/// Derive as `class X : public SingletonComponent<X>`; see framework::FindOrCreateSingleton.
template <class T>
using SingletonComponent = framework::FindOrCreateSingleton<T>;

}  // namespace PhoneWheel::Singleton
