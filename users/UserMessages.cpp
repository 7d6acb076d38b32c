#include "users/UserAccess.h"

#include "foundation/LogErro.h"
#include "foundation/MotivoFalha.h"
#include "platform/values/Exception.h"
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
    // A check that fails must not undo the login that ran it: its error goes to the error log.
    for (const QPointer<TUAApplicationMessage> &c : registered) {
        if (!c) continue;
        try {
            c->CheckMessages();
        } catch (const Exception &e) {
            GravarLogErro(QStringLiteral("TUserAccess.CheckAppMessages: ") + MotivoDaFalha(e), false);
        }
    }
}
