/*
 * Runs a list screen from button clicks, keys and grid signals through one set of handlers. Clicks
 * and the keys read by Tecla reach the same methods, so these check Ativo themselves instead of
 * relying on Qt to block a disabled button. Adding and editing put fFDMestre into its new state
 * before ChamaFicha opens the record form. The grid's layout follows fOperadorLayout, which is
 * compared with the session's operator at show, activation and paint.
 */
#include "shell/forms/lstBase.h"

#include "foundation/DM1.h"
#include "foundation/MotivoFalha.h"
#include "foundation/MsgBox.h"
#include "foundation/RotinasBanco.h"
#include "foundation/Sessao.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/MDI.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/print/GridReportLink.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/ui/GridTableView.h"
#include "platform/values/Exception.h"
#include "shell/forms/LayoutGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A null widget, when nothing has the focus, gives false, since qobject_cast of null is null.
bool Memo(const QWidget *w) { return qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w); }

// Deletes the current row after asking. False when the table is empty, when the operator answers
// No and when the database refuses (its message is shown).
bool ApagarRegistro(TFDQuery &query)
{
    // The empty check, the question and the deletion share one try block, so an error in any of
    // them counts as "not deleted". EAbort ends quietly, while other exceptions are shown.
    try {
        if (query.IsEmpty()) {
            MsgBox(QStringLiteral("A tabela não possui registros."), QStringLiteral("Aviso"), mbIconInformation, false);
            return false;
        }
        if (MsgBox(QStringLiteral("Deseja apagar o registro atual?"), QStringLiteral("Apagar registro"), mbYesNo | mbIconQuestion, false) != mrYes)
            return false;
        query.Delete();
    } catch (const EAbort &) {
        return false;
    } catch (const Exception &e) {
        // The database's refusal (rows of other tables that point to this one, a lost
        // connection): the operator is told, the row stays.
        MsgBox(MotivoDaFalha(e), QStringLiteral("Apagar registro"), mbIconError, true);
        return false;
    }
    // Deleted: a list that cannot be read again says so, and the deletion still counts.
    try {
        query.Refresh();
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), QStringLiteral("Apagar registro"), mbIconError, true);
    }
    return true;
}

}  // namespace

