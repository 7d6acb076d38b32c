#include "shell/forms/fchBase.h"

#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/RotinasBanco.h"
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/DBEditEx.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/ui/FormRows.h"
#include "shell/RegistroArmazenado.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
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

// A control that takes what the operator types or chooses: no push button, nothing read-only.
bool Editavel(const QWidget *w)
{
    if (qobject_cast<const QPushButton *>(w)) return false;
    if (const auto *e = qobject_cast<const QLineEdit *>(w)) return !e->isReadOnly();
    if (const auto *e = qobject_cast<const QAbstractSpinBox *>(w)) return !e->isReadOnly();
    if (const auto *e = qobject_cast<const QPlainTextEdit *>(w)) return !e->isReadOnly();
    if (const auto *e = qobject_cast<const QTextEdit *>(w)) return !e->isReadOnly();
    return true;
}

// The values of the data fields of the record in hand, by field index.
std::vector<Variant> Valores(const TDataSet &d)
{
    std::vector<Variant> v(size_t(d.FieldCount()));
    for (const TField *f : d.Fields())
        if (f->FieldKind() == fkData) v[size_t(f->Index())] = f->GetAsVariant();
    return v;
}

// A duplicate key or an invalid date is shown; any other error of the post raises
// "Erro em sttSalvar.\r" + its text.
void TratarErroSalvar(const QString &erro)
{
    if (erro.contains(QLatin1String("Duplicate entry")) || erro.contains(QLatin1String("duplicate entry"))) {
        MsgBox(QStringLiteral("Já existe um registro com esse código."), QStringLiteral("Registro"), mbIconError, false);
        return;
    }
    const QString dataInvalida = QStringLiteral("is not a valid date");
    const qsizetype pos = erro.indexOf(dataInvalida, 0, Qt::CaseInsensitive);
    if (pos >= 0) {
        QString texto = erro;
        texto.replace(pos, dataInvalida.size(), QStringLiteral("não é uma data válida."));
        MsgBox(texto, QStringLiteral("Registro"), mbOkOnly, false);
        return;
    }
    throw Exception(QStringLiteral("Erro em sttSalvar.\r") + erro);
}

// Posts the master's current row after checking its required fields (a message names the first
// that is empty). True when posted or when there was nothing to post.
bool SalvarRegistro(TFDQuery &query)
{
    if (query.State() != dsEdit && query.State() != dsInsert) return true;
    const QString autoInc = GetCampoAutoInc(query);
    for (TField *f : query.Fields()) {
        if (f->GetRequired() && f->IsNull() && f->FieldName().compare(autoInc, Qt::CaseInsensitive) != 0) {
            MsgBox(QStringLiteral("O campo ") + f->GetDisplayLabel() + QStringLiteral(" está vazio!"),
                          QStringLiteral("Ação cancelada"), mbIconError, false);
            return false;
        }
    }
    try {
        query.Post();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        TratarErroSalvar(MotivoDaFalha(e));
        return false;
    }
    return true;
}

}  // namespace

TfchBase::TfchBase(QWidget *parent) : TTelaMDI(parent)
{
    auto *layout = new QVBoxLayout(this);
    TFormRows registro(this, 1, layout);
    TFormRow numero = registro.Linha();
    DBENumReg = numero.Campo<TDBEditEx>("DBENumReg", {"lblRegistro", QStringLiteral("Registro Nº")});
    lblRegistro = numero.Rotulo();
    DBENumReg->SetReadOnlyEx(true);
    DBENumReg->setFocusPolicy(Qt::NoFocus);
    DBENumReg->setFixedWidth(110);
    // At the left of its column: the caption keeps its width, the row's rest stays empty.
    registro.Grade()->setAlignment(DBENumReg, Qt::AlignLeft);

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
    if (!Ativo(BtnOk) || !fFDMestre) return;
    const bool armazenado = fPostado && !Retomar();
    if (!armazenado && !GravarRegistro()) return;
    RegistroGravado();
    if (fAutoRefresh) fFDMestre->Refresh();
    if (fState == dsInsert && fContinuarFicha &&
        MsgBox(QStringLiteral("Deseja inserir outro registro?"), windowTitle(), mbYesNo | mbIconQuestion, true) == mrYes) {
        if (!fFDMestre->Active()) fFDMestre->Open();
        fFDMestre->Append();
        SelecionarPrimeiro();
        return;
    }
    fState = dsBrowse;
    Close();
}

