#include "users/UserAccess.h"

#include "users/ApplicationMessage.h"

#include <algorithm>

void TUserAccess::RegisterMessageComponent(TUAApplicationMessage *component)
{
    if (component) fMessageComponents.emplace_back(component);
}

void TUserAccess::UnregisterMessageComponent(TUAApplicationMessage *component)
{
    std::erase_if(fMessageComponents, [component](const QPointer<TUAApplicationMessage> &c) { return !c || c == component; });
}

void TUserAccess::CheckAppMessages()
{
    // A window shown by one check may destroy a component while the others are checked.
    const auto registered = fMessageComponents;
    for (const QPointer<TUAApplicationMessage> &c : registered)
        if (c) c->CheckMessages();
}
