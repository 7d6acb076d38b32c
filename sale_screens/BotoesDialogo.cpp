/*
 * Builds a dialog's confirm and cancel buttons and appends their row to the caller's layout.
 * Cancel gets its click handler here, while the confirm button is returned without one.
 */
#include "sale_screens/BotoesDialogo.h"

#include "platform/dialogs/DialogService.h"
#include "platform/ui/Form.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QStyle>

TBotoesDialogo BotoesDialogo(TForm *dialogo, const QString &textoOk, QBoxLayout *layout)
{
    auto *ok = new QPushButton(dialogo->style()->standardIcon(QStyle::SP_DialogApplyButton), textoOk, dialogo);
    ok->setObjectName(QStringLiteral("BtnOk"));
    ok->setToolTip(QStringLiteral("Salvar e Sair"));
    auto *cancelar = new QPushButton(dialogo->style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancelar"), dialogo);
    cancelar->setObjectName(QStringLiteral("BtnCancel"));
    cancelar->setToolTip(QStringLiteral("Cancelar e Sair"));
    // Made without a parent; addLayout below gives it to the caller's layout.
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    layout->addLayout(botoes);
    // With the dialog as context object, the connection ends when the dialog is destroyed.
    QObject::connect(cancelar, &QPushButton::clicked, dialogo, [dialogo] { dialogo->SetModalResult(mrCancel); });
    return {ok, cancelar};
}
