#pragma once

// Holds back a control's change event while code sets its value, unless the control asked for
// it (ActiveChangeValue / ActiveChangeIndex); restored on every way out, errors included.
class TSilentChange {
public:
    TSilentChange(int &counter, bool active) : fCounter(counter), fActive(active)
    {
        if (!fActive)
            ++fCounter;
    }
    ~TSilentChange()
    {
        if (!fActive)
            --fCounter;
    }
    TSilentChange(const TSilentChange &) = delete;
    TSilentChange &operator=(const TSilentChange &) = delete;

private:
    int &fCounter;
    bool fActive;
};
