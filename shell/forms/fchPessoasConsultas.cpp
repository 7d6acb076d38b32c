// The customer register's look-ups: the CNPJ, CPF and postal-code fills and the lists of
// cities, countries, accountants and sellers.
#include "shell/forms/fchPessoas.h"

#include "foundation/ConfigInfoGeral.h"
#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "foundation/TextUtils.h"
#include "foundation/Validadores.h"
#include "foundation/forms/ButtonEditEx.h"
#include "foundation/forms/ListaBusca.h"
#include "foundation/forms/DBEditEx.h"
#include "foundation/forms/DBMaskEditEx.h"
#include "foundation/forms/WinControlHelperEx.h"
#include "foundation/forms/lstAuxiliar.h"
#include "platform/db/Query.h"
#include "shell/ConsultaCPF.h"
#include "shell/ConsultaWeb.h"
#include "shell/ConsultasPessoas.h"
#include "shell/forms/frmConsultaCPF.h"
#include "shell/forms/frmConsultaCnpj.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

namespace {

// Literal field names come in through the second overload, which converts them and forwards here;
// run-time names, such as those in the groups of Preencher, come here directly. The value is
// returned untrimmed, so callers that test for a blank field trim it themselves.
QString Texto(const TDataSet &q, const QString &campo) { return q.FieldByName(campo).GetAsString(); }
QString Texto(const TDataSet &q, const char *campo) { return Texto(q, QString::fromUtf8(campo)); }

// Writes into the current row without putting it into edit state: the callers in this file run
// Editar() first.
void Gravar(TFDQuery &q, const QString &campo, const QString &valor) { q.FieldByName(campo).AsString = valor; }
void Gravar(TFDQuery &q, const char *campo, const QString &valor) { Gravar(q, QString::fromUtf8(campo), valor); }

}  // namespace

// Only a row whose razaoSocial is still blank is filled, so leaving the document field of a
// customer who already has a name starts no look-up. A valid CNPJ on a row of type J starts
// TimerCnpj, while a valid CPF on type F is looked up at once, provided that UsarBuscaCpf is set.
void TfchPessoas::CpfCnpjExit()
{
    TFDQuery &p = Pessoa();
    if (!p.Active()) return;
    const QString documento = Texto(p, "cpfCnpj");
    const bool semNome = Texto(p, "razaoSocial").trimmed().isEmpty();
    const QString tipo = Texto(p, "tipo");
    if (tipo == QLatin1String("J") && semNome && ValidarCNPJ(documento)) TimerCnpj->start();
    if (TConfigInfoGeral::Ler(DM1->FDConnection).UsarBuscaCpf &&
        tipo == QLatin1String("F") && semNome && ValidarCPF(documento))
        PreencherCpf();
}

// The look-up on demand. Unlike the exit from the document field it also serves a customer who
// already has a name, once the operator agrees. Type and number are tested first, so the question
// is not asked for a look-up that could not run.
void TfchPessoas::btnAtualizarDadosClick()
{
    TFDQuery &p = Pessoa();
    if (Texto(p, "tipo") != QLatin1String("J")) {
        MsgBox(QStringLiteral("Recurso disponível apenas para Pessoas juridicas"), windowTitle(), mbIconInformation, true);
        return;
    }
    if (!ValidarCNPJ(Texto(p, "cpfCnpj"))) {
        MsgBox(QStringLiteral("CNPJ inválido."), windowTitle(), mbIconError, true);
        TWinControlHelperEx::TrySetFocus(dbeCpfCnpj);
        return;
    }
    const QString nome = Texto(p, "razaoSocial").trimmed();
    // A blank name leaves nothing to overwrite, so the question is skipped; of the answers, only
    // No stops the look-up.
    if (!nome.isEmpty() &&
        MsgBox(QStringLiteral("Deseja atualizar os dados cadastrais de ") + nome + QStringLiteral("?"), windowTitle(), mbYesNo | mbIconQuestion, true) == mrNo)
        return;
    PreencherCnpj();
}

