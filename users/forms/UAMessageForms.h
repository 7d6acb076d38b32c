#pragma once

#include "users/ApplicationMessage.h"

#include <QPointer>
#include <vector>

class TMsgRecForm;

// The message windows of a messaging component: give it one with
// messages.SetWindows(std::make_unique<TUAMessageForms>()). Received messages open as windows of
// their own that stay until closed, or until the component goes.
class TUAMessageForms : public TUAMessageWindows {
public:
    ~TUAMessageForms() override;

    void ShowReceived(TUAApplicationMessage &owner, const QString &de, const QString &data, const QString &subject,
                      const QString &msg) override;
    void ShowList(TUAApplicationMessage &owner, std::unique_ptr<TDataSet> messages,
                  std::unique_ptr<TDataSet> users) override;

    // The received-message windows still open.
    std::vector<TMsgRecForm *> OpenReceived() const;

private:
    std::vector<QPointer<TMsgRecForm>> fReceived;
};
