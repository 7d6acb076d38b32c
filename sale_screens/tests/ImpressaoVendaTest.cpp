#include "data/VendaDto.h"
#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "reports/forms/rptVenda.h"
#include "sale_screens/ImpressaoVenda.h"
#include "sales/Venda.h"
#include "test_support/TestDatabase.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// The seam without a substitute opens the real dialogs over the owner on the sale object's
// order, and frees them when they close.
class ImpressaoVendaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        qputenv("NERP_HOME", fHome.path().toUtf8());
        TConfigIni::DeleteInstance();
        fDM = std::make_unique<TDM1>();
        FillParams(fDM->FDConnection);
        fDM->FDConnection.Open();
        fVenda = std::make_unique<TVenda>(&fDM->FDConnection, TModoVenda::Pedidos);
        fVenda->GetDados()->IdVenda = 77;
        fVenda->GetDados()->Tipo = QStringLiteral("PRE");
    }
    void TearDown() override
    {
        fVenda.reset();
        fDM.reset();
        TConfigIni::DeleteInstance();
        qunsetenv("NERP_HOME");
        DbTest::TearDown();
    }
    struct TVisto {
        QString classe, titulo;
        const TVendaDto *venda = nullptr;
        QWidget *dono = nullptr;
    };
    // Opens one of the seam's dialogs, notes what is shown and closes it with "Cancelar".
    TVisto Abrir(void (*imprimir)(TVenda &, QWidget *))
    {
        TVisto visto;
        QPointer<TrptVenda> dialogo;
        QTimer::singleShot(0, [&] {
            dialogo = qobject_cast<TrptVenda *>(QApplication::activeModalWidget());
            if (!dialogo) return;
            visto = {QString::fromLatin1(dialogo->metaObject()->className()), dialogo->windowTitle(), dialogo->fVenda,
                     dialogo->parentWidget()};
            dialogo->BtnCancel->click();
        });
        imprimir(*fVenda, &fDono);
        EXPECT_TRUE(dialogo.isNull()) << "the dialog is freed when it closes";
        return visto;
    }

    QTemporaryDir fHome;
    std::unique_ptr<TDM1> fDM;
    std::unique_ptr<TVenda> fVenda;
    QWidget fDono;
};
}  // namespace

TEST_F(ImpressaoVendaTest, OpensTheOrdersPrintDialogAndItsDeliveryReceipt)
{
    const TVisto venda = Abrir(ImprimirVenda);
    EXPECT_EQ(venda.classe, "TrptVenda");
    EXPECT_EQ(venda.titulo, "Pré-Venda");
    EXPECT_EQ(venda.venda, fVenda->GetDados());
    EXPECT_EQ(venda.dono, &fDono);

    const TVisto entrega = Abrir(ImprimirComprovanteEntrega);
    EXPECT_EQ(entrega.classe, "TrptComprovanteEntrega");
    EXPECT_EQ(entrega.titulo, "Comprovante de Entrega");
    EXPECT_EQ(entrega.venda, fVenda->GetDados());

    // A substitute stands in for its own dialog only.
    QList<qint64> impressoes;
    SubstituirComprovanteEntrega([&](TVenda &v, QWidget *) { impressoes << v.GetDados()->IdVenda; });
    ImprimirComprovanteEntrega(*fVenda, &fDono);
    EXPECT_EQ(impressoes, QList<qint64>({77}));
    EXPECT_EQ(Abrir(ImprimirVenda).classe, "TrptVenda");
    SubstituirComprovanteEntrega({});
}
