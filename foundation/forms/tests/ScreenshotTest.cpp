/*
 * Builds a whole main window and a timed question with real widgets, and saves pictures of them
 * while also checking what they show. The dialogs block, so the picture is taken in a WhenModal
 * callback set up before the dialog opens, and the callback then closes it. The first test
 * replaces the application-wide dialog service and title and uses the shared MDI manager, so it
 * must put these back before its locals go. The pictures live in temporary folders that are
 * removed with the test.
 */
#include "foundation/MsgBox.h"
#include "foundation/forms/CategoryButtonsEx.h"
#include "foundation/forms/ButtonCategoryEx.h"
#include "foundation/forms/ComboBoxEx2.h"
#include "foundation/forms/DateEditEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/MDI.h"
#include "foundation/forms/MainMenuEx.h"
#include "foundation/forms/MenuItemEx.h"
#include "foundation/forms/MsgBoxTime.h"
#include "platform/ui/MdiParentForm.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/tests/Controle.h"
#include "platform/ui/tests/WhenModal.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A small list form with one control of each kind, so the picture has something to show; the
// manager creates it through its default constructor.
class TlstVendas : public TForm {
    Q_OBJECT
public:
    TlstVendas()
    {
        setWindowTitle(QStringLiteral("Pedidos"));
        auto *layout = new QFormLayout(this);
        auto *cliente = new TEditEx(this);
        cliente->setObjectName(QStringLiteral("edtCliente"));
        cliente->setText(QStringLiteral("CONSUMIDOR FINAL"));
        auto *status = new TComboBoxEx2(this);
        status->setObjectName(QStringLiteral("cbxStatus"));
        status->SetItems({QStringLiteral("- Todos"), QStringLiteral("[A] Aberto"), QStringLiteral("[F] Finalizado")});
        status->SetItemIndex(1);
        auto *data = new TDateEditEx(this);
        data->setObjectName(QStringLiteral("edtDataInicial"));
        layout->addRow(QStringLiteral("Cliente"), cliente);
        layout->addRow(QStringLiteral("Status"), status);
        layout->addRow(QStringLiteral("Data inicial"), data);
        resize(420, 180);
    }
};

}

