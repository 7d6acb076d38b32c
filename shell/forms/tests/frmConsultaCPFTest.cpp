/*
 * Drives the CPF look-up dialog with simulated clicks and keys while a fake captcha source stands
 * in for the site. Consultar() hands TConsultaCPF a callback that opens the dialog through
 * Executar(), so a call passes from the document check to the dialog and back into one result.
 * Code given to WhenModal() acts inside the open dialog and has to be registered before the call
 * that opens it. What it sees is stored in locals and compared after the dialog has closed.
 */
#include "foundation/tests/QtPrinters.h"
#include "CaptchaFalso.h"
#include "platform/ui/tests/Disposicao.h"

#include "foundation/forms/DateEditEx.h"
#include "foundation/forms/EditEx.h"
#include "platform/dialogs/DialogService.h"
#include "platform/ui/tests/OrdemTab.h"
#include "platform/ui/tests/Typing.h"
#include "platform/ui/tests/WhenModal.h"
#include "shell/ConsultaCPF.h"
#include "shell/forms/frmConsultaCPF.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The seven values all differ, so two swapped fields would show up. The last one, 17/05/1980, is
// the birth date that the first test enters as QDate(1980, 5, 17).
TDadosCPF Pessoa()
{
    return {QStringLiteral("MARIA APARECIDA SOUZA"), QStringLiteral("REGULAR"), QStringLiteral("10/03/2024 14:02:11"),
            QStringLiteral("8F2A.C31B.77D0.E945"), QStringLiteral("00"), QStringLiteral("12/06/1998"), QStringLiteral("17/05/1980")};
}

// A null captcha leaves ConsultaCaptcha unset, which is how the tests reach the unavailable case.
// The callback keeps the bare pointer, so the fake must outlive this call.
TRetornoConsultaCpf Consultar(TCaptchaFalso *captcha, const QString &cpf)
{
    TConsultaCPF consulta;
    if (captcha)
        consulta.ConsultaCaptcha = [captcha](const QString &c) { return TfrmConsultaCPF::Executar(nullptr, *captcha, c); };
    consulta.SetCPF(cpf);
    auto r = TRetornoConsultaCpf::Falha(QString());
    consulta.GetDados(r);
    return r;
}

QStringList Textos(const ScriptedDialogs &dialogos)
{
    QStringList t;
    for (const MessageRequest &m : dialogos.shownMessages) t << m.text;
    return t;
}

}  // namespace

TEST(frmConsultaCPF, EmptyFieldsAreNamedEveryTryBringsANewCaptchaAndAnAnswerFillsTheSevenFields)
{
    ScopedScriptedDialogs dialogos;
    // One answer for each expected message: missing date, missing captcha, refused captcha. The
    // fourth try succeeds and shows none.
    for (int i = 0; i < 3; ++i) dialogos.QueueAnswer(ScriptedDialogs::PressEnter);
    TCaptchaFalso captcha;
    captcha.DadosCpf = Pessoa();
    QStringList passos;
    WhenModal([&](QWidget *m) {
        auto *f = qobject_cast<TfrmConsultaCPF *>(m);
        // A fatal assertion inside the lambda returns from the lambda only, not from the test
        // body.
        ASSERT_NE(f, nullptr);
        auto *data = f->findChild<TDateEditEx *>(QStringLiteral("edtDataNascimento"));
        auto *texto = f->findChild<TEditEx *>(QStringLiteral("edtCaptcha"));
        auto *figura = f->findChild<QLabel *>(QStringLiteral("imgCaptcha"));
        auto *consultar = f->findChild<QPushButton *>(QStringLiteral("btnConsultar"));
        ASSERT_TRUE(data && texto && figura && consultar);
        const auto clicar = [consultar] { QTest::mouseClick(consultar, Qt::LeftButton); };
        passos << QStringLiteral("captchas %1, picture %2, date focused %3")
                      .arg(captcha.Captchas)
                      .arg(!figura->pixmap().isNull())
                      .arg(f->focusWidget() == data);
        clicar();  // no birth date
        passos << QStringLiteral("date focused %1").arg(f->focusWidget() == data);
        data->setDate(QDate(1980, 5, 17));
        clicar();  // no captcha
        // Neither incomplete try reached the site: Consultas is still empty after two clicks.
        passos << QStringLiteral("captcha focused %1, queries %2").arg(f->focusWidget() == texto).arg(captcha.Consultas.size());
        Digitar(texto, QStringLiteral("errado"));
        clicar();  // refused by the site
        passos << QStringLiteral("captchas %1, captcha cleared %2").arg(captcha.Captchas).arg(texto->text().isEmpty());
        Digitar(texto, captcha.CaptchaCerto);
        // The last try is sent with Return from the captcha edit instead of the button, so both
        // ways of submitting are covered.
        QTest::keyClick(texto, Qt::Key_Return);
    });
    const TRetornoConsultaCpf r = Consultar(&captcha, QStringLiteral("529.982.247-25"));
    EXPECT_EQ(passos, (QStringList{"captchas 1, picture 1, date focused 1", "date focused 1", "captcha focused 1, queries 0",
                                   "captchas 2, captcha cleared 1"}));
    EXPECT_EQ(Textos(dialogos), (QStringList{"É necessario digitar a data de nascimento para fazer a consulta.",
                                             "É necessario digitar o Captcha para fazer a consulta.", "Captcha inválido"}));
    // The CPF was passed as 529.982.247-25 but is queried as bare digits, and the date is sent as
    // day/month/year.
    EXPECT_EQ(captcha.Consultas, (QStringList{"52998224725 17/05/1980 errado", "52998224725 17/05/1980 xK7p2"}));
    // One captcha on opening and one after each of the two queries make 3; the incomplete tries
    // fetched none, since the count was only 2 after the refusal.
    EXPECT_EQ(captcha.Captchas, 3) << "a new captcha after the good try too";
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    const TDadosCPF esperado = Pessoa();
    EXPECT_EQ(r.Value.RazaoSocial, esperado.RazaoSocial);
    EXPECT_EQ(r.Value.Situacao, esperado.Situacao);
    EXPECT_EQ(r.Value.Emissao, esperado.Emissao);
    EXPECT_EQ(r.Value.CodControle, esperado.CodControle);
    EXPECT_EQ(r.Value.DigitoVerif, esperado.DigitoVerif);
    EXPECT_EQ(r.Value.DataInscricao, esperado.DataInscricao);
    EXPECT_EQ(r.Value.DataNasc, esperado.DataNasc);
}

