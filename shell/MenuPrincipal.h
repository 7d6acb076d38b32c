#pragma once

#include <vector>

// The main window's menu: the user component enables its items by their names, so the names are
// those the rights rows hold. A separator has no name.
struct TItemMenu {
    const char *Nome;     // component name; nullptr for a separator
    const char *Pai;      // the top-level item it stands under; nullptr for a top-level item
    const char *Caption;  // "-" for a separator
    const char *Atalho;   // key sequence ("F12"); nullptr for none
};

// In menu order, each top-level item before its own items.
const std::vector<TItemMenu> &ItensMenuPrincipal();
