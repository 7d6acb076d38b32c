/*
 * Routes dialog requests to one replaceable service and supplies the Portuguese captions and
 * button texts. Dialogs() hands out the service set by SetDialogService, or else a scripted one.
 * ScriptedDialogs shows nothing: it records each request, then takes the next queued answer, and
 * throws when the queue is empty. Answers must therefore be queued in the order the dialogs will
 * appear.
 */
#include "platform/dialogs/DialogService.h"

#include "platform/values/Exception.h"

namespace {
// Returns a reference to the pointer, so the same function serves for reading and for assigning.
// The local static is initialised on first use, whatever the order in which other globals start.
DialogService *&current()
{
    static DialogService *service = nullptr;
    return service;
}
}

DialogService &Dialogs()
{
    // With no service set, a dialog nobody prepared for throws instead of waiting for a user.
    static ScriptedDialogs unanswered;
    return current() ? *current() : unanswered;
}

// Only the pointer is kept, so the service must outlive its use here; passing null brings back the
// fallback.
void SetDialogService(DialogService *service) { current() = service; }

QString DialogKindCaption(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Warning:
    case DialogKind::Information:
        return QStringLiteral("Informação");
    case DialogKind::Error:
        return QStringLiteral("Erro");
    case DialogKind::Confirmation:
        return QStringLiteral("Confirme");
    case DialogKind::Custom:
        // Custom has no caption of its own and yields a null string.
        break;
    }
    return QString();
}

QString StandardButtonText(int modalResult)
{
    switch (modalResult) {
    case mrOk: return QStringLiteral("OK");
    case mrCancel: return QStringLiteral("Cancelar");
    case mrAbort: return QStringLiteral("&Anular");
    case mrRetry: return QStringLiteral("&Repetir");
    case mrIgnore: return QStringLiteral("&Ignorar");
    case mrYes: return QStringLiteral("&Sim");
    case mrNo: return QStringLiteral("&Não");
    case mrClose: return QStringLiteral("&Fechar");
    case mrHelp: return QStringLiteral("A&juda");
    case mrTryAgain: return QStringLiteral("&Tentar Novamente");
    case mrContinue: return QStringLiteral("&Continuar");
    case mrAll: return QStringLiteral("&Todos");
    case mrNoToAll: return QStringLiteral("N&ão para Todos");
    case mrYesToAll: return QStringLiteral("Sim para T&odos");
    default: return QString();
    }
}

int ScriptedDialogs::ShowMessage(const MessageRequest &request)
{
    // Recorded before anything can throw, so a request that fails is still listed.
    shownMessages << request;
    if (fAnswers.isEmpty())
        throw Exception(QStringLiteral("Diálogo sem resposta programada: ") + request.text);
    // The answer leaves the queue even if it is rejected below.
    const int answer = fAnswers.takeFirst();
    int result = answer;
    // The three special answers take their result from the request and are not checked against its
    // buttons; a plain answer must be one of them. With mrYes and mrNo offered, mrOk throws, while
    // PressEscape gives whatever cancelButton holds.
    if (answer == PressEnter)
        result = request.defaultButton;
    else if (answer == PressEscape)
        result = request.cancelButton;
    else if (answer == CloseFrame)
        result = request.closeResult;
    else if (!request.buttons.contains(answer))
        throw Exception(QStringLiteral("O diálogo não tem o botão %1: ").arg(answer) + request.text);
    // mrNone means the dialog would stay open, for example on PressEscape when cancelButton is
    // mrNone, so there is no result to return.
    if (result == mrNone)
        throw Exception(QStringLiteral("Esta tecla não fecha o diálogo: ") + request.text);
    return result;
}

std::optional<QString> ScriptedDialogs::Input(const InputRequest &request)
{
    shownInputs << request;
    if (fInputs.isEmpty())
        throw Exception(QStringLiteral("Entrada sem resposta programada: ") + request.prompt);
    // Handed back as queued, with no check against the request.
    return fInputs.takeFirst();
}

std::optional<QString> ScriptedDialogs::OpenFile(const FileOpenRequest &request)
{
    shownFileRequests << request;
    if (fFiles.isEmpty())
        throw Exception(QStringLiteral("Escolha de arquivo sem resposta programada: ") + request.caption);
    // File choices have their own queue, so their order relative to messages and inputs is not
    // checked.
    return fFiles.takeFirst();
}