// Each test's pictures go to a folder of its own, so that runs side by side never meet.
TEST(Telas, MainWindowWithAChildAMenuAndAMessageBox)
{
    QTemporaryDir pastaTelas;
    ASSERT_TRUE(pastaTelas.isValid());
    const auto PastaTelas = [&pastaTelas] { return pastaTelas.path(); };
    SetApplicationTitle(QStringLiteral("Pedidos"));
    QtDialogs real;
    // The real dialogs are needed here because a scripted answer would open no window to inspect
    // or draw.
    SetDialogService(&real);

    TMdiParentForm main;
    main.setObjectName(QStringLiteral("frmPrincipal"));
    main.setWindowTitle(QStringLiteral("NERP - Pedidos"));
    auto *menu = new TMainMenuEx(&main);
    menu->setObjectName(QStringLiteral("MainMenu"));
    TMenuItemEx *acesso = menu->AddItem(QStringLiteral("&Acesso"), true);
    acesso->setObjectName(QStringLiteral("Acesso1"));
    acesso->AddItem(&main, QStringLiteral("Trocar Senha"), true)->setObjectName(QStringLiteral("TrocarSenha"));
    acesso->AddItem(&main, QStringLiteral("Sair"), true)->setObjectName(QStringLiteral("Sair"));
    TMenuItemEx *vendas = menu->AddItem(QStringLiteral("&Vendas"), true);
    vendas->setObjectName(QStringLiteral("Vendas1"));
    // One action serves both the menu item and the button in the side bar. It belongs to the main
    // window, which outlives neither's need for it.
    auto *pedidos = new QAction(QStringLiteral("Pedidos"), &main);
    vendas->AddItem(&main, pedidos, true)->setObjectName(QStringLiteral("Pedidos1"));
    main.setMenuBar(menu);
    auto *barra = new TCategoryButtonsEx(&main);
    barra->setObjectName(QStringLiteral("CategoryButtonsEx"));
    barra->AddCategoria(QStringLiteral("Vendas"), true)->AddItem(pedidos, true);
    main.addToolBar(Qt::LeftToolBarArea, barra);
    main.resize(1024, 768);
    main.show();
    // Waits until the window is really on screen, so that its layout is settled before it is
    // grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    // A reference to the shared manager, not an object of this test, so it still exists after the
    // main window is gone.
    TMDI &mdi = MDI();
    mdi.SetFormPai(&main);
    TForm *lista = mdi.CriaForm<TlstVendas>();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(main.findChild<TForm *>(QStringLiteral("TlstVendas")), lista);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(main.menuBar(), menu);
    EXPECT_TRUE(main.findChild<TMenuItemEx *>(QStringLiteral("Pedidos1"))->isVisible());

    QString texto;
    QStringList botoes;
    QString padrao;
    // Must come before the MsgBox call below, which does not return until this callback has closed
    // the dialog.
    WhenModal([&](QWidget *dialogo) {
        texto = dialogo->findChild<QLabel *>(QStringLiteral("Message"))->text();
        for (QPushButton *b : dialogo->findChildren<QPushButton *>()) {
            botoes << b->text();
            if (b->isDefault())
                padrao = b->text();
        }
        // Grabbing the main window does not include the dialog, a window of its own, so the dialog
        // is grabbed separately and painted on top.
        QPixmap tela = main.grab();
        QPainter pintor(&tela);
        // Screen positions are turned into positions in the picture by subtracting the main
        // window's corner: a dialog at (500, 400) over a window at (100, 100) is drawn at (400,
        // 300).
        pintor.drawPixmap(dialogo->frameGeometry().topLeft() - main.geometry().topLeft(), dialogo->grab());
        // Painting has to end before the pixmap is saved, as it is still in use by the painter
        // until then.
        pintor.end();
        const QString arquivo = QDir(PastaTelas()).filePath(QStringLiteral("principal_com_mensagem.png"));
        EXPECT_TRUE(tela.save(arquivo));
        // Return presses the default button, which is "&Não", so the call gives mrNo.
        QTest::keyClick(dialogo, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBox(QStringLiteral("Deseja sair do sistema?\rOs pedidos abertos ficam salvos."),
                     QStringLiteral("Confirme"), 36, false),
              mrNo);
    // The carriage return in the message reaches the label as a line feed.
    EXPECT_EQ(texto, QStringLiteral("Deseja sair do sistema?\nOs pedidos abertos ficam salvos."));
    EXPECT_EQ(botoes, (QStringList{"&Sim", "&Não"}));
    EXPECT_EQ(padrao, QStringLiteral("&Não"));
    // Loads the file again, which proves that it holds a readable image and not merely that saving
    // reported success.
    EXPECT_FALSE(QImage(QDir(PastaTelas()).filePath(QStringLiteral("principal_com_mensagem.png"))).isNull());

    // The form is released and the dialog service reset while the main window and the local
    // service still exist; the global pointer would otherwise outlive the object it points to.
    mdi.ApagaForm(lista);
    SetDialogService(nullptr);
    SetApplicationTitle(QString());
}

TEST(Telas, TimedQuestionWithTheMascot)
{
    QTemporaryDir pastaTelas;
    ASSERT_TRUE(pastaTelas.isValid());
    const auto PastaTelas = [&pastaTelas] { return pastaTelas.path(); };
    // Stays false if the callback never runs or leaves early. A failed ASSERT inside it ends the
    // callback alone, so the check at the end is needed to notice.
    bool salvo = false;
    WhenModal([&salvo, &PastaTelas](QWidget *dialogo) {
        auto *d = qobject_cast<TfrmMensagemTime *>(dialogo);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(Controle<QLabel>(d, "imgTucaAnalisa")->isVisible());
        EXPECT_TRUE(Controle<QPushButton>(d, "BtnOk")->isVisible());
        // A question shows Ok and Cancel in place of the single Sair button of a notice.
        EXPECT_FALSE(Controle<QPushButton>(d, "BtnSair")->isVisible());
        salvo = d->grab().save(QDir(PastaTelas()).filePath(QStringLiteral("mensagem_tempo.png")));
        // With no countdown the button works at once, and Cancel ends the call with 7.
        Controle<QPushButton>(d, "BtnCancel")->click();
    });
    EXPECT_EQ(MsgBoxTime(QStringLiteral("Existem 3 pedidos abertos há mais de 30 dias.\nDeseja revisá-los agora?"),
                         QStringLiteral("Pedidos"), 0, nullptr, tmPergunta, false, false, ttuAnalisa),
              7);
    EXPECT_TRUE(salvo);
}

#include "ScreenshotTest.moc"
