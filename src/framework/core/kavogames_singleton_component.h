#pragma once
// KavoGames::Singleton::SingletonComponent<T>: the shared framework's single-instance component base.

#include "framework/core/find_or_create_singleton.h"

namespace KavoGames::Singleton {

/// Derive as `class X : public SingletonComponent<X>`; see framework::FindOrCreateSingleton.
template <class T>
using SingletonComponent = framework::FindOrCreateSingleton<T>;

}  // namespace KavoGames::Singleton
