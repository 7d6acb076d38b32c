#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Every message box, question, input box and password box of the system goes through the one
// dialog service. The real one (platform/ui) shows Qt dialogs; tests install ScriptedDialogs and
// answer without a window blocking. Business code never builds a dialog itself.

// Standard results of a dialog's buttons, numbered as the system compares them.
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrClose = 8, mrHelp = 9, mrTryAgain = 10, mrContinue = 11, mrAll = 12, mrNoToAll = 13,
    mrYesToAll = 14
};

enum class DialogKind { Warning, Error, Information, Confirmation, Custom };

// The captions the standard dialogs carry for the whole run: "Informação", "Erro", "Confirme";
// a custom dialog has none of its own.
QString DialogKindCaption(DialogKind kind);
// The Portuguese caption of a standard button ("&Sim", "&Não", "OK", "Cancelar", ...).
QString StandardButtonText(int modalResult);

struct MessageRequest {
    QString text;              // "\r" and "\n" both break lines
    QString caption;           // empty: the caption of the kind
    DialogKind kind = DialogKind::Information;
    QList<int> buttons;        // the results of the buttons, in the order they stand
    QStringList buttonTexts;   // caption of each button, same order; missing ones: standard text
    int defaultButton = mrNone;  // result of the button Enter presses
    int cancelButton = mrNone;   // result of the button Esc presses; mrNone: Esc does nothing
    int closeResult = mrCancel;  // result of closing the frame; mrNone: the frame cannot close it
};

// The editor an input box uses.
enum class InputEditor { Text, Numeric };

struct InputRequest {
    QString caption;
    QString prompt;
    QString value;        // the text the box starts with, all of it selected
    bool password = false;  // typed characters are masked with "*"
    InputEditor editor = InputEditor::Text;
    int maxLength = 0;      // 0: no limit
    bool numbersOnly = false;     // only the digits, the comma and backspace are typed
    bool noEspecialChar = false;  // punctuation and symbols are refused
    bool upperCase = false;       // typed letters become capitals
    bool blueText = false;        // the typed text shows in blue
};

// The choice of a file to open.
struct FileOpenRequest {
    QString caption;  // "Carregar Imagem"
    QString filter;   // "Imagem JPEG (*.jpg *.jpeg)", as Qt's file dialogs write it
    QString folder;   // where it starts; empty: the last one
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Shows the message modally and returns the result of the button pressed.
    virtual int ShowMessage(const MessageRequest &request) = 0;
    // Shows an input box; empty when cancelled.
    virtual std::optional<QString> Input(const InputRequest &request) = 0;
    // The path of the existing file chosen; empty when cancelled. A service without files (the
    // console) answers as cancelled.
    virtual std::optional<QString> OpenFile(const FileOpenRequest &) { return std::nullopt; }
};

// The service in use. Until one is installed, a scripted one with no answers is used, so a
// dialog in a test without answers fails loudly instead of blocking.
DialogService &Dialogs();
// Installs a service (not owned); nullptr goes back to the default.
void SetDialogService(DialogService *service);

// Test and script double: answers from queues, keeps what was shown.
class ScriptedDialogs : public DialogService {
public:
    // Answers that act as the operator's keys instead of naming a button: the result is then
    // the one the request gives to Enter, to Esc or to closing the frame.
    static constexpr int PressEnter = -1;
    static constexpr int PressEscape = -2;
    static constexpr int CloseFrame = -3;

    QList<MessageRequest> shownMessages;
    QList<InputRequest> shownInputs;
    QList<FileOpenRequest> shownFileRequests;

    void QueueAnswer(int result) { fAnswers << result; }
    void QueueInput(std::optional<QString> value) { fInputs << value; }
    void QueueFile(std::optional<QString> path) { fFiles << path; }

    int ShowMessage(const MessageRequest &request) override;
    std::optional<QString> Input(const InputRequest &request) override;
    std::optional<QString> OpenFile(const FileOpenRequest &request) override;

private:
    QList<int> fAnswers;
    QList<std::optional<QString>> fInputs;
    QList<std::optional<QString>> fFiles;
};

// Installs a ScriptedDialogs for the lifetime of the guard.
class ScopedScriptedDialogs : public ScriptedDialogs {
public:
    ScopedScriptedDialogs() { SetDialogService(this); }
    ~ScopedScriptedDialogs() override { SetDialogService(nullptr); }
};
