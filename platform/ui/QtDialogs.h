#pragma once

#include "platform/dialogs/DialogService.h"

// The real dialog service: shows the message, input and file dialogs modally over the main window.
// The program installs one at start (SetDialogService) and keeps it for the whole run.
class QtDialogs : public DialogService {
public:
    int ShowMessage(const MessageRequest &request) override;
    std::optional<QString> Input(const InputRequest &request) override;
    std::optional<QString> OpenFile(const FileOpenRequest &request) override;
};