// Takes a snapshot of the row, runs the service in the background and returns a closure with the
// answer. That closure ends in ConcluirCnpj, or in CaptchaCnpj when the operator has to be asked.
// The job itself touches neither the row nor the widgets.
void TfchPessoas::PreencherCnpj()
{
    TFDQuery &p = Pessoa();
    if (!p.Active()) return;
    // Each field that ConcluirCnpj writes has to be listed here. Preencher compares the row with
    // these values, and a field missing from the list would read as having been empty at the
    // start, so one that already held text would not be filled.
    const TInicioConsulta inicio = InicioConsulta("cpfCnpj", {"razaoSocial", "nomeFantasia", "tel", "cep", "codPais", "pais", "uf",
                                                              "codCidade", "cidade", "bairro", "logradouro", "numero", "complemento",
                                                              "email"});
    // The job captures this shared pointer by value, which keeps the object alive until the job
    // ends even if ConsultaWeb is given another one meanwhile.
    const std::shared_ptr<TConsultaWeb> web = ConsultaWeb;
    // Both answers are taken before the job starts and captured as plain bools, so the job does
    // not read the form's members to learn them.
    const bool captcha = ServicoCaptcha != nullptr, internet = web->InternetDisponivel();
    IniciarConsulta(
        fConsultaCnpj,
        [this, inicio, web, captcha, internet](TFDConnection &sessao,
                                               const TConsultaEmSegundoPlano::TParada &parada) -> std::function<void()> {
            // The look-up works on the session handed to the job, not on DM1->FDConnection, which
            // the window goes on using.
            TConsultaCNPJ consulta(sessao);
            consulta.SetConsultaWeb(web.get());
            consulta.Internet = internet;
            consulta.Parada = &parada;
            consulta.SetCNPJ(inicio.ValorChave);
            // Starts as a failure without text, so an answer that is never filled in is still
            // treated as an error.
            auto r = TRetornoConsultaCnpj::Falha(QString());
            consulta.ConsultarServico(r);
            // The captcha query is a dialog: the window's.
            if (captcha && r.Status == TStatusConsulta::ConsultaAcbr) return [this, inicio] { CaptchaCnpj(inicio); };
            // Reached by each answer that does not go to the captcha, including one with status
            // ConsultaAcbr when there is no captcha service.
            consulta.Completar(r);
            // TempoEsgotado is read into a variable of the closure now, because consulta is gone
            // by the time the closure runs.
            return [this, inicio, r, tempo = consulta.TempoEsgotado()] { ConcluirCnpj(inicio, r, tempo); };
        },
        [this, inicio](const QString &motivo) { ConcluirCnpj(inicio, TRetornoConsultaCnpj::Falha(motivo), false); });
}

// Second leg of the CNPJ look-up: the dialog runs in the window, then another background job in
// fConsultaCnpj completes its answer and ends in ConcluirCnpj like the direct way. The row is
// checked first, since the CNPJ may have changed while the first job ran; in that case no dialog
// is opened.
void TfchPessoas::CaptchaCnpj(const TInicioConsulta &inicio)
{
    if (!ConsultaAtual(inicio) || !ServicoCaptcha) return;
    auto r = TRetornoConsultaCnpj::Falha(QString());
    TConsultaCNPJ captcha(DM1->FDConnection);
    TServicoCaptcha *servico = ServicoCaptcha;
    captcha.ConsultaCaptcha = [this, servico](const QString &cnpj) { return TfrmConsultaCnpj::Executar(this, *servico, cnpj); };
    captcha.SetCNPJ(inicio.ValorChave);
    captcha.ConsultarCaptcha(r);
    // After an error there is nothing to complete, so the second job is skipped. The false says
    // that this was no timeout, and the message of r itself is shown.
    if (r.HasError) {
        ConcluirCnpj(inicio, r, false);
        return;
    }
    IniciarConsulta(
        fConsultaCnpj,
        [this, inicio, r](TFDConnection &sessao, const TConsultaEmSegundoPlano::TParada &) -> std::function<void()> {
            // The captured r is const inside the lambda, so Completar gets a copy it can change.
            auto completo = r;
            TConsultaCNPJ(sessao).Completar(completo);
            return [this, inicio, completo] { ConcluirCnpj(inicio, completo, false); };
        },
        [this, inicio](const QString &motivo) { ConcluirCnpj(inicio, TRetornoConsultaCnpj::Falha(motivo), false); });
}

