#pragma once

#include <span>

// The named values of an enumeration that a TEnumField holds. Next to each such enumeration
// stands, found by argument-dependent lookup:
//   std::span<const TEnumMember<E>> EnumMembers(E);
// Ordinals without an entry are valid values without a name.
template <class E>
struct TEnumMember {
    E Value;
    const char *Name;
};
