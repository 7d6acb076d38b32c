#pragma once

#include "foundation/forms/CustomEditEx.h"

// The text editor of the screens: capitals, focus and read-only colours, selects all on entry and
// on click; errors while leaving are swallowed.
class TEditEx : public TCustomEditEx {
    Q_OBJECT
public:
    explicit TEditEx(QWidget *parent = nullptr);
};
