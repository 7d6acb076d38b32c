/*
 * Opens each received message in a window that frees itself on closing, tracked by a QPointer that
 * then turns null; the message list runs as a modal window instead.
 */
#include "users/forms/UAMessageForms.h"

#include "platform/db/DataSet.h"
#include "users/forms/MsgRecForm.h"
#include "users/forms/MsgsForm.h"

TUAMessageForms::~TUAMessageForms()
{
    // Entries of windows already closed are null, and deleting null does nothing.
    for (const QPointer<TMsgRecForm> &form : fReceived) delete form.data();
}

void TUAMessageForms::ShowReceived(TUAApplicationMessage &owner, const QString &de, const QString &data,
                                   const QString &subject, const QString &msg)
{
    // Drops the entries of windows closed since the last message, so the list does not keep
    // growing.
    std::erase_if(fReceived, [](const QPointer<TMsgRecForm> &f) { return f.isNull(); });
    auto *form = new TMsgRecForm(&owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->SetMessage(de, data, subject, msg);
    fReceived.emplace_back(form);
    form->show();
}

void TUAMessageForms::ShowList(TUAApplicationMessage &owner, std::unique_ptr<TDataSet> messages,
                               std::unique_ptr<TDataSet> users)
{
    TMsgsForm form(owner, std::move(messages), std::move(users));
    form.ShowModal();
}

std::vector<TMsgRecForm *> TUAMessageForms::OpenReceived() const
{
    std::vector<TMsgRecForm *> open;
    for (const QPointer<TMsgRecForm> &form : fReceived)
        if (form) open.push_back(form);
    return open;
}