// Each way of the CNPJ look-up that has an answer or a failure ends here. An answer for a closed
// query or a changed CNPJ is dropped without a message. A timeout gets a general text, other
// errors their own.
void TfchPessoas::ConcluirCnpj(const TInicioConsulta &inicio, const TRetornoConsultaCnpj &r, bool tempoEsgotado)
{
    if (!ConsultaAtual(inicio)) return;
    if (r.HasError) {
        MsgBox(tempoEsgotado ? QStringLiteral("Não foi possível realizar a consulta do CNPJ") : r.Mensage, windowTitle(), mbIconError, true);
        // The focus jumps only if the operator has neither moved nor typed since the start;
        // otherwise it would be pulled away from the field in use.
        if (OperadorParado(inicio)) TWinControlHelperEx::TrySetFocus(dbeRgIe);
        return;
    }
    const TDadosCnpj &d = r.Value;
    // Fields in one inner list are written together or not at all. If the operator has changed
    // cidade meanwhile, uf and codCidade are held back too, so that a city code never ends up
    // beside the name of another city. Fields on their own are judged one by one.
    Preencher(inicio, {{{QStringLiteral("razaoSocial"), d.RazaoSocial}},
                       {{QStringLiteral("nomeFantasia"), d.NomeFantasia}},
                       {{QStringLiteral("tel"), SomenteNumeros(d.Telefone)}},
                       {{QStringLiteral("cep"), SomenteNumeros(d.Cep)}},
                       {{QStringLiteral("codPais"), d.CodPais}, {QStringLiteral("pais"), d.Pais}},
                       {{QStringLiteral("uf"), d.Uf}, {QStringLiteral("codCidade"), d.CodCidade}, {QStringLiteral("cidade"), d.Municipio}},
                       {{QStringLiteral("bairro"), d.Bairro}},
                       {{QStringLiteral("logradouro"), d.Logradouro}},
                       {{QStringLiteral("numero"), d.Numero}},
                       {{QStringLiteral("complemento"), d.Complemento}},
                       {{QStringLiteral("email"), d.Email}}});
}

