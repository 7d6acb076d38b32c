/*
 * Puts an action at the right end of the line editor and passes its trigger on as the
 * OnButtonClick signal.
 */
#include "foundation/forms/ButtonEditEx.h"

#include <QAction>
#include <QStyle>

TButtonEditEx::TButtonEditEx(QWidget *parent)
    : TCustomEditEx(parent, true, ErrosAoSair::Engolir),
      fButton(addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition))
{
    fButton->setObjectName(QStringLiteral("Button"));
    connect(fButton, &QAction::triggered, this, &TButtonEditEx::OnButtonClick);
}
