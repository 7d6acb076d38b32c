/*
 * Builds the frame the settings screens share and ties its two buttons to their handlers. The
 * values are not read in the constructor: FormCreate calls LerConfiguracoes at the first showing,
 * when the derived class has built its controls.
 */
#include "shell/forms/TelaConfiguracao.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TTelaConfiguracao::TTelaConfiguracao(const char *nome, QWidget *parent) : TTelaMDI(parent)
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(QStringLiteral("Configurações"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    BtnCancel = Botao("BtnCancel", QStringLiteral("Cancelar"), QStringLiteral("Cancelar e Sair"), QStyle::SP_DialogCancelButton);
    BtnOk = Botao("BtnOk", QStringLiteral("Salvar"), QStringLiteral("Salvar e Sair"), QStyle::SP_DialogApplyButton);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnCancel);
    botoes->addWidget(BtnOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(botoes);
    connect(BtnOk, &QPushButton::clicked, this, [this] { Protegido([this] { BtnOkClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { Protegido([this] { BtnCancelClick(); }); });
}

// A stored "Caixa 2" is shown as "Caixa 2 (fora da lista)"; the mark is for display, so a screen
// must save the bare value.
QString ForaDaLista(const QString &valor) { return valor + QStringLiteral(" (fora da lista)"); }

// A failure closes the screen once it has been shown (see TTelaMDI).
void TTelaConfiguracao::FormCreate() { LerConfiguracoes(); }
