/*
 * Puts text, password and number prompts in front of the dialog service. Pedido fills the common
 * part of a request, each function adds the limits of its kind, and Perguntar shows it and copies
 * the answer back on Ok. The InputBox forms return the value itself and drop the Ok or cancel
 * result.
 */
#include "foundation/InputBox.h"

#include "foundation/MsgBox.h"
#include "platform/values/Convert.h"

namespace {
InputRequest Pedido(const QString &caption, const QString &prompt, const QString &value)
{
    InputRequest request;
    request.caption = CaptionComTitulo(caption);
    request.prompt = prompt;
    request.value = value;
    return request;
}

// Shows the box; on Ok the text takes what was typed.
bool Perguntar(const InputRequest &request, QString &text)
{
    // An empty optional means cancel, so a text emptied and confirmed with Ok still counts as an
    // answer.
    const std::optional<QString> typed = Dialogs().Input(request);
    if (!typed)
        return false;
    text = *typed;
    return true;
}
}

QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    QString text = defaultText;
    // The result can be ignored: on cancel text still holds the default.
    Perguntar(Pedido(caption, prompt, defaultText), text);
    return text;
}

bool InputQuery(const QString &caption, const QString &prompt, QString &text)
{
    return Perguntar(Pedido(caption, prompt, text), text);
}

bool InputQuerySenha(const QString &caption, const QString &prompt, QString &text)
{
    InputRequest request = Pedido(caption, prompt, text);
    request.password = true;
    request.maxLength = 20;
    request.blueText = true;
    return Perguntar(request, text);
}

QString InputBoxSenha(const QString &caption, const QString &prompt, const QString &defaultText)
{
    QString text = defaultText;
    InputQuerySenha(caption, prompt, text);
    return text;
}

bool InputQueryNumero(const QString &caption, const QString &prompt, QString &text)
{
    InputRequest request = Pedido(caption, prompt, text);
    request.maxLength = 11;
    request.numbersOnly = true;
    request.noEspecialChar = true;
    request.upperCase = true;
    return Perguntar(request, text);
}

QString InputBoxNumero(const QString &caption, const QString &prompt, const QString &defaultText)
{
    QString text = defaultText;
    InputQueryNumero(caption, prompt, text);
    return text;
}

bool InputQueryInteiro(const QString &caption, const QString &prompt, int &value)
{
    InputRequest request = Pedido(caption, prompt, QString::number(value));
    request.editor = InputEditor::Numeric;
    request.maxLength = 20;
    request.noEspecialChar = true;
    QString typed;
    const bool ok = Perguntar(request, typed);
    // Text that is no integer gives 0, the same value as a cancel, so only the result tells the
    // two apart.
    value = ok ? StrToIntDef(typed, 0) : 0;
    return ok;
}

int InputBoxInteiro(const QString &caption, const QString &prompt, int defaultValue)
{
    int value = defaultValue;
    // defaultValue is just what the box first shows; a cancel comes back as 0.
    InputQueryInteiro(caption, prompt, value);
    return value;
}
