#include "finance/forms/VisualizarCaixa.h"

#include "platform/dialogs/DialogService.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmVisualizarCaixa::TfrmVisualizarCaixa()
{
    setObjectName(QStringLiteral("frmVisualizarCaixa"));
    setWindowTitle(QStringLiteral("Visualizar Caixa"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedWidth(427);
    setMinimumHeight(550);
    setMaximumHeight(830);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::Monospace);
    fonte.setPixelSize(13);
    Memo1->setFont(fonte);
    BtnOk = new QPushButton(QStringLiteral("Sair"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setToolTip(QStringLiteral("Ok e Sair"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    layout->addLayout(botoes);
    resize(427, 550);

    connect(BtnOk, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
}

void TfrmVisualizarCaixa::SetLinhas(const QStringList &linhas) { Memo1->setPlainText(linhas.join(QLatin1Char('\n'))); }
