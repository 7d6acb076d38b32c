/*
 * Shows lines of text in a read-only window of fixed width whose height can grow from 550 to 830
 * pixels; the caller sets the lines and then runs it modally.
 */
#include "finance/forms/VisualizarCaixa.h"

#include "platform/dialogs/DialogService.h"
#include "platform/ui/FormRows.h"

#include <QPlainTextEdit>
#include <QPushButton>

TfrmVisualizarCaixa::TfrmVisualizarCaixa()
{
    setObjectName(QStringLiteral("frmVisualizarCaixa"));
    setWindowTitle(QStringLiteral("Visualizar Caixa"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedWidth(427);
    setMinimumHeight(550);
    setMaximumHeight(830);

    TFormRows form(this);
    Memo1 = form.Linha().Controle<QPlainTextEdit>("Memo1");
    form.Estica(Memo1);
    Memo1->setReadOnly(true);
    // Wrapping would break the column alignment that the fixed-pitch font gives the text.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fonte(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint makes Qt look for another monospaced font.
    fonte.setStyleHint(QFont::Monospace);
    fonte.setPixelSize(13);
    Memo1->setFont(fonte);
    BtnOk = form.Botao<QPushButton>("BtnOk", QStringLiteral("Sair"));
    BtnOk->setToolTip(QStringLiteral("Ok e Sair"));
    resize(427, 550);

    connect(BtnOk, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
}

// Replaces the whole text, and as plain text, so characters such as "<" are not taken as markup.
void TfrmVisualizarCaixa::SetLinhas(const QStringList &linhas) { Memo1->setPlainText(linhas.join(QLatin1Char('\n'))); }
