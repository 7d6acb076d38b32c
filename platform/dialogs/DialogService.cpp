#include "platform/dialogs/DialogService.h"

#include "platform/values/Exception.h"

namespace {
DialogService *&current()
{
    static DialogService *service = nullptr;
    return service;
}
}

DialogService &Dialogs()
{
    static ScriptedDialogs unanswered;
    return current() ? *current() : unanswered;
}

void SetDialogService(DialogService *service) { current() = service; }

int ScriptedDialogs::ShowMessage(const MessageRequest &request)
{
    shownMessages << request;
    if (fAnswers.isEmpty())
        throw Exception(QStringLiteral("Diálogo sem resposta programada: ") + request.text);
    return fAnswers.takeFirst();
}

std::optional<QString> ScriptedDialogs::Input(const InputRequest &request)
{
    shownInputs << request;
    if (fInputs.isEmpty())
        throw Exception(QStringLiteral("Entrada sem resposta programada: ") + request.prompt);
    return fInputs.takeFirst();
}
