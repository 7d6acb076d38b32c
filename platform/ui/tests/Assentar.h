#pragma once

#include "platform/dialogs/DialogService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

// Lets deferred deletions and queued calls run, as the event loop would between the operator's
// actions.
inline void AssentarEventos()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The texts of the messages shown since the last call.
inline QStringList TextosMostrados(ScriptedDialogs &dialogos)
{
    QStringList textos;
    for (const MessageRequest &m : dialogos.shownMessages) textos << m.text;
    dialogos.shownMessages.clear();
    return textos;
}
