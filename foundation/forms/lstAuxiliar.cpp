/*
 * Searches as the operator types and shows the rows in a grid to pick from, on the opener's
 * connection or, after SetEmSegundoPlano, on a background session. The typed text becomes a
 * TPedidoBusca, then one or several statements, which Preparar places in zrqAuxiliar or fPartes
 * and BuscaAberta lays out. Lista() names the list in use; Soltar detaches the grid and memo
 * before it is replaced and Ligar attaches them again. SetModelo must come before the first
 * search. ShowModal runs the full search and keeps text and position in a TConsulta of the owner.
 */
#include "foundation/Sessao.h"
#include "foundation/MotivoFalha.h"
#include "foundation/forms/lstAuxiliar.h"

#include "foundation/BuscaEmSegundoPlano.h"
#include "foundation/BuscaSQL.h"
#include "foundation/ConfigConsultaLembrada.h"
#include "foundation/ListaEmPartes.h"
#include "foundation/MsgBox.h"
#include "foundation/forms/CheckBoxEx.h"
#include "foundation/forms/DBMemoEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/ListaBusca.h"
#include "platform/dialogs/DialogService.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Turns a value that does not convert into nothing, so that painting a row does not throw for it.
std::optional<qint64> Numero(const Variant &valor)
{
    try {
        return valor.toInt64();
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}
}

TConsulta::TConsulta(QObject *owner, const QString &name) : QObject(owner) { setObjectName(name); }

