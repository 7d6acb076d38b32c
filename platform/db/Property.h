#pragma once

#include <utility>

// A property in the style the system's code is written in: `f.AsString = "x"` writes through the
// owner's setter, `f.AsString()` (or a conversion) reads through its getter. It lives inside its
// owner and is neither copied nor moved; read it with () to keep the value.
template <class Owner, class T, T (Owner::*Get)() const, void (Owner::*Set)(T)>
class TProperty {
public:
    explicit TProperty(Owner *owner) : fOwner(owner) {}
    TProperty(const TProperty &) = delete;

    T operator()() const { return (fOwner->*Get)(); }
    operator T() const { return (fOwner->*Get)(); }
    TProperty &operator=(T value)
    {
        (fOwner->*Set)(std::move(value));
        return *this;
    }
    // `a.AsString = b.AsString` copies the value, not the property.
    TProperty &operator=(const TProperty &other) { return *this = other(); }

private:
    Owner *fOwner;
};
