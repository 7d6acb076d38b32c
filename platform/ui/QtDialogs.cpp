/*
 * Runs each request in a dialog over the main form and blocks until the operator answers. The
 * message and input dialogs live on the stack for the length of their exec().
 */
#include "platform/ui/QtDialogs.h"

#include "platform/ui/Application.h"
#include "platform/ui/InputDialog.h"
#include "platform/ui/MessageDialog.h"

#include <QFileDialog>

int QtDialogs::ShowMessage(const MessageRequest &request)
{
    TMessageDialog dialog(request, MainForm());
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec();
}

std::optional<QString> QtDialogs::Input(const InputRequest &request)
{
    TInputDialog dialog(request, MainForm());
    dialog.setWindowModality(Qt::ApplicationModal);
    // Cancelling gives nullopt, which differs from accepting an empty text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Value();
}

std::optional<QString> QtDialogs::OpenFile(const FileOpenRequest &request)
{
    const QString path = QFileDialog::getOpenFileName(MainForm(), request.caption, request.folder, request.filter);
    if (path.isEmpty()) return std::nullopt;
    return path;
}
