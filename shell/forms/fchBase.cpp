#include "shell/forms/fchBase.h"

#include "foundation/MsgBox.h"
#include "foundation/RotinasBanco.h"
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/DBEditEx.h"
#include "platform/db/Query.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The controls that keep Enter and Esc for themselves.
bool TeclasProprias(const QWidget *w)
{
    return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           (w && qobject_cast<const QComboBox *>(w->parentWidget())) || qobject_cast<const TButtonEditEx *>(w) ||
           qobject_cast<const QAbstractItemView *>(w);
}

bool Editando(const TDataSet &d) { return d.State() == dsEdit || d.State() == dsInsert; }

}  // namespace

TfchBase::TfchBase(QWidget *parent) : TTelaMDI(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *registro = new QHBoxLayout;
    lblRegistro = new QLabel(QStringLiteral("Registro Nº"), this);
    lblRegistro->setObjectName(QStringLiteral("lblRegistro"));
    DBENumReg = new TDBEditEx(this);
    DBENumReg->setObjectName(QStringLiteral("DBENumReg"));
    DBENumReg->SetReadOnlyEx(true);
    DBENumReg->setFocusPolicy(Qt::NoFocus);
    DBENumReg->setFixedWidth(110);
    lblRegistro->setBuddy(DBENumReg);
    registro->addWidget(lblRegistro);
    registro->addWidget(DBENumReg);
    registro->addStretch(1);
    layout->addLayout(registro);

    pnlCorpo = new QWidget(this);
    pnlCorpo->setObjectName(QStringLiteral("pnlCorpo"));
    layout->addWidget(pnlCorpo, 1);

    LayoutBotoes = new QHBoxLayout;
    layout->addLayout(LayoutBotoes);
    BtnPrint = Botao("BtnPrint", QStringLiteral("Imprimir"), QString(), QStyle::SP_DialogSaveButton);
    BtnCancel = Botao("BtnCancel", QStringLiteral("Cancelar"), QStringLiteral("Cancelar e Sair"), QStyle::SP_DialogCancelButton);
    BtnOk = Botao("BtnOk", QStringLiteral("Salvar"), QString(), QStyle::SP_DialogApplyButton);
    LayoutBotoes->addWidget(BtnPrint);
    LayoutBotoes->addStretch(1);
    LayoutBotoes->addWidget(BtnCancel);
    LayoutBotoes->addWidget(BtnOk);
    connect(BtnOk, &QPushButton::clicked, this, [this] { Protegido([this] { BtnOkClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { Protegido([this] { BtnCancelClick(); }); });
}

void TfchBase::FormCreate()
{
    fFDMestre = dynamic_cast<TFDQuery *>(DBENumReg->DataBinding().DataSet());
    fState = fFDMestre ? fFDMestre->State() : dsInactive;
    BtnPrint->setVisible(bool(FRelatorio.Create));
}

void TfchBase::FormShow() { SelecionarPrimeiro(); }

void TfchBase::BtnOkClick()
{
    if (!Ativo(BtnOk) || !fFDMestre || !SalvarRegistro(*fFDMestre)) return;
    if (fAutoCommit) Confirmar(*fFDMestre->Connection());
    if (fAutoRefresh) fFDMestre->Refresh();
    if (fState == dsInsert && fContinuarFicha &&
        MsgBox(QStringLiteral("Deseja inserir outro registro?"), windowTitle(), 32 + 4, true) == mrYes) {
        if (!fFDMestre->Active()) fFDMestre->Open();
        fFDMestre->Append();
        SelecionarPrimeiro();
        return;
    }
    fState = dsBrowse;
    Close();
}

void TfchBase::BtnCancelClick()
{
    const bool inserindo = fFDMestre && fFDMestre->State() == dsInsert;
    if (!inserindo && MsgBox(QStringLiteral("Deseja sair sem salvar as alterações?"), windowTitle(), 32 + 4, true) != mrYes) return;
    if (fFDMestre && Editando(*fFDMestre)) fFDMestre->Cancel();
    Close();
}

// The first editor of the record (the derived class's, in pnlCorpo), else the first control.
void TfchBase::SelecionarPrimeiro()
{
    for (const QWidget *area : {static_cast<QWidget *>(pnlCorpo), static_cast<QWidget *>(this)}) {
        for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (area->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
}

bool TfchBase::FormKeyDown(QKeyEvent *event)
{
    bool tratada = false;
    Protegido([&] { tratada = Tecla(*event); });
    return tratada;
}

bool TfchBase::Tecla(const QKeyEvent &event)
{
    if (TeclasProprias(QApplication::focusWidget())) return false;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto *ok = findChild<QPushButton *>(QStringLiteral("BtnOk"));
        if (!ok || !ok->isEnabled()) return false;
        // The editor writes its value into the record when it loses the focus.
        if (ok->isVisible() && ok->isEnabled()) ok->setFocus(Qt::OtherFocusReason);
        BtnOkClick();
        return true;
    }
    case Qt::Key_Escape:
        if (!findChild<QPushButton *>(QStringLiteral("BtnCancel"))) return false;
        BtnCancelClick();
        return true;
    default:
        return false;
    }
}

void TfchBase::FormClose()
{
    if (!fFDMestre) return;
    if (Editando(*fFDMestre)) fFDMestre->Cancel();
    if (fFecharQuery) SQLRemoveWhere(*fFDMestre);
}