TEST(frmConsultaCPF, ALookUpThatCannotRunOrIsCancelledSaysSo)
{
    TCaptchaFalso captcha;
    // A CPF has eleven digits. Ten digits and a fourteen-digit document are both refused with the
    // same text.
    EXPECT_EQ(Consultar(&captcha, QStringLiteral("5299822472")).Mensage, QStringLiteral("CPF/CNPJ inválido."));
    EXPECT_EQ(Consultar(&captcha, QStringLiteral("04252011000110")).Mensage, QStringLiteral("CPF/CNPJ inválido."));
    EXPECT_EQ(captcha.Captchas, 0) << "no dialog for an invalid document";
    // The document is valid here, so the failure comes from the unset callback alone.
    EXPECT_EQ(Consultar(nullptr, QStringLiteral("52998224725")).Mensage, QStringLiteral("Consulta de CPF indisponível."));
    WhenModal([](QWidget *m) { QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("btnCancelar")), Qt::LeftButton); });
    const TRetornoConsultaCpf r = Consultar(&captcha, QStringLiteral("52998224725"));
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("Consulta cancelada"));
}

TEST(frmConsultaCPF, TheBirthDateStandsAboveTheCaptchaYetTabReachesItAfterTheButtons)
{
    TCaptchaFalso captcha;
    QSize tamanho;
    std::vector<std::string> ordem;
    QStringList lugares;
    WhenModal([&](QWidget *m) {
        tamanho = m->size();
        ordem = OrdemDoTab(m);
        lugares = Geometria(m, {"edtDataNascimento", "imgCaptcha", "lblAtualizarCaptcha", "edtCaptcha", "btnConsultar", "btnCancelar"});
        // Size, order and positions have to be read before this click, because cancelling ends the
        // dialog.
        QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("btnCancelar")), Qt::LeftButton);
    });
    EXPECT_FALSE(TfrmConsultaCPF::Executar(nullptr, captcha, QStringLiteral("52998224725")));
    EXPECT_EQ(tamanho, QSize(302, 207));
    EXPECT_EQ(ordem, (std::vector<std::string>{"edtCaptcha", "btnConsultar", "btnCancelar", "edtDataNascimento"}));
    // Each entry reads name, left,top and widthxheight. All but the wider picture's own left edge
    // aside, the controls share one right edge: 144+147, 11+280, 184+107, 119+172 and 211+80 are
    // each 291.
    EXPECT_EQ(lugares, (QStringList{"edtDataNascimento 144,11 147x23", "imgCaptcha 11,40 280x80",
                                   "lblAtualizarCaptcha 184,126 107x14", "edtCaptcha 119,146 172x22",
                                   "btnConsultar 125,174 80x22", "btnCancelar 211,174 80x22"}));
}
