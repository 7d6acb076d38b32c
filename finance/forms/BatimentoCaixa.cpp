/*
 * Runs the count of the drawer at the close in two passes over an in-memory table. AdicionarLinha
 * fills the table before the window is shown. In the first pass (bInformacoes) the operator types
 * the amounts without seeing the system's; in the second (bConferencia) the rows that differ turn
 * red and need a reason. BtnOkClick checks the current pass and moves to the next, or closes the
 * dialog, after which Linhas hands the rows back. With bResumido set, the second pass is skipped.
 */
#include "finance/forms/BatimentoCaixa.h"

#include "foundation/ConfigInfoGeral.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/DBGridEx.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/FormRows.h"

#include <QKeyEvent>
#include <QPushButton>

TfrmBatimentoCaixa::TfrmBatimentoCaixa(TFDConnection *conexao)
{
    setObjectName(QStringLiteral("frmBatimentoCaixa"));
    setWindowTitle(QStringLiteral("Batimento do Caixa"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(640, 320);
    SetKeyPreview(true);

    cdsBatimentoCaixa.SetName(QStringLiteral("cdsBatimentoCaixa"));
    cdsBatimentoCaixa.FieldDefs().Add(QStringLiteral("codTipopg"), ftString, 2);
    cdsBatimentoCaixa.FieldDefs().Add(QStringLiteral("descricao"), ftString, 60);
    cdsBatimentoCaixa.FieldDefs().Add(QStringLiteral("ValorSistema"), ftCurrency);
    cdsBatimentoCaixa.FieldDefs().Add(QStringLiteral("ValorInformado"), ftCurrency);
    cdsBatimentoCaixa.FieldDefs().Add(QStringLiteral("motivo"), ftString, 100);
    // The two calculated fields are not typed by anyone; cdsBatimentoCaixaCalcFields derives them
    // from the two amounts of the row. The field definitions and the handler are set before
    // CreateDataSet builds the table.
    cdsBatimentoCaixa.AddField(QStringLiteral("batimento"), ftInteger, 0, fkCalculated);
    cdsBatimentoCaixa.AddField(QStringLiteral("Cor"), ftString, 1, fkCalculated);
    cdsBatimentoCaixa.OnCalcFields = [this](TDataSet &) { cdsBatimentoCaixaCalcFields(); };
    cdsBatimentoCaixa.CreateDataSet();
    struct Coluna {
        const char *campo, *titulo;
        bool visivel, somenteLeitura;
    };
    // ValorSistema stays hidden so that the operator counts without knowing the expected amount.
    // Only the counted amount and the reason can be edited. An empty title leaves the field's
    // label as it was.
    for (const Coluna &c : {Coluna{"codTipopg", "Cód. PG", true, true}, Coluna{"descricao", "Forma PG.", true, true},
                            Coluna{"ValorSistema", "Valor Sistema", false, true},
                            Coluna{"ValorInformado", "Valor Caixa", true, false}, Coluna{"motivo", "Motivo", true, false},
                            Coluna{"batimento", "", false, true}, Coluna{"Cor", "", false, true}}) {
        TField &campo = cdsBatimentoCaixa.FieldByName(QString::fromLatin1(c.campo));
        if (*c.titulo) campo.SetDisplayLabel(QString::fromUtf8(c.titulo));
        campo.SetVisible(c.visivel);
        campo.SetReadOnly(c.somenteLeitura);
    }
    cdsBatimentoCaixa.FieldByName(QStringLiteral("ValorInformado")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    cdsBatimentoCaixa.FieldByName(QStringLiteral("descricao")).SetDisplayWidth(25);
    cdsBatimentoCaixa.FieldByName(QStringLiteral("motivo")).SetDisplayWidth(32);

    // By default the reasons of the differences are asked for.
    if (conexao)
        bResumido = !TConfigInfoGeral::Ler(*conexao).InformarMotivoDiferenca;

    TFormRows form(this);
    DBGridEx1 = form.Linha().Controle<TDBGridEx>("DBGridEx1");
    form.Estica(DBGridEx1);
    DBGridEx1->SetEditable(true);
    DBGridEx1->SetDataSet(&cdsBatimentoCaixa);
    // The column's index is taken once and captured by the painting callback, so the fields must
    // keep their order afterwards. The callback gives no colour before the second pass, since red
    // rows during the count would reveal which amounts are off.
    const int cor = cdsBatimentoCaixa.FieldByName(QStringLiteral("Cor")).Index();
    DBGridEx1->SetEstiloLinha([this, cor](int row) -> std::optional<TDBGridEx::TEstiloLinha> {
        if (!bConferencia || cdsBatimentoCaixa.RowValue(row, cor).toString() != QLatin1String("S")) return std::nullopt;
        return TDBGridEx::TEstiloLinha{QColor(Qt::red), QColor()};
    });

    BtnOk = form.Botao<QPushButton>("BtnOk", QStringLiteral("Salvar"));
    BtnOk->setToolTip(QStringLiteral("Salvar e Sair"));
    BtnCancel = form.Botao<QPushButton>("BtnCancel", QStringLiteral("Cancelar"));
    BtnCancel->setToolTip(QStringLiteral("Cancelar e Sair"));
    // Qt lets an auto-default button of a dialog take the Enter key, which would press the button
    // instead of moving to the next row.
    for (QPushButton *b : {BtnOk, BtnCancel}) b->setAutoDefault(false);

    connect(BtnOk, &QPushButton::clicked, this, &TfrmBatimentoCaixa::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    SetDialogButtons(BtnOk, BtnCancel);  // Enter is the grid's (FormKeyDown), Esc cancels
}

// The grid is a child widget and is destroyed by the base class after the form's own members, the
// table among them. Detaching it first keeps it from reaching a table that is gone.
TfrmBatimentoCaixa::~TfrmBatimentoCaixa() { DBGridEx1->SetDataSet(nullptr); }

// ValorInformado is left unset on purpose of the first pass: a null there is how BtnOkClick knows
// that the amount has not been typed.
void TfrmBatimentoCaixa::AdicionarLinha(const QString &codTipoPg, const QString &descricao, Currency valorSistema)
{
    cdsBatimentoCaixa.Append();
    cdsBatimentoCaixa.FieldByName(QStringLiteral("codTipopg")).SetAsString(codTipoPg);
    cdsBatimentoCaixa.FieldByName(QStringLiteral("descricao")).SetAsString(descricao);
    cdsBatimentoCaixa.FieldByName(QStringLiteral("ValorSistema")).SetAsCurrency(valorSistema);
    cdsBatimentoCaixa.Post();
}

std::vector<TLinhaBatimento> TfrmBatimentoCaixa::Linhas()
{
    // The text still in the cell editor goes to the table first, and then the open record is
    // posted; otherwise the last typed value would be missing from the result.
    DBGridEx1->CommitEdit();
    cdsBatimentoCaixa.CheckBrowseMode();
    std::vector<TLinhaBatimento> linhas;
    for (cdsBatimentoCaixa.First(); !cdsBatimentoCaixa.Eof(); cdsBatimentoCaixa.Next()) {
        const TField &informado = cdsBatimentoCaixa.FieldByName(QStringLiteral("ValorInformado"));
        linhas.push_back({cdsBatimentoCaixa.FieldByName(QStringLiteral("codTipopg")).AsString,
                          cdsBatimentoCaixa.FieldByName(QStringLiteral("descricao")).AsString,
                          cdsBatimentoCaixa.FieldByName(QStringLiteral("ValorSistema")).AsCurrency,
                          informado.IsNull() ? std::nullopt : std::optional<Currency>(informado.AsCurrency),
                          cdsBatimentoCaixa.FieldByName(QStringLiteral("motivo")).AsString});
    }
    return linhas;
}

// A system value of 100.00 against a count of 95.00 gives mark 1 and Cor "S"; equal amounts give 0
// and "N". The direction of the difference is kept only in batimento, as Cor is "S" both ways.
void TfrmBatimentoCaixa::cdsBatimentoCaixaCalcFields()
{
    const int marca = MarcaBatimento(cdsBatimentoCaixa.FieldByName(QStringLiteral("ValorSistema")).AsCurrency,
                                     cdsBatimentoCaixa.FieldByName(QStringLiteral("ValorInformado")).AsCurrency);
    cdsBatimentoCaixa.FieldByName(QStringLiteral("batimento")).SetAsInteger(marca);
    cdsBatimentoCaixa.FieldByName(QStringLiteral("Cor")).SetAsString(marca == 0 ? QStringLiteral("N") : QStringLiteral("S"));
}

void TfrmBatimentoCaixa::MostrarMotivo(bool mostrar)
{
    cdsBatimentoCaixa.FieldByName(QStringLiteral("motivo")).SetVisible(mostrar);
    DBGridEx1->AtualizarColunas();
}

void TfrmBatimentoCaixa::Focar(int recNo, const char *campo)
{
    if (cdsBatimentoCaixa.IsEmpty()) return;
    cdsBatimentoCaixa.SetRecNo(recNo);
    DBGridEx1->setFocus();
    // Records count from 1 and the model's rows from 0, so record 1 is row 0.
    DBGridEx1->setCurrentIndex(DBGridEx1->Modelo()->index(recNo - 1, DBGridEx1->Modelo()->Column(QString::fromLatin1(campo))));
}

// Each showing starts with the first pass and the reason column hidden. The rows must be there by
// then, because Focar does nothing on an empty table.
void TfrmBatimentoCaixa::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    MostrarMotivo(false);
    bInformacoes = true;
    bConferencia = false;
    Focar(1, "ValorInformado");
}

// Enter commits the cell and goes down one row. With three rows, Enter on the third tries to move
// past the end and sets Eof, and the next Enter presses BtnOk. Returning true marks the key as
// handled; other keys return false.
bool TfrmBatimentoCaixa::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    DBGridEx1->CommitEdit();
    // Past the last row (a move beyond it was tried) Enter saves.
    if (cdsBatimentoCaixa.Eof())
        BtnOk->click();
    else
        cdsBatimentoCaixa.Next();
    return true;
}

// Stops at the first row that fails the current pass and puts the cursor on the cell to fill. A
// missing amount only moves the focus, while a missing reason also shows a message; a reason made
// only of blanks counts as missing.
void TfrmBatimentoCaixa::BtnOkClick()
{
    DBGridEx1->CommitEdit();
    cdsBatimentoCaixa.CheckBrowseMode();
    for (cdsBatimentoCaixa.First(); !cdsBatimentoCaixa.Eof(); cdsBatimentoCaixa.Next()) {
        if (bInformacoes && cdsBatimentoCaixa.FieldByName(QStringLiteral("ValorInformado")).IsNull()) {
            Focar(cdsBatimentoCaixa.RecNo(), "ValorInformado");
            return;
        }
        if (bConferencia && cdsBatimentoCaixa.FieldByName(QStringLiteral("Cor")).AsString == QLatin1String("S") &&
            cdsBatimentoCaixa.FieldByName(QStringLiteral("motivo")).AsString().trimmed().isEmpty()) {
            Focar(cdsBatimentoCaixa.RecNo(), "motivo");
            MsgBox(QStringLiteral("Informe o motivo da diferença do valor no caixa."), windowTitle(), mbIconInformation, true);
            return;
        }
    }
    MostrarMotivo(true);
    // The counted amounts are locked before the differences are shown, so they cannot be changed
    // to match once the red rows are visible.
    cdsBatimentoCaixa.FieldByName(QStringLiteral("ValorInformado")).SetReadOnly(true);
    // The second pass comes even when no amount differs; no reason is then required, and the next
    // click on BtnOk reaches mrOk.
    if (bInformacoes && !bResumido) {
        bInformacoes = false;
        bConferencia = true;
        // The row colours depend on bConferencia, which is not part of the table's data, so the
        // grid has to be told to repaint.
        DBGridEx1->viewport()->update();
        Focar(1, "motivo");
        return;
    }
    SetModalResult(mrOk);
}
