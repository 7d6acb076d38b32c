/*
 * Builds the surroundings the report form tests run in and takes them down again. A preview
 * handler records each prepared report instead of opening a window, and the helpers read that
 * record, the scripted messages and the server's own statement counter.
 */
#include "RelatorioFixture.h"

#include "reports/tests/TextosPaginas.h"

#include "foundation/Aviso.h"
#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "platform/db/Query.h"
#include "printers/MiniImpressoraTeste.h"

void RelatorioTest::SetUp()
{
    DbTest::SetUp();
    // A fatal failure in the base only returns from the base, so it has to be checked here.
    if (HasFatalFailure()) return;
    qputenv("NERP_HOME", fHome.path().toUtf8());
    // Dropped after the folder is set, so that the next use reads the configuration from there.
    TConfigIni::DeleteInstance();
    TEmpresa &empresa = SessaoPrograma().Empresa;
    empresa = TEmpresa();
    empresa.RazaoSocial = "Casa Nuvora Materiais";
    empresa.Logradouro = "Av. Maripá";
    empresa.Numero = "20";
    empresa.Bairro = "Jardim Gisela";
    empresa.Cidade = "Toledo";
    empresa.UF = "PR";
    empresa.Tel = "(45) 3252-0000";
    empresa.Email = "loja@nuvora.com.br";
    fTitulo = ApplicationTitle();
    SetApplicationTitle("NERP");
    fDM = std::make_unique<TDM1>();
    fDM->Inicio.Avisar = PerguntarOpcoes;  // as the program shows them
    FillParams(fDM->FDConnection);
    fDM->FDConnection.Open();
    fPreviewAnterior = SetPreviewHandler([this](const PreparedReport &r, int copias) {
        fPreviews << r.title + QStringLiteral(" x%1").arg(copias);
        fUltimo = r;
    });
}

void RelatorioTest::TearDown()
{
    // The handler captures this fixture and must be gone before it is destroyed.
    SetPreviewHandler(fPreviewAnterior);
    PararGravacaoMiniImpressora();
    fDM.reset();
    SetApplicationTitle(fTitulo);
    TConfigIni::DeleteInstance();
    qunsetenv("NERP_HOME");
    DbTest::TearDown();
}

QStringList RelatorioTest::Mensagens()
{
    QStringList m;
    for (const MessageRequest &r : fDialogos.shownMessages) m << r.caption + ": " + r.text;
    fDialogos.shownMessages.clear();
    return m;
}

QStringList RelatorioTest::Textos() const { return TextosPaginas(fUltimo); }

int RelatorioTest::Selects()
{
    TFDQuery q(&fDM->FDConnection);
    // SHOW is not counted as a SELECT, so measuring does not change the figure.
    q.SQL.Add("SHOW SESSION STATUS LIKE 'Com_select'");
    q.Open();
    return q.FieldByName("Value").GetAsInteger();
}

QString RelatorioTest::Pdf(const QString &nome) const
{
    const QString arquivo = fHome.filePath(nome);
    ExportPdf(fUltimo, arquivo);
    return arquivo;
}