TlstAuxiliar::TlstAuxiliar(QWidget *AOwner, TFDConnection *aConector, bool TelaCheia)
    : zrqAuxiliar(aConector), fOwner(AOwner), fConector(aConector)
{
    setObjectName(QStringLiteral("lstAuxiliar"));
    setWindowTitle(QStringLiteral("Lista Auxiliar"));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(13);
    setFont(fonte);
    resize(768, 426);
    SetKeyPreview(true);
    zrqAuxiliar.SetName(QStringLiteral("zrqAuxiliar"));

    const TPartesBusca partes = CriarPartesBusca(this, "grdAuxiliar", 1500);
    grdAuxiliar = partes.Grade;
    DBMemo = partes.Memo;
    edtConsulta = partes.Busca;
    BtnOk = partes.Ok;
    BtnCancel = partes.Cancelar;
    Timer1 = partes.Timer;
    grdAuxiliar->SetColor(TDBGridEx::clInfoBk);
    grdAuxiliar->SetCorZebrado(TDBGridEx::clInfoBk);
    grdAuxiliar->SetDataSet(&zrqAuxiliar);
    DBMemo->SetDataBinding(&zrqAuxiliar, QString());
    QFont fonteBusca(QStringLiteral("Tahoma"));
    fonteBusca.setPixelSize(15);
    edtConsulta->setFont(fonteBusca);
    QPalette paleta = edtConsulta->palette();
    paleta.setColor(QPalette::Disabled, QPalette::Text, Qt::blue);
    edtConsulta->setPalette(paleta);
    BtnOk->setToolTip(QStringLiteral("Ok e Sair"));
    cbConsulta = new TCheckBoxEx(this);
    cbConsulta->setObjectName(QStringLiteral("cbConsulta"));
    cbConsulta->setText(QStringLiteral("Armazenar Consulta"));
    partes.Botoes->insertWidget(0, cbConsulta);
    if (TelaCheia)
        setWindowState(Qt::WindowMaximized);

    new TFiltroTeclas(grdAuxiliar, [this](QKeyEvent *event) { return TeclaNaGrade(event); });
    connect(Timer1, &QTimer::timeout, this, [this] {
        // Stopped before the search, so a failing search is not repeated while its message is
        // open.
        Timer1->stop();
        try {
            Pesquisar(false, false);
        } catch (const Exception &e) {
            MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
        }
    });
    connect(BtnOk, &QPushButton::clicked, this, [this] { Fechar(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        // PodeFechar refuses every result while the timer runs, so Cancel must stop it first.
        Timer1->stop();
        Fechar(mrCancel);
    });
    connect(cbConsulta, &QCheckBox::clicked, this, &TlstAuxiliar::GravarMarcacao);
    connect(grdAuxiliar, &TDBGridEx::OnTitleClick, this, &TlstAuxiliar::Ordenar);
    connect(grdAuxiliar, &TDBGridEx::OnDblClick, this, [this] {
        try {
            Fechar(mrOk);
        } catch (const Exception &e) {
            MsgBox(QStringLiteral("TlstAuxiliar.DBGrid1DblClick\r") + MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
        }
    });
}

TlstAuxiliar::~TlstAuxiliar()
{
    // The background work uses this form's lists, so it stops before they are detached and freed.
    if (fSegundoPlano) fSegundoPlano->Parar();
    // The grid and the memo go with the form, after the list: they let it go first.
    Soltar();
    fPartes.reset();
    // The query outlives the searches' session.
    if (fSegundoPlano) zrqAuxiliar.SetConnection(fConector);
}

// Does nothing on a second call or without a connection. The present list is closed and a list of
// parts dropped, since both belong to the opener's connection; the grid then goes back to the
// query, which moves to the new session.
void TlstAuxiliar::SetEmSegundoPlano()
{
    if (fSegundoPlano || !fConector) return;
    Soltar();
    fPartes.reset();
    Ligar();
    fSegundoPlano = std::make_unique<TBuscaEmSegundoPlano>(this);
    fSegundoPlano->Abrir(fConector->Params());
    zrqAuxiliar.SetConnection(&fSegundoPlano->Sessao());
}

TFDConnection &TlstAuxiliar::Sessao() const { return *zrqAuxiliar.Connection(); }

bool TlstAuxiliar::Pesquisando() const { return fSegundoPlano && fSegundoPlano->Ocupada(); }

// fSQL keeps the template apart because each search overwrites the query's own lines with the
// filled ones. Parameter values stay in the query, where NovaLista reads them.
void TlstAuxiliar::SetModelo(const QStringList &SQL, const QList<QPair<QString, Variant>> &Parametros)
{
    fSQL = SQL;
    zrqAuxiliar.SQL.Assign(SQL);
    for (const auto &[nome, valor] : Parametros) zrqAuxiliar.ParamByName(nome).Value = valor;
}

void TlstAuxiliar::SetCampoID(const QString &Value) { fIDs << Value; }

void TlstAuxiliar::SetCampoNome(const QString &Value) { fNomes << Value; }

void TlstAuxiliar::SetOcultarCampo(const QString &Value) { fOcultar << Value; }

void TlstAuxiliar::SetEmBranco() { bEmBranco = true; }

// With Bloquear the keys typed in the grid no longer reach the search box. The search started here
// is the limited one.
void TlstAuxiliar::SetFiltro(const QString &Value, bool Bloquear)
{
    edtConsulta->setText(Value);
    fFixo = Bloquear;
    LocalizarConsulta();
    Pesquisar(true, false);
}

void TlstAuxiliar::Open() { Pesquisar(true, false); }

TPedidoBusca TlstAuxiliar::PedidoAtual(bool limitado, bool porNomeF3)
{
    // A search due from the timer would only repeat this one.
    Timer1->stop();
    // Kept trimmed, as FormKeyDown trims too: a blank added at the end does not count as new text.
    sConsulta = edtConsulta->text().trimmed();
    TPedidoBusca pedido;
    pedido.Modelo = fSQL;
    pedido.Texto = sConsulta;
    pedido.EmBranco = bEmBranco;
    pedido.Limitado = limitado;
    pedido.PorNomeF3 = porNomeF3;
    pedido.CamposID = fIDs;
    pedido.CamposNome = fNomes;
    return pedido;
}

// The first rows of a staged search win while they exist, then the list of several parts, then the
// plain query. Code that resets fMostradas or fPartes therefore changes what the next call
// returns.
TDataSet &TlstAuxiliar::Lista()
{
    if (fMostradas) return *fMostradas;
    return fPartes ? static_cast<TDataSet &>(*fPartes) : zrqAuxiliar;
}

const TDataSet &TlstAuxiliar::Lista() const
{
    if (fMostradas) return *fMostradas;
    return fPartes ? static_cast<const TDataSet &>(*fPartes) : zrqAuxiliar;
}

std::vector<QStringList> TlstAuxiliar::Comandos() const
{
    if (fMostradas) return fMostradas->Partes();
    return fPartes ? fPartes->Partes() : std::vector<QStringList>{zrqAuxiliar.SQL.Lines()};
}

// One restricted part is used for any search. Several, say three, are used only when the search is
// not limited; a limited one drops them and takes the filled lines. No answer or an empty one
// falls back to the lines too, so the result has at least one part.
std::vector<QStringList> TlstAuxiliar::PartesDaBusca(const TPedidoBusca &pedido, QStringList linhas, bool limitado) const
{
    std::vector<QStringList> partes;
    if (fRestringir)
        if (std::optional<std::vector<QStringList>> restritas = fRestringir(pedido, linhas))
            // Ten rows of several parts would need each part limited and the list cut: the lines
            // as filled give them.
            if (restritas->size() == 1 || (!restritas->empty() && !limitado)) partes = std::move(*restritas);
    if (partes.empty()) partes.push_back(std::move(linhas));
    if (limitado && partes.size() == 1) partes.front() = PrimeiraListagem(std::move(partes.front()));
    return partes;
}

// The controls let go first, because the reset destroys a list they may be showing. Lista() is
// asked after that reset, so the list closed is fPartes or the query.
void TlstAuxiliar::Soltar()
{
    Desligar();
    fMostradas.reset();
    // Stops on the server what it still streams.
    Lista().Close();
}

void TlstAuxiliar::Desligar()
{
    fMostrando = false;
    grdAuxiliar->unsetCursor();
    grdAuxiliar->SetDataSet(nullptr);
    DBMemo->SetDataBinding(nullptr, QString());
}

void TlstAuxiliar::Ligar()
{
    // Cleared on each attach; PrimeirasChegaram sets it again after calling Ligar.
    fMostrando = false;
    grdAuxiliar->unsetCursor();
    grdAuxiliar->SetDataSet(&Lista());
    DBMemo->SetDataBinding(&Lista(), QString());
}

void TlstAuxiliar::Preparar(std::vector<QStringList> partes, const QString &ordem)
{
    if (partes.size() == 1) {
        // Without the reset Lista() would go on returning the old list of parts instead of the
        // query.
        fPartes.reset();
        zrqAuxiliar.SQL.Assign(partes.front());
        zrqAuxiliar.SetIndexFieldNames(ordem);
        return;
    }
    fPartes = NovaLista(std::move(partes), ordem);
}

std::unique_ptr<TListaEmPartes> TlstAuxiliar::NovaLista(std::vector<QStringList> partes, const QString &ordem)
{
    // The template's parameters, as the opener gave them to the query.
    std::vector<TListaEmPartes::TParametro> parametros;
    const TFDParams &dados = zrqAuxiliar.Params();
    for (int i = 0; i < dados.Count(); ++i) parametros.push_back({dados[i].Name(), dados[i].DataType(), dados[i].GetValue()});
    // Takes the query's present connection, which is the background session once SetEmSegundoPlano
    // has run.
    auto lista = std::make_unique<TListaEmPartes>(zrqAuxiliar.Connection());
    lista->SetName(zrqAuxiliar.Name());
    lista->SetParametros(std::move(parametros));
    lista->SetPartes(std::move(partes));
    lista->SetIndexFieldNames(ordem);
    return lista;
}

void TlstAuxiliar::BuscaAberta(bool limitado)
{
    TFields &campos = Lista().Fields();
    for (TField *f : campos)
        if (fOcultar.contains(f->FieldName(), Qt::CaseInsensitive))
            f->SetVisible(false);
    // Widths go by position and stop at the shorter of the two lists: with three widths and five
    // fields the last two keep their own. A width that is no number becomes 10.
    for (int i = 0; i < campos.Count() && i < fTamanhoCampo.size(); ++i)
        campos[i].SetDisplayWidth(StrToIntDef(fTamanhoCampo[i], 10));
    FormatarCamposBusca(campos);
    // Only a full search is remembered; the limited one run by Open or SetFiltro leaves the stored
    // text alone.
    if (!limitado && fConsulta)
        fConsulta->SetTexto(sConsulta);
}

// Returns a pair: the work that prepares and opens the list on the thread, and the arrival that
// receives its error, if any, and shows the result. The controls must already be detached by
// Soltar.
TBuscaEmSegundoPlano::TTrabalho TlstAuxiliar::AbrirNoSegundoPlano(std::vector<QStringList> partes, bool limitado, const QString &ordem)
{
    return {[this, partes = std::move(partes), ordem](TFDConnection &) {
                Preparar(partes, ordem);
                Lista().Open();
            },
            [this, limitado](std::exception_ptr erro) { BuscaChegou(limitado, erro); }};
}

void TlstAuxiliar::BuscaChegou(bool limitado, std::exception_ptr erro, const Variant &atual)
{
    // Attached before the error is looked at, so the grid has a list again after a failure as
    // well.
    Ligar();
    // Taken out once, even on error, so that a later search does not jump to an old position.
    const int posicao = std::exchange(fPosicaoPendente, 0);
    try {
        if (erro) std::rethrow_exception(erro);
        BuscaAberta(limitado);
        // The remembered position goes before the row that was current. With 8 rows a position of
        // 12 does not fit, and the row is then looked up by the first field's value.
        if (posicao > 0 && posicao <= Lista().RecordCount())
            Lista().SetRecNo(posicao);
        else if (!atual.isNull())
            Lista().Locate(Lista().Fields()[0].FieldName(), atual);
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
    }
}

void TlstAuxiliar::PrimeirasChegaram(bool limitado)
{
    Ligar();
    fMostrando = true;
    grdAuxiliar->setCursor(Qt::BusyCursor);
    BuscaAberta(limitado);
    // Used up only when it fits. With 10 first rows a position of 40 stays pending until the whole
    // list arrives.
    if (fPosicaoPendente > 0 && fPosicaoPendente <= Lista().RecordCount()) Lista().SetRecNo(std::exchange(fPosicaoPendente, 0));
}

void TlstAuxiliar::RestoChegou(bool limitado, std::exception_ptr erro)
{
    // Moved out at once, so the remainder is handled a single time.
    std::optional<TResto> resto = std::exchange(fResto, std::nullopt);
    if (!erro && resto && !resto->Lida) {
        // Many rows: read on the thread as any search.
        fSegundoPlano->Pedir([this, limitado, partes = std::move(resto->Partes)] {
            // Read before Soltar, which drops fMostradas and so changes the list that Lista()
            // names.
            const QString ordem = Lista().IndexFieldNames();
            Soltar();
            return AbrirNoSegundoPlano(partes, limitado, ordem);
        });
        return;
    }
    // The whole (kept to a few rows, read whole on the thread) takes the first rows' place with
    // the same row current; a failure leaves the first rows.
    const bool mostradas = fMostrando && Lista().Active() && !Lista().IsEmpty();
    const Variant atual = mostradas ? Lista().Fields()[0].GetAsVariant() : Variant();
    if (!erro && fMostradas) {
        // The grid must let go of the first rows before they are destroyed. From then on Lista()
        // is the whole list that LerEmEtapas prepared.
        Desligar();
        fMostradas.reset();
    }
    BuscaChegou(limitado, erro, atual);
}

// With a background session the search is handed over and this returns without waiting, errors
// being shown on arrival. Otherwise the list is opened here under a wait cursor and errors reach
// the caller.
void TlstAuxiliar::Pesquisar(bool limitado, bool porNomeF3)
{
    if (fSegundoPlano) {
        fSegundoPlano->Pedir([this, limitado, porNomeF3] {
            // Built when the lambda runs and not when Pesquisar is called, so it takes the text
            // then in the search box.
            const TPedidoBusca pedido = PedidoAtual(limitado, porNomeF3);
            const QStringList linhas = PreencherBusca(pedido);
            const QString ordem = Lista().IndexFieldNames();
            // The thread fills the list: nothing here looks at it meanwhile.
            Soltar();
            // A remainder left by an earlier search must not be taken for this one's.
            fResto.reset();
            // Reading in stages needs fPrimeiras and a full search; a limited one is short already
            // and opens in one step.
            if (!fPrimeiras || limitado) return AbrirNoSegundoPlano(PartesDaBusca(pedido, linhas, limitado), limitado, ordem);
            return TBuscaEmSegundoPlano::TTrabalho{[this, pedido, linhas, limitado, ordem](TFDConnection &) {
                                                       LerEmEtapas(pedido, linhas, limitado, ordem);
                                                   },
                                                   [this, limitado](std::exception_ptr erro) { RestoChegou(limitado, erro); }};
        });
        return;
    }
    TCursorEspera espera;
    const TPedidoBusca pedido = PedidoAtual(limitado, porNomeF3);
    QStringList linhas = PreencherBusca(pedido);
    const QString ordem = Lista().IndexFieldNames();
    // The grid takes the list once it is open and laid out.
    Soltar();
    try {
        Preparar(PartesDaBusca(pedido, std::move(linhas), limitado), ordem);
        Lista().Open();
        BuscaAberta(limitado);
    } catch (...) {
        // A failed search still gives the controls their list back before the error goes on.
        Ligar();
        throw;
    }
    Ligar();
}

// Runs on the thread. If fPrimeiras gives a statement, its rows are read and shown first; the
// remainder is then either read here, when it was narrowed to one statement, or left in fResto for
// RestoChegou to request. Without such a statement the whole list opens as in a plain search.
void TlstAuxiliar::LerEmEtapas(const TPedidoBusca &pedido, const QStringList &linhas, bool limitado, const QString &ordem)
{
    const std::optional<QStringList> primeiras = fPrimeiras(pedido, linhas);
    // A stop asked for while they were looked up: no statement starts.
    if (fSegundoPlano->Interrompida()) return;
    if (!primeiras) {
        Preparar(PartesDaBusca(pedido, linhas, limitado), ordem);
        if (!fSegundoPlano->Interrompida()) Lista().Open();
        return;
    }
    std::unique_ptr<TListaEmPartes> mostradas = NovaLista({*primeiras}, ordem);
    mostradas->Open();
    // All of them: the window reads them while the session is the thread's.
    mostradas->FetchAll();
    // Stored before Mostrar, because PrimeirasChegaram attaches the grid to whatever Lista()
    // returns.
    fMostradas = std::move(mostradas);
    fSegundoPlano->Mostrar([this, limitado] { PrimeirasChegaram(limitado); });
    std::optional<std::vector<QStringList>> restritas = fRestringir ? fRestringir(pedido, linhas) : std::nullopt;
    if (!restritas || restritas->empty()) restritas = std::vector<QStringList>{linhas};
    // One statement the restriction kept to a few rows: read whole here, where the window waits
    // for no statement.
    const bool lida = restritas->size() == 1 && restritas->front() != linhas;
    if (lida && !fSegundoPlano->Interrompida()) {
        // A single part goes into zrqAuxiliar, while the grid keeps showing fMostradas, a separate
        // list.
        Preparar(*restritas, ordem);
        zrqAuxiliar.Open();
        zrqAuxiliar.FetchAll();
    }
    fResto = TResto{std::move(*restritas), lida};
}

// Without an owner nothing is remembered. Otherwise the name joins the owner's object name, the
// operator's id and the caption, so each combination has its own memory; fConsulta stays null when
// the owner holds none yet.
void TlstAuxiliar::LocalizarConsulta()
{
    if (!fOwner) {
        sNomeConsulta.clear();
        fConsulta = nullptr;
        return;
    }
    sNomeConsulta = TConfigConsultaLembrada::Nome(fOwner->objectName(), SessaoPrograma().IdOperadorTexto(), windowTitle());
    fConsulta = fOwner->findChild<TConsulta *>(sNomeConsulta, Qt::FindDirectChildrenOnly);
}

int TlstAuxiliar::ShowModal()
{
    // The caption is final now: the remembered search is named after it.
    LocalizarConsulta();
    // The widths of a list opened beforehand are noted, because the full search opens the list
    // anew; BuscaAberta applies them again. They are not read while the thread is filling the
    // list.
    if (!Pesquisando() && Lista().Active()) {
        fTamanhoCampo.clear();
        for (const TField *f : Lista().Fields())
            fTamanhoCampo << QString::number(f->GetDisplayWidth());
    }
    bool lembrar = false;
    if (fConsulta) {
        lembrar = TConfigConsultaLembrada::Ler(sNomeConsulta, *fConector).Lembrar;
        if (lembrar) {
            cbConsulta->setChecked(true);
            edtConsulta->setText(fConsulta->Texto());
            if (!Pesquisando()) Lista().SetIndexFieldNames(fConsulta->Campo());
        }
    } else if (fOwner) {
        // A child of the owner, so it outlives this form and is found by name the next time.
        fConsulta = new TConsulta(fOwner, sNomeConsulta);
    }
    // In the background the rows arrive after Pesquisar has returned, so the position is left
    // pending beforehand. In the foreground it is set right after the search.
    if (lembrar && fConsulta && fSegundoPlano) fPosicaoPendente = fConsulta->Posicao();
    Pesquisar(false, false);
    if (lembrar && fConsulta && !fSegundoPlano && fConsulta->Posicao() > 0 && fConsulta->Posicao() <= Lista().RecordCount())
        Lista().SetRecNo(fConsulta->Posicao());

    const int resultado = TForm::ShowModal();
    Timer1->stop();
    // A search still running is of no use now.
    if (fSegundoPlano) fSegundoPlano->Parar();
    try {
        if (fConsulta) {
            // A list that is not open, as after a stopped search, stores 0, which the next opening
            // takes as no position.
            fConsulta->SetPosicao(Lista().Active() ? Lista().RecNo() : 0);
            if (!cbConsulta->isChecked())
                EsquecerConsulta();
        }
    } catch (const std::exception &) {
        // Remembering is a convenience: closing never fails for it.
    }
    return resultado;
}

// The choice is the current row of the returned list. The list stays this form's and is no copy,
// so the caller reads it while the form lives and before another search.
const TDataSet *TlstAuxiliar::Escolher()
{
    if (ShowModal() != mrOk || !Lista().Active() || Lista().IsEmpty()) return nullptr;
    return &Lista();
}

void TlstAuxiliar::SetCoresClassificacao()
{
    grdAuxiliar->SetEstiloLinha([this](int row) { return ListaClassificacao(row); });
}

void TlstAuxiliar::SetCoresEstoqueZero()
{
    grdAuxiliar->SetEstiloLinha([this](int row) { return ListaEstoqueZero(row); });
}

void TlstAuxiliar::EsquecerConsulta()
{
    delete fConsulta.data();
    fConsulta = nullptr;
}

void TlstAuxiliar::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    if (grdAuxiliar->isEnabled())
        grdAuxiliar->setFocus();
}

void TlstAuxiliar::GravarMarcacao(bool marcado)
{
    // The setting is stored under the remembered search's name, which is empty without an owner.
    if (!fOwner)
        return;
    try {
        GravarConfig(&TConfigConsultaLembrada::Lembrar, Variant(marcado), true, *fConector, TConfigConsultaLembrada(sNomeConsulta));
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
    }
}

bool TlstAuxiliar::TeclaNaGrade(QKeyEvent *event)
{
    if (event->key() == Qt::Key_End) {
        // The key counts as handled even when the list cannot be read, so the grid does not act on
        // it by itself.
        if (Legivel() && Lista().Active())
            Lista().Last();
        return true;
    }
    return !fFixo && DigitarComAtraso(event, edtConsulta, Timer1);
}

bool TlstAuxiliar::FormKeyDown(QKeyEvent *event)
{
    return TeclaDaLista(event, {.Ok = BtnOk,
                                .Cancelar = BtnCancel,
                                .TextoNovo = [this] { return edtConsulta->text().trimmed() != sConsulta; },
                                .Pesquisar = [this] { Pesquisar(false, false); },
                                .F3 = [this] {
                                    InputRequest pedido;
                                    pedido.caption = QStringLiteral("Busca");
                                    pedido.prompt = QStringLiteral("Informe o Trecho da Busca");
                                    // A cancelled input gives an empty text, and the search runs
                                    // with it all the same.
                                    edtConsulta->setText(Dialogs().Input(pedido).value_or(QString()));
                                    Pesquisar(false, true);
                                }});
}

// A search still due blocks closing with any result, as the rows on show do not answer the typed
// text yet. Cancelling needs nothing more; accepting also needs an open, readable list with at
// least one row.
bool TlstAuxiliar::PodeFechar(int resultado) const
{
    if (Timer1->isActive())
        return false;
    return resultado == mrCancel || (Legivel() && Lista().Active() && !Lista().IsEmpty());
}

void TlstAuxiliar::Fechar(int resultado)
{
    if (PodeFechar(resultado))
        SetModalResult(resultado);
}

bool TlstAuxiliar::CloseQuery() { return PodeFechar(mrCancel); }

void TlstAuxiliar::Ordenar(int coluna)
{
    const TField *campo = grdAuxiliar->Campo(coluna);
    // While a search runs the list is the thread's, so a title click is ignored.
    if (!campo || Pesquisando() || !Lista().Active())
        return;
    const QString nome = campo->FieldName();
    try {
        // The first click on Nome gives "Nome", the second "Nome:D" for descending order. The
        // third finds "Nome:D" different from "Nome" and so returns to ascending.
        Lista().SetIndexFieldNames(Lista().IndexFieldNames().compare(nome, Qt::CaseInsensitive) == 0
                                           ? nome + QStringLiteral(":D")
                                           : nome);
    } catch (const Exception &e) {
        MsgBox(MotivoDaFalha(e), ApplicationTitle(), mbIconError, true);
    }
}

// Nothing returned means no special style for the row. All three fields must exist and hold a
// value, and the id must be a number although it is not used further.
std::optional<TDBGridEx::TEstiloLinha> TlstAuxiliar::ListaClassificacao(int row) const
{
    if (!Legivel())
        return std::nullopt;
    const TDataSet &lista = Lista();
    const TField *id = lista.FindField(QStringLiteral("idClassificacao"));
    const TField *letra = lista.FindField(QStringLiteral("corLetra"));
    const TField *realce = lista.FindField(QStringLiteral("corRealce"));
    if (!id || !letra || !realce || row < 0 || row >= lista.RecordCount())
        return std::nullopt;
    const Variant vId = lista.RowValue(row, id->Index());
    const Variant vLetra = lista.RowValue(row, letra->Index());
    const Variant vRealce = lista.RowValue(row, realce->Index());
    if (vId.isNull() || vLetra.isNull() || vRealce.isNull() || !Numero(vId))
        return std::nullopt;
    const std::optional<qint64> corLetra = Numero(vLetra);
    if (!corLetra)
        return std::nullopt;
    const std::optional<qint64> corRealce = Numero(vRealce);
    // A highlight that is no number still lets the letter colour through, paired with an invalid
    // QColor.
    return TDBGridEx::TEstiloLinha{ToQColor(TColor(*corLetra)), corRealce ? ToQColor(TColor(*corRealce)) : QColor()};
}

std::optional<TDBGridEx::TEstiloLinha> TlstAuxiliar::ListaEstoqueZero(int row) const
{
    if (!Legivel())
        return std::nullopt;
    const TDataSet &lista = Lista();
    const TField *estoque = lista.FindField(QStringLiteral("Estoque"));
    if (!estoque || row < 0 || row >= lista.RecordCount())
        return std::nullopt;
    const Variant valor = lista.RowValue(row, estoque->Index());
    // An unknown stock is not a zero stock: null or blank gets no style.
    if (valor.isNull() || valor.toString().trimmed().isEmpty())
        return std::nullopt;
    try {
        // Currency() is zero, so 0 and -2 turn red while 0.5 keeps the normal style.
        if (valor.toCurrency() > Currency())
            return std::nullopt;
    } catch (const EConvertError &) {
        return std::nullopt;
    }
    return TDBGridEx::TEstiloLinha{QColor(Qt::red), QColor()};
}