// Unlike the CNPJ and CEP fills, this one runs in the window and waits for GetDados. It therefore
// takes no snapshot and writes straight into the row, over what the name fields hold.
void TfchPessoas::PreencherCpf()
{
    TFDQuery &p = Pessoa();
    auto r = TRetornoConsultaCpf::Falha(QString());
    {
        // The inner block ends the life of espera before the message box below can open, so the
        // wait cursor belongs to the look-up alone.
        TCursorEspera espera;
        TConsultaCPF consulta;
        if (TServicoCaptcha *servico = ServicoCaptcha)
            consulta.ConsultaCaptcha = [this, servico](const QString &cpf) { return TfrmConsultaCPF::Executar(this, *servico, cpf); };
        consulta.SetCPF(Texto(p, "cpfCnpj"));
        consulta.GetDados(r);
    }
    if (r.HasError) {
        MsgBox(r.Mensage, windowTitle(), mbIconError, true);
        TWinControlHelperEx::TrySetFocus(dbeRgIe);
        return;
    }
    Editar();
    // One name serves both fields. It is trimmed before the cut, so leading blanks do not use up
    // the 100 characters; a name of 120 characters keeps its first 100.
    const QString nome = r.Value.RazaoSocial.trimmed().left(100);
    Gravar(p, "razaoSocial", nome);
    Gravar(p, "nomeFantasia", nome);
    // Only this pattern is accepted: "31/12/1980" gives a date, "1980-12-31" or an empty text an
    // invalid one, and dtNascimento then keeps what it had.
    const QDate nascimento = QDate::fromString(r.Value.DataNasc.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (nascimento.isValid()) p.FieldByName(QStringLiteral("dtNascimento")).AsDateTime = TDateTime::fromDate(nascimento);
}

// Leaving the field searches quietly: the true passed on suppresses the error message, which
// btnAtualizarEnderecoClick lets through. A blank CEP starts nothing.
void TfchPessoas::CepExit()
{
    if (Pessoa().Active() && !Texto(Pessoa(), "cep").trimmed().isEmpty()) BuscarCep(true);
}

void TfchPessoas::btnAtualizarEnderecoClick()
{
    // Only digits count, so text made up of mask separators alone is treated as empty.
    if (SomenteNumeros(dbeCep->text()).isEmpty()) {
        MsgBox(QStringLiteral("Por favor, insira um CEP para continuar."), windowTitle(), mbIconInformation, true);
        return;
    }
    BuscarCep(false);
}

// The job builds the finished field groups itself, because checking the city needs the database
// and it has a session for that. The window only receives the groups and hands them to Preencher.
void TfchPessoas::BuscarCep(bool IgnorarErros)
{
    if (!Pessoa().Active()) return;
    const QString cep = SomenteNumeros(dbeCep->text());
    const TInicioConsulta inicio = InicioConsulta("cep", {"codPais", "pais", "codCidade", "cidade", "uf", "logradouro", "bairro"});
    const std::shared_ptr<TConsultaCEP> servico = ConsultaCEP;
    IniciarConsulta(
        fConsultaCep,
        [this, inicio, servico, cep, IgnorarErros](TFDConnection &sessao,
                                                   const TConsultaEmSegundoPlano::TParada &parada) -> std::function<void()> {
            const TRetornoConsultaCep r = servico->Buscar(sessao, cep, &parada);
            QList<TGrupoCampos> grupos;
            // The groups keep the order of the addresses, and Preencher writes them in that order,
            // so the last one wins: with "Rua A" followed by "Rua B", the row ends with "Rua B".
            for (const TEnderecoCEP &e : r.Value) {
                if (parada) break;
                // An address without an IBGE code adds no group at all, not even its street.
                if (e.Ibge.isEmpty()) continue;
                // The code 1058 is the one that btnPaisClick and Validar also compare with, so the
                // three places have to agree.
                grupos << TGrupoCampos{{QStringLiteral("codPais"), QStringLiteral("1058")}, {QStringLiteral("pais"), QStringLiteral("Brasil")}};
                // The IBGE code comes from outside: it is taken only when the cities table holds it,
                // else the city is left to its list.
                if (CidadeCadastrada(sessao, e.Ibge))
                    grupos << TGrupoCampos{{QStringLiteral("codCidade"), e.Ibge}, {QStringLiteral("cidade"), e.Cidade}, {QStringLiteral("uf"), e.Uf}};
                grupos << TGrupoCampos{{QStringLiteral("logradouro"), e.Logradouro}} << TGrupoCampos{{QStringLiteral("bairro"), e.Bairro}};
            }
            return [this, inicio, r, grupos, IgnorarErros] { ConcluirCep(inicio, r, grupos, IgnorarErros); };
        },
        [this, inicio, IgnorarErros](const QString &motivo) { ConcluirCep(inicio, TRetornoConsultaCep::Falha(motivo), {}, IgnorarErros); });
}

// Ends the postal-code look-up. A stale answer is dropped first, before errors are considered, so
// a failure for a CEP no longer in the row is not reported either.
void TfchPessoas::ConcluirCep(const TInicioConsulta &inicio, const TRetornoConsultaCep &r, const QList<TGrupoCampos> &grupos,
                              bool IgnorarErros)
{
    if (!ConsultaAtual(inicio)) return;
    if (r.HasError) {
        if (!IgnorarErros) MsgBox(r.Mensage, windowTitle(), mbIconError, true);
        return;
    }
    // Nothing usable was found, so the focus stays where it is instead of moving on to the number.
    if (grupos.isEmpty()) return;
    Preencher(inicio, grupos);
    // The zero delay moves the focus once control is back in the event loop, not in the middle of
    // this call. With the form as context, the timer is dropped if the form is destroyed first.
    if (OperadorParado(inicio)) QTimer::singleShot(0, this, [this] { TWinControlHelperEx::TrySetFocus(dbeNumero); });
}

// Records the state before a look-up: the key and its value, the fields the answer may write, and
// the place of the focus. The operator can go on working meanwhile, so ConsultaAtual, Preencher
// and OperadorParado compare with this record before they let the answer act.
TfchPessoas::TInicioConsulta TfchPessoas::InicioConsulta(const char *chave, std::initializer_list<const char *> campos) const
{
    TInicioConsulta inicio;
    inicio.Chave = QLatin1String(chave);
    inicio.ValorChave = Texto(Pessoa(), chave);
    for (const char *campo : campos) inicio.Campos.insert(QLatin1String(campo), Texto(Pessoa(), campo));
    inicio.Foco = QApplication::focusWidget();
    // For a focus that is not in a line edit TextoFoco stays empty, and OperadorParado compares
    // the widget alone.
    if (const auto *editor = qobject_cast<const QLineEdit *>(inicio.Foco.data())) inicio.TextoFoco = editor->text();
    return inicio;
}

// An answer counts only while the query is open and the key field still holds the value that was
// looked up. Active is tested first, so no field of a closed query is read.
bool TfchPessoas::ConsultaAtual(const TInicioConsulta &inicio) const
{
    return Pessoa().Active() && Texto(Pessoa(), inicio.Chave) == inicio.ValorChave;
}

// Writes only the groups the operator has left alone since the snapshot. If bairro was "Centro" at
// the start and is "Norte" now, that group is dropped while the others still go in.
void TfchPessoas::Preencher(const TInicioConsulta &inicio, const QList<TGrupoCampos> &grupos)
{
    // Every group is judged against the row before any is written, so that one written does not
    // hold back a later value of the same field.
    QList<TGrupoCampos> livres;
    for (const TGrupoCampos &grupo : grupos) {
        // Comparing the row is not enough: text being typed has not reached it yet, so the field
        // would still look unchanged. Digitando covers that case.
        const bool livre = std::all_of(grupo.begin(), grupo.end(), [&](const QPair<QString, QString> &c) {
            return Texto(Pessoa(), c.first) == inicio.Campos.value(c.first) && !Digitando(c.first);
        });
        if (livre) livres << grupo;
    }
    // Edit state is asked for only when something will be written, so an answer that is held back
    // completely does not open the record for editing.
    if (livres.isEmpty() || !Editar()) return;
    for (const TGrupoCampos &grupo : livres)
        for (const auto &[campo, valor] : grupo) Gravar(Pessoa(), campo, valor);
}

// True when the focus is on the same widget as at the start and, for a line edit, its text is the
// same. No focus at either moment also counts as unchanged.
bool TfchPessoas::OperadorParado(const TInicioConsulta &inicio) const
{
    QWidget *foco = QApplication::focusWidget();
    if (foco != inicio.Foco) return false;
    const auto *editor = qobject_cast<const QLineEdit *>(foco);
    return !editor || editor->text() == inicio.TextoFoco;
}

// Finds the field behind the focused editor, which can be one of two unrelated editor types, and
// asks whether its text has been modified.
bool TfchPessoas::Digitando(const QString &campo) const
{
    QWidget *foco = QApplication::focusWidget();
    const TField *f = nullptr;
    const QLineEdit *editor = nullptr;
    if (auto *e = qobject_cast<TDBEditEx *>(foco)) {
        f = e->Field();
        editor = e;
    } else if (auto *m = qobject_cast<TDBMaskEditEx *>(foco)) {
        f = m->Field();
        editor = m;
    }
    // f is set only together with editor, so testing it first also guards the access to editor.
    // With the focus elsewhere, or in an editor without a field, the answer is false.
    return f && editor->isModified() && f->FieldName().compare(campo, Qt::CaseInsensitive) == 0;
}

// Common start of the background look-ups. It wraps the job's ending and its failure so that the
// waiting panel is refreshed whichever way the job ends.
void TfchPessoas::IniciarConsulta(TConsultaEmSegundoPlano &consulta, TConsultaEmSegundoPlano::TTrabalho trabalho,
                                  TConsultaEmSegundoPlano::TFalha falha)
{
    // The job gets the parameters of the connection and not the connection itself; its session
    // arrives as an argument.
    consulta.Iniciar(
        DM1->FDConnection.Params(),
        [this, trabalho = std::move(trabalho)](TFDConnection &sessao, const TConsultaEmSegundoPlano::TParada &parada) -> std::function<void()> {
            std::function<void()> fim = trabalho(sessao, parada);
            return [this, fim] {
                // The refresh comes before fim, which may open a message box or a captcha dialog;
                // the panel would otherwise stay outdated until that was closed.
                MostrarConsultas();
                fim();
            };
        },
        [this, falha = std::move(falha)](const QString &motivo) {
            MostrarConsultas();
            falha(motivo);
        });
    MostrarConsultas();
}

// Derives the panel, its text and the cursor from the state of both jobs each time, so one look-up
// that ends does not hide the notice of the other.
void TfchPessoas::MostrarConsultas()
{
    const bool cnpj = fConsultaCnpj.Ocupada(), cep = fConsultaCep.Ocupada();
    // With neither job busy the text falls through to the CEP wording, which is not seen because
    // the panel is then hidden.
    lblConsulta->setText(cnpj && cep ? QStringLiteral("Consultando o CNPJ e o CEP...")
                         : cnpj      ? QStringLiteral("Consultando o CNPJ...")
                                     : QStringLiteral("Consultando o CEP..."));
    pnlConsulta->setVisible(cnpj || cep);
    // The hourglass of the look-ups, with the arrow: the operator may go on.
    if (cnpj || cep)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// The refresh comes last so that it reads the state of both jobs after they have been told to
// stop.
void TfchPessoas::PararConsultas()
{
    fConsultaCnpj.Parar();
    fConsultaCep.Parar();
    MostrarConsultas();
}

void TfchPessoas::btnCidadeClick()
{
    TlstAuxiliar lista(this, &DM1->FDConnectionAux(), true);
    lista.setWindowTitle(QStringLiteral("Lista auxiliar de Cidades"));
    lista.SetModelo(SqlListaCidades());
    lista.SetCampoNome(QStringLiteral("uf"));
    lista.SetCampoNome(QStringLiteral("cidade"));
    lista.Open();
    const TDataSet *cidade = lista.Escolher();
    // Without a choice the function leaves before Editar(), so closing the list does not put the
    // row into edit state.
    if (!cidade) return;
    Editar();
    TFDQuery &p = Pessoa();
    // The names on the right are columns of the list's query and have to match those that
    // SqlListaCidades yields; the names on the left are fields of the row.
    Gravar(p, "codCidade", Texto(*cidade, "Cod. Cidade"));
    Gravar(p, "uf", Texto(*cidade, "UF"));
    Gravar(p, "cidade", Texto(*cidade, "Cidade"));
}

void TfchPessoas::btnPaisClick()
{
    TlstAuxiliar lista(this, &DM1->FDConnectionAux(), true);
    lista.setWindowTitle(QStringLiteral("Lista auxiliar de Paises"));
    lista.SetModelo(SqlListaPaises());
    lista.SetCampoID(QStringLiteral("codPais"));
    lista.SetCampoNome(QStringLiteral("pais"));
    lista.Open();
    const TDataSet *pais = lista.Escolher();
    if (!pais) return;
    Editar();
    TFDQuery &p = Pessoa();
    const QString codigo = Texto(*pais, "Cod. País");
    Gravar(p, "codPais", codigo);
    Gravar(p, "pais", Texto(*pais, "País"));
    // For a country other than 1058 the city is set to a fixed entry. Validar recognises the code
    // 9999999 and then does not check the CPF or CNPJ. Choosing 1058 leaves the city fields as
    // they are.
    if (codigo != QLatin1String("1058")) {
        Gravar(p, "codCidade", QStringLiteral("9999999"));
        Gravar(p, "uf", QStringLiteral("EX"));
        Gravar(p, "cidade", QStringLiteral("EXTERIOR"));
    }
}

void TfchPessoas::edtContadorButtonClick()
{
    EscolherPessoa(edtContador, QStringLiteral("Lista auxiliar de Contador"), SqlListaContadores());
}

void TfchPessoas::edtVendedorButtonClick()
{
    EscolherPessoa(edtVendedor, QStringLiteral("Lista auxiliar de Vendedores"), SqlListaVendedores());
}

// The choice goes into the editor as text, not into the row: ID 12 with the name Maria gives "[12]
// Maria". For edtContador, BtnOkClick extracts the code from that text when saving, so the
// bracketed form matters.
void TfchPessoas::EscolherPessoa(TButtonEditEx *editor, const QString &titulo, const QStringList &modelo)
{
    TlstAuxiliar lista(this, &DM1->FDConnectionAux(), true);
    lista.setWindowTitle(titulo);
    lista.SetModelo(modelo);
    lista.SetCampoID(QStringLiteral("idPessoa"));
    lista.SetCampoNome(QStringLiteral("razaoSocial"));
    lista.Open();
    const TDataSet *pessoa = lista.Escolher();
    if (!pessoa) return;
    editor->setText(QStringLiteral("[") + Texto(*pessoa, "ID") + QStringLiteral("] ") + Texto(*pessoa, "Nome"));
}