bool TfchBase::GravarRegistro()
{
    TFDQuery &q = *fFDMestre;
    TPostado postado{q.State(), Valores(q), {}, false};
    if (!SalvarRegistro(q)) return false;
    if (!fAutoCommit || (postado.Estado != dsInsert && postado.Estado != dsEdit)) {
        if (fAutoCommit) Confirmar(*q.Connection());
        return true;
    }
    try {
        Confirmar(*q.Connection());
        return true;
    } catch (const Exception &e) {
        // Rolled back, or perhaps committed: the record in memory is posted either way.
        const auto *banco = dynamic_cast<const EFDDBEngineException *>(&e);
        postado.Desconhecido = banco && banco->OutcomeUnknown();
        postado.Gravado = Valores(q);
        fPostado = std::move(postado);
        bool retomado = false;
        try {
            retomado = Retomar();
        } catch (const Exception &) {
            // The next "Salvar" tries again; the commit's error is the one to show.
        }
        if (!retomado && !fPostado) return true;
        throw;
    }
}

bool TfchBase::Retomar()
{
    TFDQuery &q = *fFDMestre;
    const TPostado p = *fPostado;
    // An edit saved again writes what differs from the row as stored: nothing when it went
    // through. A new row saved again would be stored twice, so its key is looked for first.
    if (p.Desconhecido && p.Estado == dsInsert && Armazenado(p)) {
        fPostado.reset();
        return false;
    }
    // Nothing of it is stored: what the master holds of it goes, what was typed comes back.
    if (Editando(q)) q.Cancel();
    if (q.Active())
        q.Refresh();
    else
        q.Open();
    if (p.Estado == dsInsert) {
        q.Append();
    } else {
        const QString chave = GetCampoAutoInc(q);
        if (chave.isEmpty() || !q.Locate(chave, p.Gravado[size_t(q.FieldByName(chave).Index())]))
            throw Exception(QStringLiteral("O registro editado não foi encontrado."));
        q.Edit();
    }
    for (TField *f : q.Fields()) {
        const size_t i = size_t(f->Index());
        if (f->FieldKind() == fkData && !f->GetReadOnly() && i < p.Digitado.size() && f->GetAsVariant() != p.Digitado[i])
            f->SetAsVariant(p.Digitado[i]);
    }
    fPostado.reset();
    return true;
}

bool TfchBase::Armazenado(const TPostado &postado) const
{
    const QString chave = GetCampoAutoInc(*fFDMestre);
    if (chave.isEmpty()) return false;
    const Variant id = postado.Gravado[size_t(fFDMestre->FieldByName(chave).Index())];
    if (id.isNull()) return false;
    const QString tabela = fFDMestre->UpdateTable();
    if (tabela.isEmpty()) return false;
    return RegistroArmazenado(*fFDMestre->Connection(), tabela, chave, id);
}

void TfchBase::BtnCancelClick()
{
    const bool inserindo = fFDMestre && fFDMestre->State() == dsInsert;
    // "Não" is the default: Esc then Enter keeps what was typed.
    if (!inserindo && MsgBox(QStringLiteral("Deseja sair sem salvar as alterações?"), windowTitle(), mbYesNo | mbIconQuestion, false) != mrYes) return;
    if (fFDMestre && Editando(*fFDMestre)) fFDMestre->Cancel();
    Close();
}

// The first control of the record the operator can type or choose in (the derived class's, in
// pnlCorpo; no button, nothing read-only), else the first control.
void TfchBase::SelecionarPrimeiro()
{
    for (const QWidget *area : {static_cast<QWidget *>(pnlCorpo), static_cast<QWidget *>(this)}) {
        for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (area->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) &&
                (area == this || Editavel(w))) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
}

bool TfchBase::FormKeyDown(QKeyEvent *event)
{
    // A key whose handler failed is spent: passed on, Enter would press "Salvar" again.
    bool tratada = true;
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