TlstBase::TlstBase(QWidget *parent) : TTelaMDI(parent)
{
    LayoutForm = new QVBoxLayout(this);
    cxGrid1DBTableView1 = new TGridTableView(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    // The stretch of 1 gives the grid the spare height. The layout now holds the grid at index 0
    // and the button row comes next at 1, which matters to derived classes that insert panels by
    // index.
    LayoutForm->addWidget(cxGrid1DBTableView1, 1);

    LayoutBotoes = new QHBoxLayout;
    LayoutForm->addLayout(LayoutBotoes);
    // Creates a button and appends it to the row, so the order of the calls below is the order on
    // screen. The stretch added before BtnOk pushes that one to the far right.
    const auto botao = [this](const char *nome, const QString &texto, const QString &dica, QStyle::StandardPixmap icone) {
        QPushButton *b = Botao(nome, texto, dica, icone);
        LayoutBotoes->addWidget(b);
        return b;
    };
    BtnAdd = botao("BtnAdd", QStringLiteral("Adicionar"), QStringLiteral("Adicionar um Registro"), QStyle::SP_FileIcon);
    BtnEdit = botao("BtnEdit", QStringLiteral("Editar"), QStringLiteral("Editar um Registro"), QStyle::SP_FileDialogDetailedView);
    BtnDelete = botao("BtnDelete", QStringLiteral("Apagar"), QStringLiteral("Apagar um Registro"), QStyle::SP_TrashIcon);
    BtnPrint = botao("BtnPrint", QStringLiteral("Imprimir"), QString(), QStyle::SP_DialogSaveButton);
    BtnLocalizar = botao("BtnLocalizar", QStringLiteral("Buscar"), QStringLiteral("Localizar"), QStyle::SP_FileDialogContentsView);
    LayoutBotoes->addStretch(1);
    BtnOk = botao("BtnOk", QStringLiteral("Sair"), QStringLiteral("Sair da lista"), QStyle::SP_DialogCloseButton);

    // The lambdas call the virtual methods at click time, so an override in a derived class is the
    // one that runs.
    connect(BtnAdd, &QPushButton::clicked, this, [this] { Protegido([this] { BtnAddClick(); }); });
    connect(BtnEdit, &QPushButton::clicked, this, [this] { Protegido([this] { BtnEditClick(); }); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { Protegido([this] { BtnDeleteClick(); }); });
    // The handler is looked up at the click because it is still empty here: derived constructors
    // run after this one.
    connect(BtnPrint, &QPushButton::clicked, this, [this] {
        if (OnBtnPrintClick) Protegido(OnBtnPrintClick);
    });
    connect(BtnLocalizar, &QPushButton::clicked, this, [this] {
        if (OnBtnLocalizarClick) Protegido(OnBtnLocalizarClick);
    });
    connect(BtnOk, &QPushButton::clicked, this, [this] { Protegido([this] { BtnOkClick(); }); });
    connect(cxGrid1DBTableView1, &TGridTableView::CellDblClick, this, [this] { Protegido([this] { cxGrid1DBTableView1CellDblClick(); }); });
    connect(cxGrid1DBTableView1, &TGridTableView::ColumnHeaderClick, this,
            [this](const QString &campo) { Protegido([&] { cxGrid1DBTableView1ColumnHeaderClick(campo); }); });
    connect(cxGrid1DBTableView1, &TGridTableView::ColumnPosChanged, this, [this] { cxGrid1DBTableView1ColumnPosChanged(); });
    connect(cxGrid1DBTableView1, &TGridTableView::ColumnSizeChanged, this, [this] { cxGrid1DBTableView1ColumnSizeChanged(); });
}

// Settles what the derived class has chosen, so its data set and its two optional handlers must be
// in place by now; a handler assigned later would leave its button hidden. The cast gives null for
// a data set that is not a query, which is why the other methods test fFDMestre before using it.
void TlstBase::FormCreate()
{
    if (!fFDMestre) fFDMestre = dynamic_cast<TFDQuery *>(cxGrid1DBTableView1->DataSet());
    BtnPrint->setVisible(bool(OnBtnPrintClick));
    BtnLocalizar->setVisible(bool(OnBtnLocalizarClick));
}

void TlstBase::FormShow()
{
    // The columns have to exist before a stored layout can be applied to them.
    cxGrid1DBTableView1->CreateAllItems();
    CarregarLayoutDoOperador();
}

void TlstBase::FormActivate()
{
    TTelaMDI::FormActivate();
    CarregarLayoutDoOperador();
}

// Catches a change of operator while the list stays open. Several paints may queue several calls
// before the first one runs; the check is repeated in CarregarLayoutDoOperador, so the later ones
// do nothing.
void TlstBase::paintEvent(QPaintEvent *event)
{
    TTelaMDI::paintEvent(event);
    // After the painting: a failed load shows a message box.
    if (Criado() && fOperadorLayout != SessaoPrograma().IdOperador)
        QMetaObject::invokeMethod(this, &TlstBase::CarregarLayoutDoOperador, Qt::QueuedConnection);
}

void TlstBase::CarregarLayoutDoOperador()
{
    // An empty optional differs from every number, so the first load happens even when the
    // operator's id is 0.
    if (Criado() && fOperadorLayout != SessaoPrograma().IdOperador) CarregarLayout();
}

void TlstBase::CarregarLayout()
{
    // Taken first: a failure is shown once, not again on every paint.
    fOperadorLayout = SessaoPrograma().IdOperador;
    CarregarLayoutTela(*fOperadorLayout, NomeForm(), cxGrid1DBTableView1, windowTitle());
}

void TlstBase::SalvarLayout() { SalvarLayoutTela(SessaoPrograma().IdOperador, NomeForm(), cxGrid1DBTableView1, windowTitle()); }

void TlstBase::cxGrid1DBTableView1ColumnPosChanged() { SalvarLayout(); }

void TlstBase::cxGrid1DBTableView1ColumnSizeChanged() { SalvarLayout(); }

// Starting from an index on "id", a click on "nome" sets "nome", a second click finds that name
// and sets "nome:D", and a third finds "nome:D", which differs from "nome", and goes back to
// ascending.
void TlstBase::cxGrid1DBTableView1ColumnHeaderClick(const QString &fieldName)
{
    if (fFDMestre) {
        if (fFDMestre->IndexFieldNames().compare(fieldName, Qt::CaseInsensitive) == 0)
            fFDMestre->SetIndexFieldNames(fieldName + QStringLiteral(":D"));
        else
            fFDMestre->SetIndexFieldNames(fieldName);
    }
    SalvarLayout();
}

void TlstBase::cxGrid1DBTableView1CellDblClick() { BtnEditClick(); }

void TlstBase::BtnAddClick()
{
    Nomeado("TlstBase.BtnAddClick", [this] {
        if (!Ativo(BtnAdd)) {
            MsgBox(QStringLiteral("Não é possivel inserir registros"), QStringLiteral("Erro"), mbIconError, true);
            return;
        }
        // The new row is begun before the form opens, so the record form finds the query already
        // inserting.
        if (fFDMestre) fFDMestre->Append();
        ChamaFicha();
    });
}

void TlstBase::BtnEditClick()
{
    Nomeado("TlstBase.BtnEditClick", [this] {
        if (!Ativo(BtnEdit)) {
            MsgBox(QStringLiteral("Não é possivel editar registros"), QStringLiteral("Erro"), mbIconError, true);
            return;
        }
        // F2 and a double click on the grid also arrive here, so an empty list has to be refused
        // before Edit is called.
        if (!fFDMestre || fFDMestre->IsEmpty()) {
            MsgBox(QStringLiteral("Não existe registro para exibir."), QStringLiteral("Erro"), mbIconError, true);
            return;
        }
        fFDMestre->Edit();
        ChamaFicha();
    });
}

void TlstBase::BtnDeleteClick()
{
    Nomeado("TlstBase.BtnDeleteClick", [this] {
        if (!Ativo(BtnDelete)) {
            MsgBox(QStringLiteral("Não é possivel Apagar registros"), QStringLiteral("Erro"), mbIconError, true);
            return;
        }
        // Without a master query the && stops before any question is asked. The flag is then
        // false, which also protects the dereference of fFDMestre below.
        fItemDeletado = fFDMestre && ApagarRegistro(*fFDMestre);
        // Answered No, or failed: the shared connection may hold other screens' work, which a
        // commit here would make permanent.
        if (fItemDeletado) Confirmar(*fFDMestre->Connection());
    });
}

// Not connected to BtnPrint here: a derived class calls it from its OnBtnPrintClick, as TlstTeste
// does.
void TlstBase::BtnPrintClick()
{
    TGridReportLink link(*cxGrid1DBTableView1);
    link.PageHeaderCenterText = windowTitle();
    link.Preview(this);
}

// Unlike the other buttons, a disabled or hidden BtnOk is ignored without a message, for Esc as
// well as for the click.
void TlstBase::BtnOkClick()
{
    Nomeado("TlstBase.BtnOkClick", [this] {
        if (Ativo(BtnOk)) Close();
    });
}

// Its error passes through two or more Nomeado calls, each putting its name in front. A failure
// "X" while adding by click reads "TlstBase.BtnAddClick\rTlstBase.ChamaFicha\rX"; by the Insert
// key, "TlstBase.FormKeyDown\r" comes before that.
void TlstBase::ChamaFicha()
{
    Nomeado("TlstBase.ChamaFicha", [this] {
        if (FFicha.Create) MDI().CriaForm(FFicha);
    });
}

bool TlstBase::FormKeyDown(QKeyEvent *event)
{
    // Set when Tecla returns, so a handler that throws leaves it false.
    bool tratada = false;
    Protegido([&] { Nomeado("TlstBase.FormKeyDown", [&] { tratada = Tecla(*event); }); });
    return tratada;
}

// Returns true when the key was taken, even if the handler then refused with a message. Keys
// pressed in a multi-line editor or with Shift, Ctrl or Alt are left alone; the keypad modifier is
// not tested, so the keypad's Insert and Delete count too.
bool TlstBase::Tecla(const QKeyEvent &event)
{
    QWidget *foco = QApplication::focusWidget();
    if (Memo(foco) || (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) return false;
    // Looks the button up by object name, so a screen where no child has that name leaves the key
    // to the focused control. Hidden buttons are found as well; refusing those is the handlers'
    // part.
    const auto tem = [this](const char *nome) { return findChild<QWidget *>(QLatin1String(nome)) != nullptr; };
    switch (event.key()) {
    case Qt::Key_Escape:
        if (!tem("BtnOk")) return false;
        BtnOkClick();
        return true;
    case Qt::Key_Insert:
        if (!tem("BtnAdd")) return false;
        BtnAddClick();
        return true;
    case Qt::Key_Delete:
        // Only in the list's grid or the program's data grid: elsewhere Delete belongs to the
        // control.
        if (!tem("BtnDelete") || (foco != cxGrid1DBTableView1 && !qobject_cast<TDBGridEx *>(foco))) return false;
        BtnDeleteClick();
        return true;
    case Qt::Key_F2:
        if (!tem("BtnEdit")) return false;
        BtnEditClick();
        return true;
    case Qt::Key_F3:
        if (!tem("BtnLocalizar")) return false;
        // Without a search handler nothing happens, but the key still counts as taken.
        if (OnBtnLocalizarClick) OnBtnLocalizarClick();
        return true;
    default:
        return false;
    }
}

void TlstBase::FormClose()
{
    SalvarLayout();
    if (fFDMestre) SQLRemoveWhere(*fFDMestre);
}
